#pragma once
// What the program does once the engine and the platform services stand: registers the game's
// component types, creates the reward layer's host object, plugs the reward layer into the game and
// loads the game scene. Tests run the same start-up.
#include <string_view>

namespace app {

inline constexpr std::string_view kGameScene = "scenes/Game";

// False (after one error line) when the game scene cannot be loaded.
bool StartGame();

}  // namespace app
