#pragma once
// Audio playback behind an interface, and the process-wide current backend.
//
// A voice is one playing of a clip, named by a VoiceId that is never reused by its backend. A voice
// that finished, was stopped or could not start reads as not playing at position 0 from then on.
// Music is a single separate stream (long clips are streamed by backends that can).
//
// Backends learn about ends only in Advance(), which the frame loop calls once a frame with the
// unscaled frame time: playback ignores the time scale. Between two calls a voice that ended still
// reads as playing; that is what keeps every observation on the main thread.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/media/audio_clip.h"

namespace platform {

using VoiceId = std::uint64_t;
constexpr VoiceId kNoVoice = 0;

struct VoiceOptions {
  static constexpr float kMinPitch = 0.1f;
  static constexpr float kMaxPitch = 3.0f;

  float volume = 1.0f;  // clamped to [0, 1]
  float pitch = 1.0f;   // playback speed, clamped to [kMinPitch, kMaxPitch]; a voice lasts length / pitch
  bool loop = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  AudioBackend() = default;
  AudioBackend(const AudioBackend&) = delete;
  AudioBackend& operator=(const AudioBackend&) = delete;

  virtual std::string_view Name() const = 0;

  // Decodes ahead of the first Play so that it does not stall a frame; optional.
  virtual void Preload(const AudioClip& clip) { (void)clip; }

  // kNoVoice when the clip is empty or cannot be played (logged as a warning).
  virtual VoiceId Play(const AudioClip& clip, const VoiceOptions& options = {}) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void StopAll() = 0;  // every voice; not the music
  // A paused voice keeps its position and reads as not playing until resumed.
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual bool IsPaused(VoiceId voice) const = 0;
  // Seconds into the clip (wrapping for a looping voice).
  virtual double Position(VoiceId voice) const = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;

  // Replaces any current music. Pitch is not applied to music.
  virtual bool PlayMusic(const AudioClip& clip, float volume = 1.0f, bool loop = true) = 0;
  virtual void StopMusic() = 0;
  virtual void PauseMusic() = 0;
  virtual void ResumeMusic() = 0;
  virtual bool IsMusicPlaying() const = 0;
  virtual double MusicPosition() const = 0;
  virtual void SetMusicVolume(float volume) = 0;

  // Once a frame, with unscaled seconds since the previous call.
  virtual void Advance(double unscaledSeconds) = 0;
};

float ClampVolume(float volume);
float ClampPitch(float pitch);

// The backend game code plays through. Until one is set it is a silent backend, so tests and
// headless runs need no set-up.
AudioBackend& CurrentAudio();
// Installs a backend (null restores a fresh silent one) and returns the previous one (null when
// none was in use yet). The window
// build must put back a silent backend before it shuts SDL down.
std::unique_ptr<AudioBackend> SetCurrentAudio(std::unique_ptr<AudioBackend> backend);
// A fresh default backend (the silent one; audio_default.cpp).
std::unique_ptr<AudioBackend> MakeDefaultAudioBackend();

// Installs a backend for a scope and restores the previous one after.
class ScopedAudioBackend {
 public:
  explicit ScopedAudioBackend(std::unique_ptr<AudioBackend> backend);
  ~ScopedAudioBackend();
  ScopedAudioBackend(const ScopedAudioBackend&) = delete;
  ScopedAudioBackend& operator=(const ScopedAudioBackend&) = delete;

 private:
  std::unique_ptr<AudioBackend> previous_;
};

}  // namespace platform
