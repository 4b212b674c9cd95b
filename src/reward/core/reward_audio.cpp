/*
 * Plays the reward layer's short sounds on a pool of reusable audio sources and its music on a
 * separate source. SoundPlay resolves a name to a clip through the cache and the audio rows, takes
 * an idle source or creates one, and sets a timer from the clip's length; when it fires, the
 * source returns to the pool. A sound's source is thus either idle in audioSourceArr or in use
 * with an entry in audioTimeDic. Music has no timer and is reached through BGMAudioSource.
 */
#include "reward/core/reward_audio.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "reward/core/sdk_res_config.h"
#include "reward/core/timer_manager.h"

namespace reward {

platform::Ref<AudioManager> AudioManager::Instance;

// The cast to an unsigned index turns negative values into huge ones, so one comparison rejects
// both ends: 6 gives "GameSlotStop", while 9 and -1 give "9" and "-1". The array order has to
// match the enumerator values.
std::string SoundNameText(SoundName name) {
  static constexpr std::string_view kNames[] = {"GameAward",           "GameCancel",     "GameEnsure",
                                                "GameScratchComplete", "GameScratching", "GameSettle",
                                                "GameSlotStop",        "GameWheel",      "OnlineShopReward"};
  const auto index = static_cast<std::size_t>(name);
  return index < std::size(kNames) ? std::string(kNames[index])
                                   : std::to_string(static_cast<std::int32_t>(name));
}

namespace {

struct TableState {
  SDKAudioTable::Source source;
};

TableState& State() {
  static auto* state = new TableState();
  static platform::ResetOnUse reset;
  reset.Use([] { SDKAudioTable::Reset(); });
  return *state;
}

}  // namespace

const std::vector<SDKAudioConfig>* SDKAudioTable::Rows() {
  TableState& state = State();
  // A set source answers alone: when it returns null, the resource table is not tried.
  if (state.source) return state.source();
  SDKResConfig* table = SDKResConfig::Instance();
  return table ? &table->audioConfig : nullptr;
}

void SDKAudioTable::SetSource(Source source) {
  State().source = std::move(source);
}

void SDKAudioTable::Reset() {
  State().source = nullptr;
}

void AudioManager::Awake() {
  // A second player destroys its own object and returns before touching Instance, so the first one
  // stays in charge.
  if (Instance && Instance.Get() != this) {
    platform::Destroy(&gameObject());
    return;
  }
  Instance = this;
  platform::DontDestroyOnLoad(&gameObject());
}

void AudioManager::OnDestroy() {
  // The return timers point at this player; none may outlive it.
  for (const auto& entry : audioTimeDic) TimerManager::Instance().DeleteTimer(entry.second);
  audioTimeDic.clear();
  // A rejected duplicate must not clear the reference to the surviving player.
  if (Instance.Get() == this) Instance = nullptr;
}

std::shared_ptr<platform::AudioClip> AudioManager::GetAudioClip(const std::string& audioname) {
  if (auto it = audioClipDic.find(audioname); it != audioClipDic.end()) return it->second;
  std::shared_ptr<platform::AudioClip> clip;
  if (const std::vector<SDKAudioConfig>* rows = SDKAudioTable::Rows()) {
    // The later of two rows with one name wins.
    for (const SDKAudioConfig& row : *rows) {
      if (SoundNameText(row.name) == audioname) clip = row.clip;
    }
  }
  // Only found clips are cached; a missing name searches the rows again on the next call. A cached
  // clip keeps answering after SetSource until SoundClear empties the cache.
  if (clip) audioClipDic[audioname] = clip;
  return clip;
}

void AudioManager::SoundPlay(const std::string& audioname, float volume) {
  if (auto clip = GetAudioClip(audioname)) PlayClip(clip, volume, audioname);
}

platform::AudioSource* AudioManager::TakeSource() {
  // Pooled references can outlive their objects, and dead ones are dropped on the way: with a live
  // A below a dead B, B is popped and discarded, then A is returned.
  while (!audioSourceArr.empty()) {
    platform::Ref<platform::AudioSource> last = audioSourceArr.back();
    audioSourceArr.pop_back();
    if (platform::AudioSource* source = last.Get()) return source;
  }
  platform::GameObject* child = platform::GameObject::Create("AudioSource", &transform());
  return child->AddComponent<platform::AudioSource>();
}

void AudioManager::PlayClip(const std::shared_ptr<platform::AudioClip>& clip, float volume,
                            const std::string& name) {
  if (!clip) return;
  platform::AudioSource* source = TakeSource();
  PlayClipEndDestroy(static_cast<float>(clip->LengthSeconds()), *source);
  // A pooled source still carries the name, volume and clip of its last sound, so everything is
  // set again before Play. SoundStop later finds the sound by this object name.
  source->gameObject().SetName(name);
  source->SetPitch(1.0f);
  source->SetVolume(volume);
  source->clip = clip;
  source->Play();
  lastAudioSource = source;
}

void AudioManager::PlayClipEndDestroy(float audioLength, platform::AudioSource& audioSource) {
  // A source has one timer at most; a leftover one would put it back in the pool while the new
  // clip still plays.
  ForgetTimer(audioSource);
  const int id = audioSource.GetInstanceID();
  // The callback keeps a reference instead of a pointer, so a source destroyed before the timer
  // fires is not pooled.
  platform::Ref<platform::AudioSource> ref(audioSource);
  const std::int32_t tid = TimerManager::Instance().CallActionDelta(
      [this, id, ref] {
        audioTimeDic.erase(id);
        if (ref) audioSourceArr.push_back(ref);
      },
      1.0f, 1, audioLength);
  audioTimeDic[id] = tid;
}

void AudioManager::ForgetTimer(platform::AudioSource& source) {
  auto it = audioTimeDic.find(source.GetInstanceID());
  if (it == audioTimeDic.end()) return;
  TimerManager::Instance().DeleteTimer(it->second);
  audioTimeDic.erase(it);
}

void AudioManager::SoundStop(const std::string& audioname) {
  for (platform::AudioSource* source : gameObject().GetComponentsInChildren<platform::AudioSource>(true)) {
    if (source->gameObject().name() != audioname) continue;
    // An idle source keeps the name of its last sound; stopping it would leave a dead pool entry
    // and the playing one running.
    const bool idle = std::any_of(audioSourceArr.begin(), audioSourceArr.end(),
                                  [source](const auto& pooled) { return pooled.Get() == source; });
    if (idle) continue;
    // The timer goes first, while the source can still give the id that audioTimeDic is keyed by.
    // Only the first playing match is stopped; another sound of the same name plays on.
    ForgetTimer(*source);
    source->Stop();
    platform::Destroy(&source->gameObject());
    return;
  }
}

void AudioManager::SoundPause(const std::string& audioname) {
  (void)audioname;
  if (platform::AudioSource* source = lastAudioSource.Get()) source->Pause();
}

void AudioManager::SoundAllPause() {
  for (platform::AudioSource* source : platform::FindObjectsOfType<platform::AudioSource>()) source->Pause();
}

void AudioManager::SoundClear() {
  for (platform::AudioSource* source : gameObject().GetComponentsInChildren<platform::AudioSource>(true)) {
    ForgetTimer(*source);
    // The test is on the object name, so looping music started under a custom name is destroyed
    // with the sounds.
    if (source->gameObject().name() == LoopAudioPlayerName) continue;
    source->Stop();
    platform::Destroy(&source->gameObject());
  }
  // The pooled sources were destroyed above, so their references go too. Dropping the clips makes
  // the next play read the rows again.
  audioClipDic = {};
  audioSourceArr = {};
}

void AudioManager::BGMPlay(const std::optional<std::string>& bgmname, float volume, bool isLoop) {
  // The old music stops before the name and clip are checked, so a missing name or an unknown clip
  // leaves silence.
  BGMStop();
  if (!bgmname) return;
  auto clip = GetAudioClip(*bgmname);
  if (!clip) return;
  // The flag only picks the object name, and with it whether SoundClear spares the music.
  if (isLoop) {
    PlayLoopBGMAudioClip(clip, volume);
  } else {
    PlayOnceBGMAudioClip(clip, volume);
  }
}

void AudioManager::PlayLoopBGMAudioClip(const std::shared_ptr<platform::AudioClip>& clip, float volume,
                                        const std::optional<std::string>& name) {
  PlayBGMAudioClip(clip, volume, true, name.value_or(LoopAudioPlayerName));
}

void AudioManager::PlayOnceBGMAudioClip(const std::shared_ptr<platform::AudioClip>& clip, float volume,
                                        const std::optional<std::string>& name) {
  PlayBGMAudioClip(clip, volume, false, name.value_or(std::string(kOnceAudioPlayerName)));
}

void AudioManager::PlayBGMAudioClip(const std::shared_ptr<platform::AudioClip>& clip, float volume,
                                    bool isloop, const std::string& name) {
  (void)isloop;
  if (!clip) return;
  platform::GameObject* child = platform::GameObject::Create(name, &transform());
  auto* source = child->AddComponent<platform::AudioSource>();
  // A looping voice rather than the backend's music stream, which the game's own music holds.
  source->clip = clip;
  source->SetVolume(volume);
  source->loop = true;
  source->SetPitch(1.0f);
  source->Play();
  BGMAudioSource = source;
}

void AudioManager::BGMStop() {
  // The reference reads as null once the object is gone, so after SoundClear has destroyed the
  // once player this and the other BGM controls do nothing.
  platform::AudioSource* source = BGMAudioSource.Get();
  if (!source) return;
  source->Stop();
  platform::Destroy(&source->gameObject());
  BGMAudioSource = nullptr;
}

void AudioManager::BGMPause() {
  if (platform::AudioSource* source = BGMAudioSource.Get()) source->Pause();
}

void AudioManager::BGMUnPause() {
  if (platform::AudioSource* source = BGMAudioSource.Get()) source->UnPause();
}

void AudioManager::BGMReplay() {
  if (platform::AudioSource* source = BGMAudioSource.Get()) source->Play();
}

void AudioManager::BGMSetVolume(float volume) {
  if (platform::AudioSource* source = BGMAudioSource.Get()) source->SetVolume(volume);
}

}  // namespace reward
