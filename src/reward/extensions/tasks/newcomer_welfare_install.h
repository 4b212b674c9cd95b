#pragma once
// Puts newcomer welfare behind the core's hooks: the stored state and the counters' listener of the
// balance store, both models' Show, and the entrance's FlushUI of the game's reward glue.
namespace reward::tasks {

void InstallNewcomerWelfare();

}  // namespace reward::tasks
