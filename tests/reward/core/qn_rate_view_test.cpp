/*
 * Runs the rating dialog from the request to the stored result against a local HTTP server. Ask
 * goes through the device's rating guide to the view port, the server's record comes back, and the
 * dialog opens if the record, the app version and the stored counters allow it. The counters and
 * the confirmed mark live in the settings store, so a test that wants a clean start within its run
 * deletes them. The HTTP client, the link opener and the configuration are shared by the whole
 * process, which is why the fixture resets them before use.
 */
#include "reward/core/qn_rate_view.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bridge/ports.h"
#include "frame/ports.h"
#include "platform/net/http.h"
#include "platform/net/http_task.h"
#include "platform/system/open_url.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_toast_view.h"
#include "reward/core/sdk_config.h"
#include "standin/backend.h"
#include "standin/rate_endpoints.h"
#include "support/standin_fixture.h"
#include "views_fixture.h"

namespace {

using reward::QnRateView;
using reward::SceneCommonType;

// Has no behaviour of its own; it gives the request port a component to return.
class Host : public platform::Component {};

// Reports the version that the record's versionLimit is compared with, and leads the rating guide
// back to the port that shows the dialog.
class VersionDevice : public viewtest::FakeDevice {
 public:
  using FakeDevice::FakeDevice;
  std::int32_t GetVersionCode() override { return version; }
  void OpenRateGuide() override { bridge::ports::ShowRateView(); }
  std::int32_t version = 103;
};

constexpr const char* kPath = "/common/app/rate/config";

class RateTest : public viewtest::ViewsTest {
 protected:
  RateTest() {
    platform::Http& http = platform::Http::Current();
    // Requests left over from an earlier test would be counted by InFlight, and Ask would wait for
    // them.
    http.AbandonAll();
    http.Settings() = platform::HttpSettings{};
    standin::Options options;
    options.dataDir = bgtest::SourceDir() / "tools" / "data";
    backend = std::make_unique<standin::Backend>(options);
    standin::InstallRateEndpoints(*backend);
    // The server starts before the configuration asset is written, because its base URL goes into
    // customHost.
    EXPECT_TRUE(backend->Start(0));
    platform::InstallHttpPump(engine);
    bridge::PlatformUtil::SetInstance(rateDevice);
    assets.Write("config/SDKConfig.json",
                 R"({"loginConfig": {"isDebug": false, "customHost": ")" + backend->BaseUrl() + R"("}})");
    // Reset follows the writing of the asset, so the configuration is taken from the new file and
    // requests go to the local server.
    reward::SDKConfig::Reset();
    reward::FrameConst::loginInfo.emplace();
    reward::FrameConst::AdHeader = R"({"sign":"abc","ts":1})";
    host = platform::GameObject::Create("host")->AddComponent<Host>();
    frame::ports::RequestHost.Set([this]() -> platform::Component* { return host; });
    // Links are recorded and not opened, so the tests can read which store address was asked for.
    platform::UrlOpener::SetRecording(true);
    platform::UrlOpener::ClearRecorded();

    SceneRow(reward::SceneType::Loading, "reward/views/Good");
    assets.Write(
        "reward/views/QnToastView.json",
        platform::Files::ReadText(bgtest::SourceDir() / "assets/reward/views/QnToastView.json").value_or(""));
    SceneRow(reward::SceneType::Toast, "reward/views/QnToastView", reward::ShowType::Top);
    // The refs bind by child name, and img_stars lists S1 to S5 in order, so index 0 is the first
    // star. The names lit and grey refer to the two images written below.
    assets.Write("reward/common/QnRateView.json", R"({"name": "QnRateView", "rect": true, "layer": "UI",
      "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "components": [{"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera"}}, {"type": "GraphicRaycaster"},
        {"type": "QnRateView", "fields": {"sceneType": "RateView", "btn_close": {"ref": "Close", "component": "Button"},
          "btn_ok": {"ref": "Ok", "component": "Button"}, "titleText": {"ref": "Title", "component": "Text"},
          "contentText": {"ref": "Content", "component": "Text"},
          "img_stars": [{"ref": "S1", "component": "Image"}, {"ref": "S2", "component": "Image"},
                        {"ref": "S3", "component": "Image"}, {"ref": "S4", "component": "Image"},
                        {"ref": "S5", "component": "Image"}],
          "img_star": "lit", "img_star_grey": "grey"}}],
      "children": [{"name": "Close", "rect": true, "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Ok", "rect": true, "components": [{"type": "Image"}, {"type": "Button"}]},
        {"name": "Title", "rect": true, "components": [{"type": "Text"}]},
        {"name": "Content", "rect": true, "components": [{"type": "Text"}]},
        {"name": "S1", "rect": true, "components": [{"type": "Image"}]},
        {"name": "S2", "rect": true, "components": [{"type": "Image"}]},
        {"name": "S3", "rect": true, "components": [{"type": "Image"}]},
        {"name": "S4", "rect": true, "components": [{"type": "Image"}]},
        {"name": "S5", "rect": true, "components": [{"type": "Image"}]}]})");
    assets.Write("lit.json", R"({"width": 4, "height": 4, "fill": "#FFD000"})");
    assets.Write("grey.json", R"({"width": 4, "height": 4, "fill": "#808080"})");
    assets.Write("locale/OvLanguages.json", R"({"SheetName": "OvLanguages", "WorksheetName": "OvLanguages",
      "dataArray": [{"key": "rate_thanks", "english": "Thank you for rating!"}]})");
    CommonRow(SceneCommonType::RateView, "reward/common/QnRateView");
  }
  // Recording is switched off because it is process-wide. Pending requests are dropped before the
  // server stops, so none is left waiting for it.
  ~RateTest() override {
    platform::UrlOpener::SetRecording(false);
    platform::Http::Current().AbandonAll();
    backend->Stop();
  }

  // The record the endpoint answers: the seed with these changes.
  void Record(const nlohmann::json& changes) {
    backend->WithState([&](standin::State& state) {
      // The untouched record is saved on the first call and restored on every call, so changes do
      // not add up. After a call with status 0, a call that changes only versionLimit has the
      // original status again.
      if (seed.is_null()) seed = state["rate_config"];
      state["rate_config"] = seed;
      for (auto it = changes.begin(); it != changes.end(); ++it) state["rate_config"][it.key()] = it.value();
    });
  }
  // Asks for the dialog through the device's rating guide and waits for the outcome; whether it
  // opened.
  bool Ask() {
    reward::RateGuideModel::OpenRateGuide();
    // The request runs in real time while the views advance by frames, so the wait is bounded by
    // the real clock and not by a number of steps.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // One frame runs before InFlight is first read, so a request that starts in that frame is not
    // missed.
    Step();
    while (platform::Http::Current().InFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
      platform::Http::Current().Wait(std::chrono::milliseconds(2));
      Step();
    }
    // Two more frames let the answer take effect and the view open or stay away before the result
    // is read.
    Step(2);
    // The loading overlay must be gone whatever the outcome, so a refusal never leaves the screen
    // covered.
    EXPECT_FALSE(Manager().IsShow(reward::SceneType::Loading));
    return View() != nullptr;
  }
  // Looks the dialog up anew on each call and returns null when it is not open, so no pointer
  // outlives a closing.
  QnRateView* View() {
    platform::GameObject* go = Manager().GetCommonView(SceneCommonType::RateView);
    return go ? go->GetComponent<QnRateView>() : nullptr;
  }
  void Close() {
    // The dialog must be open here, since the view is used without a null check.
    View()->btn_close->onClick.Invoke();
    Step(2);
  }
  void NextDay() { AdvanceClock(24LL * 3600 * 1000); }
  std::size_t Requests() const { return backend->RequestsTo(kPath).size(); }
  // The default of -99 marks a key that was never written, which keeps it apart from a stored 0.
  static std::int32_t StoredInt(std::string_view key) {
    return platform::Settings::Current().GetInt(std::string(key), -99);
  }

  std::unique_ptr<standin::Backend> backend;
  std::shared_ptr<VersionDevice> rateDevice = std::make_shared<VersionDevice>(trace);
  Host* host = nullptr;
  nlohmann::json seed;
};

TEST_F(RateTest, TheServerRecordDecidesWhetherTheDialogOpens) {
  struct Case {
    const char* name;
    std::optional<standin::FaultStep> fault;
    nlohmann::json record;
    bool shown;
  };
  // Four replies that cannot be used, each failing at a different stage: the HTTP status, the code
  // inside a well-formed body, the missing data field, and a body that does not parse.
  standin::FaultStep down;
  down.status = 500;
  down.body = "down";
  standin::FaultStep refused;
  refused.body = R"({"code": 7, "msg": "closed", "data": {}})";
  standin::FaultStep noData;
  noData.drop = {"data"};
  standin::FaultStep cut;
  cut.malformed = true;
  // The device reports version 103, so the list "101,102" refuses it and "101,103" admits it.
  // Cases without a fault get a normal reply, and the record alone decides.
  const Case cases[] = {
      {"server error", down, nlohmann::json::object(), false},
      {"code not 0", refused, nlohmann::json::object(), false},
      {"no data", noData, nlohmann::json::object(), false},
      {"malformed", cut, nlohmann::json::object(), false},
      {"status 0", std::nullopt, {{"status", 0}}, false},
      {"version not listed", std::nullopt, {{"versionLimit", "101,102"}}, false},
      {"version listed", std::nullopt, {{"versionLimit", "101,103"}}, true},
      {"no version list", std::nullopt, {{"versionLimit", ""}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backend->ClearFaults();
    if (c.fault) backend->SetFault(kPath, *c.fault);
    Record(c.record);
    std::size_t before = Requests();
    EXPECT_EQ(Ask(), c.shown);
    // Exactly one request per attempt: a failed one is not repeated.
    EXPECT_EQ(Requests(), before + 1);
    // A showing is counted only when the dialog really opens; a refusal leaves the key unwritten.
    EXPECT_EQ(StoredInt(QnRateView::kTotalCountKey), c.shown ? 1 : -99);
    if (View()) Close();
    // Without this the last case would meet the limit of one a day, already used up by the case
    // before it.
    platform::Settings::Current().DeleteAll();
  }

  // No server at all: the same quiet end, the overlay gone and nothing counted.
  backend->Stop();
  // The last record would have opened the dialog, so the missing server is the only reason for the
  // refusal.
  EXPECT_FALSE(Ask());
  EXPECT_EQ(StoredInt(QnRateView::kTotalCountKey), -99);
  EXPECT_EQ(StoredInt(QnRateView::kDayCountKey), -99);
}

TEST_F(RateTest, LimitsCountLocalDaysAndAllShowings) {
  // The seed: one a day, three in all.
  EXPECT_TRUE(Ask());
  EXPECT_EQ(View()->titleText->text(), "Enjoying the game?");
  Close();
  EXPECT_FALSE(Ask());  // the same day
  NextDay();
  EXPECT_TRUE(Ask());
  Close();
  NextDay();
  EXPECT_TRUE(Ask());
  Close();
  NextDay();
  // Three showings have used up the total, so a new day no longer helps. The total stays 3, while
  // the day count has already gone back to 0 for the new date before the refusal.
  EXPECT_FALSE(Ask());
  EXPECT_EQ(StoredInt(QnRateView::kTotalCountKey), 3);
  EXPECT_EQ(StoredInt(QnRateView::kDayCountKey), 0);

  // No limits: at every call, until confirmed.
  Record({{"dayLimit", -1}, {"totalLimit", -1}});
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Ask());
    Close();
  }
  EXPECT_TRUE(Ask());
  View()->btn_ok->onClick.Invoke();
  Step(2);
  std::size_t asked = Requests();
  EXPECT_FALSE(Ask());
  // After a confirmation the refusal comes before any request is sent, so the request count stands
  // still.
  EXPECT_EQ(Requests(), asked);
}

TEST_F(RateTest, StarsChooseBetweenThanksAndTheStoreLink) {
  Record({{"dayLimit", -1}, {"totalLimit", -1}, {"appleId", "com.app/x y&z"}});
  ASSERT_TRUE(Ask());
  QnRateView* view = View();
  // One character per star: * for the lit sprite, - for another sprite, ? for none set yet.
  auto sprites = [view] {
    std::string s;
    for (const auto& star : view->img_stars)
      s += star->sprite() == view->img_star ? "*" : (star->sprite() ? "-" : "?");
    return s;
  };
  view->OnStarTapped("5");  // already chosen: nothing
  // Five stars are selected from the start, so tapping the fifth returns early and the template's
  // images still have no sprite.
  EXPECT_EQ(sprites(), "?????");
  view->OnStarTapped("3");
  EXPECT_EQ(sprites(), "***--");
  view->OnStarTapped("3");
  // A second tap on the same star keeps the choice and does not clear it.
  EXPECT_EQ(view->rateStar, 3);
  trace.clear();
  view->btn_ok->onClick.Invoke();
  // The dialog closes here, so view is not used again and the checks below look it up afresh.
  Step(2);
  ASSERT_NE(reward::QnToastView::Instance(), nullptr);
  EXPECT_EQ(reward::QnToastView::Instance()->contentText->text(), "Thank you for rating!");
  EXPECT_TRUE(platform::UrlOpener::Recorded().empty());
  EXPECT_EQ(View(), nullptr);
  // A low rating counts as rated too, so the dialog will not ask again.
  EXPECT_EQ(StoredInt(QnRateView::kRatedKey), 1);

  // Four stars open the store with the id escaped; the close button keeps the dialog eligible.
  platform::Settings::Current().DeleteAll();
  // Opens again only because the confirmed mark was deleted just before.
  ASSERT_TRUE(Ask());
  Close();
  EXPECT_EQ(StoredInt(QnRateView::kRatedKey), -99);
  ASSERT_TRUE(Ask());
  View()->OnStarTapped("4");
  View()->btn_ok->onClick.Invoke();
  Step(2);
  // The slash, the space and the ampersand become %2F, %20 and %26. The whole list is compared, so
  // exactly one link was opened in the test, none of it by the three-star rating.
  EXPECT_EQ(platform::UrlOpener::Recorded(),
            std::vector<std::string>{std::string(QnRateView::kStoreLinkPrefix) + "com.app%2Fx%20y%26z"});
}

}  // namespace
