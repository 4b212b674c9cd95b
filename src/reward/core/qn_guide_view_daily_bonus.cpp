/*
 * Shows the daily bonus guide until its stored flag is 1. ShowView reads the flag before opening,
 * and OnNextGuideClick sets it and closes the view.
 */
#include "reward/core/qn_guide_view_daily_bonus.h"

#include <string>

#include "platform/data/stored.h"
#include "platform/data/template.h"
#include "reward/core/sdk_ui_manager.h"

namespace reward {

namespace {
// The function-local static is built at the first call, not during program start-up.
platform::Stored<std::int32_t>& Done() {
  static platform::Stored<std::int32_t> value{std::string(QnGuideView_DailyBonus::kDoneKey), 0};
  return value;
}
}  // namespace

void QnGuideView_DailyBonus::Bind(platform::Binding<QnGuideView_DailyBonus>& b) {
  b.Method("OnNextGuideClick", &QnGuideView_DailyBonus::OnNextGuideClick);
}
BG_REGISTER_COMPONENT(QnGuideView_DailyBonus);

QnGuideView_DailyBonus* QnGuideView_DailyBonus::ShowView(int sortingOrder) {
  // A null result therefore means either done already or not opened.
  if (Done().Get() == 1) return nullptr;
  platform::GameObject* view =
      SDKUIManager::Instance().ShowView(SceneCommonType::GuideView_DailyBonus, {}, sortingOrder);
  return view ? view->GetComponent<QnGuideView_DailyBonus>() : nullptr;
}

void QnGuideView_DailyBonus::OnNextGuideClick() {
  Done().Set(1);
  CloseView();
}

}  // namespace reward
