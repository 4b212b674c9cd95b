#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/settings.h"
#include "platform/text/culture.h"
#include "reward/cashout/ports.h"
#include "reward/core/ports.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/malls/mall_fixture.h"
#include "reward/extensions/malls/qn_currency_mall_model.h"
#include "reward/extensions/malls/qn_points_mall_model.h"

namespace {

using malltest::kCurrencyPagePath;
using malltest::kCurrencySignPath;
using malltest::kEnvelopePath;
using malltest::kPagePath;
using malltest::kRecordPath;
using malltest::kSignPath;
using reward::ExtendsSceneType;
using reward::QnCurrencyMallModel;
using reward::QnPointsMallModel;
using reward::UserScoreInfo;

class PointsMallTest : public malltest::MallTest {
 protected:
  QnPointsMallModel& Model() { return QnPointsMallModel::Instance(); }
  // Opens the mall and lets every request answer; the listener's calls land in the trace.
  void Open() {
    Model().Show(Listener("l"));
    Settle();
  }
  bool Opened() const {
    for (const std::string& line : trace)
      if (line == "l OnOpen") return true;
    return false;
  }
  bool Failed() const {
    for (const std::string& line : trace)
      if (line == "l OnFail ") return true;
    return false;
  }
  static void Rate(std::optional<std::int32_t> rate) {
    UserScoreInfo::coinInfo.reset();
    if (!rate) return;
    UserScoreInfo::coinInfo.emplace();
    UserScoreInfo::coinInfo->rate = *rate;
  }
  static std::int32_t Flag() {
    return platform::Settings::Current().GetInt(QnPointsMallModel::kNewUserWithdrawnKey, 0);
  }
};

TEST_F(PointsMallTest, NewUserStepDecidesWhatIsAskedAndWhetherTheMallOpens) {
  enum class Envelope { Offer, None, Refused, Transport, Malformed };
  struct Case {
    const char* name;
    int flag;
    std::optional<int> recordStatus;  // a new-user line with this status; none: no line
    bool recordsFail;
    Envelope envelope;
    std::optional<std::int32_t> rate;  // none: no cached balance
    std::size_t recordQueries;
    std::size_t envelopeRequests;
    bool opens;
    int flagAfter;
    std::optional<double> cash;
  };
  using E = Envelope;
  const std::vector<Case> cases = {
      {"flag set", 1, std::nullopt, false, E::Offer, 10000, 0, 0, true, 1, std::nullopt},
      {"paid line", 0, 2, false, E::Offer, 10000, 1, 0, true, 1, std::nullopt},
      {"refused line", 0, 3, false, E::Offer, 10000, 1, 0, true, 1, std::nullopt},
      {"returned line", 0, 4, false, E::Offer, 10000, 1, 0, true, 1, std::nullopt},
      {"reviewing line", 0, 0, false, E::Offer, 10000, 1, 0, true, 0, std::nullopt},
      {"sending line", 0, 1, false, E::Offer, 10000, 1, 0, true, 0, std::nullopt},
      {"held line", 0, 5, false, E::Offer, 10000, 1, 0, true, 0, std::nullopt},
      {"offer", 0, std::nullopt, false, E::Offer, 10000, 1, 1, true, 0, 5},
      {"no envelope", 0, std::nullopt, false, E::None, 10000, 1, 1, true, 0, std::nullopt},
      {"envelope refused", 0, std::nullopt, false, E::Refused, 10000, 1, 1, false, 0, std::nullopt},
      {"envelope transport", 0, std::nullopt, false, E::Transport, 10000, 1, 1, false, 0, std::nullopt},
      {"envelope malformed", 0, std::nullopt, false, E::Malformed, 10000, 1, 1, false, 0, std::nullopt},
      {"offer without a balance", 0, std::nullopt, false, E::Offer, std::nullopt, 1, 1, true, 0,
       std::nullopt},
      {"offer with rate 0", 0, std::nullopt, false, E::Offer, 0, 1, 1, true, 0, std::nullopt},
      {"records fail", 0, std::nullopt, true, E::Offer, 10000, 1, 0, false, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Manager().DestroyView(ExtendsSceneType::PointsMall);
    Step();
    Model().newUserAmount.reset();
    Model().newUserRecord.reset();
    trace.clear();
    logs.Clear();
    backend->ClearFaults();
    backend->ClearRequests();
    platform::Settings::Current().SetInt(QnPointsMallModel::kNewUserWithdrawnKey, c.flag);
    Rate(c.rate);
    Records(c.recordStatus ? nlohmann::json::array({Line(2, *c.recordStatus)}) : nlohmann::json::array());
    if (c.recordsFail) backend->SetFault(kRecordPath, standin::FaultStep{.status = 500});
    switch (c.envelope) {
      case E::Offer:
        Offer({{"code", 0}, {"data", {{"cash", 50000}, {"rewardType", 1}}}});
        break;
      case E::None:
        Offer({{"code", -1}, {"msg", "no envelope"}});
        break;
      case E::Refused:
        Offer({{"code", 7}, {"msg", "not a new user"}});
        break;
      case E::Transport:
        backend->SetFault(kEnvelopePath, standin::FaultStep{.status = 502});
        break;
      case E::Malformed:
        backend->SetFault(kEnvelopePath, standin::FaultStep{.malformed = true});
        break;
    }

    Open();

    EXPECT_EQ(Requests(kPagePath), 1u);
    EXPECT_EQ(Requests(kRecordPath), c.recordQueries);
    EXPECT_EQ(Requests(kEnvelopePath), c.envelopeRequests);
    EXPECT_EQ(Opened(), c.opens);
    EXPECT_EQ(Failed(), !c.opens);
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Flag(), c.flagAfter);
    EXPECT_EQ(Model().newUserAmount.has_value(), c.cash.has_value());
    if (c.cash && Model().newUserAmount) {
      EXPECT_DOUBLE_EQ(Model().newUserAmount->cash, *c.cash);
    }
    if (c.recordStatus) {
      ASSERT_TRUE(Model().newUserRecord);
      EXPECT_EQ(Model().newUserRecord->transferStatus, *c.recordStatus);
    }
    if (c.envelope == E::Offer && c.envelopeRequests == 1 && (!c.rate || *c.rate <= 0)) {
      EXPECT_EQ(logs.Count(platform::LogType::Warning, "rate"), 1u);
    }
  }
}

TEST_F(PointsMallTest, StatusesThatAreNotFinalAskAgainAtEveryOpening) {
  Records(nlohmann::json::array({Line(2, 1)}));
  Open();
  Manager().DestroyView(ExtendsSceneType::PointsMall);
  Step();
  Open();
  EXPECT_EQ(Requests(kRecordPath), 2u);
  Records(nlohmann::json::array({Line(2, 2)}));
  Manager().DestroyView(ExtendsSceneType::PointsMall);
  Step();
  Open();
  Manager().DestroyView(ExtendsSceneType::PointsMall);
  Step();
  Open();
  EXPECT_EQ(Requests(kRecordPath), 3u) << "the final status is kept on the device";
}

TEST_F(PointsMallTest, TheEnvelopeIsValuedOnceAndKeptForTheRun) {
  Rate(10000);
  Records(nlohmann::json::array());
  Offer({{"code", 0}, {"data", {{"cash", 50000}, {"rewardType", 1}}}});
  Open();
  ASSERT_TRUE(Model().newUserAmount);
  EXPECT_DOUBLE_EQ(Model().newUserAmount->cash, 5);
  Manager().DestroyView(ExtendsSceneType::PointsMall);
  Step();
  Open();
  ASSERT_TRUE(Model().newUserAmount);
  EXPECT_DOUBLE_EQ(Model().newUserAmount->cash, 5);
  EXPECT_EQ(Requests(kEnvelopePath), 1u);
  EXPECT_EQ(Requests(kRecordPath), 1u);
  EXPECT_EQ(Requests(kPagePath), 2u);
}

TEST_F(PointsMallTest, TheGateAndAnOpenScreenRefuseWithoutARequest) {
  platform::Settings::Current().SetInt(QnPointsMallModel::kNewUserWithdrawnKey, 1);
  Switches({&reward::GameScenesMap::custom_withdraw});
  Open();
  EXPECT_EQ(Calls(), viewtest::Trace({"l OnFail "}));
  EXPECT_EQ(Requests(kPagePath), 0u);

  Switches({&reward::GameScenesMap::ad_rebate});
  Open();
  ASSERT_TRUE(Opened());
  trace.clear();
  Model().Show(Listener("again"));
  Settle();
  EXPECT_EQ(Calls(), viewtest::Trace({"again OnFail "}));
  EXPECT_EQ(Requests(kPagePath), 1u);
}

TEST_F(PointsMallTest, TheCashOutOpensTheMallAndForgetsTheCashedEnvelopeThroughItsHooks) {
  platform::Settings::Current().SetInt(QnPointsMallModel::kNewUserWithdrawnKey, 1);
  reward::cashout::ports::PointsMallShow();
  Settle();
  EXPECT_EQ(Requests(kPagePath), 1u);
  EXPECT_TRUE(QnPointsMallModel::ViewIsShow(ExtendsSceneType::PointsMall));

  Model().newUserAmount.emplace();
  Model().newUserAmount->cash = 5000;
  reward::cashout::ports::ClearNewUserAmount();
  EXPECT_FALSE(Model().newUserAmount.has_value());
}

TEST_F(PointsMallTest, ThePageSetsTheBalanceEvenToZeroBeforeTheScreenOpens) {
  platform::Settings::Current().SetInt(QnPointsMallModel::kNewUserWithdrawnKey, 1);
  UserScoreInfo::coinInfo.emplace();
  UserScoreInfo::coinInfo->coin = 900;
  UserScoreInfo::coinInfo->todayBonus = 3;
  UserScoreInfo::balanceChanged.Add([this](double coin, double total) {
    trace.push_back("balance " + std::to_string(static_cast<int>(coin)) + " " +
                    std::to_string(static_cast<int>(total)));
  });
  backend->WithState([](standin::State& state) { state["mall"]["coin"] = 0; });
  Open();
  const auto sent = backend->RequestsTo(kPagePath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "GET");
  EXPECT_EQ(sent[0].query, "");
  EXPECT_EQ(Calls(), viewtest::Trace({"balance 0 3", "l OnShow", "l OnOpen"}));
  EXPECT_EQ(UserScoreInfo::coinInfo->coin, 0);
  const reward::QnWithdrawPage* page = Model().Page();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->rate, 10000);
  EXPECT_EQ(page->withdrawItems.size(), 7u);
}

TEST_F(PointsMallTest, AFailedPageHidesTheOverlayAndFails) {
  backend->SetFault(kPagePath, standin::FaultStep{.status = 500});
  Open();
  EXPECT_EQ(Calls(), viewtest::Trace({"l OnFail "}));
  EXPECT_FALSE(LoadingShown());
  EXPECT_EQ(Requests(kRecordPath), 0u);
}

TEST_F(PointsMallTest, ShowWithALevelStoresItFirst) {
  platform::Settings::Current().SetInt(QnPointsMallModel::kNewUserWithdrawnKey, 1);
  Model().Show(7);
  EXPECT_EQ(UserScoreInfo::GameLevel(), 7);
  Settle();
  EXPECT_TRUE(Manager().IsShow(ExtendsSceneType::PointsMall));
  QnPointsMallModel::SetGameLevel(3);
  EXPECT_EQ(UserScoreInfo::GameLevel(), 3);
}

TEST_F(PointsMallTest, SignHandsOnTheDayOnceAndOnlyOnSuccess) {
  std::vector<std::string> got;
  auto sign = [&got](std::int32_t day, bool result) {
    got.push_back(std::to_string(day) + (result ? " signed" : " already"));
  };
  QnPointsMallModel::Sign(sign);
  Settle();
  QnPointsMallModel::Sign(sign);
  Settle();
  backend->SetFault(kSignPath, standin::FaultStep{.status = 500});
  QnPointsMallModel::Sign(sign);
  Settle();
  backend->ClearFaults();
  EXPECT_EQ(got, std::vector<std::string>({"1 signed", "1 already"}));
  EXPECT_EQ(logs.Count(platform::LogType::Log, "sign-in failed"), 1u);
  // The currency mall counts its own sign-ins.
  QnCurrencyMallModel::Sign(sign);
  Settle();
  EXPECT_EQ(got.back(), "1 signed");
  EXPECT_EQ(Requests(kCurrencySignPath), 1u);
}

class CurrencyMallTest : public malltest::MallTest {
 protected:
  QnCurrencyMallModel& Model() { return QnCurrencyMallModel::Instance(); }
  static void Store(std::string_view key, std::string_view text) {
    platform::Settings::Current().SetString(key, text);
  }
  std::string SentBody() {
    const auto sent = backend->RequestsTo(kCurrencyPagePath);
    return sent.empty() ? std::string() : sent.back().body;
  }
};

TEST_F(CurrencyMallTest, ThePageIsAskedWithTheValuedCoinsAndValuedByTheClient) {
  struct Case {
    const char* name;
    const char* rate;  // the stored text; nullptr: absent
    const char* body;
    double amount;
    double coin;
    std::size_t warnings;
  };
  const std::vector<Case> cases = {
      {"rate 10000", "10000", R"({"gameCoin":2.5,"gameLevel":7})", 0.25, 2.5, 0},
      {"no rate stored", nullptr, R"({"gameCoin":25000,"gameLevel":7})", 2500, 25000, 0},
      {"rate 0", "0", R"({"gameCoin":25000,"gameLevel":7})", 2500, 25000, 1},
      {"negative rate", "-5", R"({"gameCoin":25000,"gameLevel":7})", 2500, 25000, 1},
      {"unparsable rate", "abc", R"({"gameCoin":25000,"gameLevel":7})", 2500, 25000, 1},
  };
  UserScoreInfo::coinInfo.emplace();
  UserScoreInfo::coinInfo->coin = 42;
  int balanceCalls = 0;
  UserScoreInfo::balanceChanged.Add([&balanceCalls](double, double) { ++balanceCalls; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Manager().DestroyView(ExtendsSceneType::CurrencyMall);
    Step();
    trace.clear();
    QnCurrencyMallModel::SetGameCoin(25000);
    if (c.rate) {
      Store(QnCurrencyMallModel::kGameCoinRateKey, c.rate);
    } else {
      platform::Settings::Current().DeleteKey(QnCurrencyMallModel::kGameCoinRateKey);
    }
    logs.Clear();
    Model().Show(7);
    Settle();
    EXPECT_EQ(SentBody(), c.body);
    const reward::QnWithdrawPage* page = Model().Page();
    ASSERT_TRUE(page);
    EXPECT_DOUBLE_EQ(page->amount, c.amount);
    EXPECT_DOUBLE_EQ(page->coin, c.coin);
    EXPECT_TRUE(Manager().IsShow(ExtendsSceneType::CurrencyMall));
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(logs.Count(platform::LogType::Warning, "QnCurrencyMallModel"), c.warnings);
  }
  EXPECT_EQ(UserScoreInfo::coinInfo->coin, 42) << "the currency page leaves the reward balance alone";
  EXPECT_EQ(balanceCalls, 0);
  EXPECT_EQ(UserScoreInfo::GameLevel(), 7);
}

TEST_F(CurrencyMallTest, TheStoreReadsBackUnderACommaCultureAndFallsBackOnBadText) {
  const platform::text::Culture* comma = platform::text::Culture::Find("de-DE");
  ASSERT_NE(comma, nullptr);
  platform::text::Culture::SetCurrent(*comma);
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = previous ? previous : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  QnCurrencyMallModel::SetGameCoin(2.5);
  QnCurrencyMallModel::SetGameCoinRate(10000);
  EXPECT_EQ(platform::Settings::Current().GetString(QnCurrencyMallModel::kGameCoinKey), "2.5");
  EXPECT_EQ(QnCurrencyMallModel::GameCoin(), 2.5);
  EXPECT_EQ(QnCurrencyMallModel::ValuedGameCoin(), 0.00025);
  std::setlocale(LC_NUMERIC, saved.c_str());
  platform::text::Culture::SetCurrent(platform::text::Culture::Invariant());

  struct Case {
    const char* stored;
    double coin;
  };
  for (const Case& c :
       {Case{"2,5", 0}, Case{"", 0}, Case{"nan", 0}, Case{"1e3", 1000}, Case{"12.75", 12.75}}) {
    SCOPED_TRACE(c.stored);
    Store(QnCurrencyMallModel::kGameCoinKey, c.stored);
    logs.Clear();
    EXPECT_EQ(QnCurrencyMallModel::GameCoin(), c.coin);
    EXPECT_EQ(logs.Count(platform::LogType::Warning), c.coin == 0 ? 1u : 0u);
  }
  platform::Settings::Current().DeleteKey(QnCurrencyMallModel::kGameCoinKey);
  platform::Settings::Current().DeleteKey(QnCurrencyMallModel::kGameCoinShowRateKey);
  EXPECT_EQ(QnCurrencyMallModel::GameCoin(), 0);
  EXPECT_EQ(QnCurrencyMallModel::GameCoinShowRate(), 1);
}

TEST_F(CurrencyMallTest, EverySetOfTheBalanceTellsTheListenerInShownUnits) {
  std::vector<double> told;
  QnCurrencyMallModel::scoreSyncListener.Add([&told](double shown) { told.push_back(shown); });
  QnCurrencyMallModel::SetGameCoinShowRate(100);
  QnCurrencyMallModel::SetGameCoin(3);
  QnCurrencyMallModel::SetGameCoin(3);
  // The core reaches the same store through its port.
  reward::ports::CurrencyMall::SetGameCoin(reward::ports::CurrencyMall::GameCoin());
  reward::ports::CurrencyMall::SetGameCoinRate(10000);
  EXPECT_EQ(told, std::vector<double>({300, 300, 300}));
  EXPECT_EQ(QnCurrencyMallModel::GameCoinRate(), 10000);
  EXPECT_EQ(reward::ports::CurrencyMall::GameCoinShowRate(), 100);
}

TEST_F(CurrencyMallTest, RefusalsAndFailuresReachTheListener) {
  Switches({&reward::GameScenesMap::ad_rebate});
  Model().Show(Listener("off"));
  Settle();
  EXPECT_EQ(Requests(kCurrencyPagePath), 0u);
  Switches({&reward::GameScenesMap::custom_withdraw});
  backend->SetFault(kCurrencyPagePath, standin::FaultStep{.status = 500});
  Model().Show(Listener("down"));
  Settle();
  EXPECT_FALSE(LoadingShown());
  backend->ClearFaults();
  Model().Show(Listener("up"));
  Settle();
  Model().Show(Listener("open"));
  Settle();
  EXPECT_EQ(Calls(),
            viewtest::Trace({"off OnFail ", "down OnFail ", "up OnShow", "up OnOpen", "open OnFail "}));
  QnCurrencyMallModel::SetGameInfo(12);
  EXPECT_EQ(QnCurrencyMallModel::GameLevel(), 12);
  EXPECT_EQ(UserScoreInfo::GameLevel(), 12);
  // The game's glue reaches the same level through the core's port.
  reward::ports::CurrencyMallSetGameLevel(4);
  EXPECT_EQ(QnCurrencyMallModel::GameLevel(), 4);
}

}  // namespace
