#include "reward/cashout/scratch_card_model.h"

#include <optional>
#include <string>
#include <utility>

#include "reward/cashout/qn_reward_view.h"
#include "reward/core/enter_sdk_config_manager.h"
#include "reward/core/game_code.h"
#include "reward/core/ports.h"

namespace reward::cashout {

void ScratchCardModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!BeginShow(kScene, std::move(newListener))) return;
  std::shared_ptr<SDKViewLifeListener> told = listener;
  ReqStar(nullptr, [told] {
    if (told) told->OnFail(std::string(kRefusedMessage));
  });
}

void ScratchCardModel::ReqStar(Action success, Action fail) {
  SetReqCallBack(std::move(success), std::move(fail));
  EnterSDKConfigManager::Instance().GetConfig([](const std::optional<QnEnterSdkConfig>& config) {
    ScratchCardModel& model = Instance();
    if (!config) {
      model.ReqFailCallback();
      return;
    }
    model.sceneConfig =
        EnterSDKConfigManager::Instance().GetGameSceneConfig(ValueName(GameCode::LuckyScratch));
    if (model.IsTimeToShow()) {
      model.ShowView();
      model.ReqSuccessCallback();
    } else {
      model.ReqFailCallback();
    }
  });
}

void ScratchCardModel::Install() {
  QnRewardView::RegisterCountedModel(kScene, []() -> ViewModelBase& { return Instance(); });
  reward::ports::DailyReset.Add([] { Instance().SetCurrentLevel(0); });
  reward::ports::ScratchCardShow.Set([] { Instance().Show(nullptr); });
  reward::ports::ScratchCardModelShow.Set(
      [](std::shared_ptr<SDKViewLifeListener> listener) { Instance().Show(std::move(listener)); });
}

}  // namespace reward::cashout
