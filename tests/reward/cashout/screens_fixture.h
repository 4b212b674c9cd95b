/*
 * Builds a complete environment for each test of the withdrawal screens and gives helpers to drive
 * and read it. The constructor starts a local back-end, points the SDK configuration at its
 * address, copies the shipped JSON templates into the test assets and registers the scene rows. A
 * test then opens a screen, acts through TapAt or Type, lets Settle run frames so that replies
 * arrive, and reads texts, pages, the trace or the requests the back-end received. The device id
 * "screen-1" in the advertisement header and in the back-end's user table ties both sides
 * together.
 */
#pragma once
// The withdrawal screens on the engine with the UI, their shipped templates, the loading overlay
// and the toast, against the stand-in back-end; a device whose installed apps a test chooses and
// which records reports, native advertisements and opened store pages in one trace.
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "frame/locale/language_manager.h"
#include "frame/ports.h"
#include "platform/input/input.h"
#include "platform/net/http.h"
#include "platform/net/http_task.h"
#include "platform/system/open_url.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_util.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/install.h"
#include "reward/cashout/qn_withdraw_info.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_toast_view.h"
#include "reward/core/sdk_config.h"
#include "reward/core/views_fixture.h"
#include "standin/backend.h"
#include "standin/reward_endpoints.h"

namespace screentest {

// Shares the fixture's trace, so device calls and test callbacks end up in one ordered list that a
// test can compare.
class WalletDevice : public viewtest::FakeDevice {
 public:
  explicit WalletDevice(viewtest::Trace& trace) : FakeDevice(trace), trace_(trace) {}
  // The set starts empty, so no app counts as installed until a test adds its package name.
  bool IsInstalled(const std::string& packageName) override { return installed.count(packageName) > 0; }
  void OpenWithdraw(const std::string& sysCode, bridge::TextAction callback) override {
    trace_.push_back("device withdraw " + sysCode);
    // The callback is kept instead of called, so the test decides when and with what text the
    // withdrawal is answered.
    withdrawAnswers.push_back(std::move(callback));
  }
  // Only the request is noted; the callback is dropped, so a balance asked for through the device
  // never gets a reply here.
  void GetUserCoinInfo(const std::string& sysCode, bridge::TextAction) override {
    trace_.push_back("balance " + sysCode);
  }

  std::set<std::string> installed;
  std::vector<bridge::TextAction> withdrawAnswers;

 private:
  viewtest::Trace& trace_;
};

// An empty component whose only use is to give the RequestHost port a live component to return.
class Host : public platform::Component {};

class ScreenTest : public viewtest::ViewsTest {
 protected:
  ScreenTest() {
    platform::Http& http = platform::Http::Current();
    // The HTTP client is shared by the whole process, so requests and settings left by an earlier
    // test are cleared before anything new is set up.
    http.AbandonAll();
    http.Settings() = platform::HttpSettings{};
    standin::Options options;
    options.dataDir = bgtest::SourceDir() / "tools" / "data";
    backend = std::make_unique<standin::Backend>(options);
    standin::InstallRewardEndpoints(*backend);
    // Port 0 lets the system pick a free port. The address is therefore known only after this
    // call, and the configuration that embeds BaseUrl has to be written later.
    EXPECT_TRUE(backend->Start(0));
    platform::InstallHttpPump(engine);
    bridge::PlatformUtil::SetInstance(wallet);
    reward::cashout::Install();
    assets.Write(
        "config/SDKConfig.json",
        R"({"loginConfig": {"isDebug": false, "topOnConfig": {"nativeUnitId": "native-1"}, "customHost": ")" +
            backend->BaseUrl() + R"("}, "currencyConfig": [{"sysCode": "COIN"}]})");
    // Reset follows the write, so that the configuration is taken from the new file and not from
    // an earlier test's values.
    reward::SDKConfig::Reset();
    // The login record must exist before its currency is set here or through Currency.
    reward::FrameConst::loginInfo.emplace();
    reward::FrameConst::loginInfo->accountDto.currency = "USD";
    reward::FrameConst::AdHeader = R"({"deviceId":"screen-1"})";
    host = platform::GameObject::Create("host")->AddComponent<Host>();
    frame::ports::RequestHost.Set([this]() -> platform::Component* { return host; });
    platform::UrlOpener::SetRecording(true);
    // The recorder is static, so links recorded by an earlier test are dropped here.
    platform::UrlOpener::ClearRecorded();

    for (const char* folder : {"reward/art", "reward/common", "reward/views", "locale"}) {
      for (const auto& entry : std::filesystem::directory_iterator(viewtest::Shipped(folder))) {
        // Only the JSON files are copied, each under its folder's name, so asset paths match the
        // shipped ones.
        if (entry.path().extension() != ".json") continue;
        assets.Write(std::string(folder) + "/" + entry.path().filename().string(),
                     platform::Files::ReadText(entry.path()).value_or(""));
      }
    }
    SceneRow(reward::SceneType::Loading, "reward/views/QnLoadingView", reward::ShowType::Top);
    SceneRow(reward::SceneType::Toast, "reward/views/QnToastView", reward::ShowType::Top);
    using reward::SceneCommonType;
    // Each currency variant has its own row, and its template path comes from the enum's value
    // name, so the file names have to follow those names.
    for (SceneCommonType type :
         {SceneCommonType::Withdraw, SceneCommonType::Withdraw_BRL, SceneCommonType::Withdraw_PHP,
          SceneCommonType::Withdraw_NGN, SceneCommonType::Withdraw_RUB, SceneCommonType::Withdraw_THB,
          SceneCommonType::Withdraw_TRY, SceneCommonType::Withdraw_IDR})
      CommonRow(type, "reward/common/" + reward::ValueName(type));
    // Comes after the locale files are copied, so a manager created by this call finds its texts.
    frame::LanguageManager::Ins();
  }
  ~ScreenTest() override {
    platform::UrlOpener::SetRecording(false);
    // Open requests are given up before the server stops, so none is left waiting on a closed
    // server.
    platform::Http::Current().AbandonAll();
    backend->Stop();
  }

  // The device's bound accounts on the stand-in, as [kind, account] pairs in order.
  void Accounts(const std::vector<std::pair<std::string, std::string>>& accounts,
                const std::string& name = "") {
    // Starts as an explicit array, because a default JSON value is null: Accounts({}) then stores
    // an empty list. A call replaces the earlier list instead of adding to it.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [kind, account] : accounts)
      list.push_back({{"withdrawType", kind}, {"exts", {{"payeeName", name}, {"payeeAccount", account}}}});
    backend->WithState([&](standin::State& s) { s["withdraw"]["users"]["screen-1"]["accounts"] = list; });
  }
  void Currency(const std::string& code) { reward::FrameConst::loginInfo->accountDto.currency = code; }

  std::shared_ptr<reward::cashout::QnWithdrawInfo> Request(double amount = 2) {
    auto info = std::make_shared<reward::cashout::QnWithdrawInfo>();
    info->amount = amount;
    info->type = reward::QnWithdrawType::daily_task;
    info->id = 1;
    return info;
  }
  std::function<void()> OnSuccess() {
    return [this] { trace.push_back("success"); };
  }

  // Steps frames until no request is in flight and nothing waits (at most `limit` frames).
  void Settle(int frames = 90) {
    // Runs the full number of frames in each call. A pass hands Wait 5 ms while a request is in
    // flight and 0 otherwise, so the default 90 frames ask for at most 450 ms of waiting.
    for (int i = 0; i < frames; ++i) {
      platform::Http::Current().Wait(std::chrono::milliseconds(platform::Http::Current().InFlight() ? 5 : 0));
      Step();
    }
  }
  bool Overlay() { return Manager().IsShow(reward::SceneType::Loading); }

  platform::GameObject* Screen(reward::SceneCommonType type) { return Manager().GetCommonView(type); }
  template <class T>
  T* View(reward::SceneCommonType type) {
    platform::GameObject* go = Screen(type);
    // Null means either that the screen is not open or that it has no such component.
    return go ? go->GetComponent<T>() : nullptr;
  }
  // The names of the pages (children of Content) that are active.
  std::vector<std::string> Pages(reward::SceneCommonType type) {
    std::vector<std::string> names;
    platform::GameObject* go = Screen(type);
    platform::Transform* content = go ? go->transform().Find("Content") : nullptr;
    if (!content) return names;
    for (int i = 0; i < content->childCount(); ++i) {
      platform::Transform* child = content->GetChild(i);
      // Looks at the child's own flag only, so a page counts as active even under a hidden parent.
      if (child->gameObject().activeSelf()) names.push_back(child->gameObject().name());
    }
    return names;
  }
  // Taps the centre of an object of the screen, as the player would.
  void TapAt(platform::GameObject* screen, const std::string& path) {
    ASSERT_TRUE(screen);
    platform::Transform* t = screen->transform().Find(path);
    ASSERT_TRUE(t) << path;
    // The object's world position is turned into a screen point and sent as input, so the tap has
    // to pass hit testing like a real one and can be caught by something lying on top.
    platform::Vector2 p = platform::RectTransformUtility::WorldToScreenPoint(uiCamera, t->position());
    platform::Input::Push(platform::InputEvent::Pointer(platform::InputEvent::Kind::PointerDown, -1, p));
    // Press and release are both queued before the one Step, which makes them a tap with no frame
    // in between.
    platform::Input::Push(platform::InputEvent::Pointer(platform::InputEvent::Kind::PointerUp, -1, p));
    Step();
  }
  void Type(platform::GameObject* screen, const std::string& path, const std::string& text) {
    ASSERT_TRUE(screen);
    platform::Transform* t = screen->transform().Find(path);
    ASSERT_TRUE(t) << path;
    // Sets the whole text at once without key events; the path must name an object that carries an
    // InputField.
    t->gameObject().GetComponent<platform::InputField>()->SetText(text);
  }
  std::string TextAt(platform::GameObject* screen, const std::string& path) {
    platform::Transform* t = screen ? screen->transform().Find(path) : nullptr;
    platform::Text* text = t ? t->gameObject().GetComponent<platform::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  std::string Toast() {
    reward::QnToastView* toast = reward::QnToastView::Instance();
    // An empty result stands both for no toast and for a toast without text.
    return toast && toast->contentText ? toast->contentText->text() : "";
  }
  static std::string Text(std::string_view key) { return frame::LanguageManager::Ins().GetTextByKey(key); }
  // The report events of the trace, in order.
  std::vector<std::string> Reports() const {
    std::vector<std::string> names;
    for (const std::string& t : trace)
      if (t.rfind("report ", 0) == 0) names.push_back(t.substr(7, t.find(' ', 7) - 7));
    return names;
  }
  std::vector<standin::Request> Sent(const std::string& path) { return backend->RequestsTo(path); }

  std::unique_ptr<standin::Backend> backend;
  // Created before the constructor body runs, which needs it for SetInstance; the trace it refers
  // to belongs to the base class and is already built.
  std::shared_ptr<WalletDevice> wallet = std::make_shared<WalletDevice>(trace);
  Host* host = nullptr;
};

}  // namespace screentest
