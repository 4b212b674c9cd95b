#include "reward/cashout/slot_model.h"

#include <optional>
#include <string>
#include <utility>

#include "platform/data/random.h"
#include "reward/cashout/qn_reward_view.h"
#include "reward/core/enter_sdk_config_manager.h"
#include "reward/core/game_code.h"
#include "reward/core/ports.h"

namespace reward::cashout {

OvSlotConfig SlotModel::BuiltInConfig() {
  OvSlotConfig config;
  for (int id = 1; id <= kAwardCount; ++id) {
    OvAward award;
    award.id = std::to_string(id);
    config.awards.push_back(std::move(award));
  }
  return config;
}

void SlotModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!BeginShow(kScene, std::move(newListener))) return;
  std::shared_ptr<SDKViewLifeListener> told = listener;
  ReqStar(nullptr, [told] {
    if (told) told->OnFail(std::string(kRefusedMessage));
  });
}

void SlotModel::ReqStar(Action success, Action fail) {
  SetReqCallBack(std::move(success), std::move(fail));
  EnterSDKConfigManager::Instance().GetConfig([](const std::optional<QnEnterSdkConfig>& config) {
    SlotModel& model = Instance();
    if (!config) {
      model.ReqFailCallback();
      return;
    }
    model.sceneConfig = EnterSDKConfigManager::Instance().GetGameSceneConfig(ValueName(GameCode::Slot));
    model.slotConfig = BuiltInConfig();
    model.awardId =
        platform::Random::Current().Range(1, static_cast<int>(model.slotConfig.awards.size()) + 1);
    if (model.IsTimeToShow()) {
      model.ShowView();
      model.ReqSuccessCallback();
    } else {
      model.ReqFailCallback();
    }
  });
}

void SlotModel::Install() {
  QnRewardView::RegisterCountedModel(kScene, []() -> ViewModelBase& { return Instance(); });
  reward::ports::DailyReset.Add([] { Instance().SetCurrentLevel(0); });
  reward::ports::SlotShow.Set([] { Instance().Show(nullptr); });
}

}  // namespace reward::cashout
