#pragma once
// The piggy bank of the game screen: every pop puts 400 coins in, up to 15000. A watched video
// empties it into the gold balance and opens a box whose bonus shrinks with each claim of the day;
// a claim hides the bank for 40 s, the fifth of a day until the next day. The bank's content and
// the day's claims are stored; the day's end of claims for this run is not. Main thread only.
#include <optional>
#include <string_view>

#include "platform/core/object.h"
#include "reward/ingame/block_base.h"
#include "reward/ingame/daily_counter.h"

namespace frame {
class CountDown;
}

namespace platform {
class Image;
}

namespace reward {

class BlockBank : public BlockBase<BlockBank> {
 public:
  static constexpr int kCapacity = 15000;
  static constexpr int kPerPop = 400;
  static constexpr int kFullAbove = 14999;
  static constexpr float kCooldown = 40;
  static constexpr int kDailyClaims = 5;
  static constexpr int kLateBoxMin = 2000;
  static constexpr int kLateBoxMax = 3000;
  static constexpr float kBoxSoundDelay = 1.2f;
  static constexpr float kBoxPayDelay = 3.3f;
  static constexpr float kBoxDelay = 1;

  // The bank pop-up's name is also the video placement and the daily counter's key.
  static constexpr std::string_view kBankPopup = "bank";
  static constexpr std::string_view kBoxPopup = "bankBox";
  static constexpr std::string_view kBankPath = "panels/Bank";
  static constexpr std::string_view kBoxPath = "panels/BankBox";
  static constexpr std::string_view kCountDownName = "bankCD";
  static constexpr std::string_view kCDText = "CD";
  static constexpr std::string_view kFillImage = "Fill";
  static constexpr std::string_view kFullMarker = "Full";
  static constexpr std::string_view kAmountText = "Amount";
  static constexpr std::string_view kVideoButton = "BtnVideo";
  static constexpr std::string_view kBoxSound = "bank_box";

  static void BindHooks(game::PanelBinding<BlockBank>& b);

  void OnInit() override;
  void updateProgress(float val);
  void getBox();
  void OnFill();
  void OnClaim();

  frame::CountDown* CoolDown() const { return bank_cd; }
  bool IsFull() const { return isFull; }
  int ClaimsToday();
  // The coins of the last box (0 before the first).
  int LastBox() const { return lastBox; }

 private:
  DailyCounter& Claims();

  frame::CountDown* bank_cd = nullptr;  // owned by the countdown registry, which lives for the process
  platform::Ref<platform::Image> fillImg;
  std::optional<DailyCounter> claimDD;
  bool isFull = false;
  int lastBox = 0;
};

}  // namespace reward
