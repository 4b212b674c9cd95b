#pragma once
// The puzzle game's audio: clips played once on pooled sources while the game's sound switch is
// on, the source of the background music, and sources destroyed by the per-frame sweep once they
// stop. Made on first use and kept across scene loads. Main thread only.
//
// Play(clip, v) on a newly made source plays at v x v (the source's volume and the volume scale);
// a reused source keeps the volume it was made with. Play(clip, v, loop) plays the one-shot and
// also starts the source's own playback of its clip; with a time, that playback is stopped again
// after so many seconds of game time, through the game's timed events.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/scene.h"

namespace platform {
class AudioClip;
class AudioSource;
template <class T>
class Binding;
}  // namespace platform

namespace frame {

// The source of a timed Play, for its stop.
struct PlayingClip {
  platform::Ref<platform::AudioSource> source;

  // Ends the loop and the playback; nothing when the source is gone.
  void Stop() const;
};

class GameAudioManager : public platform::Component {
 public:
  static constexpr std::string_view kObjectName = "GameAudioManager";

  using Clip = std::shared_ptr<platform::AudioClip>;

  static GameAudioManager& Instance();

  static void Play(const Clip& clip);
  static platform::AudioSource* Play(const Clip& clip, float volume);
  static void Play(const Clip& clip, float volume, bool loop);
  static void Play(const Clip& clip, float volume, bool loop, float time);
  static platform::AudioSource* GetAS(const Clip& clip);
  static platform::AudioSource* GetBGM();
  static void PauseBGM();
  static void ResumeBGM();
  // These test no switch.
  static void OnPlayingDestroy(const Clip& clip);
  static void OnPlayingDestroy(platform::AudioSource* source, const Clip& clip);
  static void OnPlayingDestroy(const Clip& clip, float volume);

  const std::vector<platform::Ref<platform::AudioSource>>& sources() const { return sources_; }
  const std::vector<platform::Ref<platform::AudioSource>>& destroyPlayingSources() const {
    return destroyPlayingSources_;
  }

  void Update() override;

 private:
  std::vector<platform::Ref<platform::AudioSource>> sources_;
  std::vector<platform::Ref<platform::AudioSource>> destroyPlayingSources_;
};

// A light impact through the haptics backend while `vibrate` is set.
class VibrationController : public platform::Component {
 public:
  static void Bind(platform::Binding<VibrationController>& b);

  bool vibrate = false;

  static VibrationController* instance();
  void Impact();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace frame
