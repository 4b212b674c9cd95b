#include "reward/cashout/qn_withdraw_view.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "frame/net/download_cache.h"
#include "platform/core/log.h"
#include "platform/data/json.h"
#include "platform/data/template.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/cashout_support.h"
#include "reward/cashout/qn_withdraw_utils.h"
#include "reward/cashout/qn_withdraw_view_brl.h"
#include "reward/cashout/qn_withdraw_view_idr.h"
#include "reward/cashout/qn_withdraw_view_ngn.h"
#include "reward/cashout/qn_withdraw_view_php.h"
#include "reward/cashout/qn_withdraw_view_rub.h"
#include "reward/cashout/qn_withdraw_view_thb.h"
#include "reward/cashout/qn_withdraw_view_try.h"
#include "reward/core/ad_model.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk.h"
#include "reward/core/qn_sdk_common.h"
#include "reward/core/qn_toast_view.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_report.h"
#include "reward/core/sdk_ui_manager.h"

namespace reward::cashout {

namespace {
constexpr std::string_view kLogPrefix = "QnWithdrawView: ";

std::string UpperAscii(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void Withdraw(const std::shared_ptr<QnWithdrawInfo>& info, QnWithdrawView::Success withdrawSuccess) {
  QnWithdrawUtils::Withdraw(info, [withdrawSuccess = std::move(withdrawSuccess)](bool ok) {
    if (ok && withdrawSuccess) withdrawSuccess();
  });
}
}  // namespace

void QnWithdrawView::Bind(platform::Binding<QnWithdrawView>& b) {
  b.Field("emailContent", &QnWithdrawView::emailContent)
      .Field("inputBg", &QnWithdrawView::inputBg)
      .Field("sendBg", &QnWithdrawView::sendBg)
      .Field("intPutWithdrawType", &QnWithdrawView::intPutWithdrawType)
      .Field("sendWithdrawType", &QnWithdrawView::sendWithdrawType)
      .Field("btn_ok", &QnWithdrawView::btn_ok)
      .Field("btn_cancel", &QnWithdrawView::btn_cancel)
      .Field("btn_send", &QnWithdrawView::btn_send)
      .Field("btn_back", &QnWithdrawView::btn_back)
      .Field("emailText", &QnWithdrawView::emailText)
      .Field("emailInput", &QnWithdrawView::emailInput)
      .Method("OnOkClick", &QnWithdrawView::OnOkClick)
      .Method("OnSendClick", &QnWithdrawView::OnSendClick)
      .Method("OnBackClick", &QnWithdrawView::OnBackClick);
}
BG_REGISTER_COMPONENT(QnWithdrawView);

void QnWithdrawView::ShowView(std::shared_ptr<QnWithdrawInfo> info, Success withdrawSuccess) {
  if (!info) {
    platform::Log::Error(std::string(kLogPrefix) + "no withdrawal request");
    return;
  }
  if (info->type != QnWithdrawType::invitation) {
    ShowViewByCountry(std::move(info), std::move(withdrawSuccess));
    return;
  }
  QnWithdrawUtils::GetWithDrawList(
      [info, withdrawSuccess](const std::vector<OvData_WithdrawInfo>& list) {
        auto entry = std::find_if(list.begin(), list.end(), [](const OvData_WithdrawInfo& e) {
          return e.businessCode == kInvitationBusinessCode;
        });
        if (entry != list.end()) {
          auto amount = std::find_if(entry->amounts.begin(), entry->amounts.end(),
                                     [](const WithdrawAmount& a) { return a.status == 1; });
          if (amount != entry->amounts.end()) {
            info->amount = amount->amount;
            info->id = amount->id;
            ShowViewByCountry(info, withdrawSuccess);
            return;
          }
        }
        QnToastView::ShowWithdrawLimit();
      },
      [](const std::string&) { QnToastView::ShowNetworkError(); });
}

void QnWithdrawView::ShowViewByCountry(std::shared_ptr<QnWithdrawInfo> info, Success withdrawSuccess) {
  const std::string currency =
      UpperAscii(FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.currency : "");
  if (currency == DoubleExtensions::kIdrCurrencyCode)
    return QnWithdrawView_IDR::ShowView(info, withdrawSuccess);
  if (currency == QnSDK::kBrlCurrencyCode) return QnWithdrawView_BRL::ShowView(info, withdrawSuccess);
  if (currency == QnSDK::kThbCurrencyCode) return QnWithdrawView_THB::ShowView(info, withdrawSuccess);
  if (currency == QnSDK::kRubCurrencyCode) return QnWithdrawView_RUB::ShowView(info, withdrawSuccess);
  if (currency == QnSDK::kNgnCurrencyCode) return QnWithdrawView_NGN::ShowView(info, withdrawSuccess);
  if (currency == QnSDK::kPhpCurrencyCode) return QnWithdrawView_PHP::ShowView(info, withdrawSuccess);
  if (currency == QnSDK::kTryCurrencyCode) return QnWithdrawView_TRY::ShowView(info, withdrawSuccess);
  if (currency == QnSDK::kCardCurrencyCode) {
    info->withdrawType = std::string(QnSDK::kCardWithdrawType);
    QnSDKCommon::ShowLoading();
    Withdraw(info, std::move(withdrawSuccess));
    return;
  }
  ShowEmailView(std::move(info), std::move(withdrawSuccess));
}

void QnWithdrawView::ShowEmailView(std::shared_ptr<QnWithdrawInfo> info, Success withdrawSuccess) {
  platform::GameObject* go = SDKUIManager::Instance().ShowView(SceneCommonType::Withdraw, {}, -1);
  QnWithdrawView* view = go ? go->GetComponent<QnWithdrawView>() : nullptr;
  if (!view) return;
  view->_withdrawInfo = std::move(info);
  view->_withdrawSuccess = std::move(withdrawSuccess);
  view->ShowEmail();
}

std::string QnWithdrawView::EmailBody(const std::string& email) {
  platform::json::Value body = platform::json::Value::object();
  body[std::string(kEmailKey)] = email;
  return body.dump();
}

bool QnWithdrawView::IsEmail(const std::string& text) {
  static const std::regex pattern{std::string(kEmailPattern)};
  return std::regex_match(text, pattern);
}

std::string QnWithdrawView::KnownEmail() {
  return FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.email : std::string();
}

void QnWithdrawView::Awake() {
  ScaleTo(emailContent, 0);
  InitEmail();
}

void QnWithdrawView::InitEmail() {
  platform::WireClick(btn_ok, *this, &QnWithdrawView::OnOkClick);
  platform::WireClick(btn_cancel, *this, &QnWithdrawView::CloseView);
  platform::WireClick(btn_send, *this, &QnWithdrawView::OnSendClick);
  platform::WireClick(btn_back, *this, &QnWithdrawView::OnBackClick);
}

void QnWithdrawView::ShowEmail() {
  const std::string email = KnownEmail();
  if (email.empty()) {
    SetActive(inputBg, true);
    SetActive(sendBg, false);
    if (_withdrawInfo)
      SDKExtendsReport::Report(SDKExtendsReportEvent::withdraw_show,
                               QnWithdrawUtils::ReportValues(*_withdrawInfo));
  } else {
    SetText(emailText, email);
    SetActive(inputBg, false);
    SetActive(sendBg, true);
    AdModel::ShowNative(gameObject().name(), RaycasterOf(*this));
  }
  ScaleTo(emailContent, 1);
  ShowWithdrawType();
}

void QnWithdrawView::ShowWithdrawType() {
  const std::string icon = _withdrawInfo && _withdrawInfo->payIcon ? *_withdrawInfo->payIcon
                                                                   : std::string(LoginConfig::kCommonDefault);
  for (const auto* image : {&intPutWithdrawType, &sendWithdrawType}) {
    if (platform::Image* i = image->Get()) i->color = platform::Color::clear;
  }
  if (icon.empty()) return;
  platform::Ref<QnWithdrawView> self(this);
  frame::RemoteImageLoader::SetImage(
      icon, intPutWithdrawType.Get(), LoginConfig::kCommonDefault, [self, icon] {
        QnWithdrawView* view = self.Get();
        if (!view) return;
        frame::RemoteImageLoader::SetImage(icon, view->sendWithdrawType.Get(), LoginConfig::kCommonDefault,
                                           {});
        for (const auto* image : {&view->intPutWithdrawType, &view->sendWithdrawType}) {
          if (platform::Image* i = image->Get()) i->color = platform::Color::white;
        }
      });
}

void QnWithdrawView::OnOkClick() {
  const std::string typed = Trim(InputOf(emailInput));
  if (!std::regex_match(typed, _regEmail)) {
    QnToastView::ShowEmailFail();
    return;
  }
  SetText(emailText, typed);
  SetActive(inputBg, false);
  SetActive(sendBg, true);
}

void QnWithdrawView::OnSendClick() {
  QnSDKCommon::ShowLoading();
  platform::Ref<QnWithdrawView> self(this);
  auto finish = [self](bool ok) {
    if (QnWithdrawView* view = self.Get()) view->OnWithdrawFinish(ok);
  };
  if (!KnownEmail().empty()) {
    QnWithdrawUtils::Withdraw(_withdrawInfo, finish);
    return;
  }
  const std::string email = TextOf(emailText);
  auto answer = [self, email, finish](std::int64_t code, const std::string& msg) {
    if (code != 0) {
      QnSDKCommon::HideLoading();
      platform::Log::Warning(std::string(kLogPrefix) + "e-mail binding refused, " +
                             FailureText(code, msg, true));
      QnToastView::ShowEmailFail();
      return;
    }
    if (FrameConst::loginInfo) FrameConst::loginInfo->accountDto.email = email;
    QnWithdrawView* view = self.Get();
    if (!view) {
      QnSDKCommon::HideLoading();
      return;
    }
    SetActive(view->inputBg, false);
    SetActive(view->sendBg, true);
    if (view->_withdrawInfo) {
      SDKExtendsReport::Report(SDKExtendsReportEvent::email_send,
                               bridge::TextMap{{std::string(kEmailReportTypeKey),
                                                QnWithdrawUtils::TypeName(view->_withdrawInfo->type)}});
    }
    QnWithdrawUtils::Withdraw(view->_withdrawInfo, finish);
  };
  auto lost = [](std::int64_t code, const std::string& text) {
    platform::Log::Warning(std::string(kLogPrefix) + "e-mail binding failed, " +
                           FailureText(code, text, true));
    QnSDKCommon::HideLoading();
    QnToastView::ShowNetworkError();
  };
  frame::ServerRequestOptions options;
  options.sensitive = true;
  StartUnread(FrameConst::AccountServerHost() + std::string(kEmailBindPath), EmailBody(email),
              std::move(answer), std::move(lost), options);
}

void QnWithdrawView::OnWithdrawFinish(bool ok) {
  Success success = std::exchange(_withdrawSuccess, nullptr);
  if (ok && success) success();
  CloseView();
}

void QnWithdrawView::OnBackClick() {
  if (KnownEmail().empty()) {
    SetActive(inputBg, true);
    SetActive(sendBg, false);
    return;
  }
  SetActive(inputBg, false);
  SetActive(sendBg, true);
  CloseView();
}

void QnWithdrawView::CloseView() {
  if (!isLockView) DestroyWithNative();
}

}  // namespace reward::cashout
