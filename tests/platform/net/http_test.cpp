#include "platform/net/http.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "support/standin_fixture.h"

namespace {

using platform::HttpHandle;
using platform::HttpOutcome;
using platform::HttpReply;
using platform::HttpRequest;
using standin::FaultStep;
using standin::Reply;
using standin::Service;
using namespace std::chrono_literals;
namespace errors = platform::http_errors;

class NetHttpTest : public bgtest::StandinTest {
 protected:
  void SetUp() override {
    // The base comes first, because the handlers below are registered on the backend that the base
    // fixture provides.
    bgtest::StandinTest::SetUp();
    // Echoes what arrived, so a test can see the request as the server saw it.
    Backend().On("GET", "/main/echo", [](const standin::Request& r, standin::State&) {
      nlohmann::json params = nlohmann::json::object();
      for (const auto& [k, v] : r.params) params[k] = v;
      // A missing X-Ad is echoed as an empty string, so the reply has the same three fields either
      // way.
      return Reply::Ok(
          {{"method", r.method}, {"params", params}, {"ad", r.HeaderValue("X-Ad").value_or("")}});
    });
    Backend().On("POST", "/main/echo", [](const standin::Request& r, standin::State&) {
      return Reply::Ok({{"body", r.body}});
    });
  }

  // Sends, pumps until the request is done and returns the reply by value, so the result does not
  // depend on the handle, which ends here. The check is an EXPECT because gtest's ASSERT macros
  // cannot be used in a function that returns a value; after a failed wait the reply is still
  // read.
  HttpReply SendAndWait(HttpRequest request) {
    HttpHandle h = Http().Send(std::move(request));
    EXPECT_TRUE(PumpUntil([&] { return h.IsDone(); })) << "no reply for " << h.Request().url;
    return h.Reply();
  }
};

TEST_F(NetHttpTest, GetCarriesQueryAndHeadersAndReturnsTheBody) {
  HttpReply reply = SendAndWait(HttpRequest::Get(Url("/main/echo?b=2&a=x%20y"), 10).Header("X-Ad", "sig-1"));
  EXPECT_EQ(reply.outcome, HttpOutcome::Success);
  EXPECT_EQ(reply.status, 200);
  EXPECT_FALSE(reply.error.has_value());
  // Reply::Ok puts the handler's object under "data" beside a "code" of 0, which is why the echoed
  // fields are read one level down.
  auto json = nlohmann::json::parse(reply.Text());
  EXPECT_EQ(json["code"], 0);
  EXPECT_EQ(json["data"]["method"], "GET");
  EXPECT_EQ(json["data"]["params"]["a"], "x y");
  EXPECT_EQ(json["data"]["params"]["b"], "2");
  EXPECT_EQ(json["data"]["ad"], "sig-1");
  // HTTP header names ignore case, so the lower-case spelling must find the header however the
  // server wrote it.
  EXPECT_THAT(reply.HeaderValue("content-type"), testing::Optional(testing::HasSubstr("application/json")));

  auto seen = Backend().RequestsTo("/main/echo");
  ASSERT_EQ(seen.size(), 1u);
  // The query must arrive as the caller wrote it, in the same order and still escaped. The "x y"
  // seen above is the server's decoding of it.
  EXPECT_EQ(seen[0].query, "b=2&a=x%20y");
}

TEST_F(NetHttpTest, PostSendsTheBodyUnchangedWithoutExpect) {
  // A body above curl's 1 MB threshold would make it wait for "100 Continue" if Expect were sent.
  std::string large(2 * 1024 * 1024, 'z');
  // The bodies cover text beyond ASCII, an empty body, which must still announce a Content-Length
  // of 0, and one of 2 MiB that lies past the threshold.
  struct Case {
    std::string body;
  } cases[] = {{R"({"name":"José","n":1})"}, {""}, {large}};
  for (const Case& c : cases) {
    // Forgetting the earlier requests makes the count of one below speak for this case alone.
    Backend().ClearRequests();
    HttpReply reply = SendAndWait(
        HttpRequest::Post(Url("/main/echo"), c.body, 20).Header("Content-Type", "application/json"));
    EXPECT_EQ(reply.status, 200);
    auto seen = Backend().RequestsTo("/main/echo");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].body.size(), c.body.size());
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both bodies, which can be 2 MiB
    // each.
    EXPECT_TRUE(seen[0].body == c.body);
    EXPECT_EQ(seen[0].HeaderValue("Content-Type"), "application/json");
    EXPECT_EQ(seen[0].HeaderValue("Content-Length"), std::to_string(c.body.size()));
    EXPECT_FALSE(seen[0].HeaderValue("Expect").has_value());
  }
}

TEST_F(NetHttpTest, StatusDecidesTheErrorTextAndTheBodyIsKept) {
  Backend().SetFault("/main/down", FaultStep{.status = 500, .body = R"({"code":9,"msg":"down"})"});
  Backend().SetFault("/main/made", FaultStep{.status = 201, .body = "made"});
  Backend().SetFault("/main/teapot", FaultStep{.status = 418, .body = "short and stout"});
  // An error status gives an error text made like a status line, and the body stays readable
  // beside it. For 418 the text ends after the number, with no reason phrase. 201 shows that
  // success is not tied to 200.
  struct Case {
    std::string path;
    long status;
    std::optional<std::string> error;
    HttpOutcome outcome;
    std::string bodyPart;
  } cases[] = {
      {"/main/nowhere", 404, "HTTP/1.1 404 Not Found", HttpOutcome::ProtocolError, "no such endpoint"},
      {"/main/down", 500, "HTTP/1.1 500 Internal Server Error", HttpOutcome::ProtocolError, "\"down\""},
      {"/main/teapot", 418, "HTTP/1.1 418", HttpOutcome::ProtocolError, "stout"},
      {"/main/made", 201, std::nullopt, HttpOutcome::Success, "made"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    HttpReply reply = SendAndWait(HttpRequest::Get(Url(c.path), 10));
    EXPECT_EQ(reply.status, c.status);
    EXPECT_EQ(reply.error, c.error);
    EXPECT_EQ(reply.outcome, c.outcome);
    EXPECT_THAT(reply.Text(), testing::HasSubstr(c.bodyPart));
  }
}

TEST_F(NetHttpTest, RefusedConnectionIsATransportError) {
  bgtest::RefusingPort nobody;
  HttpReply reply = SendAndWait(HttpRequest::Post(nobody.Url("/main/x"), "{}", 20));
  // ConnectionError stands for a failure without a usable answer, ProtocolError for an answer
  // whose status is an error. No answer came here, so the status stays 0.
  EXPECT_EQ(reply.outcome, HttpOutcome::ConnectionError);
  EXPECT_EQ(reply.error, std::string(errors::kCannotConnect));
  EXPECT_EQ(reply.status, 0);
  EXPECT_TRUE(reply.body.empty());
}

TEST_F(NetHttpTest, TimeOutIsScaledAndZeroMeansNone) {
  // A nominal 10 s becomes 10 * 0.01 = 0.1 s, so the hung request ends quickly. The other answer
  // takes 400 ms and would miss such a limit if one were applied to it.
  Http().Settings().timeoutScale = 0.01;
  Backend().SetFault("/main/hang", FaultStep{.hang = true});
  Backend().SetFault("/main/echo", FaultStep{.delay = 400ms});

  auto start = std::chrono::steady_clock::now();
  HttpHandle hung = Http().Send(HttpRequest::Get(Url("/main/hang"), 10));
  // With no time-out, a scale that would turn any time-out into milliseconds changes nothing.
  HttpHandle slow = Http().Send(HttpRequest::Get(Url("/main/echo"), 0));
  ASSERT_TRUE(PumpUntil([&] { return hung.IsDone() && slow.IsDone(); }));
  auto elapsed = std::chrono::steady_clock::now() - start;

  EXPECT_EQ(hung.Reply().error, std::string(errors::kTimeout));
  EXPECT_EQ(hung.Reply().outcome, HttpOutcome::ConnectionError);
  EXPECT_EQ(hung.Request().timeoutSeconds, 10);  // the nominal value stays readable
  // The bound lies well below the nominal 10 s, so passing shows that the scaled limit was the one
  // in force.
  EXPECT_LT(elapsed, 5s);
  EXPECT_EQ(slow.Reply().status, 200);
  EXPECT_FALSE(slow.Reply().error.has_value());
  Backend().ReleaseAll();
}

TEST_F(NetHttpTest, ReplyArrivesOnlyThroughThePump) {
  // The server answers 50 ms after it has the request, so the pump that sent it cannot also read it.
  Backend().SetFault("/main/echo", FaultStep{.delay = 50ms});
  int calls = 0;
  // The empty braces stand where other tests pass a check on the owner, so this request is not
  // bound to the life of any object.
  HttpHandle h = Http().Send(HttpRequest::Get(Url("/main/echo"), 10), {}, [&](const HttpReply&) { ++calls; });
  std::this_thread::sleep_for(100ms);
  EXPECT_FALSE(h.IsDone());
  EXPECT_EQ(calls, 0);
  // Without a pump curl has not even connected.
  EXPECT_TRUE(Backend().RequestsTo("/main/echo").empty());

  ASSERT_TRUE(PumpUntil([&] { return !Backend().RequestsTo("/main/echo").empty(); }));
  // The server answers meanwhile; the reply still waits for a pump.
  std::this_thread::sleep_for(200ms);
  EXPECT_FALSE(h.IsDone());
  EXPECT_EQ(calls, 0);
  ASSERT_TRUE(PumpUntil([&] { return h.IsDone(); }));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(h.Reply().status, 200);

  // Added after delivery: runs at once.
  h.OnDone([&](const HttpReply&) { ++calls; });
  EXPECT_EQ(calls, 2);
}

TEST_F(NetHttpTest, CallbacksMayUseTheClient) {
  // Curl refuses to be re-entered from its own callbacks; these calls would fail if the reply came
  // from inside one.
  Backend().SetFault("/main/hang", FaultStep{.hang = true});
  // Sent first, so that there is an unfinished request for the callback below to cancel.
  HttpHandle hung = Http().Send(HttpRequest::Get(Url("/main/hang")));
  HttpHandle second;
  bool nestedPumpReturned = false;
  HttpHandle first = Http().Send(HttpRequest::Get(Url("/main/echo?n=1"), 10), {}, [&](const HttpReply&) {
    hung.Cancel();
    second = Http().Send(HttpRequest::Get(Url("/main/echo?n=2"), 10));
    Http().Pump();  // nested: does nothing
    nestedPumpReturned = true;
  });
  ASSERT_TRUE(PumpUntil([&] { return first.IsDone(); }));
  EXPECT_TRUE(nestedPumpReturned);
  EXPECT_TRUE(hung.IsDone());
  EXPECT_EQ(hung.Reply().outcome, HttpOutcome::Aborted);
  // The handle was assigned inside the callback. Its request is finished by the pumps that follow,
  // since the nested one did not drive it.
  ASSERT_TRUE(second.Valid());
  ASSERT_TRUE(PumpUntil([&] { return second.IsDone(); }));
  EXPECT_EQ(second.Reply().status, 200);
  Backend().ReleaseAll();
}

TEST_F(NetHttpTest, OwnerDestroyedMidFlightEndsTheRequestSilently) {
  Backend().SetFault("/main/hang", FaultStep{.hang = true});
  auto owner = std::make_shared<int>(1);
  std::weak_ptr<int> weak = owner;
  int calls = 0;
  // The check captures a weak_ptr, so it can see the owner go without keeping it alive. With a
  // captured shared_ptr it would stay true for good.
  HttpHandle h = Http().Send(
      HttpRequest::Get(Url("/main/hang"), 20), [weak] { return !weak.expired(); },
      [&](const HttpReply&) { ++calls; });
  // Waiting until the server holds the request makes sure that the owner goes while the transfer
  // is under way.
  ASSERT_TRUE(PumpUntil([&] { return Backend().Hanging() == 1; }));
  EXPECT_EQ(Http().InFlight(), 1u);

  owner.reset();
  // Destroying the owner notifies nobody; the client learns of it when a pump runs the check.
  Http().Pump();
  EXPECT_TRUE(h.IsAbandoned());
  EXPECT_TRUE(h.IsDone());
  EXPECT_EQ(Http().InFlight(), 0u);
  Backend().ReleaseAll();
  // These frames give the released answer time to arrive, so a callback that was wrongly kept
  // would show in the count.
  PumpFrames(10);
  EXPECT_EQ(calls, 0);
  // A callback added after delivery runs at once, but one added to an abandoned request is
  // dropped.
  h.OnDone([&](const HttpReply&) { ++calls; });
  EXPECT_EQ(calls, 0);
}

TEST_F(NetHttpTest, AliveWhileFollowsAHandle) {
  // Anything that tests false once its object is gone, as scene-object handles do.
  struct FakeRef {
    // Copies of a FakeRef share this flag, so clearing it through one is seen by the others.
    std::shared_ptr<bool> alive;
    explicit operator bool() const { return *alive; }
  };
  FakeRef ref{std::make_shared<bool>(true)};
  Backend().SetFault("/main/hang", FaultStep{.hang = true});
  HttpHandle h = Http().Send(HttpRequest::Get(Url("/main/hang")), platform::AliveWhile(ref));
  Http().Pump();
  // The flag is still true, so the pump leaves the request running. This shows that the flag ends
  // it later, and not the pumping as such.
  EXPECT_FALSE(h.IsDone());
  *ref.alive = false;
  Http().Pump();
  EXPECT_TRUE(h.IsAbandoned());
  Backend().ReleaseAll();
}

TEST_F(NetHttpTest, CancelEndsAtOnceAndTellsTheCallbacksAtThePump) {
  Backend().SetFault("/main/hang", FaultStep{.hang = true});
  std::vector<std::string> seen;
  HttpHandle h = Http().Send(HttpRequest::Get(Url("/main/hang"), 20), {},
                             [&](const HttpReply& r) { seen.push_back(r.error.value_or("none")); });
  ASSERT_TRUE(PumpUntil([&] { return Backend().Hanging() == 1; }));
  h.Cancel();
  EXPECT_TRUE(h.IsDone());
  // Cancelling differs from abandoning: the callbacks still hear of a cancelled request, with the
  // aborted error, while an abandoned one stays silent.
  EXPECT_FALSE(h.IsAbandoned());
  // The state has settled already, but the callback is held back for the pump, so a caller of
  // Cancel is not called back from inside it.
  EXPECT_TRUE(seen.empty());
  Http().Pump();
  EXPECT_THAT(seen, testing::ElementsAre(std::string(errors::kAborted)));
  EXPECT_EQ(h.Reply().status, 0);
  EXPECT_EQ(h.Reply().outcome, HttpOutcome::Aborted);
  h.Cancel();  // a second cancel changes nothing
  Http().Pump();
  EXPECT_EQ(seen.size(), 1u);
  Backend().ReleaseAll();
}

TEST_F(NetHttpTest, AbandonDropsCallbacks) {
  Backend().SetFault("/main/hang", FaultStep{.hang = true});
  int calls = 0;
  std::vector<HttpHandle> handles;
  for (int i = 0; i < 3; ++i) {
    handles.push_back(
        Http().Send(HttpRequest::Get(Url("/main/hang")), {}, [&](const HttpReply&) { ++calls; }));
  }
  // One request is given up through its handle and the rest through the client, so AbandonAll also
  // runs after a request was abandoned singly.
  handles[0].Abandon();
  Http().AbandonAll();
  PumpFrames(5);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Http().InFlight(), 0u);
  for (const HttpHandle& h : handles) EXPECT_TRUE(h.IsAbandoned());
  Backend().ReleaseAll();
}

TEST_F(NetHttpTest, FiftyRequestsInFlightAllComplete) {
  constexpr int kCount = 50;
  Backend().SetFault("/main/echo", FaultStep{.delay = 50ms});
  std::vector<HttpHandle> handles;
  // A counter per request is needed, because a plain total of 50 could hide one callback that ran
  // twice and another that was lost.
  std::vector<int> calls(kCount, 0);
  for (int i = 0; i < kCount; ++i) {
    handles.push_back(Http().Send(HttpRequest::Get(Url("/main/echo?id=" + std::to_string(i)), 20), {},
                                  [&calls, i](const HttpReply&) { ++calls[i]; }));
  }
  // No pump has run yet, so a request counts as in flight from Send on, before any connection
  // exists.
  EXPECT_EQ(Http().InFlight(), static_cast<std::size_t>(kCount));
  ASSERT_TRUE(PumpUntil([&] { return Http().InFlight() == 0; }, 20s));
  for (int i = 0; i < kCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(calls[i], 1);
    ASSERT_EQ(handles[i].Reply().status, 200);
    auto json = nlohmann::json::parse(handles[i].Reply().body);
    // The id ties a reply to the handle that asked for it; two answers delivered to the wrong
    // handles would both have status 200 and pass the check above.
    EXPECT_EQ(json["data"]["params"]["id"], std::to_string(i));
  }
  EXPECT_EQ(Backend().RequestsTo("/main/echo").size(), static_cast<std::size_t>(kCount));
}

TEST_F(NetHttpTest, ProgressRisesToOne) {
  std::string big(256 * 1024, 'p');
  // The handler keeps its own copy of the body, so it does not refer to a local of this test that
  // may be gone before the handler is.
  Backend().On("GET", "/cdn/big.bin", [big](const standin::Request&, standin::State&) {
    return Reply::Text(200, big, "application/octet-stream");
  });
  // Half the body, then a pause: the half-way value is seen before the transfer ends.
  Backend().SetFault("/cdn/big.bin", FaultStep{.stall = 300ms});
  HttpHandle h = Http().Send(HttpRequest::Get(Url("/cdn/big.bin")));
  EXPECT_EQ(h.Progress(), 0.0f);
  // The server pauses after 131072 of 262144 bytes, which is a progress of 0.5. Waiting for 0.49
  // keeps the loop from hanging on an exact comparison of floats.
  ASSERT_TRUE(PumpUntil([&] { return h.Progress() >= 0.49f; }));
  EXPECT_FALSE(h.IsDone());
  EXPECT_NEAR(h.Progress(), 0.5f, 0.01f);
  ASSERT_TRUE(PumpUntil([&] { return h.IsDone(); }));
  EXPECT_EQ(h.Progress(), 1.0f);
  EXPECT_EQ(h.Reply().body.size(), big.size());
}

TEST_F(NetHttpTest, FileAddressesReadBelowTheDataFolderOnly) {
  // The explicit length of 11 keeps the zero byte and what follows it. Without it the string would
  // end after "PNG", at 4 bytes, and the test would not cover binary content.
  std::string bytes("\x89PNG\0\xff\x01 end", 11);
  std::filesystem::create_directories(DataDir() / "png");
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before anything reads it.
  std::ofstream(DataDir() / "png" / "a b.png", std::ios::binary) << bytes;
  bgtest::TempDir elsewhere;
  std::ofstream(elsewhere.Path() / "secret.txt") << "secret";
  std::filesystem::create_symlink(elsewhere.Path() / "secret.txt", DataDir() / "link.txt");

  std::string root = DataDir().string();
  // The good addresses need %20 decoded to match "a b.png", and may name no host or localhost. The
  // "/../" address and the link both start with the root as text but lead out of it, so comparing
  // the unresolved path with the root would not be enough to refuse them.
  struct Case {
    std::string url;
    bool ok;
  } cases[] = {
      {"file://" + root + "/png/a%20b.png", true},
      {"file://localhost" + root + "/png/a%20b.png", true},
      {"file://" + root + "/png/missing.png", false},
      {"file://" + root + "/png", false},  // a folder
      {"file://" + root + "/../" + elsewhere.Path().filename().string() + "/secret.txt", false},
      {"file://" + elsewhere.Path().string() + "/secret.txt", false},
      {"file://" + root + "/link.txt", false},  // a link leading out
      {"file://otherhost" + root + "/png/a%20b.png", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    HttpHandle h = Http().Send(HttpRequest::Get(c.url));
    // File reads keep the rule of network requests: Send does not finish them, the pump does. One
    // pump is enough here.
    EXPECT_FALSE(h.IsDone());
    Http().Pump();
    ASSERT_TRUE(h.IsDone());
    if (c.ok) {
      EXPECT_FALSE(h.Reply().error.has_value());
      // A file has no HTTP status of its own; a successful read reports 200.
      EXPECT_EQ(h.Reply().status, 200);
      EXPECT_EQ(h.Reply().body, bytes);
      EXPECT_EQ(h.Progress(), 1.0f);
    } else {
      // A refused address and a missing file look alike to the caller: a ConnectionError with an
      // error text and no body.
      EXPECT_EQ(h.Reply().outcome, HttpOutcome::ConnectionError);
      EXPECT_TRUE(h.Reply().error.has_value());
      EXPECT_TRUE(h.Reply().body.empty());
    }
  }

  // Without a root, even the address that was read successfully above fails.
  Http().Settings().fileRoot.clear();
  HttpHandle noRoot = Http().Send(HttpRequest::Get("file://" + root + "/png/a%20b.png"));
  Http().Pump();
  EXPECT_EQ(noRoot.Reply().error, std::string(errors::kFile));
}

TEST_F(NetHttpTest, LoopbackBypassesTheProxy) {
  bgtest::RefusingPort deadProxy;
  // This proxy refuses connections, so a request sent through it must fail. The 200 below
  // therefore shows that the loopback request went direct.
  Http().Settings().proxy = deadProxy.Url("");
  HttpReply loopback = SendAndWait(HttpRequest::Get(Url("/main/echo"), 10));
  EXPECT_EQ(loopback.status, 200);
  // Other hosts do use it (and so fail on the dead proxy without any name lookup leaving the machine).
  HttpReply outside = SendAndWait(HttpRequest::Get("http://game.example.invalid/x", 10));
  EXPECT_EQ(outside.error, std::string(errors::kCannotConnect));
}

TEST_F(NetHttpTest, HeadersThatCouldSplitTheRequestAreDropped) {
  // The capture has to exist before the request is sent, or the warnings counted at the end could
  // be missed.
  platform::LogCapture log;
  HttpReply reply = SendAndWait(HttpRequest::Get(Url("/main/echo"), 10)
                                    .Header("X-Ad", "ok")
                                    .Header("X-Evil", "a\r\nX-Injected: 1")
                                    .Header("Bad Name", "v"));
  EXPECT_EQ(reply.status, 200);
  auto seen = Backend().RequestsTo("/main/echo");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].HeaderValue("X-Ad"), "ok");
  // The line break in the value would end that header and start X-Injected as one of its own. The
  // header is dropped whole, not cut at the break, so neither name arrives.
  EXPECT_FALSE(seen[0].HeaderValue("X-Evil").has_value());
  EXPECT_FALSE(seen[0].HeaderValue("X-Injected").has_value());
  // One warning is for the value with the line break, the other for the name with a space, which
  // HTTP does not allow in a header name.
  EXPECT_EQ(log.Count(platform::LogType::Warning, "header"), 2u);
}

// A redirect goes only where the request's headers and body may go; a refused one is a failure
// that names why, and the target never sees the request.
TEST_F(NetHttpTest, RedirectsKeepHeadersAndBodiesOnTheirHost) {
  std::string otherHost = Url("/main/echo?from=away");
  otherHost.replace(otherHost.find("127.0.0.1"), 9, "localhost");
  auto moved = [](int status, std::string to) {
    // The status and target are captured by value, because the handler is called long after moved
    // has returned.
    return [status, to](const standin::Request&, standin::State&) {
      Reply r = Reply::Text(status, "moved");
      r.headers.push_back({"Location", to});
      return r;
    };
  };
  Backend().On("GET", "/main/hop", moved(302, "/main/echo?from=hop"));
  Backend().On("GET", "/main/away", moved(301, otherHost));
  Backend().On("GET", "/main/loop", moved(302, "/main/loop"));
  // In HTTP a 307 repeats the POST with its body, while a 303 asks for a GET instead. The client
  // refuses both after a Post.
  Backend().On("POST", "/main/hop", moved(307, "/main/echo"));
  Backend().On("POST", "/main/away", moved(303, otherHost));

  struct Case {
    const char* name;
    HttpRequest request;
    const char* refusal;  // null: followed to the echo
  };
  auto withAd = [](HttpRequest r) { return std::move(r.Header("X-Ad", "sig-1")); };
  auto never = [](HttpRequest r) {
    r.redirects = platform::HttpRedirects::Never;
    return r;
  };
  auto sameHost = [](HttpRequest r) {
    r.redirects = platform::HttpRedirects::SameHost;
    return r;
  };
  // The second and third cases share a target and differ in the header alone, which is what turns
  // the redirect into a refusal. A Post counts as having a body even when it is empty, and is
  // refused on its own host too.
  const Case cases[] = {
      {"same host, with a header", withAd(HttpRequest::Get(Url("/main/hop"), 10)), nullptr},
      {"another host, no header of its own", HttpRequest::Get(Url("/main/away"), 10), nullptr},
      {"another host, with a header", withAd(HttpRequest::Get(Url("/main/away"), 10)), "to another host"},
      {"a request that follows none", never(HttpRequest::Get(Url("/main/hop"), 10)), "follows none"},
      {"same host only, same host", sameHost(HttpRequest::Get(Url("/main/hop"), 10)), nullptr},
      {"same host only, another host", sameHost(HttpRequest::Get(Url("/main/away"), 10)), "to another host"},
      {"a body, same host", HttpRequest::Post(Url("/main/hop"), "{}", 10), "has a body"},
      {"a body, another host", HttpRequest::Post(Url("/main/away"), "", 10), "has a body"},
      {"a loop", HttpRequest::Get(Url("/main/loop"), 10), "too many redirects"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The backend outlives the cases, so an echo left over from an earlier one would spoil the
    // counts below.
    Backend().ClearRequests();
    HttpReply reply = SendAndWait(c.request);
    auto reached = Backend().RequestsTo("/main/echo");
    if (!c.refusal) {
      EXPECT_EQ(reply.status, 200);
      EXPECT_FALSE(reply.error.has_value());
      ASSERT_EQ(reached.size(), 1u);
      // A header the request carried must survive the redirect, and one it did not carry must not
      // appear.
      EXPECT_EQ(reached[0].HeaderValue("X-Ad"),
                c.request.headers.empty() ? std::nullopt : std::optional("sig-1"));
      // The "from" parameter comes from the query in the Location header, so finding it shows that
      // the target's full address was fetched.
      EXPECT_THAT(reply.Text(), testing::HasSubstr("\"from\":"));
    } else {
      EXPECT_EQ(reply.outcome, HttpOutcome::ConnectionError);
      ASSERT_TRUE(reply.error.has_value());
      // The error begins with the fixed text and names the reason after it, so the two parts are
      // checked separately.
      EXPECT_THAT(*reply.error, testing::StartsWith(std::string(errors::kRedirectRefused)));
      EXPECT_THAT(*reply.error, testing::HasSubstr(c.refusal));
      EXPECT_TRUE(reached.empty());
    }
  }
}

// A reply longer than the cap is dropped, whether or not the server announces its length.
TEST_F(NetHttpTest, RepliesPastTheCapFailWithoutBeingKept) {
  const std::string big(3 << 20, 'b');
  Backend().SetFault("/main/big", FaultStep{.status = 200, .body = big});
  Backend().SetFault("/main/slow", FaultStep{.status = 200, .body = big, .stall = 50ms});
  Backend().SetFault("/main/worse", FaultStep{.status = 500, .body = big});
  // A cap of 0 sets no limit from that side. A body exactly as long as the cap is kept: 3145728
  // bytes pass a cap of 3145728 and fail one of 3145727. With both caps set, a request's 8 MiB
  // does not lift the 1 MiB of the settings.
  struct Case {
    const char* path;
    std::size_t settingCap;
    std::size_t requestCap;
    bool kept;
  } cases[] = {
      {"/main/big", 0, 0, true},
      {"/main/big", big.size(), 0, true},
      {"/main/big", big.size() - 1, 0, false},
      {"/main/big", 0, 1 << 20, false},
      {"/main/big", 1 << 20, 8 << 20, false},
      {"/main/slow", 0, 1 << 20, false},
      {"/main/worse", 1 << 20, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.settingCap) + " " +
                 std::to_string(c.requestCap));
    Http().Settings().maxReplyBytes = c.settingCap;
    HttpRequest request = HttpRequest::Get(Url(c.path), 10);
    request.maxReplyBytes = c.requestCap;
    HttpReply reply = SendAndWait(request);
    if (c.kept) {
      EXPECT_FALSE(reply.error.has_value());
      EXPECT_EQ(reply.body.size(), big.size());
    } else {
      // This holds for the 500 answer too: passing the cap outranks the status, which would
      // otherwise make it a ProtocolError.
      EXPECT_EQ(reply.outcome, HttpOutcome::ConnectionError);
      EXPECT_THAT(reply.error, testing::Optional(testing::StartsWith(std::string(errors::kTooLarge))));
      EXPECT_TRUE(reply.body.empty());
    }
  }

  // A file read has the same cap.
  { std::ofstream(DataDir() / "big.bin", std::ios::binary) << big; }
  // The file request sets no cap itself, so the 1 MiB from the settings has to stop the 3 MiB
  // file.
  Http().Settings().maxReplyBytes = 1 << 20;
  HttpReply file = SendAndWait(HttpRequest::Get("file://" + (DataDir() / "big.bin").string()));
  EXPECT_THAT(file.error, testing::Optional(testing::StartsWith(std::string(errors::kTooLarge))));
}

TEST(NetHttpReply, TextReplacesInvalidUtf8AndBytesStayRaw) {
  // The literal is split after \xff because "b" is a hex digit and would be read as part of the
  // escape. In the surrogate case 0xED may not be followed by 0xA0, so the three bytes fail one by
  // one and give three replacements, while 0xE2 0x82 is a valid start that merely ends early and
  // gives one.
  struct Case {
    std::string body;
    std::string text;
  } cases[] = {
      {"plain", "plain"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},
      {"a\xff"
       "b",
       "a\xef\xbf\xbd"
       "b"},
      {"\xe2\x82", "\xef\xbf\xbd"},                              // cut sequence: one replacement
      {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},  // surrogate: not UTF-8
      {"\xf0\x9f\x98\x80!", "\xf0\x9f\x98\x80!"},
      {"", ""},
  };
  for (const Case& c : cases) {
    HttpReply r;
    r.body = c.body;
    EXPECT_EQ(r.Text(), c.text) << testing::PrintToString(c.body);
    // The raw size must not follow the text: the cut sequence stays 2 bytes although its
    // replacement takes 3.
    EXPECT_EQ(r.Bytes().size(), c.body.size());
  }
}

}  // namespace
