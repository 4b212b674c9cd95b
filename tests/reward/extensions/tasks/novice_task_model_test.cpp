#include "reward/extensions/tasks/novice_task_model.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "reward/core/ports.h"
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

}  // namespace
