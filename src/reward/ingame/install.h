#pragma once
// Puts the reward layer behind the game's hooks (the reward layer's start-up and advertisements).
// Called by the program's start-up, before the loading screen starts the reward layer, and by test
// fixtures.
namespace reward::ingame {

void Install();

}  // namespace reward::ingame
