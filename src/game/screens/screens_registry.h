#pragma once
// Registers the game's screen components as template types under their class names, with their
// authored fields; calling it again is harmless.
namespace game {

void RegisterScreenComponents();

}  // namespace game
