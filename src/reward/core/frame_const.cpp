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
std::deque<LogVO> FrameConst::logList;

namespace {
// Plain static fields: forgotten at every process-state reset.
const bool kForgetsLogin = [] {
  platform::ProcessState::OnEveryReset(&FrameConst::loginInfo, [] {
    FrameConst::loginInfo.reset();
    FrameConst::AdHeader.reset();
    FrameConst::logList.clear();
  });
  return true;
}();
}  // namespace

const platform::OrderedMap<SceneType, GameCode>& FrameConst::gameCodeMap() {
  static const auto* map = [] {
    auto* m = new platform::OrderedMap<SceneType, GameCode>();
    m->Set(SceneType::SignIn, GameCode::Checkin);
    m->Set(SceneType::Slot, GameCode::Slot);
    m->Set(SceneType::ScratchCard, GameCode::LuckyScratch);
    m->Set(SceneType::Turntable, GameCode::LuckyWheel);
    m->Set(SceneType::PopupBox, GameCode::Openbox__popup);
    m->Set(SceneType::BubbleBox, GameCode::Openbox__bubble);
    m->Set(SceneType::FloatBox, GameCode::Openbox__float);
    m->Set(SceneType::OfflineBox, GameCode::Openbox__offline);
    m->Set(SceneType::Balance, GameCode::Balance);
    m->Set(SceneType::Achievement, GameCode::Achievement);
    return m;
  }();
  return *map;
}

const platform::OrderedMap<SceneType, std::string>& FrameConst::gameStaticMap() {
  static const auto* map = [] {
    auto* m = new platform::OrderedMap<SceneType, std::string>();
    m->Set(SceneType::SignIn, "sign_in");
    m->Set(SceneType::Slot, "slot");
    m->Set(SceneType::ScratchCard, "scratch_card");
    m->Set(SceneType::Turntable, "lucky_wheel");
    m->Set(SceneType::PopupBox, "popup_box");
    m->Set(SceneType::BubbleBox, "bubble_box");
    m->Set(SceneType::FloatBox, "float_box");
    m->Set(SceneType::OfflineBox, "offline_box");
    m->Set(SceneType::Balance, "balance");
    m->Set(SceneType::Achievement, "achievement");
    return m;
  }();
  return *map;
}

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
