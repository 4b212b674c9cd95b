/*
 * Keeps one set of hooks for the whole process and asks them again on each query, so a later Set
 * takes effect at once. A hook left empty falls back to a fixed default.
 */
#include "frame/audio/game_manager_link.h"

#include <utility>

#include "frame/delay_scheduler.h"

namespace frame {

namespace {
GameManagerValues& Values() {
  // Made once and not deleted, so calls during static destruction still find it.
  static auto* values = new GameManagerValues();
  return *values;
}
}  // namespace

void GameManagerLink::Set(GameManagerValues values) {
  Values() = std::move(values);
}

bool GameManagerLink::SoundOn() {
  return Values().soundOn ? Values().soundOn() : true;
}

bool GameManagerLink::ACC() {
  return Values().acc ? Values().acc() : false;
}

std::shared_ptr<platform::AudioClip> GameManagerLink::Bgm() {
  return Values().bgm ? Values().bgm() : nullptr;
}

void GameManagerLink::AddEvent(float time, std::function<void()> action) {
  if (Values().addEvent) {
    Values().addEvent(time, std::move(action));
  } else {
    DelayScheduler::Schedule(time, std::move(action));
  }
}

}  // namespace frame
