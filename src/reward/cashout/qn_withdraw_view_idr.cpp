#include "reward/cashout/qn_withdraw_view_idr.h"

#include <algorithm>
#include <utility>

#include "platform/data/template.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/cashout_support.h"
#include "reward/cashout/qn_withdraw_account_view.h"
#include "reward/cashout/qn_withdraw_utils.h"
#include "reward/core/ad_model.h"
#include "reward/core/qn_sdk_common.h"
#include "reward/core/qn_toast_view.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_report.h"
#include "reward/core/sdk_ui_manager.h"

namespace reward::cashout {

void QnWithdrawView_IDR::Bind(platform::Binding<QnWithdrawView_IDR>& b) {
  b.Field("accountContent", &QnWithdrawView_IDR::accountContent)
      .Field("accountInputBg", &QnWithdrawView_IDR::accountInputBg)
      .Field("accountSendBg", &QnWithdrawView_IDR::accountSendBg)
      .Field("accountInput", &QnWithdrawView_IDR::accountInput)
      .Field("nameInput", &QnWithdrawView_IDR::nameInput)
      .Field("accountText", &QnWithdrawView_IDR::accountText)
      .Field("nameText", &QnWithdrawView_IDR::nameText)
      .Field("account_btn_ok", &QnWithdrawView_IDR::account_btn_ok)
      .Field("account_btn_cancel", &QnWithdrawView_IDR::account_btn_cancel)
      .Field("account_btn_send", &QnWithdrawView_IDR::account_btn_send)
      .Field("account_btn_back", &QnWithdrawView_IDR::account_btn_back)
      .Field("btn_ovo", &QnWithdrawView_IDR::btn_ovo)
      .Field("btn_dana", &QnWithdrawView_IDR::btn_dana)
      .Field("img_ovo", &QnWithdrawView_IDR::img_ovo)
      .Field("img_dana", &QnWithdrawView_IDR::img_dana)
      .Field("img_select", &QnWithdrawView_IDR::img_select)
      .Field("spr_select", &QnWithdrawView_IDR::spr_select)
      .Field("spr_unselect", &QnWithdrawView_IDR::spr_unselect)
      .Method("OnAccountOkClick", &QnWithdrawView_IDR::OnAccountOkClick)
      .Method("OnAccountSendClick", &QnWithdrawView_IDR::OnAccountSendClick)
      .Method("OnAccountBackClick", &QnWithdrawView_IDR::OnAccountBackClick);
}
BG_REGISTER_COMPONENT(QnWithdrawView_IDR);

void QnWithdrawView_IDR::ShowView(std::shared_ptr<QnWithdrawInfo> info, Success withdrawSuccess) {
  QnWithdrawUtils::GetAccountInfo([info = std::move(info), withdrawSuccess = std::move(withdrawSuccess)](
                                      const std::vector<QnAccountInfo>& accounts) {
    platform::GameObject* go = SDKUIManager::Instance().ShowView(SceneCommonType::Withdraw_IDR, {}, -1);
    QnWithdrawView_IDR* view = go ? go->GetComponent<QnWithdrawView_IDR>() : nullptr;
    if (!view) return;
    view->_withdrawInfo = info;
    view->_withdrawSuccess = withdrawSuccess;
    view->ShowAccount(accounts);
  });
}

void QnWithdrawView_IDR::Awake() {
  InitAccountInfo();
}

void QnWithdrawView_IDR::InitAccountInfo() {
  platform::WireClick(account_btn_ok, *this, &QnWithdrawView_IDR::OnAccountOkClick);
  platform::WireClick(account_btn_cancel, *this, &QnWithdrawView_IDR::OnCancelClick);
  platform::WireClick(account_btn_send, *this, &QnWithdrawView_IDR::OnAccountSendClick);
  platform::WireClick(account_btn_back, *this, &QnWithdrawView_IDR::OnAccountBackClick);
  platform::WireClick(btn_ovo, *this, &QnWithdrawView_IDR::OnOvoClick);
  platform::WireClick(btn_dana, *this, &QnWithdrawView_IDR::OnDanaClick);
}

void QnWithdrawView_IDR::ShowAccount(const std::vector<QnAccountInfo>& accounts) {
  _accountInfos.clear();
  for (const QnAccountInfo& account : accounts)
    _accountInfos.push_back(std::make_shared<QnAccountInfo>(account));
  auto found = std::find_if(_accountInfos.begin(), _accountInfos.end(), [](const auto& a) {
    return a->withdrawType == kDanaKind || a->withdrawType == kOvoKind;
  });
  if (found != _accountInfos.end()) {
    _accountInfo = *found;
    SetActive(accountInputBg, false);
    SetActive(accountSendBg, true);
    const QnWithdrawUserInfo payee = _accountInfo->exts.value_or(QnWithdrawUserInfo{});
    SetText(accountText, payee.payeeAccount);
    SetText(nameText, payee.payeeName);
    AdModel::ShowNative(gameObject().name(), RaycasterOf(*this));
  } else {
    SetActive(accountInputBg, true);
    SetActive(accountSendBg, false);
    _accountInfo = std::make_shared<QnAccountInfo>();
    _accountInfo->withdrawType = std::string(kDanaKind);
    _accountInfo->exts = QnWithdrawUserInfo{};
    if (_withdrawInfo)
      SDKExtendsReport::Report(SDKExtendsReportEvent::withdraw_show,
                               QnWithdrawUtils::ReportValues(*_withdrawInfo));
  }
  OnWithdrawTypeChange(_accountInfo->withdrawType);
  ScaleTo(accountContent, 1);
}

void QnWithdrawView_IDR::OnOvoClick() {
  OnWithdrawTypeChange(std::string(kOvoKind));
}

void QnWithdrawView_IDR::OnDanaClick() {
  OnWithdrawTypeChange(std::string(kDanaKind));
}

void QnWithdrawView_IDR::OnWithdrawTypeChange(const std::string& kind) {
  if (_accountInfo) _accountInfo->withdrawType = kind;
  platform::Image* chosen = nullptr;
  if (kind == kOvoKind) {
    if (platform::Image* i = img_ovo.Get()) i->SetSprite(spr_select);
    if (platform::Image* i = img_dana.Get()) i->SetSprite(spr_unselect);
    chosen = img_ovo.Get();
  } else if (kind == kDanaKind) {
    if (platform::Image* i = img_ovo.Get()) i->SetSprite(spr_unselect);
    if (platform::Image* i = img_dana.Get()) i->SetSprite(spr_select);
    chosen = img_dana.Get();
  } else {
    return;
  }
  platform::Transform* parent = chosen ? chosen->transform().parent() : nullptr;
  platform::Image* picture = parent ? parent->gameObject().GetComponent<platform::Image>() : nullptr;
  if (platform::Image* select = img_select.Get(); select && picture) select->SetSprite(picture->sprite());
}

void QnWithdrawView_IDR::OnAccountOkClick() {
  const std::string account = Trim(InputOf(accountInput));
  const std::string name = Trim(InputOf(nameInput));
  if (!std::regex_match(account, _account1) && !std::regex_match(account, _account2)) {
    QnWithdrawAccountView::ShowAccountInvalid();
    return;
  }
  if (!std::regex_match(name, _accountName)) {
    QnToastView::Show(std::string(kNameInvalidText), false, 2);
    return;
  }
  SetText(accountText, account);
  SetText(nameText, name);
  if (_accountInfo) _accountInfo->exts = QnWithdrawUserInfo{name, account};
  SetActive(accountInputBg, false);
  SetActive(accountSendBg, true);
}

bool QnWithdrawView_IDR::CurrentIsBound() const {
  return _accountInfo &&
         std::find(_accountInfos.begin(), _accountInfos.end(), _accountInfo) != _accountInfos.end();
}

void QnWithdrawView_IDR::OnAccountSendClick() {
  if (!_accountInfo) return;
  QnSDKCommon::ShowLoading();
  if (CurrentIsBound()) {
    if (_withdrawInfo) _withdrawInfo->withdrawType = _accountInfo->withdrawType;
    Pay();
    return;
  }
  QnWithdrawUserInfo payee = _accountInfo->exts.value_or(QnWithdrawUserInfo{});
  if (_accountInfo->withdrawType == kDanaKind && !std::regex_match(payee.payeeAccount, _account1))
    payee.payeeAccount = std::string(kDanaPrefix) + payee.payeeAccount;
  _accountInfo->exts = payee;
  platform::Ref<QnWithdrawView_IDR> self(this);
  QnWithdrawUtils::BindAccount(
      *_accountInfo,
      [self](const std::string& method) {
        QnWithdrawView_IDR* view = self.Get();
        if (!view) {
          QnSDKCommon::HideLoading();
          return;
        }
        if (view->_withdrawInfo) view->_withdrawInfo->withdrawType = method;
        view->Pay();
      },
      [self] {
        if (QnWithdrawView_IDR* view = self.Get()) view->OnAccountBackClick();
      });
}

void QnWithdrawView_IDR::Pay() {
  platform::Ref<QnWithdrawView_IDR> self(this);
  QnWithdrawUtils::Withdraw(_withdrawInfo, [self](bool ok) {
    if (QnWithdrawView_IDR* view = self.Get()) view->OnWithdrawFinish(ok);
  });
}

void QnWithdrawView_IDR::OnWithdrawFinish(bool ok) {
  Success success = std::exchange(_withdrawSuccess, nullptr);
  if (ok && success) success();
  CloseView();
}

void QnWithdrawView_IDR::OnAccountBackClick() {
  if (CurrentIsBound()) {
    CloseView();
    return;
  }
  SetActive(accountInputBg, true);
  SetActive(accountSendBg, false);
  const QnWithdrawUserInfo payee =
      _accountInfo ? _accountInfo->exts.value_or(QnWithdrawUserInfo{}) : QnWithdrawUserInfo{};
  SetText(accountText, payee.payeeAccount);
  SetText(nameText, payee.payeeName);
  SetInput(accountInput, payee.payeeAccount);
  SetInput(nameInput, payee.payeeName);
  if (_accountInfo) OnWithdrawTypeChange(_accountInfo->withdrawType);
}

void QnWithdrawView_IDR::OnCancelClick() {
  if (_withdrawInfo)
    SDKExtendsReport::Report(SDKExtendsReportEvent::withdraw_quit,
                             QnWithdrawUtils::ReportValues(*_withdrawInfo));
  CloseView();
}

void QnWithdrawView_IDR::CloseView() {
  if (!isLockView) DestroyWithNative();
}

}  // namespace reward::cashout
