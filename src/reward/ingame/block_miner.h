#pragma once
// The miner meter of the game screen: one step per pop, full after 30; a watched video at the full
// meter pays 3000-5000 coins, opens the new lucky wheel and empties the meter. Nothing is stored, so
// every run starts empty. Main thread only.
#include <cstdint>
#include <string_view>

#include "platform/core/object.h"
#include "reward/ingame/block_base.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace reward {

class BlockMiner : public BlockBase<BlockMiner> {
 public:
  static constexpr float MaxCnt = 30;
  static constexpr float kFillSeconds = 0.3f;
  static constexpr float kFullDelay = 0.3f;
  static constexpr float kResetDelay = 0.2f;
  static constexpr float kCoinEmit = 0.8f;
  static constexpr std::int32_t kRewardLog = 1000;
  static constexpr std::string_view kLine = "Line";
  static constexpr std::string_view kAmountText = "Amount";
  static constexpr std::string_view kFillImage = "Fill";
  static constexpr std::string_view kClaimButton = "BtnClaim";
  static constexpr std::string_view kFullElement = "Full";
  static constexpr std::string_view kResetAnim = "Reset";
  static constexpr std::string_view kFullAnim = "Full";
  static constexpr std::string_view kFullSound = "miner_full";
  static constexpr std::string_view kVideoPlacement = "miner";
  static constexpr std::string_view kLogMessage = "miner reward";

  void OnInit() override;
  void reset(bool isInit);
  void grabbed();
  void OnStep();
  void OnClaimClick();
  void OnClaimResult(bool watched);

  int WinCount() const { return winCnt; }
  float Fill() const;
  // The coins of the claim in progress (0 before the first).
  std::int32_t Reward() const { return reward; }

 private:
  int winCnt = 0;
  std::int32_t reward = 0;
  platform::Ref<platform::Text> amount;
  platform::Ref<platform::Image> fill;
};

}  // namespace reward
