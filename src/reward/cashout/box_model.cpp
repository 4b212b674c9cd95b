/*
 * Turns a box's scene into its game code name and sends a tapped box either to its scene
 * advertisement or to the reward view.
 */
#include "reward/cashout/box_model.h"

#include "platform/core/log.h"
#include "reward/core/config_manager.h"
#include "reward/core/frame_const.h"
#include "reward/core/game_code.h"

namespace reward::cashout {

std::string BoxGameCode(SceneType scene) {
  if (const GameCode* code = FrameConst::gameCodeMap().Find(scene)) return ValueName(*code);
  platform::Log::Warning("box " + ValueName(scene) + ": no game code");
  return {};
}

void OpenBoxReward(ViewModelBase& model) {
  const std::string placement = ValueName(model.sceneType);
  if (ConfigManager::Instance().IsTimeToShowSceneAd(placement)) {
    // The reward view counts shows itself; this branch returns before it, so time and level are
    // updated here.
    model.lastShowTime = platform::DateTime::Now();
    model.SetCurrentLevel(model.currentLevel() + 1);
    return;
  }
  const bool doubles = model.sceneConfig && model.sceneConfig->doubles == 1;
  QnRewardView::ShowView(placement, true, doubles);
}

}  // namespace reward::cashout
