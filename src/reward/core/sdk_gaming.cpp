#include "reward/core/sdk_gaming.h"

#include "bridge/bridge_host.h"
#include "platform/core/methods.h"
#include "platform/data/json.h"
#include "reward/core/frame_const.h"
#include "reward/core/sdk_config.h"

namespace reward {

SDKGaming* SDKGaming::instance = nullptr;

namespace {

void InstallBridgeHost() {
  bridge::BridgeHost link;
  link.bindCallBack = [](bridge::TextAction action) -> std::optional<std::string> {
    if (!SDKGaming::instance) return std::nullopt;
    return SDKGaming::instance->bindCallBack(std::move(action));
  };
  link.host = []() -> platform::Component* { return SDKGaming::instance; };
  link.coinServerHost = [] { return FrameConst::CoinServerHost(); };
  link.inviteCode = []() -> std::optional<std::string> {
    if (!FrameConst::loginInfo) return std::nullopt;
    return FrameConst::loginInfo->accountDto.inviteCode;
  };
  link.loginConfigJson = [] { return platform::json::Write(SDKConfig::Instance().loginConfig); };
  link.cversion = [] { return SDKConfig::Instance().loginConfig.cversion; };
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
  platform::DontDestroyOnLoad(go);
  return *go->AddComponent<SDKGaming>();
}

void SDKGaming::Awake() {
  instance = this;
  FrameConst::InstallFrameLinks();
  InstallBridgeHost();
}

void SDKGaming::OnDestroy() {
  if (instance == this) instance = nullptr;
}

std::string SDKGaming::bindCallBack(bridge::TextAction action) {
  return registry.Bind(std::move(action));
}

void SDKGaming::SDKCallBack(const std::string& message) {
  registry.Dispatch(message);
}

void SDKGaming::OnOkSpinReady(const std::string& placementId) {
  bridge::OnOkSpinReady(placementId, homePlacement ? homePlacement() : std::nullopt, activateHomeBanner);
}

}  // namespace reward
