#pragma once
// The slot machine's scene model: the opening gate, the reels' nine awards and the stop symbol,
// drawn once per opening, and the spins claimed today. Every spin needs an advertisement; the
// reward path counts each paid spin.
#include <memory>
#include <vector>

#include "platform/data/json.h"
#include "reward/core/ov_data_common.h"
#include "reward/core/view_model.h"

namespace reward::cashout {

struct OvSlotConfig {
  std::vector<OvAward> awards;
  BG_RECORD(OvSlotConfig, awards)
};

// The slot game's reply record; nothing fills it yet.
struct OvData_Slot : OvDataCommon {
  OvSlotConfig config;
  BG_RECORD_WITH_BASE(OvData_Slot, OvDataCommon, config)
};

class SlotModel : public ViewModel<SlotModel> {
 public:
  static constexpr SceneType kScene = SceneType::Slot;
  static constexpr int kAwardCount = 9;

  SlotModel() { sceneType = kScene; }

  OvSlotConfig slotConfig;
  int awardId = 0;

  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
  void ReqStar(Action success, Action fail) override;
  void ReqFinished(Action, Action) override {}
  bool IsAward() const { return true; }

  // The nine awards, ids "1" to "9" in order.
  static OvSlotConfig BuiltInConfig();

  // The entrance and the reward path reach the model; its count starts again every day.
  static void Install();
};

}  // namespace reward::cashout
