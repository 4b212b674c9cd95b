#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/data/json.h"
#include "platform/data/settings.h"
#include "platform/render/sprite_sheet.h"
#include "platform/ui/selectable.h"
#include "reward/core/qn_guide_view_button_click.h"
#include "reward/extensions/tasks/daily_task_fixture.h"
#include "reward/extensions/tasks/daily_task_kinds.h"
#include "reward/extensions/tasks/daily_task_model.h"
#include "reward/extensions/tasks/line_item.h"
#include "reward/extensions/tasks/qn_daily_task_guide_view.h"
#include "reward/extensions/tasks/qn_daily_task_view.h"
#include "reward/extensions/tasks/qn_invite_task_view.h"
#include "reward/extensions/tasks/task_item.h"

namespace {

using reward::DailyTaskModel;
using reward::ExtendsSceneType;
using reward::OvData_DailyTask;
using reward::QnDailyTaskView;
using reward::TaskInfo;
using reward::cashout::WithdrawAmount;

// Ids are numbered from 1 in the order given and the amounts are not sorted, which lets the cases
// below pass steps out of order.
std::vector<WithdrawAmount> Steps(std::initializer_list<double> amounts, int status = 0) {
  std::vector<WithdrawAmount> steps;
  int id = 1;
  for (double a : amounts) steps.push_back({a, id++, status});
  return steps;
}

TEST(DailyTaskProgress, TheBarFillsOneEqualSegmentPerStepAndStaysInRange) {
  struct Case {
    const char* name;
    double score;
    std::vector<WithdrawAmount> steps;
    float fill;
  };
  // Each step owns an equal share of the bar, whatever its amount. A score of 4 over 1, 3, 6
  // covers two steps and a third of the way from 3 to 6, so (2 + 1/3) / 3 = 7/9. With 1, 6, 3 the
  // walk stops at the uncovered 6: one full share plus (4 - 1) / (6 - 1) = 0.6 of the next, and
  // the 3 behind it adds nothing. A repeated step fills its share at once, with no division by its
  // zero width.
  const std::vector<Case> cases = {
      {"inside the third step", 4, Steps({1, 3, 6}), 7.0f / 9},
      {"no steps", 4, {}, 0},
      {"every step covered", 9, Steps({1, 3, 6}), 1},
      {"exactly on a step", 3, Steps({1, 3, 6}), 2.0f / 3},
      {"nothing yet", 0, Steps({1, 3, 6}), 0},
      {"out of order, inside", 4, Steps({1, 6, 3}), 1.0f / 3 + 0.6f / 3 * 1},
      {"out of order, a lower step after a covered one", 2, Steps({1, 0.5}), 1},
      {"a repeated step", 1.5, Steps({1, 1, 2}), 2.0f / 3 + 0.5f / 3},
      {"a negative score", -2, Steps({1, 3}), 0},
      {"a score that is not a number", std::nan(""), Steps({1, 3}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float fill = QnDailyTaskView::Fill(c.score, c.steps);
    EXPECT_GE(fill, 0.0f);
    EXPECT_LE(fill, 1.0f);
    EXPECT_NEAR(fill, c.fill, 1e-5);
  }
  // Markers stand at the right end of their segment on a bar 550 wide: index 0 of 3 gives 550 / 3,
  // and the last one lands on the bar's end.
  EXPECT_NEAR(QnDailyTaskView::MarkerX(0, 3), 183.333f, 1e-3);
  EXPECT_NEAR(QnDailyTaskView::MarkerX(1, 3), 366.667f, 1e-3);
  EXPECT_FLOAT_EQ(QnDailyTaskView::MarkerX(2, 3), 550);
}

TEST(DailyTaskProgress, ACoveredStepTurnsWithdrawableUnlessItWasWithdrawn) {
  OvData_DailyTask plan;
  plan.totalScore = 3;
  // Each entry is amount, id, status. With a score of 3 the first step goes from 0 to 1, the
  // second keeps 2 because it was withdrawn, the third stays 0 because 6 is not reached, and the
  // last is already 1. A covered step must never overwrite a 2, or it would be offered again.
  plan.withdrawAmounts = {{1, 1, 0}, {3, 2, 2}, {6, 3, 0}, {2, 4, 1}};
  QnDailyTaskView::MarkReached(plan);
  std::vector<int> statuses;
  for (const WithdrawAmount& step : plan.withdrawAmounts) statuses.push_back(step.status);
  EXPECT_EQ(statuses, (std::vector<int>{1, 2, 0, 1}));
}

TEST(DailyTaskClaim, TheBodyIsWrittenAsJsonSoAQuoteStaysInsideTheKind) {
  // A plain kind gives the bytes of the fixed prefix and suffix around it.
  EXPECT_EQ(DailyTaskModel::ClaimBody("pass_level"), R"({"data":{"gameCode":"pass_level"}})");
  // The second code would close the inner object and start another member if it were pasted
  // between a prefix and a suffix. The size checks show that one member remains at both levels,
  // and the round trip shows the code arrives unchanged.
  for (const std::string& code :
       {std::string("a\"b"), std::string("x\\\"}, \"y\": {\""), std::string("é\n")}) {
    SCOPED_TRACE(code);
    auto parsed = platform::json::Parse(DailyTaskModel::ClaimBody(code));
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed.value->size(), 1u);
    EXPECT_EQ((*parsed.value)["data"]["gameCode"], code);
    EXPECT_EQ((*parsed.value)["data"].size(), 1u);
  }
}

TEST(DailyTaskKinds, ElevenKindsOfWhichTheInvitationIsTheCashOutsBusinessCode) {
  std::set<std::string_view> codes;
  int signIn = 0, invite = 0, close = 0, none = 0;
  for (const reward::DailyTaskKind& kind : reward::kDailyTaskKinds) {
    codes.insert(kind.gameCode);
    signIn += kind.go == reward::DailyTaskGo::SignIn;
    invite += kind.go == reward::DailyTaskGo::InviteTask;
    close += kind.go == reward::DailyTaskGo::Close;
    none += kind.go == reward::DailyTaskGo::None;
  }
  // A set drops duplicates, so a size of 11 means eleven distinct codes; the four counts below
  // also add up to 11, which ties each code to one of these actions.
  EXPECT_EQ(codes.size(), 11u);
  EXPECT_EQ(std::vector<int>({signIn, invite, close, none}), std::vector<int>({1, 1, 6, 3}));
  ASSERT_NE(reward::FindDailyTaskKind("invitation"), nullptr);
  EXPECT_EQ(reward::FindDailyTaskKind("invitation")->go, reward::DailyTaskGo::InviteTask);
  EXPECT_EQ(reward::FindDailyTaskKind("unknown"), nullptr);
}

class DailyTaskViewTest : public taskstest::DailyTaskTest {
 protected:
  // The stand-in's plan for this test.
  void Plan(nlohmann::json plan) { SetState("daily_task", {{"plan", std::move(plan)}}); }
  // The code doubles as the title, so a row's title text tells which task it shows. A taked value
  // of 1 marks the reward as already taken.
  static nlohmann::json Task(const std::string& code, int current, int levels, double amount, int taked = 0) {
    return {{"gameCode", code}, {"title", code},    {"currentLevel", current},
            {"levels", levels}, {"amount", amount}, {"taked", taked}};
  }
  // Shares its name with the frame stepper: two or three arguments build a plan entry, while
  // Step() and Step(2) run frames. Declaring it hides the inherited Step, so the using declaration
  // below is needed to bring that back.
  static nlohmann::json Step(double amount, int id, int status = 0) {
    return {{"amount", amount}, {"id", id}, {"status", status}};
  }
  // Returns null if the fetch or the screen failed. Any earlier screen must be destroyed first,
  // since Show fails while one is open.
  QnDailyTaskView* Open() {
    DailyTaskModel::Instance().Show(nullptr);
    Settle();
    Step(2);
    return Screen();
  }
  QnDailyTaskView* Screen() { return Shown<QnDailyTaskView>(ExtendsSceneType::DailyTask); }
  using ExtensionTest::Step;
  // Counting starts at child 1, because child 0 is there even for a plan without steps. An entry
  // is null if the child has no LineItem, and missing content gives an empty list.
  static std::vector<reward::LineItem*> Markers(QnDailyTaskView& view) {
    std::vector<reward::LineItem*> markers;
    platform::Transform* content = view.lineItemContent.Get();
    for (int i = 1; content && i < content->childCount(); ++i)
      markers.push_back(content->GetChild(i)->gameObject().GetComponent<reward::LineItem>());
    return markers;
  }
  static std::vector<reward::TaskItem*> Rows(QnDailyTaskView& view) {
    std::vector<reward::TaskItem*> rows;
    platform::Transform* content = view.taskItemContent.Get();
    for (int i = 1; content && i < content->childCount(); ++i)
      rows.push_back(content->GetChild(i)->gameObject().GetComponent<reward::TaskItem>());
    return rows;
  }
  // "go", "claim" or "claimed", as the row's button shows it.
  static std::string Face(reward::TaskItem& row) {
    // The sprite is tested first, so a taken row reads "claimed" whatever its text object does;
    // only then does the text tell "claim" from "go".
    if (row.claimBtnBg->sprite() == row.doneSprite) return "claimed";
    return row.taskBtnText->gameObject().activeSelf() ? "claim" : "go";
  }
  // Exactly one of the two objects should be active. The third result matches no expected face, so
  // a mixed state fails with a readable message.
  static std::string MarkerFace(reward::LineItem& marker) {
    const bool button = marker.btn->gameObject().activeSelf();
    const bool icon = marker.icon->activeSelf();
    return button && !icon ? "button" : (!button && icon ? "icon" : "both or none");
  }
};

TEST_F(DailyTaskViewTest, ShowFetchesThePlanWithTheScoreAsNumberOrTextAndOpensTheScreen) {
  for (const nlohmann::json& score : {nlohmann::json(4), nlohmann::json("4.25"), nlohmann::json(2.5)}) {
    SCOPED_TRACE(score.dump());
    Manager().DestroyView(ExtendsSceneType::DailyTask);
    Step();
    Plan({{"remainDays", 3},
          {"totalScore", score},
          {"tasks", nlohmann::json::array()},
          {"withdrawAmounts", nlohmann::json::array()}});
    QnDailyTaskView* view = Open();
    ASSERT_TRUE(view);
    // The text score is compared with a literal because get<double> throws on a JSON string.
    const double expected = score.is_string() ? 4.25 : score.get<double>();
    EXPECT_DOUBLE_EQ(view->taskInfo().totalScore, expected);
    EXPECT_DOUBLE_EQ(DailyTaskModel::Instance().Record()->totalScore, expected);
    EXPECT_EQ(view->remainDaysText->text(), "3");
    EXPECT_FALSE(LoadingShown());
  }
}

TEST_F(DailyTaskViewTest, ShowFailsWhileOpenWithoutARequestAndOnEveryFailedReply) {
  ASSERT_TRUE(Open());
  // The count is taken after the first opening, so an unchanged number proves that the refused
  // second Show sent nothing.
  const std::size_t sent = Requests(taskstest::kPlanPath);
  DailyTaskModel::Instance().Show(Listener("again"));
  Settle();
  EXPECT_EQ(Requests(taskstest::kPlanPath), sent);
  EXPECT_EQ(Calls(), (viewtest::Trace{"again OnFail "}));
  // With the screen gone, Show reaches the endpoint again and each kind of bad reply can be
  // tested: one OnFail, no screen and no loading overlay left behind.
  Manager().DestroyView(ExtendsSceneType::DailyTask);
  Step();
  for (const char* kind : {"500", "malformed", "refused"}) {
    SCOPED_TRACE(kind);
    trace.clear();
    Fault(taskstest::kPlanPath, kind);
    DailyTaskModel::Instance().Show(Listener("fetch"));
    Settle();
    Step();
    EXPECT_EQ(Calls(), (viewtest::Trace{"fetch OnFail "}));
    EXPECT_FALSE(Screen());
    EXPECT_FALSE(LoadingShown());
  }
}

TEST_F(DailyTaskViewTest, TheGuideFollowsItsGateWhichStaysClosed) {
  DailyTaskModel::Instance().ShowGuideView(Listener("guide"));
  // The failure is expected before a single frame has run, so the listener is answered inside the
  // call itself.
  EXPECT_EQ(Calls(), (viewtest::Trace{"guide OnFail "}));
  Step(2);
  EXPECT_FALSE(Manager().IsShow(ExtendsSceneType::DailyTaskGuide));
  EXPECT_EQ(backend->Requests().size(), 0u);
}

TEST_F(DailyTaskViewTest, TheGuidesButtonClosesItAndOpensTheDailyTasks) {
  // The gate is closed; the view itself is opened as the developer scene would after its guide.
  DailyTaskModel& model = DailyTaskModel::Instance();
  // ShowView takes no argument and opens the screen named by sceneType, so the type has to be set
  // first.
  model.sceneType = ExtendsSceneType::DailyTaskGuide;
  model.ShowView();
  Step(2);
  auto* guide = Shown<reward::QnDailyTaskGuideView>(ExtendsSceneType::DailyTaskGuide);
  ASSERT_TRUE(guide);
  guide->btn->onClick.Invoke();
  Settle();
  Step(2);
  EXPECT_FALSE(Manager().IsShow(ExtendsSceneType::DailyTaskGuide));
  EXPECT_TRUE(Screen());
}

TEST_F(DailyTaskViewTest, MarkersAndRowsFollowThePlan) {
  // One row for each face: 1 of 3 is "go", 3 of 3 is "claim", and a taken task is "claimed" even
  // at 0 of 1. The steps do the same for markers against a score of 4: withdrawn, covered and not
  // reached.
  Plan({{"remainDays", 2},
        {"totalScore", 4},
        {"tasks",
         {Task("pass_level", 1, 3, 0.5), Task("pop_bubbles", 3, 3, 0.2), Task("share_game", 0, 1, 0.1, 1),
          Task("no_such_kind", 0, 2, 0.1)}},
        {"withdrawAmounts", {Step(1, 11, 2), Step(3, 12), Step(6, 13)}}});
  QnDailyTaskView* view = Open();
  ASSERT_TRUE(view);
  EXPECT_NEAR(view->progress->fillAmount, 7.0f / 9, 1e-5);
  const std::vector<reward::LineItem*> markers = Markers(*view);
  ASSERT_EQ(markers.size(), 3u);
  const std::vector<float> xs = {183.333f, 366.667f, 550};
  const std::vector<std::string> faces = {"icon", "button", "icon"};
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(markers[k]);
    EXPECT_NEAR(markers[k]->gameObject().rectTransform()->anchoredPosition.x, xs[k], 1e-2);
    EXPECT_EQ(MarkerFace(*markers[k]), faces[k]) << "withdrawn, then covered, then not reached";
    // The last marker has no line, as no step follows it.
    EXPECT_EQ(markers[k]->Line->gameObject().activeSelf(), k != 2);
  }
  EXPECT_EQ(markers[0]->moneyText->text(), "P1");
  EXPECT_EQ(view->taskInfo().withdrawAmounts[1].status, 1) << "the client turns a covered step withdrawable";

  const std::vector<reward::TaskItem*> rows = Rows(*view);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(Face(*rows[0]), "go");
  EXPECT_EQ(rows[0]->taskProgress->text(), "Go");
  EXPECT_EQ(rows[0]->taskTitle->text(), "pass_level (1/3)");
  EXPECT_EQ(rows[0]->moneyText->text(), "P0.5");
  EXPECT_EQ(Face(*rows[1]), "claim");
  EXPECT_EQ(Face(*rows[2]), "claimed") << "taken, though not finished";
  const auto atlas = platform::LoadSpriteSheet(reward::kDailyTaskAtlas);
  // Ten sprites serve eleven kinds, so some kinds share an icon; the loop below checks that each
  // kind's sprite name is in the sheet.
  ASSERT_EQ(atlas.size(), 10u);
  EXPECT_EQ(rows[0]->icon->sprite()->name, "icon_level");
  EXPECT_NE(rows[3]->icon->sprite()->name.rfind("icon_", 0), 0u)
      << "an unknown kind keeps the template's icon";
  for (const reward::DailyTaskKind& kind : reward::kDailyTaskKinds) {
    bool found = false;
    for (const auto& sprite : atlas) found = found || (sprite && sprite->name == kind.sprite);
    EXPECT_TRUE(found) << kind.sprite;
  }
}

TEST_F(DailyTaskViewTest, NoStepsLeaveTheBarEmptyWithoutMarkers) {
  Plan({{"totalScore", 4}, {"tasks", nlohmann::json::array()}, {"withdrawAmounts", nlohmann::json::array()}});
  QnDailyTaskView* view = Open();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->progress->fillAmount, 0);
  EXPECT_TRUE(Markers(*view).empty());
}

TEST_F(DailyTaskViewTest, AClaimTakesTheTaskAddsItsAmountAndMayOpenAStepAtOnce) {
  // The claim adds 0.2 to 2.9, which passes the step at 3: its marker turns from icon to button
  // without a second fetch by the test. The sum is compared with EXPECT_DOUBLE_EQ because 2.9 +
  // 0.2 need not be exactly 3.1 in binary.
  Plan({{"totalScore", 2.9},
        {"tasks", {Task("pop_bubbles", 3, 3, 0.2)}},
        {"withdrawAmounts", {Step(1, 11, 2), Step(3, 12), Step(6, 13)}}});
  QnDailyTaskView* view = Open();
  ASSERT_TRUE(view);
  ASSERT_EQ(MarkerFace(*Markers(*view)[1]), "icon");
  Rows(*view)[0]->claimBtn->onClick.Invoke();
  Settle();
  Step();
  EXPECT_EQ(ToastText(), "Reward claimed!");
  // Rows and markers are looked up again after the claim rather than kept, so the checks hold even
  // if the view rebuilds its items.
  EXPECT_EQ(Face(*Rows(*view)[0]), "claimed");
  EXPECT_DOUBLE_EQ(view->taskInfo().totalScore, 3.1);
  EXPECT_DOUBLE_EQ(DailyTaskModel::Instance().Record()->totalScore, 3.1);
  EXPECT_EQ(MarkerFace(*Markers(*view)[1]), "button");
  EXPECT_FALSE(LoadingShown());
  const std::vector<standin::Request> claims = backend->RequestsTo(taskstest::kClaimPath);
  ASSERT_EQ(claims.size(), 1u);
  EXPECT_EQ(claims[0].body, R"({"data":{"gameCode":"pop_bubbles"}})");
  bool reported = false;
  for (const std::string& line : trace)
    reported =
        reported || line == R"(report daily_task_click_claim {"game_code":"pop_bubbles","target":"3"})";
  EXPECT_TRUE(reported);
}

TEST_F(DailyTaskViewTest, AFailedClaimShowsTheNetworkErrorAndKeepsTheClaimFace) {
  const nlohmann::json plan = {
      {"totalScore", 0}, {"tasks", {Task("pop_bubbles", 3, 3, 0.2)}}, {"withdrawAmounts", {Step(1, 11)}}};
  Plan(plan);
  QnDailyTaskView* view = Open();
  ASSERT_TRUE(view);
  for (const char* kind : {"500", "malformed", "refused"}) {
    SCOPED_TRACE(kind);
    Fault(taskstest::kClaimPath, kind);
    // The same row is tapped in each round, which works only because a failed claim leaves the
    // face and the score as they were.
    Rows(*view)[0]->claimBtn->onClick.Invoke();
    Settle();
    Step();
    EXPECT_EQ(ToastText(), "Network error. Please try again.");
    EXPECT_EQ(Face(*Rows(*view)[0]), "claim");
    EXPECT_DOUBLE_EQ(view->taskInfo().totalScore, 0);
    EXPECT_FALSE(LoadingShown());
  }
  // The faults replaced the server's answers after it took the claims: it forgets them here.
  backend->ClearFaults();
  Plan(plan);
  Rows(*view)[0]->claimBtn->onClick.Invoke();
  Settle();
  Step();
  EXPECT_EQ(Face(*Rows(*view)[0]), "claimed") << "the row may be tapped again";
}

TEST_F(DailyTaskViewTest, AClaimReplyReachingAClosedScreenOnlyHidesTheOverlay) {
  Plan({{"totalScore", 0}, {"tasks", {Task("pop_bubbles", 3, 3, 0.2)}}, {"withdrawAmounts", {Step(1, 11)}}});
  QnDailyTaskView* view = Open();
  ASSERT_TRUE(view);
  Rows(*view)[0]->claimBtn->onClick.Invoke();
  // Closing comes before Settle, so the reply arrives when the view is already going. The overlay
  // must still be hidden, but no toast may appear over whatever is shown next.
  view->CloseView();
  Settle();
  Step(2);
  EXPECT_FALSE(Screen());
  EXPECT_FALSE(LoadingShown());
  EXPECT_EQ(ToastText(), "<none>");
}

TEST_F(DailyTaskViewTest, GoActsByKind) {
  struct Case {
    const char* kind;
    bool closes;
    bool invite;
  };
  // Seven kinds close the screen: the invitation and the six whose action is Close. The three
  // without an action and an unknown kind leave it open.
  const std::vector<Case> cases = {
      {"sign_in", false, false},  // the sign-in never opens here; its listener does nothing
      {"invitation", true, true},    {"pass_level", true, false},    {"pop_bubbles", true, false},
      {"watch_video", true, false},  {"lucky_wheel", true, false},   {"scratch_card", true, false},
      {"slot_machine", true, false}, {"login_days", false, false},   {"online_time", false, false},
      {"share_game", false, false},  {"no_such_kind", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Manager().DestroyView(ExtendsSceneType::DailyTask);
    Manager().DestroyView(ExtendsSceneType::InviteTask);
    Step();
    // Progress of 0 of 1 gives the row its "go" face, so the tap follows the kind's action and
    // does not send a claim.
    Plan({{"totalScore", 0},
          {"tasks", {Task(c.kind, 0, 1, 0.1)}},
          {"withdrawAmounts", nlohmann::json::array()}});
    QnDailyTaskView* view = Open();
    ASSERT_TRUE(view);
    // Requests add up over all the cases, so only the difference made by this tap is checked.
    const std::size_t invites = Requests(taskstest::kInvitePath);
    Rows(*view)[0]->claimBtn->onClick.Invoke();
    Settle();
    Step(2);
    EXPECT_EQ(!Screen(), c.closes);
    EXPECT_EQ(Requests(taskstest::kInvitePath) - invites, c.invite ? 1u : 0u);
    EXPECT_EQ(Manager().IsShow(ExtendsSceneType::InviteTask), c.invite);
  }
}

TEST_F(DailyTaskViewTest, TheListenerClosesTheTasksUnderTheInviteScreenAndReopensThemFreshOnceItGoes) {
  Plan({{"totalScore", 0},
        {"tasks", {Task("invitation", 0, 1, 0.5)}},
        {"withdrawAmounts", nlohmann::json::array()}});
  QnDailyTaskView* view = Open();
  ASSERT_TRUE(view);
  const std::size_t plans = Requests(taskstest::kPlanPath);
  Rows(*view)[0]->claimBtn->onClick.Invoke();
  Settle();
  Step(2);
  ASSERT_TRUE(Manager().IsShow(ExtendsSceneType::InviteTask));
  EXPECT_FALSE(Screen()) << "closed as soon as the invite screen was made";
  auto* invite = Shown<reward::QnInviteTaskView>(ExtendsSceneType::InviteTask);
  ASSERT_TRUE(invite);
  invite->CloseView();
  Settle();
  Step(2);
  EXPECT_TRUE(Screen());
  EXPECT_EQ(Requests(taskstest::kPlanPath), plans + 1);
  // A second wait catches a late duplicate: the reopening must fetch the plan once, not again when
  // things have settled.
  Settle();
  EXPECT_EQ(Requests(taskstest::kPlanPath), plans + 1) << "once per destroyed screen";
}

TEST_F(DailyTaskViewTest, TheCreditButtonAndItsOneGuideNeedAWithdrawnStepAndTheCardCurrency) {
  struct Case {
    const char* currency;
    int firstStatus;
    bool shown;
  };
  // The first case has a withdrawn step but the wrong currency, the second the right currency but
  // no withdrawn step. The third has both, and its lower case shows that the currency is matched
  // without regard to case. Its place at the end matters: nothing clears the guide flag between
  // cases, so the earlier ones could not expect 0 after it.
  for (const Case& c : std::vector<Case>{{"PHP", 2, false}, {"USD", 0, false}, {"usd", 2, true}}) {
    SCOPED_TRACE(std::string(c.currency) + " " + std::to_string(c.firstStatus));
    Manager().DestroyView(ExtendsSceneType::DailyTask);
    Step();
    Login(c.currency);
    Plan({{"totalScore", 0},
          {"tasks", nlohmann::json::array()},
          {"withdrawAmounts", {Step(1, 11, c.firstStatus)}}});
    QnDailyTaskView* view = Open();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->btn_credit->gameObject().activeSelf(), c.shown);
    EXPECT_EQ(platform::Settings::Current().GetInt(std::string(reward::tasks::kDailyTaskCreditGuideKey), 0),
              c.shown ? 1 : 0);
  }
  // The flag is set: a second opening shows the button without the guide.
  Manager().DestroyView(ExtendsSceneType::DailyTask);
  Step();
  trace.clear();
  QnDailyTaskView* again = Open();
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->btn_credit->gameObject().activeSelf());
}

TEST_F(DailyTaskViewTest, OnlyAWithdrawableMarkerStartsACashOutAndItsReportGoesOut) {
  Plan({{"totalScore", 1},
        {"tasks", nlohmann::json::array()},
        {"withdrawAmounts", {Step(1, 11), Step(3, 12)}}});
  QnDailyTaskView* view = Open();
  ASSERT_TRUE(view);
  // Counts over the whole trace, which is not cleared, so the results 0 and then 1 show that only
  // the second call reported.
  auto reports = [this] {
    int n = 0;
    for (const std::string& line : trace) n += line.rfind("report daily_task_withdraw_click", 0) == 0;
    return n;
  };
  // The score of 1 covers the first step exactly and makes it withdrawable, while the step at 3 is
  // out of reach. That one is tried first, so its silence is seen before a report exists.
  view->OnWithdrawClick(view->taskInfo().withdrawAmounts[1]);
  EXPECT_EQ(reports(), 0);
  view->OnWithdrawClick(view->taskInfo().withdrawAmounts[0]);
  EXPECT_EQ(reports(), 1);
  bool keyed = false;
  for (const std::string& line : trace)
    keyed = keyed || line == R"(report daily_task_withdraw_click {"amount":"1","id":"11"})";
  EXPECT_TRUE(keyed);
}

}  // namespace
