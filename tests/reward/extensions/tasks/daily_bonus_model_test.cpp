#include "reward/extensions/tasks/qn_daily_bonus_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/platform_util.h"
#include "reward/extensions/extension_fixture.h"
#include "reward/extensions/tasks/install.h"
#include "reward/extensions/tasks/task_constants.h"
#include "standin/daily_bonus_endpoints.h"

namespace {

using reward::QnDailyBonusConfigModel;
using reward::QnDailyBonusModel;
using reward::QnNewUserEcpmItem;

constexpr const char* kPath = "/main/dailyBonus/info";

class DailyBonusModelTest : public exttest::ExtensionTest {
 protected:
  // Lets a test choose the eCPM that the model reads during a fetch. At the initial 0 no band
  // applies, not even one that starts at 0.
  class EcpmDevice : public viewtest::FakeDevice {
   public:
    using FakeDevice::FakeDevice;
    float GetFirstAdEcpm() override { return ecpm; }
    float ecpm = 0;
  };
  DailyBonusModelTest() : ExtensionTest({standin::InstallDailyBonusEndpoints}) {
    reward::tasks::Install();
    bridge::PlatformUtil::SetInstance(device);
    ExtendsRow(reward::ExtendsSceneType::DailyBonus);
    Switches({&reward::GameScenesMap::daily_bonus});
  }
  void Record(nlohmann::json record) {
    SetState("daily_bonus", {{"record", std::move(record)}, {"users", nlohmann::json::object()}});
  }
  struct Outcome {
    std::vector<std::string> order;
    std::optional<QnDailyBonusConfigModel> info;
    std::optional<std::string> fail;
  };
  // Listens for the sync before sending, so order shows whether it came before or after the
  // success callback. The callbacks write into the local out by reference, so Settle must bring
  // the reply in before the return. The scoped connection then drops its listener.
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
  // Counts lines that start with the event name. The closing space in the prefix keeps longer
  // event names with the same beginning out of the count.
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
    // When unset, the message is not compared. An empty string is compared, which shows that a
    // refusal without a msg still passes on an empty message.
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
  // The last case set up a 500 that must not reach the next request, and the log has to start
  // empty for the size check.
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
  // A band covers lo up to but not including hi, and a hi of -1 leaves it open at the top. With
  // canTake 0 it refuses, with 1 it does not.
  auto band = [](double lo, double hi, int canTake) { return QnNewUserEcpmItem{lo, hi, canTake, 0}; };
  struct Case {
    const char* name;
    float e;
    std::vector<QnNewUserEcpmItem> bands;
    int reports;
  };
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
    // The flag stays at 1 however many bands report: an eCPM of 3 lies in both 0 to 5 and 2 to 10,
    // which gives two reports.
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
  // The single band covers 2 to 10, so 3 is refused and reported, while 20 falls outside. Reward
  // type 1 still ends as taken without a report, so the flag alone does not tell which rule set
  // it.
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
    // Captured apart from Ask's own listener, to prove that the sync carries the flag after the
    // rules have run and not the raw record.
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
  // Withdrawals are marked per device, so the id is read from the header the client just sent
  // instead of being assumed.
  const std::optional<std::string> header = backend->RequestsTo(kPath).back().HeaderValue("X-Ad-Header");
  const std::string device =
      header ? nlohmann::json::parse(*header, nullptr, false).value("deviceId", std::string("-")) : "-";
  // Passing false marks the bonus and leaves the envelope open; the later call with true marks the
  // envelope.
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
  // This overload brings its own config and needs no fetch. As the screen is still open, the call
  // fails and the stored record stays at 1200 instead of becoming 7.
  QnDailyBonusModel::Instance().Show(kept, Listener("again"));
  Settle();
  EXPECT_EQ(Requests(kPath), 1u);
  EXPECT_NE(std::find(trace.begin(), trace.end(), "off OnFail "), trace.end());
  EXPECT_NE(std::find(trace.begin(), trace.end(), "again OnFail "), trace.end());
  EXPECT_DOUBLE_EQ(QnDailyBonusModel::Instance().Record()->dailyBonusAmount, 1200);

  Manager().DestroyView(reward::ExtendsSceneType::DailyBonus);
  Step();
  // Once the view is gone the same config is accepted, without a request and without a listener.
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
  // The loading overlay must come down on failure as well, or it would stay up with no screen to
  // follow.
  QnDailyBonusModel::Instance().Show(Listener("l"));
  Settle();
  EXPECT_FALSE(Manager().IsShow(reward::ExtendsSceneType::DailyBonus));
  EXPECT_FALSE(LoadingShown());
  EXPECT_NE(std::find(trace.begin(), trace.end(), "l OnFail "), trace.end());
}

}  // namespace
