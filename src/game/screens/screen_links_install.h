#pragma once
// Puts the screens of this folder behind the board's screen links: the start-up screens (loading,
// main), the flow screens the game screen opens (intro, mask, pause, win, revival) and the
// achievement counter. RegisterScreenComponents() calls it; calling it again replaces the adapters
// with equal ones.
namespace game {

void InstallScreenLinks();

}  // namespace game
