#pragma once
// Puts the daily tasks and the invite task behind the core's hooks: the entrances' model Show,
// the game glue's guide. Called by tasks::Install().
namespace reward::tasks {

void InstallDailyTasks();

}  // namespace reward::tasks
