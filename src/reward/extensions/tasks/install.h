#pragma once
// Puts the task features behind the core's hooks (the new-user envelope's offer request). Called by
// the program's start-up and by test fixtures.
namespace reward::tasks {

void Install();

}  // namespace reward::tasks
