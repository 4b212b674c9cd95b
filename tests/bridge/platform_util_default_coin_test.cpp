#include <gtest/gtest.h>

#include "bridge/bridge_host.h"
#include "bridge/offdevice/platform_util_default.h"
#include "bridge/ports.h"
#include "frame/net/net_support.h"

namespace bridge {
namespace {

using standin::Reply;

class PlatformUtilDefaultCoinTest : public nettest::NetTest {
 protected:
  void SetUp() override {
    nettest::NetTest::SetUp();
    ports::Host.Set([this]() -> platform::Component* { return host; });
    ports::CoinServerHost.Set([this] { return coinHost; });
    coinHost = Url("/coin-server");
  }
  void TearDown() override { nettest::NetTest::TearDown(); }
  void Serve(const std::string& path, Reply reply) {
    Backend().On("POST", "/coin-server" + path,
                 [reply](const standin::Request&, standin::State&) { return reply; });
  }
  // Runs one query and waits for its answer; a second answer would show in `replies`.
  std::vector<std::string> Ask(const std::function<void(TextAction)>& query) {
    std::vector<std::string> replies;
    query([&replies](const std::string& s) { replies.push_back(s); });
    EXPECT_TRUE(PumpUntil([&] { return !replies.empty(); }));
    PumpFrames(3);
    return replies;
  }

  std::string coinHost;
  PlatformUtilDefault util;
};

TEST_F(PlatformUtilDefaultCoinTest, SuccessAnswersTheNamedMemberOrAllOfData) {
  const nlohmann::json data = {{"userCoin", {{"coin", 12.5}, {"sysCode", "S1"}}},
                               {"coinSysConfig", {{"sysCode", "S1"}}},
                               {"list", nlohmann::json::array({{{"sysCode", "S1"}}})},
                               {"extra", 1}};
  nlohmann::json body = standin::Envelope(0, "success", data);
  body["more"] = "ignored";
  Serve(std::string(PlatformUtilDefault::kUserCoinPath), Reply::Json(200, body));
  Serve(std::string(PlatformUtilDefault::kGenerateCodePath), Reply::Json(200, body));
  Serve(std::string(PlatformUtilDefault::kUserCoinSysCodePath), Reply::Json(200, body));
  Serve(std::string(PlatformUtilDefault::kCoinConfigListPath), Reply::Json(200, body));

  EXPECT_EQ(Ask([&](TextAction a) { util.GetUserCoinInfo("S1", a); }),
            std::vector<std::string>{"success|" + data["userCoin"].dump()});
  EXPECT_EQ(Ask([&](TextAction a) { util.GenerateCoinSysCode("S1", a); }),
            std::vector<std::string>{"success|" + data["coinSysConfig"].dump()});
  EXPECT_EQ(Ask([&](TextAction a) { util.GetUserCoinInfoSysCode("S1", "C9", a); }),
            std::vector<std::string>{"success|" + data.dump()});
  EXPECT_EQ(Ask([&](TextAction a) { util.GetCoinConfigList(a); }),
            std::vector<std::string>{"success|" + data["list"].dump()});

  auto info = Backend().RequestsTo("/coin-server" + std::string(PlatformUtilDefault::kUserCoinPath));
  ASSERT_EQ(info.size(), 1u);
  EXPECT_EQ(info[0].body, R"({"sysCode":"S1"})");
  auto codes = Backend().RequestsTo("/coin-server" + std::string(PlatformUtilDefault::kUserCoinSysCodePath));
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0].body, R"({"sysCode":"S1","coinCode":"C9"})");
  auto list = Backend().RequestsTo("/coin-server" + std::string(PlatformUtilDefault::kCoinConfigListPath));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].body, "");
}

TEST_F(PlatformUtilDefaultCoinTest, QuotesAreEscapedAndBarsInDataStayInOnePart) {
  Serve(std::string(PlatformUtilDefault::kUserCoinSysCodePath), Reply::Ok({{"name", "a|b"}}));
  auto replies = Ask([&](TextAction a) { util.GetUserCoinInfoSysCode("S\"1", "C\\2", a); });
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0], R"(success|{"name":"a\u007cb"})");
  EXPECT_EQ(nlohmann::json::parse(replies[0].substr(8))["name"], "a|b");
  auto sent = Backend().RequestsTo("/coin-server" + std::string(PlatformUtilDefault::kUserCoinSysCodePath));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(sent[0].body), (nlohmann::json{{"sysCode", "S\"1"}, {"coinCode", "C\\2"}}));
}

TEST_F(PlatformUtilDefaultCoinTest, EveryFailureGivesOneFailureAnswerAndOneLogLine) {
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  const std::string msgDeep = std::string(500, '[') + std::string(500, ']');
  struct Case {
    const char* name;
    Reply reply;
    std::string logged;
  } cases[] = {
      {"status without message", Reply::Json(200, {{"code", 3}, {"data", nlohmann::json::object()}}),
       std::string(PlatformUtilDefault::kCoinFailurePrefix)},
      {"status with message", Reply::Error(7, "no such coin"), "no such coin"},
      {"http 500", Reply::Text(500, "oops"), ""},
      {"not json", Reply::Text(200, "<html>"), "not a JSON object"},
      {"array", Reply::Json(200, nlohmann::json::array({1})), "not a JSON object"},
      {"string status", Reply::Json(200, {{"code", "0"}, {"data", nlohmann::json::object()}}),
       "integer status"},
      {"float status", Reply::Json(200, {{"code", 0.5}, {"data", nlohmann::json::object()}}),
       "integer status"},
      {"no data", Reply::Json(200, {{"code", 0}}), "no data object"},
      {"data not object", Reply::Json(200, {{"code", 0}, {"data", "x"}}), "no data object"},
      {"member missing", Reply::Ok({{"other", 1}}), "no userCoin"},
      {"200000 nested arrays", Reply::Text(200, deep), "not a JSON object"},
      {"refusal with a deep message", Reply::Text(200, R"({"code":7,"msg":)" + msgDeep + "}"),
       std::string(PlatformUtilDefault::kCoinFailurePrefix)},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Serve(std::string(PlatformUtilDefault::kUserCoinPath), c.reply);
    logs.Clear();
    EXPECT_EQ(Ask([&](TextAction a) { util.GetUserCoinInfo("S1", a); }), std::vector<std::string>{"fail"});
    EXPECT_EQ(logs.Count(platform::LogType::Log, PlatformUtilDefault::kCoinFailurePrefix), 1u);
    EXPECT_TRUE(logs.Contains(c.logged));
    for (const auto& r : logs.Records()) EXPECT_LT(r.message.size(), 300u);
  }
}

TEST_F(PlatformUtilDefaultCoinTest, TransportFailuresAndMissingLoginAnswerFailure) {
  bgtest::RefusingPort refusing;
  coinHost = refusing.Url("/coin-server");
  EXPECT_EQ(Ask([&](TextAction a) { util.GetCoinConfigList(a); }), std::vector<std::string>{"fail"});

  coinHost = Url("/coin-server");
  standin::FaultStep hang;
  hang.hang = true;
  Backend().SetFault("/coin-server" + std::string(PlatformUtilDefault::kCoinConfigListPath), hang);
  Http().Settings().timeoutScale = 0.01;
  EXPECT_EQ(Ask([&](TextAction a) { util.GetCoinConfigList(a); }), std::vector<std::string>{"fail"});
  EXPECT_TRUE(logs.Contains(platform::http_errors::kTimeout));
  Backend().ReleaseAll();

  loggedIn = false;
  logs.Clear();
  EXPECT_EQ(Ask([&](TextAction a) { util.GetUserCoinInfo("S1", a); }), std::vector<std::string>{"fail"});
  EXPECT_TRUE(logs.Contains(std::string(PlatformUtilDefault::kCoinFailurePrefix) +
                            std::string(frame::NetUtils::kPostRefusal)));
}

TEST_F(PlatformUtilDefaultCoinTest, WithoutAHostNothingIsSent) {
  ports::Host.Reset();
  std::vector<std::string> replies;
  util.GetUserCoinInfo("S1", [&](const std::string& s) { replies.push_back(s); });
  PumpFrames(3);
  EXPECT_TRUE(replies.empty());
  EXPECT_EQ(logs.Count(platform::LogType::Error), 1u);
  EXPECT_TRUE(Backend().Requests().empty());
}

}  // namespace
}  // namespace bridge
