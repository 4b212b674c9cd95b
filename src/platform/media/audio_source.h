#pragma once
// A sound source on a scene object, playing through the current audio backend.
//
// As the engine's audio source: Play restarts the clip; PlayOneShot layers a clip at a volume scale
// without touching the main clip; Stop ends both; isPlaying is true while either plays; Pause keeps
// the position until UnPause. Disabling the component or its object stops it (and an enabled
// source with playOnAwake plays again). Playback follows real time, not the time scale. A source
// marked as music plays on the backend's single music stream.
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/media/audio.h"

namespace platform {

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool playOnAwake = false;
  bool isMusic = false;

  float volume() const { return volume_; }
  void SetVolume(float v);
  float pitch() const { return pitch_; }
  void SetPitch(float p) { pitch_ = ClampPitch(p); }
  bool mute() const { return mute_; }
  void SetMute(bool m);

  void Play();
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  // Seconds into the main clip.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  AudioSource() = default;
  AudioSource(const AudioSource& o)
      : Component(o),
        clip(o.clip),
        loop(o.loop),
        playOnAwake(o.playOnAwake),
        isMusic(o.isMusic),
        volume_(o.volume_),
        pitch_(o.pitch_),
        mute_(o.mute_) {}

 private:
  float EffectiveVolume(float scale = 1.0f) const { return mute_ ? 0.0f : ClampVolume(volume_ * scale); }
  void DropFinishedShots();

  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool mute_ = false;
  VoiceId voice_ = kNoVoice;
  bool musicOn_ = false;
  bool paused_ = false;
  std::vector<VoiceId> shots_;
};

// Advances the current audio backend once a frame by the unscaled frame time.
HookToken InstallAudio(Engine& engine);

}  // namespace platform
