/*
 * Checks the request helpers from both ends: what the client was handed, kept in `sent`, and what
 * the back-end recorded on arrival. Most tests serve a reply, start a request on the fixture's
 * host, pump frames until the Outcome is done, then look at the callback text and the log. The
 * config tests add a layer that parses the reply into a model. The last group needs no back-end
 * and calls the small helpers for colour, screen shape and folders directly.
 */
#include "frame/net/net_utils.h"

#include <gtest/gtest.h>

#include "frame/net/net_support.h"
#include "platform/render/render.h"
#include "platform/system/screen.h"
#include "platform/ui/graphic.h"
#include "support/temp_dir.h"

namespace {

using frame::NetUtils;
using nettest::Outcome;
using platform::LogType;
using platform::StartTask;
using standin::Reply;

// Turns the coroutine-style helpers into one-line calls and ties them to the fixture's host, on
// which they run.
class NetUtilsTest : public nettest::NetTest {
 protected:
  void Post(const std::string& url, const std::string& body, Outcome& out) {
    StartTask(*host, NetUtils::SendPostRequest(url, body, out.OnSuccess(), out.OnFail()));
  }
  void Get(const std::string& url, std::optional<frame::QueryPairs> data, Outcome& out) {
    StartTask(*host, NetUtils::SendGetRequest(url, std::move(data), out.OnSuccess(), out.OnFail()));
  }
  void Serve(std::string method, std::string path, int status, std::string body) {
    Backend().On(method, path, [status, body](const standin::Request&, standin::State&) {
      return Reply::Text(status, body, "application/json");
    });
  }
};

// Covers the three ways to be not ready: no login, no header, neither. The fail action runs before
// the start call returns, so the checks need no pumping. The two kinds differ in their logging: a
// refused GET writes an error line, a refused POST nothing.
TEST_F(NetUtilsTest, RequestsBeforeLoginAndHeaderFailInsideTheStartCall) {
  struct Case {
    bool loggedIn;
    std::optional<std::string> header;
  };
  for (const Case& c : {Case{false, "h"}, Case{true, std::nullopt}, Case{false, std::nullopt}}) {
    SCOPED_TRACE(testing::Message() << "loggedIn=" << c.loggedIn << " header=" << c.header.has_value());
    // Assigning the fields is enough, as the ports read them afresh for each request.
    loggedIn = c.loggedIn;
    header = c.header;
    logs.Clear();
    Outcome post, get;
    Post(Url("/main/x"), "{}", post);
    EXPECT_EQ(post.fail, std::string(NetUtils::kPostRefusal));
    EXPECT_EQ(logs.Records().size(), 0u) << "a refused POST logs nothing";
    Get(Url("/main/x"), frame::QueryPairs{{"a", "1"}}, get);
    EXPECT_EQ(get.fail, std::string(NetUtils::kGetRefusal));
    EXPECT_EQ(logs.Count(LogType::Error, NetUtils::kGetRefusal), 1u);
    EXPECT_EQ(post.calls + get.calls, 2);
  }
  // A request that was merely delayed would show up during these frames.
  PumpFrames(3);
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(Backend().Requests().empty());
}

TEST_F(NetUtilsTest, PostSendsBodyTheAdHeaderUnchangedAndTheSecondHeader) {
  Serve("POST", "/main/echo", 200, "ok");
  Outcome out;
  Post(Url("/main/echo"), R"({"name":"Zoë"})", out);
  EXPECT_FALSE(out.Done()) << "the reply comes in a later frame";
  ASSERT_TRUE(PumpUntil([&] { return out.Done(); }));
  EXPECT_EQ(out.success, "ok");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].timeoutSeconds, NetUtils::kPostTimeoutSeconds);
  // The constant is compared with the request and the number as well, so changing the constant
  // alone fails here.
  EXPECT_EQ(sent[0].timeoutSeconds, 20);
  auto recorded = Backend().RequestsTo("/main/echo");
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].method, "POST");
  EXPECT_EQ(recorded[0].body, R"({"name":"Zoë"})");
  // The header value must arrive byte for byte, as its JSON text would be changed by any
  // re-encoding.
  EXPECT_EQ(recorded[0].HeaderValue(NetUtils::kAdHeaderName), *header);
  EXPECT_EQ(recorded[0].HeaderValue(NetUtils::kSecondHeaderName), std::string(NetUtils::kSecondHeaderValue));
}

TEST_F(NetUtilsTest, AnEmptyHeaderPassesAndAnEmptyBodySendsNone) {
  // An empty text still counts as a header being present; a missing one is a null value, which is
  // refused.
  header = "";
  Serve("POST", "/main/echo", 200, "");
  Outcome out;
  Post(Url("/main/echo"), "", out);
  ASSERT_TRUE(PumpUntil([&] { return out.Done(); }));
  EXPECT_EQ(out.success, "") << "200 with an empty body is a success with an empty text";
  auto recorded = Backend().RequestsTo("/main/echo");
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].body, "");
  // The client is handed the empty header; the transport drops empty header values on the wire.
  ASSERT_EQ(sent.size(), 1u);
  bool emptyHeader = false;
  for (const auto& h : sent[0].headers) emptyHeader |= h.name == NetUtils::kAdHeaderName && h.value.empty();
  EXPECT_TRUE(emptyHeader);
  // No length header is read as "0". A length of "1" would mean that a single byte was sent in
  // place of no body.
  EXPECT_NE(recorded[0].HeaderValue("Content-Length").value_or("0"), "1");
}

// Success means exactly 200, so even 201 and 204 take the fail path. The 204 case expects an empty
// text that is present, which differs from a fail action that never ran.
TEST_F(NetUtilsTest, OnlyStatus200SucceedsAndPostFailGetsTheReplyText) {
  struct Case {
    int status;
    std::string body;
    bool ok;
  };
  int n = 0;
  for (const Case& c : {Case{200, R"({"code":0})", true}, Case{500, "down", false}, Case{201, "made", false},
                        Case{204, "", false}, Case{404, "missing", false}}) {
    SCOPED_TRACE(c.status);
    // A new path for each case, status0 to status4, keeps the replies apart.
    std::string path = "/main/status" + std::to_string(n++);
    Serve("POST", path, c.status, c.body);
    Outcome out;
    Post(Url(path), "{}", out);
    ASSERT_TRUE(PumpUntil([&] { return out.Done(); }));
    EXPECT_EQ(out.calls, 1);
    if (c.ok) {
      EXPECT_EQ(out.success, c.body);
    } else {
      EXPECT_EQ(out.fail, c.body);
    }
  }
}

// In both cases there is no reply to pass on, so the caller gets an empty text and the cause is
// found in the log alone.
TEST_F(NetUtilsTest, RefusedAndTimedOutPostsFailWithAnEmptyTextAndLogTheError) {
  bgtest::RefusingPort refusing;
  Outcome refused;
  Post(refusing.Url("/main/x"), "{}", refused);
  ASSERT_TRUE(PumpUntil([&] { return refused.Done(); }));
  EXPECT_EQ(refused.fail, "");
  EXPECT_TRUE(logs.Contains(platform::http_errors::kCannotConnect));

  standin::FaultStep hang;
  hang.hang = true;
  Backend().SetFault("/main/hang", hang);
  Http().Settings().timeoutScale = 0.01;  // 20 s become 0.2 s
  Outcome timedOut;
  Post(Url("/main/hang"), "{}", timedOut);
  // The limit of 5 s leaves ample room over the scaled 0.2 s, so a slow machine doesn't fail the
  // test.
  ASSERT_TRUE(PumpUntil([&] { return timedOut.Done(); }, std::chrono::seconds(5)));
  EXPECT_EQ(timedOut.fail, "");
  EXPECT_TRUE(logs.Contains(platform::http_errors::kTimeout));
  Backend().ReleaseAll();
}

// API calls carry the advertisement header: a redirect, even to the same host, fails them, and so
// does a reply past their cap; either way with one log line and the target never asked.
TEST_F(NetUtilsTest, RedirectsAndOversizedRepliesFailWithOneLine) {
  for (const char* method : {"GET", "POST"}) {
    Backend().On(method, "/main/moved", [](const standin::Request&, standin::State&) {
      Reply r = Reply::Text(302, "");
      // A relative target stays on the same host, the mildest kind of redirect, and it is refused
      // all the same.
      r.headers.push_back({"Location", "/main/target"});
      return r;
    });
  }
  // One byte over the cap, with status 200, so the size is the sole reason to fail.
  Backend().SetFault(
      "/main/huge",
      standin::FaultStep{.status = 200, .body = std::string(NetUtils::kMaxReplyBytes + 1, ' ')});
  struct Case {
    bool post;
    const char* path;
    std::string_view error;
  } cases[] = {
      {false, "/main/moved", platform::http_errors::kRedirectRefused},
      {true, "/main/moved", platform::http_errors::kRedirectRefused},
      {false, "/main/huge", platform::http_errors::kTooLarge},
      {true, "/main/huge", platform::http_errors::kTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.post ? "POST " : "GET ") + c.path);
    logs.Clear();
    Outcome out;
    if (c.post) {
      Post(Url(c.path), "{}", out);
    } else {
      Get(Url(c.path), std::nullopt, out);
    }
    ASSERT_TRUE(PumpUntil([&] { return out.Done(); }));
    EXPECT_EQ(out.calls, 1);
    EXPECT_FALSE(out.success);
    EXPECT_EQ(logs.Count(LogType::Log, c.error), 1u);
    // The cause appears at the plain log level; a warning or error beside it would count as a
    // second report.
    EXPECT_EQ(logs.Count(LogType::Warning) + logs.Count(LogType::Error), 0u);
  }
  EXPECT_TRUE(Backend().RequestsTo("/main/target").empty());
}

// The pairs keep their given order, b before a. In the last value ë becomes its two UTF-8 bytes
// %C3%AB, @ becomes %40, a space %20 rather than a plus sign, and & becomes %26, so it can't be
// taken for a separator. In the reply, each "\/" is turned into "/" before the caller sees it.
TEST_F(NetUtilsTest, GetSendsEscapedPairsInInsertionOrderAndSubstitutesTheReply) {
  Serve("GET", "/main/list", 200, R"({"url":"https:\/\/cdn\/a.png"})");
  Outcome out;
  Get(Url("/main/list"), frame::QueryPairs{{"b", "2"}, {"a", "1"}, {"e-mail", "zoë@x.y & co"}}, out);
  ASSERT_TRUE(PumpUntil([&] { return out.Done(); }));
  EXPECT_EQ(out.success, R"({"url":"https://cdn/a.png"})");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].timeoutSeconds, 10);
  auto recorded = Backend().RequestsTo("/main/list");
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].query, "b=2&a=1&e-mail=zo%C3%AB%40x.y%20%26%20co");
  // Decoding on the server gives back the original text, so the escaping loses nothing.
  EXPECT_EQ(recorded[0].Param("e-mail"), "zoë@x.y & co");
  EXPECT_EQ(recorded[0].HeaderValue(NetUtils::kAdHeaderName), *header);
}

// No list and an empty list are different inputs: the first leaves the address alone, the second
// still adds the question mark.
TEST_F(NetUtilsTest, GetAddressWithoutDataAndWithAnEmptyList) {
  Serve("GET", "/main/plain", 200, "x");
  Outcome none, empty;
  Get(Url("/main/plain"), std::nullopt, none);
  Get(Url("/main/plain"), frame::QueryPairs{}, empty);
  ASSERT_TRUE(PumpUntil([&] { return none.Done() && empty.Done(); }));
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].url, Url("/main/plain"));
  EXPECT_EQ(sent[1].url, Url("/main/plain") + "?");
}

// Unlike a POST, a failed GET hands over a description of the error and keeps the reply body back.
// Status 201 is no error to the transport, so there is no description and the text is empty.
TEST_F(NetUtilsTest, FailedGetPassesTheErrorDescriptionNeverTheBody) {
  Serve("GET", "/main/missing", 404, "secret body");
  Serve("GET", "/main/created", 201, "made");
  Outcome missing, created;
  Get(Url("/main/missing"), std::nullopt, missing);
  Get(Url("/main/created"), std::nullopt, created);
  ASSERT_TRUE(PumpUntil([&] { return missing.Done() && created.Done(); }));
  ASSERT_TRUE(missing.fail.has_value());
  EXPECT_FALSE(missing.fail->empty());
  EXPECT_EQ(missing.fail->find("secret"), std::string::npos);
  EXPECT_EQ(created.fail, "") << "a status other than 200 without an error description";
}

TEST_F(NetUtilsTest, LogLinesHoldBodiesOnlyWhenVerbose) {
  Serve("POST", "/main/pay", 200, R"({"account":"pay-4711"})");
  // Runs quiet first, then verbose. Comparing each search result with `v` checks both directions:
  // bodies absent in the first round and present in the second.
  for (bool v : {false, true}) {
    SCOPED_TRACE(v);
    verbose = v;
    logs.Clear();
    Outcome out;
    Post(Url("/main/pay"), R"({"email":"zoe@example.com"})", out);
    ASSERT_TRUE(PumpUntil([&] { return out.Done(); }));
    EXPECT_EQ(logs.Count(LogType::Log, "/main/pay"), 1u);
    EXPECT_TRUE(logs.Contains("status=200"));
    EXPECT_EQ(logs.Contains("zoe@example.com"), v);
    EXPECT_EQ(logs.Contains("pay-4711"), v);
  }
}

TEST_F(NetUtilsTest, LoggedAddressesHoldNoQueryValuesEvenWhenVerbose) {
  Serve("GET", "/main/list", 200, "[]");
  for (bool v : {false, true}) {
    SCOPED_TRACE(v);
    verbose = v;
    logs.Clear();
    Outcome out;
    Get(Url("/main/list"), frame::QueryPairs{{"token", "tok-9137"}, {"page", "2"}}, out);
    ASSERT_TRUE(PumpUntil([&] { return out.Done(); }));
    // The names stay and the values are blanked, so the line still tells which parameters were
    // sent.
    EXPECT_TRUE(logs.Contains("/main/list?token=&page="));
    EXPECT_FALSE(logs.Contains("tok-9137"));
  }
}

// A ping skips the login and header checks that refuse other requests, and sends no advertisement
// header.
TEST_F(NetUtilsTest, PingSendsBeforeLoginWithoutHeaders) {
  loggedIn = false;
  header.reset();
  Serve("GET", "/track/click", 200, "");
  NetUtils::PingUrl(Url("/track/click?id=7"));
  // There is no callback to wait for, so the back-end's record shows when the ping has arrived.
  ASSERT_TRUE(PumpUntil([&] { return !Backend().RequestsTo("/track/click").empty(); }));
  auto recorded = Backend().RequestsTo("/track/click");
  EXPECT_EQ(recorded[0].query, "id=7");
  EXPECT_FALSE(recorded[0].HeaderValue(NetUtils::kAdHeaderName).has_value());
}

TEST_F(NetUtilsTest, InvokeWaitsScaledGameTime) {
  int runs = 0;
  engine.time().timeScale = 0.5f;
  StartTask(*host, NetUtils::Invoke(0.5f, [&] { ++runs; }));
  engine.Step(55);  // 0.92 s of real frames: 0.46 s of game time
  EXPECT_EQ(runs, 0);
  // Now 65 frames in all, about 1.08 s of real time and 0.54 s of game time, which is past the 0.5
  // s delay.
  engine.Step(10);
  EXPECT_EQ(runs, 1);
  engine.time().timeScale = 1;
}

// A configured picture is set within the call and the address is ignored. Without a picture and
// with an empty address the image stays as it was, and a null image is tolerated. None of the
// three calls may cause a request.
TEST_F(NetUtilsTest, SetCurrencyIconPrefersTheConfiguredPicture) {
  auto gold = std::make_shared<platform::Sprite>();
  frame::ports::CurrencyIcon.Set([gold](std::string_view sysCode) {
    return sysCode == "gold" ? gold : std::shared_ptr<platform::Sprite>();
  });
  auto* image = platform::GameObject::Create("icon", nullptr, true)->AddComponent<platform::Image>();
  NetUtils::SetCurrencyIcon(image, "gold", Url("/cdn/never.png"));
  EXPECT_EQ(image->sprite(), gold);
  EXPECT_TRUE(image->preserveAspect);
  auto* other = platform::GameObject::Create("other", nullptr, true)->AddComponent<platform::Image>();
  NetUtils::SetCurrencyIcon(other, "cash", "");
  EXPECT_EQ(other->sprite(), nullptr);
  NetUtils::SetCurrencyIcon(nullptr, "gold", "");
  PumpFrames(2);
  EXPECT_TRUE(Backend().Requests().empty());
}

// Fetches the config through the login, header and server address that the fixture supplies by its
// ports.
class NetUtilsConfigTest : public NetUtilsTest {
 protected:
  struct ConfigOutcome {
    int calls = 0;
    std::optional<frame::ConfigModel> model;
    std::optional<std::string> fail;
  };
  void Fetch(ConfigOutcome& out) {
    NetUtils::GetConfig(
        [&out](const frame::ConfigModel& m) {
          ++out.calls;
          out.model = m;
        },
        [&out](const std::string& s) {
          ++out.calls;
          out.fail = s;
        });
    // A failed assertion here returns from Fetch alone, so the calling test goes on with an
    // outcome that may be empty.
    ASSERT_TRUE(PumpUntil([&] { return out.calls > 0; }));
    // Exactly one of the two actions may run, and just once; both add to the same counter.
    EXPECT_EQ(out.calls, 1);
  }
  void ServeConfig(std::string body) {
    Serve("POST", "/main" + std::string(NetUtils::kConfigPath), 200, body);
  }
};

// The config travels as JSON text inside a JSON string, so it is dumped once for itself and once
// more within the reply. Parts missing from it must come out as null values rather than as default
// objects.
TEST_F(NetUtilsConfigTest, CodeZeroGivesTheModelWithAbsentPartsAbsent) {
  nlohmann::json config = {{"OKSpin",
                            {{"type", 0},
                             {"images", {"a.png"}},
                             {"AppKey", "k"},
                             {"home", {{"Placement", "home-1"}, {"isShow", 1}}}}},
                           {"WeMedia", {{"ShowURL", "s"}, {"ClickURL", "c"}}}};
  ServeConfig(nlohmann::json{{"code", 0}, {"data", {{"config", config.dump()}}}}.dump());
  ConfigOutcome out;
  Fetch(out);
  ASSERT_TRUE(out.model.has_value());
  ASSERT_TRUE(out.model->okSpin.has_value());
  EXPECT_EQ(out.model->okSpin->AppKey, "k");
  ASSERT_TRUE(out.model->okSpin->home.has_value());
  EXPECT_EQ(out.model->okSpin->home->Placement, "home-1");
  EXPECT_FALSE(out.model->okSpin->offerwall.has_value());
  EXPECT_FALSE(out.model->mirrovel.has_value());
  EXPECT_FALSE(out.model->sceneAd.has_value());
  EXPECT_EQ(out.model->weMedia->ClickURL, "c");
}

// Two kinds of failure: a readable reply with a code other than 0 passes on its message, or an
// empty text without one, and logs no error. A reply or inner config that can't be read gives the
// fixed parse text and an error line.
TEST_F(NetUtilsConfigTest, OtherCodesAndUnreadableRepliesFail) {
  struct Case {
    std::string reply;
    std::string fail;
    bool errorLine;
  };
  const std::string parse(NetUtils::kConfigParseError);
  // Brackets nested 200000 deep would exhaust the stack of a parser that recurses without a limit.
  // The text is used in the outer reply and in the inner config, as both get parsed.
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  for (const Case& c : {
           Case{R"({"code":3})", "", false},
           Case{R"({"code":2,"msg":"closed"})", "closed", false},
           Case{"<html>busy</html>", parse, true},
           Case{R"({"code":0,"data":{}})", parse, true},
           Case{R"({"code":0,"data":{"config":"{not json"}})", parse, true},
           Case{R"({"msg":"no code"})", parse, true},
           Case{R"({"code":0,"data":{"config":"x"},"deep":)" + deep + "}", parse, true},
           Case{R"({"code":0,"data":{"config":")" + deep + R"("}})", parse, true},
       }) {
    SCOPED_TRACE(c.reply.substr(0, 60));
    // The address is the same in each round, so the newest registration has to be the one that
    // answers.
    ServeConfig(c.reply);
    logs.Clear();
    ConfigOutcome out;
    Fetch(out);
    EXPECT_FALSE(out.model.has_value());
    EXPECT_EQ(out.fail, c.fail);
    EXPECT_EQ(logs.Count(LogType::Error) > 0, c.errorLine);
    // The deep replies are over 400000 characters long, so a line that quoted them whole would
    // break this limit.
    for (const auto& r : logs.Records()) EXPECT_LT(r.message.size(), 300u);
  }
}

// The failure action still gets the reply text; the log line has only its size unless verbose.
TEST_F(NetUtilsConfigTest, AFailedReplyIsLoggedByItsSizeUnlessVerbose) {
  Serve("POST", "/main" + std::string(NetUtils::kConfigPath), 500, "account pay-4711");
  for (bool v : {false, true}) {
    SCOPED_TRACE(v);
    verbose = v;
    logs.Clear();
    ConfigOutcome out;
    Fetch(out);
    EXPECT_EQ(out.fail, "account pay-4711");
    EXPECT_EQ(logs.Contains("pay-4711"), v);
    // "account pay-4711" has 7 + 1 + 8 = 16 characters. The size stands in for the text, so a line
    // has one or the other.
    EXPECT_EQ(logs.Contains("(16 bytes)"), !v);
  }
}

// Two digits per channel, alpha last, in either letter case: "80" is 128, hence 128/255. Bad input
// returns white and logs one error, so the empty, the short and the non-hex text make 3.
TEST(NetUtilsHelpersTest, HexToColorReadsRrggbbaaAndRejectsShortTexts) {
  platform::Log::SetEchoToStderr(false);
  platform::LogCapture logs;
  platform::Color c = NetUtils::HexToColor("ff000080");
  EXPECT_FLOAT_EQ(c.r, 1);
  EXPECT_FLOAT_EQ(c.g, 0);
  EXPECT_FLOAT_EQ(c.b, 0);
  EXPECT_FLOAT_EQ(c.a, 128.0f / 255.0f);
  EXPECT_EQ(NetUtils::HexToColor("00FF00FF"), platform::Color(0, 1, 0, 1));
  EXPECT_EQ(logs.Count(LogType::Error), 0u);
  for (const char* bad : {"", "FF00", "GG0000FF"}) {
    EXPECT_EQ(NetUtils::HexToColor(bad), platform::Color::white) << bad;
  }
  EXPECT_EQ(logs.Count(LogType::Error), 3u);
  // There is no fixture here to turn the echo back on, so the test does it for those that follow.
  platform::Log::SetEchoToStderr(true);
}

TEST(NetUtilsHelpersTest, IsPhoneNeedsMoreThanOneAndAHalf) {
  testsupport::FreshProcessState fresh;
  // 1620 / 1080 is exactly 1.5, which isn't enough; 1920 / 1080 is about 1.78 and counts as a
  // phone.
  platform::Screen::SetSize(1080, 1620);
  EXPECT_FALSE(NetUtils::IsPhone());
  platform::Screen::SetSize(1080, 1920);
  EXPECT_TRUE(NetUtils::IsPhone());
}

TEST(NetUtilsHelpersTest, DeleteADirectoryRemovesATreeAndReportsAMissingOne) {
  testsupport::ScopedTempDir dir;
  dir.Write("cache/a.txt", "a");
  dir.Write("cache/sub/deeper/b.txt", "b");
  EXPECT_TRUE(NetUtils::DeleteADirectory((dir.path() / "cache").string()));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "cache"));
  // The second call meets a folder that is already gone and reports false, so false doesn't mean
  // that something was left behind.
  EXPECT_FALSE(NetUtils::DeleteADirectory((dir.path() / "cache").string()));
  dir.Write("file.txt", "x");
  EXPECT_FALSE(NetUtils::DeleteADirectory((dir.path() / "file.txt").string())) << "not a folder";
}

}  // namespace
