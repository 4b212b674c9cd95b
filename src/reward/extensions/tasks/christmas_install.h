#pragma once
// Puts the seasonal tree, its gift box and guess-the-colour behind the core's hooks.
namespace reward::tasks {

void InstallSeasonalGames();

}  // namespace reward::tasks
