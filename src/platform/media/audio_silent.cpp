/*
 * Imitates playback without producing sound: voices and music are records whose positions move
 * only in Advance(). Play() and PlayMusic() store the clip with clamped options and add an entry
 * to a history that stopping does not remove. Step() holds the timing rule shared by voices and
 * music, and Advance() removes whatever it reports as ended. No samples are decoded; the length
 * comes from the clip itself.
 */
#include "platform/media/audio_silent.h"

#include <cmath>

#include "platform/core/log.h"

namespace platform {
namespace {

// Steps of 1/60 s do not add up to exactly one second; a voice that is this close to its end has ended.
constexpr double kEndTolerance = 1e-9;

VoiceOptions Clamped(const VoiceOptions& options) {
  return VoiceOptions{ClampVolume(options.volume), ClampPitch(options.pitch), options.loop};
}

}  // namespace

VoiceId SilentAudioBackend::Play(const AudioClip& clip, const VoiceOptions& options) {
  if (clip.Empty()) {
    Log::Warning("audio: cannot play an empty clip");
    return kNoVoice;
  }
  // Voices and music draw ids from the same counter.
  const VoiceId id = ++lastId_;
  Voice voice{id, clip, Clamped(options), 0.0, false};
  // Recorded before the move below, which may empty voice.
  history_.push_back(PlayRecord{id, clip.Name(), voice.options, false});
  voices_.emplace(id, std::move(voice));
  return id;
}

SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

const SilentAudioBackend::Voice* SilentAudioBackend::FindVoice(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? nullptr : &it->second;
}

// Includes paused voices. The pointers lead into voices_, so they must not be used after their
// voice stops or ends.
std::vector<const SilentAudioBackend::Voice*> SilentAudioBackend::ActiveVoices() const {
  std::vector<const Voice*> active;
  active.reserve(voices_.size());
  for (const auto& [id, voice] : voices_) active.push_back(&voice);
  return active;
}

void SilentAudioBackend::Stop(VoiceId voice) {
  voices_.erase(voice);
}
void SilentAudioBackend::StopAll() {
  voices_.clear();
}

void SilentAudioBackend::Pause(VoiceId voice) {
  if (Voice* v = Find(voice)) v->paused = true;
}

void SilentAudioBackend::Resume(VoiceId voice) {
  if (Voice* v = Find(voice)) v->paused = false;
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
  const Voice* v = FindVoice(voice);
  return v != nullptr && !v->paused;
}

bool SilentAudioBackend::IsPaused(VoiceId voice) const {
  const Voice* v = FindVoice(voice);
  return v != nullptr && v->paused;
}

double SilentAudioBackend::Position(VoiceId voice) const {
  const Voice* v = FindVoice(voice);
  return v != nullptr ? v->position : 0.0;
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = Find(voice)) v->options.volume = ClampVolume(volume);
}

bool SilentAudioBackend::PlayMusic(const AudioClip& clip, float volume, bool loop) {
  if (clip.Empty()) {
    Log::Warning("audio: cannot play empty music");
    // An empty clip still ends the music that was playing.
    StopMusic();
    return false;
  }
  // Replaces the previous music whole, which also clears its position and pause flag. Music has no
  // pitch option, so it runs at 1.
  music_ = Voice{++lastId_, clip, Clamped(VoiceOptions{volume, 1.0f, loop}), 0.0, false};
  // Music is logged under kNoVoice; its real id stays in music_.
  history_.push_back(PlayRecord{kNoVoice, clip.Name(), music_.options, true});
  return true;
}

void SilentAudioBackend::StopMusic() {
  music_ = Voice{};
}
void SilentAudioBackend::PauseMusic() {
  music_.paused = true;
}
void SilentAudioBackend::ResumeMusic() {
  music_.paused = false;
}
// An id other than kNoVoice is what marks music as present.
bool SilentAudioBackend::IsMusicPlaying() const {
  return music_.id != kNoVoice && !music_.paused;
}
double SilentAudioBackend::MusicPosition() const {
  return music_.position;
}
void SilentAudioBackend::SetMusicVolume(float volume) {
  music_.options.volume = ClampVolume(volume);
}

// Moves one voice and returns false once it has ended. For a 2 s clip at 1.5 s and pitch 2, a step
// of 0.5 s gives 2.5: looping wraps to 0.5, otherwise the voice is over. Paused and looping voices
// never end here.
bool SilentAudioBackend::Step(Voice& voice, double seconds) {
  if (voice.paused) return true;
  const double length = voice.clip.LengthSeconds();
  voice.position += seconds * voice.options.pitch;
  if (voice.options.loop) {
    // fmod by zero would give NaN, so a looping clip without length stays at 0.
    voice.position = length > 0 ? std::fmod(voice.position, length) : 0.0;
    return true;
  }
  return voice.position < length - kEndTolerance;
}

void SilentAudioBackend::Advance(double unscaledSeconds) {
  if (!(unscaledSeconds >= 0)) return;  // negative or NaN: time does not run backwards
  for (auto it = voices_.begin(); it != voices_.end();) {
    // Takes the next iterator from erase(), since the erased one is no longer valid.
    it = Step(it->second, unscaledSeconds) ? std::next(it) : voices_.erase(it);
  }
  if (music_.id != kNoVoice && !Step(music_, unscaledSeconds)) StopMusic();
}

}  // namespace platform
