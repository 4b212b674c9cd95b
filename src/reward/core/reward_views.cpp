#include "reward/core/reward_views.h"

#include "platform/core/log.h"

namespace reward {

platform::Ref<platform::GameObject> QnBannerItem::Instance;

std::function<void()>& QnRateView::ShowViewHook() {
  static auto* hook = new std::function<void()>([] { platform::Log::Info("rating view not available"); });
  return *hook;
}

void QnRateView::ShowView() {
  if (ShowViewHook()) ShowViewHook()();
}

}  // namespace reward
