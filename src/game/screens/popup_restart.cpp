/*
 * Shows the level's goal beside the current score when enabled and plays the restart clip. Both
 * buttons run the same reset, so closing the pop-up gives up the run just as pressing again does.
 */
#include "game/screens/popup_restart.h"

#include <string>

#include "game/board/game_manager.h"
#include "game/board/ui_game.h"
#include "game/screens/flow_screens.h"
#include "game/screens/ui_main.h"
#include "platform/data/template.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace game {

void PopupRestart::OnEnable() {
  const UIGame* screen = UIGame::I();
  // With no game screen the goal reads 0, and likewise the score below with no GameManager.
  if (platform::Text* t = goal.Get()) t->SetText(std::to_string(screen ? screen->levelData.goal : 0));
  GameManager* gm = GameManager::I();
  if (platform::Text* t = now.Get()) t->SetText(std::to_string(gm ? gm->gameData.curScore : 0));
  flow::PlayClip(flow::kRestartClip);
}

void PopupRestart::Start() {
  for (platform::Button* b : {again.Get(), close.Get()}) {
    if (b) b->onClick.AddListener([this] { RestartFromFirstLevel(); }, this);
  }
}

void PopupRestart::RestartFromFirstLevel() {
  if (GameManager* gm = GameManager::I()) {
    // Reset before UIMain::Show, so the main screen comes up on the first level's data.
    gm->gameData.levelIndex = 0;
    gm->gameData.score = 0;
  }
  Hide();
  flow::DestroyGameScreen(false);
  UIMain::Show();
}

void PopupRestart::Bind(platform::Binding<PopupRestart>& b) {
  b.Field("goal", &PopupRestart::goal)
      .Field("now", &PopupRestart::now)
      .Field("again", &PopupRestart::again)
      .Field("close", &PopupRestart::close);
}
BG_REGISTER_COMPONENT(PopupRestart);

}  // namespace game
