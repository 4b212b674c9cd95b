/*
 * Prepares a complete cash-out environment on top of the configuration fixture and offers helpers
 * that read the overlay and the toast. SetUp installs the hooks, lets the base fixture start, then
 * installs the device and the endpoints and writes the configuration files the SDK reads. Each
 * configuration is reset after its file is written. Tests then inspect what ServiceDevice kept, or
 * call the withdrawal callbacks it holds.
 */
#pragma once
// The cash-out on the stand-in back-end: the reward layer's hooks with the cash-out's, the hosts
// pointed at the stand-in, a device id in the advertisement header, the loading overlay and the
// toast, and a device that records reports, balance requests and its withdrawal page.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/offdevice/platform_util_default.h"
#include "frame/locale/language_manager.h"
#include "platform/data/files.h"
#include "platform/platform.h"
#include "platform/ui/graphic.h"
#include "reward/cashout/install.h"
#include "reward/core/config_support.h"
#include "reward/core/install.h"
#include "reward/core/qn_sdk_common.h"
#include "reward/core/qn_toast_view.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_res_config.h"
#include "reward/core/sdk_ui_manager.h"
#include "standin/reward_endpoints.h"

namespace cashouttest {

class ServiceDevice : public bridge::PlatformUtilDefault {
 public:
  struct Sent {
    std::string event;
    bridge::TextMap values;
  };
  // Records first and then reports success within the same call, so code that waits for the report
  // goes on at once.
  void ReportEvent(const std::string& eventName, const bridge::TextMap& values,
                   bridge::TextAction callback) override {
    sent.push_back({eventName, values});
    if (callback) callback(std::string(bridge::kSuccessStatus));
  }
  // The callback is not called, so a balance request stays open. The call is recorded only if the
  // test has set trace.
  void GetUserCoinInfo(const std::string& sysCode, bridge::TextAction) override {
    if (trace) trace->push_back("balance " + sysCode);
  }
  // Keeps the callback so that the test chooses when and how the withdrawal page answers.
  void OpenWithdraw(const std::string&, bridge::TextAction callback) override {
    withdrawAnswers.push_back(std::move(callback));
  }

  std::vector<Sent> sent;
  // Not owned; the vector has to live as long as the device may be called.
  std::vector<std::string>* trace = nullptr;
  std::vector<bridge::TextAction> withdrawAnswers;
};

class CashoutTest : public configtest::ConfigTest {
 protected:
  void SetUp() override {
    platform::RegisterPlatformTypes();
    reward::Install();
    reward::cashout::Install();
    configtest::ConfigTest::SetUp();
    bridge::PlatformUtil::SetInstance(device);
    standin::InstallRewardEndpoints(Backend());
    // The back-end's address is known only at run time, so the JSON is joined from two raw strings
    // around it.
    assets.Write("config/SDKConfig.json", R"({"loginConfig":{"isDebug":false,"customHost":")" +
                                              Backend().BaseUrl() +
                                              R"("},"currencyConfig":[{"sysCode":"COIN"}]})");
    reward::SDKConfig::Reset();
    // The lambda reads deviceId at each call, so a test can change the field after SetUp and the
    // next header carries the new value.
    frame::ports::AdHeader.Set(
        [this] { return std::optional<std::string>(R"({"deviceId":")" + deviceId + R"("})"); });
    for (const char* path : {"reward/views/QnToastView.json", "locale/OvLanguages.json"})
      assets.Write(path, platform::Files::ReadText(bgtest::SourceDir() / "assets" / path).value_or(""));
    assets.Write("reward/views/L.json", R"({"name": "L", "rect": true, "layer": "UI",
      "components": [{"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera"}}, {"type": "QnLoadingView"}]})");
    assets.Write("config/SDKResConfig.json",
                 R"({"uiConfig": [{"type": "Loading", "view": "reward/views/L", "showType": "Top"},
      {"type": "Toast", "view": "reward/views/QnToastView", "showType": "Top"}]})");
    reward::SDKResConfig::Reset();
    platform::GameObject* sdkUi = platform::GameObject::Create("QnSDKUI");
    // The UI root is created as a child of QnSDKUI.
    platform::GameObject::Create("QnUIRoot", &sdkUi->transform(), true);
  }
  std::string Overlay() {
    return reward::SDKUIManager::Instance().IsShow(reward::SceneType::Loading) ? "on" : "off";
  }
  // The toast's text; empty before the first one.
  static std::string ToastText() {
    reward::QnToastView* toast = reward::QnToastView::Instance();
    return toast && toast->contentText ? toast->contentText->text() : "";
  }
  // Blanks the text, so a later non-empty ToastText comes from a new toast.
  static void HideToast() {
    reward::QnToastView* toast = reward::QnToastView::Instance();
    if (toast && toast->contentText) toast->contentText->SetText("");
  }
  static std::string Text(std::string_view key) { return frame::LanguageManager::Ins().GetTextByKey(key); }

  std::string deviceId = "dev-1";
  std::vector<std::string> trace;
  std::shared_ptr<ServiceDevice> device = std::make_shared<ServiceDevice>();
};

}  // namespace cashouttest
