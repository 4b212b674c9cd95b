#pragma once
// An audio backend that plays nothing but keeps time: each voice advances by the unscaled seconds
// given to Advance() times its pitch, and a non-looping voice ends once it reaches the clip length.
// Nothing is decoded. Tests read what was played through History(), FindVoice() and the music
// accessors.
#include <map>
#include <string>
#include <vector>

#include "platform/media/audio.h"

namespace platform {

class SilentAudioBackend : public AudioBackend {
 public:
  struct Voice {
    VoiceId id = kNoVoice;
    AudioClip clip;
    VoiceOptions options;  // as clamped
    double position = 0.0;
    bool paused = false;
  };
  struct PlayRecord {
    VoiceId id = kNoVoice;  // kNoVoice for music
    std::string clipName;
    VoiceOptions options;
    bool music = false;
  };

  std::string_view Name() const override { return "silent"; }

  VoiceId Play(const AudioClip& clip, const VoiceOptions& options = {}) override;
  void Stop(VoiceId voice) override;
  void StopAll() override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  bool IsPaused(VoiceId voice) const override;
  double Position(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;

  bool PlayMusic(const AudioClip& clip, float volume = 1.0f, bool loop = true) override;
  void StopMusic() override;
  void PauseMusic() override;
  void ResumeMusic() override;
  bool IsMusicPlaying() const override;
  double MusicPosition() const override;
  void SetMusicVolume(float volume) override;

  void Advance(double unscaledSeconds) override;

  // Every successful Play and PlayMusic, oldest first.
  const std::vector<PlayRecord>& History() const { return history_; }
  void ClearHistory() { history_.clear(); }
  // A voice that is playing or paused; null once it is over.
  const Voice* FindVoice(VoiceId voice) const;
  // Voices playing or paused, in the order they started.
  std::vector<const Voice*> ActiveVoices() const;
  // The current music (playing or paused), or null.
  const Voice* Music() const { return music_.id != kNoVoice ? &music_ : nullptr; }

 private:
  Voice* Find(VoiceId voice);
  // Advances one voice; false when it has ended.
  static bool Step(Voice& voice, double seconds);

  VoiceId lastId_ = kNoVoice;
  std::map<VoiceId, Voice> voices_;
  Voice music_;
  std::vector<PlayRecord> history_;
};

}  // namespace platform
