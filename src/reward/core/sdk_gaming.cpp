#include "reward/core/sdk_gaming.h"

#include "reward/core/frame_const.h"

namespace reward {

SDKGaming* SDKGaming::instance = nullptr;

SDKGaming& SDKGaming::Create() {
  if (instance) return *instance;
  platform::GameObject* go = platform::GameObject::Create("SDKGaming");
  platform::DontDestroyOnLoad(go);
  return *go->AddComponent<SDKGaming>();
}

void SDKGaming::Awake() {
  instance = this;
  FrameConst::InstallFrameLinks();
}

void SDKGaming::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace reward
