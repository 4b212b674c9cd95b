// The operations centre's model and screen: which tabs exist and which one opens, the tab bar, the
// back button, the activity banner's link and the announcement.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "operations_fixture.h"
#include "reward/core/report_events.h"
#include "reward/core/view_reports.h"

namespace {

using optest::OperationsTest;
using reward::QnOperationalModel;

// Names of the tab buttons, listed in the order in which the bar shows them.
const std::string kActivity = "activityBtn";
const std::string kAnnounce = "announceBtn";
const std::string kQuestion = "questionBtn";
const std::string kRedeem = "redeemBtn";

// States of the two configuration requests that decide the tabs: a usable record, an answer
// without one, or a failed request.
enum class Client { WithWeMedia, WithoutWeMedia, Failed };
enum class Entry { WithText, EmptyText, Failed };

class CentreTest : public OperationsTest {
 protected:
  // Starts by clearing earlier faults and the held entry configuration, so one case can't leak
  // into the next. A failed request answers with status 500, whatever state is written below for
  // it. Tests needing other content call SetState afterwards, since this overwrites both records.
  void Configure(Client client, Entry entry) {
    backend->ClearFaults();
    reward::EnterSDKConfigManager::Instance().RemoveConfig();
    standin::FaultStep down;
    down.status = 500;
    down.body = "down";
    if (client == Client::Failed) backend->SetFault("/main/client/config", down);
    if (entry == Entry::Failed) backend->SetFault("/main/sdk/enter/config", down);
    SetState(
        "client_config",
        client == Client::WithWeMedia
            ? nlohmann::json{{"WeMedia",
                              {{"ShowURL", "cdn/wemedia.png"}, {"ClickURL", "https://example.com/channel"}}}}
            : nlohmann::json::object());
    SetState(
        "enter_config",
        {{"announceConfig", {{"popUpAnnounce", {{"content", entry == Entry::EmptyText ? "" : "Hello"}}}}}});
  }
  // Forgets what earlier openings of this process kept.
  static void FreshModel() {
    QnOperationalModel& model = QnOperationalModel::Instance();
    model.activityConfig.reset();
    model.announceConfig.reset();
  }
  // Does nothing if the centre isn't open; the two steps let the closing finish before a test
  // looks again.
  void Close() {
    if (reward::QnOperationalView* centre = Centre()) centre->CloseView();
    Step(2);
  }
};

TEST_F(CentreTest, TheConfigurationsDecideTheTabsAndTheShowTypeTheFirstTab) {
  struct Case {
    Client client;
    Entry entry;
    QnOperationalModel::OPType showType;
    std::vector<std::string> tabs;
    std::string shown;
  };
  using T = QnOperationalModel::OPType;
  // The activity tab needs its record and the announcement tab a non-empty text, while questions
  // and redeeming are there in all cases. If the requested tab is missing, the first one present
  // opens: Activity without a record falls to Announce, and to Question when the announcement is
  // missing too.
  const std::vector<Case> cases = {
      {Client::WithWeMedia,
       Entry::WithText,
       T::Activity,
       {kActivity, kAnnounce, kQuestion, kRedeem},
       "Activity"},
      {Client::WithWeMedia, Entry::WithText, T::Redeem, {kActivity, kAnnounce, kQuestion, kRedeem}, "Redeem"},
      {Client::WithWeMedia,
       Entry::WithText,
       T::Announce,
       {kActivity, kAnnounce, kQuestion, kRedeem},
       "Announce"},
      {Client::WithoutWeMedia, Entry::WithText, T::Activity, {kAnnounce, kQuestion, kRedeem}, "Announce"},
      {Client::WithWeMedia, Entry::EmptyText, T::Announce, {kActivity, kQuestion, kRedeem}, "Activity"},
      {Client::Failed, Entry::WithText, T::QA, {kAnnounce, kQuestion, kRedeem}, "Question"},
      {Client::WithoutWeMedia, Entry::EmptyText, T::Announce, {kQuestion, kRedeem}, "Question"},
      {Client::Failed, Entry::Failed, T::Activity, {kQuestion, kRedeem}, "Question"},
      {Client::Failed, Entry::Failed, T::Redeem, {kQuestion, kRedeem}, "Redeem"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    // Without this, the activity of an earlier case would add its tab to the cases that have no
    // record.
    FreshModel();
    Configure(c.client, c.entry);
    trace.clear();
    QnOperationalModel::Instance().Show(c.showType, Listener("centre"));
    Settle();
    Step(2);
    reward::QnOperationalView* centre = Centre();
    ASSERT_TRUE(centre);
    EXPECT_EQ(Tabs(*centre), c.tabs);
    EXPECT_EQ(ShownContent(*centre), c.shown);
    // Hidden tabs' buttons leave the bar; the overlay is down and the failure path never ran.
    EXPECT_EQ(centre->activityBtn->gameObject().activeSelf(), c.client == Client::WithWeMedia);
    EXPECT_EQ(centre->announceBtn->gameObject().activeSelf(), c.entry == Entry::WithText);
    EXPECT_FALSE(LoadingShown());
    // Even with both requests failing the centre opens, so the listener must not hear of a
    // failure.
    for (const std::string& line : Calls()) EXPECT_EQ(line.find("OnFail"), std::string::npos) << line;
    Close();
    ASSERT_FALSE(Centre());
  }
}

TEST_F(CentreTest, TheModelKeepsTheActivityAndTheChosenTabAcrossOpenings) {
  FreshModel();
  Configure(Client::WithWeMedia, Entry::WithText);
  // Picks Redeem so that the second opening, which asks for no tab, has a choice to remember. It
  // also shows that opening works without a listener.
  QnOperationalModel::Instance().Show(QnOperationalModel::OPType::Redeem, nullptr);
  Settle();
  Step(2);
  ASSERT_TRUE(Centre());
  EXPECT_EQ(ShownContent(*Centre()), "Redeem");
  Close();

  // A configuration without the record, from the entrance that names no tab.
  Configure(Client::WithoutWeMedia, Entry::EmptyText);
  reward::QnOperationalView* centre = OpenCentre();
  ASSERT_TRUE(centre);
  EXPECT_EQ(ShownContent(*centre), "Redeem");
  // The two records are treated differently: the activity survives a configuration without it,
  // while an empty announcement text removes that tab.
  EXPECT_EQ(Tabs(*centre), (std::vector<std::string>{kActivity, kQuestion, kRedeem}));
  ASSERT_TRUE(QnOperationalModel::Instance().activityConfig);
  EXPECT_EQ(QnOperationalModel::Instance().activityConfig->ClickURL, "https://example.com/channel");
  EXPECT_FALSE(QnOperationalModel::Instance().announceConfig);
}

TEST_F(CentreTest, TheCentreRefusesWhileGatedOffOrOpen) {
  Configure(Client::WithWeMedia, Entry::WithText);
  ASSERT_TRUE(OpenCentre());
  // Counted before the refused attempts; an unchanged number afterwards shows that the refusal
  // comes before a request is sent.
  const std::size_t asked = Requests("/main/client/config");
  trace.clear();
  OpenCentre(Listener("again"));
  EXPECT_EQ(Calls(), (viewtest::Trace{"again OnFail "}));
  EXPECT_EQ(Requests("/main/client/config"), asked);
  Close();

  // Leaves only another feature's switch on, so the centre is gated off although it is no longer
  // open.
  Switches({&reward::GameScenesMap::ad_rebate});
  trace.clear();
  EXPECT_FALSE(OpenCentre(Listener("off")));
  EXPECT_EQ(Calls(), (viewtest::Trace{"off OnFail "}));
  EXPECT_EQ(Requests("/main/client/config"), asked);
}

TEST_F(CentreTest, TheTabBarShowsOneTabWithTheSelectedPicture) {
  FreshModel();
  Configure(Client::WithWeMedia, Entry::WithText);
  reward::QnOperationalView* centre = OpenCentre();
  ASSERT_TRUE(centre);
  // Gives one flag per tab button, in bar order, true where the button carries the selected
  // picture. It reads the view afresh on each call, so it can be used again after a click.
  auto sprites = [centre] {
    std::vector<bool> selected;
    for (const auto& button : centre->showButtons)
      selected.push_back(button->gameObject().GetComponent<platform::Image>()->sprite() == centre->btnSelect);
    return selected;
  };
  // If both pictures were missing, the comparisons in the lambda would match null with null and
  // tell nothing.
  ASSERT_TRUE(centre->btnSelect && centre->btnNormal);
  EXPECT_EQ(sprites(), (std::vector<bool>{true, false, false, false}));

  Click(centre->redeemBtn);
  EXPECT_EQ(ShownContent(*centre), "Redeem");
  EXPECT_EQ(sprites(), (std::vector<bool>{false, false, false, true}));
  // Positions count from 0, so Redeem, the fourth button, is 3.
  EXPECT_EQ(centre->lastShowIndex, 3);
  // Clicking the tab that is already open must leave it open and selected, not toggle it off.
  Click(centre->redeemBtn);
  EXPECT_EQ(ShownContent(*centre), "Redeem");
  EXPECT_EQ(sprites(), (std::vector<bool>{false, false, false, true}));
  Click(centre->announceBtn);
  EXPECT_EQ(ShownContent(*centre), "Announce");
  EXPECT_EQ(sprites(), (std::vector<bool>{false, true, false, false}));
}

TEST_F(CentreTest, BackClosesWithThePageQuitReportUnlessLocked) {
  Configure(Client::WithWeMedia, Entry::WithText);
  reward::QnOperationalView* centre = OpenCentre(Listener("centre"));
  ASSERT_TRUE(centre);
  centre->isLockView = true;
  Click(centre->backBtn);
  Step(2);
  ASSERT_TRUE(Centre());
  // A locked click neither closes the centre nor reports a quit, so the later count of one belongs
  // to the unlocked click alone.
  EXPECT_TRUE(Reports(reward::view_reports::kPageQuitEvent).empty());
  trace.clear();
  centre->isLockView = false;
  Click(centre->backBtn);
  Step(2);
  EXPECT_FALSE(Manager().GetExtendsView(reward::ExtendsSceneType::Operational));
  // The opening's listener is told when the view goes, not merely when the button is pressed.
  EXPECT_NE(std::find(trace.begin(), trace.end(), "centre OnDestroy"), trace.end());
  const std::vector<std::string> quits = Reports(reward::view_reports::kPageQuitEvent);
  ASSERT_EQ(quits.size(), 1u);
  EXPECT_NE(quits[0].find("Operational"), std::string::npos) << quits[0];
}

TEST_F(CentreTest, TheActivityOpensOnlyWebLinksAndReportsEitherWay) {
  struct Case {
    std::string link;
    bool opens;
  };
  // Links with http or https open. Other schemes, an empty link and an https address containing a
  // blank and a semicolon are refused.
  const std::vector<Case> cases = {
      {"https://example.com/channel?id=7", true},
      {"http://example.com/live", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"https://example.com/a b;rm -rf", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    // Drops the addresses recorded so far, so the comparison below sees only this case's click.
    platform::UrlOpener::ClearRecorded();
    FreshModel();
    Configure(Client::WithWeMedia, Entry::WithText);
    // Must follow Configure, which writes its own client record and would replace this link.
    SetState("client_config", {{"WeMedia", {{"ShowURL", ""}, {"ClickURL", c.link}}}});
    trace.clear();
    reward::QnOperationalView* centre = OpenCentre();
    ASSERT_TRUE(centre);
    // Built and reported on opening; an empty picture address keeps the layout's picture.
    EXPECT_EQ(Reports(reward::SDKExtendsReportEvent::Operational_activity_show).size(), 1u);
    ASSERT_TRUE(centre->activityObj->img->sprite());
    // Taken before the click, so the check below measures only what the click adds: nothing for an
    // opened link, one warning for a refused one.
    const std::size_t warnings = logs.Count(platform::LogType::Warning, "QnOPActivityView");
    Click(centre->activityObj->open);
    // The click is reported whether or not the link is opened.
    EXPECT_EQ(Reports(reward::SDKExtendsReportEvent::Operational_activity_click).size(), 1u);
    EXPECT_EQ(platform::UrlOpener::Recorded(),
              c.opens ? std::vector<std::string>{c.link} : std::vector<std::string>{});
    EXPECT_EQ(logs.Count(platform::LogType::Warning, "QnOPActivityView"), warnings + (c.opens ? 0 : 1));
    Close();
  }
}

TEST_F(CentreTest, TheActivityPictureComesFromItsAddressAndIsReportedWhenHidden) {
  FreshModel();
  Configure(Client::WithWeMedia, Entry::WithText);
  // Opens on Redeem, so the activity's page is built while another tab is in front. Its show
  // report and its picture request are still expected once each.
  QnOperationalModel::Instance().Show(QnOperationalModel::OPType::Redeem, nullptr);
  Settle();
  Step(2);
  reward::QnOperationalView* centre = Centre();
  ASSERT_TRUE(centre);
  EXPECT_EQ(ShownContent(*centre), "Redeem");
  EXPECT_EQ(Reports(reward::SDKExtendsReportEvent::Operational_activity_show).size(), 1u);
  EXPECT_EQ(Requests("/cdn/wemedia.png"), 1u);
}

TEST_F(CentreTest, TheAnnouncementShowsItsTextInAFittedArea) {
  FreshModel();
  Configure(Client::WithoutWeMedia, Entry::WithText);
  std::string text;
  // Forty sentences make the text far taller than the short "Hello" that Configure puts in, so the
  // area has something to scroll.
  for (int i = 0; i < 40; ++i) text += "Line of the announcement number " + std::to_string(i) + ". ";
  SetState("enter_config", {{"announceConfig", {{"popUpAnnounce", {{"content", text}}}}}});
  reward::QnOperationalView* centre = OpenCentre();
  ASSERT_TRUE(centre);
  EXPECT_EQ(ShownContent(*centre), "Announce");
  platform::Text* des = centre->announceObj->des.Get();
  ASSERT_TRUE(des);
  EXPECT_EQ(des->text(), text);
  // The text's parent is the scrolled content, and that object's parent is the visible area. If
  // the content did not grow with its text, the height comparison below would fail.
  platform::RectTransform* content = des->transform().parent()->gameObject().rectTransform();
  ASSERT_TRUE(content);
  // Taller than the scrolling area: the long text scrolls.
  EXPECT_GT(content->rect().height, content->parent()->gameObject().rectTransform()->rect().height);
}

}  // namespace
