/*
 * Runs the daily-bonus screen from its own copy of the record, configModel, taken in Start.
 * FlushUI chooses the panel: the envelope offer while it is open, then the bonus page or the claim
 * popup. A completed claim changes the copy, redraws through FlushUI, broadcasts the record on
 * infoSyncListener so the entrance button follows, and then plays an advertisement if the record
 * asks for one. isNoviceShow carries over from the envelope to later redraws, which is why the
 * bonus page looks different after an envelope.
 */
#include "reward/extensions/tasks/qn_daily_bonus_view.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "frame/locale/language_manager.h"
#include "platform/core/log.h"
#include "platform/data/template.h"
#include "platform/text/ascii.h"
#include "platform/text/number_format.h"
#include "platform/text/string_format.h"
#include "platform/text/utf8.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/canvas.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/ports.h"
#include "reward/cashout/qn_credit_card_view.h"
#include "reward/cashout/qn_withdraw_info.h"
#include "reward/cashout/qn_withdraw_view.h"
#include "reward/core/ad_model.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_guide_view_button_click.h"
#include "reward/core/qn_guide_view_daily_bonus.h"
#include "reward/core/qn_sdk.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/qn_toast_view.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_report.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/tasks/novice_task_model.h"
#include "reward/extensions/tasks/qn_bonus_pool_record_model.h"
#include "reward/extensions/tasks/qn_daily_bonus_model.h"
#include "reward/extensions/tasks/task_constants.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "QnDailyBonusView: ";

// Without login info the symbol is empty, so amounts appear without one.
std::string Symbol() {
  return FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.symbol : std::string();
}

std::string Money(double amount) {
  return Symbol() + DoubleExtensions::ToCurrencyString(amount, true);
}

void SetText(const platform::Ref<platform::Text>& ref, const std::string& text) {
  if (platform::Text* label = ref.Get()) label->SetText(text);
}

void SetShown(const platform::Ref<platform::GameObject>& ref, bool shown) {
  if (platform::GameObject* go = ref.Get()) go->SetActive(shown);
}

void SetShown(const platform::Ref<platform::Button>& ref, bool shown) {
  if (platform::Button* button = ref.Get()) button->gameObject().SetActive(shown);
}

void SetShown(const platform::Ref<platform::Text>& ref, bool shown) {
  if (platform::Text* text = ref.Get()) text->gameObject().SetActive(shown);
}

bridge::TextMap YesNo(bool yes) {
  return bridge::TextMap{
      {std::string(tasks::kYesNoKey), std::string(yes ? tasks::kYesText : tasks::kNoText)}};
}

std::shared_ptr<cashout::QnWithdrawInfo> CashOut(double amount, QnWithdrawType type) {
  auto info = std::make_shared<cashout::QnWithdrawInfo>();
  info->amount = amount;
  info->type = type;
  info->id = 1;
  info->withdrawType = std::string(LoginConfig::kCommonDefault);
  info->payIcon = std::string(LoginConfig::kCommonDefault);
  return info;
}

}  // namespace

void QnDailyBonusView::Bind(platform::Binding<QnDailyBonusView>& b) {
  b.Field("bonusObj", &QnDailyBonusView::bonusObj)
      .Field("noThanksBtn", &QnDailyBonusView::noThanksBtn)
      .Field("recordBtn", &QnDailyBonusView::recordBtn)
      .Field("withdrawBtn", &QnDailyBonusView::withdrawBtn)
      .Field("totalBonus", &QnDailyBonusView::totalBonus)
      .Field("rankText", &QnDailyBonusView::rankText)
      .Field("todayBonusText", &QnDailyBonusView::todayBonusText)
      .Field("otherRankText", &QnDailyBonusView::otherRankText)
      .Field("bonusRewardObj", &QnDailyBonusView::bonusRewardObj)
      .Field("bonusAmountText", &QnDailyBonusView::bonusAmountText)
      .Field("bonusCloseBtn", &QnDailyBonusView::bonusCloseBtn)
      .Field("bonusWithdrawBtn", &QnDailyBonusView::bonusWithdrawBtn)
      .Field("noviceObj", &QnDailyBonusView::noviceObj)
      .Field("amountText", &QnDailyBonusView::amountText)
      .Field("light", &QnDailyBonusView::light)
      .Field("noNoviceThanksBtn", &QnDailyBonusView::noNoviceThanksBtn)
      .Field("noviceWithdrawBtn", &QnDailyBonusView::noviceWithdrawBtn)
      .Method("OnNoThanksBtnClick", &QnDailyBonusView::OnNoThanksBtnClick);
}
BG_REGISTER_COMPONENT(QnDailyBonusView);

// The amount must be positive as well as reach the minimum, so 0 against a minimum of 0 is not
// claimable. An untaken 0.5 is claimable with a minimum of 0.3 but not with 1.
bool QnDailyBonusView::IsClaimable(const QnDailyBonusConfigModel& info) {
  return info.isTakeBonus == 0 && info.dailyBonusAmount > 0 &&
         info.dailyBonusAmount >= info.minWithdrawAmount;
}

// Turns a fraction into percent with one decimal, cut off instead of rounded: 0.1234 becomes
// 123.4, then 123, then 12.3. A standing of 0.9999 therefore shows 99.9, not 100.0, and a NaN or
// infinite one shows 0.0.
std::string QnDailyBonusView::StandingText(double myRank) {
  const double scaled = myRank * 1000;
  const double whole = std::isfinite(scaled) ? std::trunc(scaled) : 0.0;
  return platform::text::FormatNumber(static_cast<float>(whole) / 10, "0.0");
}

// Splits by code points so that no multi-byte character is cut, then keeps up to two at each end:
// abcde gives ab, kMask, de. In names under four characters the ends overlap, so abc gives ab,
// kMask, bc. An empty name gives the mask alone.
std::string QnDailyBonusView::MaskName(std::string_view name) {
  std::vector<std::string> points;
  for (std::size_t i = 0; i < name.size();) {
    const platform::text::Utf8Sequence seq =
        platform::text::ReadUtf8(name, i, platform::text::Utf8Policy::Strict);
    points.emplace_back(name.substr(i, seq.length));
    i += seq.length;
  }
  const std::size_t keep = std::min<std::size_t>(2, points.size());
  std::string out;
  for (std::size_t k = 0; k < keep; ++k) out += points[k];
  out += kMask;
  for (std::size_t k = points.size() - keep; k < points.size(); ++k) out += points[k];
  return out;
}

void QnDailyBonusView::Start() {
  platform::WireClick(noThanksBtn, *this, [](QnDailyBonusView& v) { v.CloseView(true); });
  platform::WireClick(recordBtn, *this, &QnDailyBonusView::OnRecordClick);
  platform::WireClick(withdrawBtn, *this, &QnDailyBonusView::OnWithdrawClick);
  // Copied, so claims change the screen's record and not the model's. It must come before the
  // three calls below, which read configModel; without a record the default values stay.
  if (const QnDailyBonusConfigModel* record = QnDailyBonusModel::Instance().Record()) configModel = *record;
  FlushUI(configModel);
  NoviceStart();
  BonusRewardStart();
  SDKExtendsReport::Report(SDKExtendsReportEvent::Dailybonus_pageshow);
}

void QnDailyBonusView::NoviceStart() {
  platform::WireClick(noNoviceThanksBtn, *this, [](QnDailyBonusView& v) { v.CloseView(true); });
  platform::WireClick(noviceWithdrawBtn, *this, &QnDailyBonusView::OnNoviceWithdrawClick);
  // Type 2 pays coins, so the amount carries no currency symbol: 0.5 at a rate of 1000 is
  // formatted from 500.
  if (configModel.envelopeRewardType == 2) {
    double amount = configModel.newUserEnvelopeAmount;
    // A rate of 0 or less counts as no cached record.
    if (UserScoreInfo::coinInfo && UserScoreInfo::coinInfo->rate > 0) amount *= UserScoreInfo::coinInfo->rate;
    SetText(amountText, DoubleExtensions::ToCurrencyString(amount, true));
  } else {
    SetText(amountText, Money(configModel.newUserEnvelopeAmount));
  }
  if (platform::Transform* turning = light.Get()) {
    // Each Incremental loop starts where the last one ended, so the half turns add up to steady
    // rotation in one direction; linear easing avoids a slowdown at every join.
    platform::DOLocalRotate(*turning, platform::Vector3(0, 0, 180), kLightSeconds,
                            platform::RotateMode::FastBeyond360)
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopType::Incremental)
        .SetTarget(turning);
  }
  SDKExtendsReport::Report(SDKExtendsReportEvent::novice_task_page_show);
}

void QnDailyBonusView::BonusRewardStart() {
  platform::WireClick(bonusCloseBtn, *this, [](QnDailyBonusView& v) { v.CloseView(true); });
  platform::WireClick(bonusWithdrawBtn, *this, &QnDailyBonusView::OnWithdrawClick);
  SetText(bonusAmountText, Money(configModel.dailyBonusAmount));
}

// Called on opening and again after each claim. The texts are filled before the panel is chosen,
// so they are current even when the envelope branch returns early.
void QnDailyBonusView::FlushUI(const QnDailyBonusConfigModel& info) {
  const frame::LanguageManager& language = frame::LanguageManager::Ins();
  SetText(totalBonus, Money(info.dailyBonusTotalAmount));
  const std::string today =
      info.isTakeBonus == 1 ? Symbol() + std::string(kPlaceholder) : Money(info.dailyBonusAmount);
  SetText(rankText, platform::text::StringFormat(language.GetTextByKey(kRankKey), StandingText(info.myRank)));
  SetText(todayBonusText, language.GetTextByKey(kTodayKey) + today + std::string(kTodayClosing));
  std::vector<QnDailBonusRankModel> ranks = info.rankList.value_or(std::vector<QnDailBonusRankModel>{});
  // The list is sorted as a copy because info is const; equal ranks keep the server's order.
  std::stable_sort(
      ranks.begin(), ranks.end(),
      [](const QnDailBonusRankModel& a, const QnDailBonusRankModel& b) { return a.rank < b.rank; });
  // At most three lines are filled, lowest rank number first. With two entries and three labels,
  // the third gets kCommonDefault, replacing whatever text it held.
  for (std::size_t k = 0; k < 3 && k < otherRankText.size(); ++k) {
    if (k < ranks.size()) {
      SetText(otherRankText[k], std::string(kRankPrefix) + MaskName(ranks[k].name) +
                                    std::string(kRankSeparator) + Symbol() +
                                    DoubleExtensions::ToCurrencyString(ranks[k].dailyBonusTotalAmount, true));
    } else {
      SetText(otherRankText[k], std::string(LoginConfig::kCommonDefault));
    }
  }
  // The offer needs both the NoviceTask switch and an untaken envelope. While it shows, the bonus
  // panels stay hidden, and the choice between them waits for the redraw that follows the claim.
  const bool envelope = QnSDKExtends::SceneEntrance(ExtendsSceneType::NoviceTask) && info.isTakeEnvelope == 0;
  SetShown(noviceObj, envelope);
  if (envelope) {
    SetShown(bonusRewardObj, false);
    SetShown(bonusObj, false);
    isNoviceShow = true;
    QnGuideView_ButtonClick::ShowView(noviceWithdrawBtn.Get(), false);
    return;
  }
  int order = 0;
  if (platform::Canvas* canvas = gameObject().GetComponent<platform::Canvas>()) order = canvas->sortingOrder;
  QnGuideView_DailyBonus::ShowView(order + 1);
  const bool claimable = IsClaimable(info);
  platform::Button* target = nullptr;
  // After an envelope in this opening, the bonus page comes with its withdraw button even when
  // nothing is claimable; OnWithdrawClick then answers with a toast. Otherwise a claimable bonus
  // appears as the popup, and once it is claimed the redraw swaps that for the page without the
  // button.
  if (isNoviceShow) {
    SetShown(bonusRewardObj, false);
    SetShown(bonusObj, true);
    SetShown(withdrawBtn, true);
    SetShown(todayBonusText, true);
    target = withdrawBtn.Get();
  } else {
    SetShown(bonusRewardObj, claimable);
    SetShown(bonusObj, !claimable);
    SetShown(withdrawBtn, false);
    SetShown(todayBonusText, false);
    target = bonusWithdrawBtn.Get();
  }
  if (!claimable) return;
  QnGuideView_ButtonClick::ShowView(target, false);
}

void QnDailyBonusView::OnWithdrawClick() {
  const bool claimable = IsClaimable(configModel);
  SDKExtendsReport::Report(SDKExtendsReportEvent::Dailybonus_withdraw_click, YesNo(claimable));
  if (!claimable) {
    QnToastView::Show(frame::LanguageManager::Ins().GetTextByKey(kNotClaimableKey), false, kToastSeconds);
    return;
  }
  platform::Ref<QnDailyBonusView> self(this);
  cashout::QnWithdrawView::ShowView(CashOut(configModel.dailyBonusAmount, QnWithdrawType::daily_bonus),
                                    [self] {
                                      if (QnDailyBonusView* view = self.Get()) view->OnBonusWithdrawn();
                                    });
}

void QnDailyBonusView::OnBonusWithdrawn() {
  configModel.isTakeBonus = 1;
  // The total is updated here without another request: 12 plus a bonus of 0.5 shows as 12.5.
  // Standing and ranking keep the server's last values.
  configModel.dailyBonusTotalAmount += configModel.dailyBonusAmount;
  FlushUI(configModel);
  // Listeners get a reference to this local copy, not to the view's own record, so a change to the
  // view during the broadcast does not alter what later listeners read.
  const QnDailyBonusConfigModel changed = configModel;
  QnDailyBonusModel::infoSyncListener.Invoke(changed);
  if (configModel.bonusVideo == 1) PlayAd(ExtendsSceneType::DailyBonus);
}

void QnDailyBonusView::OnNoviceWithdrawClick() {
  Withdraw();
}

void QnDailyBonusView::OnNoThanksBtnClick() {
  SDKExtendsReport::Report(SDKExtendsReportEvent::novice_task_withdraw_close);
  CloseView(true);
}

// Type 2 requests coins; other types cash out newUserEnvelopeAmount. On both routes the envelope
// is marked taken only in the callback, so until that runs the offer stays on screen.
void QnDailyBonusView::Withdraw() {
  SDKExtendsReport::Report(SDKExtendsReportEvent::novice_task_withdraw_click);
  platform::Ref<QnDailyBonusView> self(this);
  if (configModel.envelopeRewardType == 2) {
    NoviceTaskModel::Instance().ReqCoin([self](double added) {
      QnDailyBonusView* view = self.Get();
      // The view may be gone when the answer comes, and a zero, negative or NaN amount counts as
      // nothing added.
      if (!view || !(added > 0)) return;
      view->configModel.isTakeEnvelope = 1;
      view->FlushUI(view->configModel);
      const QnDailyBonusConfigModel changed = view->configModel;
      QnDailyBonusModel::infoSyncListener.Invoke(changed);
      if (view->configModel.envelopeVideo == 1) view->PlayAd(ExtendsSceneType::NoviceTask);
    });
    return;
  }
  const double amount = configModel.newUserEnvelopeAmount;
  // The finite check is needed beside the sign test: infinity is positive, and NaN compares false.
  if (!std::isfinite(amount) || amount <= 0) {
    platform::Log::Warning(std::string(kLogPrefix) + "the envelope has no amount to cash out");
    return;
  }
  cashout::QnWithdrawView::ShowView(CashOut(amount, QnWithdrawType::new_user_envelope), [self] {
    if (QnDailyBonusView* view = self.Get()) view->OnEnvelopeTaken();
  });
}

// The redraw sees isTakeEnvelope set and moves on to the bonus page, where isNoviceShow keeps the
// withdraw button visible.
void QnDailyBonusView::OnEnvelopeTaken() {
  configModel.isTakeEnvelope = 1;
  FlushUI(configModel);
  const QnDailyBonusConfigModel changed = configModel;
  QnDailyBonusModel::infoSyncListener.Invoke(changed);
  SDKExtendsReport::Report(SDKExtendsReportEvent::novice_task_withdraw_success);
  SDKExtendsAFReport::Report(SDKExtendsReportAFEvent::novice_task_withdraw_success);
  cashout::ports::ClearNewUserAmount();
  if (configModel.envelopeVideo == 1) PlayAd(ExtendsSceneType::NoviceTask);
}

// The claim is already recorded when this runs, so the advertisement's outcome changes nothing
// here: each listed event type gets an empty handler.
void QnDailyBonusView::PlayAd(ExtendsSceneType placement) {
  AdModel::Callbacks callbacks;
  for (adCallbackType type :
       {adCallbackType::loadShow, adCallbackType::loadFail, adCallbackType::willShowFail,
        adCallbackType::playFinish, adCallbackType::rewardFinish, adCallbackType::close})
    callbacks[type] = [] {};
  AdModel::Play(std::string(ValueName(placement)), AdType::reward, BannerType::size_smart,
                std::move(callbacks));
}

void QnDailyBonusView::OnRecordClick() {
  const std::string currency =
      FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.currency : std::string();
  // Upper-cased first, so the letter case of the account's currency does not matter.
  if (platform::text::ToUpperAscii(currency) == QnSDK::kCardCurrencyCode) {
    cashout::QnCreditCardView::ShowView();
    return;
  }
  QnBonusPoolRecordModel::Instance().ShowDailyBonus();
}

void QnDailyBonusView::CloseView(bool isClickQuit) {
  if (isLockView) return;
  // State is read before Destroy, since the report that follows depends on which panel was
  // showing.
  const bool envelopeShown = noviceObj && noviceObj->activeSelf();
  const bool envelopeTaken = configModel.isTakeEnvelope != 0;
  const bool claimable = IsClaimable(configModel);
  Destroy();
  if (envelopeShown) {
    // Yes here means the offer was left untaken; in the other branch it means a bonus could still
    // be claimed.
    SDKExtendsReport::Report(SDKExtendsReportEvent::novice_task_page_quit, YesNo(!envelopeTaken));
  } else {
    SDKExtendsReport::Report(SDKExtendsReportEvent::Dailybonus_pagequit, YesNo(claimable));
  }
  if (isClickQuit) ReportEvent_buttomClickCancel();
}

}  // namespace reward
