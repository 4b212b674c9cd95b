#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/ports.h"
#include "platform/core/log.h"
#include "reward/cashout/qn_withdraw_utils.h"
#include "reward/cashout/qn_withdraw_view.h"
#include "reward/cashout/qn_withdraw_view_brl.h"
#include "reward/cashout/qn_withdraw_view_idr.h"
#include "reward/cashout/qn_withdraw_view_php.h"
#include "reward/core/qn_sdk.h"
#include "screens_fixture.h"

namespace {

using reward::SceneCommonType;
using reward::cashout::QnWithdrawView;
using reward::cashout::QnWithdrawView_IDR;

constexpr const char* kApply = "/main/withdraw/apply";
constexpr const char* kBind = "/payment/account/bind";
constexpr const char* kEmailBind = "/account/email/bind";

class WithdrawScreensTest : public screentest::ScreenTest {
 protected:
  nlohmann::json LastBody(const std::string& path) {
    const auto sent = Sent(path);
    if (sent.empty()) return nullptr;
    return sent.back().Json().value_or(nullptr);
  }
  void Open(const std::string& currency) {
    Currency(currency);
    QnWithdrawView::ShowView(info, OnSuccess());
    Settle();
  }
  std::shared_ptr<reward::cashout::QnWithdrawInfo> info = Request(2);
};

// --- the door ---

TEST_F(WithdrawScreensTest, TheCurrencyChoosesTheScreen) {
  struct Case {
    const char* currency;
    std::optional<SceneCommonType> screen;
  };
  const std::vector<Case> cases{
      {"brl", SceneCommonType::Withdraw_BRL}, {"IDR", SceneCommonType::Withdraw_IDR},
      {"Thb", SceneCommonType::Withdraw_THB}, {"rub", SceneCommonType::Withdraw_RUB},
      {"NGN", SceneCommonType::Withdraw_NGN}, {"php", SceneCommonType::Withdraw_PHP},
      {"try", SceneCommonType::Withdraw_TRY}, {"MYR", SceneCommonType::Withdraw},
      {"", SceneCommonType::Withdraw}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currency);
    Open(c.currency);
    EXPECT_TRUE(Screen(*c.screen)) << reward::ValueName(*c.screen);
    Manager().DestroyView(*c.screen);
    Settle(2);
  }
}

TEST_F(WithdrawScreensTest, TheCardCurrencyWithdrawsWithoutAScreen) {
  Currency("usd");
  QnWithdrawView::ShowView(info, OnSuccess());
  EXPECT_TRUE(Overlay());
  Settle(40);
  EXPECT_TRUE(Sent(kApply).empty()) << "sent before its second";
  Settle(60);
  ASSERT_EQ(Sent(kApply).size(), 1u);
  EXPECT_EQ(LastBody(kApply)["withdrawType"], reward::QnSDK::kCardWithdrawType);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "success"), 1);
  for (SceneCommonType type : {SceneCommonType::Withdraw, SceneCommonType::Withdraw_BRL})
    EXPECT_FALSE(Screen(type));
}

TEST_F(WithdrawScreensTest, AnInvitationTakesTheFirstTakeableAmountOfTheFirstBusinessEntry) {
  struct Case {
    const char* label;
    nlohmann::json list;
    std::optional<std::pair<double, int>> sent;
  };
  const std::vector<Case> cases{
      {"second entry, second amount",
       nlohmann::json::parse(R"([{"businessCode":"daily","amounts":[{"amount":9,"id":99,"status":1}]},
          {"businessCode":"invitation","amounts":[{"amount":1,"id":11,"status":0},{"amount":2,"id":22,"status":1}]}])"),
       std::make_pair(2.0, 22)},
      {"only the first business entry counts",
       nlohmann::json::parse(R"([{"businessCode":"invitation","amounts":[{"amount":1,"id":11,"status":0}]},
          {"businessCode":"invitation","amounts":[{"amount":2,"id":22,"status":1}]}])"),
       std::nullopt},
      {"no business entry", nlohmann::json::parse(R"([{"businessCode":"daily","amounts":[]}])"),
       std::nullopt},
  };
  Currency("USD");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    backend->ClearRequests();
    backend->WithState([&](standin::State& s) { s["withdraw"]["withdrawList"] = c.list; });
    auto invite = Request(0);
    invite->type = reward::QnWithdrawType::invitation;
    invite->id = -1;
    QnWithdrawView::ShowView(invite, OnSuccess());
    Settle(120);
    if (c.sent) {
      ASSERT_EQ(Sent(kApply).size(), 1u);
      EXPECT_EQ(LastBody(kApply)["amount"], c.sent->first);
      EXPECT_EQ(LastBody(kApply)["id"], c.sent->second);
    } else {
      EXPECT_TRUE(Sent(kApply).empty());
      EXPECT_EQ(Toast(), Text("toast_withdraw_limit"));
    }
  }
}

// --- the e-mail screen ---

TEST_F(WithdrawScreensTest, AKnownEmailOpensTheSendPageWithTheNativeAd) {
  struct Case {
    std::string email;
    std::vector<std::string> pages;
    bool native;
    bool showReport;
  };
  for (const Case& c :
       {Case{"ana@example.com", {"SendBg"}, true, false}, Case{"", {"InputBg"}, false, true}}) {
    SCOPED_TRACE(c.email);
    trace.clear();
    reward::FrameConst::loginInfo->accountDto.email = c.email;
    Open("MYR");
    EXPECT_EQ(Pages(SceneCommonType::Withdraw), c.pages);
    const bool native = std::find(trace.begin(), trace.end(), "native show 'Withdraw'") != trace.end();
    EXPECT_EQ(native, c.native);
    const auto reports = Reports();
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "withdraw_show"), c.showReport ? 1 : 0);
    if (!c.email.empty()) {
      EXPECT_EQ(TextAt(Screen(SceneCommonType::Withdraw), "Content/SendBg/AccountBg/EmailText"), c.email);
    }
    Manager().DestroyView(SceneCommonType::Withdraw);
    Settle(2);
  }
}

TEST_F(WithdrawScreensTest, WithoutAPayIconBothIconsStayTransparent) {
  for (std::optional<std::string> icon : {std::optional<std::string>(), std::optional<std::string>("")}) {
    info->payIcon = icon;
    Open("MYR");
    auto* view = View<QnWithdrawView>(SceneCommonType::Withdraw);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->intPutWithdrawType->color.a, 0);
    EXPECT_EQ(view->sendWithdrawType->color.a, 0);
    Manager().DestroyView(SceneCommonType::Withdraw);
    Settle(2);
  }
}

TEST_F(WithdrawScreensTest, AnEmailIsBoundOnceThenPaidAndTheNextCashOutStartsOnTheSendPage) {
  platform::LogCapture logs;
  frame::ports::VerboseLog.Set([] { return true; });
  Open("MYR");
  platform::GameObject* screen = Screen(SceneCommonType::Withdraw);
  Type(screen, "Content/InputBg/EmailInput", "not an address");
  TapAt(screen, "Content/InputBg/BtnOk");
  EXPECT_EQ(Toast(), Text("toast_email_fail"));
  EXPECT_EQ(Pages(SceneCommonType::Withdraw), std::vector<std::string>{"InputBg"});
  Type(screen, "Content/InputBg/EmailInput", "  ana@example.com ");
  TapAt(screen, "Content/InputBg/BtnOk");
  EXPECT_EQ(Pages(SceneCommonType::Withdraw), std::vector<std::string>{"SendBg"});

  TapAt(screen, "Content/SendBg/BtnSend");
  EXPECT_TRUE(Overlay());
  // The overlay takes the second tap.
  TapAt(screen, "Content/SendBg/BtnSend");
  Settle(120);
  ASSERT_EQ(Sent(kEmailBind).size(), 1u);
  EXPECT_EQ(Sent(kEmailBind)[0].body, R"({"email":"ana@example.com"})");
  EXPECT_EQ(reward::FrameConst::loginInfo->accountDto.email, "ana@example.com");
  EXPECT_EQ(Sent(kApply).size(), 1u);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "success"), 1);
  EXPECT_NE(std::find(trace.begin(), trace.end(), R"(report email_send {"withdraw_type":"daily_task"})"),
            trace.end());
  EXPECT_FALSE(Screen(SceneCommonType::Withdraw));
  EXPECT_FALSE(Overlay());
  // The binding is logged, but never with the address, even with verbose logs.
  EXPECT_TRUE(logs.Contains("/email/bind"));
  EXPECT_FALSE(logs.Contains("ana@example.com"));
  frame::ports::VerboseLog.Set([] { return false; });

  Open("MYR");
  EXPECT_EQ(Pages(SceneCommonType::Withdraw), std::vector<std::string>{"SendBg"});
}

TEST_F(WithdrawScreensTest, ARefusedEmailBindingLeavesTheSendPage) {
  backend->SetFault(kEmailBind, standin::FaultStep{.times = 1, .body = R"({"code":3,"msg":"taken"})"});
  Open("MYR");
  platform::GameObject* screen = Screen(SceneCommonType::Withdraw);
  Type(screen, "Content/InputBg/EmailInput", "ana@example.com");
  TapAt(screen, "Content/InputBg/BtnOk");
  TapAt(screen, "Content/SendBg/BtnSend");
  Settle();
  EXPECT_EQ(Toast(), Text("toast_email_fail"));
  EXPECT_FALSE(Overlay());
  EXPECT_EQ(Pages(SceneCommonType::Withdraw), std::vector<std::string>{"SendBg"});
  EXPECT_TRUE(reward::FrameConst::loginInfo->accountDto.email.empty());
  EXPECT_TRUE(Sent(kApply).empty());
  // Back returns to the input page while no e-mail is known.
  TapAt(screen, "Content/SendBg/BtnBack");
  EXPECT_EQ(Pages(SceneCommonType::Withdraw), std::vector<std::string>{"InputBg"});
}

// --- the currency screens ---

TEST_F(WithdrawScreensTest, HeldAccountsArePaidWithoutBinding) {
  struct Case {
    const char* currency;
    SceneCommonType screen;
    std::vector<std::pair<std::string, std::string>> accounts;
    std::string shown;
    std::string kind;
  };
  const std::vector<Case> cases{
      {"BRL",
       SceneCommonType::Withdraw_BRL,
       {{"brl_pix", "a@x.com"}, {"other", "z"}, {"brl_pix", "b@x.com"}},
       "b@x.com",
       "brl_pix"},
      {"NGN", SceneCommonType::Withdraw_NGN, {{"ngn_opay", "0123456789"}}, "0123456789", "ngn_opay"},
      {"THB",
       SceneCommonType::Withdraw_THB,
       {{"thb_promptpay", "0812345678"}},
       "0812345678",
       "thb_promptpay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currency);
    backend->ClearRequests();
    Accounts(c.accounts);
    info = Request(2);
    Open(c.currency);
    platform::GameObject* screen = Screen(c.screen);
    EXPECT_EQ(TextAt(screen, "Content/SendBg/AccountBg/EmailText"), c.shown);
    TapAt(screen, "Content/SendBg/BtnSend");
    Settle(120);
    EXPECT_TRUE(Sent(kBind).empty());
    ASSERT_EQ(Sent(kApply).size(), 1u);
    EXPECT_EQ(LastBody(kApply)["withdrawType"], c.kind);
    EXPECT_FALSE(Screen(c.screen));
  }
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "success"), 3);
}

// Bound accounts whose payee part or account text is missing: the screens still open, with the
// empty text as the account.
TEST_F(WithdrawScreensTest, AccountsWithoutPayeeOrTextCountAsEmpty) {
  struct Case {
    const char* currency;
    SceneCommonType screen;
    const char* accounts;
    std::vector<std::string> pages;
  };
  const std::vector<Case> cases{
      {"NGN", SceneCommonType::Withdraw_NGN, R"([{"withdrawType":"ngn_bank"}])", {"InputBg"}},
      {"RUB",
       SceneCommonType::Withdraw_RUB,
       R"([{"withdrawType":"rub_card","exts":{"payeeName":"Ivan"}}])",
       {"InputBg"}},
      {"THB",
       SceneCommonType::Withdraw_THB,
       R"([{"withdrawType":"thb_promptpay","exts":null}])",
       {"InputBg"}},
      // The e-wallet screen takes the first wallet account whatever its text.
      {"IDR", SceneCommonType::Withdraw_IDR, R"([{"withdrawType":"DANA"}])", {"AccountSendBg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currency);
    backend->WithState([&](standin::State& st) {
      st["withdraw"]["users"]["screen-1"]["accounts"] = nlohmann::json::parse(c.accounts);
    });
    Open(c.currency);
    ASSERT_TRUE(Screen(c.screen));
    EXPECT_EQ(Pages(c.screen), c.pages);
    Manager().DestroyView(c.screen);
    Settle(2);
  }
}

TEST_F(WithdrawScreensTest, TypedAccountsAreCheckedThenBoundWithTheScreensFirstKind) {
  struct Case {
    const char* currency;
    SceneCommonType screen;
    const char* bad;
    const char* good;
    const char* kind;
    const char* toast;  // empty: the shared account-invalid text
  };
  const std::vector<Case> cases{
      {"NGN", SceneCommonType::Withdraw_NGN, "12345", "0123456789", "ngn_bank", ""},
      {"PHP", SceneCommonType::Withdraw_PHP, "12345", "juan@example.com", "php_gcash", ""},
      {"PHP", SceneCommonType::Withdraw_PHP, "juan@", "09171234567", "php_gcash", ""},
      {"TRY", SceneCommonType::Withdraw_TRY, "TR12", "TR330006100519786457841326", "try_iban", ""},
      {"BRL", SceneCommonType::Withdraw_BRL, "0123", "ana@example.com", "brl_pix", "toast_email_fail"},
  };
  wallet->installed = {std::string(reward::cashout::QnWithdrawView_BRL::kPackageName),
                       std::string(reward::cashout::QnWithdrawView_PHP::kPackageName)};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.currency) + " " + c.good);
    backend->ClearRequests();
    Accounts({});
    info = Request(2);
    Open(c.currency);
    platform::GameObject* screen = Screen(c.screen);
    ASSERT_TRUE(screen);
    Type(screen, "Content/InputBg/EmailInput", c.bad);
    TapAt(screen, "Content/InputBg/BtnOk");
    EXPECT_EQ(Toast(), *c.toast ? Text(c.toast)
                                : std::string(reward::cashout::QnWithdrawAccountView::kAccountInvalidText));
    const std::vector<std::string> pages = Pages(c.screen);
    EXPECT_NE(std::find(pages.begin(), pages.end(), "InputBg"), pages.end());
    Type(screen, "Content/InputBg/EmailInput", c.good);
    TapAt(screen, "Content/InputBg/BtnOk");
    TapAt(screen, "Content/SendBg/BtnSend");
    Settle(120);
    ASSERT_EQ(Sent(kBind).size(), 1u);
    EXPECT_EQ(LastBody(kBind)["withdrawType"], c.kind);
    EXPECT_EQ(LastBody(kBind)["exts"]["payeeAccount"], c.good);
    ASSERT_EQ(Sent(kApply).size(), 1u);
    EXPECT_EQ(LastBody(kApply)["withdrawType"], c.kind);
  }
}

TEST_F(WithdrawScreensTest, ResetRubPaysTheSameAccountAndBindsAnotherFirst) {
  struct Case {
    const char* typed;
    std::size_t binds;
  };
  for (const Case& c : {Case{"4276123412341234", 0}, Case{"4276999988887777", 1}}) {
    SCOPED_TRACE(c.typed);
    backend->ClearRequests();
    Accounts({{"rub_card", "4276123412341234"}});
    info = Request(2);
    Open("RUB");
    platform::GameObject* screen = Screen(SceneCommonType::Withdraw_RUB);
    TapAt(screen, "Content/SendBg/BtnReset");
    EXPECT_EQ(Pages(SceneCommonType::Withdraw_RUB), std::vector<std::string>{"InputBg"});
    Type(screen, "Content/InputBg/EmailInput", c.typed);
    TapAt(screen, "Content/InputBg/BtnOk");
    TapAt(screen, "Content/SendBg/BtnSend");
    Settle(120);
    EXPECT_EQ(Sent(kBind).size(), c.binds);
    EXPECT_EQ(Sent(kApply).size(), 1u);
  }
}

TEST_F(WithdrawScreensTest, ABindLimitReturnsToTheInputPageWithTheTypedAccount) {
  Accounts({});
  backend->SetFault(kBind, standin::FaultStep{.times = 1, .body = R"({"code":101,"msg":"limit"})"});
  Open("NGN");
  platform::GameObject* screen = Screen(SceneCommonType::Withdraw_NGN);
  Type(screen, "Content/InputBg/EmailInput", "0123456789");
  TapAt(screen, "Content/InputBg/BtnOk");
  TapAt(screen, "Content/SendBg/BtnSend");
  Settle();
  EXPECT_EQ(Toast(), Text("toast_bind_limit"));
  EXPECT_EQ(Pages(SceneCommonType::Withdraw_NGN), std::vector<std::string>{"InputBg"});
  auto* input = screen->transform()
                    .Find("Content/InputBg/EmailInput")
                    ->gameObject()
                    .GetComponent<platform::InputField>();
  EXPECT_EQ(input->text(), "0123456789");
  EXPECT_FALSE(Overlay());
  EXPECT_TRUE(Sent(kApply).empty());
}

TEST_F(WithdrawScreensTest, BrlLeadsToTheWalletAppAndFollowsTheFocus) {
  Accounts({});
  Open("BRL");
  EXPECT_EQ(Pages(SceneCommonType::Withdraw_BRL), std::vector<std::string>{"EnterBg"});
  auto reports = Reports();
  ASSERT_GE(reports.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(reports.end() - 2, reports.end()),
            (std::vector<std::string>{"withdraw_show", "br_withdraw_account1_pageshow"}));
  platform::GameObject* screen = Screen(SceneCommonType::Withdraw_BRL);
  auto* view = View<reward::cashout::QnWithdrawView_BRL>(SceneCommonType::Withdraw_BRL);
  // Focus without the app changes nothing; with it, the e-mail page, then the input page.
  view->OnApplicationFocus(true);
  EXPECT_EQ(Pages(SceneCommonType::Withdraw_BRL), std::vector<std::string>{"EnterBg"});
  wallet->installed.insert(std::string(reward::cashout::QnWithdrawView_BRL::kPackageName));
  view->OnApplicationFocus(false);
  EXPECT_EQ(Pages(SceneCommonType::Withdraw_BRL), std::vector<std::string>{"EnterBg"});
  trace.clear();
  view->OnApplicationFocus(true);
  EXPECT_EQ(Pages(SceneCommonType::Withdraw_BRL), std::vector<std::string>{"EmailBg"});
  view->OnApplicationFocus(true);
  EXPECT_EQ(Pages(SceneCommonType::Withdraw_BRL), std::vector<std::string>{"InputBg"});
  EXPECT_EQ(Reports(),
            (std::vector<std::string>{"br_withdraw_account2_pageshow", "br_withdraw_email_pageshow"}));
  // Cancel asks first; the close page's cancel returns.
  TapAt(screen, "Content/InputBg/BtnCancel");
  EXPECT_EQ(Pages(SceneCommonType::Withdraw_BRL), std::vector<std::string>{"CloseBg"});
  TapAt(screen, "Content/CloseBg/BtnCloseCancel");
  EXPECT_EQ(Pages(SceneCommonType::Withdraw_BRL), std::vector<std::string>{"InputBg"});
  EXPECT_TRUE(platform::UrlOpener::Recorded().empty());
}

TEST_F(WithdrawScreensTest, WalletEnterButtonsGoOppositeWaysOnBrlAndPhp) {
  struct Case {
    const char* currency;
    SceneCommonType screen;
    std::vector<std::string> pages;
    std::vector<std::string> reports;
    std::size_t storeOpened;
  };
  const std::vector<Case> cases{
      {"BRL", SceneCommonType::Withdraw_BRL, {"EmailBg"}, {"br_withdraw_account2_pageshow"}, 0},
      {"PHP",
       SceneCommonType::Withdraw_PHP,
       {"InputBg"},
       {"ph_withdraw_email_pageshow", "ph_withdraw_store_click"},
       1},
  };
  Accounts({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currency);
    platform::UrlOpener::ClearRecorded();
    Open(c.currency);
    trace.clear();
    TapAt(Screen(c.screen), "Content/EnterBg/BtnEnterClick");
    EXPECT_EQ(Pages(c.screen), c.pages);
    EXPECT_EQ(Reports(), c.reports);
    EXPECT_EQ(platform::UrlOpener::Recorded().size(), c.storeOpened);
  }
  EXPECT_EQ(platform::UrlOpener::Recorded().at(0), reward::cashout::QnWithdrawView_PHP::kStoreAddress);
}

// --- IDR ---

TEST_F(WithdrawScreensTest, IdrUsesTheFirstWalletAccountOrStartsOnDana) {
  struct Case {
    const char* label;
    std::vector<std::pair<std::string, std::string>> accounts;
    std::vector<std::string> pages;
    std::string chosen;
  };
  const std::vector<Case> cases{
      {"OVO then DANA",
       {{"bank", "1"}, {"OVO", "081234567890"}, {"DANA", "081111111111"}},
       {"AccountSendBg"},
       "OVO"},
      {"another kind only", {{"bank", "1"}}, {"AccountInputBg"}, "DANA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Accounts(c.accounts, "Budi");
    Open("IDR");
    auto* view = View<QnWithdrawView_IDR>(SceneCommonType::Withdraw_IDR);
    ASSERT_TRUE(view);
    EXPECT_EQ(Pages(SceneCommonType::Withdraw_IDR), c.pages);
    EXPECT_EQ(view->_accountInfo->withdrawType, c.chosen);
    auto* chosen = c.chosen == "OVO" ? view->img_ovo.Get() : view->img_dana.Get();
    auto* other = c.chosen == "OVO" ? view->img_dana.Get() : view->img_ovo.Get();
    EXPECT_EQ(chosen->sprite(), view->spr_select);
    EXPECT_EQ(other->sprite(), view->spr_unselect);
    if (c.chosen == "OVO") {
      EXPECT_EQ(TextAt(Screen(SceneCommonType::Withdraw_IDR), "Content/AccountSendBg/AccountBg/AccountText"),
                "081234567890");
      TapAt(Screen(SceneCommonType::Withdraw_IDR), "Content/AccountSendBg/BtnSend");
      Settle(120);
      EXPECT_TRUE(Sent(kBind).empty());
      EXPECT_EQ(LastBody(kApply)["withdrawType"], "OVO");
    } else {
      Manager().DestroyView(SceneCommonType::Withdraw_IDR);
      Settle(2);
    }
  }
}

TEST_F(WithdrawScreensTest, IdrBindsDanaNumbersWithThePrefixExactlyOnce) {
  struct Case {
    const char* typed;
    const char* wallet;
    const char* bound;
  };
  const std::vector<Case> cases{{"81234567890", "DANA", "6281234567890"},
                                {"081234567890", "DANA", "081234567890"},
                                {"6281234567890", "DANA", "6281234567890"},
                                {"81234567890", "OVO", "81234567890"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.wallet) + " " + c.typed);
    backend->ClearRequests();
    Accounts({});
    // Two refusals, then the binding goes through.
    backend->SetFault(kBind, standin::FaultStep{.times = 2, .body = R"({"code":5,"msg":"busy"})"});
    info = Request(2);
    Open("IDR");
    platform::GameObject* screen = Screen(SceneCommonType::Withdraw_IDR);
    if (std::string(c.wallet) == "OVO") TapAt(screen, "Content/AccountInputBg/Choice/Ovo");
    Type(screen, "Content/AccountInputBg/AccountInput", c.typed);
    Type(screen, "Content/AccountInputBg/NameInput", "Budi Santoso");
    TapAt(screen, "Content/AccountInputBg/BtnOk");
    for (int send = 0; send < 3; ++send) {
      TapAt(screen, "Content/AccountSendBg/BtnSend");
      Settle();
    }
    const auto binds = Sent(kBind);
    ASSERT_EQ(binds.size(), 3u);
    for (const auto& bind : binds) {
      EXPECT_EQ(bind.Json()->at("exts")["payeeAccount"], c.bound);
      EXPECT_EQ(bind.Json()->at("withdrawType"), c.wallet);
    }
    EXPECT_EQ(Sent(kApply).size(), 1u);
  }
}

TEST_F(WithdrawScreensTest, IdrChecksTheAccountBeforeTheName) {
  Accounts({});
  Open("IDR");
  platform::GameObject* screen = Screen(SceneCommonType::Withdraw_IDR);
  struct Case {
    const char* account;
    const char* name;
    std::string toast;
  };
  for (const Case& c :
       {Case{"12", "1", std::string(reward::cashout::QnWithdrawAccountView::kAccountInvalidText)},
        Case{"081234567890", "1", std::string(QnWithdrawView_IDR::kNameInvalidText)}}) {
    Type(screen, "Content/AccountInputBg/AccountInput", c.account);
    Type(screen, "Content/AccountInputBg/NameInput", c.name);
    TapAt(screen, "Content/AccountInputBg/BtnOk");
    EXPECT_EQ(Toast(), c.toast);
    EXPECT_EQ(Pages(SceneCommonType::Withdraw_IDR), std::vector<std::string>{"AccountInputBg"});
  }
}

TEST(IdrPatterns, EveryPrefixedSecondFormPassesTheFirstPattern) {
  const std::regex first{std::string(QnWithdrawView_IDR::kAccount1Pattern)};
  const std::regex second{std::string(QnWithdrawView_IDR::kAccount2Pattern)};
  for (int digits = 8; digits <= 12; ++digits) {
    const std::string account = "8" + std::string(static_cast<std::size_t>(digits), '5');
    if (!std::regex_match(account, second)) continue;
    EXPECT_TRUE(std::regex_match(std::string(QnWithdrawView_IDR::kDanaPrefix) + account, first)) << account;
  }
}

}  // namespace
