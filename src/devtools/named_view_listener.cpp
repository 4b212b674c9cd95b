/*
 * Logs each view event under the stored name, and on a failure or a destroy may then start a
 * follow-up chosen by that name.
 */
#include "devtools/named_view_listener.h"

#include "devtools/devtools_names.h"
#include "platform/core/log.h"
#include "reward/cashout/popup_box_model.h"
#include "reward/extensions/tasks/daily_task_model.h"

namespace devtools {

// Both calls pass a null listener, so the views opened here do not chain back into this class.
NamedViewListener::FollowUps NamedViewListener::ModelFollowUps() {
  return {[] { reward::cashout::PopupBoxModel::Instance().Show(nullptr); },
          [] { reward::DailyTaskModel::Instance().ShowGuideView(nullptr); }};
}

void NamedViewListener::OnShow() {
  platform::Log::Info(name_ + " show");
}

void NamedViewListener::OnOpen() {
  platform::Log::Info(name_ + " open");
}

void NamedViewListener::OnFail(const std::string& message) {
  platform::Log::Info(name_ + " fail: " + message);
  // Needs an exact name match and a set callback; otherwise the failure is only logged.
  if (name_ == kNoviceTaskViewName && followUps_.openPopupBox) followUps_.openPopupBox();
}

void NamedViewListener::OnHide() {
  platform::Log::Info(name_ + " hide");
}

void NamedViewListener::OnDestroy() {
  platform::Log::Info(name_ + " destroy");
  if (name_ == kSignInViewName && followUps_.openDailyTaskGuide) followUps_.openDailyTaskGuide();
}

}  // namespace devtools
