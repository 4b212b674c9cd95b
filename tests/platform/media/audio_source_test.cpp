/*
 * Drives the AudioSource component over the silent backend, with engine frames of 1/60 s as its
 * clock, and checks when a source counts as playing. The fixture puts a new backend in place for
 * each test.
 */
#include <gtest/gtest.h>

#include "platform/media/audio_silent.h"
#include "platform/media/audio_source.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

class MediaAudioSourceTest : public testsupport::EngineTest {
 protected:
  // The member initialisers run before the constructor body, so the silent backend is already
  // current when InstallAudio is called.
  MediaAudioSourceTest() : scoped(std::make_unique<SilentAudioBackend>()) { InstallAudio(engine); }
  ScopedAudioBackend scoped;
  std::shared_ptr<AudioClip> oneSecond = std::make_shared<AudioClip>(AudioClip::Tone(440, 1.0));
  std::shared_ptr<AudioClip> blip = std::make_shared<AudioClip>(AudioClip::Tone(880, 0.25));
};

TEST_F(MediaAudioSourceTest, PlaysForTheClipLengthInRealTimeWhateverTheTimeScale) {
  auto* src = GameObject::Create("s")->AddComponent<AudioSource>();
  src->clip = oneSecond;
  src->Play();
  Time::SetTimeScale(0);  // playback ignores the time scale
  Step(30);
  EXPECT_TRUE(src->isPlaying());
  // 30 frames are 0.5 s, with room for one frame either way; the 32 that follow reach 62, just
  // past the clip's 60.
  EXPECT_NEAR(src->time(), 0.5f, 0.02f);
  Step(32);
  EXPECT_FALSE(src->isPlaying());
  src->SetPitch(2);
  src->Play();
  Step(32);
  EXPECT_FALSE(src->isPlaying());  // twice as fast: half a second
}

TEST_F(MediaAudioSourceTest, OneShotsLayerAndStopEndsAll) {
  auto* src = GameObject::Create("s")->AddComponent<AudioSource>();
  src->clip = oneSecond;
  src->SetVolume(0.5f);
  src->Play();
  src->PlayOneShot(blip, 0.5f);
  auto& silent = static_cast<SilentAudioBackend&>(CurrentAudio());
  ASSERT_EQ(silent.History().size(), 2u);
  // The one-shot's volume is the source's times its own, 0.5 * 0.5.
  EXPECT_FLOAT_EQ(silent.History()[1].options.volume, 0.25f);
  // 20 frames outlast the 0.25 s blip, so it is the main clip that still counts.
  Step(20);
  EXPECT_TRUE(src->isPlaying());
  src->Stop();
  EXPECT_FALSE(src->isPlaying());

  // Only the one-shot playing still counts as playing.
  src->PlayOneShot(blip);
  EXPECT_TRUE(src->isPlaying());
}

TEST_F(MediaAudioSourceTest, PauseKeepsThePositionAndDisableStops) {
  GameObject* go = GameObject::Create("s");
  auto* src = go->AddComponent<AudioSource>();
  src->clip = oneSecond;
  src->Play();
  Step(15);
  src->Pause();
  float at = src->time();
  Step(60);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_NEAR(src->time(), at, 1e-4);
  src->UnPause();
  EXPECT_TRUE(src->isPlaying());
  go->SetActive(false);
  EXPECT_FALSE(src->isPlaying());
  // Set after the first activation, so it takes effect when the object is activated again:
  // playback starts without a call to Play.
  src->playOnAwake = true;
  go->SetActive(true);
  EXPECT_TRUE(src->isPlaying());
}

}  // namespace
