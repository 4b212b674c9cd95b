/*
 * Plays clips and music through SDL2_mixer, with voice ids mapped onto mixer channels. Play()
 * obtains a decoded, possibly resampled copy, starts it on a free channel and records a voice. The
 * audio thread only raises finish counters; Advance() compares them with the play numbers kept on
 * the main thread, retires ended voices, moves positions and then trims the cache. A copy's user
 * count links the two halves: it keeps samples in memory while a voice may still be reading them.
 * Open() must succeed first, and the destructor shuts the mixer down.
 */
#include "platform/media/audio_sdl.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cmath>
#include <string>

#include "platform/core/log.h"

namespace platform {
namespace {

// Counted by the mixer's callbacks on the audio thread and read by Advance() on the main thread.
// Every play of a channel or of the music ends with exactly one callback (natural end or halt), so
// the n-th play has ended once n callbacks were counted; no lock is needed, and a short sound that
// ends before Play returns is still seen.
std::array<std::atomic<std::uint32_t>, SdlAudioBackend::kMaxVoices> channelFinishes{};
std::atomic<std::uint32_t> musicFinishes{0};
bool backendOpen = false;

void SDLCALL OnChannelFinished(int channel) {
  // SDL_mixer must not be called from inside a finish callback, so this only counts and leaves the
  // clean-up to Advance().
  if (channel >= 0 && channel < SdlAudioBackend::kMaxVoices) channelFinishes[channel].fetch_add(1);
}

void SDLCALL OnMusicFinished() {
  musicFinishes.fetch_add(1);
}

// Compares by signed difference so that the answer survives counter wrap-around: finishes 4
// against play 5 gives -1, not ended, while finishes 2 against play 0xFFFFFFFF gives 3, ended.
bool Reached(std::uint32_t finishes, std::uint32_t playNumber) {
  return static_cast<std::int32_t>(finishes - playNumber) >= 0;
}

constexpr int kIdleCopiesPerClip = 8;

// Rounding to hundredths lets nearly equal pitches share one resampled copy: 1.237 gives key 124.
// Key 100 is the unresampled original.
int PitchKey(float pitch) {
  return static_cast<int>(std::lround(ClampPitch(pitch) * 100.0f));
}
// Maps a volume onto the mixer's integer scale, where MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
int MixVolume(float volume) {
  return static_cast<int>(std::lround(ClampVolume(volume) * MIX_MAX_VOLUME));
}

// Clears SDL's error after copying it, so that a later message does not carry this old detail.
std::string MixError(const std::string& what) {
  std::string error = what;
  const char* detail = Mix_GetError();
  if (detail != nullptr && *detail != '\0') error += std::string(": ") + detail;
  SDL_ClearError();
  return error;
}

}  // namespace

// Defined here because the header only forward-declares the mixer's types. For a resampled copy
// this frees just the chunk header; the samples belong to Pcm::samples.
void SdlAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
  Mix_FreeChunk(chunk);
}
void SdlAudioBackend::MusicDeleter::operator()(_Mix_Music* music) const {
  Mix_FreeMusic(music);
}

MediaResult<std::unique_ptr<SdlAudioBackend>> SdlAudioBackend::Open(const SdlAudioOptions& options) {
  using Result = MediaResult<std::unique_ptr<SdlAudioBackend>>;
  // The mixer's device and callbacks are global, so a second instance would disturb the first. The
  // flag is set only once opening has fully succeeded, and the destructor clears it.
  if (backendOpen) return Result::Failure("an SDL audio backend is already open");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return Result::Failure(std::string("cannot start SDL audio: ") + SDL_GetError());
  }
  const int decoders = Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  // A missing decoder is not fatal: WAV clips still play, and clips of the missing format fail
  // when they are loaded.
  if ((decoders & MIX_INIT_OGG) == 0) Log::Warning("audio: no Ogg Vorbis decoder");
  if ((decoders & MIX_INIT_MP3) == 0) Log::Warning("audio: no MPEG audio decoder");
  if (Mix_OpenAudio(options.frequency, MIX_DEFAULT_FORMAT, options.channels, options.chunkSize) != 0) {
    // The message is built before the shutdown calls, which could replace SDL's error text.
    std::string error = MixError("cannot open the audio device");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return Result::Failure(error);
  }
  // Mix_Pause records the pause time in SDL ticks and treats 0 as "not paused", so a pause in the
  // first millisecond after SDL started would be lost.
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  // The device may open with other values than those requested. Clip lengths and resampling are
  // computed from these actual ones.
  Mix_QuerySpec(&backend->frequency_, &backend->format_, &backend->outputChannels_);
  const int voices = Mix_AllocateChannels(std::clamp(options.initialVoices, 1, kMaxVoices));
  backend->channelVoice_.assign(static_cast<std::size_t>(voices), kNoVoice);
  // The counters outlive an instance, so each channel starts from its present count. If channel 3
  // has already counted 5 finishes, its next play is number 6 and ends at the sixth.
  for (std::size_t channel = 0; channel < kMaxVoices; ++channel) {
    backend->channelPlays_[channel] = channelFinishes[channel].load();
  }
  backend->musicPlays_ = musicFinishes.load();
  Mix_ChannelFinished(&OnChannelFinished);
  Mix_HookMusicFinished(&OnMusicFinished);
  backendOpen = true;
  Log::Info("audio: SDL mixer open at " + std::to_string(backend->frequency_) + " Hz, " +
            std::to_string(backend->outputChannels_) + " channels, driver " + SDL_GetCurrentAudioDriver());
  return Result(std::move(backend));
}

SdlAudioBackend::~SdlAudioBackend() {
  // Callbacks are removed before halting, so these halts are not counted; the next Open() takes
  // the counters as it finds them.
  Mix_ChannelFinished(nullptr);
  Mix_HookMusicFinished(nullptr);
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  // Chunks and music must be freed while the mixer is still open. Left to the member destructors,
  // they would go after Mix_CloseAudio().
  music_.reset();
  voices_.clear();
  decoded_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  backendOpen = false;
}

// Returns the copy of a clip at one pitch, decoding the original first if needed and deriving
// other pitches from it. Returns nullptr after logging when that fails. The pointer stays valid
// while other copies are added, because map nodes do not move; Prune() may erase the copy once it
// has no users.
SdlAudioBackend::Pcm* SdlAudioBackend::Obtain(const AudioClip& clip, int pitchKey) {
  Decoded& decoded = decoded_[clip.Id()];
  decoded.clip = clip.Lifetime();
  auto found = decoded.byPitch.find(pitchKey);
  if (found != decoded.byPitch.end()) return &found->second;

  if (decoded.byPitch.find(100) == decoded.byPitch.end()) {
    const auto bytes = clip.Bytes();
    // SDL takes the memory size as an int.
    if (bytes.size() > INT_MAX) {
      Log::Warning("audio: clip '" + clip.Name() + "' is too large");
      return nullptr;
    }
    // The last argument makes the mixer close the SDL_RWops itself, on failure too.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (chunk == nullptr) {
      Log::Warning(MixError("audio: cannot decode clip '" + clip.Name() + "'"));
      // Drops the entry created by the lookup above, so a clip that cannot be decoded leaves
      // nothing in the cache.
      if (decoded.byPitch.empty()) decoded_.erase(clip.Id());
      return nullptr;
    }
    Pcm original;
    original.chunk.reset(chunk);
    // The chunk is already in the output format. With 16-bit stereo a frame is 4 bytes, so 176400
    // bytes at 44100 Hz last 1 second.
    const int frameBytes = SDL_AUDIO_BITSIZE(format_) / 8 * outputChannels_;
    original.lengthSeconds = static_cast<double>(chunk->alen) / frameBytes / frequency_;
    decoded.byPitch.emplace(100, std::move(original));
  }
  Pcm& original = decoded.byPitch.at(100);
  if (pitchKey == 100) return &original;

  // Played faster by pretending the samples were recorded at a higher rate.
  const int sourceRate = static_cast<int>(std::lround(static_cast<double>(frequency_) * pitchKey / 100.0));
  // With an output of 44100 Hz and key 200 the source rate is 88200, so the stream yields half as
  // many frames and the sound plays in half the time, an octave higher.
  SDL_AudioStream* stream = SDL_NewAudioStream(format_, static_cast<Uint8>(outputChannels_), sourceRate,
                                               format_, static_cast<Uint8>(outputChannels_), frequency_);
  if (stream == nullptr) {
    Log::Warning(std::string("audio: cannot resample: ") + SDL_GetError());
    return nullptr;
  }
  Pcm copy;
  // Keeps the original length because positions are counted in clip time, not in playing time.
  copy.lengthSeconds = original.lengthSeconds;
  // The flush pushes out the last samples, which the resampler otherwise holds back waiting for
  // more input.
  bool ok = SDL_AudioStreamPut(stream, original.chunk->abuf, static_cast<int>(original.chunk->alen)) == 0 &&
            SDL_AudioStreamFlush(stream) == 0;
  if (ok) {
    copy.samples.resize(static_cast<std::size_t>(std::max(SDL_AudioStreamAvailable(stream), 0)));
    const int got = SDL_AudioStreamGet(stream, copy.samples.data(), static_cast<int>(copy.samples.size()));
    ok = got >= 0;
    copy.samples.resize(static_cast<std::size_t>(std::max(got, 0)));
  }
  SDL_FreeAudioStream(stream);
  if (!ok || copy.samples.empty()) {
    Log::Warning(std::string("audio: cannot resample clip '") + clip.Name() + "'");
    return nullptr;
  }
  // The chunk points into copy.samples without owning it. Moving the Pcm into the map keeps the
  // vector's buffer, so the pointer stays good; resizing samples after this would break it.
  copy.chunk.reset(Mix_QuickLoad_RAW(copy.samples.data(), static_cast<Uint32>(copy.samples.size())));
  if (!copy.chunk) {
    Log::Warning(MixError("audio: cannot wrap resampled clip '" + clip.Name() + "'"));
    return nullptr;
  }
  return &decoded.byPitch.emplace(pitchKey, std::move(copy)).first->second;
}

void SdlAudioBackend::Preload(const AudioClip& clip) {
  if (!clip.Empty()) Obtain(clip, 100);
}

VoiceId SdlAudioBackend::Play(const AudioClip& clip, const VoiceOptions& options) {
  if (clip.Empty()) {
    Log::Warning("audio: cannot play an empty clip");
    return kNoVoice;
  }
  const int pitchKey = PitchKey(options.pitch);
  Pcm* pcm = Obtain(clip, pitchKey);
  if (pcm == nullptr) return kNoVoice;

  if (pcm->chunk->alen == 0) return kNoVoice;  // the mixer would never report its end

  // The channel is chosen first so that its volume is set before the first sample is mixed.
  int channel = Mix_GroupAvailable(-1);
  // Doubles the channels when all are busy, up to kMaxVoices: 32, 64, 128, 256. channelVoice_ must
  // grow along with them, since it is indexed by channel.
  if (channel < 0 && static_cast<int>(channelVoice_.size()) < kMaxVoices) {
    const int grown = Mix_AllocateChannels(std::min(static_cast<int>(channelVoice_.size()) * 2, kMaxVoices));
    channelVoice_.resize(static_cast<std::size_t>(grown), kNoVoice);
    channel = Mix_GroupAvailable(-1);
  }
  if (channel < 0) {
    Log::Warning("audio: no free voice for '" + clip.Name() + "'");
    return kNoVoice;
  }
  Mix_Volume(channel, MixVolume(options.volume));
  if (Mix_PlayChannel(channel, pcm->chunk.get(), options.loop ? -1 : 0) != channel) {
    Log::Warning(MixError("audio: cannot play '" + clip.Name() + "'"));
    return kNoVoice;
  }
  const auto slot = static_cast<std::size_t>(channel);
  // The mixer only hands out a free channel, so whoever held it has ended.
  if (channelVoice_[slot] != kNoVoice) EndVoice(channelVoice_[slot]);

  const VoiceId id = ++lastId_;
  // From here Prune() leaves this copy alone. It runs only from Advance(), so it cannot step in
  // between Obtain() and this line.
  ++pcm->users;
  pcm->lastUse = ++useCounter_;
  // The play number advances only after a successful start, because a failed one brings no
  // callback to match it.
  voices_.emplace(id, Voice{channel, ++channelPlays_[slot], clip.Id(), pitchKey, pcm->lengthSeconds, 0.0,
                            static_cast<float>(pitchKey) / 100.0f, options.loop, false});
  channelVoice_[slot] = id;
  return id;
}

// Forgets a voice without touching the mixer, so the channel must already have ended or been
// halted. The decoded copy stays cached for reuse until Prune() drops it.
void SdlAudioBackend::EndVoice(VoiceId id) {
  auto it = voices_.find(id);
  if (it == voices_.end()) return;
  const Voice& voice = it->second;
  if (voice.channel >= 0 && channelVoice_[static_cast<std::size_t>(voice.channel)] == id) {
    channelVoice_[static_cast<std::size_t>(voice.channel)] = kNoVoice;
  }
  auto decoded = decoded_.find(voice.clipId);
  if (decoded != decoded_.end()) {
    auto pcm = decoded->second.byPitch.find(voice.pitchKey);
    if (pcm != decoded->second.byPitch.end()) --pcm->second.users;
  }
  // Comes last because voice refers into this element.
  voices_.erase(it);
}

void SdlAudioBackend::Stop(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // Halting comes before EndVoice() gives up the copy, so the mixer is done with the samples
  // first.
  Mix_HaltChannel(it->second.channel);  // counts its finish
  EndVoice(voice);
}

void SdlAudioBackend::StopAll() {
  while (!voices_.empty()) Stop(voices_.begin()->first);
}

void SdlAudioBackend::Pause(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.paused) return;
  Mix_Pause(it->second.channel);
  it->second.paused = true;
}

void SdlAudioBackend::Resume(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !it->second.paused) return;
  Mix_Resume(it->second.channel);
  it->second.paused = false;
}

// A voice that ended by itself still counts as playing until Advance() notices or its channel is
// reused.
bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && !it->second.paused;
}

bool SdlAudioBackend::IsPaused(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.paused;
}

double SdlAudioBackend::Position(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() ? it->second.position : 0.0;
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) Mix_Volume(it->second.channel, MixVolume(volume));
}

bool SdlAudioBackend::PlayMusic(const AudioClip& clip, float volume, bool loop) {
  // Runs before any check, so a failed call also ends the previous music.
  StopMusic();
  if (clip.Empty()) {
    Log::Warning("audio: cannot play empty music");
    return false;
  }
  const auto bytes = clip.Bytes();
  if (bytes.size() > INT_MAX) {
    Log::Warning("audio: music '" + clip.Name() + "' is too large");
    return false;
  }
  // The stream reads the clip's bytes while it plays; musicClip_ keeps them alive.
  music_.reset(Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
  if (!music_) {
    Log::Warning(MixError("audio: cannot open music '" + clip.Name() + "'"));
    return false;
  }
  Mix_VolumeMusic(MixVolume(volume));
  // Unlike the loop count for channels, where 0 means one play, music takes 1 for a single play;
  // -1 repeats forever in both.
  if (Mix_PlayMusic(music_.get(), loop ? -1 : 1) != 0) {
    Log::Warning(MixError("audio: cannot play music '" + clip.Name() + "'"));
    music_.reset();
    return false;
  }
  ++musicPlays_;
  musicClip_ = clip;
  musicActive_ = true;
  musicPaused_ = false;
  musicLoop_ = loop;
  musicPosition_ = 0.0;
  return true;
}

void SdlAudioBackend::StopMusic() {
  if (music_) {
    // The order matters: halt, free the stream, then release the clip whose bytes the stream
    // reads. Halting playing music also counts its finish, which keeps the counter in step with
    // musicPlays_.
    Mix_HaltMusic();
    music_.reset();
  }
  musicClip_ = AudioClip();
  musicActive_ = false;
  musicPaused_ = false;
  musicPosition_ = 0.0;
}

void SdlAudioBackend::PauseMusic() {
  if (!musicActive_) return;
  Mix_PauseMusic();
  musicPaused_ = true;
}

void SdlAudioBackend::ResumeMusic() {
  if (!musicActive_) return;
  Mix_ResumeMusic();
  musicPaused_ = false;
}

bool SdlAudioBackend::IsMusicPlaying() const {
  return musicActive_ && !musicPaused_;
}
double SdlAudioBackend::MusicPosition() const {
  return musicPosition_;
}
void SdlAudioBackend::SetMusicVolume(float volume) {
  Mix_VolumeMusic(MixVolume(volume));
}

void SdlAudioBackend::Advance(double unscaledSeconds) {
  // Negative or NaN time becomes 0, so finishes are still collected and the cache is still pruned.
  const double seconds = unscaledSeconds >= 0 ? unscaledSeconds : 0.0;
  for (std::size_t channel = 0; channel < channelVoice_.size(); ++channel) {
    const VoiceId id = channelVoice_[channel];
    if (id != kNoVoice && Reached(channelFinishes[channel].load(), voices_.at(id).playNumber)) EndVoice(id);
  }
  for (auto& [id, voice] : voices_) {
    if (voice.paused) continue;
    // Position runs in clip time: 0.5 s at pitch 2 moves it by 1 s. A looping 2 s clip wraps 2.3
    // to 0.3; a non-looping one waits at its end until the mixer reports the finish.
    voice.position += seconds * voice.pitch;
    if (voice.loop && voice.lengthSeconds > 0) {
      voice.position = std::fmod(voice.position, voice.lengthSeconds);
    } else {
      voice.position = std::min(voice.position, voice.lengthSeconds);
    }
  }
  if (musicActive_ && Reached(musicFinishes.load(), musicPlays_)) StopMusic();
  if (musicActive_ && !musicPaused_) {
    const double length = musicClip_.LengthSeconds();
    musicPosition_ += seconds;
    musicPosition_ =
        musicLoop_ && length > 0 ? std::fmod(musicPosition_, length) : std::min(musicPosition_, length);
  }
  // Runs after ended voices have released their copies, so those can be dropped in the same call.
  Prune();
}

// Trims the cache per clip. While the clip lives, its original and up to 8 idle copies stay; once
// it is gone, every copy without users goes, and copies still playing wait for a later call.
void SdlAudioBackend::Prune() {
  for (auto entry = decoded_.begin(); entry != decoded_.end();) {
    auto& copies = entry->second.byPitch;
    const bool clipGone = entry->second.clip.expired();
    if (!clipGone && copies.size() <= 1 + static_cast<std::size_t>(kIdleCopiesPerClip)) {
      ++entry;
      continue;
    }
    // Idle resampled copies beyond the allowance go first, least recently used first.
    std::vector<std::pair<std::uint64_t, int>> idle;
    for (const auto& [key, pcm] : copies) {
      if (pcm.users == 0 && (clipGone || key != 100)) idle.emplace_back(pcm.lastUse, key);
    }
    std::sort(idle.begin(), idle.end());
    const std::size_t keep = clipGone ? 0 : static_cast<std::size_t>(kIdleCopiesPerClip);
    // With 11 idle copies and 8 to keep, i takes 0 to 2, so the three least recently used are
    // erased.
    for (std::size_t i = 0; i + keep < idle.size(); ++i) copies.erase(idle[i].second);
    entry = copies.empty() ? decoded_.erase(entry) : std::next(entry);
  }
}

int SdlAudioBackend::DecodedCopies() const {
  int count = 0;
  for (const auto& [id, decoded] : decoded_) count += static_cast<int>(decoded.byPitch.size());
  return count;
}

}  // namespace platform
