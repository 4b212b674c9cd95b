/*
 * Fetches the player's card, keeps it in a static, and shows it with the bills paid to it. The
 * ShowView overloads request the card first and open the view from the reply, so Awake finds
 * creditCardInfo already set. Awake then fills the labels and asks for the withdrawal records,
 * whose reply chooses between the plain list, the guide and the mask. The guide's tap runs
 * GetNewUserEnvelope and then, for most reward types, Withdraw, whose success loads the records
 * again. Replies arrive through callbacks that check a Ref to the view before they touch it.
 */
#include "reward/cashout/qn_credit_card_view.h"

#include <memory>
#include <utility>

#include "frame/net/net_utils.h"
#include "frame/net/server_request.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/data/date_time.h"
#include "platform/data/stored.h"
#include "platform/data/template.h"
#include "platform/text/date_format.h"
#include "platform/ui/canvas.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/cashout_support.h"
#include "reward/cashout/ports.h"
#include "reward/cashout/qn_withdraw_info.h"
#include "reward/cashout/qn_withdraw_utils.h"
#include "reward/cashout/qn_withdraw_view.h"
#include "reward/core/ad_model.h"
#include "reward/core/frame_const.h"
#include "reward/core/ports.h"
#include "reward/core/qn_scroll_grid_cell.h"
#include "reward/core/qn_scroll_grid_vertical.h"
#include "reward/core/qn_sdk.h"
#include "reward/core/qn_sdk_common.h"
#include "reward/core/qn_toast_view.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_report.h"
#include "reward/core/sdk_ui_manager.h"

namespace reward::cashout {

namespace {

// Built on first use, so no other static has to be initialized before it. The default 0 means that
// the guide has not been offered yet.
platform::Stored<std::int32_t>& StoredGuide() {
  static platform::Stored<std::int32_t> value{std::string(QnCreditCardView::kGuideKey), 0};
  return value;
}

// A member of the card as text, read without a log line: card fields never reach the log.
std::string CardText(const platform::json::Value& data, const char* key) {
  // A number becomes its JSON text, so 12.5 gives "12.5". A missing member, a null, a boolean, an
  // array or an object gives an empty string.
  auto it = data.find(key);
  if (it == data.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number()) return it->dump();
  return {};
}

// Gives none only when the data is absent or not an object. An object that lacks some members
// still counts as a card, with those fields empty.
std::optional<QnCreditCardInfo> ReadCard(const std::optional<platform::json::Value>& data) {
  if (!data || !data->is_object()) return std::nullopt;
  QnCreditCardInfo card;
  card.amount = CardText(*data, "amount");
  card.cardNumber = CardText(*data, "cardNumber");
  card.cvc = CardText(*data, "cvc");
  card.expiry = CardText(*data, "expiry");
  card.ppCardId = CardText(*data, "ppCardId");
  return card;
}

void OpenCardView() {
  SDKUIManager::Instance().ShowView(SceneCommonType::CreditCard, {}, -1);
}

// The envelope model's offer request; unset, it fails as a lost reply would.
void RequestEnvelope(std::function<void(const QnNewUserAmount&)> success,
                     std::function<void(std::int32_t, const std::string&)> fail) {
  // This failure is reported before the call returns. Callers therefore have to raise the loading
  // overlay and set their flags first, or the clean-up in `fail` would run too early and be
  // undone.
  if (!reward::ports::ReqNewUserEnvelope.IsSet()) {
    platform::Log::Warning(std::string(QnCreditCardView::kLogPrefix) + "no new-user envelope request");
    if (fail) fail(-2, "");
    return;
  }
  reward::ports::ReqNewUserEnvelope(std::move(success), std::move(fail));
}

// Null when the child is missing or carries no Text, so a cell template may leave a label out.
platform::Text* ChildText(platform::GameObject& cell, std::string_view name) {
  platform::Transform* t = cell.transform().Find(name);
  return t ? t->gameObject().GetComponent<platform::Text>() : nullptr;
}

}  // namespace

std::optional<QnCreditCardInfo> QnCreditCardView::creditCardInfo;

namespace {
// The card is static and outlives the view, so a reset has to drop it, or its number and code
// would stay in memory for the next session.
const bool kForgetsCard = [] {
  platform::ProcessState::OnEveryReset(&QnCreditCardView::creditCardInfo,
                                       [] { QnCreditCardView::creditCardInfo.reset(); });
  return true;
}();
}  // namespace

void QnCreditCardView::Bind(platform::Binding<QnCreditCardView>& b) {
  b.Field("btn_close", &QnCreditCardView::btn_close)
      .Field("btn_card_number", &QnCreditCardView::btn_card_number)
      .Field("btn_kf", &QnCreditCardView::btn_kf)
      .Field("labBalance", &QnCreditCardView::labBalance)
      .Field("labCardNumber", &QnCreditCardView::labCardNumber)
      .Field("labDeadLine", &QnCreditCardView::labDeadLine)
      .Field("labCVV", &QnCreditCardView::labCVV)
      .Field("success", &QnCreditCardView::success)
      .Field("fail", &QnCreditCardView::fail)
      .Field("underReview", &QnCreditCardView::underReview)
      .Field("BillItem", &QnCreditCardView::BillItem)
      .Field("BillItemContent", &QnCreditCardView::BillItemContent)
      .Field("mask", &QnCreditCardView::mask)
      .Field("guideView", &QnCreditCardView::guideView)
      .Field("guideCanvas", &QnCreditCardView::guideCanvas)
      .Field("handCanvas", &QnCreditCardView::handCanvas)
      .Field("cardObj", &QnCreditCardView::cardObj)
      .Method("OnCardNumberClick", &QnCreditCardView::OnCardNumberClick)
      .Method("OnSendEmail", &QnCreditCardView::OnSendEmail);
}
BG_REGISTER_COMPONENT(QnCreditCardView);

std::int32_t QnCreditCardView::CreditCardEntranceGuide() {
  return StoredGuide().Get();
}

void QnCreditCardView::SetCreditCardEntranceGuide(std::int32_t value) {
  StoredGuide().Set(value);
}

// Built once and handed out by reference for the life of the process.
const std::vector<QnWithdrawType>& QnCreditCardView::BillSources() {
  static const std::vector<QnWithdrawType> sources{
      QnWithdrawType::invitation,     QnWithdrawType::daily_task,  QnWithdrawType::new_user_envelope,
      QnWithdrawType::ad_rebate,      QnWithdrawType::bonus_pool,  QnWithdrawType::newcomer_task,
      QnWithdrawType::daily_bonus,    QnWithdrawType::old_invited, QnWithdrawType::new_lucky_wheel,
      QnWithdrawType::custom_withdraw};
  return sources;
}

// "2027-05-31" and "5/31/2027" both give "05/27". In "2027-05-31T23:30:00Z" the time is checked
// for its form but not applied, so the date stays 31 May.
std::string QnCreditCardView::ExpiryText(std::string_view expiry) {
  // Read in invariant forms only, so one text shows one date on every phone. An ISO date-time is
  // read by its date part: the card's date, whatever the zone.
  std::optional<platform::DateTime> date = platform::text::ParseDateExact(expiry, "yyyy-MM-dd");
  // The size test comes first because it makes expiry[10] readable and keeps the start of
  // substr(11, 8) within the text; a text of exactly 11 characters gives an empty time part.
  if (!date && expiry.size() > 10 && expiry[10] == 'T' &&
      platform::text::ParseDateExact(expiry.substr(11, 8), "HH:mm:ss"))
    date = platform::text::ParseDateExact(expiry.substr(0, 10), "yyyy-MM-dd");
  if (!date) date = platform::text::ParseDateExact(expiry, "M/d/yyyy");
  return platform::text::FormatDate(date.value_or(platform::DateTime::MinValue()), kDateFormat);
}

// `finish` gets a card, or none when the server refuses or sends no card. A lost or unreadable
// reply ends without calling it, so a caller must not leave clean-up to `finish`. The loading
// overlay raised here is taken down on each of these ways out.
void QnCreditCardView::GetCreditCardInfo(CardFinish finish) {
  QnSDKCommon::ShowLoading();
  const std::string url = FrameConst::PayServerHost() + std::string(kCardPath);
  frame::TextAction onText = [finish](const std::string& text) {
    QnSDKCommon::HideLoading();
    frame::envelope::Parts parts = frame::envelope::Split(text);
    // Only the length is logged, because even an unreadable text may hold card fields.
    if (!parts.error.empty()) {
      platform::Log::Warning(std::string(kLogPrefix) + "card request failed, unreadable reply (" +
                             std::to_string(text.size()) + " bytes)");
      return;
    }
    // A refusal is an answer, unlike a lost reply: `finish` runs with none, and the caller goes on
    // without a card.
    if (parts.code != 0) {
      platform::Log::Warning(std::string(kLogPrefix) + "card request refused, code " +
                             std::to_string(parts.code) + ": " + parts.msg);
      if (finish) finish(std::nullopt);
      return;
    }
    std::optional<QnCreditCardInfo> card = ReadCard(parts.data);
    if (!card) platform::Log::Warning(std::string(kLogPrefix) + "card reply without a card");
    if (finish) finish(card);
  };
  frame::ReplyFail lost = [](std::int64_t code, const std::string& text) {
    QnSDKCommon::HideLoading();
    platform::Log::Warning(std::string(kLogPrefix) + "card request failed, " + FailureText(code, text, true));
  };
  frame::ServerRequestOptions options;
  options.sensitive = true;
  // A request that does not start has its overlay removed here.
  if (!frame::StartRequest(
          frame::envelope::Send(url, std::string(kCardBody), options, std::move(onText), lost), kLogPrefix))
    QnSDKCommon::HideLoading();
}

void QnCreditCardView::ShowView() {
  GetCreditCardInfo([](const std::optional<QnCreditCardInfo>& card) {
    // Stored before the view opens, because Awake reads it. A refusal overwrites an older card
    // with none.
    creditCardInfo = card;
    OpenCardView();
  });
}

// The callback serves only the case without a card; with one, the view opens and the callback is
// not called.
void QnCreditCardView::ShowView(MaskCallback callback) {
  GetCreditCardInfo([callback = std::move(callback)](const std::optional<QnCreditCardInfo>& card) {
    if (card) {
      creditCardInfo = card;
      OpenCardView();
      return;
    }
    // The card request has already hidden its overlay by now, so the envelope request raises its
    // own, and both answers below hide it before they call back.
    QnSDKCommon::ShowLoading();
    RequestEnvelope(
        [callback](const QnNewUserAmount& amount) {
          QnSDKCommon::HideLoading();
          // The guide is on offer while the stored flag is still 0. Once the mask view has been
          // closed the flag is 1, and the callback gets false together with the amount.
          if (callback) callback(CreditCardEntranceGuide() == 0, amount);
        },
        [callback](std::int32_t, const std::string&) {
          QnSDKCommon::HideLoading();
          if (callback) callback(false, std::nullopt);
        });
  });
}

void QnCreditCardView::Awake() {
  platform::Ref<QnCreditCardView> self(this);
  platform::WireClick(btn_close, *this, &QnCommonView::CloseView);
  platform::WireClick(btn_card_number, *this, &QnCreditCardView::OnCardNumberClick);
  platform::WireClick(btn_kf, *this, &QnCreditCardView::OnSendEmail);
  if (platform::Transform* content = BillItemContent.Get()) {
    scrollGridVertical =
        platform::Ref<QnScrollGridVertical>(content->gameObject().GetComponent<QnScrollGridVertical>());
  }
  // The cell template and listener are set before UpdateView requests the records, because the
  // reply sets the cell count and the cells are then filled through OnCellUpdate. Without a grid
  // the reply still decides on guide and mask.
  if (QnScrollGridVertical* grid = scrollGridVertical.Get()) {
    grid->tempCell = BillItem;
    grid->AddCellListener([self](QnScrollGridCell& cell) {
      if (QnCreditCardView* view = self.Get()) view->OnCellUpdate(cell);
    });
  }
  // Hidden until the records show bills for which no card is held.
  SetActive(mask, false);
  UpdateView();
}

void QnCreditCardView::UpdateView() {
  // Without a card the labels keep the template's text, but the records are requested all the
  // same, since they decide what covers the card.
  if (creditCardInfo) {
    SetText(labBalance, creditCardInfo->amount);
    SetText(labCardNumber, creditCardInfo->cardNumber);
    SetText(labDeadLine, ExpiryText(creditCardInfo->expiry));
    SetText(labCVV, std::string(kCvvPrefix) + creditCardInfo->cvc);
  }
  GetWithdrawRecord();
}

// Runs on opening and again after a successful withdrawal, so the reply replaces the list instead
// of adding to it. Of five records with two paid to the card, two become bills. No bill brings up
// the guide, whether or not there is a card; bills without a card bring up the mask.
void QnCreditCardView::GetWithdrawRecord() {
  platform::Ref<QnCreditCardView> self(this);
  QnWithdrawUtils::GetWithdrawRecords(
      BillSources(),
      [self](const QnInvitationAdWithdrawRecord& record) {
        QnCreditCardView* view = self.Get();
        if (!view) return;
        view->symbol = record.symbol;
        view->currency = record.currency;
        view->billList.clear();
        for (const auto& line : record.beanList)
          if (line.withdrawType == QnSDK::kCardWithdrawType) view->billList.push_back(line);
        // Set only after the list is complete, because cells look up their bill by index.
        if (QnScrollGridVertical* grid = view->scrollGridVertical.Get())
          grid->SetCellCount(static_cast<int>(view->billList.size()));
        if (view->billList.empty()) {
          view->ShowGuideView();
        } else if (!creditCardInfo) {
          SetActive(view->mask, true);
        }
      },
      {}, true);
}

void QnCreditCardView::OnCellUpdate(QnScrollGridCell& cell) {
  const int index = cell.index();
  // A cell may report an index that the current list does not have; it is then left as it is.
  if (index < 0 || index >= static_cast<int>(billList.size())) return;
  const QnInvitationAdWithdrawRecord_beanList& bill = billList[static_cast<std::size_t>(index)];
  // Status 2 takes the success picture, 3 and 4 the failure picture, and any other value stays
  // under review.
  std::shared_ptr<platform::Sprite> sprite = underReview;
  if (bill.transferStatus == 2) {
    sprite = success;
  } else if (bill.transferStatus == 3 || bill.transferStatus == 4) {
    sprite = fail;
  }
  platform::GameObject& go = cell.gameObject();
  // With symbol "$", amount "5.00" and currency "USD" the label reads "+$ 5.00 USD".
  const std::string separator(kBillSeparator);
  if (platform::Text* amount = ChildText(go, kBillAmountName))
    amount->SetText(std::string(kBillAmountPrefix) + symbol + separator + bill.amount + separator + currency);
  if (platform::Text* time = ChildText(go, kBillTimeName)) time->SetText(bill.ctime);
  if (platform::Transform* t = go.transform().Find(kBillStatusName)) {
    if (platform::Image* image = t->gameObject().GetComponent<platform::Image>()) {
      image->SetSprite(sprite);
      // Has to follow SetSprite, since the size is taken from the sprite just set.
      image->SetNativeSize();
    }
  }
}

void QnCreditCardView::OnCardNumberClick() {
  // Without a card the label still holds the template's text, which must not reach the clipboard.
  if (!creditCardInfo) return;
  bridge::PlatformUtil::GetInstance().CopyToClipBoard(TextOf(labCardNumber));
  QnToastView::Show(std::string(kCopiedToast), false, QnToastView::kShortSeconds);
}

void QnCreditCardView::OnSendEmail() {
  ports::QuestionViewShow();
}

// Stacks the guide by sorting order: with the view at 10, the guide is drawn at 11, the card at 12
// and the hand at 13. A view without a canvas counts as 0, and the layer names are then left
// alone.
void QnCreditCardView::ShowGuideView() {
  SetActive(guideView, true);
  const platform::Canvas* own = gameObject().GetComponent<platform::Canvas>();
  const int order = own ? own->sortingOrder : 0;
  // The guide's canvases draw in the view's own sorting layer, above the view.
  auto raise = [own](platform::Canvas& canvas, int above) {
    canvas.overrideSorting = true;
    if (own) canvas.sortingLayerName = own->sortingLayerName;
    canvas.sortingOrder = above;
  };
  if (platform::Canvas* c = guideCanvas.Get()) raise(*c, order + 1);
  platform::GameObject* card = cardObj.Get();
  if (card) {
    // Each component is added only if the card lacks it. The method can run again after a later
    // record reply, and a second button listener would ask for the envelope twice per tap.
    platform::Canvas* canvas = card->GetComponent<platform::Canvas>();
    if (!canvas) canvas = card->AddComponent<platform::Canvas>();
    raise(*canvas, order + 2);
    if (!card->GetComponent<platform::GraphicRaycaster>()) card->AddComponent<platform::GraphicRaycaster>();
    if (!card->GetComponent<platform::Button>()) {
      platform::Ref<QnCreditCardView> self(this);
      card->AddComponent<platform::Button>()->onClick.AddListener([self] {
        if (QnCreditCardView* view = self.Get()) view->GetNewUserEnvelope();
      });
    }
  }
  if (platform::Canvas* hand = handCanvas.Get()) {
    raise(*hand, order + 3);
    // The hand is moved onto the card wherever the layout has placed it; without a card it stays
    // where the template put it.
    if (card) hand->transform().SetPosition(card->transform().position());
  }
}

// Takes off what ShowGuideView put on the card, so that it stops reacting to taps and returns to
// the view's own drawing order. The canvas, added first there, is removed last.
void QnCreditCardView::HideGuideView() {
  SetActive(guideView, false);
  platform::GameObject* card = cardObj.Get();
  if (!card) return;
  // Deferred: the card's own click may be what hides the guide.
  if (auto* raycaster = card->GetComponent<platform::GraphicRaycaster>()) platform::Destroy(raycaster);
  if (auto* button = card->GetComponent<platform::Button>()) platform::Destroy(button);
  if (auto* canvas = card->GetComponent<platform::Canvas>()) platform::Destroy(canvas);
}

void QnCreditCardView::GetNewUserEnvelope() {
  if (envelopeAsked_) return;
  // Set before the request, because RequestEnvelope can fail before it returns. Set afterwards,
  // the flag would stay true and block every later tap.
  envelopeAsked_ = true;
  // The overlay stands before the request so that a second tap cannot claim twice.
  QnSDKCommon::ShowLoading();
  platform::Ref<QnCreditCardView> self(this);
  RequestEnvelope(
      [self](const QnNewUserAmount& amount) {
        // The overlay does not belong to the view, so it is hidden before the check whether the
        // view still exists.
        QnSDKCommon::HideLoading();
        QnCreditCardView* view = self.Get();
        if (!view) return;
        view->envelopeAsked_ = false;
        // Reward type 2 starts no withdrawal here: the guide just goes away. Any other type goes
        // on to Withdraw.
        if (amount.rewardType == 2) {
          view->HideGuideView();
        } else {
          view->Withdraw(amount);
        }
      },
      [self](std::int32_t, const std::string&) {
        QnSDKCommon::HideLoading();
        if (QnCreditCardView* view = self.Get()) view->envelopeAsked_ = false;
      });
}

void QnCreditCardView::Withdraw(const QnNewUserAmount& amount) {
  SDKExtendsReport::Report(SDKExtendsReportEvent::credit_card_novice_withdraw_click);
  auto info = std::make_shared<QnWithdrawInfo>();
  info->amount = amount.cash;
  info->type = QnWithdrawType::new_user_envelope;
  info->id = 1;
  info->withdrawType = std::string(LoginConfig::kCommonDefault);
  info->payIcon = std::string(LoginConfig::kCommonDefault);
  platform::Ref<QnCreditCardView> self(this);
  // Copied because `amount` is a reference that need not live until the success callback runs.
  const std::int32_t video = amount.video;
  QnWithdrawView::ShowView(info, [self, video] {
    SDKExtendsReport::Report(SDKExtendsReportEvent::novice_task_withdraw_success);
    SDKExtendsAFReport::Report(SDKExtendsReportAFEvent::novice_task_withdraw_success);
    ports::ClearNewUserAmount();
    // The guide is hidden before the records are loaded again, so a reply that still has no bill
    // can bring it back. The ad below does not need the view and plays even if the view has been
    // closed meanwhile.
    if (QnCreditCardView* view = self.Get()) {
      view->HideGuideView();
      view->GetWithdrawRecord();
    }
    if (video == 1) AdModel::Play(std::string(kAdPlacement), AdType::reward, BannerType::size_smart, {});
  });
}

}  // namespace reward::cashout
