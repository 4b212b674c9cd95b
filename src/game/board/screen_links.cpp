/*
 * Keeps one process-wide slot for each screen link in function-local statics, empty until an
 * adapter is assigned. Accessors return the slot by reference, so one call serves to install, test
 * or reach an adapter, and Reset empties them all.
 */
#include "game/board/screen_links.h"

namespace game {

std::shared_ptr<IGameScreen>& ScreenLinks::GameScreen() {
  static std::shared_ptr<IGameScreen> s;
  return s;
}

std::shared_ptr<IAchievementCounter>& ScreenLinks::Achievement() {
  static std::shared_ptr<IAchievementCounter> s;
  return s;
}

std::shared_ptr<IStartScreens>& ScreenLinks::StartScreens() {
  static std::shared_ptr<IStartScreens> s;
  return s;
}

std::shared_ptr<IGameScreenControl>& ScreenLinks::GameScreenControl() {
  static std::shared_ptr<IGameScreenControl> s;
  return s;
}

std::shared_ptr<IFlowScreens>& ScreenLinks::FlowScreens() {
  static std::shared_ptr<IFlowScreens> s;
  return s;
}

void ScreenLinks::Reset() {
  GameScreen().reset();
  Achievement().reset();
  StartScreens().reset();
  GameScreenControl().reset();
  FlowScreens().reset();
}

}  // namespace game
