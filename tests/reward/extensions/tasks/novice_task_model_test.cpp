#include "reward/extensions/tasks/novice_task_model.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reward/cashout/ports.h"
#include "reward/core/ports.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/extension_fixture.h"
#include "reward/extensions/tasks/install.h"
#include "standin/novice_endpoints.h"

namespace {

using reward::NoviceTaskModel;
using reward::QnNewUserAmount;

constexpr const char* kPath = "/main/newUser/envelope";

class NoviceTaskTest : public exttest::ExtensionTest {
 protected:
  NoviceTaskTest() : ExtensionTest({standin::InstallNoviceEndpoints}) { reward::tasks::Install(); }

  struct Outcome {
    std::optional<QnNewUserAmount> amount;
    std::optional<std::int32_t> code;
    std::string msg;
    int answers = 0;
  };
  // Asks through the core's hook, as the malls do.
  Outcome Ask() {
    Outcome out;
    reward::ports::ReqNewUserEnvelope(
        [&out](const QnNewUserAmount& a) {
          out.amount = a;
          ++out.answers;
        },
        [&out](std::int32_t code, const std::string& msg) {
          out.code = code;
          out.msg = msg;
          ++out.answers;
        });
    Settle();
    return out;
  }
  void Reply(const nlohmann::json& reply) {
    SetState("novice", {{"offer", nullptr}, {"replies", nlohmann::json::array({reply})}});
  }
};

TEST_F(NoviceTaskTest, TheOfferOrACodeComesBackExactlyOnce) {
  struct Case {
    const char* name;
    std::optional<nlohmann::json> reply;  // none: the seeded offer
    std::optional<standin::FaultStep> fault;
    std::optional<double> cash;
    std::optional<std::int32_t> code;
    const char* msg;
  };
  standin::FaultStep down;
  down.status = 500;
  standin::FaultStep cut;
  cut.malformed = true;
  const std::vector<Case> cases = {
      {"seeded number", std::nullopt, std::nullopt, 50000, std::nullopt, ""},
      {"whole number as text", nlohmann::json{{"code", 0}, {"data", {{"cash", "120"}, {"rewardType", 1}}}},
       std::nullopt, 120, std::nullopt, ""},
      {"decimal text", nlohmann::json{{"code", 0}, {"data", {{"cash", "0.75"}}}}, std::nullopt, 0.75,
       std::nullopt, ""},
      {"refused with a message", nlohmann::json{{"code", 7}, {"msg", "not new"}}, std::nullopt, std::nullopt,
       7, "not new"},
      {"refused without a message", nlohmann::json{{"code", -1}}, std::nullopt, std::nullopt, -1, ""},
      {"transport", std::nullopt, down, std::nullopt, -2, nullptr},
      {"malformed", std::nullopt, cut, std::nullopt, -3, ""},
      {"code 0 without data", nlohmann::json{{"code", 0}}, std::nullopt, std::nullopt, -3, ""},
      {"cash not a number", nlohmann::json{{"code", 0}, {"data", {{"cash", "a lot"}}}}, std::nullopt,
       std::nullopt, -3, ""},
      {"cash text not finite", nlohmann::json{{"code", 0}, {"data", {{"cash", "nan"}}}}, std::nullopt,
       std::nullopt, -3, ""},
      {"cash text infinite", nlohmann::json{{"code", 0}, {"data", {{"cash", "inf"}}}}, std::nullopt,
       std::nullopt, -3, ""},
      {"cash missing", nlohmann::json{{"code", 0}, {"data", {{"currency", "USD"}}}}, std::nullopt,
       std::nullopt, -3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backend->ClearFaults();
    backend->ClearRequests();
    SetState("novice", nlohmann::json::object());
    backend->WithState([&](standin::State& state) {
      state["novice"] = {{"offer", {{"cash", 50000}, {"rewardType", 1}}},
                         {"replies", nlohmann::json::array()}};
    });
    if (c.reply) Reply(*c.reply);
    if (c.fault) backend->SetFault(kPath, *c.fault);
    logs.Clear();
    const Outcome out = Ask();
    EXPECT_EQ(out.answers, 1);
    EXPECT_EQ(Requests(kPath), 1u);
    if (c.cash) {
      ASSERT_TRUE(out.amount);
      EXPECT_DOUBLE_EQ(out.amount->cash, *c.cash);
    } else {
      EXPECT_FALSE(out.amount);
      EXPECT_EQ(out.code, c.code);
      if (c.msg) {
        EXPECT_EQ(out.msg, c.msg);
      }
    }
    if (c.code == -3) {
      EXPECT_EQ(logs.Count(platform::LogType::Warning, "NoviceTaskModel"), 1u);
    }
  }
}

TEST_F(NoviceTaskTest, TheRecordKeepsEveryFieldOfTheOffer) {
  Reply({{"code", 0},
         {"data",
          {{"cash", 2.5},
           {"currency", "BRL"},
           {"withdrawType", "Pix"},
           {"withdrawTypeIcon", "http://x/pix.png"},
           {"video", 1},
           {"rewardType", 2},
           {"ecpmItems", {{{"minECPM", 1.5}, {"maxECPM", -1}, {"canTake", 0}, {"id", 4}}}}}}});
  const Outcome out = Ask();
  ASSERT_TRUE(out.amount);
  EXPECT_EQ(out.amount->currency, "BRL");
  EXPECT_EQ(out.amount->withdrawType, "Pix");
  EXPECT_EQ(out.amount->video, 1);
  EXPECT_EQ(out.amount->rewardType, 2);
  ASSERT_TRUE(out.amount->ecpmItems);
  ASSERT_EQ(out.amount->ecpmItems->size(), 1u);
  EXPECT_DOUBLE_EQ(out.amount->ecpmItems->front().minECPM, 1.5);
  EXPECT_DOUBLE_EQ(out.amount->ecpmItems->front().maxECPM, -1);
  EXPECT_EQ(out.amount->ecpmItems->front().id, 4);
  const auto sent = backend->RequestsTo(kPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_EQ(sent[0].body, NoviceTaskModel::kRequestBody);
}

TEST_F(NoviceTaskTest, ShowRefusesWithTheCommonText) {
  viewtest::Trace seen;
  NoviceTaskModel::Instance().Show(std::make_shared<viewtest::RecordingListener>(seen, "l"));
  Settle();
  EXPECT_EQ(seen, viewtest::Trace({"l OnFail "}));
  EXPECT_EQ(Requests(kPath), 0u);
}

TEST_F(NoviceTaskTest, TheCashOutReadsTheModelsLastOfferOrNone) {
  NoviceTaskModel::Instance().commonData.reset();
  EXPECT_FALSE(reward::cashout::ports::NoviceTaskCommonData().has_value());

  QnNewUserAmount offer;
  offer.cash = 5000;
  offer.rewardType = 1;
  NoviceTaskModel::Instance().commonData = offer;
  const std::optional<QnNewUserAmount> read = reward::cashout::ports::NoviceTaskCommonData();
  ASSERT_TRUE(read.has_value());
  EXPECT_DOUBLE_EQ(read->cash, 5000);
  EXPECT_EQ(read->rewardType, 1);
}

// The envelope's opening: the switch, the eCPM bands, the coin credit, then the reward view.
class NoviceShowTest : public NoviceTaskTest {
 protected:
  class EcpmDevice : public viewtest::FakeDevice {
   public:
    using FakeDevice::FakeDevice;
    float GetFirstAdEcpm() override { return ecpm; }
    float ecpm = 0;
  };
  NoviceShowTest() {
    bridge::PlatformUtil::SetInstance(ecpmDevice);
    ExtendsRow(reward::ExtendsSceneType::NoviceTaskReward);
    Switches({&reward::GameScenesMap::new_user_envelope});
    NoviceTaskModel::Instance().commonData.reset();
  }
  void Offer(const nlohmann::json& offer) {
    SetState("novice", {{"offer", offer}, {"replies", nlohmann::json::array()}});
    SetState("rebate", {{"users", {{"dev-1", {{"coins", 100}}}}}});
  }
  // Opens the envelope with a listener "l" and a success / failure action of the request.
  void Open() {
    NoviceTaskModel::Instance().Show(std::make_shared<viewtest::RecordingListener>(trace, "l"));
    Settle();
  }
  bool ViewOpen() { return Manager().IsShow(reward::ExtendsSceneType::NoviceTaskReward); }
  std::vector<std::string> FailReports() const {
    std::vector<std::string> found;
    for (const std::string& t : trace)
      if (t.rfind("report novice_task_page_show_fail ", 0) == 0) found.push_back(t.substr(34));
    return found;
  }
  std::optional<QnNewUserAmount> Shown() {
    const auto* offer = std::any_cast<QnNewUserAmount>(&NoviceTaskModel::Instance().commonData);
    return offer ? std::optional<QnNewUserAmount>(*offer) : std::nullopt;
  }
  std::shared_ptr<EcpmDevice> ecpmDevice = std::make_shared<EcpmDevice>(trace);
  std::vector<double> balances;
  platform::ScopedConnection balanceSeen =
      reward::UserScoreInfo::balanceChanged.Connect([this](double b, double) { balances.push_back(b); });
};

TEST_F(NoviceShowTest, ACashOfferOpensTheViewWithoutACoinCreditAndACoinOfferAfterIt) {
  Offer({{"cash", 5000}, {"rewardType", 1}});
  Open();
  EXPECT_TRUE(ViewOpen());
  ASSERT_TRUE(Shown());
  EXPECT_DOUBLE_EQ(Shown()->cash, 5000);
  EXPECT_EQ(Requests("/main/newUser/coin"), 0u);
  EXPECT_FALSE(LoadingShown());
  Manager().DestroyView(reward::ExtendsSceneType::NoviceTaskReward);
  Step();

  for (int type : {0, 2}) {
    SCOPED_TRACE(type);
    backend->ClearRequests();
    balances.clear();
    NoviceTaskModel::Instance().commonData.reset();
    Offer({{"cash", 120}, {"rewardType", type}, {"video", 1}});
    Open();
    EXPECT_EQ(Requests("/main/newUser/coin"), 1u);
    EXPECT_TRUE(ViewOpen());
    ASSERT_TRUE(Shown());
    EXPECT_DOUBLE_EQ(Shown()->cash, 120);
    EXPECT_EQ(balances, std::vector<double>{220});
    EXPECT_FALSE(LoadingShown());
    Manager().DestroyView(reward::ExtendsSceneType::NoviceTaskReward);
    Step();
  }
}

TEST_F(NoviceShowTest, TheFirstRefusingBandThatHoldsTheEcpmWithholdsTheOffer) {
  struct Case {
    float ecpm;
    nlohmann::json bands;
    bool withheld;
  };
  const nlohmann::json none;
  const std::vector<Case> cases = {
      {0, {{{"minECPM", 0}, {"maxECPM", -1}, {"canTake", 0}}}, false},
      {3, none, false},
      {3, nlohmann::json::array(), false},
      {2, {{{"minECPM", 2}, {"maxECPM", 5}, {"canTake", 0}}}, true},
      {5, {{{"minECPM", 2}, {"maxECPM", 5}, {"canTake", 0}}}, false},
      {900, {{{"minECPM", 2}, {"maxECPM", -1}, {"canTake", 0}}}, true},
      {3,
       {{{"minECPM", 0}, {"maxECPM", 5}, {"canTake", 1}}, {{"minECPM", 2}, {"maxECPM", 10}, {"canTake", 0}}},
       true},
      {3, {{{"minECPM", 0}, {"maxECPM", 5}, {"canTake", 1}}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ecpm) + " " + c.bands.dump());
    trace.clear();
    backend->ClearRequests();
    NoviceTaskModel::Instance().commonData.reset();
    ecpmDevice->ecpm = c.ecpm;
    nlohmann::json offer = {{"cash", 5000}, {"rewardType", 1}};
    if (!c.bands.is_null()) offer["ecpmItems"] = c.bands;
    Offer(offer);
    Open();
    EXPECT_EQ(ViewOpen(), !c.withheld);
    EXPECT_EQ(Shown().has_value(), !c.withheld);
    EXPECT_EQ(Calls() == viewtest::Trace({"l OnFail "}), c.withheld);
    Manager().DestroyView(reward::ExtendsSceneType::NoviceTaskReward);
    Step();
  }
}

TEST_F(NoviceShowTest, AFailedCoinCreditReportsAndFailsWithoutAView) {
  struct Case {
    const char* name;
    std::optional<nlohmann::json> reply;
    std::vector<std::string> reports;
  };
  const std::vector<Case> cases = {
      {"nothing credited",
       nlohmann::json{{"code", 0}, {"data", {{"addCoin", "0"}, {"coin", "100"}}}},
       {R"({"code":"no_coin","msg":"the coin envelope credited nothing"})"}},
      {"refused",
       nlohmann::json{{"code", 9}, {"msg", "gone"}},
       {R"({"code":"9","msg":"gone"})", R"({"code":"no_coin","msg":"the coin envelope credited nothing"})"}},
      {"transport", std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    backend->ClearFaults();
    balances.clear();
    Offer({{"cash", 120}, {"rewardType", 0}});
    if (c.reply) {
      backend->WithState(
          [&](standin::State& s) { s["novice"]["coinReplies"] = nlohmann::json::array({*c.reply}); });
    } else {
      standin::FaultStep down;
      down.status = 500;
      backend->SetFault("/main/newUser/coin", down);
    }
    Open();
    EXPECT_FALSE(ViewOpen());
    EXPECT_EQ(Calls(), viewtest::Trace({"l OnFail "}));
    EXPECT_TRUE(balances.empty());
    EXPECT_FALSE(LoadingShown());
    const std::vector<std::string> reports = FailReports();
    if (c.reply) {
      EXPECT_EQ(reports, c.reports);
    } else {
      ASSERT_EQ(reports.size(), 2u);
      EXPECT_EQ(reports[0].rfind(R"({"code":"no_reply")", 0), 0u) << reports[0];
      EXPECT_EQ(reports[1], R"({"code":"no_coin","msg":"the coin envelope credited nothing"})");
    }
  }
}

TEST_F(NoviceShowTest, AnOpenRewardViewRefusesWithoutARequest) {
  Offer({{"cash", 5000}, {"rewardType", 1}});
  Open();
  ASSERT_TRUE(ViewOpen());
  trace.clear();
  backend->ClearRequests();
  Open();
  EXPECT_EQ(Calls(), viewtest::Trace({"l OnFail "}));
  EXPECT_EQ(Requests(kPath), 0u);
}

}  // namespace
