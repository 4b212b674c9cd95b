#pragma once
// The reward views' sound player: short sounds on pooled sources that go back to the pool once
// their clip has played out (a game-time reward timer tells when), and one looping music source.
// Sounds are named by SoundName and found in the audio rows of the scene-view resource table.
// Separate from the game's own audio; it only shares the platform's sources.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/data/json.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"

namespace reward {

enum class SoundName : std::int32_t {
  GameAward = 0,
  GameCancel = 1,
  GameEnsure = 2,
  GameScratchComplete = 3,
  GameScratching = 4,
  GameSettle = 5,
  GameSlotStop = 6,
  GameWheel = 7,
  OnlineShopReward = 8,
};
BG_ENUM(SoundName, GameAward, GameCancel, GameEnsure, GameScratchComplete, GameScratching, GameSettle,
        GameSlotStop, GameWheel, OnlineShopReward)

// The value name callers pass to SoundPlay.
std::string SoundNameText(SoundName name);

enum class SoundType : std::int32_t { mp3 = 0, ogg = 1, wav = 2 };
BG_ENUM(SoundType, mp3, ogg, wav)

// One audio row of the resource table; `format` is informative only.
struct SDKAudioConfig {
  SoundName name = SoundName::GameAward;
  SoundType format = SoundType::mp3;
  std::shared_ptr<platform::AudioClip> clip;
};

// The audio rows of the scene-view resource table (SDKResConfig's `audioConfig`, loaded with the
// table); a source set through SetSource answers instead.
class SDKAudioTable {
 public:
  // Null when the table is missing (it logs an error and is tried again next time).
  using Source = std::function<const std::vector<SDKAudioConfig>*()>;

  static const std::vector<SDKAudioConfig>* Rows();
  // Null restores the table's rows.
  static void SetSource(Source source);
  // Restores the table's rows (tests).
  static void Reset();
};

class AudioManager : public platform::Component {
 public:
  // The one player; reads as absent once its object is gone.
  static platform::Ref<AudioManager> Instance;
  // Object name the reward layer's host gives the player's object.
  static constexpr std::string_view kObjectName = "QnAudioManager";
  // Music on this player survives SoundClear; music on the once player does not.
  static constexpr std::string_view kOnceAudioPlayerName = "OnceAudioPlayer";

  platform::Ref<platform::AudioSource> BGMAudioSource;
  platform::Ref<platform::AudioSource> lastAudioSource;
  std::map<int, std::int32_t> audioTimeDic;  // source instance id -> timer that returns it
  std::map<std::string, std::shared_ptr<platform::AudioClip>> audioClipDic;
  std::vector<platform::Ref<platform::AudioSource>> audioSourceArr;  // idle sources, last used first
  const std::string LoopAudioPlayerName = "LoopAudioPlayer";

  void Awake() override;
  void OnDestroy() override;

  void SoundPlay(const std::string& audioname, float volume);
  void SoundStop(const std::string& audioname);
  // Pauses the most recently started sound; the name is not used.
  void SoundPause(const std::string& audioname);
  // Every audio source in the scene, the game's too.
  void SoundAllPause();
  // Stops and forgets everything but the looping music player.
  void SoundClear();

  void BGMPlay(const std::optional<std::string>& bgmname, float volume, bool isLoop);
  void PlayLoopBGMAudioClip(const std::shared_ptr<platform::AudioClip>& clip, float volume,
                            const std::optional<std::string>& name = std::nullopt);
  void PlayOnceBGMAudioClip(const std::shared_ptr<platform::AudioClip>& clip, float volume,
                            const std::optional<std::string>& name = std::nullopt);
  // Music always loops; isloop is kept for callers and not used.
  void PlayBGMAudioClip(const std::shared_ptr<platform::AudioClip>& clip, float volume, bool isloop,
                        const std::string& name);
  void BGMStop();
  void BGMPause();
  void BGMUnPause();
  void BGMReplay();
  void BGMSetVolume(float volume);

  std::shared_ptr<platform::AudioClip> GetAudioClip(const std::string& audioname);
  void PlayClip(const std::shared_ptr<platform::AudioClip>& clip, float volume, const std::string& name);
  void PlayClipEndDestroy(float audioLength, platform::AudioSource& audioSource);

 private:
  platform::AudioSource* TakeSource();
  void ForgetTimer(platform::AudioSource& source);
};

}  // namespace reward
