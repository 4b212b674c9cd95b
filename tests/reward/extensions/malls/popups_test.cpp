// The pop-up advertisement and the we-media pop-up on their shipped templates against the
// stand-in's configurations and pictures, on a fake device and calendar with an empty download
// cache to begin with.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bridge/offdevice/platform_util_default.h"
#include "platform/data/date_time.h"
#include "platform/data/files.h"
#include "platform/system/open_url.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/enter_sdk_config_manager.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/extensions/extension_fixture.h"
#include "reward/extensions/malls/install.h"
#include "reward/extensions/malls/qn_pop_up_ad_model.h"
#include "reward/extensions/malls/qn_pop_up_ad_view.h"
#include "reward/extensions/malls/qn_we_media_ad_model.h"
#include "reward/extensions/malls/qn_we_media_ad_view.h"
#include "standin/cdn_endpoints.h"
#include "standin/config_endpoints.h"

namespace {

using platform::DateTime;
using reward::ExtendsSceneType;
using reward::QnPopUpAdModel;
using reward::QnPopUpAdView;
using reward::QnWeMediaAdModel;
using reward::QnWeMediaAdView;

// Answers installation queries from a set that tests change while running, so an app can become
// installed between two openings.
class AppsDevice : public viewtest::FakeDevice {
 public:
  explicit AppsDevice(viewtest::Trace& trace) : FakeDevice(trace) {}
  bool IsInstalled(const std::string& packageName) override { return installed.count(packageName) > 0; }
  std::set<std::string> installed;
};

class PopUpsTest : public exttest::ExtensionTest {
 protected:
  PopUpsTest() : ExtensionTest({standin::InstallConfigEndpoints, standin::InstallCdnEndpoints}) {
    // The device member is initialised before the constructor body, so it can be handed over here.
    bridge::PlatformUtil::SetInstance(apps);
    platform::Files::SetPersistentDataPath(data.path());
    platform::UrlOpener::SetRecording(true);
    platform::UrlOpener::ClearRecorded();
    reward::malls::Install();
    // The first switch gates the advertisement, the second the we-media pop-up.
    Switches({&reward::GameScenesMap::pop_up_ad, &reward::GameScenesMap::Balance});
    reward::FrameConst::loginInfo->accountDto.currency = "USD";
    for (const char* folder : {"reward/art"}) {
      for (const auto& entry : std::filesystem::directory_iterator(viewtest::Shipped(folder))) {
        if (entry.path().extension() != ".json") continue;
        // An unreadable file is written as empty text, so the error shows up when the asset is
        // loaded and not here.
        assets.Write(std::string(folder) + "/" + entry.path().filename().string(),
                     platform::Files::ReadText(entry.path()).value_or(""));
      }
    }
    for (const char* view : {"QnPopUpAdView", "QnWeMediaAdView"}) {
      const std::string path = std::string("reward/extends/") + view + ".json";
      assets.Write(path, platform::Files::ReadText(viewtest::Shipped(path)).value_or(""));
    }
    ExtendsRow(ExtendsSceneType::PopUpAd, "reward/extends/QnPopUpAdView");
    ExtendsRow(ExtendsSceneType::WeMedia, "reward/extends/QnWeMediaAdView");
    SetDay(2024, 3, 1);
  }
  ~PopUpsTest() override { platform::UrlOpener::SetRecording(false); }

  // Noon UTC falls on the same calendar date in zones from twelve hours behind to just under
  // twelve hours ahead.
  void SetDay(int year, int month, int day) {
    clock->Set(DateTime(year, month, day, 12, 0, 0, 0, platform::DateTimeKind::Utc));
  }
  // Moves the fake clock on by 24 hours from wherever it stands, so the hour stays the same.
  void NextDay() { clock->Set(DateTime::UtcNow().AddDays(1)); }
  // Opens the pop-up through its model; the listener's trace, "" when it opened.
  std::string ShowPopUp() {
    // Clearing first limits both the returned failure and the reports read afterwards to this
    // attempt.
    trace.clear();
    QnPopUpAdModel::Instance().Show(Listener("pop"));
    Settle();
    Step(2);
    return FailOf("pop");
  }
  // The same steps as ShowPopUp for the other model, with its own listener tag.
  std::string ShowMedia() {
    trace.clear();
    QnWeMediaAdModel::Instance().Show(Listener("media"));
    Settle();
    Step(2);
    return FailOf("media");
  }
  // Returns the complete trace line. An empty result says only that no failure was recorded, which
  // is why tests also look at the view.
  std::string FailOf(const std::string& tag) const {
    for (const std::string& line : trace)
      if (line.rfind(tag + " OnFail", 0) == 0) return line;
    return "";
  }
  // Does not ask whether the object is active, so a null result after closing means that the view
  // is really gone, not just hidden.
  QnPopUpAdView* PopUp() {
    platform::GameObject* go = Manager().GetExtendsView(ExtendsSceneType::PopUpAd);
    return go ? go->GetComponent<QnPopUpAdView>() : nullptr;
  }
  QnWeMediaAdView* Media() {
    platform::GameObject* go = Manager().GetExtendsView(ExtendsSceneType::WeMedia);
    return go ? go->GetComponent<QnWeMediaAdView>() : nullptr;
  }
  // Reads the model's current pick, not the screen, so it means something only after an opening
  // that succeeded.
  std::string Shown() { return QnPopUpAdModel::Instance().popUpAdConfig.prdId; }
  std::size_t Hits(const std::string& picture) const { return Requests("/cdn/" + picture); }
  std::size_t Configs() const { return Requests("/main/client/config"); }
  std::vector<std::string> Reports(const std::string& event) const {
    std::vector<std::string> out;
    for (const std::string& line : trace)
      if (line.rfind("report " + event + " ", 0) == 0) out.push_back(line.substr(8 + event.size()));
    return out;
  }
  // Closes the open pop-up through its button.
  void ClosePopUp() {
    // Does nothing when no pop-up is open; the frame that follows lets the closing take effect.
    if (QnPopUpAdView* view = PopUp()) view->OnClose();
    Step();
  }

  std::shared_ptr<AppsDevice> apps = std::make_shared<AppsDevice>(trace);
};

// Follows the pick over three days with two apps: bubble_mania, block_blast, then bubble_mania
// again. A pick holds for the day unless its app gets installed, and an app already shown waits
// until the others have had their turn.
TEST_F(PopUpsTest, ThePopUpRotatesThroughTheUninstalledAppsOneADay) {
  // A fresh install: the pictures only start loading, so the first attempt fails.
  EXPECT_EQ(ShowPopUp(), "pop OnFail ");
  EXPECT_FALSE(PopUp());
  EXPECT_EQ(Hits("popup_bubble.png"), 1u);
  EXPECT_EQ(Hits("popup_block.png"), 1u);  // the next row's picture comes too
  // A failed attempt stores no day, so the next one is still free to pick.
  EXPECT_EQ(QnPopUpAdModel::PickDay(), 0);

  // The picture is now in the cache, so the second attempt opens.
  EXPECT_EQ(ShowPopUp(), "");
  ASSERT_TRUE(PopUp());
  EXPECT_EQ(Shown(), "bubble_mania");
  EXPECT_EQ(QnPopUpAdModel::ShownList(), R"(["bubble_mania"])");
  EXPECT_EQ(QnPopUpAdModel::PickDay(), DateTime::Now().DayOfYear());
  EXPECT_EQ(Reports("PopupAd_show"), std::vector<std::string>{R"({"prdId":"bubble_mania","sort":"1"})"});
  ClosePopUp();
  EXPECT_FALSE(PopUp());
  // The same day: the same pick, without asking the server.
  reward::EnterSDKConfigManager::Instance().RemoveConfig();
  // Taken after the client's configuration was dropped, so a new question to the server would show
  // in the count.
  const std::size_t asked = Requests("/main/sdk/enter/config");
  EXPECT_EQ(ShowPopUp(), "");
  EXPECT_EQ(Shown(), "bubble_mania");
  EXPECT_EQ(Requests("/main/sdk/enter/config"), asked);
  ClosePopUp();

  NextDay();
  // Opens at the first attempt because this picture was fetched ahead on the first day.
  EXPECT_EQ(ShowPopUp(), "");
  EXPECT_EQ(Shown(), "block_blast");
  EXPECT_EQ(QnPopUpAdModel::ShownList(), R"(["bubble_mania","block_blast"])");
  ClosePopUp();
  NextDay();
  EXPECT_EQ(ShowPopUp(), "");
  EXPECT_EQ(Shown(), "bubble_mania");
  // Both apps had been shown, so the list starts over and holds just the new pick.
  EXPECT_EQ(QnPopUpAdModel::ShownList(), R"(["bubble_mania"])");
  ClosePopUp();

  // Installed since this morning: another app the same day; with both installed, none.
  apps->installed.insert("com.example.bubblemania");
  // Today's stored pick was bubble_mania, so the model must check the installed apps again before
  // it reuses a pick.
  EXPECT_EQ(ShowPopUp(), "");
  EXPECT_EQ(Shown(), "block_blast");
  ClosePopUp();
  apps->installed.insert("com.example.blockblast");
  // No app is left to advertise, which ends in the same failure as a missing picture.
  EXPECT_EQ(ShowPopUp(), "pop OnFail ");

  // Gated off: refused before anything is asked.
  apps->installed.clear();
  // The installed set has just been emptied, so only the switch can cause the refusal.
  reward::FrameConst::loginInfo->configDto.gameScenesMap.pop_up_ad = 0;
  EXPECT_EQ(ShowPopUp(), "pop OnFail ");
}

// A failed download must not be remembered as final. The first attempt gets the 503, the second
// fetches the picture but cannot show it yet, and the third opens.
TEST_F(PopUpsTest, ThePopUpsPictureThatFailsOnceLoadsOnALaterAttempt) {
  standin::FaultStep once;
  once.times = 1;
  once.status = 503;
  backend->SetFault("/cdn/popup_bubble.png", once);
  EXPECT_EQ(ShowPopUp(), "pop OnFail ");
  EXPECT_EQ(ShowPopUp(), "pop OnFail ");  // this one started the download that succeeds
  EXPECT_EQ(ShowPopUp(), "");
  EXPECT_EQ(Shown(), "bubble_mania");
  // Two requests for three attempts: the last one used the cached file.
  EXPECT_EQ(Hits("popup_bubble.png"), 2u);
}

TEST_F(PopUpsTest, ThePopUpsCloseButtonComesInAfterThreeSecondsAndItsOpenButtonFollowsTheCurrency) {
  // Fails on purpose, since it only starts the download that the openings below depend on.
  ShowPopUp();
  struct Case {
    const char* currency;
    const char* sprite;
  };
  // The lower-case "idr" must still find its own button picture, so the currency's letter case
  // must not matter.
  for (const Case& c : {Case{"idr", "reward/art/popup_open_id"}, Case{"BRL", "reward/art/popup_open_br"},
                        Case{"USD", "reward/art/popup_open_en"}}) {
    SCOPED_TRACE(c.currency);
    reward::FrameConst::loginInfo->accountDto.currency = c.currency;
    ASSERT_EQ(ShowPopUp(), "");
    QnPopUpAdView* view = PopUp();
    ASSERT_TRUE(view);
    // Without this, two null sprites would compare equal in the next check.
    ASSERT_TRUE(view->btn_img->sprite());
    EXPECT_EQ(view->btn_img->sprite(), platform::Resources::Load<platform::Sprite>(c.sprite));
    EXPECT_FLOAT_EQ(view->img->color.a, 1);  // the cached picture
    ClosePopUp();
  }
  // The day's pick is stored: the screen opens at once and starts in the next frame.
  QnPopUpAdModel::Instance().Show(nullptr);
  // A single frame replaces the usual helper, whose settling and extra frames would shift the
  // timing measured below.
  Step();
  QnPopUpAdView* view = PopUp();
  ASSERT_TRUE(view);
  platform::Transform& close = view->close->transform();
  // 174 frames at 60 a second end just before the button's delay is over, so it must still have no
  // size.
  Step(174);  // 2.9 s
  EXPECT_FLOAT_EQ(close.localScale().x, 0);
  Step(6);  // 3.0 s
  // At frame 180 the growth has at most just begun, which rules out a button that jumps to full
  // size.
  EXPECT_LT(close.localScale().x, 0.15F);
  // 212 frames in total, a little over 3.5 s, by which time the growth must be complete.
  Step(32);  // 3.5 s
  EXPECT_FLOAT_EQ(close.localScale().x, 1);
}

// Checks how the attribution parameters are joined to the base address: with a question mark when
// there is no query yet, with an ampersand when there is one. Addresses that are neither http nor
// https must not be opened.
TEST_F(PopUpsTest, TheOpenButtonLeadsToTheAttributionLinkOfAWebAddressOnly) {
  // This id becomes the c parameter of the expected links.
  reward::SDKConfig::Instance().loginConfig.prdid = "bubblepop";
  ShowPopUp();  // starts the picture's download
  struct Case {
    const char* base;
    const char* link;  // "" when refused
  };
  for (const Case& c :
       {Case{"https://go.example.com/app", "https://go.example.com/app?pid=src&c=bubblepop"},
        Case{"https://go.example.com/app?af=1", "https://go.example.com/app?af=1&pid=src&c=bubblepop"},
        Case{"http://go.example.com/a", "http://go.example.com/a?pid=src&c=bubblepop"},
        Case{"javascript:alert(1)//", ""}, Case{"market://details", ""}}) {
    SCOPED_TRACE(c.base);
    ShowPopUp();
    ASSERT_TRUE(PopUp());
    // Set after the opening, which fills the model from the configuration; the button reads the
    // values when it is pressed.
    QnPopUpAdModel::Instance().popUpAdConfig.oneLinkUrl = c.base;
    QnPopUpAdModel::Instance().popUpAdConfig.mediaSource = "src";
    platform::UrlOpener::ClearRecorded();
    logs.Clear();
    trace.clear();
    PopUp()->OnOpenClick();
    Step();
    // The pop-up closes and the click is reported for a refused link too, so both checks stand
    // outside the branch.
    EXPECT_FALSE(PopUp());
    EXPECT_EQ(Reports("PopupAd_install_click"),
              std::vector<std::string>{R"({"prdId":"bubble_mania","sort":"1"})"});
    if (*c.link) {
      EXPECT_EQ(platform::UrlOpener::Recorded(), std::vector<std::string>{c.link});
    } else {
      EXPECT_TRUE(platform::UrlOpener::Recorded().empty());
      EXPECT_TRUE(logs.Contains("refused to open a link that is no web address"));
    }
  }
}

// Takes the pop-up through the switch, a failing server, a successful day and two later dates. The
// day is stored only once the screen has opened, so a failure does not use up the day's showing.
TEST_F(PopUpsTest, TheWeMediaPopUpShowsOnceADayBehindTheOperationsSwitch) {
  reward::FrameConst::loginInfo->configDto.gameScenesMap.Balance = 0;
  EXPECT_EQ(ShowMedia(), "media OnFail ");
  // The switch is tested before anything is requested.
  EXPECT_EQ(Configs(), 0u);
  reward::FrameConst::loginInfo->configDto.gameScenesMap.Balance = 1;

  // A failed configuration stores no day: the next opening tries again.
  standin::FaultStep down;
  down.status = 500;
  // Stays planted until ClearFaults below, so the request in this attempt meets the error.
  backend->SetFault("/main/client/config", down);
  EXPECT_EQ(ShowMedia(), "media OnFail ");
  EXPECT_EQ(QnWeMediaAdModel::ShownDay(), 0);
  backend->ClearFaults();

  // Opens at the first attempt with nothing cached: unlike the advertisement, this pop-up does not
  // wait for its picture.
  EXPECT_EQ(ShowMedia(), "");
  QnWeMediaAdView* view = Media();
  ASSERT_TRUE(view);
  EXPECT_EQ(QnWeMediaAdModel::ShownDay(), DateTime::Now().DayOfYear());
  EXPECT_EQ(Reports("WeMedia_show"), std::vector<std::string>{"{}"});
  Settle();
  // The template's own picture must have been replaced by the downloaded one.
  EXPECT_NE(view->img->sprite(), platform::Resources::Load<platform::Sprite>("reward/art/wemedia_picture"));
  EXPECT_EQ(Hits("wemedia.png"), 1u);
  // Removes the opening's report, so what follows belongs to the click.
  trace.clear();
  view->OnOpenClick();
  Step();
  EXPECT_FALSE(Media());
  EXPECT_EQ(Reports("WeMedia_click"), std::vector<std::string>{"{}"});
  EXPECT_EQ(platform::UrlOpener::Recorded(),
            std::vector<std::string>{"https://www.example.com/bubble-pop-channel"});

  // Later the same day: refused without asking; the next day it shows; the same day of the year
  // a year on counts as shown.
  const std::size_t asked = Configs();
  // The stored day refuses this opening before a configuration is asked for.
  EXPECT_EQ(ShowMedia(), "media OnFail ");
  EXPECT_EQ(Configs(), asked);
  NextDay();
  EXPECT_EQ(ShowMedia(), "");
  Media()->OnClose();
  Step();
  EXPECT_FALSE(Media());
  // The second of March 2024 is day 62 because of the leap year. Adding 61 days to the first of
  // January 2025 gives the third of March, which is day 62 again.
  const int day = DateTime::Now().DayOfYear();
  clock->Set(DateTime(2025, 1, 1, 12, 0, 0, 0, platform::DateTimeKind::Utc).AddDays(day - 1));
  ASSERT_EQ(DateTime::Now().DayOfYear(), day);
  // The stored value is a day of the year without the year itself, so this date looks like the one
  // already shown.
  EXPECT_EQ(ShowMedia(), "media OnFail ");
}

// Covers a configuration that offers no usable picture or link, and then one that lacks the record
// altogether.
TEST_F(PopUpsTest, TheWeMediaPopUpKeepsItsOwnPictureAndRefusesALinkThatIsNoWebAddress) {
  SetState("client_config", {{"WeMedia", {{"ShowURL", ""}, {"ClickURL", "file:///etc/passwd"}}}});
  ASSERT_EQ(ShowMedia(), "");
  QnWeMediaAdView* view = Media();
  ASSERT_TRUE(view);
  Settle();
  // With no picture to download, the one from the template stays in place.
  EXPECT_EQ(view->img->sprite(), platform::Resources::Load<platform::Sprite>("reward/art/wemedia_picture"));
  view->OnOpenClick();
  Step();
  // A refused link still closes the pop-up.
  EXPECT_FALSE(Media());
  EXPECT_TRUE(platform::UrlOpener::Recorded().empty());
  EXPECT_TRUE(logs.Contains("refused to open a link that is no web address"));

  // A configuration without the record: no screen, no day.
  NextDay();
  // The day was moved on first, so the failure comes from the missing record and not from the
  // once-a-day rule.
  SetState("client_config", nlohmann::json::object());
  EXPECT_EQ(ShowMedia(), "media OnFail ");
  // Compared with today and not with zero, because the opening above has already stored
  // yesterday's number.
  EXPECT_NE(QnWeMediaAdModel::ShownDay(), DateTime::Now().DayOfYear());
}

}  // namespace
