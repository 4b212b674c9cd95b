#pragma once
// The stand-in back-end as the reward layer's main server: the login settings point the hosts at
// it, the frame's request functions run on a test host, and a scripted device answers the
// offer-wall calls.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bridge/offdevice/platform_util_default.h"
#include "frame/net/net_support.h"
#include "platform/data/files.h"
#include "platform/data/resources.h"
#include "reward/core/config_manager.h"
#include "reward/core/enter_sdk_config_manager.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk.h"
#include "reward/core/sdk_config.h"
#include "support/temp_dir.h"

namespace configtest {

class OfferWallDevice : public bridge::PlatformUtilDefault {
 public:
  void InitOKSpin(const std::string& okSpinAppKey, const std::vector<std::string>& placementIds) override {
    inits.emplace_back(okSpinAppKey, placementIds);
  }
  bool IsOKSpinReady(const std::string& placementId) override {
    readyAsked.push_back(placementId);
    return ready;
  }
  void OpenOKSpin(const std::string& placementId) override { opened.push_back(placementId); }

  bool ready = true;
  std::vector<std::pair<std::string, std::vector<std::string>>> inits;
  std::vector<std::string> readyAsked;
  std::vector<std::string> opened;
};

class ConfigTest : public nettest::NetTest {
 protected:
  void SetUp() override {
    nettest::NetTest::SetUp();
    platform::Files::SetAssetsPath(assets.path());
    // The main server's host follows the login settings: customHost off debug.
    // The offer-wall vendor's materials service is the stand-in's too.
    assets.Write("config/SDKConfig.json", R"({"loginConfig":{"isDebug":false,"customHost":")" +
                                              Backend().BaseUrl() + R"("},"okSpinMaterialsUrl":")" +
                                              Backend().Url("/cdn/materials") + R"("})");
    reward::FrameConst::loginInfo.emplace();
    reward::FrameConst::loginInfo->accountDto.countryCode = "th";
    bridge::PlatformUtil::SetInstance(device);
  }
  static void ResetManagers() {
    reward::EnterSDKConfigManager::Reset();
    reward::ConfigManager::Reset();
  }

  std::string EntryPath() const {
    return "/main" + std::string(reward::EnterSDKConfigManager::kEntryConfigPath);
  }
  std::string ClientPath() const { return "/main" + std::string(frame::NetUtils::kConfigPath); }
  // Every reply of the path, in order; the last one repeats.
  void Script(const std::string& method, const std::string& path, std::vector<standin::Reply> replies) {
    auto shared = std::make_shared<std::vector<standin::Reply>>(std::move(replies));
    auto next = std::make_shared<std::size_t>(0);
    Backend().On(method, path, [shared, next](const standin::Request&, standin::State&) {
      const standin::Reply& reply = (*shared)[std::min(*next, shared->size() - 1)];
      ++*next;
      return reply;
    });
  }
  std::size_t RequestCount(const std::string& path) { return Backend().RequestsTo(path).size(); }

  std::shared_ptr<OfferWallDevice> device = std::make_shared<OfferWallDevice>();
  testsupport::ScopedTempDir assets;
};

}  // namespace configtest
