#include "reward/core/install.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/ports.h"
#include "frame/locale/language_manager.h"
#include "frame/ports.h"
#include "platform/core/process_state.h"
#include "platform/data/json.h"
#include "platform/data/template.h"
#include "reward/core/frame_const.h"
#include "reward/core/ports.h"
#include "reward/core/qn_rate_view.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_extends_res_config.h"
#include "reward/core/sdk_gaming.h"
#include "reward/core/time_mgr.h"

// The core's view components register themselves in their own sources; this runs them all.
BG_REGISTRARS(reward_core);

namespace reward {

namespace {

void InstallFramePorts() {
  frame::ports::HasLoginInfo.Set([] { return FrameConst::loginInfo.has_value(); });
  frame::ports::AdHeader.Set([] { return FrameConst::AdHeader; });
  frame::ports::ServerHost.Set([] { return FrameConst::ServerHost(); });
  frame::ports::VerboseLog.Set([] {
    const LoginConfig& cfg = SDKConfig::Instance().loginConfig;
    return cfg.isDebug || cfg.isOpenLog;
  });
  frame::ports::RequestHost.Set([]() -> platform::Component* { return SDKGaming::instance.Get(); });
  frame::ports::CurrencyIcon.Set([](std::string_view sysCode) {
    std::shared_ptr<platform::Sprite> chosen;
    for (const CoinCodes& row : SDKConfig::Instance().currencyConfig) {
      if (row.sysCode == sysCode) chosen = row.picture;  // the last match wins
    }
    return chosen;
  });
}

void InstallBridgePorts() {
  bridge::ports::Bind.Set([](bridge::TextAction action) -> std::optional<std::string> {
    if (!SDKGaming::instance) return std::nullopt;
    return SDKGaming::instance->bindCallBack(std::move(action));
  });
  bridge::ports::Host.Set([]() -> platform::Component* { return SDKGaming::instance.Get(); });
  bridge::ports::NowMs.Set([] { return TimeUtil::ToTimeStamp(TimeMgr::Instance().NowTime()); });
  bridge::ports::CoinServerHost.Set([] { return FrameConst::CoinServerHost(); });
  bridge::ports::InviteCode.Set([]() -> std::optional<std::string> {
    if (!FrameConst::loginInfo) return std::nullopt;
    return FrameConst::loginInfo->accountDto.inviteCode;
  });
  bridge::ports::LoginConfigJson.Set([] { return platform::json::Write(SDKConfig::Instance().loginConfig); });
  bridge::ports::Cversion.Set([] { return SDKConfig::Instance().loginConfig.cversion; });
  bridge::ports::ShareSettings.Set([]() -> bridge::ShareConfig* {
    SDKExtendsResConfig* asset = SDKExtendsResConfig::Instance();
    return asset ? &asset->shareConfig : nullptr;
  });
  bridge::ports::ShareContents.Set([] {
    std::vector<bridge::ShareContentEntry> entries;
    if (SDKExtendsResConfig* asset = SDKExtendsResConfig::Instance()) {
      for (const ShareContent& row : asset->ShareContents)
        entries.push_back({std::string(frame::CountryCodeName(row.CountryCode)), row.content});
    }
    return entries;
  });
  bridge::ports::CountryCode.Set(
      [] { return std::string(frame::CountryCodeName(frame::LanguageManager::Ins().GetCountryCode())); });
  bridge::ports::ShowRateView.Set([] { QnRateView::ShowView(); });
}

}  // namespace

void Install() {
  bg_registrars_reward_core();
  InstallFramePorts();
  InstallBridgePorts();
  // The daily models subscribe from their own Install(); their handlers go with the process state.
  platform::ProcessState::OnReset(&ports::DailyReset, [] { ports::DailyReset.Clear(); });
}

}  // namespace reward
