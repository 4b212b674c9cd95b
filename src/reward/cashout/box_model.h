#pragma once
// What the four reward boxes (offline, pop-up, bubble, floating) share: the request that reads the
// scene's pacing row and opens the view when the gate allows, the refusal text, the daily reset of
// the play count, and the tap that hands a box to the reward path.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "reward/cashout/qn_reward_view.h"
#include "reward/core/enter_sdk_config_manager.h"
#include "reward/core/ports.h"
#include "reward/core/view_model.h"

namespace reward::cashout {

// The game code's value name of the scene; empty (with a warning) for a scene without one.
std::string BoxGameCode(SceneType scene);

// A tapped bubble or floating box: the client configuration's scene advertisement when it is due
// (then the tap counts as a shown box), else the reward path with an advertisement.
void OpenBoxReward(ViewModelBase& model);

// T derives from BoxModel<T>, names its scene in kScene and sets sceneType to it when made.
template <class T>
class BoxModel : public ViewModel<T> {
 public:
  using Action = ViewModelBase::Action;

  // Boxes hand nothing to the server when they close.
  void ReqFinished(Action, Action) override {}

  void ReqStar(Action success, Action fail) override {
    this->SetReqCallBack(std::move(success), std::move(fail));
    EnterSDKConfigManager::Instance().GetConfig([](const std::optional<QnEnterSdkConfig>& config) {
      T& model = T::Instance();
      if (!config) {
        model.ReqFailCallback();
        return;
      }
      model.sceneConfig = EnterSDKConfigManager::Instance().GetGameSceneConfig(BoxGameCode(T::kScene));
      if (!static_cast<BoxModel&>(model).MayOpen()) return;
      if (model.IsTimeToShow()) {
        model.ShowView();
        model.ReqSuccessCallback();
      } else {
        model.ReqFailCallback();
      }
    });
  }

  // The reward path counts the box's shows; the login's new day sets its play count back to 0.
  static void Register() {
    QnRewardView::RegisterCountedModel(T::kScene, []() -> ViewModelBase& { return T::Instance(); });
    reward::ports::DailyReset.Add([] { T::Instance().SetCurrentLevel(0); });
  }

 protected:
  // A check of the box's own between the pacing row and the gate; false stops without a word.
  virtual bool MayOpen() { return true; }

  // Show's first step: the view is not open and the scene is switched on.
  bool Admit(std::shared_ptr<SDKViewLifeListener> newListener) {
    return this->BeginShow(T::kScene, std::move(newListener));
  }
  // Show's second step, once the box may open: the request, whose refusal tells the listener.
  void Request() {
    std::shared_ptr<SDKViewLifeListener> told = this->listener;
    ReqStar(nullptr, [told] {
      if (told) told->OnFail(std::string(ViewModelBase::kRefusedMessage));
    });
  }
};

}  // namespace reward::cashout
