#include "frame/audio/au_manager.h"

#include <gtest/gtest.h>

#include "audio_support.h"
#include "frame/common_ext.h"
#include "frame/frame_harness.h"
#include "platform/ui/graphic.h"

namespace {

using frame::AuManager;
using platform::AudioSource;
using platform::GameObject;
using platform::LogType;

class AuManagerTest : public frametest::FrameTest {
 protected:
  AuManagerTest() {
    world.library.AddClip("sounds/pop", 0.5);
    world.library.AddClip("sounds/tap", 0.1);
    world.library.AddClip("sounds/theme", 3.0);
    world.library.AddClip("sounds/other", 3.0);
    world.library.AddClip("fx/boom", 0.2);
  }

  AuManager* Make() {
    GameObject* go = GameObject::Create("audio");
    music = GameObject::Create("music")->AddComponent<AudioSource>();
    auto* m = go->AddComponent<AuManager>();
    m->musicSource = music;
    Step();  // starts: the switches are applied
    return m;
  }
  int Sources(const AuManager* m) const {
    return static_cast<int>(m->gameObject().GetComponents<AudioSource>().size());
  }
  void StepSeconds(double s) {
    const double end = engine.time().time + s;
    while (engine.time().time < end) Step();
  }

  audiotest::AudioWorld world{engine, *host};
  AudioSource* music = nullptr;
};

TEST_F(AuManagerTest, FiveSoundsAtOnceCutTheOldestAndReuseIdleChannels) {
  AuManager* m = Make();
  std::vector<int> done(6, -1);  // -1: callback never ran
  for (int i = 0; i < 5; ++i) AuManager::PlaySound("pop", 1, [&done, i](bool ok) { done[i] = ok; });
  ASSERT_EQ(m->BusyChannels().size(), 4u);
  EXPECT_EQ(Sources(m), 4);
  // The fifth took the first channel, which is now the newest busy one; the first sound stopped.
  const std::string first = m->BusyChannels().back().name;
  EXPECT_EQ(first.rfind(AuManager::kChannelPrefix, 0), 0u);
  EXPECT_EQ(world.mixer.ActiveVoices().size(), 4u);
  Step();
  EXPECT_EQ(done, (std::vector<int>{-1, -1, -1, -1, -1, -1}));

  StepSeconds(0.55);
  EXPECT_EQ(done, (std::vector<int>{-1, 1, 1, 1, 1, -1}));
  EXPECT_TRUE(m->BusyChannels().empty());
  ASSERT_EQ(m->IdleChannels().size(), 4u);
  EXPECT_EQ(m->IdleChannels().back().name, first);  // freed last, as it started last
  const std::string oldestIdle = m->IdleChannels().front().name;

  AuManager::PlaySound("pop", 1, [&done](bool ok) { done[5] = ok; });
  EXPECT_EQ(Sources(m), 4);  // no new source
  EXPECT_EQ(m->BusyChannels().front().name, oldestIdle);
  StepSeconds(0.55);
  EXPECT_EQ(done[5], 1);
}

TEST_F(AuManagerTest, FinishWaitsTheClipLengthWhateverThePitch) {
  AuManager* m = Make();
  double finished = -1;
  const double start = engine.time().time;
  AuManager::PlaySound("pop", 2.0f, [&](bool) { finished = engine.time().time - start; });
  ASSERT_EQ(world.mixer.ActiveVoices().size(), 1u);
  EXPECT_FLOAT_EQ(world.mixer.ActiveVoices()[0]->options.pitch, 2.0f);
  StepSeconds(0.4);
  EXPECT_LT(finished, 0);  // the voice itself is over after 0.25 s
  EXPECT_EQ(m->BusyChannels().size(), 1u);
  StepSeconds(0.2);
  EXPECT_NEAR(finished, 0.5, 1.0 / 30);
}

TEST_F(AuManagerTest, FastModeSkipsNamedSoundsAndKeepsOneChannel) {
  AuManager* m = Make();
  AuManager::PlaySound("pop");
  AuManager::PlaySound("pop");
  StepSeconds(0.55);
  ASSERT_EQ(m->IdleChannels().size(), 2u);

  frame::ports::ACC.Set([] { return true; });
  bool called = false;
  world.mixer.ClearHistory();
  AuManager::PlaySound("pop", 1, [&](bool) { called = true; });
  EXPECT_TRUE(world.mixer.History().empty());

  const auto clip = world.library.clips["sounds/pop"];
  AuManager::PlayClip(clip);  // an idle channel while none is busy
  AuManager::PlayClip(clip);  // idle ones left, but one is busy: that one is cut
  EXPECT_EQ(m->BusyChannels().size(), 1u);
  EXPECT_EQ(m->IdleChannels().size(), 1u);
  EXPECT_EQ(world.mixer.ActiveVoices().size(), 1u);
  EXPECT_EQ(world.mixer.History().size(), 2u);
  StepSeconds(0.55);
  EXPECT_FALSE(called);
}

TEST_F(AuManagerTest, PlaySoundPathsMissingClipsAndSoundOff) {
  AuManager* m = Make();
  world.library.asked.clear();
  AuManager::PlaySound("/fx/boom");
  AuManager::PlaySound("pop");
  EXPECT_EQ(world.library.asked, (std::vector<std::string>{"fx/boom", "sounds/pop"}));

  int missing = -1;
  AuManager::PlaySound("nothing", 1, [&](bool ok) { missing = ok; });
  EXPECT_EQ(missing, 0);

  m->ChangeSoundStatus(0);
  world.mixer.ClearHistory();
  bool called = false;
  AuManager::PlaySound("pop", 1, [&](bool) { called = true; });
  AuManager::PlaySound("nothing", 1, [&](bool) { called = true; });
  AuManager::PlayClip(world.library.clips["sounds/pop"]);
  StepSeconds(0.6);
  EXPECT_FALSE(called);
  EXPECT_TRUE(world.mixer.History().empty());
  EXPECT_TRUE(AuManager::IsSoundMuted());
}

TEST_F(AuManagerTest, SwitchesToggleStoreAndShowTheirPictures) {
  AuManager* m = Make();
  auto image = [](const char* n) {
    return GameObject::Create(n, nullptr, true)->AddComponent<platform::Image>();
  };
  platform::Image* a = image("a");
  platform::Image* b = image("b");
  platform::Image* v = image("v");
  m->SetImgSound(m->ImgSound() + a);
  m->SetImgSound(*m->ImgSound() + b);
  m->SetImgVibrate(m->ImgVibrate() + v);
  EXPECT_EQ(a->sprite()->name, "ui/switch/sound_on");
  EXPECT_EQ(v->sprite()->name, "ui/switch/vibrate_on");

  struct Change {
    int status;
    float value;
    const char* picture;
  } changes[] = {{-1, 0, "ui/switch/sound_off"},
                 {-1, 1, "ui/switch/sound_on"},
                 {5, 5, "ui/switch/sound_on"},
                 {-1, 0, "ui/switch/sound_off"},
                 {0, 0, "ui/switch/sound_off"}};
  for (const Change& s : changes) {
    m->ChangeSoundStatus(s.status);
    EXPECT_FLOAT_EQ(m->Sound(), s.value);
    EXPECT_FLOAT_EQ(world.store->GetFloat(AuManager::kSoundKey, -1), s.value);
    EXPECT_EQ(a->sprite()->name, s.picture);
    EXPECT_EQ(b->sprite()->name, s.picture);
  }
  m->ChangeVibrateStatus(-1);
  EXPECT_FALSE(AuManager::IsVibrate());
  EXPECT_EQ(v->sprite()->name, "ui/switch/vibrate_off");
  EXPECT_FLOAT_EQ(world.store->GetFloat(AuManager::kVibrateKey, -1), 0);
  // A removed image no longer follows.
  m->SetImgSound(*m->ImgSound() - a);
  m->ChangeSoundStatus(1);
  EXPECT_EQ(a->sprite()->name, "ui/switch/sound_off");
  EXPECT_EQ(b->sprite()->name, "ui/switch/sound_on");
}

TEST_F(AuManagerTest, SoundOffStopsBusySourcesThatStayBusyUntilTheirFinish) {
  AuManager* m = Make();
  int done = -1;
  AuManager::PlaySound("pop", 1, [&](bool ok) { done = ok; });
  AudioSource* source = m->BusyChannels().front().source.Get();
  ASSERT_TRUE(source->isPlaying());
  Step();
  m->ChangeSoundStatus(-1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(m->BusyChannels().size(), 1u);
  StepSeconds(0.55);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(m->IdleChannels().size(), 1u);
}

TEST_F(AuManagerTest, MusicLoopsIsNotRestartedAndFollowsTheMusicSwitch) {
  AuManager* m = Make();
  AuManager::PlayMusic("theme");
  ASSERT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop);
  StepSeconds(1.0);
  AuManager::PlayMusic("theme");
  AuManager::PlayMusic("missing");  // leaves the music playing
  EXPECT_GT(music->time(), 0.9f);
  EXPECT_EQ(AuManager::CurrentMusic(), world.library.clips["sounds/theme"]);

  m->ChangeMusicStatus(0);  // silent, not stopped
  EXPECT_FLOAT_EQ(music->volume(), 0);
  EXPECT_TRUE(music->isPlaying());
  StepSeconds(0.5);
  m->ChangeMusicStatus(1);
  EXPECT_FLOAT_EQ(music->volume(), 1);
  EXPECT_GT(music->time(), 1.4f);  // from where it had got to
  AuManager::Pause();
  EXPECT_FLOAT_EQ(music->volume(), 0);
  AuManager::Resume();
  EXPECT_FLOAT_EQ(music->volume(), 1);

  // With music off a new clip still starts, at volume 0.
  m->ChangeMusicStatus(0);
  AuManager::PlayMusic("other");
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume(), 0);
  EXPECT_EQ(music->clip, world.library.clips["sounds/other"]);
  EXPECT_FLOAT_EQ(world.store->GetFloat(AuManager::kMusicKey, -1), 0);
}

TEST_F(AuManagerTest, StoredSwitchesAreReadWhenCreatedAndTheTapSoundIsBound) {
  world.store->SetFloat(AuManager::kSoundKey, 0.0000005f);
  world.store->SetFloat(AuManager::kMusicKey, 0.25f);
  AuManager* m = Make();
  EXPECT_TRUE(AuManager::IsSoundMuted());
  EXPECT_FLOAT_EQ(music->volume(), 0.25f);
  m->ChangeSoundStatus(-1);
  world.library.asked.clear();
  frame::CommonExt::PlaySoundTap();
  EXPECT_EQ(world.library.asked, (std::vector<std::string>{"sounds/tap"}));
}

TEST_F(AuManagerTest, StaticCallsBeforeTheManagerExistsPlayNothing) {
  bool called = false;
  AuManager::PlaySound("pop", 1, [&](bool) { called = true; });
  AuManager::PlayClip(world.library.clips["sounds/pop"]);
  AuManager::PlayMusic("theme");
  AuManager::PlaySoundTap();
  AuManager::Pause();
  AuManager::Resume();
  EXPECT_TRUE(AuManager::IsSoundMuted());
  EXPECT_FALSE(AuManager::IsVibrate());
  StepSeconds(0.6);
  EXPECT_FALSE(called);
  EXPECT_TRUE(world.mixer.History().empty());
  EXPECT_EQ(logs.Count(LogType::Warning, "before the audio manager exists"), 8u);

  // Nor after it is gone.
  AuManager* m = Make();
  platform::DestroyImmediate(&m->gameObject());
  logs.Clear();
  AuManager::PlaySound("pop", 1, [&](bool) { called = true; });
  EXPECT_EQ(logs.Count(LogType::Warning, "before the audio manager exists"), 1u);
  EXPECT_FALSE(called);
}

}  // namespace
