// The centre's redeem tab against the stand-in's codes: the toasts, the input, the cached balance,
// the reward view and the overlay for every kind of answer.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "operations_fixture.h"
#include "platform/core/action.h"
#include "reward/cashout/qn_reward_view.h"
#include "reward/extensions/malls/operations/operations_protocol.h"

namespace {

using optest::OperationsTest;
using reward::cashout::QnRewardView;

// Used both to plant faults and to count requests, so it must equal the path the screen posts to.
constexpr const char* kPath = "/main/operational/redeem";

// Adds a record of balance notifications to the fixture, so a test can tell a credited balance
// from one that was merely displayed.
class RedeemTest : public OperationsTest {
 protected:
  RedeemTest() {
    balance = reward::UserScoreInfo::balanceChanged.Connect(
        [this](double coins, double bonus) { balances.emplace_back(coins, bonus); });
  }
  ~RedeemTest() override {
    // The handler captures this and appends to balances, which is destroyed before the connection
    // because it is declared after it. Disconnecting here keeps a late notification from reaching
    // a dead vector.
    balance.Disconnect();
    // The cached balance is static and would otherwise carry over into the next test.
    reward::UserScoreInfo::coinInfo.reset();
  }
  // Opens the centre directly on the redeem tab; null when the centre did not come up.
  reward::QnOPRedeemView* OpenTab() {
    reward::QnOperationalModel::Instance().Show(reward::QnOperationalModel::OPType::Redeem, nullptr);
    Settle();
    Step(2);
    reward::QnOperationalView* centre = Centre();
    return centre ? centre->redeemObj->GetComponent<reward::QnOPRedeemView>() : nullptr;
  }
  // The view can exist but be inactive, as the table test leaves it between rows, so existence
  // alone is not enough.
  bool RewardViewShown() {
    platform::GameObject* go = Manager().GetCommonView(reward::SceneCommonType::RewardView);
    return go && go->activeSelf();
  }

  platform::ScopedConnection balance;
  std::vector<std::pair<double, double>> balances;
};

TEST_F(RedeemTest, EachAnswerGivesOneToastAndTakesTheOverlayDown) {
  struct Case {
    const char* name;
    std::string typed;
    std::optional<standin::FaultStep> fault;
    bool cached;
    // Expected:
    std::string toast;  // a language key, or the fixed text
    bool sent;
    bool inputCleared;
    // Empty means the reward view must stay closed.
    std::optional<std::pair<double, double>> reward;  // coins and bonus shown
    // Empty means no balance may be cached afterwards, not a balance of zero.
    std::optional<std::pair<double, double>> cache;   // coin and today's bonus afterwards
  };
  // A zero status or an empty body leaves that field of the step untouched, so the time-out row
  // sets nothing but the hang. The step serves one request.
  auto fault = [](int status, std::string body, bool hang = false) {
    standin::FaultStep step;
    step.times = 1;
    if (status) step.status = status;
    if (!body.empty()) step.body = std::move(body);
    step.hang = hang;
    return step;
  };
  standin::FaultStep malformed;
  malformed.times = 1;
  malformed.malformed = true;
  const std::string refused = "op_redeem_refused";
  const std::string success = "op_redeem_success";
  const std::string network = std::string(reward::QnToastView::kNetworkErrorKey);
  // The accepted row starts from 1000 coins and a bonus of 2, gains 500 and 0.5, and must end at
  // 1500 and 2.5. For status 500 the body decides: a readable message gives the refusal toast,
  // while an empty message or text that is no JSON gives the network toast. Refusals and failures
  // keep the typed code so the user can correct or resend it.
  const std::vector<Case> cases = {
      {"only spaces", "   ", {}, true, "fixed", false, false, {}, std::make_pair(1000.0, 2.0)},
      {"accepted",
       "  BUBBLE2027 ",
       {},
       true,
       success,
       true,
       true,
       std::make_pair(500.0, 0.5),
       std::make_pair(1500.0, 2.5)},
      {"coins only, nothing cached",
       "POPCOINS",
       {},
       false,
       success,
       true,
       true,
       std::make_pair(200.0, 0.0),
       {}},
      {"nothing to credit", "THANKYOU", {}, true, success, true, true, {}, std::make_pair(1000.0, 2.0)},
      {"used already", "BUBBLE2027", {}, true, refused, true, false, {}, std::make_pair(1000.0, 2.0)},
      {"unknown", "NOSUCHCODE", {}, true, refused, true, false, {}, std::make_pair(1000.0, 2.0)},
      {"refused by code", "EXPIRED2025", {}, true, refused, true, false, {}, std::make_pair(1000.0, 2.0)},
      {"500 with a message",
       "POPCOINS",
       fault(500, R"({"code":9,"msg":"busy"})"),
       true,
       refused,
       true,
       false,
       {},
       std::make_pair(1000.0, 2.0)},
      {"500 with an empty message",
       "POPCOINS",
       fault(500, R"({"msg":""})"),
       true,
       network,
       true,
       false,
       {},
       std::make_pair(1000.0, 2.0)},
      {"500 not JSON",
       "POPCOINS",
       fault(500, "<html>oops</html>"),
       true,
       network,
       true,
       false,
       {},
       std::make_pair(1000.0, 2.0)},
      {"reply not JSON", "POPCOINS", malformed, true, network, true, false, {}, std::make_pair(1000.0, 2.0)},
      {"time-out",
       "POPCOINS",
       fault(0, "", true),
       true,
       network,
       true,
       false,
       {},
       std::make_pair(1000.0, 2.0)},
      {"a quote and a backslash",
       R"(AB"C\D)",
       {},
       true,
       refused,
       true,
       false,
       {},
       std::make_pair(1000.0, 2.0)},
  };
  // Cuts time-outs to a hundredth, so the row whose request hangs ends quickly.
  platform::Http::Current().Settings().timeoutScale = 0.01;
  reward::QnOPRedeemView* tab = OpenTab();
  ASSERT_TRUE(tab);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes a fault the previous row may have left unused.
    backend->ClearFaults();
    if (c.fault) backend->SetFault(kPath, *c.fault);
    // The cache is set afresh for each row, since an accepted code changes it and the next
    // expected totals start from 1000 again.
    if (c.cached) {
      reward::QnAdRebateCoinInfo info;
      info.coin = 1000;
      info.todayBonus = 2;
      reward::UserScoreInfo::coinInfo = info;
    } else {
      reward::UserScoreInfo::coinInfo.reset();
    }
    // Several neighbouring rows expect the same toast, so one still running from the row before
    // could hide a missing one.
    StepSeconds(2.5f);  // the last toast is gone
    if (platform::GameObject* view = Manager().GetCommonView(reward::SceneCommonType::RewardView))
      view->SetActive(false);
    // No row awards minus one, so finding it afterwards proves that the reward values were not
    // written.
    QnRewardView::rewardCoins = -1;
    balances.clear();
    // The request count runs on across rows, so the check below compares the difference.
    const std::size_t before = Requests(kPath);
    tab->codeInput->SetText(c.typed);

    Click(tab->btn);
    // Checked before any frame is stepped: the overlay must go up within the click itself, not
    // when the reply comes.
    if (c.sent) {
      EXPECT_TRUE(LoadingShown());
    }
    Settle();
    Step(2);
    backend->ReleaseAll();

    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Requests(kPath) - before, c.sent ? 1u : 0u);
    // "fixed" marks the toast whose text is a constant of the view; the other entries are looked
    // up as language keys.
    EXPECT_EQ(Toast(),
              c.toast == "fixed" ? std::string(reward::QnOPRedeemView::kEmptyCodeToast) : Text(c.toast));
    EXPECT_EQ(tab->codeInput->text(), c.inputCleared ? "" : c.typed);
    EXPECT_EQ(RewardViewShown(), c.reward.has_value());
    if (c.reward) {
      EXPECT_EQ(QnRewardView::rewardCoins, c.reward->first);
      EXPECT_EQ(QnRewardView::rewardBonus, c.reward->second);
      EXPECT_FALSE(QnRewardView::isCanDouble);
      EXPECT_EQ(QnRewardView::adPlacement, "");
    } else {
      EXPECT_EQ(QnRewardView::rewardCoins, -1);
    }
    EXPECT_EQ(reward::UserScoreInfo::coinInfo.has_value(), c.cache.has_value());
    // The second condition avoids reading an empty optional when the check above has already
    // failed.
    if (c.cache && reward::UserScoreInfo::coinInfo) {
      EXPECT_EQ(reward::UserScoreInfo::coinInfo->coin, c.cache->first);
      EXPECT_EQ(reward::UserScoreInfo::coinInfo->todayBonus, c.cache->second);
    }
    // A notification is due only when there was a reward and a cached balance to add it to. The
    // row with nothing cached shows 200 coins but must notify nobody.
    const bool credited = c.reward && c.cached;
    EXPECT_EQ(balances.size(), credited ? 1u : 0u);
    if (credited && !balances.empty()) {
      // The notification carries the new total, 1500 in the accepted row, not the 500 that were
      // added.
      EXPECT_EQ(balances[0].first, c.cache->first);
    }
  }
}

// Codes containing quotes, backslashes and JSON punctuation must arrive as a single string value.
// The third code would close the object and begin another if it were pasted in unescaped.
TEST_F(RedeemTest, TheCodeTravelsTrimmedAsOneJsonStringInTheFrame) {
  reward::QnOPRedeemView* tab = OpenTab();
  ASSERT_TRUE(tab);
  for (const std::string& code :
       {std::string("BUBBLE2027"), std::string(R"(A"B\C)"), std::string("\"},{\"x\":1")}) {
    SCOPED_TRACE(code);
    // Makes sent[0] below belong to this code.
    backend->ClearRequests();
    tab->codeInput->SetText(" \t" + code + "  ");
    Click(tab->btn);
    Settle();
    const std::vector<standin::Request> sent = backend->RequestsTo(kPath);
    ASSERT_EQ(sent.size(), 1u);
    const std::string& body = sent[0].body;
    const std::string open(reward::operations::kBodyOpen);
    const std::string close(reward::operations::kBodyClose);
    // Stops the test here on a mismatch, because the next step cuts the opening off by its length.
    ASSERT_EQ(body.rfind(open, 0), 0u) << body;
    // Removes the frame by length at both ends; parse throws if what is left is not exactly one
    // JSON value.
    const nlohmann::json fields =
        nlohmann::json::parse(body.substr(open.size(), body.size() - open.size() - close.size()));
    // Compares the whole object, so an additional field fails as well.
    EXPECT_EQ(fields, (nlohmann::json{{std::string(reward::operations::kCodeKey), code}}));
    StepSeconds(2.5f);
  }
}

TEST_F(RedeemTest, AReplyAfterTheCentreClosedOnlyTakesTheOverlayDown) {
  reward::QnOPRedeemView* tab = OpenTab();
  ASSERT_TRUE(tab);
  standin::FaultStep hang;
  hang.times = 1;
  hang.hang = true;
  backend->SetFault(kPath, hang);
  tab->codeInput->SetText("BUBBLE2027");
  Click(tab->btn);
  for (int i = 0; i < 600 && backend->Hanging() == 0; ++i) {
    Step();
    platform::Http::Current().Wait(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(backend->Hanging(), 1u);
  EXPECT_TRUE(LoadingShown());
  // The tab pointer must not be used after this.
  Centre()->CloseView();
  Step(2);
  backend->Release(kPath);
  Settle();
  Step(2);
  EXPECT_FALSE(LoadingShown());
  EXPECT_EQ(Toast(), "");
  // Asks whether the view exists at all, which is stricter than RewardViewShown: not even an
  // inactive one may have been made.
  EXPECT_FALSE(Manager().GetCommonView(reward::SceneCommonType::RewardView));
}

}  // namespace
