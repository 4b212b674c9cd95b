#include "reward/cashout/qn_withdraw_account_view.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/data/template.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/cashout_support.h"
#include "reward/cashout/qn_withdraw_utils.h"
#include "reward/core/ad_model.h"
#include "reward/core/qn_sdk_common.h"
#include "reward/core/qn_toast_view.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_report.h"
#include "reward/core/sdk_ui_manager.h"

namespace reward::cashout {

void QnWithdrawAccountView::Bind(platform::Binding<QnWithdrawAccountView>& b) {
  b.Field("emailContent", &QnWithdrawAccountView::emailContent)
      .Field("inputBg", &QnWithdrawAccountView::inputBg)
      .Field("sendBg", &QnWithdrawAccountView::sendBg)
      .Field("btn_ok", &QnWithdrawAccountView::btn_ok)
      .Field("btn_cancel", &QnWithdrawAccountView::btn_cancel)
      .Field("btn_send", &QnWithdrawAccountView::btn_send)
      .Field("btn_back", &QnWithdrawAccountView::btn_back)
      .Field("emailText", &QnWithdrawAccountView::emailText)
      .Field("emailInput", &QnWithdrawAccountView::emailInput)
      .Method("OnOkClick", &QnWithdrawAccountView::OnOkClick)
      .Method("OnSendClick", &QnWithdrawAccountView::OnSendClick)
      .Method("OnBackClick", &QnWithdrawAccountView::OnBackClick);
}
BG_REGISTER_COMPONENT(QnWithdrawAccountView);

void QnWithdrawAccountView::ShowAccountInvalid() {
  QnToastView::Show(std::string(kAccountInvalidText), false, 2);
}

std::optional<QnAccountInfo> QnWithdrawAccountView::LastOfKinds(const std::vector<QnAccountInfo>& accounts,
                                                                const std::vector<std::string_view>& kinds) {
  std::optional<QnAccountInfo> held;
  for (const QnAccountInfo& account : accounts) {
    for (std::string_view kind : kinds) {
      if (account.withdrawType == kind) {
        held = account;
        break;
      }
    }
  }
  return held;
}

void QnWithdrawAccountView::Open(SceneCommonType type, std::vector<std::string_view> kinds,
                                 std::shared_ptr<QnWithdrawInfo> info, Success withdrawSuccess) {
  QnWithdrawUtils::GetAccountInfo(
      [type, kinds = std::move(kinds), info = std::move(info),
       withdrawSuccess = std::move(withdrawSuccess)](const std::vector<QnAccountInfo>& accounts) {
        const std::optional<QnAccountInfo> held = LastOfKinds(accounts, kinds);
        platform::GameObject* go = SDKUIManager::Instance().ShowView(type, {}, -1);
        QnWithdrawAccountView* view = go ? go->GetComponent<QnWithdrawAccountView>() : nullptr;
        if (!view) return;
        view->_withdrawInfo = info;
        view->_withdrawSuccess = withdrawSuccess;
        view->ShowEmail(held);
      });
}

void QnWithdrawAccountView::Awake() {
  platform::WireClick(btn_ok, *this, &QnWithdrawAccountView::OnOkClick);
  platform::WireClick(btn_cancel, *this, &QnWithdrawAccountView::OnCancelClick);
  platform::WireClick(btn_send, *this, &QnWithdrawAccountView::OnSendClick);
  platform::WireClick(btn_back, *this, &QnWithdrawAccountView::OnBackClick);
  WireExtras();
}

void QnWithdrawAccountView::ShowPages(bool input) {
  SetActive(inputBg, input);
  SetActive(sendBg, !input);
}

void QnWithdrawAccountView::ShowNativeAd() {
  AdModel::ShowNative(gameObject().name(), RaycasterOf(*this));
}

void QnWithdrawAccountView::ReportQuit() {
  if (_withdrawInfo)
    SDKExtendsReport::Report(SDKExtendsReportEvent::withdraw_quit,
                             QnWithdrawUtils::ReportValues(*_withdrawInfo));
}

void QnWithdrawAccountView::ShowEmail(const std::optional<QnAccountInfo>& account) {
  if (!account || account->AccountText().empty()) {
    ShowPages(true);
    if (_withdrawInfo)
      SDKExtendsReport::Report(SDKExtendsReportEvent::withdraw_show,
                               QnWithdrawUtils::ReportValues(*_withdrawInfo));
  } else {
    _accountInfo = account;
    SetText(emailText, account->AccountText());
    ShowPages(false);
    ShowNativeAd();
  }
  ScaleTo(emailContent, 1);
}

void QnWithdrawAccountView::OnOkClick() {
  const std::string typed = Trim(InputOf(emailInput));
  if (!InputValid(typed)) {
    ShowInvalidInput();
    return;
  }
  SetText(emailText, typed);
  ShowPages(false);
  OnSendPageShown();
}

void QnWithdrawAccountView::OnCancelClick() {
  ReportQuit();
  CloseView();
}

bool QnWithdrawAccountView::HeldIsBound() const {
  if (!_accountInfo) return false;
  return !BoundNeedsSameText() || _accountInfo->AccountText() == TextOf(emailText);
}

void QnWithdrawAccountView::OnSendClick() {
  QnSDKCommon::ShowLoading();
  if (HeldIsBound()) {
    if (_withdrawInfo) _withdrawInfo->withdrawType = _accountInfo->withdrawType;
    Pay();
    return;
  }
  const std::vector<std::string_view> kinds = Kinds();
  QnAccountInfo account;
  account.withdrawType = kinds.empty() ? std::string() : std::string(kinds.front());
  account.exts = QnWithdrawUserInfo{std::string(LoginConfig::kCommonDefault), TextOf(emailText)};
  platform::Ref<QnWithdrawAccountView> self(this);
  QnWithdrawUtils::BindAccount(
      account,
      [self, account](const std::string& method) {
        QnWithdrawAccountView* view = self.Get();
        if (!view) {
          QnSDKCommon::HideLoading();
          return;
        }
        view->ShowPages(false);
        view->_accountInfo = account;
        if (view->_withdrawInfo) view->_withdrawInfo->withdrawType = method;
        view->Pay();
      },
      [self] {
        if (QnWithdrawAccountView* view = self.Get()) view->OnBackClick();
      });
}

void QnWithdrawAccountView::Pay() {
  platform::Ref<QnWithdrawAccountView> self(this);
  QnWithdrawUtils::Withdraw(_withdrawInfo, [self](bool ok) {
    if (QnWithdrawAccountView* view = self.Get()) view->OnWithdrawFinish(ok);
  });
}

void QnWithdrawAccountView::OnWithdrawFinish(bool ok) {
  Success success = std::exchange(_withdrawSuccess, nullptr);
  if (ok && success) success();
  CloseView();
}

void QnWithdrawAccountView::OnBackClick() {
  if (!_accountInfo || _accountInfo->AccountText().empty()) {
    ShowPages(true);
    return;
  }
  CloseView();
}

void QnWithdrawAccountView::CloseView() {
  if (!isLockView) DestroyWithNative();
}

}  // namespace reward::cashout
