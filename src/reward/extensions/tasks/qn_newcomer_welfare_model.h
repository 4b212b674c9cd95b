#pragma once
// The model of the newcomer introduction pop-up: opens it only while the newcomer state is 0, on
// the plan the task model holds or fetches. isStar tells the entrance and the task screen that a
// running plan is on show, so that their countdowns step.
#include <memory>

#include "reward/core/extends_view_model.h"

namespace reward {

class QnNewcomerWelfareModel : public extends::ViewModel<QnNewcomerWelfareModel> {
 public:
  QnNewcomerWelfareModel() { sceneType = ExtendsSceneType::NewcomerWelfare; }

  bool isStar = false;

  void ReqStar(Action, Action) override {}
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
};

}  // namespace reward
