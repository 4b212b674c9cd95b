/*
 * Hand-over happens in Awake, so the manager must already be alive by then; without one, a warning
 * is logged and nothing here retries.
 */
#include "reward/ingame/ui_sdk_btn.h"

#include "platform/core/log.h"
#include "platform/data/template.h"
#include "reward/ingame/sdk_manager.h"

namespace reward {

void UISDKBtn::Bind(platform::Binding<UISDKBtn>&) {}
BG_REGISTER_COMPONENT(UISDKBtn);

void UISDKBtn::Awake() {
  if (SDKManager* manager = SDKManager::Instance()) {
    manager->OnInitGame(transform());
  } else {
    platform::Log::Warning("UISDKBtn: no reward manager for the entrances");
  }
}

}  // namespace reward
