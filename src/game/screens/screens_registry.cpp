#include "game/screens/screens_registry.h"

#include "platform/data/template.h"

namespace game {

// Each screen registers itself in its own source; this runs them all.
BG_REGISTRARS(game_screens);

void RegisterScreenComponents() {
  bg_registrars_game_screens();
}

}  // namespace game
