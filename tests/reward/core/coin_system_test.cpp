#include "reward/core/coin_system.h"
#include "reward/core/ports.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bridge/offdevice/platform_util_default.h"
#include "bridge/platform_util.h"
#include "platform/data/date_time.h"
#include "platform/data/files.h"
#include "platform/data/resources.h"
#include "platform/data/settings.h"
#include "platform/text/culture.h"
#include "reward/core/config_support.h"
#include "reward/core/sdk_config.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

using Mall = reward::ports::CurrencyMall;

using reward::CoinSysConfig;
using reward::CoinSysCreditsModel;
using reward::CoinSysModel;
using reward::CustomCoinModel;
using reward::ScoreInfoSys;
using reward::ScoreSysModel;

// Keeps every coin-system call with its callback; a test answers when it likes.
class CoinDevice : public bridge::PlatformUtilDefault {
 public:
  // One recorded call: a short operation name, the arguments in the order the device got them, and
  // the callback, which a test may run more than once.
  struct Call {
    std::string op;
    std::vector<std::string> args;
    bridge::TextAction callback;
  };
  void GetCoinConfigList(bridge::TextAction callback) override { calls.push_back({"list", {}, callback}); }
  void GetUserCoinInfo(const std::string& sysCode, bridge::TextAction callback) override {
    calls.push_back({"balance", {sysCode}, callback});
  }
  void GenerateCoinSysCode(const std::string& sysCode, bridge::TextAction callback) override {
    calls.push_back({"generate", {sysCode}, callback});
  }
  void GetUserCoinInfoSysCode(const std::string& sysCode, const std::string& coinCode,
                              bridge::TextAction callback) override {
    calls.push_back({"byCode", {sysCode, coinCode}, callback});
  }
  void AddUserScore(const std::string& sysCode, const std::string& coinCode, const std::string& backup,
                    const std::string& coinCount, bridge::TextAction callback) override {
    calls.push_back({"add", {sysCode, coinCode, backup, coinCount}, callback});
  }
  void SubUserScore(const std::string& sysCode, const std::string& coinCode, const std::string& backup,
                    const std::string& coinCount, bridge::TextAction callback) override {
    calls.push_back({"sub", {sysCode, coinCode, backup, coinCount}, callback});
  }
  std::vector<Call> calls;
};

// Builds a success reply: the status, a bar, then the payload.
std::string Ok(const std::string& payload) {
  return std::string(bridge::kSuccessStatus) + "|" + payload;
}
// A bare failure status, with no bar and no payload.
std::string No() {
  return std::string(bridge::kFailureStatus);
}

class CoinSystemTest : public testsupport::EngineTest {
 protected:
  // The replacements go in before a test body runs, so the first access to settings, clock, assets
  // or device already meets them.
  CoinSystemTest() {
    platform::Settings::SetCurrent(std::make_shared<platform::Settings>(data.path() / "settings.db"));
    platform::WallClock::SetCurrent(clock);
    platform::Files::SetAssetsPath(assets.path());
    bridge::PlatformUtil::SetInstance(device);
  }
  // The settings object is process-wide and its file lies in this fixture's temporary directory,
  // so it is let go before that directory is removed.
  ~CoinSystemTest() override { platform::Settings::SetCurrent(nullptr); }
  // Takes the rows as JSON text: "[]" becomes {"currencyConfig":[]}. Both the parsed configuration
  // and the resource cache are dropped after the write; if either stayed, a test that calls this
  // twice could go on reading the earlier rows.
  void UseCoinRows(const std::string& rows) {
    assets.Write("config/SDKConfig.json", R"({"currencyConfig":)" + rows + "}");
    reward::SDKConfig::Reset();
    platform::Resources::ClearCache();
  }
  // Returns copies in the order of the calls, so a test can hold on to the callbacks while the
  // device records further calls.
  std::vector<CoinDevice::Call> CallsOf(const std::string& op) const {
    std::vector<CoinDevice::Call> out;
    for (const auto& c : device->calls)
      if (c.op == op) out.push_back(c);
    return out;
  }

  testsupport::ScopedTempDir data;
  testsupport::ScopedTempDir assets;
  std::shared_ptr<platform::FakeWallClock> clock = std::make_shared<platform::FakeWallClock>(
      platform::DateTime(2026, 3, 1, 10, 0, 0, 0, platform::DateTimeKind::Utc));
  std::shared_ptr<CoinDevice> device = std::make_shared<CoinDevice>();
};

// What reached the caller of one request.
struct Outcome {
  // Counts rather than flags, so that an action run twice is noticed.
  int successes = 0;
  int fails = 0;
  std::string seen;  // a field of the record, to show it was read
};

TEST_F(CoinSystemTest, EveryRequestAnswersAtMostOneActionAndOnlyWithAReadableRecord) {
  // One request kind, wired so that its actions write into an Outcome, with a payload it can read
  // and the text expected from that payload.
  struct Op {
    const char* name;
    std::function<void(Outcome&)> send;
    std::string goodPayload;
    std::string expectSeen;
    // False for the one request that hands its payload on as plain text and so cannot fail on
    // broken JSON.
    bool readsRecord;
  };
  const Op ops[] = {
      {"configuration list",
       [](Outcome& o) {
         ScoreSysModel::GetCoinConfigList(
             [&o](const std::vector<CoinSysConfig>& list) {
               ++o.successes;
               for (const auto& c : list) o.seen += c.sysCode + ",";
             },
             [&o] { ++o.fails; });
       },
       R"([{"sysCode":"A","withdrawAble":1},{"sysCode":"B","convertCoin":2.5}])", "A,B,", true},
      {"balance",
       [](Outcome& o) {
         ScoreSysModel::GetUserCoinInfo(
             "A",
             [&o](const CoinSysModel& m) {
               ++o.successes;
               o.seen = m.sysCode + "=" + std::to_string(static_cast<int>(m.coin));
             },
             [&o] { ++o.fails; });
       },
       R"({"coin":120,"sysCode":"A","balance":"1.2"})", "A=120", true},
      {"new system code",
       [](Outcome& o) {
         ScoreSysModel::GenerateCoinSysCode(
             "A",
             [&o](const CoinSysConfig& c) {
               ++o.successes;
               o.seen = c.sysCode;
             },
             [&o] { ++o.fails; });
       },
       R"({"sysCode":"NEW","configName":"gold"})", "NEW", true},
      {"balance by coin code",
       [](Outcome& o) {
         ScoreSysModel::GetUserCoinInfoSysCode(
             "A", "C",
             [&o](const std::string& payload) {
               ++o.successes;
               o.seen = payload;
             },
             [&o] { ++o.fails; });
       },
       "raw text", "raw text", false},
      {"add",
       [](Outcome& o) {
         ScoreSysModel::AddUserScore(
             "A", "C", "note", 5,
             [&o](const CoinSysCreditsModel& r) {
               ++o.successes;
               o.seen = r.userCoinDetail.requestNo;
             },
             [&o] { ++o.fails; });
       },
       R"({"optCoin":5,"userCoin":{"sysCode":"A"},"userCoinDetail":{"requestNo":"R1","actualCoin":5}})", "R1",
       true},
      {"subtract",
       [](Outcome& o) {
         ScoreSysModel::SubUserScore(
             "A", "C", "note", 5,
             [&o](const CoinSysCreditsModel& r) {
               ++o.successes;
               o.seen = r.userCoin.sysCode;
             },
             [&o] { ++o.fails; });
       },
       R"({"optCoin":-5,"userCoin":{"sysCode":"A"}})", "A", true},
  };
  // The third value is for replies that must run neither action.
  enum Expect { kSuccess, kFail, kNothing };
  for (const Op& op : ops) {
    // The replies are built from the payload of the current request kind, so this table is made
    // anew for each one.
    struct Case {
      const char* name;
      std::string reply;
      Expect expect;
    };
    // The status decides first: a failure fails even with a good payload behind it, and an unknown
    // or empty status runs nothing. Under a success, the text after the first bar is the payload
    // and further parts are ignored, while a missing payload counts as a failure.
    const Case cases[] = {
        {"success", Ok(op.goodPayload), kSuccess},
        {"success with extra parts", Ok(op.goodPayload) + "|more", kSuccess},
        {"failure", No(), kFail},
        {"failure with a payload", No() + "|" + op.goodPayload, kFail},
        {"unknown status", "pending|" + op.goodPayload, kNothing},
        {"empty reply", "", kNothing},
        {"success without a payload", std::string(bridge::kSuccessStatus), kFail},
        {"success with broken JSON", Ok("{\"sysCode\":"), op.readsRecord ? kFail : kSuccess},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(op.name) + ": " + c.name);
      device->calls.clear();
      logs.Clear();
      Outcome o;
      op.send(o);
      // The request must reach the device exactly once before its callback can be taken from the
      // list.
      ASSERT_EQ(device->calls.size(), 1u);
      // The reply is delivered inside this call, so the outcome can be checked on the next line.
      device->calls[0].callback(c.reply);
      EXPECT_EQ(o.successes, c.expect == kSuccess ? 1 : 0);
      EXPECT_EQ(o.fails, c.expect == kFail ? 1 : 0);
      // Only the plain row compares the text: for the raw text request broken JSON is a success
      // too, but with a different payload.
      if (c.expect == kSuccess && std::string(c.name) == "success") {
        EXPECT_EQ(o.seen, op.expectSeen);
      }
      // A success the record of which cannot be used is told in the log once.
      if (c.expect == kFail && c.reply.rfind(bridge::kSuccessStatus, 0) == 0) {
        // The search from position 0 is a prefix test, which leaves the rows "success without a
        // payload" and, for requests that read a record, "success with broken JSON".
        EXPECT_EQ(logs.Count(platform::LogType::Error), 1u);
      }
    }
  }
}

TEST_F(CoinSystemTest, TheConfigurationListIsKeptWithoutACallerAndSurvivesAFailure) {
  // With both actions null the reply must still be read, because the list is stored for others and
  // not just handed to the caller.
  ScoreSysModel::GetCoinConfigList(nullptr, nullptr);
  ASSERT_EQ(device->calls.size(), 1u);
  // Sending alone stores nothing; the list appears with the reply.
  EXPECT_FALSE(ScoreInfoSys::coinConfigArr);
  device->calls[0].callback(
      Ok(R"([{"configName":"gold","icon":"u","sysCode":"G","withdrawAble":1,"convertCoin":0.5}])"));
  ASSERT_TRUE(ScoreInfoSys::coinConfigArr);
  ASSERT_EQ(ScoreInfoSys::coinConfigArr->size(), 1u);
  const CoinSysConfig& row = (*ScoreInfoSys::coinConfigArr)[0];
  EXPECT_EQ(row.configName, "gold");
  EXPECT_EQ(row.icon, "u");
  EXPECT_EQ(row.withdrawAble, 1);
  EXPECT_DOUBLE_EQ(row.convertCoin, 0.5);

  // A failure, a broken list and a record where a list belongs keep the list.
  for (const std::string& reply : {No(), Ok("[{"), Ok(R"({"sysCode":"X"})")}) {
    SCOPED_TRACE(reply);
    int fails = 0;
    ScoreSysModel::GetCoinConfigList(nullptr, [&] { ++fails; });
    // The newest call is the one sent in this round; older ones stay in the list.
    device->calls.back().callback(reply);
    EXPECT_EQ(fails, 1);
    ASSERT_TRUE(ScoreInfoSys::coinConfigArr);
    // Still the row of the first reply: a list is replaced only once the new one has been read in
    // full.
    EXPECT_EQ((*ScoreInfoSys::coinConfigArr)[0].sysCode, "G");
  }
}

TEST_F(CoinSystemTest, AmountsGoToTheDeviceInItsNumberFormat) {
  // The culture is shared by the whole process, so the one in force is remembered here and put
  // back at the end.
  const platform::text::Culture& saved = platform::text::Culture::Current();
  struct Case {
    const char* culture;
    double amount;
    const char* text;
  };
  // The decimal mark follows the culture, 2.5 becoming "2,5" in German, but thousands are not
  // grouped in either one.
  const Case cases[] = {
      {"en-US", 1000, "1000"},
      {"en-US", 2.5, "2.5"},
      {"de-DE", 2.5, "2,5"},
      {"de-DE", 1000, "1000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.culture) + " " + c.text);
    const platform::text::Culture* culture = platform::text::Culture::Find(c.culture);
    // Must stop the test here, as the next statement dereferences the pointer.
    ASSERT_NE(culture, nullptr);
    platform::text::Culture::SetCurrent(*culture);
    device->calls.clear();
    ScoreSysModel::AddUserScore("S", "C", "why", c.amount, nullptr, nullptr);
    ScoreSysModel::SubUserScore("S", "C", "why", c.amount, nullptr, nullptr);
    ASSERT_EQ(device->calls.size(), 2u);
    // Adding and subtracting pass the same four arguments in the same order, and the subtracted
    // amount goes out without a minus sign.
    for (const auto& call : device->calls)
      EXPECT_EQ(call.args, (std::vector<std::string>{"S", "C", "why", c.text}));
  }
  platform::text::Culture::SetCurrent(saved);
}

TEST_F(CoinSystemTest, ACreditWithoutASuccessActionIsNotReadButAFailureStillRunsFail) {
  int fails = 0;
  ScoreSysModel::AddUserScore("S", "C", "b", 1, nullptr, [&] { ++fails; });
  // With nobody to receive the record the payload is not parsed, so text that is not JSON causes
  // neither a failure nor an error line.
  device->calls[0].callback(Ok("not json"));
  // The same reply does count as a failure when a success action is given; here it must stay
  // silent.
  device->calls[0].callback(std::string(bridge::kSuccessStatus));
  EXPECT_EQ(fails, 0);
  EXPECT_EQ(logs.Count(platform::LogType::Error), 0u);
  // An explicit failure status does not depend on the success action.
  device->calls[0].callback(No());
  EXPECT_EQ(fails, 1);
}

TEST_F(CoinSystemTest, AllBalancesAreAskedPerCoinRowAndFiledUnderTheCodeTheyCarry) {
  std::vector<std::pair<std::string, double>> heard;
  // The listener gets the code and the coins of each stored balance, in the order the answers
  // arrive.
  ScoreInfoSys::scoreSyncListener.Add([&](std::string code, double coin) { heard.emplace_back(code, coin); });

  // No rows: nothing is asked.
  UseCoinRows("[]");
  ScoreInfoSys::UpdateUserAllScoreInfo();
  EXPECT_TRUE(device->calls.empty());

  UseCoinRows(R"([{"sysCode":"A"},{"sysCode":"B"},{"sysCode":"C"}])");
  ScoreInfoSys::UpdateUserAllScoreInfo();
  // The copies keep the three callbacks at hand, so they can be answered out of order and one of
  // them twice.
  const auto asked = CallsOf("balance");
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].args[0], "A");
  EXPECT_EQ(asked[1].args[0], "B");
  EXPECT_EQ(asked[2].args[0], "C");

  // Answers in their own order; the one for row A names another code; B fails.
  asked[2].callback(Ok(R"({"coin":3,"sysCode":"C"})"));
  asked[1].callback(No());
  // Sent for row A but carrying the code Z: the record is filed by the code in the answer, not by
  // the one asked for.
  asked[0].callback(Ok(R"({"coin":7,"sysCode":"Z","totalAdd":9})"));
  // Two entries for three answers: the failed one for B is not announced.
  EXPECT_EQ(heard, (std::vector<std::pair<std::string, double>>{{"C", 3}, {"Z", 7}}));
  EXPECT_FALSE(ScoreInfoSys::GetUserScoreInfoBySysCode("A"));
  EXPECT_FALSE(ScoreInfoSys::GetUserScoreInfoBySysCode("B"));
  ASSERT_TRUE(ScoreInfoSys::GetUserScoreInfoBySysCode("Z"));
  EXPECT_DOUBLE_EQ(ScoreInfoSys::GetUserScoreInfoBySysCode("Z")->totalAdd, 9);

  // A later answer for the same code replaces the record whole.
  asked[2].callback(Ok(R"({"coin":4,"sysCode":"C","balance":"x"})"));
  ASSERT_TRUE(ScoreInfoSys::GetUserScoreInfoBySysCode("C"));
  EXPECT_DOUBLE_EQ(ScoreInfoSys::GetUserScoreInfoBySysCode("C")->coin, 4);
  EXPECT_EQ(ScoreInfoSys::GetUserScoreInfoBySysCode("C")->balance, "x");
  // C and Z only. The second answer for C replaced its entry instead of adding one, and looking up
  // A and B created none.
  EXPECT_EQ(ScoreInfoSys::coinModelDic.size(), 2u);
}

TEST_F(CoinSystemTest, UpdateScoreChangesOnlyCachedBalancesAndAlwaysTellsTheListeners) {
  std::vector<std::pair<std::string, double>> heard;
  ScoreInfoSys::scoreSyncListener.Add([&](std::string code, double coin) { heard.emplace_back(code, coin); });
  // A balance placed in the cache by hand: 10 coins under "G", with a totalAdd of 1 that must
  // outlive the update.
  ScoreInfoSys::coinModelDic["G"] = CoinSysModel{10, "G", 1, 2, "b"};

  // Not in the cache: the listeners hear of it, but no entry is made.
  ScoreInfoSys::UpdateScore("N", 5);
  ScoreInfoSys::UpdateScore("g", 6);  // codes compare exactly
  ScoreInfoSys::UpdateScore("G", 25.5);
  EXPECT_EQ(heard, (std::vector<std::pair<std::string, double>>{{"N", 5}, {"g", 6}, {"G", 25.5}}));
  // Checked before the lookups by index below, since indexing a map creates a missing entry.
  EXPECT_EQ(ScoreInfoSys::coinModelDic.size(), 1u);
  EXPECT_DOUBLE_EQ(ScoreInfoSys::coinModelDic["G"].coin, 25.5);
  EXPECT_DOUBLE_EQ(ScoreInfoSys::coinModelDic["G"].totalAdd, 1);
  // Updating a score is purely local; the device is neither asked nor told.
  EXPECT_TRUE(device->calls.empty());
}

TEST_F(CoinSystemTest, InitReloadsTheListAndEveryBalance) {
  UseCoinRows(R"([{"sysCode":"A"},{"sysCode":"B"}])");
  ScoreInfoSys::InitUserScoreInfo();
  // One list call and one balance call for each of the two rows. All three are out before any
  // reply, so the balances are asked from the configured rows and do not wait for the list.
  ASSERT_EQ(device->calls.size(), 3u);
  EXPECT_EQ(device->calls[0].op, "list");
  EXPECT_EQ(device->calls[1].op, "balance");
  EXPECT_EQ(device->calls[2].args[0], "B");
  device->calls[0].callback(Ok(R"([{"sysCode":"A"}])"));
  // Only B is answered, A is left open: a balance is stored as soon as its own reply comes.
  device->calls[2].callback(Ok(R"({"coin":2,"sysCode":"B"})"));
  ASSERT_TRUE(ScoreInfoSys::coinConfigArr);
  // The list takes its single row from the device's reply, not from the two rows in the
  // configuration file.
  EXPECT_EQ(ScoreInfoSys::coinConfigArr->size(), 1u);
  ASSERT_TRUE(ScoreInfoSys::GetUserScoreInfoBySysCode("B"));
}

// The custom coins against the stand-in main server.
class CustomCoinTest : public configtest::ConfigTest {
 protected:
  void SetUp() override { configtest::ConfigTest::SetUp(); }
  void TearDown() override { configtest::ConfigTest::TearDown(); }
  // Connects the three mall ports to this fixture's fields. Tests that skip this call see how the
  // model behaves with the ports unset.
  void LinkMall() {
    Mall::GameCoinShowRate.Set([this] { return showRate; });
    Mall::SetGameCoinShowRate.Set([this](double r) { showRate = r; });
    Mall::SetGameCoin.Set([this](double c) { gameCoins.push_back(c); });
  }
  static std::string PathOf(std::string_view path) { return "/main" + std::string(path); }
  // Runs one request and returns every value finish received.
  std::vector<double> Run(void (*request)(CustomCoinModel::Finish)) {
    // Collects values in a list so that a second finish shows up as a second element; after a
    // timeout the list is empty and the check below fails.
    std::vector<double> got;
    request([&](double v) { got.push_back(v); });
    EXPECT_TRUE(PumpUntil([&] { return !got.empty(); }));
    PumpFrames(2);
    return got;
  }

  // The rate the mall reports before a request; tests compare with it to see whether a reply
  // changed it.
  double showRate = 100;
  std::vector<double> gameCoins;
};

TEST_F(CustomCoinTest, ACreditIsShownAtTheStoredRateAndStoresTheNewTotal) {
  LinkMall();
  Script("POST", PathOf(CustomCoinModel::kAddCoinPath),
         {standin::Reply::Ok({{"addCoin", 50}, {"totalCoin", 750}, {"showRate", 3}})});
  // 50 added coins times the stored rate of 100 give 5000; the 3 in the reply plays no part.
  EXPECT_EQ(Run(CustomCoinModel::ReqAddCoin), std::vector<double>{5000});
  // The total goes to the mall as it stands in the reply, not multiplied by the rate.
  EXPECT_EQ(gameCoins, std::vector<double>{750});
  EXPECT_DOUBLE_EQ(showRate, 100);  // a credit does not change the rate
  const auto sent = Backend().RequestsTo(PathOf(CustomCoinModel::kAddCoinPath));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, CustomCoinModel::kRequestBody);
  EXPECT_EQ(sent[0].HeaderValue(frame::NetUtils::kAdHeaderName), *header);
}

TEST_F(CustomCoinTest, TheTotalStoresOnlyAPositiveRate) {
  LinkMall();
  struct Case {
    const char* name;
    nlohmann::json data;
    double total;
    double rate;
  };
  // A missing, zero or negative rate leaves the stored 100 alone, while the total is still
  // delivered. It is never scaled: 12.5 stays 12.5 with a rate of 7.
  const Case cases[] = {
      {"rate given", {{"totalCoin", 12.5}, {"showRate", 7}}, 12.5, 7},
      {"rate 0", {{"totalCoin", 30}, {"showRate", 0}}, 30, 100},
      {"negative rate", {{"totalCoin", 30}, {"showRate", -2}}, 30, 100},
      {"no rate", {{"totalCoin", 8}}, 8, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first row stores a rate of 7, which would otherwise be carried into the next rows.
    showRate = 100;
    Script("POST", PathOf(CustomCoinModel::kTotalCoinPath), {standin::Reply::Ok(c.data)});
    EXPECT_EQ(Run(CustomCoinModel::ReqTotalCoin), std::vector<double>{c.total});
    EXPECT_DOUBLE_EQ(showRate, c.rate);
  }
  // This request only hands the total to its finish; storing it in the mall is left to the caller.
  EXPECT_TRUE(gameCoins.empty());
}

TEST_F(CustomCoinTest, RefusedBrokenOrIncompleteRepliesGiveZeroOnceAndChangeNothing) {
  LinkMall();
  struct Case {
    const char* name;
    standin::Reply reply;
  };
  // Most replies carry fields for both requests, so one row can serve the credit and the total.
  // The refused row holds usable amounts, which shows that the status alone is enough to reject
  // it.
  const Case cases[] = {
      {"refused", standin::Reply::Error(3, "no", {{"addCoin", 50}, {"totalCoin", 9}, {"showRate", 4}})},
      {"status 500", standin::Reply::Text(500, "boom")},
      {"not JSON", standin::Reply::Text(200, "<html>")},
      {"no code", standin::Reply::Json(200, {{"data", {{"addCoin", 1}, {"totalCoin", 1}}}})},
      {"no data", standin::Reply::Json(200, {{"code", 0}})},
      {"amount missing", standin::Reply::Ok({{"showRate", 4}})},
      {"amount not a number", standin::Reply::Ok({{"addCoin", "x"}, {"totalCoin", "y"}, {"showRate", 4}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Script("POST", PathOf(CustomCoinModel::kAddCoinPath), {c.reply});
    Script("POST", PathOf(CustomCoinModel::kTotalCoinPath), {c.reply});
    EXPECT_EQ(Run(CustomCoinModel::ReqAddCoin), std::vector<double>{0});
    EXPECT_EQ(Run(CustomCoinModel::ReqTotalCoin), std::vector<double>{0});
    EXPECT_TRUE(gameCoins.empty());
    // Some of these replies contain a positive rate of 4, yet it is not stored when the reply is
    // refused or its total cannot be read.
    EXPECT_DOUBLE_EQ(showRate, 100);
  }
}

TEST_F(CustomCoinTest, WithoutTheMallACreditCountsOneToOneAndSaysSoOnce) {
  Script("POST", PathOf(CustomCoinModel::kAddCoinPath),
         {standin::Reply::Ok({{"addCoin", 50}, {"totalCoin", 9}})});
  // No ports are set in this test, so the model multiplies by its own fallback rate and still
  // answers.
  EXPECT_EQ(Run(CustomCoinModel::ReqAddCoin), std::vector<double>{50 * CustomCoinModel::kFallbackShowRate});
  EXPECT_EQ(Run(CustomCoinModel::ReqAddCoin), std::vector<double>{50 * CustomCoinModel::kFallbackShowRate});
  // Two credits but one line for each missing port: the notice is not repeated.
  EXPECT_EQ(logs.Count(platform::LogType::Log, "show rate not linked"), 1u);
  EXPECT_EQ(logs.Count(platform::LogType::Log, "balance store not linked"), 1u);
}

TEST_F(CustomCoinTest, TheBalanceStoreAsksForTheTotalWhenTheEntryConfigurationSaysSo) {
  // Both replies are scripted before the balance store starts, because it asks for the entry
  // configuration first and for the total afterwards.
  Script("POST", EntryPath(), {standin::Reply::Ok({{"needCustomCoin", 1}})});
  Script("POST", PathOf(CustomCoinModel::kTotalCoinPath), {standin::Reply::Ok({{"totalCoin", 42}})});
  LinkMall();
  reward::FrameConst::loginInfo->configDto.gameScenesMap.Balance = 1;
  reward::UserScoreInfo::InitUserScoreInfo();
  ASSERT_TRUE(PumpUntil([&] { return !gameCoins.empty(); }));
  // The total request itself stores nothing in the mall, so this 42 shows that the balance store
  // passed it on.
  EXPECT_EQ(gameCoins, std::vector<double>{42});
}

}  // namespace
