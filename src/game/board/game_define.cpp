/*
 * Sets up the game's shared services when the component awakes, then updates panels and countdowns
 * each frame, panels first. UICoord searches for the canvas during Awake, so the canvas object has
 * to exist by then.
 */
#include "game/board/game_define.h"

#include "frame/count_down.h"
#include "frame/delay_scheduler.h"
#include "frame/ui_coord.h"
#include "game/board/game_manager.h"
#include "game/effects/effect_player.h"
#include "game/panels/panel_manager.h"
#include "game/ports.h"
#include "platform/core/engine.h"
#include "platform/data/template.h"

namespace game {

void GameDefine::Awake() {
  platform::Engine::Current().time().targetFrameRate = 60;
  ports::GameConfigInit();
  frame::DelayScheduler::Init(*this);
  frame::UICoord::Init();
  EffectPlayer::Init(*this);
  GameManager::ResetSwitches();
}

void GameDefine::Update() {
  PanelManager::Update();
  frame::CountDownManager::Update();
}

BG_REGISTER_COMPONENT(GameDefine);

}  // namespace game
