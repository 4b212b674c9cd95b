#pragma once
// What the program does once the engine and the platform services stand: sets the sorting layers
// (Default, then Reward for the reward views), registers the game's component types, wires the
// desktop's simulated device, fills every library's hooks (the only place besides test fixtures
// that calls the Install()s), creates the reward layer's host object and loads the game scene (or
// the developer scene).
// Tests run the same start-up.
#include <string_view>

namespace app {

inline constexpr std::string_view kGameScene = "scenes/Game";
// The developer scene, loaded instead of the game scene by the program's --devtools switch.
inline constexpr std::string_view kDevToolsScene = "scenes/DevTools";

enum class StartScene { Game, DevTools };

// False (after one error line) when the scene cannot be loaded.
bool StartGame(StartScene scene = StartScene::Game);

// The program's exit: every live object, kept ones too, goes with its OnDisable and OnDestroy, so
// what the game saves when it goes is saved. Call while the platform services still stand.
void EndGame();

}  // namespace app
