#pragma once
// Registers the cash-out's screens and puts the cash-out behind the core's hooks (the withdrawal
// records). Called by the program's start-up and by test fixtures.
namespace reward::cashout {

void Install();

}  // namespace reward::cashout
