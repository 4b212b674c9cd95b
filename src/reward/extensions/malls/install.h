#pragma once
// Puts the malls behind the core's hooks: the extension entrance's models, the pop-up advertisement
// and the we-media pop-up (the game screen's we-media opening), the currency mall's custom-coin
// store, the operations centre and the question screens (also behind the cash-out's question hook).
// Called by the program's start-up and by test fixtures.
namespace reward::malls {

void Install();

}  // namespace reward::malls
