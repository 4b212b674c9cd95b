#pragma once
// Registers the game's screen components as template types under their class names, with their
// authored fields, and installs the screens behind the board's screen links
// (InstallScreenLinks); calling it again is harmless.
namespace game {

void RegisterScreenComponents();

}  // namespace game
