#pragma once
// What the audio takes from the game: the game's sound switch, whether the game runs at 100 times
// speed, its background music, and its timed events (follow-ups on the game clock). The game
// installs them; until then sound is on, the speed normal, there is no background music, and timed
// follow-ups go to the delay scheduler, which also counts scaled game time.
#include <functional>
#include <memory>

namespace platform {
class AudioClip;
}

namespace frame {

struct GameManagerValues {
  std::function<bool()> soundOn{};
  std::function<bool()> acc{};
  std::function<std::shared_ptr<platform::AudioClip>()> bgm{};
  // Runs the action once, `time` seconds of game time from now.
  std::function<void(float time, std::function<void()> action)> addEvent{};
};

class GameManagerLink {
 public:
  static void Set(GameManagerValues values);
  static bool SoundOn();
  static bool ACC();
  static std::shared_ptr<platform::AudioClip> Bgm();
  static void AddEvent(float time, std::function<void()> action);
  static void Reset() { Set({}); }
};

}  // namespace frame
