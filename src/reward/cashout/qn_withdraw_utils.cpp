#include "reward/cashout/qn_withdraw_utils.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "frame/net/server_request.h"
#include "frame/ports.h"
#include "platform/core/log.h"
#include "platform/core/task.h"
#include "platform/data/json.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk_common.h"

namespace reward::cashout {

namespace {

std::string RecordBody(const std::string& source) {
  platform::json::Value inner = platform::json::Value::object();
  inner[std::string(QnWithdrawUtils::kSourceKey)] = source;
  platform::json::Value body = platform::json::Value::object();
  body[std::string(QnWithdrawUtils::kDataKey)] = std::move(inner);
  return body.dump();
}

// Starts a request on the host object; without one the request fails at once.
template <class T>
void Start(std::string url, std::string body, frame::ReplySuccess<T> success, frame::ReplyFail fail,
           frame::ServerRequestOptions options = {}) {
  platform::Component* host = frame::ports::RequestHost();
  if (!host) {
    if (fail) fail(frame::kNoReplyCode, "no request host");
    return;
  }
  platform::StartTask(*host, frame::SendServerRequest<T>(std::move(url), std::move(body), std::move(success),
                                                         std::move(fail), std::move(options)));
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
    platform::Log::Warning(std::string(QnWithdrawUtils::kLogPrefix) + "records failed (" +
                           std::to_string(code) + "): " + msg);
    if (fail) fail();
  };
  Start<QnInvitationAdWithdrawRecord>(FrameConst::PayServerHost() + std::string(QnWithdrawUtils::kRecordPath),
                                      RecordBody(source), std::move(onRecord), std::move(onFail));
}

}  // namespace

std::string QnWithdrawUtils::TypeName(QnWithdrawType type) {
  if (auto name = platform::json::detail::EnumName(type)) return std::string(*name);
  return std::to_string(static_cast<std::int32_t>(type));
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
