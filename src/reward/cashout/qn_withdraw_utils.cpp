#include "reward/cashout/qn_withdraw_utils.h"

#include "reward/cashout/cashout_support.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "frame/net/net_utils.h"
#include "frame/net/server_request.h"
#include "frame/ports.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/task.h"
#include "platform/data/json.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk_common.h"
#include "reward/core/qn_toast_view.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_report.h"

namespace reward::cashout {

std::vector<OvData_WithdrawInfo> QnWithdrawUtils::withdrawList;

namespace {

constexpr std::int64_t kBindLimitCode = 101;

// The withdrawal requests now waiting or in flight, by identity.
std::vector<const QnWithdrawInfo*>& Pending() {
  static std::vector<const QnWithdrawInfo*> pending;
  return pending;
}

const bool kForgetsWithdrawState = [] {
  platform::ProcessState::OnEveryReset(&QnWithdrawUtils::withdrawList, [] {
    QnWithdrawUtils::withdrawList.clear();
    Pending().clear();
  });
  return true;
}();

// Held by every step of one withdrawal; the last one to go ends the request's pending mark.
class PendingMark {
 public:
  explicit PendingMark(const QnWithdrawInfo* key) : key_(key) { Pending().push_back(key); }
  ~PendingMark() {
    auto& pending = Pending();
    auto it = std::find(pending.begin(), pending.end(), key_);
    if (it != pending.end()) pending.erase(it);
  }
  PendingMark(const PendingMark&) = delete;
  PendingMark& operator=(const PendingMark&) = delete;

 private:
  const QnWithdrawInfo* key_;
};

bool IsPending(const QnWithdrawInfo* key) {
  const auto& pending = Pending();
  return std::find(pending.begin(), pending.end(), key) != pending.end();
}

std::string Prefixed(const std::string& text) {
  return std::string(QnWithdrawUtils::kLogPrefix) + text;
}

frame::ServerRequestOptions Sensitive() {
  frame::ServerRequestOptions options;
  options.sensitive = true;
  return options;
}

// A request whose reply record is read.
template <class T>
void Start(std::string url, std::string body, frame::ReplySuccess<T> success, frame::ReplyFail fail,
           frame::ServerRequestOptions options = {}) {
  if (!frame::StartRequest(frame::SendServerRequest<T>(std::move(url), std::move(body), std::move(success),
                                                       fail, std::move(options)),
                           QnWithdrawUtils::kLogPrefix)) {
    if (fail) fail(frame::kNoReplyCode, "");
  }
}

std::string RecordBody(const std::string& source) {
  platform::json::Value inner = platform::json::Value::object();
  inner[std::string(QnWithdrawUtils::kSourceKey)] = source;
  platform::json::Value body = platform::json::Value::object();
  body[std::string(QnWithdrawUtils::kDataKey)] = std::move(inner);
  return body.dump();
}

void SendRecords(std::string source, bool sortLines, QnWithdrawUtils::RecordFinish finish,
                 QnWithdrawUtils::RecordFail fail) {
  frame::ReplySuccess<QnInvitationAdWithdrawRecord> onRecord =
      [sortLines, finish](const QnInvitationAdWithdrawRecord& got) {
        QnSDKCommon::HideLoading();
        QnInvitationAdWithdrawRecord record = got;
        if (sortLines) {
          std::stable_sort(record.beanList.begin(), record.beanList.end(),
                           [](const QnInvitationAdWithdrawRecord_beanList& a,
                              const QnInvitationAdWithdrawRecord_beanList& b) { return a.ctime > b.ctime; });
        }
        if (finish) finish(record);
      };
  frame::ReplyFail onFail = [fail](std::int64_t code, const std::string& msg) {
    QnSDKCommon::HideLoading();
    platform::Log::Warning(Prefixed("records failed, " + FailureText(code, msg, false)));
    if (fail) fail();
  };
  Start<QnInvitationAdWithdrawRecord>(FrameConst::PayServerHost() + std::string(QnWithdrawUtils::kRecordPath),
                                      RecordBody(source), std::move(onRecord), std::move(onFail));
}

std::string WithdrawBody(const QnWithdrawInfo& info) {
  platform::json::Value body = platform::json::Value::object();
  body[std::string(QnWithdrawUtils::kAmountKey)] = info.amount;
  body[std::string(QnWithdrawUtils::kTypeKey)] = QnWithdrawUtils::TypeName(info.type);
  body[std::string(QnWithdrawUtils::kIdKey)] = info.id;
  body[std::string(QnWithdrawUtils::kMethodKey)] = info.withdrawType;
  return body.dump();
}

void ShowRefusalToast(std::int64_t code) {
  if (code == 105 || code == 106) {
    QnToastView::ShowWithdrawLimit();
  } else if (code == 104) {
    QnToastView::ShowWithdrawTotalLimit();
  } else if (code == 103) {
    QnToastView::ShowWithdrawLimit();
  } else {
    QnToastView::ShowWithdrawFailed();
  }
}

void SendWithdraw(std::shared_ptr<QnWithdrawInfo> info, QnWithdrawUtils::Finish finish,
                  std::shared_ptr<PendingMark> mark) {
  auto answer = [info, finish, mark](std::int64_t code, const std::string& msg) {
    QnSDKCommon::HideLoading();
    if (code == 0) {
      if (finish) finish(true);
      QnToastView::ShowWithdrawSuccess();
      SDKExtendsReport::Report(SDKExtendsReportEvent::withdraw_success, QnWithdrawUtils::ReportValues(*info));
      return;
    }
    platform::Log::Warning(Prefixed("withdrawal refused, " + FailureText(code, msg, false)));
    ShowRefusalToast(code);
    if (finish) finish(false);
  };
  auto lost = [finish, mark](std::int64_t code, const std::string& text) {
    QnSDKCommon::HideLoading();
    const bool paid = text.find(QnWithdrawUtils::kWithdrawMarker) != std::string::npos;
    platform::Log::Warning(
        Prefixed("withdrawal failed, " + FailureText(code, text, false) + (paid ? ", marked as paid" : "")));
    if (paid) {
      if (finish) finish(true);
      return;
    }
    if (finish) finish(false);
    QnToastView::ShowNetworkError();
  };
  StartUnread(FrameConst::ServerHost() + std::string(QnWithdrawUtils::kWithdrawPath), WithdrawBody(*info),
              std::move(answer), std::move(lost));
}

}  // namespace

std::string QnWithdrawUtils::TypeName(QnWithdrawType type) {
  if (auto name = platform::json::detail::EnumName(type)) return std::string(*name);
  return std::to_string(static_cast<std::int32_t>(type));
}

bridge::TextMap QnWithdrawUtils::ReportValues(const QnWithdrawInfo& info) {
  bridge::TextMap values;
  values[std::string(kTypeKey)] = TypeName(info.type);
  values[std::string(kAmountKey)] = DoubleExtensions::ToCurrencyString(info.amount, true);
  values[std::string(kIdKey)] = std::to_string(info.id);
  values[std::string(kMethodKey)] = info.withdrawType;
  return values;
}

void QnWithdrawUtils::GetWithDrawList(ListSuccess withdrawSuccess, TextAction fail) {
  QnSDKCommon::ShowLoading();
  frame::ReplySuccess<std::vector<OvData_WithdrawInfo>> onList =
      [withdrawSuccess](const std::vector<OvData_WithdrawInfo>& list) {
        QnSDKCommon::HideLoading();
        withdrawList = list;
        if (withdrawSuccess) withdrawSuccess(list);
      };
  frame::ReplyFail onFail = [fail](std::int64_t code, const std::string& msg) {
    QnSDKCommon::HideLoading();
    platform::Log::Warning(Prefixed("withdraw list failed, " + FailureText(code, msg, false)));
    if (fail) fail(msg);
  };
  frame::ServerRequestOptions options;
  options.get = true;
  Start<std::vector<OvData_WithdrawInfo>>(FrameConst::ServerHost() + std::string(kWithdrawListPath), "",
                                          std::move(onList), std::move(onFail), options);
}

void QnWithdrawUtils::GetAccountInfo(AccountsSuccess success) {
  QnSDKCommon::ShowLoading();
  frame::ReplySuccess<std::vector<QnAccountInfo>> onAccounts =
      [success](const std::vector<QnAccountInfo>& list) {
        QnSDKCommon::HideLoading();
        if (success) success(list);
      };
  frame::ReplyFail onFail = [](std::int64_t code, const std::string& msg) {
    QnSDKCommon::HideLoading();
    platform::Log::Warning(Prefixed("bound accounts failed, " + FailureText(code, msg, true)));
  };
  Start<std::vector<QnAccountInfo>>(FrameConst::PayServerHost() + std::string(kAccountInfoPath), "",
                                    std::move(onAccounts), std::move(onFail), Sensitive());
}

void QnWithdrawUtils::BindAccount(const QnAccountInfo& accountInfo, TextAction finish,
                                  std::function<void()> bindLimit) {
  const QnWithdrawUserInfo payee = accountInfo.exts.value_or(QnWithdrawUserInfo{});
  BindAccount(PayeeMap{{std::string(kPayeeAccountKey), payee.payeeAccount},
                       {std::string(kPayeeNameKey), payee.payeeName}},
              accountInfo.withdrawType, std::move(finish), std::move(bindLimit));
}

void QnWithdrawUtils::BindAccount(const PayeeMap& payee, const std::string& withdrawType, TextAction finish,
                                  std::function<void()> bindLimit) {
  platform::json::Value members = platform::json::Value::object();
  for (const auto& [key, value] : payee) members[key] = value;
  platform::json::Value body = platform::json::Value::object();
  body[std::string(kPayeeKey)] = std::move(members);
  body[std::string(kMethodKey)] = withdrawType;
  auto answer = [withdrawType, finish, bindLimit](std::int64_t code, const std::string& msg) {
    if (code == 0) {
      if (finish) finish(withdrawType);
      return;
    }
    QnSDKCommon::HideLoading();
    if (code == kBindLimitCode) {
      QnToastView::ShowBindLimit();
      if (bindLimit) bindLimit();
    }
    platform::Log::Warning(Prefixed("binding refused, " + FailureText(code, msg, true)));
  };
  auto lost = [](std::int64_t code, const std::string& text) {
    QnSDKCommon::HideLoading();
    QnToastView::ShowNetworkError();
    platform::Log::Warning(Prefixed("binding failed, " + FailureText(code, text, true)));
  };
  StartUnread(FrameConst::PayServerHost() + std::string(kBindAccountPath), body.dump(), std::move(answer),
              std::move(lost), Sensitive());
}

void QnWithdrawUtils::Withdraw(std::shared_ptr<QnWithdrawInfo> withdrawInfo, Finish finish) {
  if (!withdrawInfo) {
    platform::Log::Error(Prefixed("withdrawal without a request"));
    QnSDKCommon::HideLoading();
    if (finish) finish(false);
    return;
  }
  if (IsPending(withdrawInfo.get())) {
    platform::Log::Warning(Prefixed("this withdrawal is already under way; not sent again"));
    return;
  }
  // The mark lives in the waiting task only, so a request that never starts is not left pending.
  auto send = [withdrawInfo, finish, mark = std::make_shared<PendingMark>(withdrawInfo.get())] {
    SendWithdraw(withdrawInfo, finish, mark);
  };
  if (!frame::StartRequest(frame::NetUtils::Invoke(1.0f, std::move(send)), QnWithdrawUtils::kLogPrefix)) {
    QnSDKCommon::HideLoading();
    QnToastView::ShowNetworkError();
    if (finish) finish(false);
  }
}

void QnWithdrawUtils::GetWithdrawRecord(QnWithdrawType sysCode, RecordFinish finish, RecordFail fail) {
  QnSDKCommon::ShowLoading();
  SendRecords(TypeName(sysCode), false, std::move(finish), std::move(fail));
}

void QnWithdrawUtils::GetWithdrawRecords(const std::vector<QnWithdrawType>& sysCodes, RecordFinish finish,
                                         RecordFail fail, bool isShowLoading) {
  if (isShowLoading) QnSDKCommon::ShowLoading();
  std::string joined;
  for (QnWithdrawType type : sysCodes) {
    if (!joined.empty()) joined += kSourceSeparator;
    joined += TypeName(type);
  }
  SendRecords(std::move(joined), sysCodes.size() >= 2, std::move(finish), std::move(fail));
}

}  // namespace reward::cashout
