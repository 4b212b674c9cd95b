/*
 * Checks the settlement screen, which shows an award and the new balance and may offer to double
 * the award for an advertisement. A test claims an achievement on the local back-end or builds a
 * record by hand, opens the screen, presses its buttons and plays the advertisement's events into
 * the stored callback. Results are compared in three places: the texts shown, the static
 * SettlementModel data and the balance the back-end holds. That model data and closeCallback are
 * static and outlive each screen, so the order of opening, answering and closing matters within a
 * test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/audio/button_custom.h"
#include "frame/audio/registration.h"
#include "reward/cashout/qn_settlement_view.h"
#include "reward/cashout/settlement_model.h"
#include "reward/core/achievement_model.h"
#include "reward/core/double_extensions.h"
#include "reward/core/ports.h"
#include "screens_fixture.h"

namespace {

using reward::OvData_Achievement;
using reward::OvDataCommon;
using reward::SceneType;
using reward::cashout::QnSettlementView;
using reward::cashout::SettlementModel;

// Used both to count the requests for a double and to place faults on exactly that call.
constexpr const char* kDouble = "/main/settlement/double";

// Keeps every play's answer so a test plays the advertisement out as it likes.
class AdDevice : public screentest::WalletDevice {
 public:
  // The base class keeps its own reference private, so this class holds a second one to the same
  // trace.
  explicit AdDevice(viewtest::Trace& trace) : WalletDevice(trace), trace_(trace) {}
  void PlayAd(const std::string& adPlacement, const std::string& adType, const std::string&,
              bridge::TextAction callback) override {
    trace_.push_back("play " + adPlacement + " " + adType);  // type: 0 reward, 1 interstitial
    // Callbacks are stored in play order, so index 0 is the first play since the list was last
    // cleared.
    answers.push_back(std::move(callback));
  }
  std::vector<bridge::TextAction> answers;

 private:
  viewtest::Trace& trace_;
};

// Adds the advertisement device and a claimable achievement to the screen environment. Its Text
// and Reports hide the base versions: here Text takes a path under root, and Reports counts one
// event.
class SettlementTest : public screentest::ScreenTest {
 protected:
  SettlementTest() {
    // The claim button is the frame's pressable button.
    frame::RegisterAudioComponents();
    // The base constructor has already installed its plain wallet device; this replaces it, so
    // advertisement plays reach the stored answers.
    bridge::PlatformUtil::SetInstance(ads);
    SceneRow(SceneType::Settlement, "reward/views/QnSettlementView");
    // These amounts carry the sums in the tests: a balance of 4800 plus the claimed 100 gives
    // 4900, and a paid double brings it to 5000.
    backend->WithState([](standin::State& s) {
      s["achievement"] = {{"scores", {100, 500}},
                          {"sysCode", "COIN"},
                          {"stepAmount", 100},
                          {"users", {{"screen-1", {{"balance", 4800}, {"steps", 0}, {"claimed", false}}}}}};
    });
    // The callback list is static while the lambda uses this fixture, so the connection is held in
    // a member that ends it with the test.
    closes = SettlementModel::closeCallback.Connect([this] { trace.push_back("closed"); });
  }

  // Claims the achievement step on the stand-in and opens the settlement over the reply, as the
  // game's achievement reward does.
  void ClaimAndShow(int interstitial = 0) {
    std::shared_ptr<OvData_Achievement> claimed;
    reward::AchievementModel::Instance().ReachReward(
        false, [&claimed](const std::shared_ptr<OvData_Achievement>& d) { claimed = d; }, {});
    // The claim is answered over HTTP, so frames have to run before the result can be checked.
    Settle();
    ASSERT_TRUE(claimed);
    // Overwrites the value in the reply, so the test and not the server decides whether an
    // interstitial is due.
    claimed->ads.interstitial = interstitial;
    reward::ports::SettlementModelShow(claimed, SceneType::Achievement, Listener("l"));
    Step();
    ASSERT_TRUE(View());
  }
  void Answer(std::size_t play, const std::vector<const char*>& events) {
    ASSERT_LT(play, ads->answers.size());
    // The events go to one callback with no frame between them; the 30 frames afterwards carry a
    // request for the double and its reply.
    for (const char* e : events) ads->answers[play](e);
    Settle(30);
  }
  QnSettlementView* View() {
    platform::GameObject* go = Manager().GetView(SceneType::Settlement);
    // Null once the screen has closed, which is how the tests recognise closing.
    return go ? go->GetComponent<QnSettlementView>() : nullptr;
  }
  bool Active(const std::string& path) {
    platform::GameObject* go = Manager().GetView(SceneType::Settlement);
    platform::Transform* t = go ? go->transform().Find("root/" + path) : nullptr;
    // Uses the state in the hierarchy, so a part inside a hidden parent counts as hidden.
    return t && t->gameObject().activeInHierarchy();
  }
  // The shown parts of the claim button and the no-thanks button.
  std::vector<std::string> Offer() {
    std::vector<std::string> shown;
    // The order is fixed by this list and must match kOffered, because the two are compared as
    // vectors.
    for (const char* p : {"getBtn/getLayout/playIcon", "getBtn/getLayout/doubleIcon", "closeBtn"})
      if (Active(p)) shown.push_back(p);
    return shown;
  }
  std::string Text(const std::string& path) {
    return TextAt(Manager().GetView(SceneType::Settlement), "root/" + path);
  }
  // Fires the handler directly without hit testing, so the screen must be open, and it is up to
  // the handler to ignore a press while locked.
  void Claim() { View()->getBtn->onClick.Invoke(); }
  void NoThanks() { View()->closeBtn->onClick.Invoke(); }
  std::size_t Count(const std::string& line) const {
    std::size_t n = 0;
    for (const std::string& t : trace) n += t == line ? 1 : 0;
    return n;
  }
  std::size_t Reports(const std::string& event) const {
    std::size_t n = 0;
    // The space after the name keeps an event from matching a longer one that starts the same:
    // "report a " does not match "report ab x".
    for (const std::string& t : trace) n += t.rfind("report " + event + " ", 0) == 0 ? 1 : 0;
    return n;
  }
  // Expected amounts pass through the currency formatter, so the tests do not fix symbols or
  // separators.
  static std::string Money(double v) { return reward::DoubleExtensions::ToCurrencyString(v, true); }
  // Reads the amount the server holds, which shows whether a double was really paid and not only
  // displayed.
  double StoredBalance() {
    double coin = 0;
    backend->WithState(
        [&coin](standin::State& s) { coin = s["achievement"]["users"]["screen-1"]["balance"]; });
    return coin;
  }

  std::shared_ptr<AdDevice> ads = std::make_shared<AdDevice>(trace);
  platform::ScopedConnection closes;
};

const std::vector<std::string> kOffered = {"getBtn/getLayout/playIcon", "getBtn/getLayout/doubleIcon",
                                           "closeBtn"};

TEST_F(SettlementTest, APaidDoubleShowsTheSumAndTheNewBalanceAndClosesWithoutAnInterstitial) {
  // Asks for an interstitial on purpose; otherwise its absence at the end would prove nothing.
  ClaimAndShow(/*interstitial=*/1);
  EXPECT_EQ(SettlementModel::gameCode, reward::GameCode::Achievement);
  EXPECT_EQ(Offer(), kOffered);
  EXPECT_EQ(Text("awardLayout/awardTxt"), Money(100));
  EXPECT_EQ(Text("balanceLayout/balanceTxt"), Money(4900));
  // Opening the screen sends the first receive report, and the paid double sends the second.
  EXPECT_EQ(Reports(std::string(SettlementModel::kRewardReceiveEvent)), 1u);

  Claim();
  ASSERT_EQ(ads->answers.size(), 1u);
  EXPECT_EQ(trace.back(), "play Achievement 0");
  EXPECT_TRUE(View()->isLockView);
  // A second tap while the advertisement runs starts nothing.
  Claim();
  EXPECT_EQ(ads->answers.size(), 1u);

  Answer(0, {"rewardFinish", "close"});
  ASSERT_EQ(backend->RequestsTo(kDouble).size(), 1u);
  EXPECT_EQ(backend->RequestsTo(kDouble)[0].body, R"({"gameCode":"Achievement"})");
  // The double adds the same amount once more: 100 + 100 = 200 for the award and 4900 + 100 = 5000
  // for the balance.
  EXPECT_EQ(Text("awardLayout/awardTxt"), Money(200));
  EXPECT_EQ(Text("balanceLayout/balanceTxt"), Money(5000));
  EXPECT_EQ(StoredBalance(), 5000);
  EXPECT_TRUE(Offer().empty());
  EXPECT_FALSE(View()->isLockView);
  EXPECT_TRUE(SettlementModel::isGetDoubleAward);
  EXPECT_EQ(Reports(std::string(SettlementModel::kRewardReceiveEvent)), 2u);
  EXPECT_EQ(Reports("sdk_double_reward"), 1u);

  // Settled: the claim closes at once, without the interstitial.
  Claim();
  Step();
  EXPECT_EQ(View(), nullptr);
  // Still the one play from the double, so closing started no interstitial.
  EXPECT_EQ(ads->answers.size(), 1u);
  EXPECT_EQ(Count("closed"), 1u);
}

TEST_F(SettlementTest, TheAdvertisementsOutcomeDecidesWhetherTheDoubleIsAsked) {
  struct Case {
    std::vector<const char*> events;
    bool asked;
  };
  // Only an advertisement that was watched to its end leads to a request; failures and an early
  // close leave the offer in place for another try.
  const std::vector<Case> cases = {
      {{"loadFail"}, false}, {{"willShowFail"}, false}, {{"close"}, false}, {{"playFinish", "close"}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.events.back());
    // Clearing requests and answers lets each round count from zero and answer play 0.
    backend->ClearRequests();
    ads->answers.clear();
    backend->WithState([](standin::State& s) { s["achievement"]["users"]["screen-1"]["claimed"] = false; });
    ClaimAndShow();
    Claim();
    Answer(0, c.events);
    EXPECT_EQ(backend->RequestsTo(kDouble).size(), c.asked ? 1u : 0u);
    EXPECT_FALSE(View()->isLockView);
    // The offer disappears exactly in the round where the double was asked for, as the server then
    // paid it.
    EXPECT_EQ(Offer().empty(), c.asked);
    View()->DestroySelf();
    Step();
  }
}

TEST_F(SettlementTest, RefusedDoublesKeepTheOfferUnlessTheServerWithdrawsIt) {
  struct Case {
    const char* name;
    std::optional<standin::FaultStep> fault;
    bool offerKept;
  };
  auto body = [](const char* text) {
    standin::FaultStep f;
    f.body = text;
    return f;
  };
  standin::FaultStep down;
  down.status = 500;
  const std::vector<Case> cases = {
      {"refused", body(R"({"code":5,"msg":"busy"})"), true},
      {"withdrawn", body(R"({"code":1,"msg":"award already doubled"})"), false},
      {"no award", body(R"({"code":0,"data":{"userCoin":{"sysCode":"COIN","coin":9999}}})"), true},
      {"no balance", body(R"({"code":0,"data":{"award":{"sysCode":"COIN","amount":100}}})"), true},
      {"transport", down, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backend->ClearFaults();
    ads->answers.clear();
    // Going back to 4800 lets each round expect the same 4900 after its claim.
    backend->WithState([](standin::State& s) { s["achievement"]["users"]["screen-1"]["balance"] = 4800; });
    ClaimAndShow();
    // Set after the claim, just before the double is requested, and only on that path.
    backend->SetFault(kDouble, *c.fault);
    Claim();
    Answer(0, {"rewardFinish", "close"});
    EXPECT_FALSE(View()->isLockView);
    EXPECT_EQ(Offer(), c.offerKept ? kOffered : std::vector<std::string>{});
    EXPECT_EQ(Text("awardLayout/awardTxt"), Money(100));
    EXPECT_EQ(Text("balanceLayout/balanceTxt"), Money(4900));
    // The stored record must stay as it was too, not only the labels, because it outlives the
    // screen.
    EXPECT_EQ(SettlementModel::data->award->amount, 100);
    EXPECT_EQ(SettlementModel::data->userCoin->coin, 4900);
    EXPECT_FALSE(SettlementModel::isGetDoubleAward);
    View()->DestroySelf();
    Step();
  }
}

TEST_F(SettlementTest, TheStandInPaysAnAwardsDoubleOnceThenWithdrawsTheOffer) {
  ClaimAndShow();
  // Copied before the claim, since a paid double changes the model's record; the copy still holds
  // the award of 100.
  const OvDataCommon paid = *SettlementModel::data;
  Claim();
  Answer(0, {"rewardFinish", "close"});
  EXPECT_EQ(StoredBalance(), 5000);
  View()->DestroySelf();
  Step();

  // The same award offered again: the server has doubled it already.
  auto again = std::make_shared<OvData_Achievement>();
  // Assigns only the common part; the achievement's own fields keep their defaults.
  static_cast<OvDataCommon&>(*again) = paid;
  reward::ports::SettlementModelShow(again, SceneType::Achievement, Listener("again"));
  Step();
  ASSERT_TRUE(View());
  EXPECT_EQ(Offer(), kOffered);
  Claim();
  // The answers were not cleared, so the second play has index 1.
  Answer(1, {"rewardFinish", "close"});
  // The server refuses to pay twice: the offer goes away, the award stays at 100 and the balance
  // at 5000 instead of 5100.
  EXPECT_TRUE(Offer().empty());
  EXPECT_EQ(Text("awardLayout/awardTxt"), Money(100));
  EXPECT_EQ(StoredBalance(), 5000);
}

TEST_F(SettlementTest, WithoutADoubleOneClaimReportsAndClosesWithTheInterstitialOnlyWhenAsked) {
  struct Case {
    int interstitial;
    std::vector<const char*> events;  // of the interstitial
  };
  // The interstitial may finish, fail to load or fail to show, and the screen has to close in each
  // case.
  const std::vector<Case> cases = {
      {0, {}}, {1, {"loadShow", "playFinish", "close"}}, {1, {"loadFail"}}, {1, {"willShowFail"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interstitial);
    ads->answers.clear();
    trace.clear();
    auto record = std::make_shared<OvData_Achievement>();
    record->award.emplace();
    record->award->amount = 30;
    // Zero doubles means there is nothing to offer, so one press of the claim button settles the
    // award.
    record->award->doubles = 0;
    record->userCoin.emplace();
    record->userCoin->coin = 70;
    record->ads.interstitial = c.interstitial;
    SettlementModel::Show(record, SceneType::Achievement, Listener("l"));
    Step();
    ASSERT_TRUE(View());
    EXPECT_TRUE(Offer().empty());
    Claim();
    EXPECT_EQ(Reports(std::string(SettlementModel::kButtonClickEvent)), 1u);
    if (c.interstitial == 1) {
      ASSERT_EQ(ads->answers.size(), 1u);
      EXPECT_EQ(Count("play Achievement 1"), 1u);
      // The screen waits behind the interstitial and closes only once that has ended.
      EXPECT_TRUE(View());
      Answer(0, c.events);
    }
    Step();
    EXPECT_EQ(View(), nullptr);
    EXPECT_EQ(Count("closed"), 1u);
  }
}

TEST_F(SettlementTest, NoThanksDuringTheDoubleClosesAndTheAnswerStillPays) {
  // A second listener shows that closing reaches each connected callback once.
  auto second = SettlementModel::closeCallback.Connect([this] { trace.push_back("closed too"); });
  ClaimAndShow();
  Claim();
  // The events are sent by hand because Answer would also run frames, and the reply could then
  // arrive before the no-thanks press.
  ads->answers[0]("rewardFinish");
  ads->answers[0]("close");
  // The request is on its way; no-thanks ignores the lock.
  NoThanks();
  Step();
  EXPECT_EQ(View(), nullptr);
  EXPECT_EQ(Reports(std::string(SettlementModel::kNoThanksEvent)), 1u);
  Settle();
  // The reply finds no screen but still updates the static record: 100 becomes 200 and 4900
  // becomes 5000.
  EXPECT_EQ(SettlementModel::data->award->amount, 200);
  EXPECT_EQ(SettlementModel::data->userCoin->coin, 5000);
  EXPECT_EQ(Reports("sdk_double_reward"), 1u);
  EXPECT_EQ(Count("closed"), 1u);
  EXPECT_EQ(Count("closed too"), 1u);
}

TEST_F(SettlementTest, ARecordWithoutAwardOrBalanceOpensNothing) {
  // Round 0 passes a null record, round 1 has an award but no balance, and round 2 has a balance
  // but no award.
  for (int lacking = 0; lacking < 3; ++lacking) {
    SCOPED_TRACE(lacking);
    std::shared_ptr<OvDataCommon> record;
    if (lacking > 0) {
      record = std::make_shared<OvDataCommon>();
      if (lacking == 1) record->award.emplace();
      if (lacking == 2) record->userCoin.emplace();
    }
    trace.clear();
    logs.Clear();
    SettlementModel::Show(record, SceneType::Achievement, Listener("l"));
    Step();
    EXPECT_EQ(View(), nullptr);
    // An empty trace means no report was sent and the listener wrote nothing; the single log line
    // is the only sign of the refusal.
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(logs.Count(platform::LogType::Log, "SettlementModel"), 1u);
  }
}

}  // namespace
