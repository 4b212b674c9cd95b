#pragma once
// The three values the audio reads of the game manager: the game's sound switch, whether the game
// runs at 100 times speed, and its background music. The game manager installs them; until then
// sound is on, the speed normal and there is no background music.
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
};

class GameManagerLink {
 public:
  static void Set(GameManagerValues values);
  static bool SoundOn();
  static bool ACC();
  static std::shared_ptr<platform::AudioClip> Bgm();
  static void Reset() { Set({}); }
};

}  // namespace frame
