#include "reward/cashout/qn_withdraw_wallet_view.h"

#include "bridge/platform_util.h"
#include "platform/data/template.h"
#include "platform/system/open_url.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/cashout_support.h"
#include "reward/cashout/qn_withdraw_utils.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_report.h"

namespace reward::cashout {

void QnWithdrawWalletView::Bind(platform::Binding<QnWithdrawWalletView>& b) {
  b.Field("enterBg", &QnWithdrawWalletView::enterBg)
      .Field("emailBg", &QnWithdrawWalletView::emailBg)
      .Field("closeBg", &QnWithdrawWalletView::closeBg)
      .Field("btn_go_register", &QnWithdrawWalletView::btn_go_register)
      .Field("btn_close_ok", &QnWithdrawWalletView::btn_close_ok)
      .Field("btn_close_cancel", &QnWithdrawWalletView::btn_close_cancel)
      .Field("btn_enter_click", &QnWithdrawWalletView::btn_enter_click)
      .Field("btn_enter_cancle", &QnWithdrawWalletView::btn_enter_cancle)
      .Field("btn_email_ok", &QnWithdrawWalletView::btn_email_ok)
      .Field("btn_email_cancel", &QnWithdrawWalletView::btn_email_cancel);
}
BG_REGISTER_COMPONENT(QnWithdrawWalletView);

void QnWithdrawWalletView::WireExtras() {
  TipsBgStart();
}

void QnWithdrawWalletView::TipsBgStart() {
  platform::WireClick(btn_close_ok, *this, &QnWithdrawWalletView::OnCloseOk);
  platform::WireClick(btn_close_cancel, *this, &QnWithdrawWalletView::OnCloseCancel);
  platform::WireClick(btn_enter_click, *this, &QnWithdrawWalletView::OnEnterClick);
  platform::WireClick(btn_enter_cancle, *this, &QnWithdrawWalletView::OnEnterCancel);
  platform::WireClick(btn_email_ok, *this, &QnWithdrawWalletView::OnEmailOk);
  platform::WireClick(btn_email_cancel, *this, &QnWithdrawWalletView::OnEmailCancel);
  platform::WireClick(btn_go_register, *this, &QnWithdrawWalletView::OnGoRegisterClick);
}

void QnWithdrawWalletView::ReportPage(Page page) const {
  std::string_view name;
  switch (page) {
    case Page::Enter:
      name = "account1";
      break;
    case Page::Email:
      name = "account2";
      break;
    case Page::Input:
      name = "email";
      break;
    case Page::Send:
      name = "email_success";
      break;
    case Page::Close:
      name = "close";
      break;
  }
  SDKExtendsReport::Report(std::string(EventPrefix()) + "_withdraw_" + std::string(name) + "_pageshow");
}

void QnWithdrawWalletView::ReportStore() const {
  SDKExtendsReport::Report(std::string(EventPrefix()) + "_withdraw_store_click");
}

void QnWithdrawWalletView::Switch(const platform::Ref<platform::GameObject>& from,
                                  const platform::Ref<platform::GameObject>& to) {
  SetActive(from, false);
  SetActive(to, true);
}

bool QnWithdrawWalletView::WalletInstalled() const {
  return bridge::PlatformUtil::GetInstance().IsInstalled(std::string(PackageName()));
}

void QnWithdrawWalletView::OpenMarket() {
  platform::UrlOpener::Open(StoreAddress());
}

void QnWithdrawWalletView::ShowEmail(const std::optional<QnAccountInfo>& account) {
  HideExtraPages();
  for (const auto* page : {&emailBg, &enterBg, &closeBg, &inputBg, &sendBg}) SetActive(*page, false);
  if (!account || account->AccountText().empty()) {
    if (_withdrawInfo)
      SDKExtendsReport::Report(SDKExtendsReportEvent::withdraw_show,
                               QnWithdrawUtils::ReportValues(*_withdrawInfo));
    if (WalletInstalled()) {
      SetActive(inputBg, true);
      ReportPage(Page::Input);
    } else {
      SetActive(enterBg, true);
      ReportPage(Page::Enter);
    }
  } else {
    _accountInfo = account;
    SetText(emailText, account->AccountText());
    SetActive(sendBg, true);
    ReportPage(Page::Send);
    ShowNativeAd();
  }
  ScaleTo(emailContent, 1);
}

void QnWithdrawWalletView::OnEmailOk() {
  Switch(emailBg, inputBg);
  ReportPage(Page::Input);
}

void QnWithdrawWalletView::OnCancelClick() {
  Switch(inputBg, closeBg);
  ReportPage(Page::Close);
}

void QnWithdrawWalletView::OnCloseOk() {
  ReportQuit();
  CloseView();
}

void QnWithdrawWalletView::OnCloseCancel() {
  Switch(closeBg, inputBg);
}

void QnWithdrawWalletView::OnApplicationFocus(bool focus) {
  if (!focus) return;
  if (!WalletInstalled()) return;
  if (IsActive(enterBg)) {
    Switch(enterBg, emailBg);
    ReportPage(Page::Email);
  } else if (IsActive(emailBg)) {
    Switch(emailBg, inputBg);
    ReportPage(Page::Input);
  }
}

}  // namespace reward::cashout
