#include "game/install.h"

#include <utility>

#include "frame/ports.h"
#include "game/board/game_manager.h"
#include "game/board/state_event.h"
#include "game/screens/player_data.h"

namespace game {

void Install() {
  // Read at each call, so that they follow the game manager of the scene in play.
  frame::ports::SoundOn.Set([] {
    GameManager* gm = GameManager::I();
    return !gm || gm->gameData.soundOn;
  });
  frame::ports::ACC.Set([] { return GameManager::ACC(); });
  frame::ports::Bgm.Set([] {
    GameManager* gm = GameManager::I();
    return gm ? gm->bgm : nullptr;
  });
  frame::ports::AddEvent.Set(
      [](float time, std::function<void()> action) { StateEvent::AddEvent(time, std::move(action)); });
  // Offline countdowns keep their period starts in the player data.
  PlayerData::InstallOfflineStore();
}

}  // namespace game
