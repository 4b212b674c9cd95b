/*
 * Plays rewards through from advertisement to pop-up and on to cash-out, first for the general
 * reward view and then for the novice one. Showing a reward can start an advertisement whose
 * answer callback the fake device keeps; the test feeds it events, which may lead to a rebate
 * request, a pop-up, a report and a higher play count. Device calls and reports share one trace,
 * so their number can be checked. The views keep state in static members, and the registered model
 * hooks refer back to the fixture, which therefore has to undo them at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/settings.h"
#include "reward/cashout/ports.h"
#include "reward/cashout/qn_novice_task_reward_view.h"
#include "reward/cashout/qn_reward_view.h"
#include "reward/core/double_extensions.h"
#include "reward/core/sdk_gaming.h"
#include "reward/core/user_score_info.h"
#include "reward/core/view_model.h"
#include "screens_fixture.h"

namespace {

using reward::ExtendsSceneType;
using reward::SceneCommonType;
using reward::SceneType;
using reward::cashout::QnNoviceTaskRewardView;
using reward::cashout::QnRewardView;

constexpr const char* kRebate = "/main/ad/rebate";
constexpr const char* kApply = "/main/withdraw/apply";

// Keeps every play's answer so a test plays the advertisement out as it likes.
class AdDevice : public screentest::WalletDevice {
 public:
  // The base class gets the same trace, so its entries and those written here stand in one
  // sequence.
  explicit AdDevice(viewtest::Trace& trace) : WalletDevice(trace), trace_(trace) {}
  void PlayAd(const std::string& adPlacement, const std::string&, const std::string&,
              bridge::TextAction callback) override {
    trace_.push_back("play " + adPlacement);
    // Answers are kept in the order of play, so index 0 belongs to the first advertisement since
    // the list was last cleared.
    answers.push_back(std::move(callback));
  }
  void ReportAFEvent(const std::string& eventName, const bridge::TextMap&) override {
    trace_.push_back("attribution " + eventName);
  }
  std::vector<bridge::TextAction> answers;

 private:
  viewtest::Trace& trace_;
};

// A scene model as the reward path sees it: its play count and last show.
class FakeScene : public reward::ViewModelBase {
 public:
  explicit FakeScene(SceneType scene) { sceneType = scene; }
  // These overrides do nothing; the tests read the inherited play count and last show time.
  void ReqFinished(Action, Action) override {}
  void ReqStar(Action, Action) override {}
  void Show(std::shared_ptr<reward::SDKViewLifeListener>) override {}
};

constexpr SceneType kScenes[] = {SceneType::BubbleBox,  SceneType::FloatBox, SceneType::PopupBox,
                                 SceneType::OfflineBox, SceneType::Slot,     SceneType::ScratchCard,
                                 SceneType::Turntable};

class RewardViewTest : public screentest::ScreenTest {
 protected:
  RewardViewTest() {
    // Members are initialised before this body runs, so ads already exists and can be installed as
    // the platform.
    bridge::PlatformUtil::SetInstance(ads);
    CommonRow(SceneCommonType::RewardView, "reward/common/QnRewardView");
    // The novice view is built from the shipped template, copied into the test's assets. If that
    // can't be read, an empty file is written in its place.
    assets.Write(
        "reward/extends/QnNoviceTaskReward.json",
        platform::Files::ReadText(viewtest::Shipped("reward/extends/QnNoviceTaskReward.json")).value_or(""));
    ExtendsRow(ExtendsSceneType::NoviceTaskReward, "reward/extends/QnNoviceTaskReward");
    SceneRow(SceneType::Log, "reward/views/QnLog", reward::ShowType::Top);
    reward::FrameConst::loginInfo->accountDto.symbol = "$";
    for (SceneType scene : kScenes) {
      models[scene] = std::make_unique<FakeScene>(scene);
      // The function looks the model up at call time through this fixture, so it is valid just as
      // long as the fixture lives.
      QnRewardView::RegisterCountedModel(
          scene, [this, scene]() -> reward::ViewModelBase& { return *models[scene]; });
    }
    // The fake clock is far from the stand-in's: any stamp is accepted.
    backend->WithState([](standin::State& s) {
      s["rebate"]["addCoin"] = 25;
      // A hundred years come to 3,153,600,000 seconds, more than a 32-bit int can hold, so the LL
      // suffix makes the whole product a long long.
      s["rebate"]["stampWindowSeconds"] = 100LL * 365 * 24 * 3600;
    });
  }
  ~RewardViewTest() override {
    // Replaces the registered functions with empty ones while the models still exist; otherwise
    // they would point into a destroyed fixture when the next test runs.
    for (SceneType scene : kScenes) QnRewardView::RegisterCountedModel(scene, {});
  }

  // Passes the events in order to the play with this index. The assertion leaves this helper and
  // not the test, so a missing play is recorded as a failure while the test goes on.
  void Answer(std::size_t play, std::initializer_list<const char*> events) {
    ASSERT_LT(play, ads->answers.size());
    for (const char* e : events) ads->answers[play](e);
  }
  platform::GameObject* Popup() { return Screen(SceneCommonType::RewardView); }
  bool Active(const std::string& path) {
    platform::GameObject* go = Popup();
    platform::Transform* t = go ? go->transform().Find(path) : nullptr;
    // A row under a hidden parent counts as inactive, as does a missing path or a missing pop-up.
    return t && t->gameObject().activeInHierarchy();
  }
  // The active rows and buttons of the pop-up, in template order.
  std::vector<std::string> Shown() {
    std::vector<std::string> names;
    for (const char* n :
         {"balanceContent", "bonusContent", "moneyContent", "doubleBtn", "claimBtn", "closeBtn"})
      if (Active(std::string("Panel/") + n)) names.push_back(n);
    return names;
  }
  // Returns what follows the event name, which is the report's values as JSON. The 8 covers
  // "report " and the space behind the name, so for reward_get the rest starts at 18. Searching
  // with that space keeps out longer names that begin the same way.
  std::vector<std::string> ReportsOf(const std::string& event) const {
    std::vector<std::string> found;
    for (const std::string& t : trace)
      if (t.rfind("report " + event + " ", 0) == 0) found.push_back(t.substr(8 + event.size()));
    return found;
  }
  // Uses the same kind of formatter call for all expected amounts, so the tests check which amount
  // is shown and not how it is written.
  static std::string Money(double v) { return reward::DoubleExtensions::ToCurrencyString(v, true); }

  std::shared_ptr<AdDevice> ads = std::make_shared<AdDevice>(trace);
  std::map<SceneType, std::unique_ptr<FakeScene>> models;
};

// --- the advertisement reward path ---

TEST_F(RewardViewTest, ThePathPaysShowsAndCountsByPlacementAndOutcome) {
  struct Case {
    const char* placement;
    bool isShowAd;
    std::vector<const char*> events;
    double addCoin;
    bool asks;     // the rebate request goes out
    bool paid;     // pop-up and report
    bool counted;  // play count + 1 and last show now
  };
  // An advertisement leads to a rebate request when rewardFinish or playFinish came before close;
  // close alone, loadFail and willShowFail ask for nothing. A rebate of 0 is requested but gives
  // no pop-up, report or count. Turntable is paid without being counted here. Without an
  // advertisement the request needs no events.
  const std::vector<Case> cases{
      {"BubbleBox", true, {"loadShow", "rewardFinish", "close"}, 25, true, true, true},
      {"OfflineBox", true, {"playFinish", "close"}, 25, true, true, true},
      {"PopupBox", true, {"close"}, 25, false, false, false},
      {"FloatBox", true, {"loadFail"}, 25, false, false, false},
      {"FloatBox", true, {"willShowFail"}, 25, false, false, false},
      {"BubbleBox", true, {"rewardFinish", "close"}, 0, true, false, false},
      {"Turntable", true, {"rewardFinish", "close"}, 25, true, true, false},
      {"Slot", false, {}, 25, true, true, true},
      {"ScratchCard", false, {}, 25, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.placement) + (c.isShowAd ? " ad " : " no ad ") +
                 std::to_string(c.events.size()));
    trace.clear();
    ads->answers.clear();
    const double coins = c.addCoin;
    backend->WithState([coins](standin::State& s) { s["rebate"]["addCoin"] = coins; });
    SceneType scene = SceneType::None;
    // A placement carries the name of its scene, so comparing names finds the model whose count is
    // to be watched.
    for (SceneType s : kScenes)
      if (reward::ValueName(s) == c.placement) scene = s;
    const int before = models[scene]->currentLevel();
    const std::size_t rebatesBefore = Sent(kRebate).size();
    // Moves away from the times of earlier rounds. BubbleBox is counted in the first row and not
    // in the sixth, so with a standing clock its old lastShowTime could pass for a new one.
    AdvanceClock(60'000);
    const platform::DateTime now = platform::DateTime::Now();

    QnRewardView::ShowView(c.placement, c.isShowAd, false);
    EXPECT_EQ(ads->answers.size(), c.isShowAd ? 1u : 0u);
    // Using at() makes a play that never started throw instead of reading past the end.
    for (const char* e : c.events) ads->answers.at(0)(e);
    Settle();

    EXPECT_EQ(Sent(kRebate).size() - rebatesBefore, c.asks ? 1u : 0u);
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(Popup() != nullptr, c.paid);
    if (c.paid) {
      EXPECT_EQ(Shown(), (std::vector<std::string>{"balanceContent", "claimBtn"}));
      EXPECT_EQ(TextAt(Popup(), "Panel/balanceContent/balanceTxt"), Money(25));
      EXPECT_EQ(ReportsOf("reward_get"),
                std::vector<std::string>{R"({"placement":")" + std::string(c.placement) + R"("})"});
    } else {
      EXPECT_TRUE(ReportsOf("reward_get").empty());
    }
    EXPECT_EQ(models[scene]->currentLevel(), before + (c.counted ? 1 : 0));
    EXPECT_EQ(models[scene]->lastShowTime == now, c.counted);
    // Closes the pop-up, so the next round can't mistake it for its own.
    if (Popup()) TapAt(Popup(), "Panel/claimBtn");
    Settle(3);
    EXPECT_FALSE(Popup());
  }
}

TEST_F(RewardViewTest, ADoubleAddsTheSecondRebateAndLeavesOnlyTheClaim) {
  // The fixture already pays 25 coins; a bonus of 3 brings up the bonus row as well.
  backend->WithState([](standin::State& s) { s["rebate"]["addBonus"] = 3; });
  QnRewardView::ShowView("PopupBox", true, true);
  Answer(0, {"rewardFinish", "close"});
  Settle();
  ASSERT_TRUE(Popup());
  EXPECT_EQ(Shown(), (std::vector<std::string>{"balanceContent", "bonusContent", "doubleBtn", "closeBtn"}));
  // Taken after the first reward was counted. A double must leave this number alone, although it
  // does renew lastShowTime.
  const int count = models[SceneType::PopupBox]->currentLevel();

  // A double that pays nothing leaves the pop-up as it was.
  backend->WithState([](standin::State& s) { s["rebate"]["addCoin"] = 0; });
  TapAt(Popup(), "Panel/doubleBtn");
  // A tap on the double button is a new play: this one has index 1, and the paying one further
  // down has index 2.
  Answer(1, {"rewardFinish", "close"});
  Settle();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"balanceContent", "bonusContent", "doubleBtn", "closeBtn"}));
  EXPECT_TRUE(ReportsOf("reward_double_get").empty());

  backend->WithState([](standin::State& s) { s["rebate"]["addCoin"] = 40; });
  // Sets the time of the paying double apart from that of the first reward, so the check of
  // lastShowTime can tell them apart.
  AdvanceClock(5'000);
  const platform::DateTime now = platform::DateTime::Now();
  TapAt(Popup(), "Panel/doubleBtn");
  Answer(2, {"rewardFinish", "close"});
  Settle();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"balanceContent", "bonusContent", "claimBtn"}));
  // The coins are 25 + 40 = 65 and the bonus below is 3 + 3 = 6. It would be 9 if the double that
  // paid 0 coins had still added its bonus.
  EXPECT_EQ(TextAt(Popup(), "Panel/balanceContent/balanceTxt"), Money(65));
  EXPECT_EQ(TextAt(Popup(), "Panel/bonusContent/bonusTxt"), Money(6));
  EXPECT_EQ(ReportsOf("reward_double_get"), std::vector<std::string>{R"({"placement":"PopupBox"})"});
  EXPECT_EQ(models[SceneType::PopupBox]->lastShowTime, now);
  EXPECT_EQ(models[SceneType::PopupBox]->currentLevel(), count);
}

TEST_F(RewardViewTest, OneTapOnTheDoubleButtonStartsOneAdvertisement) {
  QnRewardView::ShowView("PopupBox", true, true);
  Answer(0, {"rewardFinish", "close"});
  Settle();
  ASSERT_TRUE(Popup());
  TapAt(Popup(), "Panel/doubleBtn");
  // One play for the reward itself and one for the double. The second stays unanswered, and the
  // pop-up can be closed all the same.
  EXPECT_EQ(ads->answers.size(), 2u);
  TapAt(Popup(), "Panel/closeBtn");
  Settle(3);
  EXPECT_FALSE(Popup());
}

TEST_F(RewardViewTest, ADoubleAnsweredAfterThePopupClosedStillPaysAndReports) {
  QnRewardView::ShowView("FloatBox", true, true);
  Answer(0, {"rewardFinish", "close"});
  Settle();
  TapAt(Popup(), "Panel/doubleBtn");
  Answer(1, {"rewardFinish", "close"});
  // Closed while the rebate is on its way (the overlay holds the taps; the handler is still bound).
  View<QnRewardView>(SceneCommonType::RewardView)->CloseView();
  Settle();
  EXPECT_FALSE(Popup());
  EXPECT_FALSE(Overlay());
  // One request for the first reward and one for the double, whose reply is handled after the
  // pop-up is gone.
  EXPECT_EQ(Sent(kRebate).size(), 2u);
  EXPECT_EQ(ReportsOf("reward_double_get"), std::vector<std::string>{R"({"placement":"FloatBox"})"});
  EXPECT_FALSE(QnRewardView::isCanDouble);
}

TEST_F(RewardViewTest, ACashPopupStartsItsCashOutOnceWhenClosedAndACoinPopupNone) {
  // A coin reward of 100 without bonus; closing it must not lead to the withdraw screen.
  QnRewardView::ShowView(100, 0, false, "Turntable");
  Settle(3);
  TapAt(Popup(), "Panel/claimBtn");
  Settle();
  EXPECT_FALSE(Screen(SceneCommonType::Withdraw));

  Currency("MYR");
  QnRewardView::ShowView(Request(2.5), false);
  Settle(3);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"moneyContent", "claimBtn"}));
  EXPECT_EQ(TextAt(Popup(), "Panel/moneyContent/moneyTxt"), "$" + Money(2.5));
  TapAt(Popup(), "Panel/claimBtn");
  Settle();
  EXPECT_FALSE(Popup());
  EXPECT_TRUE(Screen(SceneCommonType::Withdraw));
  // Closing uses up the pending request, so a later close has nothing left to cash out.
  EXPECT_FALSE(QnRewardView::withdrawInfo);
  // Still the placement of the coin pop-up shown before: the cash pop-up leaves this static member
  // as it was.
  EXPECT_EQ(QnRewardView::adPlacement, "Turntable");
}

TEST_F(RewardViewTest, TheChristmasRewardAsksItsOwnRebateAndAlwaysFinishesAfterAWatchedAdvertisement) {
  struct Case {
    std::vector<const char*> events;
    double addCoin;
    bool asks;  // the rebate goes out, and rewardFinish runs after it
    bool paid;  // pop-up without a double and report
  };
  // The second row is the special one: the advertisement was watched but the rebate is 0, so there
  // is no pop-up or report, yet the callback still runs. An advertisement closed early or not
  // loaded does not run it.
  const std::vector<Case> cases{
      {{"rewardFinish", "close"}, 25, true, true},
      {{"playFinish", "close"}, 0, true, false},
      {{"close"}, 25, false, false},
      {{"loadFail"}, 25, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.addCoin) + " " + c.events.front());
    trace.clear();
    ads->answers.clear();
    const double coins = c.addCoin;
    backend->WithState([coins](standin::State& s) { s["rebate"]["addCoin"] = coins; });
    const std::size_t before = Sent(kRebate).size();
    int finished = 0;
    QnRewardView::ShowChristmasReward([&finished] { ++finished; });
    ASSERT_EQ(ads->answers.size(), 1u);
    EXPECT_NE(std::find(trace.begin(), trace.end(), "play ChristmasReward"), trace.end());
    for (const char* e : c.events) ads->answers.at(0)(e);
    Settle();

    const std::vector<standin::Request> sent = Sent(kRebate);
    // Stops the test here on a wrong count, because back() below needs at least one request.
    ASSERT_EQ(sent.size() - before, c.asks ? 1u : 0u);
    if (c.asks) {
      EXPECT_EQ(sent.back().method, "POST");
      // The quotes belong to the search text, so just a complete JSON string matches and not a
      // longer word that contains it.
      EXPECT_NE(sent.back().body.find(R"("christmas_tree")"), std::string::npos) << sent.back().body;
    }
    EXPECT_EQ(finished, c.asks ? 1 : 0);
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(Popup() != nullptr, c.paid);
    if (c.paid) {
      EXPECT_EQ(Shown(), (std::vector<std::string>{"balanceContent", "claimBtn"}));
      EXPECT_EQ(ReportsOf("reward_get"), std::vector<std::string>{R"({"placement":"ChristmasReward"})"});
      TapAt(Popup(), "Panel/claimBtn");
      Settle(3);
    } else {
      EXPECT_TRUE(ReportsOf("reward_get").empty());
    }
    EXPECT_FALSE(Popup());
  }
}

TEST_F(RewardViewTest, EightQuickDebugTapsOpenTheLogPanel) {
  struct Case {
    std::vector<int> gaps;  // milliseconds before each tap after the first
    bool opens;
  };
  // There is one tap more than there are gaps. Six gaps make seven taps, one too few; seven make
  // eight, and a gap of 250 ms still counts. A gap of 300 ms starts over with the tap after it: in
  // the third row taps 4 to 8 make just five, in the fourth taps 4 to 11 make eight.
  const std::vector<Case> cases{
      {{100, 100, 100, 100, 100, 100}, false},
      {{100, 100, 100, 100, 100, 100, 250}, true},
      {{100, 100, 300, 100, 100, 100, 100}, false},
      {{100, 100, 300, 100, 100, 100, 100, 100, 100, 100}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gaps.size());
    // The switch is a stored setting, so it is reset or the second round's 1 would still be there
    // in the third.
    platform::Settings::Current().SetInt(reward::SDKGaming::kLogSwitchKey, 0);
    QnRewardView::ShowView(10, 0, false, "Slot");
    Settle(3);
    TapAt(Popup(), "Panel/debugBtn");
    for (int gap : c.gaps) {
      AdvanceClock(gap);
      TapAt(Popup(), "Panel/debugBtn");
    }
    Settle(3);
    EXPECT_EQ(platform::Settings::Current().GetInt(reward::SDKGaming::kLogSwitchKey), c.opens ? 1 : 0);
    EXPECT_EQ(Manager().IsShow(SceneType::Log), c.opens);
    // Removes both views, because an open log panel would make IsShow true in a later round that
    // expects it closed.
    Manager().DestroyView(SceneType::Log);
    Manager().DestroyView(SceneCommonType::RewardView);
    Settle(3);
  }
}

// --- the novice reward view ---

class NoviceRewardViewTest : public RewardViewTest {
 protected:
  platform::GameObject* Novice() { return Manager().GetExtendsView(ExtendsSceneType::NoviceTaskReward); }
  // Type 1 is a cash envelope and type 2 a coin envelope. With video at 1, taking the envelope
  // also plays an advertisement.
  static reward::QnNewUserAmount Amount(int rewardType, double cash = 5000, int video = 0) {
    reward::QnNewUserAmount a;
    a.rewardType = rewardType;
    a.cash = cash;
    a.video = video;
    return a;
  }
  // The view hides this button by scaling it to 0 and not by deactivating it, so the scale is what
  // has to be read. A result of -1 means that the button was not found.
  float NoThanksScale() {
    platform::Transform* t = Novice()->transform().Find("Panel/noThanksBtn");
    return t ? t->localScale().x : -1;
  }
};

TEST_F(NoviceRewardViewTest, TheAmountFollowsTheTypeTheModelsOfferAndTheCachedRate) {
  struct Case {
    const char* name;
    std::optional<reward::QnNewUserAmount> shown;
    std::optional<reward::QnNewUserAmount> commonData;
    std::optional<int> rate;
    std::string text;
    float noThanks;
  };
  // Cash is divided by the cached rate: 5000 / 10000 = 0.5, and 20000 / 10000 = 2 where the
  // model's offer replaces the shown one. Without a record or with a rate of 0 the amount stays
  // undivided. Coins get neither symbol nor division, and their "no thanks" button is scaled to 0.
  const std::vector<Case> cases{
      {"cash, rate 10000", Amount(1), Amount(1), 10000, "$" + Money(0.5), 1},
      {"cash, no record", Amount(1), Amount(1), std::nullopt, "$" + Money(5000), 1},
      {"cash, rate 0", Amount(1), Amount(1), 0, "$" + Money(5000), 1},
      {"coins", Amount(2), Amount(2), 10000, Money(5000), 0},
      {"the model's offer wins", Amount(1, 1), Amount(1, 20000), 10000, "$" + Money(2), 1},
      {"no model offer: the shown one", Amount(1, 3000), std::nullopt, 10000, "$" + Money(0.3), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    // The rate is static state, so the one from the previous round has to go before a round
    // without a record.
    reward::UserScoreInfo::coinInfo.reset();
    if (c.rate) {
      reward::UserScoreInfo::coinInfo.emplace();
      reward::UserScoreInfo::coinInfo->rate = *c.rate;
    }
    // Copied so that the function handed to the port holds its own value and does not depend on
    // the loop's case.
    const auto offer = c.commonData;
    reward::cashout::ports::NoviceTaskCommonData.Set([offer] { return offer; });
    QnNoviceTaskRewardView::Show(*c.shown);
    Settle(3);
    ASSERT_TRUE(Novice());
    EXPECT_EQ(TextAt(Novice(), "Panel/amountText"), c.text);
    EXPECT_EQ(NoThanksScale(), c.noThanks);
    EXPECT_EQ(ReportsOf("novice_task_page_show").size(), 1u);
    Manager().DestroyView(ExtendsSceneType::NoviceTaskReward);
    Settle(3);
  }
}

TEST_F(NoviceRewardViewTest, WithoutAnyOfferTheViewClosesAtOnce) {
  platform::LogCapture logs;
  reward::cashout::ports::NoviceTaskCommonData.Set([] { return std::optional<reward::QnNewUserAmount>{}; });
  // Opened through the manager and not through the view's own Show, so no amount is handed over
  // either.
  Manager().ShowView(ExtendsSceneType::NoviceTaskReward);
  Settle(3);
  EXPECT_FALSE(Novice());
  EXPECT_EQ(logs.Count(platform::LogType::Warning), 1u);
}

TEST_F(NoviceRewardViewTest, ACashEnvelopeIsWithdrawnAndItsSuccessReportsClearsClosesAndPlays) {
  Currency("usd");
  int cleared = 0;
  reward::cashout::ports::ClearNewUserAmount.Set([&cleared] { ++cleared; });
  reward::cashout::ports::NoviceTaskCommonData.Set([] { return std::optional<reward::QnNewUserAmount>{}; });
  // The last argument sets video to 1, which is why an advertisement plays after the withdrawal
  // succeeds.
  QnNoviceTaskRewardView::Show(Amount(1, 5000, 1));
  Settle(3);
  TapAt(Novice(), "Panel/withdrawBtn");
  // Needs far longer than the other taps, because a withdrawal is held back for one second before
  // it is sent.
  Settle(120);
  ASSERT_EQ(Sent(kApply).size(), 1u);
  const nlohmann::json body = Sent(kApply)[0].Json().value_or(nullptr);
  // The amount sent is the envelope's own cash value, and the id below equals its reward type
  // here.
  EXPECT_EQ(body["amount"], 5000);
  EXPECT_EQ(body["type"], "new_user_envelope");
  EXPECT_EQ(body["id"], 1);
  EXPECT_EQ(ReportsOf("novice_task_withdraw_click").size(), 1u);
  EXPECT_EQ(ReportsOf("novice_task_withdraw_success").size(), 1u);
  // The success is both reported and passed on as an attribution event; counting the entries rules
  // out a second one.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "attribution novice_task_withdraw_success"), 1);
  EXPECT_EQ(cleared, 1);
  EXPECT_FALSE(Novice());
  EXPECT_NE(std::find(trace.begin(), trace.end(), "play NoviceTask"), trace.end());
}

TEST_F(NoviceRewardViewTest, ACoinEnvelopeOpensTheMallAndPlaysItsAdvertisementOnce) {
  int mall = 0;
  reward::cashout::ports::PointsMallShow.Set([&mall] { ++mall; });
  reward::cashout::ports::NoviceTaskCommonData.Set([] { return std::optional<reward::QnNewUserAmount>{}; });
  QnNoviceTaskRewardView::Show(Amount(2, 300, 1));
  Settle(3);
  TapAt(Novice(), "Panel/withdrawBtn");
  Settle(3);
  EXPECT_EQ(mall, 1);
  EXPECT_FALSE(Novice());
  EXPECT_EQ(ads->answers.size(), 1u);
  // The view clears the flag in its stored amount once the advertisement has started, which is
  // what keeps it from playing again.
  EXPECT_EQ(QnNoviceTaskRewardView::withdrawAmount->video, 0);

  // Shows the stored amount again, now with video at 0: the mall opens a second time, but the
  // number of plays stays at 1.
  QnNoviceTaskRewardView::Show(*QnNoviceTaskRewardView::withdrawAmount);
  Settle(3);
  TapAt(Novice(), "Panel/withdrawBtn");
  Settle(3);
  EXPECT_EQ(mall, 2);
  EXPECT_EQ(ads->answers.size(), 1u);
  // Coin envelopes go to the mall, so neither of the two taps may send a withdrawal.
  EXPECT_TRUE(Sent(kApply).empty());
}

}  // namespace
