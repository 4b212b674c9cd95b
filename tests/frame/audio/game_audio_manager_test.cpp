/*
 * Checks how the audio manager hands out sources, applies volumes, stops timed loops and disposes
 * of sources that are used once. The fixture puts two clips of known length on a silent mixer,
 * which records each play request and its options. The ports for the sound switch and the music
 * read fixture members, so a test changes the game's state by assigning a field. The waits are
 * chosen around the clip lengths, to tell a loop from a sound that has ended. The last test stands
 * apart and covers vibration with its own engine.
 */
#include "frame/audio/game_audio_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "audio_support.h"
#include "frame/frame_harness.h"
#include "platform/media/haptics.h"

namespace {

using frame::GameAudioManager;
using platform::AudioSource;

class GameAudioManagerTest : public frametest::FrameTest {
 protected:
  // Both lambdas read the fixture's members at the time of the call, so a test can assign soundOn
  // midway. The lengths matter as well: pop lasts 0.5 s and bgm 2 s, and the waits below are
  // measured against them.
  GameAudioManagerTest() {
    world.library.AddClip("pop", 0.5);
    world.library.AddClip("bgm", 2.0);
    pop = world.library.clips["pop"];
    bgm = world.library.clips["bgm"];
    frame::ports::SoundOn.Set([this] { return soundOn; });
    frame::ports::Bgm.Set([this] { return bgm; });
  }
  void StepSeconds(double s) {
    const double end = engine.time().time + s;
    while (engine.time().time < end) Step();
  }
  // The latest play request. Needs at least one, since back() on an empty history is undefined.
  const platform::SilentAudioBackend::PlayRecord& Last() const { return world.mixer.History().back(); }

  audiotest::AudioWorld world{engine, *host};
  std::shared_ptr<platform::AudioClip> pop, bgm;
  bool soundOn = true;
};

TEST_F(GameAudioManagerTest, PlaysOnPooledSourcesWithTheVolumeRules) {
  GameAudioManager& m = GameAudioManager::Instance();
  EXPECT_EQ(&GameAudioManager::Instance(), &m);
  EXPECT_EQ(m.gameObject().name(), GameAudioManager::kObjectName);
  EXPECT_TRUE(m.gameObject().IsKeptAcrossScenes());

  AudioSource* first = GameAudioManager::Play(pop, 0.5f);
  ASSERT_NE(first, nullptr);
  EXPECT_FLOAT_EQ(first->volume(), 0.5f);
  EXPECT_FLOAT_EQ(Last().options.volume, 0.25f);  // a new source: v x v
  AudioSource* second = GameAudioManager::Play(pop, 1.0f);
  EXPECT_NE(second, first);  // the first still plays
  EXPECT_EQ(m.sources().size(), 2u);

  // Just past the 0.5 s of pop, so both sources are free again.
  StepSeconds(0.55);
  AudioSource* reused = GameAudioManager::Play(pop, 0.8f);
  EXPECT_EQ(reused, first);
  EXPECT_FLOAT_EQ(first->volume(), 0.5f);  // kept from when it was made
  // The source's kept volume times the requested one: 0.5 x 0.8 = 0.4.
  EXPECT_FLOAT_EQ(Last().options.volume, 0.4f);
  EXPECT_EQ(m.sources().size(), 2u);  // the pool does not grow when a source is free
  // Both sources have been used for pop; the lookup yields the first.
  EXPECT_EQ(GameAudioManager::GetAS(pop), first);

  soundOn = false;
  EXPECT_EQ(GameAudioManager::Play(pop, 1.0f), nullptr);
  EXPECT_EQ(GameAudioManager::Play(nullptr, 1.0f), nullptr);
}

TEST_F(GameAudioManagerTest, PlayWithLoopAlsoStartsTheSourcesOwnLoop) {
  GameAudioManager::Play(pop, 1.0f, true);
  const auto& h = world.mixer.History();
  ASSERT_EQ(h.size(), 2u);
  EXPECT_FALSE(h[0].options.loop);  // the one-shot
  EXPECT_TRUE(h[1].options.loop);   // the source's own playback
  // Twice the length of pop: the one-shot is over, so only the loop can still be playing.
  StepSeconds(1.0);
  EXPECT_TRUE(GameAudioManager::GetAS(pop)->isPlaying());
}

TEST_F(GameAudioManagerTest, TimedPlayStopsTheLoopThroughTheGamesTimedEvents) {
  std::vector<std::pair<float, std::function<void()>>> events;
  frame::ports::Bgm.Reset();
  // Keeps the delay and the action instead of scheduling them, so the test decides when the stop
  // runs.
  frame::ports::AddEvent.Set([&](float t, std::function<void()> a) { events.emplace_back(t, std::move(a)); });
  GameAudioManager::Play(bgm, 0.7f, true, 1.25f);
  AudioSource* source = GameAudioManager::GetAS(bgm);
  ASSERT_NE(source, nullptr);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_FLOAT_EQ(events[0].first, 1.25f);
  EXPECT_TRUE(source->loop);
  StepSeconds(3.0);  // past the clip's length: the loop keeps it going until the event runs
  EXPECT_TRUE(source->isPlaying());
  events[0].second();
  EXPECT_FALSE(source->loop);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(GameAudioManager::Play(pop, 1.0f), source) << "the stopped source is free for the pool again";

  // With the switch off Play gives up before it registers a stop, so the event count stays at one.
  soundOn = false;
  GameAudioManager::Play(bgm, 1.0f, true, 1.0f);
  EXPECT_EQ(events.size(), 1u) << "nothing played, nothing to stop";
}

// No AddEvent port is set here, so the stop must come from the engine's own scheduler. The checks
// at about 2.4 s and 2.6 s bracket the 2.5 s limit; as bgm lasts 2 s, only the loop can be
// sounding at the first one.
TEST_F(GameAudioManagerTest, TimedPlayFallsBackOnTheSchedulerBeforeTheGameInstallsItsEvents) {
  GameAudioManager::Play(bgm, 1.0f, true, 2.5f);
  AudioSource* source = GameAudioManager::GetAS(bgm);
  ASSERT_NE(source, nullptr);
  StepSeconds(2.4);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->loop);
  StepSeconds(0.2);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(source->loop);
}

TEST_F(GameAudioManagerTest, TimedStopOfASourceThatIsGoneDoesNothing) {
  std::function<void()> stop;
  // An unset switch counts as on: the play below still goes ahead and registers its stop.
  frame::ports::SoundOn.Reset();
  frame::ports::Bgm.Reset();
  frame::ports::AddEvent.Set([&](float, std::function<void()> a) { stop = std::move(a); });
  GameAudioManager::Play(pop, 1.0f, true, 1.0f);
  // The pending stop still refers to this source, so it has to notice that the source is gone
  // before it touches it.
  platform::DestroyImmediate(GameAudioManager::GetAS(pop));
  // Calling an empty std::function throws, so make sure that a stop was handed over.
  ASSERT_TRUE(stop);
  stop();
  EXPECT_EQ(GameAudioManager::GetAS(pop), nullptr);
}

TEST_F(GameAudioManagerTest, BackgroundMusicPauseAndResume) {
  EXPECT_EQ(GameAudioManager::GetBGM(), nullptr);
  soundOn = false;
  // With the sound off, resuming neither creates a source nor plays anything.
  GameAudioManager::ResumeBGM();
  EXPECT_EQ(GameAudioManager::GetBGM(), nullptr);
  EXPECT_TRUE(world.mixer.History().empty());

  soundOn = true;
  GameAudioManager::ResumeBGM();  // no source yet: played looping
  AudioSource* source = GameAudioManager::GetBGM();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->loop);
  // Longer than the 2 s clip, so this holds only if the music really loops.
  StepSeconds(3.0);
  EXPECT_TRUE(source->isPlaying());

  GameAudioManager::PauseBGM();
  EXPECT_FALSE(source->isPlaying());
  soundOn = false;
  GameAudioManager::ResumeBGM();
  EXPECT_FALSE(source->isPlaying());
  soundOn = true;
  GameAudioManager::ResumeBGM();
  EXPECT_TRUE(source->isPlaying());
  // Pausing and resuming work on the same source; no second one is made for the music.
  EXPECT_EQ(GameAudioManager::GetBGM(), source);
}

TEST_F(GameAudioManagerTest, OnPlayingDestroySourcesGoOnceStoppedWhateverTheSwitch) {
  soundOn = false;
  GameAudioManager& m = GameAudioManager::Instance();
  auto* own = platform::GameObject::Create("own")->AddComponent<AudioSource>();
  GameAudioManager::OnPlayingDestroy(pop);
  GameAudioManager::OnPlayingDestroy(pop, 0.3f);
  GameAudioManager::OnPlayingDestroy(own, bgm);
  ASSERT_EQ(m.destroyPlayingSources().size(), 3u);
  // A copy of the list, because the manager drops entries from its own. Each reference tests false
  // once its source has been destroyed.
  auto refs = m.destroyPlayingSources();
  EXPECT_FLOAT_EQ(refs[1]->volume(), 0.3f);
  // The volume counts once here, 0.3, and not squared to 0.09 as on a new pooled source.
  EXPECT_FLOAT_EQ(world.mixer.History()[1].options.volume, 0.3f);
  EXPECT_TRUE(m.sources().empty());  // not pooled
  Step(2);
  EXPECT_EQ(m.destroyPlayingSources().size(), 3u);
  // Past the 0.5 s of pop but well short of the 2 s of bgm, so two sources go and the third stays.
  StepSeconds(0.6);
  EXPECT_FALSE(refs[0]);
  EXPECT_FALSE(refs[1]);
  EXPECT_TRUE(refs[2]);
  StepSeconds(1.5);
  // The source passed in by the caller is destroyed as well, so own must not be used from here on.
  EXPECT_FALSE(refs[2]);
  EXPECT_TRUE(m.destroyPlayingSources().empty());
}

TEST(VibrationControllerTest, ImpactOnlyWhileVibrateIsSet) {
  platform::Log::SetEchoToStderr(false);
  platform::Engine engine;
  // The backend takes ownership below. This raw pointer stays valid only until the previous
  // backend is put back, so the events are read before that.
  auto* recorder = new platform::RecordingHaptics();
  auto previous = platform::SetCurrentHaptics(std::unique_ptr<platform::HapticsBackend>(recorder));
  using Kind = platform::RecordingHaptics::Kind;
  {
    auto* c = platform::GameObject::Create("vibe")->AddComponent<frame::VibrationController>();
    EXPECT_EQ(frame::VibrationController::instance(), c);
    c->Impact();
    c->vibrate = true;
    c->Impact();
    // Destroying the object is what produces the Release event expected below.
    platform::DestroyImmediate(&c->gameObject());
  }
  std::vector<Kind> kinds;
  for (const auto& e : recorder->Events()) kinds.push_back(e.kind);
  // Impact was called twice but appears once, as the first call came before vibrate was set.
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Setup, Kind::LightImpact, Kind::Release}));
  platform::SetCurrentHaptics(std::move(previous));
}

}  // namespace
