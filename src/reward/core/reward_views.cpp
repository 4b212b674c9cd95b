#include "reward/core/reward_views.h"

#include "reward/core/ports.h"

namespace reward {

platform::Ref<platform::GameObject> QnBannerItem::Instance;

void QnRateView::ShowView() {
  ports::ShowRateView();
}

}  // namespace reward
