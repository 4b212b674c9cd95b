#include "standin/backend.h"

#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include "platform/core/log.h"
#include "support/standin_fixture.h"

// POSIX leaves the declaration of this variable to the program. It hands the test's environment on
// to the spawned back end.
extern char** environ;

namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using standin::FaultScript;
using standin::FaultStep;
using standin::Reply;
using standin::Service;

// Adds a wallet of 100 and a route that credits it to the shared fixture of the same name.
class StandinTest : public bgtest::StandinTest {
 protected:
  void SetUp() override {
    bgtest::StandinTest::SetUp();
    // A small stateful endpoint of the coin server: credits an amount and answers the balance.
    Backend().On("POST", Service::Coin, "/credit", [](const standin::Request& r, standin::State& state) {
      auto body = r.Json();
      if (!body || !body->contains("amount")) return Reply::Error(2, "amount missing");
      // The balance is read from the shared state and written back, so credits add up over
      // requests: 100 and 20 give 120, and 5 more give 125.
      int balance = state["wallet"].value("balance", 0) + (*body)["amount"].get<int>();
      state["wallet"]["balance"] = balance;
      return Reply::Ok({{"balance", balance}, {"currency", "coin"}});
    });
  }

  standin::Options BackendOptions() override {
    // Starting from the base options keeps what the shared fixture sets; only the seed is
    // replaced.
    standin::Options options = bgtest::StandinTest::BackendOptions();
    options.seed = {{"wallet", {{"balance", 100}}}};
    return options;
  }

  // Each call makes a new client. The ten-second read limit turns a reply that never comes into a
  // failed result instead of a blocked test.
  httplib::Client Client() {
    httplib::Client client("127.0.0.1", Backend().Port());
    client.set_read_timeout(10, 0);
    return client;
  }

  // The result is empty if the transport fails, so tests check it before reading the status where
  // that may matter.
  httplib::Result Credit(int amount) {
    return Client().Post("/coin/credit", json{{"amount", amount}}.dump(), "application/json");
  }
};

TEST_F(StandinTest, HealthListsTheServicesAndTheSeedInfo) {
  auto res = Client().Get("/health");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  json body = json::parse(res->body);
  EXPECT_EQ(body["code"], 0);
  EXPECT_EQ(body["data"]["status"], "up");
  std::vector<std::string> prefixes;
  for (const auto& s : body["data"]["services"]) prefixes.push_back(s["prefix"]);
  // The matcher also fixes the order of the services, not just their presence.
  EXPECT_THAT(prefixes, testing::ElementsAre("/main", "/coin", "/common", "/account", "/payment",
                                             "/attribution", "/shop", "/cdn", "/track"));
  EXPECT_EQ(body["data"]["info"]["name"], "stand-in back-end");  // from tools/data/standin.json
}

TEST_F(StandinTest, RoutesKeepStateBetweenRequests) {
  auto first = Credit(20);
  ASSERT_TRUE(first);
  EXPECT_EQ(json::parse(first->body)["data"]["balance"], 120);
  auto second = Credit(5);
  EXPECT_EQ(json::parse(second->body)["data"]["balance"], 125);
  EXPECT_EQ(Backend().StateCopy()["wallet"]["balance"], 125);

  auto missing = Client().Post("/coin/credit", "{}", "application/json");
  json envelope = json::parse(missing->body);
  // A refusal by the handler is still HTTP 200, with the error in the envelope's code. A known
  // path with the wrong method, below, is 404 in both places.
  EXPECT_EQ(missing->status, 200);
  EXPECT_EQ(envelope["code"], 2);
  EXPECT_EQ(envelope["msg"], "amount missing");

  auto wrongMethod = Client().Get("/coin/credit");
  EXPECT_EQ(wrongMethod->status, 404);
  EXPECT_EQ(json::parse(wrongMethod->body)["code"], 404);
}

TEST_F(StandinTest, ExactRoutesBeatPrefixesAndTheLongestPrefixWins) {
  // The returned handler outlives this call, so it holds its own copy of the name.
  auto named = [](std::string name) {
    return [name](const standin::Request&, standin::State&) { return Reply::Text(200, name); };
  };
  Backend().On("GET", "/cdn/*", named("cdn"));
  Backend().On("GET", "/cdn/pics/*", named("pics"));
  Backend().On("GET", "/cdn/pics/logo.png", named("logo"));
  Backend().On("GET", "/main/throws",
               [](const standin::Request&, standin::State&) -> Reply { throw std::runtime_error("boom"); });
  // The logo path fits all three routes and must reach the exact one, while the other picture must
  // reach the longer prefix. The path /cdnx shows that a prefix ends at its slash. An exception in
  // a handler becomes status 500 with its text in the body.
  struct Case {
    const char* path;
    int status;
    const char* body;
  } cases[] = {
      {"/cdn/a.txt", 200, "cdn"},          {"/cdn/pics/x.png", 200, "pics"},
      {"/cdn/pics/logo.png", 200, "logo"}, {"/cdnx", 404, "no such endpoint"},
      {"/main/throws", 500, "boom"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto res = Client().Get(c.path);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status);
    EXPECT_THAT(res->body, testing::HasSubstr(c.body));
  }
}

TEST_F(StandinTest, FaultScriptStepsApplyInOrderThenTheNormalReply) {
  // Each request uses up one count of the current step. The counts 2 + 1 + 1 + 1 cover the first
  // five requests, and the sixth gets the normal reply.
  Backend().SetFault("/coin/credit", FaultScript({
                                         FaultStep{.times = 2, .status = 503, .body = "busy"},
                                         FaultStep{.times = 1, .malformed = true},
                                         FaultStep{.times = 1, .drop = {"data.balance", "msg"}},
                                         FaultStep{.times = 1, .status = 500},
                                     }));
  std::vector<std::pair<int, std::string>> replies;
  for (int i = 0; i < 6; ++i) {
    auto res = Credit(1);
    ASSERT_TRUE(res);
    replies.emplace_back(res->status, res->body);
  }
  EXPECT_EQ(replies[0], std::make_pair(503, std::string("busy")));
  EXPECT_EQ(replies[1], std::make_pair(503, std::string("busy")));
  EXPECT_EQ(replies[2].first, 200);
  // The malformed step keeps status 200 and spoils only the body, so a client cannot notice it by
  // the status.
  EXPECT_FALSE(json::accept(replies[2].second)) << replies[2].second;
  json dropped = json::parse(replies[3].second);
  EXPECT_FALSE(dropped.contains("msg"));
  // A dotted name removes a nested member and leaves its neighbours, here the currency, in place.
  EXPECT_FALSE(dropped["data"].contains("balance"));
  EXPECT_EQ(dropped["data"]["currency"], "coin");
  EXPECT_EQ(dropped["code"], 0);
  EXPECT_EQ(replies[4].first, 500);  // status only: the handler's body with another status
  EXPECT_EQ(json::parse(replies[4].second)["code"], 0);
  EXPECT_EQ(replies[5].first, 200);
  // All six were recorded; the handler ran for all but the two with a scripted body.
  EXPECT_EQ(Backend().RequestsTo("/coin/credit").size(), 6u);
  // The seeded 100 plus four credits of 1. The malformed, the shortened and the status-only
  // replies were credited too, although the client saw a fault.
  EXPECT_EQ(Backend().StateCopy()["wallet"]["balance"], 104);
}

TEST_F(StandinTest, FaultWithoutTimesAppliesToEveryRequestAndPrefixesCoverPaths) {
  Backend().SetFault("/coin/*", FaultStep{.status = 502, .body = R"({"code":-1})"});
  for (int i = 0; i < 3; ++i) {
    auto res = Credit(1);
    EXPECT_EQ(res->status, 502);
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
  }
  // The fault is cleared by the pattern it was set with. Without a count it would otherwise go on
  // answering 502.
  Backend().ClearFault("/coin/*");
  EXPECT_EQ(Credit(1)->status, 200);
}

TEST_F(StandinTest, DelayHoldsTheReply) {
  Backend().SetFault("/coin/credit", FaultStep{.delay = 300ms});
  auto start = std::chrono::steady_clock::now();
  auto res = Credit(1);
  // Only the lower bound is checked, so a slow machine cannot fail the test.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
  EXPECT_EQ(res->status, 200);
}

TEST_F(StandinTest, HangLastsUntilReleasedAndOnlyForItsPath) {
  Backend().SetFault("/main/a", FaultStep{.hang = true});
  Backend().SetFault("/main/b", FaultStep{.hang = true});
  Backend().On("GET", "/main/*",
               [](const standin::Request& r, standin::State&) { return Reply::Text(200, r.path); });
  // These requests run in the background and the test pumps frames while it waits, so one thread
  // can hold both open and release them one by one.
  auto a = Http().Send(platform::HttpRequest::Get(Url("/main/a")));
  auto b = Http().Send(platform::HttpRequest::Get(Url("/main/b")));
  // Both must hang before the release. Release frees the requests held at that moment, and one
  // that arrived later would hang again, as the third request below shows.
  ASSERT_TRUE(PumpUntil([&] { return Backend().Hanging() == 2; }));
  // Recorded on arrival, while still hanging.
  EXPECT_EQ(Backend().RequestsTo("/main/a").size(), 1u);
  // Some frames pass so that a reply sent too early would have time to show up.
  PumpFrames(20);
  EXPECT_FALSE(a.IsDone());

  Backend().Release("/main/a");
  ASSERT_TRUE(PumpUntil([&] { return a.IsDone(); }));
  EXPECT_EQ(a.Reply().body, "/main/a");
  EXPECT_FALSE(b.IsDone());
  EXPECT_EQ(Backend().Hanging(), 1u);

  // A later request to a hanging path hangs again.
  auto a2 = Http().Send(platform::HttpRequest::Get(Url("/main/a")));
  // The two are the new request and b, which has been held since the start.
  ASSERT_TRUE(PumpUntil([&] { return Backend().Hanging() == 2; }));
  Backend().ReleaseAll();
  ASSERT_TRUE(PumpUntil([&] { return a2.IsDone() && b.IsDone(); }));
  EXPECT_EQ(b.Reply().status, 200);
}

TEST_F(StandinTest, StopReturnsWhileRequestsHang) {
  Backend().SetFault("/main/hang", FaultStep{.hang = true});
  // The blocking call needs a thread of its own, because this one has to stop the server
  // meanwhile.
  auto pending = std::async(std::launch::async, [this] { return Client().Get("/main/hang"); });
  ASSERT_TRUE(Backend().WaitForHanging(1, 5s));
  auto start = std::chrono::steady_clock::now();
  Backend().Stop();
  // The limit is well below the client's ten seconds, so a Stop that waited for the client to give
  // up would fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
  EXPECT_FALSE(Backend().Running());
  // The call has to end before the fixture goes away, since it uses the fixture. Its result does
  // not matter.
  pending.wait();
}

TEST_F(StandinTest, RecordsEveryRequestAsReceived) {
  httplib::Headers headers{{"X-Ad", "signed"}, {"X-Trace", "t1"}};
  Client().Post("/payment/order?id=7&note=a%20b", headers, R"({"sku":"gem"})", "application/json");
  Client().Get("/attribution/event?e=open");
  auto all = Backend().Requests();
  ASSERT_EQ(all.size(), 2u);
  const standin::Request& post = all[0];
  // Sequence numbers follow the order of arrival without a gap.
  EXPECT_EQ(post.sequence + 1, all[1].sequence);
  EXPECT_EQ(post.method, "POST");
  EXPECT_EQ(post.path, "/payment/order");
  // The query is kept as received, with its escapes; only Param decodes it.
  EXPECT_EQ(post.query, "id=7&note=a%20b");
  EXPECT_EQ(post.Param("note"), "a b");
  EXPECT_EQ(post.body, R"({"sku":"gem"})");
  // Header names match in any case, as HTTP requires.
  EXPECT_EQ(post.HeaderValue("x-ad"), "signed");
  EXPECT_EQ(post.HeaderValue("X-Trace"), "t1");
  // The client did not send this header, so the record must not show it.
  EXPECT_FALSE(post.HeaderValue("REMOTE_ADDR").has_value());
  EXPECT_EQ(post.service(), Service::Payment);
  EXPECT_EQ(all[1].service(), Service::Attribution);
  EXPECT_EQ(Backend().RequestsTo("/attribution/*").size(), 1u);
  Backend().ClearRequests();
  EXPECT_TRUE(Backend().Requests().empty());
}

TEST(StandinFaultScript, ReadsTheJsonFormAndRejectsMistakes) {
  auto script = FaultScript::FromJson(json::parse(
      R"([{"times":1,"status":500,"body":{"code":3}},{"times":1,"delayMs":20,"stallMs":5},{"hang":true,"drop":["a.b"]}])"));
  ASSERT_TRUE(script);
  // Writing the script out again turns the body object into text, so the output is not the same as
  // the input. The other members come back unchanged.
  EXPECT_EQ(script->ToJson(), json::parse(R"([{"times":1,"status":500,"body":"{\"code\":3}"},
                                               {"times":1,"delayMs":20,"stallMs":5},{"hang":true,"drop":["a.b"]}])"));
  auto first = script->Next();
  EXPECT_EQ(first->status, 500);
  EXPECT_EQ(script->Next()->delay, 20ms);
  EXPECT_TRUE(script->Next()->hang);  // the last step has no count: it stays
  EXPECT_TRUE(script->Next()->hang);
  // A step without a count is never used up, so neither is the script.
  EXPECT_FALSE(script->UsedUp());

  // The second text is a part the error message must contain, so that a mistake in a script names
  // the member at fault.
  struct Bad {
    const char* text;
    const char* error;
  } bad[] = {
      {R"({"stauts":500})", "unknown fault member: stauts"},
      {R"({"status":"500"})", "status"},
      {R"({"status":99})", "status"},
      {R"({"times":-1})", "times"},
      {R"({"hang":1})", "hang"},
      {R"({"drop":"data"})", "drop"},
      {R"([1])", "object"},
  };
  for (const Bad& b : bad) {
    // A new string for each row keeps an earlier message from passing for the current one.
    std::string error;
    EXPECT_FALSE(FaultScript::FromJson(json::parse(b.text), &error)) << b.text;
    EXPECT_THAT(error, testing::HasSubstr(b.error)) << b.text;
  }
}

TEST(StandinSeed, LoadsEveryJsonFileAndRefusesABrokenOne) {
  bgtest::TempDir dir;
  // Each stream is a temporary that closes at the end of its statement, so the file is complete
  // before the back end reads it.
  std::ofstream(dir.Path() / "users.json") << R"({"u1":{"name":"Ann"}})";
  std::ofstream(dir.Path() / "config.json") << R"({"switches":[1,2]})";
  std::ofstream(dir.Path() / "notes.txt") << "not data";
  {
    // A file's name without its ending becomes the state member, so users.json fills users. The
    // seed given here replaces the member config as a whole: the list from the file, [1,2], gives
    // way to the empty one.
    standin::Backend backend({.dataDir = dir.Path(), .seed = {{"config", {{"switches", json::array()}}}}});
    ASSERT_TRUE(backend.Start());
    json state = backend.StateCopy();
    EXPECT_EQ(state["users"]["u1"]["name"], "Ann");
    EXPECT_EQ(state["config"]["switches"], json::array());  // the test's seed replaces the file's member
    EXPECT_FALSE(state.contains("notes"));
  }
  std::ofstream(dir.Path() / "broken.json") << "{";
  // The capture has to exist before the start, as the error is logged there. One line naming the
  // file is expected.
  platform::LogCapture log;
  standin::Backend broken({.dataDir = dir.Path()});
  EXPECT_FALSE(broken.Start());
  EXPECT_EQ(log.Count(platform::LogType::Error, "broken.json"), 1u);
}

TEST(StandinPorts, TwoServersRunSideBySideAndABusyPortIsRefused) {
  standin::Backend one, two;
  // Started without a port number, each server finds a free one of its own.
  ASSERT_TRUE(one.Start());
  ASSERT_TRUE(two.Start());
  EXPECT_NE(one.Port(), two.Port());
  platform::LogCapture log;
  standin::Backend third;
  // The port is still held by the first server, so the start fails and the third one is not left
  // half running.
  EXPECT_FALSE(third.Start(one.Port()));
  EXPECT_FALSE(third.Running());
  one.Stop();
  two.Stop();
  EXPECT_FALSE(one.Running());
}

TEST(StandinControl, FaultsRecordsAndReleaseOverHttp) {
  standin::Backend backend({.controlEndpoints = true});
  ASSERT_TRUE(backend.Start());
  httplib::Client client("127.0.0.1", backend.Port());
  client.set_read_timeout(10, 0);

  // The body has the same JSON form that the fault script reads. The first request will get status
  // 500 and later ones will hang.
  auto set = client.Put("/_standin/faults?path=/main/x",
                        R"([{"times":1,"status":500,"body":"no"},{"hang":true}])", "application/json");
  ASSERT_TRUE(set);
  EXPECT_EQ(set->status, 200);
  // The refused script must not disturb the one already set, on which the next requests depend.
  EXPECT_EQ(client.Put("/_standin/faults?path=/main/x", R"({"oops":1})", "application/json")->status, 400);

  // This uses up the counted step, so the next request to the path meets the hang.
  EXPECT_EQ(client.Get("/main/x")->status, 500);
  // The hanging call gets its own thread and client, because the first client is still needed to
  // send the release.
  auto hung = std::async(std::launch::async, [&backend] {
    httplib::Client c("127.0.0.1", backend.Port());
    c.set_read_timeout(10, 0);
    return c.Get("/main/x");
  });
  ASSERT_TRUE(backend.WaitForHanging(1, 5s));
  EXPECT_EQ(client.Post("/_standin/release?path=/main/x", "", "text/plain")->status, 200);
  auto released = hung.get();
  ASSERT_TRUE(released);
  EXPECT_EQ(released->status, 404);  // no route behind the fault

  // The two records are the request answered with 500 and the one that hung.
  json records = json::parse(client.Get("/_standin/requests")->body)["data"];
  ASSERT_EQ(records.size(), 2u);  // control calls are not recorded
  EXPECT_EQ(records[0]["path"], "/main/x");
  EXPECT_EQ(client.Delete("/_standin/faults")->status, 200);
  EXPECT_EQ(client.Delete("/_standin/requests")->status, 200);
  EXPECT_TRUE(backend.Requests().empty());
}

// The program the run script starts beside the game.
TEST(StandinProgram, ServesUntilTerminated) {
  // The path goes up two levels from the running test and down into tools: a test at build/tests/x
  // looks for build/tools/standin_backend.
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
                              "tools" / "standin_backend";
  if (!std::filesystem::exists(exe)) GTEST_SKIP() << "no " << exe;
  // The pipe carries the program's standard output back to the test, which learns the port from
  // it.
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // These actions run in the child: its standard output becomes the write end, and it drops the
  // read end, which belongs to the test.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string data = (bgtest::SourceDir() / "tools" / "data").string();
  // The argument list below points into this string and into data, so both must live until the
  // program has been spawned.
  std::string exeText = exe.string();
  // Port 0 lets the system choose a free port, so the test cannot collide with another server. The
  // list must end with a null pointer.
  std::vector<char*> argv{exeText.data(),
                          const_cast<char*>("--port"),
                          const_cast<char*>("0"),
                          const_cast<char*>("--data"),
                          data.data(),
                          nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, exeText.c_str(), &actions, nullptr, argv.data(), environ), 0);
  // The parent also closes its own write end next. Otherwise the read loop would never see the end
  // of the stream if the program quit without printing a line.
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);

  // Reading stops at the first line break. It also makes the test wait until the program has
  // announced its port.
  std::string line;
  char c = 0;
  while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
  ::close(out[0]);
  // The last colon is the one before the port, so earlier ones in the line do no harm: a line
  // ending in :8123 gives 8123.
  auto at = line.rfind(':');
  ASSERT_NE(at, std::string::npos) << line;
  int port = std::stoi(line.substr(at + 1));
  httplib::Client client("127.0.0.1", port);
  auto health = client.Get("/health");
  ASSERT_TRUE(health);
  EXPECT_EQ(json::parse(health->body)["data"]["info"]["name"], "stand-in back-end");

  ::kill(pid, SIGTERM);
  // Dying from the signal would not count as a normal exit. The program has to handle SIGTERM and
  // return 0 itself. The wait also collects the child, so no zombie process remains.
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
