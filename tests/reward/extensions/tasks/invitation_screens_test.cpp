// The friend-rebate and old-invited screens on their shipped templates against the in-process
// stand-in: paging, the countdown and its refresh, the pots, replies reaching a closed screen, the
// cash-out button, and both rule pages.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/locale/language_manager.h"
#include "platform/data/settings.h"
#include "platform/system/screen.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/qn_scroll_rect_control.h"
#include "reward/core/string_to_color.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/extension_fixture.h"
#include "reward/extensions/tasks/friend_rebate_item.h"
#include "reward/extensions/tasks/install.h"
#include "reward/extensions/tasks/invitation_look.h"
#include "reward/extensions/tasks/qn_friend_rebate_model.h"
#include "reward/extensions/tasks/qn_friend_rebate_rule_model.h"
#include "reward/extensions/tasks/qn_friend_rebate_view.h"
#include "reward/extensions/tasks/qn_old_invited_model.h"
#include "reward/extensions/tasks/qn_old_invited_rule_model.h"
#include "reward/extensions/tasks/qn_old_invited_view.h"
#include "reward/extensions/tasks/task_constants.h"
#include "standin/friend_rebate_endpoints.h"
#include "standin/old_invited_endpoints.h"

namespace {

using reward::ExtendsSceneType;
using reward::QnFriendRebateModel;
using reward::QnFriendRebateView;
using reward::QnOldInvitedModel;
using reward::QnOldInvitedView;

// The paths are built from the constants that the feature code uses, with the server's /main
// prefix in front.
const std::string kStatePath = "/main" + std::string(reward::tasks::kFriendRebatePath);
const std::string kClaimPath = "/main" + std::string(reward::tasks::kFriendRebateClaimPath);
const std::string kOldPath = "/main" + std::string(reward::tasks::kOldInvitedPath);

// Reads a file relative to the source tree. A file that cannot be opened gives an empty string and
// no error, so a wrong path shows up later as an empty template.
std::string SourceText(const std::string& rel) {
  std::ifstream in(bgtest::SourceDir() / rel);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Makes rows with running ids so that a test can tell which reply they came from: Friends(12, 50)
// gives F50 to F61, with coins from 10 to 21. A count of 0 gives an empty array, not null.
nlohmann::json Friends(int count, int from = 1) {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < count; ++i)
    list.push_back({{"userId", "F" + std::to_string(from + i)}, {"num", i}, {"coin", 10 + i}});
  return list;
}

// Wraps a record in a success reply. Tests name just the fields they are about.
nlohmann::json StateReply(nlohmann::json record) {
  return {{"code", 0}, {"msg", "ok"}, {"data", std::move(record)}};
}

// Runs the real views on copies of the shipped templates. The helpers return null for a screen
// that is closed, and tests must assert the pointer before they use it.
class InvitationScreensTest : public exttest::ExtensionTest {
 protected:
  InvitationScreensTest()
      : ExtensionTest({standin::InstallFriendRebateEndpoints, standin::InstallOldInvitedEndpoints}) {
    reward::tasks::Install();
    Switches({&reward::GameScenesMap::invitation_ad_rebate, &reward::GameScenesMap::old_invited});
    // These values come back in the texts: "ID:4242" on the rebate screen and the "RM" in front of
    // the amounts on the old-invited screen.
    reward::FrameConst::loginInfo->accountDto.userId = 4242;
    reward::FrameConst::loginInfo->accountDto.symbol = "RM";
    // The templates have to be in the test's asset store before a view is opened from the rows set
    // below.
    for (const char* name :
         {"QnFriendRebateView", "QnFriendRebateRuleView", "QnOldInvitedView", "QnOldInvitedRuleView"})
      assets.Write(std::string("reward/extends/") + name + ".json",
                   SourceText(std::string("assets/reward/extends/") + name + ".json"));
    assets.Write("locale/OvLanguages.json", SourceText("assets/locale/OvLanguages.json"));
    // Forgets a language table loaded earlier, so that the texts come from the file just written.
    frame::LanguageManager::Reset();
    ExtendsRow(ExtendsSceneType::FriendRebate, "reward/extends/QnFriendRebateView");
    ExtendsRow(ExtendsSceneType::FriendRebateRule, "reward/extends/QnFriendRebateRuleView");
    ExtendsRow(ExtendsSceneType::OldInvited, "reward/extends/QnOldInvitedView");
    ExtendsRow(ExtendsSceneType::OldInvitedRule, "reward/extends/QnOldInvitedRuleView");
    platform::Settings::Current().DeleteKey(reward::tasks::kOldInvitedHasShownKey);
  }

  // Adds to the end of the queue, so several scripted replies are used in the order they were
  // queued. Once the queue is empty the server answers normally. The first push turns a missing
  // list into an array.
  void Script(nlohmann::json reply, const char* member = "friend_rebate") {
    backend->WithState([&](standin::State& state) { state[member]["replies"].push_back(std::move(reply)); });
  }
  // A closed screen may still be known to the manager, so the object must also be active before it
  // counts as open.
  QnFriendRebateView* Rebate() {
    platform::GameObject* go = Manager().GetExtendsView(ExtendsSceneType::FriendRebate);
    return go && go->activeInHierarchy() ? go->GetComponent<QnFriendRebateView>() : nullptr;
  }
  QnOldInvitedView* Old() {
    platform::GameObject* go = Manager().GetExtendsView(ExtendsSceneType::OldInvited);
    return go && go->activeInHierarchy() ? go->GetComponent<QnOldInvitedView>() : nullptr;
  }
  // Settle brings in the state that the view needs, and the two frames after it let the view build
  // its rows.
  QnFriendRebateView* OpenRebate() {
    QnFriendRebateModel::Instance().Show(nullptr);
    Settle();
    Step(2);
    return Rebate();
  }
  // The shown rows' ids.
  static std::vector<std::string> Ids(platform::Transform* parent) {
    std::vector<std::string> ids;
    for (int i = 0; parent && i < parent->childCount(); ++i) {
      platform::GameObject& row = parent->GetChild(i)->gameObject();
      // Hidden rows do not count, and neither do destroyed ones, which remain children until the
      // platform removes them. Without this a redraw would seem to double the list.
      if (!row.activeSelf() || row.IsPendingDestroy()) continue;
      auto* item = row.GetComponent<reward::FriendRebateItem>();
      // A row without its item component is listed as "?" instead of being dropped, so the row
      // count stays right.
      ids.push_back(item ? item->Id->text() : "?");
    }
    return ids;
  }
  static std::string Text(const platform::Ref<platform::Text>& t) { return t ? t->text() : "<none>"; }
  static bool Shown(const platform::Ref<platform::Text>& t) { return t && t->gameObject().activeSelf(); }
  // Reads the colour from the named outline child. It follows the pointers unchecked, so the
  // button's template must have that child.
  static platform::Color Outline(const platform::Ref<platform::Button>& b) {
    return b->transform()
        .Find(reward::tasks::kOutlineChildName)
        ->gameObject()
        .GetComponent<platform::Outline>()
        ->effectColor;
  }
  // Here n counts from 0 over the requests to the state path, and the opening fetch is number 0.
  std::string PageAsked(std::size_t n) const {
    const std::vector<standin::Request> sent = backend->RequestsTo(kStatePath);
    return n < sent.size() ? sent[n].Param(reward::tasks::kPageNumKey).value_or("-") : "<none>";
  }
  // Runs 60 frames for each second instead of one long step, so a countdown passes through every
  // value on its way, zero included.
  void Seconds(int seconds) {
    for (int i = 0; i < seconds * 60; ++i) Step();
  }
};

TEST(FriendRebateTimeText, HoursMinutesAndSecondsWithHoursWrappingAtSixty) {
  struct Case {
    std::int32_t time;
    bool flag;
    const char* text;
  };
  for (const Case& c :
       {Case{3725, false, "01:02:05"}, Case{3725, true, "02:05"}, Case{216000, false, "00:00:00"},
        Case{219599, false, "00:59:59"}, Case{1, false, "00:00:01"}, Case{-61, false, "00:-01:-01"}}) {
    SCOPED_TRACE(c.time);
    EXPECT_EQ(QnFriendRebateView::TimeText(c.time, c.flag), c.text);
  }
}

TEST_F(InvitationScreensTest, TheScreenShowsTheStateAndItsBalanceFollowsTheBalanceAction) {
  // Other code may listen to the balance too, so the test compares with this count and not with 0.
  const std::size_t handlers = reward::UserScoreInfo::balanceChanged.Count();
  QnFriendRebateView* view = OpenRebate();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Text(view->MyIDTxt), "ID:4242");
  EXPECT_EQ(Text(view->DiamondTxt), "--") << "no balance fetched yet";
  EXPECT_EQ(Text(view->FriendCountTxt), "Invited friends: 23");
  EXPECT_EQ(Text(view->InvitationCountTxt), "Invited yesterday: <color=#FFE066>2</color>");
  EXPECT_EQ(Text(view->TodayTxt), "Today's earnings:");
  // One second is added to the server's value: 3726 s is 01:02:06.
  EXPECT_EQ(Text(view->CountDown), "01:02:06") << "the server's 3725 s plus one";
  EXPECT_EQ(Ids(view->ItemP.Get()).size(), 10u);
  EXPECT_EQ(Ids(view->ItemP.Get()).front(), "ID:U10001");
  auto* row = view->ItemP->GetChild(1)->gameObject().GetComponent<reward::FriendRebateItem>();
  EXPECT_EQ(Text(row->Number), "Ads: 27x");
  EXPECT_EQ(Text(row->CountTxt), "193");

  // The new balance reaches the label through the action alone, without a request or a frame.
  reward::UserScoreInfo::balanceChanged.Invoke(880, 0);
  EXPECT_EQ(Text(view->DiamondTxt), "880");
  EXPECT_EQ(reward::UserScoreInfo::balanceChanged.Count(), handlers + 1);
  // However the screen goes, its handler goes with it.
  Manager().DestroyView(ExtendsSceneType::FriendRebate);
  Step(2);
  // A handler left behind would be called on a destroyed view at the next balance change.
  EXPECT_EQ(reward::UserScoreInfo::balanceChanged.Count(), handlers);
}

TEST_F(InvitationScreensTest, APotsButtonIsLiveOnlyWhileUntakenWithCoins) {
  struct Case {
    double coin;
    bool take;
    bool live;
  };
  // The colours are worked out from the same constants that the view uses, so a change of palette
  // does not break the test.
  const platform::Color on = reward::String2Color(QnFriendRebateView::kColor1);
  const platform::Color off = reward::String2Color(reward::tasks::kInvitationColorOff);
  for (const Case& c :
       {Case{120, false, true}, Case{0, false, false}, Case{120, true, false}, Case{0, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.coin << " " << c.take);
    // Both pots get the same values, so one loop can check both buttons against one expectation.
    Script(StateReply({{"adCoin", c.coin},
                       {"adCoinTake", c.take},
                       {"inviteCoin", c.coin},
                       {"inviteCoinTake", c.take},
                       {"timeLeft", 100}}));
    QnFriendRebateView* view = OpenRebate();
    ASSERT_NE(view, nullptr);
    for (const auto* button : {&view->AdBtn, &view->FriendBtn}) {
      // Live means more than 0 coins and not yet taken; either condition failing turns the button
      // and its outline off.
      EXPECT_EQ((*button)->interactable(), c.live);
      EXPECT_EQ(Outline(*button), c.live ? on : off);
    }
    // Countdown and today's label take turns: a taken pot shows the time left, an untaken one the
    // label.
    EXPECT_EQ(Shown(view->CountDown), c.take);
    EXPECT_EQ(Shown(view->TodayTxt), !c.take);
    // Hidden or not, the countdown counts.
    Seconds(1);
    // The server's 100 s is shown as 101, and after one second it reads 100 s, which is 00:01:40,
    // even in the rows where the label is hidden.
    EXPECT_EQ(Text(view->CountDown), "00:01:40");
    // Closes the screen so that the next row can open one; the model refuses Show while it is
    // open.
    view->CloseBtn->onClick.Invoke();
    Step(2);
  }
}

TEST_F(InvitationScreensTest, AClaimPaysOnceAndARefusedClaimLeavesTheButton) {
  QnFriendRebateView* view = OpenRebate();
  ASSERT_NE(view, nullptr);
  // Claims draw from the same reply queue as the state, so this refusal meets the claim pressed
  // next.
  Script({{"code", 7}, {"msg", "busy"}});
  view->FriendBtn->onClick.Invoke();
  Settle();
  // The pot has not been paid, so its button has to stay usable for another try.
  EXPECT_TRUE(view->FriendBtn->interactable());

  view->AdBtn->onClick.Invoke();
  Settle();
  EXPECT_FALSE(view->AdBtn->interactable());
  // Claiming swaps today's label for the countdown at once, without a new fetch of the state.
  EXPECT_TRUE(Shown(view->CountDown));
  EXPECT_FALSE(Shown(view->TodayTxt));
  EXPECT_EQ(Text(view->DiamondTxt), "120") << "the balance after the claim";
  EXPECT_TRUE(view->FriendBtn->interactable());
  view->FriendBtn->onClick.Invoke();
  Settle();
  EXPECT_FALSE(view->FriendBtn->interactable());
  // The second pot adds 300 to the 120 already there.
  EXPECT_EQ(Text(view->DiamondTxt), "420");
  // The refused claim was a request as well: one refused and two paid.
  EXPECT_EQ(Requests(kClaimPath), 3u);
  // The view's copy of the state still says untaken, so code that wants to know whether a pot was
  // claimed here cannot rely on this flag.
  EXPECT_FALSE(view->_FriendRebate.adCoinTake) << "claims leave the take flags alone";
}

TEST_F(InvitationScreensTest, EachPageOfMoreThanNineFriendsLetsTheNextDragAskForMore) {
  struct Case {
    int size;
    bool more;
  };
  for (const Case& c :
       {Case{0, false}, Case{1, false}, Case{9, false}, Case{10, true}, Case{19, true}, Case{20, true}}) {
    SCOPED_TRACE(c.size);
    QnFriendRebateView* view = OpenRebate();
    ASSERT_NE(view, nullptr);
    // Queued after opening, so it answers the request for page 2 and not the opening fetch.
    Script(StateReply({{"invitedAdRebates", Friends(c.size, 100)}}));
    const std::size_t before = Requests(kStatePath);
    // Stands for a drag to the end of the list.
    view->ScrollRectControl->OnBottom();
    Settle();
    ASSERT_EQ(Requests(kStatePath), before + 1);
    EXPECT_EQ(PageAsked(before), "2");
    // A further page is added below the ten rows already there, so a page of 19 gives 29.
    EXPECT_EQ(Ids(view->ItemP.Get()).size(), 10u + static_cast<std::size_t>(c.size));
    // A page of 10 or more means there may be another, even if that one turns out to be empty; 9
    // or fewer ends the list.
    EXPECT_EQ(view->_hasNextPage, c.more);
    // The page number moves on only when rows arrived: an empty page leaves it at 2, and a single
    // row takes it to 3.
    EXPECT_EQ(view->_friendsPage, c.size > 0 ? 3 : 2);
    view->ScrollRectControl->OnBottom();
    Settle();
    // After a short page the second drag must send nothing; after a full one it asks for page 3.
    EXPECT_EQ(Requests(kStatePath), before + (c.more ? 2u : 1u));
    if (c.more) {
      EXPECT_EQ(PageAsked(before + 1), "3");
    }
    EXPECT_EQ(QnFriendRebateModel::Instance().Record()->invitedAdRebates.size(), 10u)
        << "pages leave commonData";
    view->CloseBtn->onClick.Invoke();
    Step(2);
  }
}

TEST_F(InvitationScreensTest, AFailedPageIsAskedForAgainByTheNextDrag) {
  QnFriendRebateView* view = OpenRebate();
  ASSERT_NE(view, nullptr);
  Script({{"code", 7}, {"msg", "busy"}});
  view->ScrollRectControl->OnBottom();
  Settle();
  // Neither the page number nor the flag for more moves on a failure, so the next drag asks for
  // exactly the page that is missing.
  EXPECT_EQ(view->_friendsPage, 2);
  EXPECT_TRUE(view->_hasNextPage);
  view->ScrollRectControl->OnBottom();
  Settle();
  EXPECT_EQ(PageAsked(1), "2");
  EXPECT_EQ(PageAsked(2), "2");
  // The retry gets the server's normal page 2, which brings ten more rows.
  EXPECT_EQ(Ids(view->ItemP.Get()).size(), 20u);
}

TEST_F(InvitationScreensTest, RepliesReachingAClosedScreenChangeNothing) {
  QnFriendRebateView* view = OpenRebate();
  ASSERT_NE(view, nullptr);
  // Both requests are sent and the screen is closed before Settle, so their replies find no open
  // screen.
  view->ScrollRectControl->OnBottom();
  view->AdBtn->onClick.Invoke();
  view->CloseBtn->onClick.Invoke();
  Settle();
  Step(2);
  EXPECT_EQ(Rebate(), nullptr);
  // The claim did reach the server, so it is only the reply that has no effect here.
  EXPECT_EQ(Requests(kClaimPath), 1u);
  // The claim's reply does not write the balance either once its screen is closed.
  EXPECT_FALSE(reward::UserScoreInfo::coinInfo);
  EXPECT_FALSE(LoadingShown());
  // Reopening starts afresh at page 1 with the state's ten friends.
  view = OpenRebate();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Ids(view->ItemP.Get()).size(), 10u);
  // The page asked for before closing leaves no trace: the next drag starts again at page 2.
  EXPECT_EQ(view->_friendsPage, 2);
}

TEST_F(InvitationScreensTest, TheCountdownRefreshesAtZeroFromPageOneAndPagingRestartsAfterIt) {
  // Time 0 makes the screen refresh one second after opening, so the test need not run a long
  // countdown.
  Script(StateReply({{"timeLeft", 0}, {"invitedAdRebates", Friends(10)}}));
  QnFriendRebateView* view = OpenRebate();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(Text(view->CountDown), "00:00:01") << "a server 0 shows 1 first";
  // The player paged on before the countdown ran out.
  Script(StateReply({{"invitedAdRebates", Friends(10, 11)}}));
  view->ScrollRectControl->OnBottom();
  Settle();
  ASSERT_EQ(view->_friendsPage, 3);
  // Queued before time moves, so it answers the refresh that the countdown is about to start.
  Script(StateReply({{"timeLeft", 0}, {"invitedAdRebates", Friends(12, 50)}}));
  Seconds(1);
  Settle();
  // The three are the opening fetch, the player's page 2 and the refresh.
  ASSERT_EQ(Requests(kStatePath), 3u);
  EXPECT_EQ(PageAsked(2), "1") << "the refresh redraws from the first page";
  // The refresh replaces the 20 rows on the screen instead of adding to them, so F50 is now the
  // first.
  EXPECT_EQ(Ids(view->ItemP.Get()).size(), 12u);
  EXPECT_EQ(Ids(view->ItemP.Get()).front(), "ID:F50");
  // Paging has to go back to 2 along with the rows; staying at 3 would leave out the second page
  // at the next drag.
  EXPECT_EQ(view->_friendsPage, 2);
  EXPECT_TRUE(view->_hasNextPage);
  // The loading flag must be cleared after a good refresh, since the failed one in the next test
  // leaves it set and no further refresh follows.
  EXPECT_FALSE(view->isLoading);
  // A server that keeps answering 0 is asked again about once a second.
  Seconds(1);
  Settle();
  EXPECT_EQ(Requests(kStatePath), 4u);
  // The reply again said 0 and was shown as 1, so one more second leads to the next refresh, also
  // from page 1.
  EXPECT_EQ(PageAsked(3), "1");
}

TEST_F(InvitationScreensTest, AFailedRefreshStopsTheCountdownWhileANegativeOneNeverFetches) {
  Script(StateReply({{"timeLeft", 0}}));
  QnFriendRebateView* view = OpenRebate();
  ASSERT_NE(view, nullptr);
  // This refusal answers the refresh, since the reply queued above was used for opening.
  Script({{"code", 7}, {"msg", "busy"}});
  Seconds(1);
  Settle();
  EXPECT_EQ(Requests(kStatePath), 2u);
  // The flag stays set after a failed refresh, and in the three seconds that follow no new request
  // is sent.
  EXPECT_TRUE(view->isLoading);
  Seconds(3);
  Settle();
  EXPECT_EQ(Requests(kStatePath), 2u) << "no further refresh while the screen stays open";
  EXPECT_EQ(Text(view->CountDown), "00:00:00");
  view->CloseBtn->onClick.Invoke();
  Step(2);

  // The refresh belongs to the moment the count reaches 0. Starting from -3 + 1 = -2 it counts
  // down to -5 and never gets there, so the only new request is the one for opening.
  Script(StateReply({{"timeLeft", -3}}));
  view = OpenRebate();
  ASSERT_NE(view, nullptr);
  Seconds(3);
  Settle();
  EXPECT_EQ(Requests(kStatePath), 3u);
  EXPECT_EQ(Text(view->CountDown), "00:00:-05");
}

TEST_F(InvitationScreensTest, TheRulePagesQuoteTheAdCountAndFollowTheirSwitches) {
  ASSERT_NE(OpenRebate(), nullptr);
  reward::QnFriendRebateRuleModel::Instance().Show(nullptr);
  Step(2);
  platform::GameObject* rules = Manager().GetExtendsView(ExtendsSceneType::FriendRebateRule);
  ASSERT_NE(rules, nullptr);
  // Counts the lines that have text, so an untranslated or unfilled one shows up as a total below
  // 6.
  int filled = 0;
  for (int i = 0; i < 6; ++i) {
    const std::string text = rules->transform()
                                 .Find("Panel/Rules/Des" + std::to_string(i))
                                 ->gameObject()
                                 .GetComponent<platform::Text>()
                                 ->text();
    filled += text.empty() ? 0 : 1;
    // The third line is the one that quotes the number of ads.
    if (i == 2) {
      EXPECT_NE(text.find("15 ads"), std::string::npos) << text;
    }
  }
  EXPECT_EQ(filled, 6);
  reward::QnOldInvitedRuleModel::Instance().Show(nullptr);
  Step(2);
  platform::GameObject* oldRules = Manager().GetExtendsView(ExtendsSceneType::OldInvitedRule);
  ASSERT_NE(oldRules, nullptr);
  EXPECT_NE(
      oldRules->transform().Find("Panel/Rules/Des1")->gameObject().GetComponent<platform::Text>()->text(),
      "");

  // With the page gone, its refusal below comes from the switch and not from a page that is still
  // open.
  Manager().DestroyView(ExtendsSceneType::OldInvitedRule);
  Switches({});
  reward::QnOldInvitedRuleModel::Instance().Show(Listener("old rule"));
  reward::QnFriendRebateRuleModel::Instance().Show(Listener("rule"));
  // No Settle is needed here: both refusals are reported from within Show.
  EXPECT_EQ(Calls(), (viewtest::Trace{"old rule OnFail ", "rule OnFail "}));
}

TEST_F(InvitationScreensTest, TheOldInvitedScreenShowsItsOnePageAndMarksItselfShown) {
  QnOldInvitedModel::Instance().Show(nullptr);
  Settle();
  Step(2);
  QnOldInvitedView* view = Old();
  ASSERT_NE(view, nullptr);
  // Opening sets both marks that the entrance reads: the stored one for later runs and the one in
  // memory for this run.
  EXPECT_EQ(QnOldInvitedModel::HasShown(), 1);
  EXPECT_TRUE(QnOldInvitedModel::Instance().isShowPage);
  EXPECT_EQ(Text(view->FriendRewardTxt), "RM2.5");
  EXPECT_EQ(Text(view->InvitationSingleRewardTxt), "RM0.5");
  EXPECT_EQ(Text(view->FriendCountTxt), "Invited friends: 30");
  const std::vector<std::string> ids = Ids(view->ItemP.Get());
  // The 30 friends come in one reply, and dragging to the end afterwards sends no request.
  ASSERT_EQ(ids.size(), 30u);
  auto* row = view->ItemP->GetChild(1)->gameObject().GetComponent<reward::FriendRebateItem>();
  // The row component is shared with the rebate screen, which does fill this text.
  EXPECT_EQ(Text(row->CountTxt), "") << "the friend's amount is not shown";
  EXPECT_EQ(Text(row->Number), "Ads: 17");
  const std::size_t sent = Requests(kOldPath);
  view->ScrollRectControl->OnBottom();
  Settle();
  EXPECT_EQ(Requests(kOldPath), sent);
  EXPECT_TRUE(view->FriendBtn->interactable());
  // After a cash-out the view clears amount and rewarded invites in the model's record itself and
  // redraws from it, without asking the server again.
  view->OnCashedOut();
  EXPECT_FALSE(view->FriendBtn->interactable());
  EXPECT_EQ(QnOldInvitedModel::Instance().Record()->amount, 0);
  EXPECT_EQ(QnOldInvitedModel::Instance().Record()->rewardInviteNum, 0);
  EXPECT_EQ(Text(view->InvitationCountTxt), "Rewarded invites: <color=#FFE066>0</color>");
}

TEST_F(InvitationScreensTest, TheCashOutButtonNeedsSomethingAtLeastTheMinimum) {
  struct Case {
    double amount;
    double minAmount;
    bool live;
  };
  for (const Case& c :
       {Case{2.5, 1, true}, Case{1, 1, true}, Case{0.5, 1, false}, Case{0, 0, false}, Case{0.2, 0, true}}) {
    SCOPED_TRACE(testing::Message() << c.amount << " " << c.minAmount);
    reward::OldInvitedConfig config;
    config.amount = c.amount;
    config.minAmount = c.minAmount;
    // The record is handed over directly, so there is no request to settle and two frames are
    // enough.
    QnOldInvitedModel::Instance().Show(config, nullptr);
    Step(2);
    QnOldInvitedView* view = Old();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->FriendBtn->interactable(), c.live);
    view->CloseBtn->onClick.Invoke();
    Step(2);
  }
}

TEST_F(InvitationScreensTest, BothTopBarsMoveDownOnlyUnderATopInset) {
  // The case without an inset has to come first, because the safe area set in the second one stays
  // in force.
  for (const bool inset : {false, true}) {
    SCOPED_TRACE(inset);
    if (inset)
      platform::Screen::SetSafeArea(platform::Rect{0, 0, static_cast<float>(platform::Screen::Width()),
                                                   static_cast<float>(platform::Screen::Height() - 60)});
    QnFriendRebateView* rebate = OpenRebate();
    QnOldInvitedModel::Instance().Show(reward::OldInvitedConfig{}, nullptr);
    Step(2);
    QnOldInvitedView* old = Old();
    ASSERT_TRUE(rebate && old);
    for (platform::Component* screen :
         {static_cast<platform::Component*>(rebate), static_cast<platform::Component*>(old)}) {
      const platform::RectTransform* bar =
          screen->transform().Find(reward::tasks::kTopBarName)->gameObject().rectTransform();
      // The bar moves by the fixed constant and not by the size of the inset; without an inset it
      // stays at 0.
      EXPECT_EQ(bar->offsetMax().y, inset ? reward::tasks::kSafeAreaTop : 0);
    }
    rebate->CloseBtn->onClick.Invoke();
    old->CloseBtn->onClick.Invoke();
    Step(2);
  }
  // Takes the override back, so that later tests see the screen without an inset.
  platform::Screen::SetSafeArea(std::nullopt);
}

TEST_F(InvitationScreensTest, TheRecordButtonOpensTheOldInvitedHistoryOrTheCardScreen) {
  for (const char* currency : {"MYR", "usd"}) {
    SCOPED_TRACE(currency);
    reward::FrameConst::loginInfo->accountDto.currency = currency;
    QnOldInvitedModel::Instance().Show(reward::OldInvitedConfig{}, nullptr);
    Step(2);
    QnOldInvitedView* view = Old();
    ASSERT_NE(view, nullptr);
    // Both counters are read before the press, so the loop's earlier requests do not matter.
    const std::size_t records = Requests("/payment/withdraw/records");
    const std::size_t cards = Requests("/payment/card/info");
    view->RecordBtn->onClick.Invoke();
    Settle();
    // The account's currency picks the target: usd goes to the card screen, MYR to the withdrawal
    // records. Each press must raise one counter and leave the other alone.
    const bool card = std::string(currency) == "usd";
    EXPECT_EQ(Requests("/payment/withdraw/records"), records + (card ? 0 : 1));
    EXPECT_EQ(Requests("/payment/card/info"), cards + (card ? 1 : 0));
    if (!card) {
      // The records request has to name old_invited, so that the history shown is the one for this
      // feature.
      EXPECT_NE(backend->RequestsTo("/payment/withdraw/records").back().body.find("old_invited"),
                std::string::npos);
    }
    view->CloseBtn->onClick.Invoke();
    Step(2);
  }
}

}  // namespace
