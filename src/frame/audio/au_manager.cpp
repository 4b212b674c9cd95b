/*
 * Keeps the three stored switches, plays short sounds on a few reusable audio sources and loops
 * one music clip. The static calls reach the instance recorded by Awake through Require. A sound
 * goes from Play to TakeChannel, which puts a channel in busy_, and a delayed task under that
 * channel's name later hands it to FreeChannel, which moves it to idle_. Awake has to read the
 * stored values before Start applies them to the music source and the switch pictures. The current
 * music clip is kept outside the instance, so destroying a manager does not clear it.
 */
#include "frame/audio/au_manager.h"

#include <algorithm>

#include "frame/common_ext.h"
#include "frame/delay_scheduler.h"
#include "frame/game_globals.h"
#include "frame/ports.h"
#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/data/settings.h"
#include "platform/data/stored.h"
#include "platform/data/template.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/render/render.h"
#include "platform/ui/graphic.h"

namespace frame {

namespace {

// The three switches, 1 on and 0 off.
platform::Stored<float> storedSound{std::string(AuManager::kSoundKey), 1.0f};
platform::Stored<float> storedMusic{std::string(AuManager::kMusicKey), 1.0f};
platform::Stored<float> storedVibrate{std::string(AuManager::kVibrateKey), 1.0f};

// Allocated once and never deleted, so it stays usable while other statics are being destroyed at
// exit.
platform::Ref<AuManager>& InstanceRef() {
  static auto* ref = new platform::Ref<AuManager>();
  return *ref;
}

// Reset empties the pointer but leaves the slot itself in place, so references returned from here
// stay valid.
std::shared_ptr<platform::AudioClip>& CurrentMusicSlot() {
  static auto* clip = new std::shared_ptr<platform::AudioClip>();
  static platform::ResetOnUse reset;
  reset.Use([] { AuManager::Reset(); });
  return *clip;
}

// Channel serials are unique for the process.
int NextChannelSerial() {
  // Incremented before use, so the first channel is AuChannel1. The name is also the key of the
  // channel's delayed task, so a repeated serial would let one channel cancel or free another.
  static int counter = 0;
  return ++counter;
}

// Returns null after the warning, so callers still have to test the result; `what` names the call
// that was dropped.
AuManager* Require(std::string_view what) {
  AuManager* m = AuManager::Instance();
  if (!m) platform::Log::Warning("AuManager: " + std::string(what) + " before the audio manager exists");
  return m;
}

}  // namespace

AuManager* AuManager::Instance() {
  return InstanceRef().Get();
}

const std::shared_ptr<platform::AudioClip>& AuManager::CurrentMusic() {
  return CurrentMusicSlot();
}

void AuManager::Reset() {
  CurrentMusicSlot().reset();
}

void AuManager::Awake() {
  // The manager that woke last becomes the instance.
  InstanceRef() = platform::Ref<AuManager>(this);
  sound_ = storedSound.Get();
  music_ = storedMusic.Get();
  vibrate_ = storedVibrate.Get();
}

void AuManager::Start() {
  SetSoundStatus();
  SetMusicStatus();
  SetVibrateStatus();
}

void AuManager::OnDestroy() {
  // A manager that a later one has replaced must not clear the newer reference. The second test
  // also clears a reference that already reads as empty.
  if (InstanceRef().Get() == this || !InstanceRef().Get()) {
    InstanceRef().Reset();
  }
}

void AuManager::PlaySound(std::string_view name, float pitch, SoundCallback cbk) {
  AuManager* m = Require("PlaySound");
  // These early returns never call the callback, whereas a clip that fails to load reports false
  // through Play.
  if (!m || !On(m->sound_) || ports::ACC()) return;
  // A leading slash replaces the sounds folder: "/fx/coin" loads "fx/coin", while "coin" loads
  // "sounds/coin". The empty test comes first because front() on an empty view is undefined.
  const std::string path = !name.empty() && name.front() == '/'
                               ? std::string(name.substr(1))
                               : std::string(kSoundFolder) + std::string(name);
  m->Play(GameGlobals::LoadRes<platform::AudioClip>(path), pitch, std::move(cbk));
}

void AuManager::PlaySoundTap() {
  PlaySound(kTapSound, 1, nullptr);
}

void AuManager::PlayClip(std::shared_ptr<platform::AudioClip> clip) {
  if (AuManager* m = Require("PlayClip")) m->Play(std::move(clip), 1, nullptr);
}

void AuManager::Play(std::shared_ptr<platform::AudioClip> clip, float pitch, SoundCallback cbk) {
  if (!On(sound_)) return;
  if (!clip) {
    if (cbk) cbk(false);
    return;
  }
  AudioChannel channel = TakeChannel();
  platform::AudioSource* source = channel.source.Get();
  if (!source) {
    // The channel's source was destroyed with something else; it cannot play.
    FreeChannel(channel.name);
    if (cbk) cbk(false);
    return;
  }
  // Set for each sound, because a reused channel still has the pitch of its previous one.
  source->SetPitch(pitch);
  source->PlayOneShot(clip, 1.0f);
  platform::Ref<AuManager> self(this);
  const std::string name = channel.name;
  // Scheduled under the channel's name so that TakeChannel can cancel it; a leftover task would
  // free the channel in the middle of the next sound. If the manager is gone by then, only the
  // freeing is skipped and the callback still gets true.
  DelayScheduler::Schedule(name, static_cast<float>(clip->LengthSeconds()), [self, name, cbk] {
    if (AuManager* m = self.Get()) m->FreeChannel(name);
    if (cbk) cbk(true);
  });
}

AudioChannel AuManager::TakeChannel() {
  const bool fast = ports::ACC();
  AudioChannel channel;
  const int limit = fast ? kFastChannelLimit : kChannelLimit;
  // In fast mode an idle channel is taken only when none is busy. With 3 idle and 1 busy, the
  // limit of 1 is already reached, so the busy one is cut off instead of a second one starting.
  if (!idle_.empty() && (!fast || busy_.empty())) {
    channel = idle_.front();
    idle_.pop_front();
  } else if (static_cast<int>(busy_.size()) < limit) {
    channel.source = gameObject().AddComponent<platform::AudioSource>();
    channel.name = std::string(kChannelPrefix) + std::to_string(NextChannelSerial());
  } else {
    // Channels are appended as they start, so the front one is the oldest.
    channel = busy_.front();
    busy_.erase(busy_.begin());
    if (platform::AudioSource* s = channel.source.Get()) s->Stop();
    DelayScheduler::StopSchedule(channel.name);
  }
  busy_.push_back(channel);
  return channel;
}

void AuManager::FreeChannel(const std::string& name) {
  auto it = std::find_if(busy_.begin(), busy_.end(), [&](const AudioChannel& c) { return c.name == name; });
  // The name may already be gone from busy_; then there is nothing to free.
  if (it == busy_.end()) return;
  AudioChannel channel = *it;
  busy_.erase(it);
  // A channel whose source was destroyed is dropped here, which lets TakeChannel create a new one
  // in its place.
  if (channel.source) idle_.push_back(channel);
}

void AuManager::PlayMusic(std::string_view name) {
  AuManager* m = Require("PlayMusic");
  if (!m) return;
  auto clip = GameGlobals::LoadRes<platform::AudioClip>(std::string(kSoundFolder) + std::string(name));
  auto& current = CurrentMusicSlot();
  // Compares the clips themselves, not the pointers, so loading the same music again does not
  // restart it. A failed load leaves the current music playing.
  if (!clip || (current && *current == *clip)) return;
  platform::AudioSource* source = m->musicSource.Get();
  if (!source) {
    platform::Log::Warning("AuManager: no music source to play " + std::string(name));
    return;
  }
  source->Stop();
  source->clip = clip;
  source->loop = true;
  source->Play();
  // Recorded only once playback has started, so a call that found no music source can be repeated
  // with the same name.
  current = clip;
}

bool AuManager::IsSoundMuted() {
  AuManager* m = Require("IsSoundMuted");
  // With no manager, sound counts as muted, and IsVibrate likewise answers false.
  return !m || !On(m->sound_);
}

bool AuManager::IsVibrate() {
  AuManager* m = Require("IsVibrate");
  return m && On(m->vibrate_);
}

void AuManager::Pause() {
  AuManager* m = Require("Pause");
  // Only the volume drops, so the clip runs on silently and Resume does not pick up where Pause
  // came.
  if (m && m->musicSource) m->musicSource->SetVolume(0);
}

void AuManager::Resume() {
  AuManager* m = Require("Resume");
  if (m && m->musicSource) m->musicSource->SetVolume(m->music_);
}

float AuManager::Toggled(float current, int status) {
  if (status == -1) return On(current) ? 0.0f : 1.0f;
  return static_cast<float>(status);
}

void AuManager::ChangeSoundStatus(int status) {
  sound_ = Toggled(sound_, status);
  storedSound.Set(sound_);
  SetSoundStatus();
}

void AuManager::ChangeMusicStatus(int status) {
  music_ = Toggled(music_, status);
  storedMusic.Set(music_);
  SetMusicStatus();
}

void AuManager::ChangeVibrateStatus(int status) {
  vibrate_ = Toggled(vibrate_, status);
  storedVibrate.Set(vibrate_);
  SetVibrateStatus();
}

// Applies the status at once, so images handed over late show the present value.
void AuManager::SetImgSound(std::optional<ImageList> list) {
  imgSound_ = std::move(list);
  SetSoundStatus();
}

void AuManager::SetImgMusic(std::optional<ImageList> list) {
  imgMusic_ = std::move(list);
  SetMusicStatus();
}

void AuManager::SetImgVibrate(std::optional<ImageList> list) {
  imgVibrate_ = std::move(list);
  SetVibrateStatus();
}

void AuManager::SetSoundStatus() {
  // Stopped channels stay busy until their finish tasks free them.
  for (const AudioChannel& c : busy_) {
    if (platform::AudioSource* s = c.source.Get()) s->Stop();
  }
  ShowSwitch(imgSound_, kSoundPicture, sound_);
}

void AuManager::SetMusicStatus() {
  if (platform::AudioSource* s = musicSource.Get()) s->SetVolume(music_);
  ShowSwitch(imgMusic_, kMusicPicture, music_);
}

void AuManager::SetVibrateStatus() {
  ShowSwitch(imgVibrate_, kVibratePicture, vibrate_);
}

void AuManager::ShowSwitch(const std::optional<ImageList>& images, std::string_view picture, float value) {
  // Without a list no sprite is loaded. With one, the sound switch at 1 loads "ui/switch/sound_on"
  // and at 0 "ui/switch/sound_off".
  if (!images) return;
  auto sprite =
      GameGlobals::LoadSprite(std::string(picture) + std::string(On(value) ? kOnSuffix : kOffSuffix));
  for (const auto& ref : images->List()) {
    if (platform::Image* image = ref.Get()) image->SetSprite(sprite);
  }
}

void AuManager::Bind(platform::Binding<AuManager>& b) {
  b.Field("musicSource", &AuManager::musicSource);
}
BG_REGISTER_COMPONENT(AuManager);

}  // namespace frame
