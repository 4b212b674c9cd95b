#include "reward/core/sdk_gaming.h"

#include <exception>

#include "bridge/bridge_host.h"
#include "frame/locale/language_manager.h"
#include "platform/core/log.h"
#include "platform/core/methods.h"
#include "platform/data/json.h"
#include "reward/core/config_manager.h"
#include "reward/core/frame_const.h"
#include "reward/core/reward_views.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_extends_res_config.h"
#include "reward/core/time_mgr.h"
#include "reward/core/timer_manager.h"

namespace reward {

platform::Ref<SDKGaming> SDKGaming::instance;

namespace {

void InstallBridgeHost() {
  bridge::BridgeHost link;
  link.bindCallBack = [](bridge::TextAction action) -> std::optional<std::string> {
    if (!SDKGaming::instance) return std::nullopt;
    return SDKGaming::instance->bindCallBack(std::move(action));
  };
  link.host = []() -> platform::Component* { return SDKGaming::instance.Get(); };
  link.nowMs = [] { return TimeUtil::ToTimeStamp(TimeMgr::Instance().NowTime()); };
  link.coinServerHost = [] { return FrameConst::CoinServerHost(); };
  link.inviteCode = []() -> std::optional<std::string> {
    if (!FrameConst::loginInfo) return std::nullopt;
    return FrameConst::loginInfo->accountDto.inviteCode;
  };
  link.loginConfigJson = [] { return platform::json::Write(SDKConfig::Instance().loginConfig); };
  link.cversion = [] { return SDKConfig::Instance().loginConfig.cversion; };
  link.shareConfig = []() -> bridge::ShareConfig* {
    SDKExtendsResConfig* asset = SDKExtendsResConfig::Instance();
    return asset ? &asset->shareConfig : nullptr;
  };
  link.shareContents = [] {
    std::vector<bridge::ShareContentEntry> entries;
    if (SDKExtendsResConfig* asset = SDKExtendsResConfig::Instance()) {
      for (const ShareContent& row : asset->ShareContents)
        entries.push_back({std::string(frame::CountryCodeName(row.CountryCode)), row.content});
    }
    return entries;
  };
  link.countryCode = [] {
    return std::string(frame::CountryCodeName(frame::LanguageManager::Ins().GetCountryCode()));
  };
  link.showRateView = [] { QnRateView::ShowView(); };
  bridge::BridgeHosts::Install(std::move(link));
}

}  // namespace

SDKGaming& SDKGaming::Create() {
  if (instance) return *instance;
  static const bool registered = [] {
    platform::Methods::Register<SDKGaming>("SDKCallBack", &SDKGaming::SDKCallBack);
    platform::Methods::Register<SDKGaming>("OnOkSpinReady", &SDKGaming::OnOkSpinReady);
    return true;
  }();
  (void)registered;
  platform::GameObject* go = platform::GameObject::Create(std::string(kObjectName));
  return *go->AddComponent<SDKGaming>();
}

void SDKGaming::Awake() {
  instance = this;
  platform::DontDestroyOnLoad(&gameObject());
  FrameConst::InstallFrameLinks();
  InstallBridgeHost();
  try {
    bridge::PlatformUtil::GetInstance().InitApplovinMax();
  } catch (const std::exception& e) {
    // Without the device classes there is no bridge; the game runs without the reward side.
    platform::Log::Error(std::string("platform bridge unavailable: ") + e.what());
  }
}

void SDKGaming::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

void SDKGaming::Update() {
  TimerManager::Instance().DoUpdate();
}

std::string SDKGaming::bindCallBack(bridge::TextAction action) {
  return registry.Bind(std::move(action));
}

void SDKGaming::SDKCallBack(const std::string& message) {
  registry.Dispatch(message);
}

void SDKGaming::OnOkSpinReady(const std::string& placementId) {
  platform::GameObject* banner = QnBannerItem::Instance.Get();
  if (!banner) return;
  const auto& home = ConfigManager::Instance().homeItem;
  bridge::OnOkSpinReady(placementId, home ? std::optional<std::string>(home->Placement) : std::nullopt,
                        [banner] { banner->SetActive(true); });
}

}  // namespace reward
