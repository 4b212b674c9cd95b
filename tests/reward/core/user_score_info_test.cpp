#include "reward/core/user_score_info.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bridge/offdevice/platform_util_default.h"
#include "bridge/platform_util.h"
#include "config_support.h"
#include "platform/core/log.h"
#include "platform/data/settings.h"
#include "reward/core/coin_system.h"
#include "reward/core/enter_sdk_config_manager.h"
#include "reward/core/frame_const.h"
#include "reward/core/login_info.h"
#include "reward/core/ports.h"
#include "support/temp_dir.h"

namespace {

using reward::FrameConst;
using reward::QnAdRebateCoinInfo;
using reward::UserScoreInfo;
using TaskType = UserScoreInfo::NewcomerWelfareTaskType;
using Mall = reward::ports::CurrencyMall;

// Answers package queries from a fixed set and leaves everything else to the default platform
// object.
class InstalledApps : public bridge::PlatformUtilDefault {
 public:
  explicit InstalledApps(std::set<std::string> packages) : packages_(std::move(packages)) {}
  bool IsInstalled(const std::string& packageName) override { return packages_.count(packageName) > 0; }

 private:
  std::set<std::string> packages_;
};

// Stands in for the features above the core: records every call and keeps the pending answers so a
// test can give them in any order.
struct FakeFeatures {
  std::vector<std::string> calls;
  // Empty until the bonus pool is requested; the test then calls it to deliver the answer. Calling
  // it while empty would throw, so it is checked first.
  std::function<void(const QnAdRebateCoinInfo&)> bonusPool;
  double gameCoin = 7.5;
  std::vector<double> gameCoinWrites;
  // 1 is the value at which newcomer steps count; the tests also try 0 and 2, which do not.
  std::int32_t guide = 1;
  std::vector<std::pair<TaskType, std::int32_t>> welfareData;
  // No value means that there is no offer list at all, which is not the same as an empty list.
  std::optional<std::vector<UserScoreInfo::Offer>> offers;

  // The features above the core; the entry configuration and the custom-coin total come from the
  // stand-in back-end.
  void Install() {
    // The callbacks keep a pointer to this object, so it must stay where it is for as long as the
    // ports are set.
    reward::ports::ReqBonusPool.Set([this](auto done) {
      calls.push_back("bonusPool");
      bonusPool = std::move(done);
    });
    Mall::GameCoin.Set([this] { return gameCoin; });
    Mall::SetGameCoin.Set([this](double value) {
      calls.push_back("setGameCoin");
      gameCoinWrites.push_back(value);
      // The write is kept as well as recorded, so a later read through GameCoin returns it.
      gameCoin = value;
    });
    reward::ports::NewcomerWelfareGuide.Set([this] { return guide; });
    reward::ports::NewcomerWelfareData.Set(
        [this](TaskType type, std::int32_t count) { welfareData.emplace_back(type, count); });
    reward::ports::OfferWallOffers.Set([this] { return offers; });
  }
  // Takes out only the newcomer and offer ports; the bonus pool and the game coin ports stay set.
  static void Uninstall() {
    reward::ports::NewcomerWelfareGuide.Reset();
    reward::ports::NewcomerWelfareData.Reset();
    reward::ports::OfferWallOffers.Reset();
  }
};

class UserScoreInfoTest : public configtest::ConfigTest {
 protected:
  void SetUp() override {
    configtest::ConfigTest::SetUp();
    OpenStore();
    features.Install();
    // Every raise is recorded and tests compare the whole list, so a surplus raise fails just like
    // a missing one.
    UserScoreInfo::balanceChanged.Add(
        [this](double balance, double bonus) { raised.emplace_back(balance, bonus); });
    // A balance switch other than 0 lets InitUserScoreInfo start; tests of the switch log in
    // again.
    Login(1);
  }
  void TearDown() override {
    // The store is released first because its file lies in dir, which is deleted once the fixture
    // is destroyed.
    platform::Settings::SetCurrent(nullptr);
    configtest::ConfigTest::TearDown();
  }
  void AnswerEntry(std::optional<std::int32_t> needCustomCoin) {
    // Without a value the back-end answers with an error, so the entry configuration never
    // arrives.
    Script("POST", EntryPath(),
           {needCustomCoin ? standin::Reply::Ok({{"needCustomCoin", *needCustomCoin}})
                           : standin::Reply::Error(1, "no")});
  }
  void AnswerTotal(double total) {
    Script("POST", TotalPath(), {standin::Reply::Ok({{"totalCoin", total}})});
  }
  std::string TotalPath() const { return "/main" + std::string(reward::CustomCoinModel::kTotalCoinPath); }
  // Also true before anything was asked, so it stands for an answer only after InitUserScoreInfo.
  bool EntryAnswered() { return !reward::EnterSDKConfigManager::Instance().IsLoading(); }
  void OpenStore() {
    // The old store is let go before the same file is opened again, so values read later come from
    // the file and not from memory.
    platform::Settings::SetCurrent(nullptr);
    platform::Settings::SetCurrent(std::make_shared<platform::Settings>(dir.path() / "settings.db"));
  }
  static void Login(std::int32_t balanceSwitch) {
    reward::LoginInfo info;
    info.configDto.gameScenesMap.Balance = balanceSwitch;
    FrameConst::loginInfo = info;
  }
  static QnAdRebateCoinInfo Record(double coin, double today, double yesterday, std::int32_t take) {
    QnAdRebateCoinInfo info;
    info.coin = coin;
    info.todayBonus = today;
    info.yesterdayBonus = yesterday;
    info.take = take;
    return info;
  }

  testsupport::ScopedTempDir dir;
  FakeFeatures features;
  std::vector<std::pair<double, double>> raised;
};

TEST_F(UserScoreInfoTest, TheBalanceSwitchGatesTheStartOnZeroOnly) {
  struct Case {
    std::optional<std::int32_t> balanceSwitch;  // nothing: no login record
    bool starts;
  };
  // Only 0 and a missing login record prevent the start; 2 and -1 start it just as 1 does.
  for (const Case& c :
       {Case{0, false}, Case{1, true}, Case{2, true}, Case{-1, true}, Case{std::nullopt, false}}) {
    SCOPED_TRACE(c.balanceSwitch.value_or(-99));
    features.calls.clear();
    // Without the reset, the loading state of the previous case would carry over and spoil the
    // check that nothing was asked.
    ResetManagers();
    if (c.balanceSwitch) {
      Login(*c.balanceSwitch);
    } else {
      FrameConst::loginInfo.reset();
    }
    UserScoreInfo::InitUserScoreInfo();
    if (c.starts) {
      // All three start before any answer, in this order.
      EXPECT_EQ(features.calls, (std::vector<std::string>{"bonusPool", "setGameCoin"}));
      EXPECT_TRUE(reward::EnterSDKConfigManager::Instance().IsLoading())
          << "the entry configuration is asked";
      EXPECT_EQ(features.gameCoinWrites.back(), 7.5) << "the stored custom coins are re-published unchanged";
    } else {
      EXPECT_TRUE(features.calls.empty());
      EXPECT_FALSE(reward::EnterSDKConfigManager::Instance().IsLoading());
    }
  }
  EXPECT_TRUE(raised.empty()) << "nothing is raised before an answer";
}

TEST_F(UserScoreInfoTest, AnswersArriveInAnyOrder) {
  // The replies must be scripted before the start, as the requests go out from there.
  AnswerEntry(1);
  AnswerTotal(12.25);
  UserScoreInfo::InitUserScoreInfo();
  ASSERT_TRUE(features.bonusPool);
  // The total is requested only after the entry configuration has arrived with needCustomCoin 1,
  // so this request also shows that the first answer was handled.
  ASSERT_TRUE(PumpUntil([&] { return RequestCount(TotalPath()) == 1; }))
      << "custom coins asked: their total is fetched";
  features.bonusPool(Record(42, 3, 2, 0));
  // The bonus is 3 for today plus 2 for yesterday, because take is 0.
  EXPECT_EQ(raised, (std::vector<std::pair<double, double>>{{42, 5}}));
  ASSERT_TRUE(UserScoreInfo::coinInfo);
  EXPECT_EQ(UserScoreInfo::coinInfo->coin, 42);
  // The total is stored without depending on when the bonus pool was answered.
  ASSERT_TRUE(PumpUntil([&] { return features.gameCoin == 12.25; }));
}

TEST_F(UserScoreInfoTest, TheCustomCoinTotalIsStoredOnlyWhenAskedAndPositive) {
  struct Case {
    std::optional<std::int32_t> needCustomCoin;  // nothing: no entry configuration
    std::optional<double> total;                 // nothing: not requested
    double stored;
  };
  for (const Case& c : {
           Case{1, 30.0, 30.0},
           Case{1, 0.0, 7.5},
           Case{1, -4.0, 7.5},
           Case{0, std::nullopt, 7.5},
           Case{2, std::nullopt, 7.5},
           Case{std::nullopt, std::nullopt, 7.5},
       }) {
    SCOPED_TRACE(c.needCustomCoin.value_or(-99));
    // An earlier case may have stored its total, so the starting value is set again.
    features.gameCoin = 7.5;
    ResetManagers();
    // The requests of earlier cases would otherwise be counted too.
    Backend().ClearRequests();
    AnswerEntry(c.needCustomCoin);
    // Cases that expect no request still get a scripted total of 99, which would show up in
    // gameCoin if it were fetched by mistake.
    AnswerTotal(c.total.value_or(99));
    UserScoreInfo::InitUserScoreInfo();
    // The total is asked from within the entry configuration's answer, so once nothing is in flight
    // after that answer, every request made has been answered.
    ASSERT_TRUE(PumpUntil([&] { return EntryAnswered() && Http().InFlight() == 0; }));
    EXPECT_EQ(RequestCount(TotalPath()), c.total ? 1u : 0u);
    // Totals of 0 and -4 are requested but leave 7.5 in place; only a positive total replaces it.
    EXPECT_EQ(features.gameCoin, c.stored);
  }
}

TEST_F(UserScoreInfoTest, BalanceReportsCarryTheTotalBonus) {
  struct Case {
    std::optional<QnAdRebateCoinInfo> record;
    std::optional<double> bonus;  // nothing: the one-argument report
    std::pair<double, double> raised;
    double totalAfter;
  };
  // With take 0 yesterday's bonus is added to today's, with take 1 it is left out. A reported
  // bonus replaces today's first: 4 + 2 = 6 with take 0, and 4 with take 1. Without a record the
  // event carries the reported bonus, or 0, and the total stays 0.
  for (const Case& c : {
           Case{std::nullopt, std::nullopt, {10, 0}, 0},
           Case{std::nullopt, 4.0, {10, 4}, 0},
           Case{Record(1, 3, 2, 0), std::nullopt, {10, 5}, 5},
           Case{Record(1, 3, 2, 1), std::nullopt, {10, 3}, 3},
           Case{Record(1, 3, 2, 0), 4.0, {10, 6}, 6},
           Case{Record(1, 3, 2, 1), 4.0, {10, 4}, 4},
       }) {
    SCOPED_TRACE(testing::Message() << c.record.has_value() << (c.record ? c.record->take : 0)
                                    << c.bonus.value_or(-1));
    // Assigned directly, so each case starts from its own record and not from what the previous
    // report left behind.
    UserScoreInfo::coinInfo = c.record;
    raised.clear();
    if (c.bonus) {
      UserScoreInfo::UpdateScore(10, *c.bonus);
    } else {
      UserScoreInfo::UpdateScore(10);
    }
    EXPECT_EQ(raised, (std::vector<std::pair<double, double>>{c.raised}));
    EXPECT_EQ(UserScoreInfo::GetTotalBonus(), c.totalAfter);
    if (c.record) {
      EXPECT_EQ(UserScoreInfo::coinInfo->coin, 10);
      // A report overwrites the coins and, if it carries one, today's bonus; otherwise the 3
      // stays. Yesterday's 2 is never touched.
      EXPECT_EQ(UserScoreInfo::coinInfo->todayBonus, c.bonus.value_or(3));
      EXPECT_EQ(UserScoreInfo::coinInfo->yesterdayBonus, 2);
    } else {
      EXPECT_FALSE(UserScoreInfo::coinInfo) << "a report makes no record";
    }
  }
}

TEST_F(UserScoreInfoTest, NewcomerStepsCountOnlyAfterTheGuide) {
  for (std::int32_t guide : {0, 2}) {
    features.guide = guide;
    UserScoreInfo::AddNewcomerWelfareData(TaskType::ad_num, 1);
  }
  features.Uninstall();  // no newcomer feature at all
  UserScoreInfo::AddNewcomerWelfareData(TaskType::ad_num, 1);
  // Neither the stored counter nor the newcomer feature has seen the three ignored steps.
  EXPECT_EQ(UserScoreInfo::NewcomerWelfareAd_num(), 0);
  EXPECT_TRUE(features.welfareData.empty());

  features.Install();
  features.guide = 1;
  UserScoreInfo::AddNewcomerWelfareData(TaskType::ad_num, 1);
  UserScoreInfo::AddNewcomerWelfareData(TaskType::ad_num, 2);
  UserScoreInfo::AddNewcomerWelfareData(TaskType::game_level, 1);
  // Amounts add up in the counter, 1 + 2 = 3, while the feature is told each single amount and not
  // the sum.
  EXPECT_EQ(UserScoreInfo::NewcomerWelfareAd_num(), 3);
  EXPECT_EQ(UserScoreInfo::GetNewcomerWelfareData(TaskType::game_level), 1);
  EXPECT_EQ(features.welfareData,
            (std::vector<std::pair<TaskType, std::int32_t>>{
                {TaskType::ad_num, 1}, {TaskType::ad_num, 2}, {TaskType::game_level, 1}}));
}

TEST_F(UserScoreInfoTest, CountersAreKeptPerTypeAndSurviveARestart) {
  struct Case {
    std::string text;
    std::int32_t set;
    std::int32_t answer;  // of the set, and of the get afterwards
  };
  // The name must match exactly: a capital letter, a trailing space or an empty text finds no
  // counter. Those calls answer 0 and not the 9 that was passed in.
  for (const Case& c : {Case{"game_level", 4, 4}, Case{"install", 5, 5}, Case{"ad_num", 6, 6},
                        Case{"invite", 7, 7}, Case{"Invite", 9, 0}, Case{"ad_num ", 9, 0}, Case{"", 9, 0}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(UserScoreInfo::SetNewcomerWelfareData(c.text, c.set), c.answer);
    EXPECT_EQ(UserScoreInfo::GetNewcomerWelfareData(c.text), c.answer);
  }
  // A type value with no counter behind it is ignored in the same way.
  EXPECT_EQ(UserScoreInfo::SetNewcomerWelfareData(static_cast<TaskType>(9), 3), 0);
  EXPECT_EQ(UserScoreInfo::GetNewcomerWelfareData(static_cast<TaskType>(9)), 0);
  UserScoreInfo::SetGameLevel(12);

  OpenStore();  // a restart reads the file again
  EXPECT_EQ(UserScoreInfo::NewcomerWelfareGame_level(), 4);
  EXPECT_EQ(UserScoreInfo::NewcomerWelfareInstall(), 5);
  EXPECT_EQ(UserScoreInfo::GetNewcomerWelfareData(TaskType::ad_num), 6);
  EXPECT_EQ(UserScoreInfo::NewcomerWelfareInvite(), 7);
  // Kept apart from the newcomer counter game_level, which holds 4 at the same time.
  EXPECT_EQ(UserScoreInfo::GameLevel(), 12);
  EXPECT_EQ(UserScoreInfo::TaskTypeText(TaskType::install), "install");
}

TEST_F(UserScoreInfoTest, InstalledOffersAddOnlyTheNewOnes) {
  bridge::PlatformUtil::SetInstance(std::make_shared<InstalledApps>(std::set<std::string>{"a.app", "b.app"}));
  // Installed, installed, invited (not installed), neither.
  features.offers = std::vector<UserScoreInfo::Offer>{{0, "a.app"}, {0, "b.app"}, {1, "c.app"}, {0, "d.app"}};
  struct Case {
    std::int32_t stored;
    std::int32_t after;
    std::optional<std::int32_t> added;
  };
  // Three of the four offers count. A stored 1 rises to 3 and reports the 2 that are new; a stored
  // 3 or 5 is left alone, so the counter never falls and nothing is reported.
  for (const Case& c : {Case{1, 3, 2}, Case{3, 3, std::nullopt}, Case{5, 5, std::nullopt}, Case{0, 3, 3}}) {
    SCOPED_TRACE(c.stored);
    features.welfareData.clear();
    UserScoreInfo::SetNewcomerWelfareInstall(c.stored);
    UserScoreInfo::CheckInstalledCount();
    EXPECT_EQ(UserScoreInfo::NewcomerWelfareInstall(), c.after);
    if (c.added) {
      EXPECT_EQ(features.welfareData,
                (std::vector<std::pair<TaskType, std::int32_t>>{{TaskType::install, *c.added}}));
    } else {
      EXPECT_TRUE(features.welfareData.empty());
    }
  }

  // Back to 0, so that a count of the three offers would be noticed in both checks below.
  UserScoreInfo::SetNewcomerWelfareInstall(0);
  features.guide = 0;
  UserScoreInfo::CheckInstalledCount();
  EXPECT_EQ(UserScoreInfo::NewcomerWelfareInstall(), 0) << "not counted before the newcomer guide";
  // The guide is open again, which leaves the absent list as the only reason for not counting.
  features.guide = 1;
  features.offers.reset();
  UserScoreInfo::CheckInstalledCount();
  EXPECT_EQ(UserScoreInfo::NewcomerWelfareInstall(), 0) << "no offer list: nothing counted";
}

}  // namespace
