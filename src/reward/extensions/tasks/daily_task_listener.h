#pragma once
// Brings the player back to the daily tasks after a go button sent them to another screen: the
// daily-task screen closes when that screen is made and opens again, from a fresh request, when it
// is destroyed. The screen is held by handle, so a screen already gone is left alone.
#include "platform/core/scene.h"
#include "reward/core/sdk_view_life_listener.h"

namespace reward {

class QnDailyTaskView;

class DailyTaskListener : public SDKViewLifeListener {
 public:
  explicit DailyTaskListener(QnDailyTaskView* taskView);

  void OnShow() override;
  void OnOpen() override {}
  void OnFail(const std::string&) override {}
  void OnHide() override {}
  void OnDestroy() override;

 private:
  platform::Ref<QnDailyTaskView> _taskView;
};

}  // namespace reward
