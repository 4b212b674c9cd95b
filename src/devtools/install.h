#pragma once
// Registers the developer tools' components (the developer scene's root and the diagnostic
// panel). Called by the program's start-up and by test fixtures.
namespace devtools {

void Install();

}  // namespace devtools
