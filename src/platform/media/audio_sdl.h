#pragma once
// The SDL2_mixer audio backend of the window build.
//
// Clips are decoded into the output format on first use (or Preload) and kept while the clip lives or
// a voice plays them. SDL2_mixer has no pitch control, so a voice with a pitch other than 1 plays a
// resampled copy (pitch rounded to hundredths; a few idle copies per clip are kept). Music is
// streamed from the clip's bytes.
//
// The mixer's finish callbacks run on the audio thread and only count finishes (atomic flags);
// Advance() reads them on the main thread. Positions are counted in Advance() from the unscaled frame time,
// like the silent backend, so both report the same positions for the same frames.
//
// Only one instance can be open at a time (SDL2_mixer is a single global device).
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/media/audio.h"
#include "platform/media/media_result.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace platform {

struct SdlAudioOptions {
  int frequency = 44100;
  int channels = 2;
  int chunkSize = 1024;
  int initialVoices = 32;  // mixer channels; grown up to kMaxVoices when all are busy
};

class SdlAudioBackend : public AudioBackend {
 public:
  static constexpr int kMaxVoices = 256;

  // Initialises SDL's audio subsystem and opens the device; fails when none can be opened (set
  // SDL_AUDIODRIVER=dummy for a device that plays into nothing in real time).
  static MediaResult<std::unique_ptr<SdlAudioBackend>> Open(const SdlAudioOptions& options = {});
  ~SdlAudioBackend() override;

  std::string_view Name() const override { return "sdl_mixer"; }
  void Preload(const AudioClip& clip) override;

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

  int OutputFrequency() const { return frequency_; }
  // Decoded copies held (originals and resampled), for tests of the cache.
  int DecodedCopies() const;

 private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
  };
  struct MusicDeleter {
    void operator()(_Mix_Music* music) const;
  };
  struct Pcm {
    std::vector<std::uint8_t> samples;  // owns the samples of a resampled copy
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
    double lengthSeconds = 0.0;  // of the clip, whatever the pitch
    int users = 0;
    std::uint64_t lastUse = 0;
  };
  struct Decoded {
    std::weak_ptr<const void> clip;
    std::map<int, Pcm> byPitch;  // pitch in hundredths
  };
  struct Voice {
    int channel = -1;
    std::uint32_t playNumber = 0;  // which play of its channel this is
    std::uint64_t clipId = 0;
    int pitchKey = 100;
    double lengthSeconds = 0.0;
    double position = 0.0;
    float pitch = 1.0f;
    bool loop = false;
    bool paused = false;
  };

  SdlAudioBackend() = default;
  Pcm* Obtain(const AudioClip& clip, int pitchKey);
  void EndVoice(VoiceId id);
  void Prune();

  int frequency_ = 0;
  std::uint16_t format_ = 0;
  int outputChannels_ = 0;
  std::unordered_map<std::uint64_t, Decoded> decoded_;
  std::map<VoiceId, Voice> voices_;
  std::vector<VoiceId> channelVoice_;
  std::array<std::uint32_t, kMaxVoices> channelPlays_{};
  VoiceId lastId_ = kNoVoice;
  std::uint64_t useCounter_ = 0;

  std::unique_ptr<_Mix_Music, MusicDeleter> music_;
  AudioClip musicClip_;  // keeps the streamed bytes alive
  std::uint32_t musicPlays_ = 0;
  bool musicActive_ = false;
  bool musicPaused_ = false;
  bool musicLoop_ = false;
  double musicPosition_ = 0.0;
};

}  // namespace platform
