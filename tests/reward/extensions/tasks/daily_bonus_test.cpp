#include "reward/extensions/tasks/qn_daily_bonus_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/platform_util.h"
#include "platform/data/date_time.h"
#include "platform/data/settings.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/time_mgr.h"
#include "reward/extensions/extension_fixture.h"
#include "reward/extensions/tasks/install.h"
#include "reward/extensions/tasks/qn_daily_bonus_entrance.h"
#include "reward/extensions/tasks/task_constants.h"
#include "standin/daily_bonus_endpoints.h"
#include "support/scoped_env.h"

namespace {

using reward::QnDailyBonusConfigModel;
using reward::QnDailyBonusEntrance;
using reward::QnDailyBonusModel;
using reward::QnNewUserEcpmItem;

// Faults are set and requests counted under this path, so it has to match the one the model posts
// to.
constexpr const char* kPath = "/main/dailyBonus/info";

// Takes the fields as UTC and returns whole seconds since the Unix epoch, so one minute after the
// epoch gives 60.
std::int64_t Unix(int y, int mo, int d, int h, int mi, int s) {
  return (platform::DateTime(y, mo, d, h, mi, s, 0, platform::DateTimeKind::Utc) -
          platform::DateTime::UnixEpoch())
             .Ticks() /
         platform::TimeSpan::TicksPerSecond;
}

class DailyBonusModelTest : public exttest::ExtensionTest {
 protected:
  class EcpmDevice : public viewtest::FakeDevice {
   public:
    using FakeDevice::FakeDevice;
    float GetFirstAdEcpm() override { return ecpm; }
    float ecpm = 0;
  };
  // The device member is built before this body runs, so it can already be handed to PlatformUtil.
  // The switch is turned on here because Show refuses without it.
  DailyBonusModelTest() : ExtensionTest({standin::InstallDailyBonusEndpoints}) {
    reward::tasks::Install();
    bridge::PlatformUtil::SetInstance(device);
    ExtendsRow(reward::ExtendsSceneType::DailyBonus);
    Switches({&reward::GameScenesMap::daily_bonus});
  }
  // Seeds users as empty along with the record, so no device starts out with a withdrawal marked.
  void Record(nlohmann::json record) {
    SetState("daily_bonus", {{"record", std::move(record)}, {"users", nlohmann::json::object()}});
  }
  struct Outcome {
    std::vector<std::string> order;
    std::optional<QnDailyBonusConfigModel> info;
    std::optional<std::string> fail;
  };
  // Success, fail and sync go into one list so that their order can be compared. The callbacks
  // refer to the local out, so the reply must have arrived before this returns.
  Outcome Ask() {
    Outcome out;
    platform::ScopedConnection sync = QnDailyBonusModel::infoSyncListener.Connect(
        [&out](const QnDailyBonusConfigModel&) { out.order.push_back("sync"); });
    QnDailyBonusModel::ReqConfig(
        [&out](const QnDailyBonusConfigModel& info) {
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
  // Steps frames until a request hangs at the stand-in; whether one did within 5 s.
  bool StepUntilHanging() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The deadline uses real time because the request is not tied to the stepped frames. Each
    // round runs one frame, so the client can send, then gives the backend up to 5 ms to catch the
    // request.
    while (backend->Hanging() == 0) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      Step();
      backend->WaitForHanging(1, std::chrono::milliseconds(5));
    }
    return true;
  }
  int EcpmReports() const {
    int n = 0;
    for (const std::string& line : trace) n += line.rfind("report novice_task_page_hide ", 0) == 0 ? 1 : 0;
    return n;
  }
  std::shared_ptr<EcpmDevice> device = std::make_shared<EcpmDevice>(trace);
};

TEST_F(DailyBonusModelTest, EveryReplyReachesExactlyOneActionAndOnlySuccessSyncsAfterIt) {
  struct Case {
    const char* name;
    std::optional<nlohmann::json> reply;
    std::optional<int> status;
    std::vector<std::string> order;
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
      {"server error", std::nullopt, 500, {"fail"}, std::nullopt},
  };
  Record({{"dailyBonusAmount", 1200}, {"myRank", 0.5}, {"curTime", 1700000000}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backend->ClearFaults();
    // Queues one raw reply that this case's request uses up; later requests get the seeded record
    // again.
    if (c.reply)
      backend->WithState([&](standin::State& state) {
        state["daily_bonus"]["replies"] = nlohmann::json::array({*c.reply});
      });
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
  backend->ClearRequests();
  const Outcome seeded = Ask();
  ASSERT_TRUE(seeded.info);
  EXPECT_DOUBLE_EQ(seeded.info->dailyBonusAmount, 1200);
  EXPECT_EQ(seeded.info->curTime, 1700000000);
  const auto sent = backend->RequestsTo(kPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_EQ(sent[0].body, "");
}

TEST_F(DailyBonusModelTest, EveryRefusingBandHoldingTheEcpmReportsAndWithdrawsTheEnvelope) {
  // The lower bound is inclusive and the upper one exclusive, so an eCPM of 2 falls in a band of 2
  // to 10 while 10 does not. A hi of -1 means no upper limit.
  auto band = [](double lo, double hi, int canTake) { return QnNewUserEcpmItem{lo, hi, canTake, 0}; };
  struct Case {
    const char* name;
    float e;
    std::vector<QnNewUserEcpmItem> bands;
    int reports;
  };
  // A zero or negative eCPM is ignored even where the numbers fit, as with -1 in a band of -5 to
  // 5. A taking band does not end the search: 3 passes the first band and is still refused by the
  // second.
  const std::vector<Case> cases = {
      {"below the band", 1.99F, {band(2, 10, 0)}, 0},
      {"at the lower bound", 2, {band(2, 10, 0)}, 1},
      {"at the upper bound", 10, {band(2, 10, 0)}, 0},
      {"no upper bound", 1000, {band(2, -1, 0)}, 1},
      {"a taking band", 3, {band(0, 5, 1)}, 0},
      {"a taking band before a refusing one", 3, {band(0, 5, 1), band(2, 10, 0)}, 1},
      {"two overlapping refusing bands", 3, {band(0, 5, 0), band(2, 10, 0)}, 2},
      {"no eCPM yet", 0, {band(0, 5, 0)}, 0},
      {"a negative eCPM", -1, {band(-5, 5, 0)}, 0},
      {"no bands", 3, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    QnDailyBonusConfigModel info;
    info.ecpmItems = c.bands;
    QnDailyBonusModel::ApplyEcpm(info, c.e);
    EXPECT_EQ(EcpmReports(), c.reports);
    EXPECT_EQ(info.isTakeEnvelope, c.reports > 0 ? 1 : 0);
  }
  trace.clear();
  QnDailyBonusConfigModel absent;
  QnDailyBonusModel::ApplyEcpm(absent, 3);
  EXPECT_EQ(absent.isTakeEnvelope, 0);
  EXPECT_EQ(EcpmReports(), 0);
}

TEST_F(DailyBonusModelTest, TheFetchedRecordHasTheRulesAppliedBeforeAnyoneSeesIt) {
  struct Case {
    const char* name;
    float e;
    int rewardType;
    int taken;
    int reports;
  };
  // All rows share one refusing band from 2 to 10. Only the first eCPM, 3, lies in it; the third
  // row ends as taken through reward type 1 alone.
  const std::vector<Case> cases = {
      {"coin envelope in a refusing band", 3, 2, 1, 1},
      {"money envelope outside every band", 20, 0, 0, 0},
      {"counted as taken without a band", 20, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    device->ecpm = c.e;
    Record({{"envelopeRewardType", c.rewardType},
            {"ecpmItems", {{{"minECPM", 2}, {"maxECPM", 10}, {"canTake", 0}, {"id", 1}}}}});
    std::optional<int> synced;
    platform::ScopedConnection sync = QnDailyBonusModel::infoSyncListener.Connect(
        [&synced](const QnDailyBonusConfigModel& info) { synced = info.isTakeEnvelope; });
    trace.clear();
    const Outcome out = Ask();
    ASSERT_TRUE(out.info);
    EXPECT_EQ(out.info->isTakeEnvelope, c.taken);
    EXPECT_EQ(synced, c.taken);
    EXPECT_EQ(EcpmReports(), c.reports);
  }
}

TEST_F(DailyBonusModelTest, StandinFlagsFollowTheDevicesWithdrawals) {
  Record({{"dailyBonusAmount", 1200}});
  Outcome out = Ask();
  ASSERT_TRUE(out.info);
  EXPECT_EQ(out.info->isTakeBonus, 0);
  // The taken flags are looked up by device, so the test must mark the same id that the client
  // puts in its request header.
  const std::optional<std::string> header = backend->RequestsTo(kPath).back().HeaderValue("X-Ad-Header");
  // Hides the fixture's device member for the rest of this test.
  const std::string device =
      header ? nlohmann::json::parse(*header, nullptr, false).value("deviceId", std::string("-")) : "-";
  backend->WithState([&](standin::State& state) { standin::MarkDailyBonusTaken(state, device, false); });
  out = Ask();
  ASSERT_TRUE(out.info);
  EXPECT_EQ(out.info->isTakeBonus, 1);
  EXPECT_EQ(out.info->isTakeEnvelope, 0);
  EXPECT_GT(out.info->curTime, 0);
  backend->WithState([&](standin::State& state) { standin::MarkDailyBonusTaken(state, device, true); });
  out = Ask();
  ASSERT_TRUE(out.info);
  EXPECT_EQ(out.info->isTakeEnvelope, 1);
}

TEST_F(DailyBonusModelTest, ShowOpensOnlyUnderTheSwitchAndOnlyOnce) {
  Record({{"dailyBonusAmount", 1200}});
  Switches({});
  // With the switch off the listener hears a failure and no request goes out.
  QnDailyBonusModel::Instance().Show(Listener("off"));
  Settle();
  EXPECT_EQ(Requests(kPath), 0u);
  EXPECT_FALSE(Manager().IsShow(reward::ExtendsSceneType::DailyBonus));

  Switches({&reward::GameScenesMap::daily_bonus});
  QnDailyBonusModel::Instance().Show(Listener("on"));
  Settle();
  EXPECT_EQ(Requests(kPath), 1u);
  EXPECT_TRUE(Manager().IsShow(reward::ExtendsSceneType::DailyBonus));
  ASSERT_NE(QnDailyBonusModel::Instance().Record(), nullptr);
  EXPECT_DOUBLE_EQ(QnDailyBonusModel::Instance().Record()->dailyBonusAmount, 1200);

  QnDailyBonusConfigModel kept;
  kept.dailyBonusAmount = 7;
  // An open screen turns down a second Show even when the config is supplied, and the record it is
  // showing must not be replaced by the rejected one.
  QnDailyBonusModel::Instance().Show(kept, Listener("again"));
  Settle();
  EXPECT_EQ(Requests(kPath), 1u);
  // Whole trace lines are compared, so the trailing space is part of the match.
  EXPECT_NE(std::find(trace.begin(), trace.end(), "off OnFail "), trace.end());
  EXPECT_NE(std::find(trace.begin(), trace.end(), "again OnFail "), trace.end());
  EXPECT_DOUBLE_EQ(QnDailyBonusModel::Instance().Record()->dailyBonusAmount, 1200);

  Manager().DestroyView(reward::ExtendsSceneType::DailyBonus);
  Step();
  QnDailyBonusModel::Instance().Show(kept, nullptr);
  Settle();
  EXPECT_EQ(Requests(kPath), 1u);
  EXPECT_TRUE(Manager().IsShow(reward::ExtendsSceneType::DailyBonus));
  EXPECT_DOUBLE_EQ(QnDailyBonusModel::Instance().Record()->dailyBonusAmount, 7);
}

TEST_F(DailyBonusModelTest, AFailedFetchUnderShowTellsTheListenerAndOpensNothing) {
  standin::FaultStep down;
  down.status = 500;
  backend->SetFault(kPath, down);
  QnDailyBonusModel::Instance().Show(Listener("l"));
  Settle();
  EXPECT_FALSE(Manager().IsShow(reward::ExtendsSceneType::DailyBonus));
  EXPECT_FALSE(LoadingShown());
  EXPECT_NE(std::find(trace.begin(), trace.end(), "l OnFail "), trace.end());
}

TEST_F(DailyBonusModelTest, AHangingFetchKeepsTheOverlayAndOpensOnlyWhenItsReplyComes) {
  Record({{"dailyBonusAmount", 1200}});
  standin::FaultStep hang;
  // Holds back one request only, until Release lets its reply through.
  hang.times = 1;
  hang.hang = true;
  backend->SetFault(kPath, hang);
  QnDailyBonusModel::Instance().Show(Listener("l"));
  ASSERT_TRUE(StepUntilHanging());
  // Two seconds of frames pass with the reply outstanding, during which the overlay must stay and
  // nothing may open.
  Step(120);
  EXPECT_TRUE(LoadingShown());
  EXPECT_FALSE(Manager().IsShow(reward::ExtendsSceneType::DailyBonus));
  EXPECT_TRUE(Calls().empty());
  backend->Release(kPath);
  Settle();
  EXPECT_FALSE(LoadingShown());
  EXPECT_TRUE(Manager().IsShow(reward::ExtendsSceneType::DailyBonus));
  EXPECT_EQ(std::find(trace.begin(), trace.end(), "l OnFail "), trace.end());
}

// The entrance as the entrance bar carries it: a button with its countdown and its marker.
class DailyBonusEntranceTest : public DailyBonusModelTest {
 protected:
  DailyBonusEntranceTest() { NewPlayer(); }
  // Both timeTex and tips are assigned straight after the component is added, before a frame is
  // stepped, so they are in place when the entrance's fetch comes back.
  QnDailyBonusEntrance* MakeEntrance() {
    platform::GameObject* go = platform::GameObject::Create("DailyBonusEntrance", uiRoot, true);
    go->AddComponent<platform::Button>();
    platform::GameObject* time = platform::GameObject::Create("TimeTex", &go->transform(), true);
    platform::GameObject* marker = platform::GameObject::Create("Tips", &go->transform(), true);
    auto* entrance = go->AddComponent<QnDailyBonusEntrance>();
    entrance->timeTex = time->AddComponent<platform::Text>();
    entrance->tips = marker;
    return entrance;
  }
  // The first day and the last day of automatic opening are kept in settings, so they outlive a
  // destroyed entrance. Unless both keys are deleted, one case could decide whether the screen
  // opens in the next. Clearing the trace makes report counts start at zero.
  void NewPlayer() {
    reward::TimeMgr::Reset();
    platform::Settings::Current().DeleteKey(reward::TimeMgr::kFirstDayKey);
    platform::Settings::Current().DeleteKey(reward::tasks::kDailyBonusAutoShowDayKey);
    Manager().DestroyView(reward::ExtendsSceneType::DailyBonus);
    trace.clear();
    Step();
  }
  static bool TimerShown(const QnDailyBonusEntrance& e) { return e.timeTex->gameObject().activeSelf(); }
  static bool MarkerShown(const QnDailyBonusEntrance& e) { return e.tips->activeSelf(); }
  int Reports(const std::string& event) const {
    int n = 0;
    for (const std::string& line : trace) n += line.rfind("report " + event + " ", 0) == 0 ? 1 : 0;
    return n;
  }
  // Counts 60 frames to the second and adds a half to round instead of cutting off, so 1 second
  // gives exactly 60 steps.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }
};

TEST_F(DailyBonusEntranceTest, OnlyTheDailyBonusSwitchDecidesWhetherItShows) {
  Record({{"curTime", Unix(2026, 3, 1, 12, 0, 0)}});
  // Balance is varied to show that it has no say: each value must give a visible entrance with the
  // switch on and a hidden one with it off.
  for (std::int32_t balance : {0, 1, 2}) {
    SCOPED_TRACE(balance);
    reward::FrameConst::loginInfo->configDto.gameScenesMap.Balance = balance;
    Switches({&reward::GameScenesMap::daily_bonus});
    QnDailyBonusEntrance* on = MakeEntrance();
    Settle();
    EXPECT_TRUE(on->gameObject().activeSelf());
    Switches({});
    reward::FrameConst::loginInfo->configDto.gameScenesMap.Balance = balance;
    QnDailyBonusEntrance* off = MakeEntrance();
    Settle();
    EXPECT_FALSE(off->gameObject().activeSelf());
    platform::Destroy(&on->gameObject());
    platform::Destroy(&off->gameObject());
    Step();
  }
}

TEST_F(DailyBonusEntranceTest, TheMarkerShowsWhileSomethingCanBeClaimedElseTheCountdown) {
  struct Case {
    const char* name;
    int envelope;
    int bonus;
    double amount;
    bool marker;
  };
  // The marker needs an open envelope, or an untaken bonus with an amount above zero. An amount of
  // 10 counts although it is below the minimum of 1000, while an amount of 0 does not.
  const std::vector<Case> cases = {
      {"envelope open, bonus taken", 0, 1, 0, true},
      {"envelope taken, bonus open", 1, 0, 1200, true},
      {"envelope taken, bonus below the minimum", 1, 0, 10, true},
      {"envelope taken, no bonus today", 1, 0, 0, false},
      {"everything taken", 1, 2, 1200, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QnDailyBonusEntrance* e = MakeEntrance();
    Record({{"isTakeEnvelope", c.envelope},
            {"isTakeBonus", c.bonus},
            {"dailyBonusAmount", c.amount},
            {"minWithdrawAmount", 1000},
            {"curTime", Unix(2026, 3, 1, 12, 0, 0)}});
    Settle();
    EXPECT_EQ(MarkerShown(*e), c.marker);
    EXPECT_EQ(TimerShown(*e), !c.marker);
    // The countdown runs only when the marker is hidden, so the remaining time is above zero in
    // just those rows.
    EXPECT_EQ(e->_updateTime > 0, !c.marker);
    platform::Destroy(&e->gameObject());
    Step();
  }
}

TEST_F(DailyBonusEntranceTest, TheCountdownEndsAtTheZonesMidnightAndOpensTheScreenOncePerDay) {
  testsupport::ScopedTz tz("Asia/Manila");  // UTC+8, no daylight saving
  struct Case {
    const char* name;
    std::int32_t isLocalZone;
    std::int64_t now;
  };
  // Both times lie one hour before midnight in their zone: 23:00 in UTC, and 15:00 UTC, which is
  // 23:00 in Manila. Each must therefore start at about 3600 seconds.
  const std::vector<Case> cases = {
      {"UTC", 0, Unix(2026, 3, 1, 23, 0, 0)},
      {"local", 1, Unix(2026, 3, 1, 15, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewPlayer();
    QnDailyBonusEntrance* e = MakeEntrance();
    Record({{"isTakeEnvelope", 1}, {"isLocalZone", c.isLocalZone}, {"curTime", c.now}});
    Settle();
    EXPECT_NEAR(e->_updateTime, 3600, 1.0);
    StepSeconds(1.0F);
    EXPECT_EQ(e->timeTex->text(), "00:59:59");
    platform::Destroy(&e->gameObject());
    Step();
  }
  NewPlayer();
  QnDailyBonusEntrance* e = MakeEntrance();
  // One second before midnight, so that stepping two seconds crosses into the player's second day.
  Record({{"isTakeEnvelope", 1}, {"isLocalZone", 0}, {"curTime", Unix(2026, 3, 1, 23, 59, 59)}});
  Settle();
  EXPECT_FALSE(Manager().IsShow(reward::ExtendsSceneType::DailyBonus)) << "never on the first day";
  StepSeconds(2);
  // The count has started over for the new day, which has 86400 seconds.
  EXPECT_GT(e->_updateTime, 86000);
  EXPECT_TRUE(Manager().IsShow(reward::ExtendsSceneType::DailyBonus));
  EXPECT_EQ(Reports("Dailybonus_auto_pageshow"), 1);
  Manager().DestroyView(reward::ExtendsSceneType::DailyBonus);
  Step();
  // Today's opening has already happened, so a direct call must neither report again nor reopen
  // the screen closed above.
  e->AutoShow();
  EXPECT_EQ(Reports("Dailybonus_auto_pageshow"), 1);
  EXPECT_FALSE(Manager().IsShow(reward::ExtendsSceneType::DailyBonus));
}

TEST_F(DailyBonusEntranceTest, TheCountdownKeepsToTheClockAndARecordWithoutAClockKeepsTheTime) {
  // Sets the clock before the fetch, because a curTime of 0 in the reply must leave it alone; the
  // countdown then works from this time.
  reward::TimeMgr::Instance().SyncTime(Unix(2026, 3, 1, 12, 0, 0));
  QnDailyBonusEntrance* e = MakeEntrance();
  backend->WithState([](standin::State& state) {
    state["daily_bonus"]["replies"] =
        nlohmann::json::array({{{"code", 0}, {"data", {{"isTakeEnvelope", 1}, {"curTime", 0}}}}});
  });
  Settle();
  EXPECT_EQ(reward::TimeMgr::Instance().NowTime().Year(), 2026);
  ASSERT_TRUE(TimerShown(*e));
  const double start = e->_updateTime;
  StepSeconds(60);
  // Sixty seconds of frames must take about sixty off the countdown; a drift of more than 0.8
  // fails.
  EXPECT_NEAR(start - e->_updateTime, 60, 0.8);
}

TEST_F(DailyBonusEntranceTest, AReplyThatComesAfterTheEntranceIsGoneChangesNothing) {
  Record({{"isTakeEnvelope", 1}, {"curTime", Unix(2026, 3, 1, 23, 59, 59)}});
  standin::FaultStep hang;
  hang.times = 1;
  hang.hang = true;
  backend->SetFault(kPath, hang);
  QnDailyBonusEntrance* e = MakeEntrance();
  ASSERT_TRUE(StepUntilHanging());
  Step(3);
  // The entrance goes while its request is still held, and the step lets the destruction take
  // effect before the reply is released.
  platform::Destroy(&e->gameObject());
  Step();
  backend->Release(kPath);
  Settle();
  // The record is one second short of midnight, so a countdown started by the late reply would
  // have opened the screen by now.
  StepSeconds(2);
  EXPECT_FALSE(Manager().IsShow(reward::ExtendsSceneType::DailyBonus));
  EXPECT_EQ(platform::GameObject::Find("DailyBonusEntrance"), nullptr);
}

TEST_F(DailyBonusEntranceTest, ATapReportsAndOpensTheScreenAfterAFetch) {
  QnDailyBonusEntrance* e = MakeEntrance();
  Record({{"dailyBonusAmount", 1200}, {"curTime", Unix(2026, 3, 1, 12, 0, 0)}});
  Settle();
  // The entrance has already fetched by itself, so the tap is measured as one request more than
  // this.
  const std::size_t before = Requests(kPath);
  e->GetComponent<platform::Button>()->onClick.Invoke();
  Settle();
  EXPECT_EQ(Requests(kPath), before + 1);
  EXPECT_EQ(Reports("Dailybonus_icon_click"), 1);
  EXPECT_TRUE(Manager().IsShow(reward::ExtendsSceneType::DailyBonus));
}

}  // namespace
