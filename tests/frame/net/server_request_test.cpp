#include "frame/net/server_request.h"

#include <gtest/gtest.h>

#include "frame/net/net_support.h"

namespace {

using frame::kNoReplyCode;
using frame::kUnreadableReplyCode;
using standin::Reply;

struct Prize {
  std::int32_t id = 0;
  std::string title;
  BG_RECORD(Prize, id, title)
};

// Every action a request ran, in order.
struct Calls {
  std::vector<std::string> successes;  // the record as text
  std::vector<std::pair<std::int64_t, std::string>> fails;
  std::size_t Count() const { return successes.size() + fails.size(); }
};

class ServerRequestTest : public nettest::NetTest {
 protected:
  template <class T>
  void Send(Calls& calls, frame::ServerRequestOptions options = {}) {
    std::string url = Url(options.get ? "/main/get" : "/main/post");
    platform::StartTask(
        *host,
        frame::SendServerRequest<T>(
            url, R"({"ask":1})",
            [&calls](const T& record) { calls.successes.push_back(platform::json::Write(record)); },
            [&calls](std::int64_t code, const std::string& msg) { calls.fails.emplace_back(code, msg); },
            std::move(options)));
  }
  void Serve(Reply reply) {
    for (const char* method : {"GET", "POST"}) {
      Backend().On(method, std::string("/main/") + (std::string(method) == "GET" ? "get" : "post"),
                   [reply](const standin::Request&, standin::State&) { return reply; });
    }
  }
};

TEST_F(ServerRequestTest, EveryReplyRunsExactlyOneActionWithTheRecordOrTheCodeAndMessage) {
  enum class As { Record, List, Number };
  struct Case {
    const char* name;
    Reply reply;
    As as;
    std::optional<std::string> record{};  // else the failure:
    std::int64_t code = 0;
    std::string msg{};
    bool loggedIn = true;
  };
  const std::string refusedPost(frame::NetUtils::kPostRefusal);
  const std::string refusedGet(frame::NetUtils::kGetRefusal);
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  const Case cases[] = {
      {"record", Reply::Ok({{"id", 7}, {"title", "cup"}, {"extra", true}}), As::Record,
       R"({"id":7,"title":"cup"})"},
      {"a mistyped field keeps its default", Reply::Ok({{"id", "seven"}, {"title", "cup"}}), As::Record,
       R"({"id":0,"title":"cup"})"},
      {"list", Reply::Ok(nlohmann::json::array({{{"id", 1}}, {{"id", 2}}})), As::List,
       R"([{"id":1,"title":""},{"id":2,"title":""}])"},
      {"number text", Reply::Ok("42"), As::Number, "42"},
      {"refused with a message", Reply::Error(3, "closed"), As::Record, std::nullopt, 3, "closed"},
      {"refused without a message", Reply::Json(200, {{"code", -1}}), As::Record, std::nullopt, -1, ""},
      {"data missing", Reply::Json(200, {{"code", 0}, {"msg", "ok"}}), As::Record, std::nullopt,
       kUnreadableReplyCode, "reply has no data object"},
      {"data null", Reply::Json(200, {{"code", 0}, {"data", nullptr}}), As::List, std::nullopt,
       kUnreadableReplyCode, "reply has no data array"},
      {"data a list where a record belongs", Reply::Ok(nlohmann::json::array({1})), As::Record, std::nullopt,
       kUnreadableReplyCode, "reply has no data object"},
      {"data a record where a list belongs", Reply::Ok({{"id", 1}}), As::List, std::nullopt,
       kUnreadableReplyCode, "reply has no data array"},
      {"data mistyped", Reply::Ok("many"), As::Number, std::nullopt, kUnreadableReplyCode,
       "reply has no readable data"},
      {"code a text", Reply::Json(200, {{"code", "0"}, {"data", {{"id", 1}}}}), As::Record, std::nullopt,
       kUnreadableReplyCode, "reply has no integer status code"},
      {"code a fraction", Reply::Json(200, {{"code", 0.5}, {"data", {{"id", 1}}}}), As::Record, std::nullopt,
       kUnreadableReplyCode, "reply has no integer status code"},
      {"code missing", Reply::Json(200, {{"data", {{"id", 1}}}}), As::Record, std::nullopt,
       kUnreadableReplyCode, "reply has no integer status code"},
      {"not JSON", Reply::Text(200, "<html>busy</html>"), As::Record, std::nullopt, kUnreadableReplyCode,
       "reply is not a JSON object"},
      {"a list for the envelope", Reply::Json(200, nlohmann::json::array({0})), As::Record, std::nullopt,
       kUnreadableReplyCode, "reply is not a JSON object"},
      {"empty", Reply::Text(200, ""), As::Record, std::nullopt, kUnreadableReplyCode,
       "reply is not a JSON object"},
      {"200000 nested arrays", Reply::Text(200, deep), As::Record, std::nullopt, kUnreadableReplyCode,
       "reply is not a JSON object"},
      {"data nested past the parse limit", Reply::Text(200, R"({"code":0,"data":{"id":)" + deep + "}}"),
       As::Record, std::nullopt, kUnreadableReplyCode, "reply is not a JSON object"},
      // Transport failures: a POST's failure carries the reply text, a GET's the error.
      {"status 500", Reply::Text(500, "oops"), As::Record, std::nullopt, kNoReplyCode, "oops"},
      {"not logged in", Reply::Ok({{"id", 1}}), As::Record, std::nullopt, kNoReplyCode, "", false},
  };
  for (bool get : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(get ? "GET " : "POST ") + c.name);
      std::string msg = c.msg;
      if (!c.loggedIn) msg = get ? refusedGet : refusedPost;
      Serve(c.reply);
      loggedIn = c.loggedIn;
      sent.clear();
      Backend().ClearRequests();
      Calls calls;
      frame::ServerRequestOptions options;
      options.get = get;
      if (get) options.query = frame::QueryPairs{{"app_key", "k 1"}};
      if (c.as == As::Record) Send<Prize>(calls, options);
      if (c.as == As::List) Send<std::vector<Prize>>(calls, options);
      if (c.as == As::Number) Send<std::int32_t>(calls, options);
      ASSERT_TRUE(PumpUntil([&] { return calls.Count() > 0; }));
      PumpFrames(2);
      ASSERT_EQ(calls.Count(), 1u);
      if (c.record) {
        EXPECT_EQ(calls.successes, std::vector<std::string>{*c.record});
      } else if (get && c.code == kNoReplyCode && c.loggedIn) {
        EXPECT_EQ(calls.fails[0].first, kNoReplyCode);
        EXPECT_NE(calls.fails[0].second.find("500"), std::string::npos);
        EXPECT_EQ(calls.fails[0].second.find("oops"), std::string::npos);
      } else {
        EXPECT_EQ(calls.fails[0], std::make_pair(c.code, msg));
      }
      if (!c.loggedIn) {
        EXPECT_TRUE(sent.empty());
        continue;
      }
      // The method's own time-out; a GET sends the query and no body.
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].timeoutSeconds,
                get ? frame::NetUtils::kGetTimeoutSeconds : frame::NetUtils::kPostTimeoutSeconds);
      auto received = Backend().RequestsTo(get ? "/main/get" : "/main/post");
      ASSERT_EQ(received.size(), 1u);
      EXPECT_EQ(received[0].body, get ? "" : R"({"ask":1})");
      if (get) {
        EXPECT_EQ(received[0].Param("app_key"), "k 1");
      }
    }
  }

  loggedIn = true;

  // Nobody listening, and a caller's own time-out: one failure each, none after a late release.
  bgtest::RefusingPort port;
  Calls unreachable;
  platform::StartTask(*host, frame::SendServerRequest<Prize>(port.Url("/main/post"), "{}", nullptr,
                                                             [&](std::int64_t code, const std::string& msg) {
                                                               unreachable.fails.emplace_back(code, msg);
                                                             }));
  Serve(Reply::Ok({{"id", 1}}));
  standin::FaultStep hang;
  hang.hang = true;
  Backend().SetFault("/main/post", hang);
  Calls late;
  frame::ServerRequestOptions options;
  options.timeoutSeconds = 0.2;
  Send<Prize>(late, options);
  ASSERT_TRUE(PumpUntil([&] { return unreachable.Count() > 0 && late.Count() > 0; }));
  EXPECT_EQ(sent.back().timeoutSeconds, 0.2);
  Backend().ReleaseAll();
  PumpFrames(3);
  EXPECT_EQ(unreachable.fails, (std::vector<std::pair<std::int64_t, std::string>>{{kNoReplyCode, ""}}));
  EXPECT_EQ(late.fails, (std::vector<std::pair<std::int64_t, std::string>>{{kNoReplyCode, ""}}));
  EXPECT_TRUE(logs.Contains(platform::http_errors::kTimeout));
}

TEST_F(ServerRequestTest, ASensitiveRequestLogsSizesOnlyWhateverTheSwitches) {
  Serve(Reply::Ok(nlohmann::json{{"id", 3}, {"title", "payee-4711"}}));
  for (bool sensitive : {false, true}) {
    SCOPED_TRACE(sensitive);
    verbose = true;
    logs.Clear();
    Calls calls;
    frame::ServerRequestOptions options;
    options.sensitive = sensitive;
    Send<Prize>(calls, options);
    ASSERT_TRUE(PumpUntil([&] { return calls.Count() == 1; }));
    EXPECT_EQ(calls.successes, std::vector<std::string>{R"({"id":3,"title":"payee-4711"})"});
    EXPECT_EQ(logs.Count(platform::LogType::Log, "POST " + Url("/main/post") + " status=200 body=9B"), 1u);
    EXPECT_EQ(logs.Contains("payee-4711"), !sensitive);
    EXPECT_EQ(logs.Contains(R"({"ask":1})"), !sensitive);
  }
}

TEST_F(ServerRequestTest, ARequestStartsOnTheHostOrIsDroppedWithOneLine) {
  Serve(Reply::Ok(nlohmann::json{{"id", 5}, {"title", "hat"}}));
  auto start = [&](Calls& calls) {
    return frame::StartRequest(
        frame::SendServerRequest<Prize>(
            Url("/main/post"), "{}",
            [&calls](const Prize& record) { calls.successes.push_back(platform::json::Write(record)); },
            [&calls](std::int64_t code, const std::string& msg) { calls.fails.emplace_back(code, msg); }),
        "prizes: ");
  };
  Calls hosted;
  EXPECT_TRUE(start(hosted));
  ASSERT_TRUE(PumpUntil([&] { return hosted.Count() == 1; }));
  EXPECT_EQ(hosted.successes, std::vector<std::string>{R"({"id":5,"title":"hat"})"});

  const std::size_t before = sent.size();
  host->gameObject().SetActive(false);
  Calls asleep;
  EXPECT_FALSE(start(asleep));
  host->gameObject().SetActive(true);

  host = nullptr;
  Calls dropped;
  EXPECT_FALSE(start(dropped));
  PumpFrames(3);
  EXPECT_EQ(asleep.Count() + dropped.Count(), 0u);
  EXPECT_EQ(sent.size(), before);
  EXPECT_EQ(logs.Count(platform::LogType::Error, "prizes: no request host"), 1u);
}

}  // namespace
