/*
 * Shows the pool record and starts its cash-out. Start copies the model's record and fills the
 * page from the copy, which the tap handlers then use. A finished cash-out marks the record as
 * taken in the page, the model and UserScoreInfo, then raises infoSyncListener so that entrances
 * start their countdown.
 */
#include "reward/extensions/tasks/qn_bonus_pool_view.h"

#include <memory>
#include <string>

#include "frame/locale/language_manager.h"
#include "platform/data/template.h"
#include "platform/text/ascii.h"
#include "platform/text/string_format.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/qn_credit_card_view.h"
#include "reward/cashout/qn_withdraw_info.h"
#include "reward/cashout/qn_withdraw_view.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk.h"
#include "reward/core/qn_toast_view.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_report.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/tasks/qn_bonus_pool_model.h"
#include "reward/extensions/tasks/qn_bonus_pool_record_model.h"
#include "reward/extensions/tasks/qn_bonus_pool_rule_model.h"
#include "reward/extensions/tasks/task_constants.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "QnBonusPoolView: ";

// Empty until login data is there, so amounts then appear without a symbol.
std::string Symbol() {
  return FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.symbol : std::string();
}

std::string Units(double units) {
  return DoubleExtensions::ToCurrencyString(units, true);
}

std::string Money(double amount) {
  return Symbol() + DoubleExtensions::ToCurrencyString(amount, true);
}

void SetText(const platform::Ref<platform::Text>& ref, const std::string& text) {
  if (platform::Text* label = ref.Get()) label->SetText(text);
}

void SetShown(const platform::Ref<platform::Button>& ref, bool shown) {
  if (platform::Button* button = ref.Get()) button->gameObject().SetActive(shown);
}

}  // namespace

void QnBonusPoolView::Bind(platform::Binding<QnBonusPoolView>& b) {
  b.Field("closeBtn", &QnBonusPoolView::closeBtn)
      .Field("helpBtn", &QnBonusPoolView::helpBtn)
      .Field("withdrawBtn", &QnBonusPoolView::withdrawBtn)
      .Field("tipBtn", &QnBonusPoolView::tipBtn)
      .Field("recordBtn", &QnBonusPoolView::recordBtn)
      .Field("todayCoin", &QnBonusPoolView::todayCoin)
      .Field("todayAmount", &QnBonusPoolView::todayAmount)
      .Field("tomorrowCoin", &QnBonusPoolView::tomorrowCoin)
      .Field("tomorrowAmount", &QnBonusPoolView::tomorrowAmount);
}
BG_REGISTER_COMPONENT(QnBonusPoolView);

void QnBonusPoolView::Start() {
  platform::WireClick(closeBtn, *this, &QnBonusPoolView::CloseView);
  platform::WireClick(withdrawBtn, *this, &QnBonusPoolView::OnWithdrawClick);
  platform::WireClick(helpBtn, *this, &QnBonusPoolView::OnHelpClick);
  platform::WireClick(recordBtn, *this, &QnBonusPoolView::OnRecordClick);
  platform::WireClick(tipBtn, *this, &QnBonusPoolView::OnTipsClick);
  // With no record held, the page works on a default-built one.
  if (const QnAdRebateCoinInfo* record = QnBonusPoolModel::Instance().Record()) _adRebateCoinInfo = *record;
  const QnAdRebateCoinInfo& info = _adRebateCoinInfo;
  // A bad rate is logged and the page still opens, with its money amounts at 0.
  QnBonusPoolModel::CheckRate(info, kLogPrefix);
  // The labels are named by when the pool can be cashed out: the tomorrow pair shows todayBonus,
  // and the today pair below shows yesterdayBonus.
  SetText(tomorrowCoin, Units(info.todayBonus));
  SetText(tomorrowAmount, Money(QnBonusPoolModel::MoneyOf(info.todayBonus, info)));
  isCanWithdraw = QnBonusPoolModel::CanWithdraw(info);
  // A pool already taken shows placeholders, even if the record still carries yesterday's units.
  if (info.take != 0) {
    SetText(todayCoin, std::string(kPlaceholder));
    SetText(todayAmount, std::string(kPlaceholder));
  } else {
    SetText(todayCoin, Units(info.yesterdayBonus));
    SetText(todayAmount, Money(QnBonusPoolModel::MoneyOf(info.yesterdayBonus, info)));
  }
  SetShown(withdrawBtn, isCanWithdraw);
}

void QnBonusPoolView::CloseView() {
  if (isLockView) return;
  Destroy();
  ReportEvent_pageQuitClick();
}

void QnBonusPoolView::OnTipsClick() {
  const frame::LanguageManager& language = frame::LanguageManager::Ins();
  // take is tested first, because quoting the minimum would mislead once the pool has been cashed
  // out.
  if (_adRebateCoinInfo.take != 0) {
    QnToastView::Show(language.GetTextByKey(kTakenTipKey), false, kTipSeconds);
    return;
  }
  QnToastView::Show(platform::text::StringFormat(language.GetTextByKey(kMinimumTipKey), Symbol(),
                                                 _adRebateCoinInfo.minAmount),
                    false, kTipSeconds);
}

void QnBonusPoolView::OnWithdrawClick() {
  // Reported before the check below, so a tap that leads nowhere is counted too, with the no text.
  SDKExtendsReport::Report(SDKExtendsReportEvent::bonus_pool_withdraw_click,
                           bridge::TextMap{{std::string(tasks::kYesNoKey),
                                            std::string(isCanWithdraw ? tasks::kYesText : tasks::kNoText)}});
  if (!isCanWithdraw) return;
  auto info = std::make_shared<cashout::QnWithdrawInfo>();
  // The amount is money, not units: 5000 units at rate 1000 ask for 5.
  info->amount = QnBonusPoolModel::MoneyOf(_adRebateCoinInfo.yesterdayBonus, _adRebateCoinInfo);
  info->type = QnWithdrawType::bonus_pool;
  info->id = 1;
  info->withdrawType = std::string(LoginConfig::kCommonDefault);
  info->payIcon = std::string(LoginConfig::kCommonDefault);
  // The page may be closed while the withdrawal view is open; the Ref then gives null and the
  // success handler is skipped.
  platform::Ref<QnBonusPoolView> self(this);
  cashout::QnWithdrawView::ShowView(info, [self] {
    if (QnBonusPoolView* view = self.Get()) view->OnWithdrawSuccess();
  });
}

void QnBonusPoolView::OnWithdrawSuccess() {
  isCanWithdraw = false;
  _adRebateCoinInfo.take = 1;
  // The model's record is separate from the page's copy, so both are marked; otherwise reading the
  // model again would still offer the cash-out.
  if (QnAdRebateCoinInfo* record = QnBonusPoolModel::Instance().Record()) record->take = 1;
  UserScoreInfo::coinInfo = _adRebateCoinInfo;
  SetText(todayCoin, std::string(kPlaceholder));
  SetText(todayAmount, std::string(kPlaceholder));
  SetShown(withdrawBtn, false);
  UserScoreInfo::UpdateScore(UserScoreInfo::coinInfo->coin);
  // Handlers get a local copy, so the reference they receive stays valid even if one of them
  // closes this page. With take at 1, CanWithdraw is false and each enabled entrance shows its
  // timer.
  const QnAdRebateCoinInfo changed = _adRebateCoinInfo;
  QnBonusPoolModel::infoSyncListener.Invoke(changed);
}

void QnBonusPoolView::OnRecordClick() {
  const std::string currency =
      FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.currency : std::string();
  // The account's currency is upper-cased first, so its letter case does not matter. A match opens
  // the card page in place of the pool's history.
  if (platform::text::ToUpperAscii(currency) == QnSDK::kCardCurrencyCode) {
    cashout::QnCreditCardView::ShowView();
    return;
  }
  QnBonusPoolRecordModel::Instance().Show(nullptr);
}

void QnBonusPoolView::OnHelpClick() {
  // Set before Show, as the rule page reads the minimum when it starts; it comes from the same
  // record as this page's figures.
  QnBonusPoolRuleModel::Instance().minAmount = _adRebateCoinInfo.minAmount;
  QnBonusPoolRuleModel::Instance().Show(nullptr);
}

}  // namespace reward
