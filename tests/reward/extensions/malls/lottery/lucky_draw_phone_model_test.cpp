// The phone lottery's model against the stand-in: its stored counters, the refusals, the lottery
// request and its failures, and when a coupon is fetched, completed and pinged.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/settings.h"
#include "reward/extensions/malls/lottery/lottery_fixture.h"
#include "reward/extensions/malls/lottery/qn_lucky_draw_phone_model.h"

namespace {

using reward::QnLuckyDrawPhoneModel;

class LuckyDrawModelTest : public lotterytest::LotteryTest {
 protected:
  static QnLuckyDrawPhoneModel& Model() { return QnLuckyDrawPhoneModel::Instance(); }
  bool ScreenShown() { return Manager().IsShow(reward::ExtendsSceneType::LuckyDrawPhone); }
};

TEST_F(LuckyDrawModelTest, CountersReadTheirDefaultsAndStoreAtOnce) {
  using M = QnLuckyDrawPhoneModel;
  EXPECT_EQ(M::keyCount(), 1);
  EXPECT_EQ(M::EveryDayDrawCount(), 15);
  for (std::int32_t value :
       {M::phonekey(), M::lazadakey(), M::lazadaCount(), M::signCount(), M::_Year(), M::_Month(), M::_Day(),
        M::ActivityStartYear(), M::ActivityStartMonth(), M::ActivityStartDay(), M::ActivityOverYear(),
        M::ActivityOverMonth(), M::ActivityOverDay()})
    EXPECT_EQ(value, 0);
  M::SetKeyCount(0);
  M::SetEveryDayDrawCount(3);
  M::SetActivityOverDay(6);
  platform::Settings& settings = platform::Settings::Current();
  EXPECT_EQ(settings.GetInt("reward.luckyDraw.keyCount", -1), 0);
  EXPECT_EQ(settings.GetInt("reward.luckyDraw.EveryDayDrawCount", -1), 3);
  EXPECT_EQ(settings.GetInt("reward.luckyDraw.ActivityOverDay", -1), 6);
  EXPECT_EQ(M::keyCount(), 0);
}

TEST_F(LuckyDrawModelTest, RefusesWithoutTheGateOrWhileTheScreenIsOpen) {
  Switches({});
  Model().Show(Listener("off"));
  Settle();
  Switches({&reward::GameScenesMap::lucky_draw});
  Model().Show(Listener("first"));
  Settle();
  ASSERT_TRUE(ScreenShown());
  Model().Show(Listener("second"));
  Settle();
  EXPECT_EQ(Calls(),
            (viewtest::Trace{"off OnFail ", "ping", "first OnShow", "first OnOpen", "second OnFail "}));
  EXPECT_EQ(Requests(lotterytest::kLotteryPath), 1u);
}

TEST_F(LuckyDrawModelTest, PostsTheWrappedGameCodeAndKeepsTheActivity) {
  Model().Show(Listener("L"));
  Settle();
  const std::vector<standin::Request> sent = backend->RequestsTo(lotterytest::kLotteryPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, R"({"data":{"gameCode":"lucky_draw_phone"}})");
  const reward::LuckyDrawData* data = Model().Data();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->id, 7);
  const auto activity = platform::json::Read<reward::LuckyDrawPhone>(data->config);
  ASSERT_TRUE(activity);
  EXPECT_EQ(activity->lotteryProbabilities.size(), 10u);
  EXPECT_EQ(activity->phoneIcon, backend->Url("/cdn/lottery_phone.png"));
  EXPECT_FALSE(LoadingShown());
}

TEST_F(LuckyDrawModelTest, ALotteryFailureHidesTheOverlayLogsAndFails) {
  struct Case {
    const char* what;
    standin::FaultStep fault;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"transport", standin::FaultStep{.times = 1, .status = 502}, "QnLuckyDrawPhoneModel: "},
      {"server code", standin::FaultStep{.times = 1, .body = R"({"code":3,"msg":"activity over"})"},
       "QnLuckyDrawPhoneModel: activity over"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    trace.clear();
    logs.Clear();
    backend->SetFault(lotterytest::kLotteryPath, c.fault);
    Model().Show(Listener("L"));
    EXPECT_TRUE(LoadingShown());
    Settle();
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(ScreenShown());
    EXPECT_EQ(Calls(), (viewtest::Trace{"L OnFail "}));
    EXPECT_TRUE(logs.Contains(c.logged));
  }
  EXPECT_EQ(AffiliateCount(), 0u);
}

TEST_F(LuckyDrawModelTest, FetchesCompletesAndPingsTheCouponOnlyWhenWanted) {
  struct Case {
    const char* what;
    std::optional<int> couponSwitch = 1;
    std::int32_t lazadaCount = 0;
    std::optional<std::string> adId = std::string(lotterytest::kAdId);
    bool eligible = true;
    std::optional<std::string> macro = std::string(lotterytest::kMacro);
    std::size_t affiliateRequests = 1;
    bool show = true;
  };
  const std::vector<Case> cases = {
      {.what = "wanted and found"},
      {.what = "switch missing", .couponSwitch = std::nullopt, .affiliateRequests = 0, .show = false},
      {.what = "switch 0", .couponSwitch = 0, .affiliateRequests = 0, .show = false},
      {.what = "switch 2", .couponSwitch = 2, .affiliateRequests = 0, .show = false},
      {.what = "visit confirmed today", .lazadaCount = 1, .affiliateRequests = 0, .show = false},
      {.what = "no ad id", .adId = std::nullopt, .affiliateRequests = 0, .show = false},
      {.what = "empty ad id", .adId = std::string(), .affiliateRequests = 0, .show = false},
      {.what = "nothing eligible", .eligible = false, .show = false},
      {.what = "macro call fails", .macro = std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Manager().DestroyView(reward::ExtendsSceneType::LuckyDrawPhone);
    Settle();
    trace.clear();
    backend->ClearRequests();
    CouponSwitch(c.couponSwitch);
    QnLuckyDrawPhoneModel::SetLazadaCount(c.lazadaCount);
    lotteryDevice->adId = c.adId;
    lotteryDevice->macro = c.macro;
    lotteryDevice->macroAsked.clear();
    Eligible({{"cmp-1002", false}, {"cmp-1003", c.eligible}});

    Model().Show(Listener("L"));
    Settle();
    EXPECT_EQ(Requests(lotterytest::kLotteryPath), 1u);
    EXPECT_EQ(AffiliateCount(), c.affiliateRequests);
    ASSERT_NE(Model().Data(), nullptr);
    const reward::LazadaBean& bean = Model().Data()->lazadaBean;
    EXPECT_EQ(bean.show, c.show);
    const std::size_t pings = c.show ? 1 : 0;
    ASSERT_EQ(Pings().size(), pings);
    // The ping leaves before the screen opens.
    const viewtest::Trace expected =
        c.show ? viewtest::Trace{"ping", "L OnShow", "L OnOpen"} : viewtest::Trace{"L OnShow", "L OnOpen"};
    EXPECT_EQ(Calls(), expected);
    if (!c.show) continue;
    const std::string suffix = c.macro.value_or("");
    EXPECT_EQ(bean.impressionTrackingUrl, backend->Url("/track/impression/cmp-1003") + "?a=1" + suffix);
    EXPECT_EQ(bean.clickTrackingUrl, backend->Url("/track/click/cmp-1003") + "?a=1" + suffix);
    EXPECT_EQ(bean.clickUrl, backend->Url("/shop/coupon/cmp-1003") + "?a=1" + suffix);
    EXPECT_EQ(bean.deeplink, "app://coupon/cmp-1003?a=1" + suffix);
    EXPECT_EQ(Pings()[0].path, "/track/impression/cmp-1003");
    EXPECT_EQ(Pings()[0].Param("sub_id"), c.macro ? std::optional<std::string>("macro1") : std::nullopt);
    ASSERT_EQ(lotteryDevice->macroAsked.size(), 1u);
    EXPECT_EQ(lotteryDevice->macroAsked[0].first, lotterytest::kToken);
    EXPECT_EQ(lotteryDevice->macroAsked[0].second, bean.eventId);
  }
}

}  // namespace
