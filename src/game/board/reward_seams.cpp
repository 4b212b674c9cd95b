/*
 * Keeps one process-wide slot for each seam, as a shared pointer in a function-local static that
 * starts empty. An accessor returns its slot by reference, so an implementation is installed by
 * assigning through it. The wrappers read the slot afresh on each call, so one installed or
 * dropped mid-game takes effect at the next call, and callers need no null test of their own.
 */
#include "game/board/reward_seams.h"

#include "frame/game_globals.h"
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

bool RewardSeams::OnHit(std::int32_t finish) {
  auto& m = SDKManager();
  return m ? m->OnHit(finish) : false;
}

bool RewardSeams::Collecting() {
  auto& b = Blocks();
  return b ? b->Collecting() : false;
}

// An installed vibrator replaces the platform's haptics; the two never run for the same call.
void RewardSeams::Vibrate(int milliseconds) {
  if (auto& v = Vibrator()) {
    v->Vibrate(milliseconds);
  } else {
    platform::CurrentHaptics().Vibrate(milliseconds);
  }
}

std::shared_ptr<IGameRewards>& RewardSeams::Rewards() {
  static std::shared_ptr<IGameRewards> s;
  return s;
}

void RewardSeams::OnStartGame(std::int32_t level) {
  if (auto& m = SDKManager()) m->OnStartGame(level);
}

void RewardSeams::OnInitDiamond(platform::Transform& screen) {
  if (auto& m = SDKManager()) m->OnInitDiamond(screen);
}

void RewardSeams::OnWin() {
  if (auto& m = SDKManager()) m->OnWin();
}

void RewardSeams::RemoveBubbleBox() {
  if (auto& r = Rewards()) r->RemoveBubbleBox();
}

void RewardSeams::RemoveFloatBox() {
  if (auto& r = Rewards()) r->RemoveFloatBox();
}

bool RewardSeams::SceneEntrance(std::int32_t sceneType) {
  auto& r = Rewards();
  return r && r->SceneEntrance(sceneType);
}

void RewardSeams::InitViews() {
  if (auto& r = Rewards()) r->InitViews();
}

void RewardSeams::ShowSDKBtn() {
  if (auto& r = Rewards()) r->ShowSDKBtn();
}

void RewardSeams::HideSDKBtn() {
  if (auto& r = Rewards()) r->HideSDKBtn();
}

platform::Transform* RewardSeams::UtilNode() {
  auto& r = Rewards();
  return r ? r->UtilNode() : nullptr;
}

// Empties the slots but leaves them in place, so references handed out earlier stay valid; an
// implementation also held elsewhere lives on.
void RewardSeams::Reset() {
  GameConfig().reset();
  SDKManager().reset();
  Blocks().reset();
  Vibrator().reset();
  Rewards().reset();
}

// --- Screens between games ---

std::int32_t IGameConfig::GetWinMoney(std::int32_t level) {
  // Bands of 1000 coins, richer for the first levels.
  const int base = level <= 1 ? 5000 : level <= 4 ? 3000 : level <= 19 ? 2000 : 1000;
  // Level 4 passes 3000 and 3999, level 20 passes 1000 and 1999; zero and negative levels share
  // the first band.
  return frame::GameGlobals::Random(base, base + 999);
}

std::int32_t RewardSeams::GetWinMoney(std::int32_t level) {
  if (auto& c = GameConfig()) return c->GetWinMoney(level);
  struct Default : IGameConfig {
    void Init() override {}
  };
  // Init is the one pure virtual member, so an empty Init is enough to reach the base class's
  // bands.
  return Default().GetWinMoney(level);
}

// --- end of the screens' block ---

}  // namespace game
