#pragma once
// Fills the hooks that the frame and the bridge reach the reward core through: the login state,
// the server addresses, the host object, the synchronised clock, the share settings and the rating
// view. Called by the program's start-up and by test fixtures.
namespace reward {

void Install();

}  // namespace reward
