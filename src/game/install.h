#pragma once
// Fills the hooks that the frame reaches the game through: the sound switch, the speed switch, the
// background music and the game's timed events. Called by the program's start-up and by test
// fixtures.
namespace game {

void Install();

}  // namespace game
