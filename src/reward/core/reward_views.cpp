/*
 * Defines the banner reference and, during static initialisation, registers a ProcessState reset
 * handler that sets it back to null.
 */
#include "reward/core/reward_views.h"

#include "platform/core/process_state.h"

namespace reward {

platform::Ref<platform::GameObject> QnBannerItem::Instance;

namespace {
const bool kForgetsBanner = [] {
  platform::ProcessState::OnEveryReset(&QnBannerItem::Instance, [] { QnBannerItem::Instance = nullptr; });
  return true;
}();
}  // namespace

}  // namespace reward
