#include "reward/core/frame_const.h"

#include "platform/core/process_state.h"
#include "platform/text/date_format.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_gaming.h"

namespace reward {

namespace {
constexpr std::string_view kInvariantDateFormat = "MM/dd/yyyy HH:mm:ss";
}

std::string FrameConst::WriteInvariantDate(platform::DateTime value) {
  return platform::text::FormatDate(value, kInvariantDateFormat);
}

std::optional<platform::DateTime> FrameConst::ReadInvariantDate(std::string_view text) {
  return platform::text::ParseDateExact(text, kInvariantDateFormat, platform::text::Culture::Invariant(),
                                        platform::DateTimeKind::Local);
}

std::optional<LoginInfo> FrameConst::loginInfo;
std::optional<std::string> FrameConst::AdHeader;

namespace {
// Plain static fields: forgotten at every process-state reset.
const bool kForgetsLogin = [] {
  platform::ProcessState::OnEveryReset(&FrameConst::loginInfo, [] {
    FrameConst::loginInfo.reset();
    FrameConst::AdHeader.reset();
  });
  return true;
}();
}  // namespace

std::string FrameConst::Host() {
  const LoginConfig& cfg = SDKConfig::Instance().loginConfig;
  if (cfg.isDebug) return std::string(kDebugHost);
  if (!cfg.customHost.empty()) return cfg.customHost;
  return std::string(kProductionHost);
}

std::string FrameConst::CenterHost() {
  const LoginConfig& cfg = SDKConfig::Instance().loginConfig;
  return std::string(cfg.isDebug ? kDebugHost : kProductionCenterHost);
}

std::string FrameConst::ServerHost() {
  return Host() + std::string(kMainPath);
}
std::string FrameConst::CoinServerHost() {
  return Host() + std::string(kCoinPath);
}
std::string FrameConst::CommonServerHost() {
  return Host() + std::string(kCommonPath);
}
std::string FrameConst::AccountServerHost() {
  return Host() + std::string(kAccountPath);
}
std::string FrameConst::PayServerHost() {
  return Host() + std::string(kPayPath);
}
std::string FrameConst::AttributionServerHost() {
  return CenterHost() + std::string(kAttributionPath);
}

}  // namespace reward
