#include "reward/extensions/tasks/novice_task_model.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "frame/net/server_request.h"
#include "frame/ports.h"
#include "platform/core/log.h"
#include "platform/core/task.h"
#include "platform/data/json.h"
#include "reward/core/frame_const.h"
#include "reward/core/sdk_config.h"

namespace reward {

namespace {

constexpr std::string_view kLogPrefix = "NoviceTaskModel: ";

// A number, or a text that is one finite decimal number and nothing else ("nan" and "inf" read as
// numbers but value nothing).
std::optional<double> CashOf(const platform::json::Value& cash) {
  if (cash.is_number()) return cash.get<double>();
  if (!cash.is_string()) return std::nullopt;
  const std::string& text = cash.get_ref<const std::string&>();
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

void NoviceTaskModel::ReqStar(Action success, Action fail) {
  SetReqCallBack(std::move(success), std::move(fail));
  ReqFailCallback();
}

void NoviceTaskModel::Show(std::shared_ptr<SDKViewLifeListener> listener) {
  if (listener) listener->OnFail(std::string(LoginConfig::kCommonDefault));
}

void NoviceTaskModel::ReqNewUserEnvelope(EnvelopeSuccess success, EnvelopeFail fail) {
  auto failWith = [fail](std::int32_t code, const std::string& msg) {
    if (fail) fail(code, msg);
  };
  auto onData = [success, failWith](const platform::json::Value& data) {
    std::optional<double> cash;
    if (data.is_object()) {
      auto it = data.find("cash");
      if (it != data.end()) cash = CashOf(*it);
    }
    if (!cash) {
      platform::Log::Warning(std::string(kLogPrefix) + "the offer has no readable cash");
      failWith(kUnreadableCode, std::string(LoginConfig::kCommonDefault));
      return;
    }
    platform::json::Value fixed = data;
    fixed["cash"] = *cash;
    QnNewUserAmount amount;
    platform::json::FromValue(fixed, amount);
    if (success) success(amount);
  };
  auto onFail = [failWith](std::int64_t code, const std::string& msg) {
    if (code == frame::kNoReplyCode) {
      platform::Log::Info(std::string(kLogPrefix) + "no reply: " + msg);
      failWith(kNoReplyCode, msg);
    } else if (code == frame::kUnreadableReplyCode) {
      platform::Log::Warning(std::string(kLogPrefix) + "unusable reply: " + msg);
      failWith(kUnreadableCode, std::string(LoginConfig::kCommonDefault));
    } else {
      platform::Log::Info(std::string(kLogPrefix) + "refused " + std::to_string(code) + ": " + msg);
      failWith(static_cast<std::int32_t>(code), msg);
    }
  };
  if (!frame::StartRequest(frame::SendServerRequest<platform::json::Value>(
                               FrameConst::ServerHost() + std::string(kEnvelopePath),
                               std::string(kRequestBody), std::move(onData), std::move(onFail)),
                           kLogPrefix)) {
    failWith(kNoReplyCode, "no request host");
  }
}

}  // namespace reward
