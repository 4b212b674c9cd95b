/*
 * Plays clips on a pool of audio sources owned by one manager, which is found or created on
 * demand, and sends haptic impacts while vibration is on. Sources in sources_ are reused once they
 * stop playing; those given to OnPlayingDestroy sit in a separate list, and Update destroys them
 * when they finish. The background music has no field of its own: it is the pooled source whose
 * clip equals ports::Bgm().
 */
#include "frame/audio/game_audio_manager.h"

#include <algorithm>

#include "frame/delay_scheduler.h"
#include "frame/ports.h"
#include "platform/data/template.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/media/haptics.h"

namespace frame {

namespace {

platform::Ref<GameAudioManager>& ManagerRef() {
  static auto* ref = new platform::Ref<GameAudioManager>();
  return *ref;
}

platform::Ref<VibrationController>& VibrationRef() {
  static auto* ref = new platform::Ref<VibrationController>();
  return *ref;
}

bool SameClip(const std::shared_ptr<platform::AudioClip>& a, const std::shared_ptr<platform::AudioClip>& b) {
  // Two null clips do not match, so GetAS with no clip finds nothing rather than a source without
  // a clip.
  return a && b && *a == *b;
}

}  // namespace

void PlayingClip::Stop() const {
  // The source may be gone by the time a delayed stop runs.
  if (platform::AudioSource* s = source.Get()) {
    s->loop = false;
    s->Stop();
  }
}

GameAudioManager& GameAudioManager::Instance() {
  auto& ref = ManagerRef();
  // Reads as empty once the manager is destroyed; the next call then searches the scene and,
  // failing that, builds a new one.
  if (GameAudioManager* m = ref.Get()) return *m;
  if (auto* found = platform::FindObjectOfType<GameAudioManager>()) {
    ref = platform::Ref<GameAudioManager>(found);
    return *found;
  }
  platform::GameObject* go = platform::GameObject::Create(std::string(kObjectName));
  auto* made = go->AddComponent<GameAudioManager>();
  // Keeps the manager and its pool alive across scene changes.
  platform::DontDestroyOnLoad(go);
  ref = platform::Ref<GameAudioManager>(made);
  return *made;
}

void GameAudioManager::Play(const Clip& clip) {
  Play(clip, 1.0f);
}

platform::AudioSource* GameAudioManager::Play(const Clip& clip, float volume) {
  // Returns before Instance, so a muted or empty request creates no manager; the other overloads
  // test for this null.
  if (!ports::SoundOn() || !clip) return nullptr;
  GameAudioManager& m = Instance();
  for (const auto& ref : m.sources_) {
    platform::AudioSource* s = ref.Get();
    // Skips destroyed and busy sources. If all are playing, a new one joins the pool, so three
    // overlapping clips leave three sources for later reuse.
    if (!s || s->isPlaying()) continue;
    s->clip = clip;
    s->PlayOneShot(clip, volume);
    return s;
  }
  auto* s = m.AddComponent<platform::AudioSource>();
  m.sources_.emplace_back(s);
  s->clip = clip;
  s->SetVolume(volume);
  s->PlayOneShot(clip, volume);
  return s;
}

void GameAudioManager::Play(const Clip& clip, float volume, bool loop) {
  if (platform::AudioSource* s = Play(clip, volume)) {
    s->loop = loop;
    s->Play();
  }
}

void GameAudioManager::Play(const Clip& clip, float volume, bool loop, float time) {
  platform::AudioSource* s = Play(clip, volume);
  if (!s) return;
  s->loop = loop;
  s->Play();
  std::function<void()> stop = [playing = PlayingClip{s}] { playing.Stop(); };
  // The port's timer takes precedence when one is set; otherwise DelayScheduler runs the stop.
  if (ports::AddEvent.IsSet())
    ports::AddEvent(time, std::move(stop));
  else
    DelayScheduler::Schedule(time, std::move(stop));
}

platform::AudioSource* GameAudioManager::GetAS(const Clip& clip) {
  for (const auto& ref : Instance().sources_) {
    platform::AudioSource* s = ref.Get();
    if (s && SameClip(s->clip, clip)) return s;
  }
  return nullptr;
}

platform::AudioSource* GameAudioManager::GetBGM() {
  return GetAS(ports::Bgm());
}

void GameAudioManager::PauseBGM() {
  if (platform::AudioSource* s = GetBGM()) s->Stop();
}

void GameAudioManager::ResumeBGM() {
  const Clip bgm = ports::Bgm();
  platform::AudioSource* s = GetAS(bgm);
  if (!ports::SoundOn()) return;
  // No pooled source holds the music yet, so it is started as a loop; otherwise the source found
  // is played again.
  if (!s) {
    Play(bgm, 1.0f, true);
  } else {
    s->Play();
  }
}

void GameAudioManager::OnPlayingDestroy(const Clip& clip) {
  OnPlayingDestroy(Instance().AddComponent<platform::AudioSource>(), clip);
}

void GameAudioManager::OnPlayingDestroy(platform::AudioSource* source, const Clip& clip) {
  if (!source) return;
  // Kept out of sources_, so Play cannot pick a source that Update is about to destroy.
  Instance().destroyPlayingSources_.emplace_back(source);
  source->clip = clip;
  source->PlayOneShot(clip);
}

void GameAudioManager::OnPlayingDestroy(const Clip& clip, float volume) {
  auto* s = Instance().AddComponent<platform::AudioSource>();
  s->SetVolume(volume);
  OnPlayingDestroy(s, clip);
}

void GameAudioManager::Update() {
  // Returning true removes the entry: at once for a source already gone, and after destroying one
  // that has finished.
  std::erase_if(destroyPlayingSources_, [](const platform::Ref<platform::AudioSource>& ref) {
    platform::AudioSource* s = ref.Get();
    if (!s) return true;
    if (s->isPlaying()) return false;
    platform::Destroy(s);
    return true;
  });
}

VibrationController* VibrationController::instance() {
  // Null until a controller has woken.
  return VibrationRef().Get();
}

void VibrationController::Impact() {
  if (vibrate) platform::CurrentHaptics().LightImpact();
}

void VibrationController::Awake() {
  VibrationRef() = platform::Ref<VibrationController>(this);
  platform::CurrentHaptics().Setup();
}

void VibrationController::OnDestroy() {
  // Pairs with the Setup call in Awake.
  platform::CurrentHaptics().Release();
}

BG_REGISTER_COMPONENT(GameAudioManager);

void VibrationController::Bind(platform::Binding<VibrationController>& b) {
  b.Field("vibrate", &VibrationController::vibrate);
}
BG_REGISTER_COMPONENT(VibrationController);

}  // namespace frame
