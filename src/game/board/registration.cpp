#include "game/board/game_manager.h"
#include "platform/data/template.h"

namespace game {

// Each board component registers itself in its own source; this runs them all.
BG_REGISTRARS(game_board);

void RegisterBoardComponents() {
  bg_registrars_game_board();
}

}  // namespace game
