/*
 * Runs the bonus pool's request, entrance button, countdown and screen against a scripted backend,
 * then checks callbacks, texts, reports and request counts. A test first puts its state in place
 * through login switches, a pool record, a canned reply or a fault, then lets frames run with
 * Settle, Step or StepSeconds, and reads the result after that. The model, the clock manager, the
 * score info and the stored settings are shared state that outlives a single entrance or view, so
 * tests reset what they depend on. Loops over cases destroy their entrance or view at the end of a
 * round, so the next round counts only its own effects.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/data/date_time.h"
#include "platform/data/settings.h"
#include "platform/net/http.h"
#include "reward/core/ports.h"
#include "reward/core/qn_toast_view.h"
#include "reward/core/time_mgr.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/tasks/qn_bonus_pool_entrance.h"
#include "reward/extensions/tasks/qn_bonus_pool_model.h"
#include "reward/extensions/tasks/qn_bonus_pool_view.h"
#include "reward/extensions/tasks/task_constants.h"
#include "reward/extensions/tasks/tasks_fixture.h"
#include "support/scoped_env.h"

namespace {

using reward::ExtendsSceneType;
using reward::QnAdRebateCoinInfo;
using reward::QnBonusPoolEntrance;
using reward::QnBonusPoolModel;
using reward::QnBonusPoolView;

// Faults are set on this path and requests are counted on it. The two uses have to agree, because
// a wrong path would let the checks for zero fetches pass without testing anything.
constexpr const char* kPath = "/main/bonusPool/info";

// Subtracts the epoch from a UTC date and divides the ticks down to whole seconds. Two results can
// be compared directly: 23:00:00 and the following midnight differ by 3600.
std::int64_t Unix(int y, int mo, int d, int h, int mi, int s) {
  return (platform::DateTime(y, mo, d, h, mi, s, 0, platform::DateTimeKind::Utc) -
          platform::DateTime::UnixEpoch())
             .Ticks() /
         platform::TimeSpan::TicksPerSecond;
}

class BonusPoolTest : public taskstest::TasksTest {
 protected:
  // The clock manager is reached through static calls and keeps its synchronised time, so without
  // this reset a time set by one test would still apply in the next.
  BonusPoolTest() { reward::TimeMgr::Reset(); }

  // Records which callbacks ran and in what order. An optional that stays empty means that its
  // callback never ran, which is different from a failure that came with an empty message.
  struct Outcome {
    std::vector<std::string> order;
    std::optional<QnAdRebateCoinInfo> info;
    std::optional<std::string> fail;
  };
  // Sends one request and returns once it is answered. The three lambdas hold a reference to the
  // local result, so Settle has to finish the request before this method returns; the sync
  // connection is dropped on return as well.
  Outcome Ask() {
    Outcome out;
    platform::ScopedConnection sync = QnBonusPoolModel::infoSyncListener.Connect(
        [&out](const QnAdRebateCoinInfo&) { out.order.push_back("sync"); });
    QnBonusPoolModel::ReqConfig(
        [&out](const QnAdRebateCoinInfo& info) {
          out.order.push_back("success");
          out.info = info;
        },
        [&out](const std::string& msg) {
          out.order.push_back("fail");
          out.fail = msg;
        });
    Settle();
    return out;
  }
  // Replaces the whole list of scripted replies with this one, so replies left from an earlier
  // call do not come first.
  void Reply(nlohmann::json reply) {
    backend->WithState(
        [&](standin::State& state) { state["bonus_pool"]["replies"] = nlohmann::json::array({reply}); });
  }

  // The entrance as the game screen carries it: a button with the total and the timer panel.
  QnBonusPoolEntrance* MakeEntrance() {
    // TimerShown reads the parent of timeTex, so the time text has to sit below the Timer object
    // and not directly below the button. The two text fields are set after the component is added
    // and before the next frame runs.
    platform::GameObject* go = platform::GameObject::Create("BonusEntrance", uiRoot, true);
    go->AddComponent<platform::Button>();
    platform::GameObject* total = platform::GameObject::Create("BonusTxt", &go->transform(), true);
    platform::GameObject* timer = platform::GameObject::Create("Timer", &go->transform(), true);
    platform::GameObject* time = platform::GameObject::Create("TimeTex", &timer->transform(), true);
    auto* entrance = go->AddComponent<QnBonusPoolEntrance>();
    entrance->bonusTxt = total->AddComponent<platform::Text>();
    entrance->timeTex = time->AddComponent<platform::Text>();
    return entrance;
  }
  // No first-day stamp, no automatic opening yet, no pool shown.
  void NewPlayer() {
    reward::TimeMgr::Reset();
    platform::Settings::Current().DeleteKey(reward::TimeMgr::kFirstDayKey);
    platform::Settings::Current().DeleteKey(reward::tasks::kBonusPoolAutoShowDayKey);
    Manager().DestroyView(ExtendsSceneType::BonusPool);
    // Reports counts lines in this trace, so clearing it makes later counts start from the new
    // player.
    trace.clear();
    Step();
  }
  // Asks the panel around the text, because the text's own active flag stays true when only its
  // parent is switched off.
  static bool TimerShown(const QnBonusPoolEntrance& e) {
    return e.timeTex->transform().parent()->gameObject().activeSelf();
  }
  // Counts trace lines that begin with the event name. The space after the name keeps an event
  // from also matching a longer name that starts with the same words.
  int Reports(const std::string& event) const {
    int n = 0;
    for (const std::string& line : trace) n += line.rfind("report " + event + " ", 0) == 0 ? 1 : 0;
    return n;
  }
};

// Each reply has to end in one callback. On success the caller's action runs before the sync
// listeners, and on failure the listeners are not called at all.
TEST_F(BonusPoolTest, EveryEnvelopeReachesExactlyOneActionAndOnlySuccessSyncs) {
  struct Case {
    const char* name;
    std::optional<nlohmann::json> reply;
    std::optional<int> status;
    std::vector<std::string> order;
    // An empty optional leaves the message unchecked, while an empty string demands that the
    // message is empty. The rows for missing data and for the server error use the first form, so
    // their wording is free.
    std::optional<std::string> fail;
  };
  const std::vector<Case> cases = {
      {"seeded record", std::nullopt, std::nullopt, {"success", "sync"}, std::nullopt},
      {"refused with a message",
       nlohmann::json{{"code", 3}, {"msg", "busy"}},
       std::nullopt,
       {"fail"},
       "busy"},
      {"refused without a message", nlohmann::json{{"code", 3}}, std::nullopt, {"fail"}, ""},
      {"code 0 without data", nlohmann::json{{"code", 0}}, std::nullopt, {"fail"}, std::nullopt},
      {"server error", std::nullopt, 500, {"fail"}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A status fault from an earlier row would otherwise answer this row's request too.
    backend->ClearFaults();
    if (c.reply) Reply(*c.reply);
    if (c.status) {
      standin::FaultStep down;
      down.status = *c.status;
      backend->SetFault(kPath, down);
    }
    const Outcome out = Ask();
    EXPECT_EQ(out.order, c.order);
    if (c.fail) {
      EXPECT_EQ(out.fail, c.fail);
    }
  }
  backend->ClearFaults();
  // Asks again without a fault and expects the seeded record, so this also shows that the failures
  // before it left nothing behind that blocks a later request.
  const Outcome seeded = Ask();
  ASSERT_TRUE(seeded.info);
  EXPECT_EQ(seeded.info->rate, 10000);
  EXPECT_EQ(seeded.info->maxAmminAmountount, 50);
  EXPECT_GT(seeded.info->curTime, 0);
}

TEST_F(BonusPoolTest, AHangingFetchAnswersNothingUntilReleased) {
  standin::FaultStep hang;
  hang.hang = true;
  backend->SetFault(kPath, hang);
  Outcome out;
  QnBonusPoolModel::ReqConfig([&out](const QnAdRebateCoinInfo&) { out.order.push_back("success"); },
                              [&out](const std::string&) { out.order.push_back("fail"); });
  // Steps frames until the backend holds the request, with at most 200 waits of 5 ms, about one
  // second. The bound lets the assertion below fail instead of the test running forever.
  for (int i = 0; i < 200 && backend->Hanging() == 0; ++i) {
    Step();
    platform::Http::Current().Wait(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(backend->Hanging(), 1u);
  // Ten further frames give a wrongly early callback the chance to show itself.
  Step(10);
  EXPECT_TRUE(out.order.empty());
  // The fault is cleared before the held request is released, so a request sent afterwards would
  // not hang again.
  backend->ClearFaults();
  backend->ReleaseAll();
  Settle();
  // Checks only that one callback ran; whether the released request ends in success or failure is
  // left open.
  EXPECT_EQ(out.order.size(), 1u);
}

// Comparing the whole list fixes both order and number: the balance event comes first, the sync
// second, and a repeated event would fail too. The doubles are cut to whole numbers to keep the
// text simple.
TEST_F(BonusPoolTest, TheLoginFetchFillsTheBalanceAndRaisesTheSync) {
  SetState("rebate", {{"users", {{"dev-1", {{"coins", 4200}, {"bonus", 0}, {"count", 1}}}}}});
  std::vector<std::string> order;
  platform::ScopedConnection balance =
      reward::UserScoreInfo::balanceChanged.Connect([&order](double coin, double total) {
        order.push_back("balance " + std::to_string(static_cast<int>(coin)) + " " +
                        std::to_string(static_cast<int>(total)));
      });
  platform::ScopedConnection sync = QnBonusPoolModel::infoSyncListener.Connect(
      [&order](const QnAdRebateCoinInfo&) { order.push_back("sync"); });
  reward::UserScoreInfo::InitUserScoreInfo();
  Settle();
  EXPECT_EQ(order, (std::vector<std::string>{"balance 4200 15500", "sync"}));
}

// Covers both ways to show the pool, with a record in hand and with a fetch. The blank after
// OnFail is followed by nothing, which means the listener received an empty message.
TEST_F(BonusPoolTest, TheGateRefusesWithTheDefaultTextAndFetchesNothing) {
  Login({});
  QnBonusPoolModel::Instance().Show(QnAdRebateCoinInfo{}, Listener("given"));
  QnBonusPoolModel::Instance().Show(Listener("fetch"));
  Settle();
  EXPECT_EQ(Calls(), (viewtest::Trace{"given OnFail ", "fetch OnFail "}));
  // Has to be read before the switch is turned on below, because the Show call there does send a
  // request.
  EXPECT_EQ(Requests(kPath), 0u);
  // With the switch on the gate lets the call through, so this failure comes from the fetch; it
  // reaches the listener with the same empty message and opens no view.
  Login({&reward::GameScenesMap::bonus_pool});
  standin::FaultStep down;
  down.status = 500;
  backend->SetFault(kPath, down);
  QnBonusPoolModel::Instance().Show(Listener("failed"));
  Settle();
  EXPECT_EQ(Calls().back(), "failed OnFail ");
  EXPECT_FALSE(Shown<QnBonusPoolView>(ExtendsSceneType::BonusPool));
}

TEST_F(BonusPoolTest, TheBalanceSwitchDecidesShowingTappingReportingAndFetching) {
  struct Case {
    std::int32_t balance;
    bool poolSwitch;
    bool visible;
    bool tappable;
    int reports;
    std::size_t fetches;
  };
  // The columns are balance, switch, visible, tappable, reports and fetches. Balance 1 alone makes
  // the button tappable, balances 1 and 2 report the entrance, and balance 0 hides it and fetches
  // nothing. The row with the switch off hides the button and skips the fetch, yet tapping and
  // reporting still follow balance 1.
  const std::vector<Case> cases = {
      {2, true, true, false, 1, 1},  {1, true, true, true, 1, 1},  {0, true, false, false, 0, 0},
      {1, false, false, true, 1, 0}, {3, true, true, false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("Balance " + std::to_string(c.balance) + (c.poolSwitch ? " on" : " off"));
    trace.clear();
    backend->ClearRequests();
    if (c.poolSwitch) {
      Login({&reward::GameScenesMap::bonus_pool}, c.balance);
    } else {
      Login({}, c.balance);
    }
    QnBonusPoolEntrance* e = MakeEntrance();
    Settle();
    EXPECT_EQ(e->gameObject().activeSelf(), c.visible);
    EXPECT_EQ(e->GetComponent<platform::Button>()->interactable(), c.tappable);
    EXPECT_EQ(Reports("bonus_pool_entrance_show"), c.reports);
    EXPECT_EQ(Requests(kPath), c.fetches);
    // The entrance is removed before the next login, so that it cannot add its own reports or
    // requests to the next row.
    platform::Destroy(&e->gameObject());
    Step();
  }
}

TEST_F(BonusPoolTest, TheTotalJumpsThenCountsFromThePreviousValue) {
  QnBonusPoolEntrance* e = MakeEntrance();
  Step();
  // The new total appears at once, before a frame has run. The count up to it starts with the
  // following frames, so the text leaves 1.5K again and returns to it later.
  e->DiamondCurrencyUpdate(0, 1500);
  EXPECT_EQ(e->bonusTxt->text(), "1.5K");
  Step();
  StepSeconds(0.75f);
  // Partway through the count the text is neither the start nor the end value; the exact number
  // depends on the frame steps and is not checked.
  const std::string half = e->bonusTxt->text();
  EXPECT_NE(half, "1.5K");
  EXPECT_NE(half, "0");
  StepSeconds(1);
  EXPECT_EQ(e->bonusTxt->text(), "1.5K");
  e->DiamondCurrencyUpdate(0, 3000);
  // Two frames into the count from 1500 to 3000 the value is still below 2000, so the text starts
  // with "1.". A count that began again at zero would not show that.
  Step(2);
  EXPECT_EQ(e->bonusTxt->text().substr(0, 2), "1.") << "the count starts from the previous value";
}

TEST_F(BonusPoolTest, TheCountdownEndsAtTheZonesMidnightAndOpensThePoolOncePerDay) {
  struct Case {
    const char* name;
    std::int32_t isLocalZone;
    std::int64_t now;
    double left;
  };
  // Fixes the device's zone so the local row does not depend on the machine. 15:00 UTC is 23:00 in
  // Manila, which leaves 3600 seconds to local midnight, the same as 23:00 in the UTC row.
  testsupport::ScopedTz tz("Asia/Manila");  // UTC+8, no daylight saving
  const std::vector<Case> cases = {
      {"UTC", 0, Unix(2026, 3, 1, 23, 0, 0), 3600},
      {"local", 1, Unix(2026, 3, 1, 15, 0, 0), 3600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewPlayer();
    QnBonusPoolEntrance* e = MakeEntrance();
    Pool({{"todayBonus", 100},
          {"yesterdayBonus", 0},
          {"rate", 10000},
          {"minAmount", 1},
          {"take", 0},
          {"isLocalZone", c.isLocalZone},
          {"curTime", c.now}});
    Settle();
    EXPECT_TRUE(TimerShown(*e));
    // Settle may run some frames of the countdown, hence the tolerance of one second.
    EXPECT_NEAR(e->_updateTime, c.left, 1.0);
    platform::Destroy(&e->gameObject());
    Step();
  }
  // One step before midnight: the countdown rolls over and opens the pool, once for the day.
  NewPlayer();
  QnBonusPoolEntrance* e = MakeEntrance();
  Pool({{"todayBonus", 100},
        {"yesterdayBonus", 0},
        {"rate", 10000},
        {"minAmount", 1},
        {"isLocalZone", 0},
        {"curTime", Unix(2026, 3, 1, 23, 59, 59)}});
  Settle();
  EXPECT_FALSE(Shown<QnBonusPoolView>(ExtendsSceneType::BonusPool)) << "never on the stamp's first day";
  // One second is left, so two seconds cross midnight. The countdown then starts on a new day of
  // 86400 seconds less the rest of the step time, which is why a value above 86000 proves the
  // rollover.
  StepSeconds(2);
  EXPECT_EQ(e->_updateTime > 86000, true);
  EXPECT_TRUE(Shown<QnBonusPoolView>(ExtendsSceneType::BonusPool));
  EXPECT_EQ(Reports("bonus_pool_auto_pageshow"), 1);
  Manager().DestroyView(ExtendsSceneType::BonusPool);
  Step();
  // Calls the opening directly on the same day. The report count staying at 1 shows that the day
  // was remembered although the view is gone.
  e->AutoShow();
  EXPECT_EQ(Reports("bonus_pool_auto_pageshow"), 1);
}

TEST_F(BonusPoolTest, TheCountdownKeepsToTheClockOverManySteps) {
  QnBonusPoolEntrance* e = MakeEntrance();
  Pool({{"todayBonus", 100}, {"rate", 10000}, {"isLocalZone", 0}, {"curTime", Unix(2026, 3, 1, 12, 0, 0)}});
  Settle();
  // Taken after Settle, so the frames spent on the fetch do not count towards the sixty seconds.
  const double start = e->_updateTime;
  StepSeconds(60);
  // Sixty seconds of frames take sixty seconds off, within one step.
  EXPECT_NEAR(start - e->_updateTime, 60, 0.8);
}

TEST_F(BonusPoolTest, ARecordWithoutAClockKeepsTheSynchronisedTime) {
  // Gives the clock a known time first. If the record's curTime of 0 were taken as a time, the
  // year read below would be 1970.
  reward::TimeMgr::Instance().SyncTime(Unix(2026, 3, 1, 12, 0, 0));
  QnBonusPoolEntrance* e = MakeEntrance();
  Pool({{"todayBonus", 100}, {"rate", 10000}, {"isLocalZone", 0}, {"curTime", 0}});
  // The stand-in fills a missing clock; a scripted reply carries none.
  Reply({{"code", 0}, {"data", {{"todayBonus", 100}, {"rate", 10000}, {"curTime", 0}}}});
  Settle();
  EXPECT_EQ(reward::TimeMgr::Instance().NowTime().Year(), 2026);
  EXPECT_TRUE(TimerShown(*e));
}

TEST_F(BonusPoolTest, TheScreenShowsBothPoolsAndOffersTheCashOutOnlyAtTheMinimum) {
  struct Case {
    const char* name;
    std::int32_t take;
    double yesterday;
    std::int32_t rate;
    double minAmount;
    bool withdraw;
    const char* todayAmount;
  };
  // The amount is yesterday's bonus divided by the rate: 20000 / 10000 gives P2, and 5000 / 10000
  // gives P0.5, which is under the minimum of 1. Reaching the minimum exactly is enough. An empty
  // pool offers no cash-out even with a minimum of 0, and a rate of 0 gives P0 instead of a
  // division by zero.
  const std::vector<Case> cases = {
      {"above the minimum", 0, 20000, 10000, 1, true, "P2"},
      {"exactly the minimum", 0, 10000, 10000, 1, true, "P1"},
      {"below the minimum", 0, 5000, 10000, 1, false, "P0.5"},
      {"taken", 1, 20000, 10000, 1, false, "--"},
      {"nothing yesterday", 0, 0, 10000, 0, false, "P0"},
      {"rate 0", 0, 20000, 0, 0, false, "P0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QnAdRebateCoinInfo info;
    info.take = c.take;
    info.yesterdayBonus = c.yesterday;
    info.todayBonus = 3000;
    info.rate = c.rate;
    info.minAmount = c.minAmount;
    QnBonusPoolModel::Instance().Show(info, nullptr);
    Step(2);
    QnBonusPoolView* view = Shown<QnBonusPoolView>(ExtendsSceneType::BonusPool);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->isCanWithdraw, c.withdraw);
    EXPECT_EQ(Active(view->withdrawBtn), c.withdraw);
    EXPECT_EQ(TextOf(view->todayAmount), c.todayAmount);
    EXPECT_EQ(TextOf(view->tomorrowCoin), "3K");
    trace.clear();
    // Called directly, so it also runs in rows where the button is hidden; the click is still
    // reported, with "no" instead of "yes".
    view->OnWithdrawClick();
    EXPECT_EQ(Reports("bonus_pool_withdraw_click"), 1);
    // The trace was cleared just before the click, so its first line is the click's report. The
    // quotes are part of the search, which avoids a match inside another word.
    EXPECT_NE(trace.front().find(c.withdraw ? "\"yes\"" : "\"no\""), std::string::npos);
    view->isLockView = false;
    Manager().DestroyView(ExtendsSceneType::BonusPool);
    Step();
  }
}

TEST_F(BonusPoolTest, ACashOutTakesThePoolEverywhereAndStartsTheEntrancesCountdown) {
  // Drops a record left from earlier, so the one checked at the end comes from this test's login
  // fetch.
  reward::UserScoreInfo::coinInfo.reset();
  QnBonusPoolEntrance* e = MakeEntrance();
  Pool({{"todayBonus", 3000},
        {"yesterdayBonus", 20000},
        {"rate", 10000},
        {"minAmount", 1},
        {"take", 0},
        {"isLocalZone", 0},
        {"curTime", Unix(2026, 3, 1, 12, 0, 0)}});
  reward::UserScoreInfo::InitUserScoreInfo();
  Settle();
  // While yesterday's pool can still be cashed out, the entrance keeps its countdown hidden.
  EXPECT_FALSE(TimerShown(*e));
  QnBonusPoolModel::Instance().Show(nullptr);
  Settle();
  QnBonusPoolView* view = Shown<QnBonusPoolView>(ExtendsSceneType::BonusPool);
  ASSERT_TRUE(view);
  ASSERT_TRUE(view->isCanWithdraw);
  // Starts at the success step, so no withdrawal has to be sent. The view, the model's record, the
  // score info and the entrance all have to follow from this one call.
  view->OnWithdrawSuccess();
  Step();
  EXPECT_EQ(TextOf(view->todayCoin), "--");
  EXPECT_FALSE(Active(view->withdrawBtn));
  EXPECT_EQ(QnBonusPoolModel::Instance().Record()->take, 1);
  ASSERT_TRUE(reward::UserScoreInfo::coinInfo);
  // The score info is checked separately from the model's record. The total of 3000 is today's
  // pool alone; the 20000 of yesterday no longer count.
  EXPECT_EQ(reward::UserScoreInfo::coinInfo->take, 1);
  EXPECT_DOUBLE_EQ(reward::UserScoreInfo::GetTotalBonus(), 3000);
  // Gives the entrance time to finish counting down to the new total before its text is read.
  StepSeconds(2);
  EXPECT_EQ(e->bonusTxt->text(), "3K");
  EXPECT_TRUE(TimerShown(*e));
}

TEST_F(BonusPoolTest, TheTipQuotesTheMinimumOrTheTakenPool) {
  // The tip is shown in a toast, so that view's layout and scene row have to exist before the tip
  // is clicked.
  Copy("reward/views/QnToastView.json");
  SceneRow(reward::SceneType::Toast, "reward/views/QnToastView", reward::ShowType::Top);
  QnAdRebateCoinInfo info;
  info.yesterdayBonus = 5000;
  info.rate = 10000;
  info.minAmount = 1.5;
  QnBonusPoolModel::Instance().Show(info, nullptr);
  Step(2);
  QnBonusPoolView* view = Shown<QnBonusPoolView>(ExtendsSceneType::BonusPool);
  ASSERT_TRUE(view);
  view->OnTipsClick();
  Step();
  ASSERT_TRUE(reward::QnToastView::Instance());
  EXPECT_EQ(reward::QnToastView::Instance()->contentText->text(),
            "You can cash out once yesterday's bonus reaches P1.5.");
  // Changes the view's own record without a cash-out, to show that this field alone selects the
  // second text. The toast takes the new text on the next click.
  view->_adRebateCoinInfo.take = 1;
  view->OnTipsClick();
  Step();
  EXPECT_EQ(reward::QnToastView::Instance()->contentText->text(),
            "Yesterday's bonus was already cashed out. Come back tomorrow!");
}

}  // namespace
