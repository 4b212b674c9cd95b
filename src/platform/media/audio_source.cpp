/*
 * Turns a scene component's play, pause and volume requests into calls on the current audio
 * backend. The main clip goes to the music stream, tracked by musicOn_, or to a voice kept in
 * voice_, while one-shots collect in shots_. The backend owns playback, so this class holds ids
 * only and asks again for state and position.
 */
#include "platform/media/audio_source.h"

#include <algorithm>

namespace platform {

void AudioSource::SetVolume(float v) {
  volume_ = ClampVolume(v);
  if (isMusic && musicOn_) {
    CurrentAudio().SetMusicVolume(EffectiveVolume());
  } else if (voice_ != kNoVoice) {
    CurrentAudio().SetVolume(voice_, EffectiveVolume());
  }
}

void AudioSource::SetMute(bool m) {
  mute_ = m;
  // Sends the stored volume back through SetVolume so that the backend gets the new
  // EffectiveVolume(), which is 0 while muted. mute_ has to be set first, and volume_ keeps its
  // value for unmuting.
  SetVolume(volume_);
  for (VoiceId s : shots_) CurrentAudio().SetVolume(s, mute_ ? 0.0f : volume_);
}

void AudioSource::Play() {
  if (!clip) return;
  AudioBackend& a = CurrentAudio();
  paused_ = false;
  if (isMusic) {
    musicOn_ = a.PlayMusic(*clip, EffectiveVolume(), loop);
    return;
  }
  // The old voice is stopped before its id is overwritten, or it would play on with no id left to
  // stop it.
  if (voice_ != kNoVoice) a.Stop(voice_);
  VoiceOptions o;
  o.volume = EffectiveVolume();
  o.pitch = pitch_;
  o.loop = loop;
  voice_ = a.Play(*clip, o);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) return;
  // Pruning on each one-shot keeps shots_ from growing for as long as the source lives.
  DropFinishedShots();
  VoiceOptions o;
  o.volume = EffectiveVolume(volumeScale);
  o.pitch = pitch_;
  VoiceId v = CurrentAudio().Play(*oneShot, o);
  if (v != kNoVoice) shots_.push_back(v);
}

void AudioSource::Stop() {
  AudioBackend& a = CurrentAudio();
  if (isMusic && musicOn_) a.StopMusic();
  musicOn_ = false;
  if (voice_ != kNoVoice) a.Stop(voice_);
  voice_ = kNoVoice;
  for (VoiceId s : shots_) a.Stop(s);
  shots_.clear();
  paused_ = false;
}

void AudioSource::Pause() {
  AudioBackend& a = CurrentAudio();
  if (isMusic && musicOn_) a.PauseMusic();
  if (voice_ != kNoVoice) a.Pause(voice_);
  for (VoiceId s : shots_) a.Pause(s);
  paused_ = true;
}

void AudioSource::UnPause() {
  if (!paused_) return;
  AudioBackend& a = CurrentAudio();
  if (isMusic && musicOn_) a.ResumeMusic();
  if (voice_ != kNoVoice) a.Resume(voice_);
  for (VoiceId s : shots_) a.Resume(s);
  paused_ = false;
}

bool AudioSource::isPlaying() const {
  const AudioBackend& a = CurrentAudio();
  if (isMusic && musicOn_ && a.IsMusicPlaying()) return true;
  if (voice_ != kNoVoice && a.IsPlaying(voice_)) return true;
  return std::any_of(shots_.begin(), shots_.end(), [&](VoiceId s) { return a.IsPlaying(s); });
}

float AudioSource::time() const {
  const AudioBackend& a = CurrentAudio();
  if (isMusic) return musicOn_ ? static_cast<float>(a.MusicPosition()) : 0.0f;
  return voice_ != kNoVoice ? static_cast<float>(a.Position(voice_)) : 0.0f;
}

void AudioSource::DropFinishedShots() {
  const AudioBackend& a = CurrentAudio();
  // A paused voice counts as unfinished, so UnPause can still resume it.
  shots_.erase(std::remove_if(shots_.begin(), shots_.end(),
                              [&](VoiceId s) { return !a.IsPlaying(s) && !a.IsPaused(s); }),
               shots_.end());
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}
void AudioSource::OnDestroy() {
  Stop();
}

HookToken InstallAudio(Engine& engine) {
  // The hook captures the engine by reference and must not run after the engine is gone.
  return engine.AddHook(FramePhase::Animate,
                        [&engine] { CurrentAudio().Advance(engine.time().unscaledDeltaTime); });
}

}  // namespace platform
