#pragma once
// Puts the online shop behind the core's hooks (its two scenes' Show). Called by the program's
// start-up and by test fixtures.
namespace reward::onlineshop {

void Install();

}  // namespace reward::onlineshop
