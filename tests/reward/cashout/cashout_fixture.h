#pragma once
// The cash-out on the stand-in back-end: the reward layer's hooks with the cash-out's, the hosts
// pointed at the stand-in, a device id in the advertisement header, and the loading overlay.
#include <optional>
#include <string>

#include "platform/platform.h"
#include "reward/cashout/install.h"
#include "reward/core/config_support.h"
#include "reward/core/install.h"
#include "reward/core/sdk_res_config.h"
#include "reward/core/sdk_ui_manager.h"
#include "standin/reward_endpoints.h"

namespace cashouttest {

class CashoutTest : public configtest::ConfigTest {
 protected:
  void SetUp() override {
    platform::RegisterPlatformTypes();
    reward::Install();
    reward::cashout::Install();
    configtest::ConfigTest::SetUp();
    standin::InstallRewardEndpoints(Backend());
    frame::ports::AdHeader.Set(
        [this] { return std::optional<std::string>(R"({"deviceId":")" + deviceId + R"("})"); });
    assets.Write("reward/views/L.json", R"({"name": "L", "rect": true, "layer": "UI",
      "components": [{"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera"}}, {"type": "QnLoadingView"}]})");
    assets.Write("config/SDKResConfig.json",
                 R"({"uiConfig": [{"type": "Loading", "view": "reward/views/L", "showType": "Top"}]})");
    reward::SDKResConfig::Reset();
    platform::GameObject* sdkUi = platform::GameObject::Create("QnSDKUI");
    platform::GameObject::Create("QnUIRoot", &sdkUi->transform(), true);
  }
  std::string Overlay() {
    return reward::SDKUIManager::Instance().IsShow(reward::SceneType::Loading) ? "on" : "off";
  }

  std::string deviceId = "dev-1";
};

}  // namespace cashouttest
