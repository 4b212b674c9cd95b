#pragma once
// Registers the cash-out's screens and puts the cash-out behind the core's hooks (the withdrawal
// records, the device's withdrawal page, the achievement's settlement, the four reward boxes, the
// card entrance and its guide action). Called by the program's start-up and by test fixtures.
namespace reward::cashout {

void Install();

}  // namespace reward::cashout
