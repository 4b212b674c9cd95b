#pragma once
// Fills the hooks that the frame reaches the game through: the sound switch, the speed switch and
// the background music. Called by the program's start-up and by test fixtures.
namespace game {

void Install();

}  // namespace game
