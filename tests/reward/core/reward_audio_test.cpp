/*
 * Checks the sound player against a silent audio back-end that keeps a history of what was played.
 * SoundPlay looks a name up in the audio table, caches the clip found, takes an idle source from
 * audioSourceArr or makes one, and starts a timer noted in audioTimeDic under the source's
 * instance ID; when the timer fires, the source goes back to the pool. Music runs on sources of
 * its own outside this pool. The timers advance only when something ticks TimerManager, which is
 * the TimerTicker in the plain fixture and the host in the host tests.
 */
#include "reward/core/reward_audio.h"
#include "reward/core/install.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/platform_util.h"
#include "platform/core/engine.h"
#include "platform/data/files.h"
#include "platform/data/json.h"
#include "platform/data/resources.h"
#include "platform/java/java_messages.h"
#include "platform/java/simulated_android.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_silent.h"
#include "platform/media/audio_source.h"
#include "platform/platform.h"
#include "reward/core/config_manager.h"
#include "reward/core/frame_const.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_extends_res_config.h"
#include "reward/core/sdk_gaming.h"
#include "reward/core/sdk_res_config.h"
#include "reward/core/time_mgr.h"
#include "reward/core/timer_manager.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

using platform::AudioSource;
using reward::AudioManager;
using reward::SoundName;

// Ticks the game-time reward timers each frame, as the host object does.
class TimerTicker : public platform::Component {
 public:
  void Update() override { reward::TimerManager::Instance().DoUpdate(); }
};

class RewardAudioTest : public testsupport::EngineTest {
 protected:
  // scoped_ is declared ahead of mixer, so the silent back-end is already current when mixer is
  // bound to it. Swapping the two members would bind the reference before that back-end is
  // installed.
  RewardAudioTest()
      : scoped_(std::make_unique<platform::SilentAudioBackend>()),
        mixer(static_cast<platform::SilentAudioBackend&>(platform::CurrentAudio())) {
    platform::RegisterPlatformTypes();
    platform::InstallAudio(engine);
    platform::Files::SetAssetsPath(assets.path());
  }
  ~RewardAudioTest() override {
    // A destructor body runs before the members go, so the player is destroyed while its back-end
    // and its files still exist.
    if (AudioManager::Instance) platform::DestroyImmediate(&AudioManager::Instance->gameObject());
  }

  // Writes a real WAV tone, so the length given here is the time a source stays out of the pool.
  // Tables name the path without the .wav ending.
  void AddClip(const std::string& path, double seconds) {
    auto tone = platform::AudioClip::Tone(440, seconds, path);
    auto bytes = tone.Bytes();
    assets.Write(path + ".wav", std::string(bytes.begin(), bytes.end()));
  }
  void WriteTable(const std::string& rowsJson) {
    assets.Write("config/SDKResConfig.json", R"({"uiConfig": [], "audioConfig": )" + rowsJson + "}");
  }
  // The usual table: award 0.4 s, cancel 2 s, wheel 1 s.
  void StandardTable() {
    AddClip("audio/award", 0.4);
    AddClip("audio/cancel", 2.0);
    AddClip("audio/wheel", 1.0);
    // The GameWheel row says ogg although its file is a .wav. The clip is found by its path all
    // the same.
    WriteTable(R"([{"name": "GameAward", "format": "wav", "clip": "audio/award"},
                   {"name": "GameCancel", "format": "wav", "clip": "audio/cancel"},
                   {"name": "GameWheel", "format": "ogg", "clip": "audio/wheel"}])");
  }
  AudioManager& MakePlayer() {
    // Without a ticker the timers would stand still and no source would return to the pool.
    platform::GameObject::Create("Ticker")->AddComponent<TimerTicker>();
    platform::GameObject* go = platform::GameObject::Create(std::string(AudioManager::kObjectName));
    return *go->AddComponent<AudioManager>();
  }
  static std::vector<AudioSource*> Sources(const AudioManager& player) {
    // The true argument takes in inactive objects too, so idle and playing sources are counted
    // alike.
    return player.gameObject().GetComponentsInChildren<AudioSource>(true);
  }
  // Steps until `seconds` of game time have passed since `from`.
  void StepUntil(float from, float seconds) {
    while (platform::Time::time() - from < seconds) Step();
  }

 private:
  platform::ScopedAudioBackend scoped_;

 protected:
  platform::SilentAudioBackend& mixer;
  testsupport::ScopedTempDir assets;
};

TEST(SoundNameTest, TextsAreTheValueNames) {
  // The JSON text of the enum, with its quotes, is the yardstick, so the two spellings cannot
  // drift apart for the values 0 to 8.
  for (int i = 0; i <= 8; ++i) {
    const auto name = static_cast<SoundName>(i);
    EXPECT_EQ("\"" + reward::SoundNameText(name) + "\"", platform::json::Write(name)) << i;
  }
}

TEST_F(RewardAudioTest, SoundsTakePooledSourcesAndReturnAfterTheirLength) {
  StandardTable();
  AudioManager& player = MakePlayer();

  // Two sounds in one frame take two sources; a third while both play makes a third.
  player.SoundPlay("GameCancel", 1);
  player.SoundPlay("GameAward", 0.5f);
  ASSERT_EQ(Sources(player).size(), 2u);
  AudioSource* award = player.lastAudioSource.Get();
  ASSERT_NE(award, nullptr);
  EXPECT_EQ(award->gameObject().name(), "GameAward");
  EXPECT_FLOAT_EQ(award->volume(), 0.5f);
  EXPECT_TRUE(award->isPlaying());
  // One entry for each source that is out, holding the timer that will bring it back.
  EXPECT_EQ(player.audioTimeDic.size(), 2u);
  player.SoundPlay("GameWheel", 1);
  EXPECT_EQ(Sources(player).size(), 3u);
  AudioSource* wheel = player.lastAudioSource.Get();
  ASSERT_EQ(mixer.History().size(), 3u);
  EXPECT_EQ(mixer.History()[1].clipName, "award");
  EXPECT_FLOAT_EQ(mixer.History()[1].options.volume, 0.5f);

  // The 0.4 s sound comes back after 0.4 s of game time, not before.
  const float start = platform::Time::time();
  StepUntil(start, 0.35f);
  EXPECT_TRUE(player.audioSourceArr.empty());
  StepUntil(start, 0.45f);
  ASSERT_EQ(player.audioSourceArr.size(), 1u);
  EXPECT_EQ(player.audioSourceArr.back().Get(), award);
  // A returned source loses its timer entry, which leaves those of cancel and wheel.
  EXPECT_EQ(player.audioTimeDic.count(award->GetInstanceID()), 0u);
  EXPECT_EQ(player.audioTimeDic.size(), 2u);

  // The wheel (1 s) returns next; the most recently returned source is used first.
  StepUntil(start, 1.05f);
  ASSERT_EQ(player.audioSourceArr.size(), 2u);
  // The pool now holds award and then wheel, and is used from the back. The wheel's source is
  // renamed and its volume set again, while cancel (2 s) is still out.
  player.SoundPlay("GameAward", 1);
  EXPECT_EQ(player.lastAudioSource.Get(), wheel);
  EXPECT_EQ(wheel->gameObject().name(), "GameAward");
  EXPECT_FLOAT_EQ(wheel->volume(), 1.0f);
  EXPECT_EQ(Sources(player).size(), 3u);
  EXPECT_EQ(player.audioSourceArr.size(), 1u);
}

TEST_F(RewardAudioTest, PausedGameTimeHoldsSourcesOut) {
  StandardTable();
  AudioManager& player = MakePlayer();
  player.SoundPlay("GameAward", 1);
  platform::Time::SetTimeScale(0);
  // The 60 steps would be enough for the 0.4 s sound, since 30 suffice below, so it is the time
  // scale of 0 that holds the timer.
  Step(60);
  EXPECT_TRUE(player.audioSourceArr.empty());
  platform::Time::SetTimeScale(1);
  Step(30);
  EXPECT_EQ(player.audioSourceArr.size(), 1u);
}

TEST_F(RewardAudioTest, TableLookupTakesTheLaterRowAndCachesFoundClips) {
  AddClip("audio/first", 0.5);
  AddClip("audio/second", 0.5);
  AddClip("audio/settle", 0.5);
  // Two rows answer to GameSettle: the first by name and the third through the value 5. The later
  // one wins, so the clip played is second.
  WriteTable(R"([{"name": "GameSettle", "clip": "audio/first"},
                 {"name": "GameEnsure", "clip": "audio/settle"},
                 {"name": 5, "clip": "audio/second"},
                 {"name": "GameSlotStop", "clip": "audio/missing"}])");
  AudioManager& player = MakePlayer();
  player.SoundPlay("GameSettle", 1);
  ASSERT_EQ(mixer.History().size(), 1u);
  EXPECT_EQ(mixer.History()[0].clipName, "second");
  EXPECT_EQ(player.audioClipDic.count("GameSettle"), 1u);

  // A row whose clip cannot be loaded and a name without a row play nothing, quietly, and are
  // not cached.
  player.SoundPlay("GameSlotStop", 1);
  player.SoundPlay("GameWheel", 1);
  player.SoundPlay("NotASound", 1);
  EXPECT_EQ(mixer.History().size(), 1u);
  EXPECT_EQ(player.audioClipDic.size(), 1u);
  EXPECT_FALSE(logs.Contains("scene view resource table missing"));
}

TEST_F(RewardAudioTest, TheRowsAreTheSceneViewTablesAudioRowsLoadedOnce) {
  StandardTable();
  // Replaces the table just written while its clip files stay, so audio/award can still be loaded.
  assets.Write("config/SDKResConfig.json",
               R"({"uiConfig": [{"type": "Loading", "view": "reward/views/QnLoadingView"}],
                   "audioConfig": [{"name": "GameAward", "format": "wav", "clip": "audio/award"}]})");
  const std::vector<reward::SDKAudioConfig>* rows = reward::SDKAudioTable::Rows();
  ASSERT_NE(rows, nullptr);
  reward::SDKResConfig* table = reward::SDKResConfig::Instance();
  ASSERT_NE(table, nullptr);
  // The same address, not just equal rows: both readers share one loaded table.
  EXPECT_EQ(rows, &table->audioConfig);
  ASSERT_EQ(rows->size(), 1u);
  ASSERT_NE((*rows)[0].clip, nullptr);
  EXPECT_NEAR((*rows)[0].clip->LengthSeconds(), 0.4, 0.01);
  ASSERT_NE(table->GetConfig(reward::SceneType::Loading), nullptr);
  // A rewritten asset is not read again: one asset, one load.
  WriteTable("[]");
  EXPECT_EQ(reward::SDKAudioTable::Rows()->size(), 1u);
}

TEST_F(RewardAudioTest, ReplacedSourceIsReadOnlyOnCacheMisses) {
  auto rows = std::make_shared<std::vector<reward::SDKAudioConfig>>();
  rows->push_back({SoundName::GameEnsure, reward::SoundType::mp3,
                   std::make_shared<platform::AudioClip>(platform::AudioClip::Tone(220, 0.3, "ensure"))});
  int reads = 0;
  reward::SDKAudioTable::SetSource([&reads, rows] {
    ++reads;
    return rows.get();
  });
  AudioManager& player = MakePlayer();
  player.SoundPlay("GameEnsure", 1);
  player.SoundPlay("GameEnsure", 1);
  // The second play is answered from audioClipDic without asking the source.
  EXPECT_EQ(reads, 1);
  player.SoundPlay("GameAward", 1);
  player.SoundPlay("GameAward", 1);
  EXPECT_EQ(reads, 3);  // a missing sound is searched again each time
  ASSERT_EQ(mixer.History().size(), 2u);
  EXPECT_EQ(mixer.History()[1].clipName, "ensure");
}

TEST_F(RewardAudioTest, MissingTableIsLoggedAndTriedAgain) {
  AudioManager& player = MakePlayer();
  player.SoundPlay("GameAward", 1);
  EXPECT_TRUE(logs.Contains("scene view resource table missing"));
  EXPECT_TRUE(mixer.History().empty());
  // The cache is cleared so that the table written next is looked for afresh. The player itself
  // must not hold on to the earlier miss.
  platform::Resources::ClearCache();
  StandardTable();
  player.SoundPlay("GameAward", 1);
  EXPECT_EQ(mixer.History().size(), 1u);
}

TEST_F(RewardAudioTest, SoundStopEndsTheFirstPlayingSourceOfTheName) {
  StandardTable();
  AudioManager& player = MakePlayer();
  player.SoundPlay("GameAward", 1);  // returns to the pool, still named GameAward
  Step(30);
  ASSERT_EQ(player.audioSourceArr.size(), 1u);
  player.SoundPlay("GameCancel", 1);  // takes the idle source
  player.SoundPlay("GameCancel", 1);
  player.SoundPlay("GameAward", 1);
  ASSERT_EQ(Sources(player).size(), 3u);
  std::vector<AudioSource*> before = Sources(player);
  // The first source began as the award, went back to the pool and now carries the cancel sound;
  // the second was made for the other cancel.
  AudioSource* firstCancel = before[0];
  AudioSource* secondCancel = before[1];
  ASSERT_EQ(firstCancel->gameObject().name(), "GameCancel");
  // Read beforehand, because SoundStop removes the entry.
  const std::int32_t firstTimer = player.audioTimeDic.at(firstCancel->GetInstanceID());

  // Stopping also destroys the source: its timer is cancelled at once, so that it cannot return a
  // dead source to the pool, and the object is gone after the next step.
  player.SoundStop("GameCancel");
  EXPECT_FALSE(firstCancel->isPlaying());
  EXPECT_TRUE(secondCancel->isPlaying());
  EXPECT_FALSE(reward::TimerManager::Instance().ContainTimer(firstTimer));
  EXPECT_EQ(player.audioTimeDic.count(firstCancel->GetInstanceID()), 0u);
  Step();
  EXPECT_EQ(Sources(player).size(), 2u);
  // The stopped source never comes back; the others do.
  Step(150);
  EXPECT_EQ(player.audioSourceArr.size(), 2u);
  for (const auto& pooled : player.audioSourceArr) EXPECT_NE(pooled.Get(), nullptr);

  // An idle source that still carries the name is left alone.
  player.SoundStop("GameAward");
  Step();
  EXPECT_EQ(Sources(player).size(), 2u);
  EXPECT_EQ(player.audioSourceArr.size(), 2u);
}

TEST_F(RewardAudioTest, SoundClearKeepsOnlyTheLoopMusic) {
  StandardTable();
  AudioManager& player = MakePlayer();
  player.SoundPlay("GameAward", 1);
  Step(30);
  player.SoundPlay("GameCancel", 1);
  player.SoundPlay("GameWheel", 1);
  auto loopClip = player.GetAudioClip("GameWheel");
  player.PlayLoopBGMAudioClip(loopClip, 0.7f);
  AudioSource* loopMusic = player.BGMAudioSource.Get();
  // Starting the once player moves BGMAudioSource on to it but leaves the loop player running, so
  // two music sources exist here.
  player.PlayOnceBGMAudioClip(loopClip, 0.7f);
  AudioSource* onceMusic = player.BGMAudioSource.Get();
  ASSERT_NE(loopMusic, nullptr);
  ASSERT_NE(onceMusic, nullptr);
  EXPECT_TRUE(onceMusic->loop);  // music always loops

  // At this moment the award source has been reused for cancel, wheel has its own, and both timers
  // are still open.
  player.SoundClear();
  EXPECT_TRUE(player.audioTimeDic.empty());
  EXPECT_TRUE(player.audioClipDic.empty());
  EXPECT_TRUE(player.audioSourceArr.empty());
  Step();
  std::vector<AudioSource*> left = Sources(player);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0], loopMusic);
  EXPECT_TRUE(loopMusic->isPlaying());
  EXPECT_EQ(player.BGMAudioSource.Get(), nullptr);  // it held the once player

  // The timers went with the sources; new sounds start from a fresh pool.
  Step(150);
  // 150 steps outlast the 2 s cancel sound, so a timer left over would have put something into the
  // pool by now.
  EXPECT_TRUE(player.audioSourceArr.empty());
  player.SoundPlay("GameAward", 1);
  // The loop music and the one new source.
  EXPECT_EQ(Sources(player).size(), 2u);
}

TEST_F(RewardAudioTest, MusicControls) {
  StandardTable();
  AudioManager& player = MakePlayer();
  // Without music these do nothing.
  player.BGMStop();
  player.BGMPause();
  player.BGMUnPause();
  player.BGMReplay();
  player.BGMSetVolume(0.2f);
  EXPECT_TRUE(Sources(player).empty());

  // The last argument picks the player object: true gives the one named LoopAudioPlayerName, false
  // the one named kOnceAudioPlayerName, as seen further down.
  player.BGMPlay(std::string("GameCancel"), 0.6f, true);
  AudioSource* music = player.BGMAudioSource.Get();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->gameObject().name(), player.LoopAudioPlayerName);
  EXPECT_TRUE(music->loop);
  EXPECT_FLOAT_EQ(music->volume(), 0.6f);
  Step(150);  // longer than the clip: it loops
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(player.audioSourceArr.empty());  // music is not pooled

  player.BGMPause();
  EXPECT_FALSE(music->isPlaying());
  player.BGMUnPause();
  EXPECT_TRUE(music->isPlaying());
  player.BGMSetVolume(0.3f);
  EXPECT_FLOAT_EQ(music->volume(), 0.3f);
  // Moves playback on, so that the small time after the replay is a real jump back.
  Step(10);
  player.BGMReplay();
  EXPECT_LT(music->time(), 0.01f);

  // A new track replaces the old one; one that is not found leaves no music.
  player.BGMPlay(std::string("GameWheel"), 1, false);
  // The replaced player is gone only after a frame, so the sources are counted after a step.
  Step();
  ASSERT_EQ(Sources(player).size(), 1u);
  EXPECT_EQ(Sources(player)[0]->gameObject().name(), AudioManager::kOnceAudioPlayerName);
  player.BGMPlay(std::string("NotASound"), 1, true);
  Step();
  EXPECT_TRUE(Sources(player).empty());
  EXPECT_EQ(player.BGMAudioSource.Get(), nullptr);
  // Music has to play first, otherwise the empty name would have nothing to end.
  player.BGMPlay(std::string("GameWheel"), 1, true);
  player.BGMPlay(std::nullopt, 1, true);
  Step();
  EXPECT_TRUE(Sources(player).empty());
}

TEST_F(RewardAudioTest, PausesReachTheLastSoundOrEverySource) {
  StandardTable();
  AudioManager& player = MakePlayer();
  player.SoundPlay("GameCancel", 1);
  AudioSource* first = player.lastAudioSource.Get();
  player.SoundPlay("GameWheel", 1);
  AudioSource* last = player.lastAudioSource.Get();
  player.SoundPause("GameCancel");  // the name is not used
  EXPECT_TRUE(first->isPlaying());
  EXPECT_FALSE(last->isPlaying());

  // This source lies outside the player's object. SoundAllPause reaches it too, so a game's own
  // sounds are also affected by the call.
  auto* gameSource = platform::GameObject::Create("GameSound")->AddComponent<AudioSource>();
  gameSource->clip = player.GetAudioClip("GameCancel");
  gameSource->Play();
  player.SoundAllPause();
  EXPECT_FALSE(first->isPlaying());
  EXPECT_FALSE(gameSource->isPlaying());
}

TEST_F(RewardAudioTest, OnePlayerSurvivesSceneChanges) {
  StandardTable();
  AudioManager& player = MakePlayer();
  EXPECT_EQ(AudioManager::Instance.Get(), &player);
  platform::GameObject* second = platform::GameObject::Create("Another");
  // The newcomer's whole object is removed and Instance is left alone, so the first player stays
  // the one in use.
  second->AddComponent<AudioManager>();
  Step();
  EXPECT_EQ(platform::GameObject::Find("Another"), nullptr);
  EXPECT_EQ(AudioManager::Instance.Get(), &player);

  player.SoundPlay("GameCancel", 1);
  // A sound is under way during the change, and its source has to come through with the player.
  engine.LoadScene([] { platform::GameObject::Create("Other"); });
  Step();
  ASSERT_EQ(AudioManager::Instance.Get(), &player);
  EXPECT_EQ(Sources(player).size(), 1u);
}

TEST_F(RewardAudioTest, DestroyedPlayerLeavesNoTimers) {
  StandardTable();
  AudioManager& player = MakePlayer();
  player.SoundPlay("GameCancel", 1);
  // Taken before the destruction, since the map goes with the player.
  const std::int32_t timer = player.audioTimeDic.begin()->second;
  platform::DestroyImmediate(&player.gameObject());
  EXPECT_FALSE(AudioManager::Instance);
  EXPECT_FALSE(reward::TimerManager::Instance().ContainTimer(timer));
  Step(150);  // nothing fires into the gone player
}

// The reward layer's host makes the player once, on its own object kept across scenes, and its
// per-frame timer tick returns the player's sources.
class RewardAudioHostTest : public RewardAudioTest {
 protected:
  RewardAudioHostTest() {
    platform::InstallJavaBridge(engine);
    reward::Install();
  }
  ~RewardAudioHostTest() override {
    // Runs before the base destructor, so the host goes first and the player after it.
    if (reward::SDKGaming::instance) platform::DestroyImmediate(&reward::SDKGaming::instance->gameObject());
  }
};

TEST_F(RewardAudioHostTest, HostMakesThePlayerOnce) {
  StandardTable();
  reward::SDKGaming& host = reward::SDKGaming::Create();
  // The second call must not add another player, which the count below checks.
  reward::SDKGaming::Create();
  ASSERT_TRUE(AudioManager::Instance);
  AudioManager& player = *AudioManager::Instance;
  EXPECT_EQ(player.gameObject().name(), AudioManager::kObjectName);
  EXPECT_NE(&player.gameObject(), &host.gameObject());
  EXPECT_EQ(platform::FindObjectsOfType<AudioManager>().size(), 1u);
  EXPECT_TRUE(player.gameObject().IsKeptAcrossScenes());

  player.SoundPlay("GameAward", 1);
  // No TimerTicker is made here, so the source can only return through the host's own tick.
  Step(30);
  EXPECT_EQ(player.audioSourceArr.size(), 1u);

  engine.LoadScene([] { platform::GameObject::Create("Other"); });
  Step();
  EXPECT_EQ(AudioManager::Instance.Get(), &player);
  EXPECT_EQ(platform::GameObject::Find(AudioManager::kObjectName), &player.gameObject());
}

}  // namespace
