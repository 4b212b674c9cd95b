// The virtual card on its shipped templates against the stand-in: the entrance, the gift view's
// e-mail binding, the card view with its bills, the guide that claims the new-user envelope to the
// card, and the claim pop-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/ports.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "reward/cashout/credit_card_mask_listener.h"
#include "reward/cashout/ports.h"
#include "reward/cashout/qn_creadit_card_entrance_modle.h"
#include "reward/cashout/qn_credit_card_entrance.h"
#include "reward/cashout/qn_credit_card_gift_view.h"
#include "reward/cashout/qn_credit_card_mask_view.h"
#include "reward/cashout/qn_credit_card_view.h"
#include "reward/core/ports.h"
#include "reward/core/qn_scroll_grid_cell.h"
#include "reward/core/qn_scroll_grid_vertical.h"
#include "reward/core/qn_sdk.h"
#include "reward/core/qn_toast_view.h"
#include "screens_fixture.h"

namespace {

using reward::QnNewUserAmount;
using reward::SceneCommonType;
using reward::cashout::QnCreditCardEntrance;
using reward::cashout::QnCreditCardGiftView;
using reward::cashout::QnCreditCardMaskView;
using reward::cashout::QnCreditCardView;

// These paths serve twice: as the key for a fault and as the filter when sent requests are
// counted.
constexpr const char* kCard = "/payment/card/info";
constexpr const char* kRecords = "/payment/withdraw/records";
constexpr const char* kApply = "/main/withdraw/apply";
constexpr const char* kEmailBind = "/account/email/bind";
constexpr const char* kDevice = "screen-1";
// The number, code and expiry are made distinctive so that the log check can search for them as
// plain text.
constexpr const char* kNumber = "4000 1111 2222 3333";
constexpr const char* kCvc = "987";
constexpr const char* kExpiry = "2027-03-31";

// Turns the device calls that the card screens make into trace lines, which the tests count by
// their exact text.
class CardDevice : public screentest::WalletDevice {
 public:
  explicit CardDevice(viewtest::Trace& trace) : WalletDevice(trace), trace_(trace) {}
  void CopyToClipBoard(const std::string& content) override { trace_.push_back("clipboard " + content); }
  void ReportAFEvent(const std::string& eventName, const bridge::TextMap&) override {
    trace_.push_back("attribution " + eventName);
  }
  // The callback is dropped, so an advertisement is asked for but does not finish in these tests.
  void PlayAd(const std::string& placement, const std::string&, const std::string& banner,
              bridge::TextAction) override {
    trace_.push_back("ad " + placement + " " + banner);
  }

 private:
  viewtest::Trace& trace_;
};

// Builds one withdrawal record as the server sends it. The defaults make a line the card view
// keeps: the card's withdrawal method and a reward type that is not filtered out. The status goes
// into transferStatus, which decides the sprite.
nlohmann::json Bill(const std::string& amount, const std::string& ctime, int status,
                    const std::string& method = std::string(reward::QnSDK::kCardWithdrawType),
                    int source = 2) {
  return {{"amount", amount},   {"autoCheckStatus", 1},  {"ctime", ctime},       {"manualCheckStatus", 1},
          {"remark", ""},       {"rewardType", source},  {"transferRemark", ""}, {"transferStatus", status},
          {"transferTime", ""}, {"withdrawType", method}};
}

// Starts each test with a logged-in player, the balance switched on, one card and one bill. The
// bill matters: with an empty list the guide would cover the card view, so the guide tests clear
// the bills themselves.
class CreditCardTest : public screentest::ScreenTest {
 protected:
  CreditCardTest() {
    bridge::PlatformUtil::SetInstance(cardDevice);
    for (SceneCommonType type :
         {SceneCommonType::CreditCard, SceneCommonType::CreditCardGiftView, SceneCommonType::CreditCardMask})
      CommonRow(type, "reward/common/" + reward::ValueName(type));
    reward::FrameConst::loginInfo->configDto.gameScenesMap.Balance = 1;
    // Keeps both callbacks of each envelope request, so a test can look at the waiting state
    // before it answers with success or failure.
    reward::ports::ReqNewUserEnvelope.Set([this](std::function<void(const QnNewUserAmount&)> ok,
                                                 std::function<void(std::int32_t, const std::string&)> no) {
      trace.push_back("envelope asked");
      envelopes.push_back({std::move(ok), std::move(no)});
    });
    reward::cashout::ports::ClearNewUserAmount.Set([this] { trace.push_back("new-user amount cleared"); });
    reward::cashout::ports::QuestionViewShow.Set([this] { trace.push_back("question screen"); });
    // Verbose lines are switched on so that the search for card fields covers them too.
    frame::ports::VerboseLog.Set([] { return true; });
    SetCard(nlohmann::json{{"amount", "12.50"},
                           {"cardNumber", kNumber},
                           {"cvc", kCvc},
                           {"expiry", kExpiry},
                           {"ppCardId", "pp-1"}});
    SetBills({Bill("1.00", "2026-12-20 10:00:00", 2)});
  }

  // Replaces the whole card table, so nullopt leaves the device without a card and no card from an
  // earlier call survives.
  void SetCard(const std::optional<nlohmann::json>& card) {
    backend->WithState([&](standin::State& s) {
      s["card"]["cards"] = nlohmann::json::object();
      if (card) s["card"]["cards"][kDevice] = *card;
    });
  }
  // Replaces the device's whole entry, so its accounts and e-mail are emptied together with the
  // old records.
  void SetBills(const std::vector<nlohmann::json>& lines) {
    backend->WithState([&](standin::State& s) {
      s["withdraw"]["users"][kDevice] = {
          {"records", lines}, {"accounts", nlohmann::json::array()}, {"email", ""}};
    });
  }
  QnCreditCardView* Card() { return View<QnCreditCardView>(SceneCommonType::CreditCard); }
  // Returns null when the view did not open; callers assert on it before use.
  QnCreditCardView* OpenCard() {
    QnCreditCardView::ShowView();
    Settle();
    return Card();
  }
  // The filled cells of the bill list, in record order: amount, time and whether the status sprite
  // is the success, fail or under-review one.
  struct Cell {
    std::string amount, time, status;
    bool operator==(const Cell&) const = default;
  };
  // Reads what the player would see from the grid's cells rather than from billList, so the
  // mapping from record to text and sprite is tested as well.
  std::vector<Cell> Cells(QnCreditCardView& view) {
    std::vector<std::pair<int, Cell>> found;
    reward::QnScrollGridVertical* grid = view.scrollGridVertical.Get();
    if (!grid) return {};
    for (const auto& ref : grid->cellList) {
      platform::GameObject* go = ref.Get();
      // Inactive cells carry no current record and would add stale lines.
      if (!go || !go->activeSelf()) continue;
      auto text = [go](const char* name) {
        platform::Transform* t = go->transform().Find(name);
        // A missing child gives a marker text, so the comparison fails with a readable message
        // instead of a null access.
        return t ? t->gameObject().GetComponent<platform::Text>()->text() : "<none>";
      };
      platform::Image* status = go->transform().Find("Status")->gameObject().GetComponent<platform::Image>();
      // Compares sprite pointers with the view's own three sprites; anything else shows as a
      // question mark.
      std::string kind = status->sprite() == view.success       ? "success"
                         : status->sprite() == view.fail        ? "fail"
                         : status->sprite() == view.underReview ? "review"
                                                                : "?";
      found.push_back(
          {go->GetComponent<reward::QnScrollGridCell>()->index(), {text("Amount"), text("Time"), kind}});
    }
    // The order of cellList need not be the record order, so the cells are sorted by their index.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Cell> cells;
    for (auto& [i, c] : found) cells.push_back(c);
    return cells;
  }
  // Clears the last toast so that a later check cannot be met by an old one.
  static void HideToast() {
    reward::QnToastView* toast = reward::QnToastView::Instance();
    if (toast && toast->contentText) toast->contentText->SetText("");
  }
  // The feature's reports, without the view manager's page-stay reports.
  std::vector<std::string> CardReports() const {
    std::vector<std::string> names = Reports();
    names.erase(std::remove(names.begin(), names.end(), "view_stay"), names.end());
    return names;
  }
  // Counts whole equal lines; a line that merely contains the text is not counted.
  std::size_t Count(const std::string& line) const { return std::count(trace.begin(), trace.end(), line); }
  // No log line holds a card field. The stand-in's address is left out first: its free port may
  // hold the security code's digits.
  void ExpectNoCardFieldLogged() {
    const std::string server = backend->BaseUrl();
    for (const platform::LogRecord& r : logs.Records()) {
      std::string text = r.message;
      // Each pass shortens the text, so the loop ends once no copy of the address is left.
      for (std::size_t at = text.find(server); at != std::string::npos; at = text.find(server))
        text.erase(at, server.size());
      // The number is searched for both with its spaces and as sixteen digits in a row, since a
      // log line could hold either form.
      for (const char* secret : {kNumber, kCvc, kExpiry, "4000111122223333"})
        EXPECT_EQ(text.find(secret), std::string::npos) << r.message;
    }
  }

  struct Envelope {
    std::function<void(const QnNewUserAmount&)> ok;
    std::function<void(std::int32_t, const std::string&)> fail;
  };
  // In the order of the requests: index 1 is the one made after the first was answered or failed.
  std::vector<Envelope> envelopes;
  std::shared_ptr<CardDevice> cardDevice = std::make_shared<CardDevice>(trace);
  platform::LogCapture logs;
};

// In these tests a rewardType of 1 leads to a cash-out to the card, while 2 is the coin envelope
// that only closes the guide.
QnNewUserAmount Amount(double cash, std::int32_t rewardType, std::int32_t video = 0) {
  QnNewUserAmount a;
  a.cash = cash;
  a.rewardType = rewardType;
  a.video = video;
  return a;
}

// --- the entrance ---

TEST_F(CreditCardTest, TheEntranceShowsForALoggedInCardCurrencyPlayerWithTheBalanceOn) {
  struct Case {
    const char* name;
    bool login;
    const char* currency;
    int balance;
    bool shown;
  };
  platform::GameObject* go = platform::GameObject::Create("CreditCardEntrance");
  go->AddComponent<platform::Button>();
  auto* entrance = go->AddComponent<QnCreditCardEntrance>();
  // Only a balance switch of exactly 1 shows the entrance; 2 hides it just as 0 does. The currency
  // is compared without regard to case, so usd passes and MYR does not.
  for (const Case& c :
       {Case{"card currency", true, "USD", 1, true}, Case{"lower case", true, "usd", 1, true},
        Case{"other currency", true, "MYR", 1, false}, Case{"balance off", true, "USD", 0, false},
        Case{"balance 2", true, "USD", 2, false}, Case{"no login", false, "USD", 1, false}}) {
    SCOPED_TRACE(c.name);
    if (c.login) {
      // Allows a row with a login to follow one that dropped it.
      if (!reward::FrameConst::loginInfo) reward::FrameConst::loginInfo.emplace();
      reward::FrameConst::loginInfo->accountDto.currency = c.currency;
      reward::FrameConst::loginInfo->configDto.gameScenesMap.Balance = c.balance;
    } else {
      reward::FrameConst::loginInfo.reset();
    }
    // FlushUI may have hidden the object in the row before, so each row starts from a visible one.
    go->SetActive(true);
    entrance->FlushUI();
    EXPECT_EQ(go->activeSelf(), c.shown);
  }
}

TEST_F(CreditCardTest, WithoutAnEmailTheEntranceOpensTheGiftThenTheBoundAddressOpensTheCard) {
  platform::GameObject* go = platform::GameObject::Create("CreditCardEntrance");
  auto* button = go->AddComponent<platform::Button>();
  go->AddComponent<QnCreditCardEntrance>();
  int continued = 0;
  // Two handlers are added so that the count of 2 below shows each of them running once for a
  // single bind.
  reward::cashout::QnCreaditCardEntranceModle::Instance().QnCreaditCardEntranceGuide.Add(
      [&] { ++continued; });
  reward::cashout::QnCreaditCardEntranceModle::Instance().QnCreaditCardEntranceGuide.Add(
      [&] { ++continued; });

  button->onClick.Invoke();
  Settle(2);
  auto* gift = View<QnCreditCardGiftView>(SceneCommonType::CreditCardGiftView);
  ASSERT_TRUE(gift);
  EXPECT_TRUE(gift->GiftView->activeSelf());
  EXPECT_FALSE(gift->EmailInputView->activeSelf());
  // The claim button sends nothing yet; it swaps the gift page for the e-mail page.
  gift->btnClaim->onClick.Invoke();
  EXPECT_FALSE(gift->GiftView->activeSelf());
  EXPECT_TRUE(gift->EmailInputView->activeSelf());
  // The spaces around the address are there on purpose: the request and the login data must both
  // hold the trimmed form.
  gift->emailInput->SetText("  player@example.com ");
  gift->btnBind->onClick.Invoke();
  Settle();
  EXPECT_FALSE(Screen(SceneCommonType::CreditCardGiftView));
  EXPECT_EQ(continued, 2) << "the guide continues once per handler";
  // The login data is updated in place, which lets the next tap pass the e-mail step and go
  // straight to the card.
  EXPECT_EQ(reward::FrameConst::loginInfo->accountDto.email, "player@example.com");
  ASSERT_EQ(Sent(kEmailBind).size(), 1u);
  EXPECT_EQ(Sent(kEmailBind)[0].Json().value()["email"], "player@example.com");
  EXPECT_EQ(CardReports(), std::vector<std::string>{"email_send"});
  EXPECT_NE(std::find(trace.begin(), trace.end(), R"(report email_send {"page":"credit_card_gift"})"),
            trace.end());
  EXPECT_EQ(Toast(), QnCreditCardGiftView::kBoundToast);
  EXPECT_FALSE(Overlay());

  // The next tap: the card, without a new login.
  button->onClick.Invoke();
  Settle();
  EXPECT_TRUE(Card());
  EXPECT_EQ(Sent(kCard).size(), 1u);
  // Opening the card does not continue the guide again, so the count stays where the bind left it.
  EXPECT_EQ(continued, 2);
  ExpectNoCardFieldLogged();
}

// --- the gift view ---

TEST_F(CreditCardTest, ABindThatDoesNotSucceedKeepsTheEmailPage) {
  struct Case {
    const char* name;
    const char* typed;
    std::optional<standin::FaultStep> fault;
    std::string toast;
    // How many bind requests go out: an address that fails the local check gives 0, a refusal or a
    // server error gives 1.
    std::size_t sent;
  };
  standin::FaultStep refused;
  // A refusal is a normal reply with a non-zero code and gives the e-mail toast; the status 500
  // below gives the network toast instead.
  refused.body = R"({"code": 7, "msg": "taken"})";
  standin::FaultStep down;
  down.status = 500;
  for (const Case& c :
       {Case{"not an address", "player@", std::nullopt, Text(reward::QnToastView::kEmailFailKey), 0},
        Case{"refused", "player@example.com", refused, Text(reward::QnToastView::kEmailFailKey), 1},
        Case{"network", "player@example.com", down, Text(reward::QnToastView::kNetworkErrorKey), 1}}) {
    SCOPED_TRACE(c.name);
    // Requests and the toast are cleared for each row, because the checks below count and compare
    // from zero.
    backend->ClearRequests();
    if (c.fault) backend->SetFault(kEmailBind, *c.fault);
    HideToast();
    Manager().ShowView(SceneCommonType::CreditCardGiftView,
                       std::make_shared<reward::cashout::CreditCardMaskListener>(true), -1);
    Settle(2);
    auto* gift = View<QnCreditCardGiftView>(SceneCommonType::CreditCardGiftView);
    ASSERT_TRUE(gift);
    gift->btnClaim->onClick.Invoke();
    gift->emailInput->SetText(c.typed);
    gift->btnBind->onClick.Invoke();
    Settle();
    EXPECT_EQ(Toast(), c.toast);
    EXPECT_EQ(Sent(kEmailBind).size(), c.sent);
    EXPECT_TRUE(Screen(SceneCommonType::CreditCardGiftView)) << "the page stays";
    EXPECT_TRUE(gift->EmailInputView->activeSelf());
    EXPECT_FALSE(Overlay());
    EXPECT_EQ(reward::FrameConst::loginInfo->accountDto.email, "");
    EXPECT_TRUE(CardReports().empty());
    // Closes the page so that the next row opens a new one with its gift page showing.
    gift->btnClose->onClick.Invoke();
    Settle(2);
    backend->ClearFaults();
  }
}

// --- the card request ---

TEST_F(CreditCardTest, TheCardRequestOpensTheViewUnlessNoReplyCame) {
  struct Case {
    const char* name;
    std::optional<standin::FaultStep> fault;
    // The first flag says whether card data is held afterwards, the second whether the view opens.
    // They differ for a refusal and for a reply without data: both open the view with
    // placeholders.
    bool card;
    bool opens;
  };
  standin::FaultStep refused;
  refused.body = R"({"code": 3, "msg": "no card"})";
  standin::FaultStep noData;
  // Dropping data leaves a readable reply without a card, while dropping only the number below
  // leaves a card with an empty number.
  noData.drop = {"data"};
  standin::FaultStep noNumber;
  noNumber.drop = {"data.cardNumber"};
  standin::FaultStep down;
  down.status = 502;
  standin::FaultStep garbled;
  garbled.malformed = true;
  for (const Case& c : {Case{"card", std::nullopt, true, true}, Case{"refused", refused, false, true},
                        Case{"no data", noData, false, true}, Case{"member missing", noNumber, true, true},
                        Case{"status 502", down, false, false}, Case{"garbled", garbled, false, false}}) {
    SCOPED_TRACE(c.name);
    // The card data is static and outlives the view, so a card from the row before would hide a
    // missing one here.
    QnCreditCardView::creditCardInfo.reset();
    if (c.fault) backend->SetFault(kCard, *c.fault);
    QnCreditCardView::ShowView();
    // The overlay is up before any reply can have been handled.
    EXPECT_TRUE(Overlay());
    Settle();
    EXPECT_FALSE(Overlay());
    QnCreditCardView* view = Card();
    EXPECT_EQ(view != nullptr, c.opens);
    EXPECT_EQ(QnCreditCardView::creditCardInfo.has_value(), c.card);
    if (view) {
      const bool number = c.card && std::string(c.name) != "member missing";
      // Three outcomes: the full number with a complete card, an empty text when only that member
      // is missing, and dashes when there is no card at all.
      EXPECT_EQ(view->labCardNumber->text(), number ? kNumber : c.card ? "" : "---- ---- ---- ----");
      EXPECT_EQ(view->labBalance->text(), c.card ? "12.50" : "--");
      EXPECT_EQ(view->labCVV->text(), c.card ? std::string("CVV ") + kCvc : "CVV ---");
      EXPECT_EQ(view->labDeadLine->text(), c.card ? "03/27" : "--/--");
      EXPECT_EQ(Sent(kRecords).size(), 1u) << "the records follow the card";
      view->btn_close->onClick.Invoke();
      Settle(2);
    }
    EXPECT_FALSE(Card());
    backend->ClearFaults();
    backend->ClearRequests();
  }
  // The search for card fields would pass on an empty log, so this makes sure there is something
  // to search.
  ASSERT_FALSE(logs.Records().empty());
  ExpectNoCardFieldLogged();
}

TEST_F(CreditCardTest, AHangingCardRequestKeepsTheOverlayAndOpensNothing) {
  standin::FaultStep hang;
  hang.hang = true;
  backend->SetFault(kCard, hang);
  QnCreditCardView::ShowView();
  // Settle is given a number here because the request does not finish by itself. The overlay must
  // still stand afterwards, as no reply has come to take it down.
  Settle(30);
  EXPECT_TRUE(Overlay());
  EXPECT_FALSE(Card());
  // Lets the held request go before the fixture is taken down.
  backend->ReleaseAll();
}

TEST_F(CreditCardTest, TheExpiryReadsInvariantFormsOnly) {
  struct Case {
    const char* text;
    const char* shown;
  };
  // Month and two-digit year are shown, so 12/1/2030 gives 12/30. Slashed dates are read month
  // first: 31/03/2027 has no month 31 and falls to 01/01, like any text that cannot be read.
  for (const Case& c :
       {Case{"2027-03-31", "03/27"}, Case{"2027-03-31T00:00:00Z", "03/27"},
        Case{"2027-03-31T23:59:59", "03/27"}, Case{"3/31/2027", "03/27"}, Case{"12/1/2030", "12/30"},
        Case{"31/03/2027", "01/01"}, Case{"soon", "01/01"}, Case{"", "01/01"}, Case{"2027-13-01", "01/01"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(QnCreditCardView::ExpiryText(c.text), c.shown);
  }
}

// --- the bills ---

TEST_F(CreditCardTest, BillsAreTheCardsLinesNewestFirstWithTheirStatus) {
  // The records are given out of order with a different status each. The PayPal line and the one
  // with reward type 9 must drop out, leaving six of eight. Statuses 0, 1 and 5 show as under
  // review, 2 as success, 3 and 4 as failed.
  SetBills({Bill("1.00", "2026-12-21 10:00:00", 0), Bill("2.00", "2026-12-25 10:00:00", 1, "virtual_card", 1),
            Bill("3.00", "2026-12-23 10:00:00", 2, "virtual_card", 4), Bill("4.00", "2026-12-24 10:00:00", 3),
            Bill("9.00", "2026-12-30 10:00:00", 2, "PayPal"), Bill("5.00", "2026-12-22 10:00:00", 4),
            Bill("6.00", "2026-12-20 10:00:00", 5, "virtual_card", 10),
            Bill("7.00", "2026-12-29 10:00:00", 2, "virtual_card", 9)});
  QnCreditCardView* view = OpenCard();
  ASSERT_TRUE(view);
  const auto sent = Sent(kRecords);
  ASSERT_EQ(sent.size(), 1u);
  // The request names its sources in one comma-separated text, and the comparison fixes both the
  // names and their order.
  EXPECT_EQ(
      sent[0].Json().value()["data"]["source"],
      "invitation,daily_task,new_user_envelope,ad_rebate,bonus_pool,newcomer_task,daily_bonus,old_invited,"
      "new_lucky_wheel,custom_withdraw");
  EXPECT_EQ(view->billList.size(), 6u) << "other methods and the offer wall's lines are left out";
  const std::vector<Cell> expected{
      {"+$ 2.00 USD", "2026-12-25 10:00:00", "review"},  {"+$ 4.00 USD", "2026-12-24 10:00:00", "fail"},
      {"+$ 3.00 USD", "2026-12-23 10:00:00", "success"}, {"+$ 5.00 USD", "2026-12-22 10:00:00", "fail"},
      {"+$ 1.00 USD", "2026-12-21 10:00:00", "review"},  {"+$ 6.00 USD", "2026-12-20 10:00:00", "review"}};
  EXPECT_EQ(Cells(*view), expected);
  // There are bills, so no guide; there is a card, so no mask.
  EXPECT_FALSE(view->guideView->activeSelf());
  EXPECT_FALSE(view->mask->activeSelf());
}

TEST_F(CreditCardTest, BillsWithoutACardCoverTheCardAndFailedRecordsKeepTheBills) {
  SetCard(std::nullopt);
  QnCreditCardView* view = OpenCard();
  ASSERT_TRUE(view);
  // The mask depends on the missing card and the guide on missing bills, so with the fixture's one
  // bill only the mask shows.
  EXPECT_TRUE(view->mask->activeSelf());
  EXPECT_FALSE(view->guideView->activeSelf());
  ASSERT_EQ(view->billList.size(), 1u);

  // A records reply that fails leaves the list as it was.
  standin::FaultStep down;
  down.status = 500;
  // Set after the first load, so the list already holds one bill when the second request fails.
  backend->SetFault(kRecords, down);
  view->GetWithdrawRecord();
  Settle();
  EXPECT_EQ(view->billList.size(), 1u);
  EXPECT_FALSE(Overlay());
}

TEST_F(CreditCardTest, TheNumberTapCopiesTheNumberOnlyWithACard) {
  QnCreditCardView* view = OpenCard();
  ASSERT_TRUE(view);
  view->btn_card_number->onClick.Invoke();
  // The number is copied with its spaces, as the server sent it.
  EXPECT_EQ(Count(std::string("clipboard ") + kNumber), 1u);
  EXPECT_EQ(Toast(), QnCreditCardView::kCopiedToast);
  view->btn_kf->onClick.Invoke();
  EXPECT_EQ(Count("question screen"), 1u);
  view->btn_close->onClick.Invoke();
  Settle(2);

  SetCard(std::nullopt);
  // The copy toast from the first half would still be readable, so it is blanked before the check
  // for no toast.
  HideToast();
  view = OpenCard();
  ASSERT_TRUE(view);
  view->btn_card_number->onClick.Invoke();
  // The trace is not cleared between the halves, so 1 is the earlier copy and the tap without a
  // card added none.
  EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                          [](const std::string& t) { return t.rfind("clipboard", 0) == 0; }),
            1);
  EXPECT_EQ(Toast(), "");
}

// --- the guide ---

TEST_F(CreditCardTest, WithNoBillTheGuideLiesOverTheCardAndItsTapClaimsTheEnvelopeOnce) {
  SetBills({});
  QnCreditCardView* view = OpenCard();
  ASSERT_TRUE(view);
  ASSERT_TRUE(view->guideView->activeSelf()) << "the guide also shows with a card";
  // The layers are counted from the view's own order: with the view at 10 the guide would lie at
  // 11, the card at 12 and the hand at 13. The card is thus lifted out of its parent's order and
  // stays visible and tappable above the guide.
  const int order = view->gameObject().GetComponent<platform::Canvas>()->sortingOrder;
  EXPECT_EQ(view->guideCanvas->sortingOrder, order + 1);
  platform::GameObject* card = view->cardObj.Get();
  ASSERT_TRUE(card->GetComponent<platform::Canvas>());
  EXPECT_TRUE(card->GetComponent<platform::Canvas>()->overrideSorting);
  EXPECT_EQ(card->GetComponent<platform::Canvas>()->sortingOrder, order + 2);
  // A canvas with its own sorting needs its own raycaster to receive taps.
  EXPECT_TRUE(card->GetComponent<platform::GraphicRaycaster>());
  ASSERT_TRUE(card->GetComponent<platform::Button>());
  EXPECT_EQ(view->handCanvas->sortingOrder, order + 3);

  card->GetComponent<platform::Button>()->onClick.Invoke();
  EXPECT_TRUE(Overlay()) << "the overlay stands before the request";
  // The first request is still open, so this tap must be swallowed; otherwise the envelope could
  // be claimed twice.
  card->GetComponent<platform::Button>()->onClick.Invoke();
  ASSERT_EQ(envelopes.size(), 1u) << "a second tap sends nothing";

  // A failed request only hides the overlay; the guide stays and the card can be tapped again.
  envelopes[0].fail(-2, "");
  EXPECT_FALSE(Overlay());
  EXPECT_TRUE(view->guideView->activeSelf());
  card->GetComponent<platform::Button>()->onClick.Invoke();
  ASSERT_EQ(envelopes.size(), 2u);

  // The requests made on opening are removed, so the single records request counted below is the
  // reload after the claim.
  backend->ClearRequests();
  envelopes[1].ok(Amount(0.5, 1, 1));
  // The click report goes out inside the success callback, before the cash-out request has been
  // answered.
  EXPECT_EQ(Reports(), std::vector<std::string>{"credit_card_novice_withdraw_click"});
  Settle(100);
  const auto applied = Sent(kApply);
  ASSERT_EQ(applied.size(), 1u);
  const nlohmann::json body = applied[0].Json().value();
  // The amount travels as a number and comes back in the bill as the text 0.50.
  EXPECT_EQ(body["amount"], 0.5);
  EXPECT_EQ(body["type"], "new_user_envelope");
  EXPECT_EQ(body["id"], 1);
  EXPECT_EQ(body["withdrawType"], reward::QnSDK::kCardWithdrawType);
  EXPECT_EQ(CardReports(), (std::vector<std::string>{"credit_card_novice_withdraw_click",
                                                     "novice_task_withdraw_success", "withdraw_success"}));
  EXPECT_EQ(Count("attribution novice_task_withdraw_success"), 1u) << "also as an attribution event";
  EXPECT_EQ(Count("new-user amount cleared"), 1u);
  EXPECT_EQ(Count("ad NoviceTask size_smart"), 1u);
  EXPECT_FALSE(view->guideView->activeSelf());
  // The canvas, raycaster and button were put on the card for the guide. Taking them off returns
  // the card to the view's normal order and stops further claims by tapping it.
  EXPECT_FALSE(card->GetComponent<platform::Canvas>());
  EXPECT_FALSE(card->GetComponent<platform::GraphicRaycaster>());
  EXPECT_FALSE(card->GetComponent<platform::Button>());
  EXPECT_EQ(Sent(kRecords).size(), 1u) << "the records load again";
  ASSERT_EQ(view->billList.size(), 1u) << "the cash-out is the first bill";
  EXPECT_EQ(view->billList[0].amount, "0.50");
  EXPECT_FALSE(Overlay());
}

TEST_F(CreditCardTest, ACoinEnvelopeOnlyHidesTheGuide) {
  SetBills({});
  QnCreditCardView* view = OpenCard();
  ASSERT_TRUE(view);
  view->cardObj->GetComponent<platform::Button>()->onClick.Invoke();
  ASSERT_EQ(envelopes.size(), 1u);
  // A reward type of 2 ends the guide without a cash-out: no apply request, no report, and the
  // card loses its button.
  envelopes[0].ok(Amount(100, 2));
  Settle(100);
  EXPECT_FALSE(view->guideView->activeSelf());
  EXPECT_FALSE(view->cardObj->GetComponent<platform::Button>());
  EXPECT_TRUE(Sent(kApply).empty());
  EXPECT_TRUE(CardReports().empty());
  EXPECT_FALSE(Overlay());
}

// --- the claim pop-up ---

TEST_F(CreditCardTest, TheMaskShowsItsLinesOneASecondAndClosingStoresTheGuideFlag) {
  int continued = 0;
  reward::cashout::QnCreaditCardEntranceModle::Instance().QnCreaditCardEntranceGuide.Add(
      [&] { ++continued; });
  // Init stores static state that the view reads, so it has to run before ShowView.
  QnCreditCardMaskView::Init(false, std::nullopt);
  Manager().ShowView(SceneCommonType::CreditCardMask,
                     std::make_shared<reward::cashout::CreditCardMaskListener>(false), -1);
  auto* mask = View<QnCreditCardMaskView>(SceneCommonType::CreditCardMask);
  ASSERT_TRUE(mask);
  ASSERT_EQ(mask->txts.size(), 3u);
  // Writes the visible state as text: one digit for each line, then c if the close button is on.
  // For example 110- means two lines and no close button yet.
  auto shown = [mask] {
    std::string s;
    for (const auto& t : mask->txts) s += t->activeSelf() ? "1" : "0";
    return s + (mask->btn_close->gameObject().activeSelf() ? "c" : "-");
  };
  EXPECT_FALSE(mask->btn_claim->activeSelf());
  EXPECT_FALSE(mask->btn_close_mask->gameObject().activeSelf());
  // The frame at which each state first shows.
  std::vector<std::pair<std::string, int>> states;
  for (int frame = 0; frame <= 240; ++frame) {
    // Notes a state only when it differs from the last one, with the frame at which it began. A
    // line that flickered off again would add an entry and break the expected count of four.
    if (states.empty() || states.back().first != shown()) states.push_back({shown(), frame});
    Step();
  }
  ASSERT_EQ(states.size(), 4u);
  EXPECT_EQ(states[0], (std::pair<std::string, int>{"100-", 0}));
  const std::vector<std::string> order{"100-", "110-", "111-", "111c"};
  for (std::size_t i = 1; i < states.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(states[i].first, order[i]);
    // States should begin near frames 0, 60, 120 and 180, and the loop's 240 frames leave room
    // after the last. Two frames of slack are allowed for each gap.
    EXPECT_NEAR(states[i].second - states[i - 1].second, 60, 2) << "one second a line";
  }
  EXPECT_TRUE(CardReports().empty()) << "no shown report without the guide";
  // Showing the mask leaves the flag at 0; it is the close that stores 1.
  EXPECT_EQ(QnCreditCardView::CreditCardEntranceGuide(), 0);
  mask->btn_close->onClick.Invoke();
  Settle(2);
  EXPECT_FALSE(Screen(SceneCommonType::CreditCardMask));
  EXPECT_EQ(QnCreditCardView::CreditCardEntranceGuide(), 1);
  EXPECT_EQ(continued, 0) << "a mask without the guide never continues it";
}

TEST_F(CreditCardTest, TheGuideMaskClaimsAnAmountTheServerDecides) {
  QnCreditCardMaskView::Init(true, Amount(0.5, 1, 1));
  // The show report comes from Init itself, before the view exists.
  EXPECT_EQ(Reports(), std::vector<std::string>{"credit_card_novice_show"});
  Manager().ShowView(SceneCommonType::CreditCardMask,
                     std::make_shared<reward::cashout::CreditCardMaskListener>(true), -1);
  auto* mask = View<QnCreditCardMaskView>(SceneCommonType::CreditCardMask);
  ASSERT_TRUE(mask);
  // 200 frames are more than the three seconds the lines and the button take to appear.
  Step(200);
  EXPECT_TRUE(mask->btn_claim->activeSelf());
  EXPECT_TRUE(mask->btn_close_mask->gameObject().activeSelf());
  EXPECT_FALSE(mask->btn_close->gameObject().activeSelf()) << "no close with the guide";
  // With the guide a tap on the surrounding mask claims the amount; it does not just close the
  // pop-up.
  mask->btn_close_mask->onClick.Invoke();
  Settle(100);
  EXPECT_FALSE(Screen(SceneCommonType::CreditCardMask));
  ASSERT_EQ(Sent(kApply).size(), 1u);
  // Init was given 0.5, but the request carries 0 and leaves the amount to the server.
  EXPECT_EQ(Sent(kApply)[0].Json().value()["amount"], 0);
  EXPECT_EQ(CardReports(),
            (std::vector<std::string>{"credit_card_novice_show", "credit_card_novice_withdraw_click",
                                      "credit_card_novice_withdraw_success", "withdraw_success"}));
  // The attribution event keeps the novice-task name although the report above uses the card's own
  // name.
  EXPECT_EQ(Count("attribution novice_task_withdraw_success"), 1u);
  EXPECT_EQ(Count("ad NoviceTask size_smart"), 1u);
  EXPECT_EQ(Count("new-user amount cleared"), 1u);
}

TEST_F(CreditCardTest, TheMaskEntryWithoutACardAsksForTheEnvelope) {
  SetCard(std::nullopt);
  platform::GameObject* go = platform::GameObject::Create("CreditCardEntrance");
  go->AddComponent<platform::Button>();
  auto* entrance = go->AddComponent<QnCreditCardEntrance>();
  struct Case {
    const char* name;
    // The stored guide flag: 0 for a first visit, 1 once a mask has been closed.
    int stored;
    bool answered;
    bool guide;
  };
  // The guide needs both a flag of 0 and an answered envelope. A failed request still opens the
  // mask, but without the guide.
  for (const Case& c : {Case{"first time", 0, true, true}, Case{"after a close", 1, true, false},
                        Case{"failed", 0, false, false}}) {
    SCOPED_TRACE(c.name);
    envelopes.clear();
    QnCreditCardView::SetCreditCardEntranceGuide(c.stored);
    entrance->OpenCreditCardMask();
    Settle();
    ASSERT_EQ(envelopes.size(), 1u);
    // The card request has been answered without a card, so the envelope is asked for and the card
    // view stays shut.
    EXPECT_FALSE(Card());
    if (c.answered) {
      envelopes[0].ok(Amount(0.5, 1));
    } else {
      envelopes[0].fail(-2, "");
    }
    Settle(2);
    EXPECT_FALSE(Overlay());
    ASSERT_TRUE(Screen(SceneCommonType::CreditCardMask));
    // Reads the static state that Init set, which shows the entrance's choice between the two
    // forms of the mask.
    EXPECT_EQ(QnCreditCardMaskView::_isGuide, c.guide);
    Manager().DestroyView(SceneCommonType::CreditCardMask);
    Settle(2);
  }

  // With a card the card view opens instead.
  SetCard(nlohmann::json{{"amount", "1"}, {"cardNumber", kNumber}, {"cvc", kCvc}, {"expiry", kExpiry}});
  // Emptied first, so the check below proves that a player with a card causes no envelope request.
  envelopes.clear();
  entrance->OpenCreditCardMask();
  Settle();
  EXPECT_TRUE(envelopes.empty());
  EXPECT_TRUE(Card());
}

}  // namespace
