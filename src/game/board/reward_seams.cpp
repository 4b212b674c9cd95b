#include "game/board/reward_seams.h"

#include "platform/media/haptics.h"

namespace game {

std::shared_ptr<IGameConfig>& RewardSeams::GameConfig() {
  static std::shared_ptr<IGameConfig> s;
  return s;
}

std::shared_ptr<ISDKManager>& RewardSeams::SDKManager() {
  static std::shared_ptr<ISDKManager> s;
  return s;
}

std::shared_ptr<IRewardBlocks>& RewardSeams::Blocks() {
  static std::shared_ptr<IRewardBlocks> s;
  return s;
}

std::shared_ptr<IVibrateUtil>& RewardSeams::Vibrator() {
  static std::shared_ptr<IVibrateUtil> s;
  return s;
}

void RewardSeams::GameConfigInit() {
  if (auto& c = GameConfig()) c->Init();
}

bool RewardSeams::OnHit(bool finish) {
  auto& m = SDKManager();
  return m ? m->OnHit(finish) : false;
}

bool RewardSeams::Collecting() {
  auto& b = Blocks();
  return b ? b->Collecting() : false;
}

void RewardSeams::Vibrate(int milliseconds) {
  if (auto& v = Vibrator()) {
    v->Vibrate(milliseconds);
  } else {
    platform::CurrentHaptics().Vibrate(milliseconds);
  }
}

void RewardSeams::Reset() {
  GameConfig().reset();
  SDKManager().reset();
  Blocks().reset();
  Vibrator().reset();
}

}  // namespace game
