/*
 * Plays short generated clips through the SDL mixer backend and checks when voices and music end,
 * how many decoded copies are held and what gets refused. Tests start sounds on the freshly opened
 * device in audio_, call Advance, often through AdvanceUntil, and look at the state afterwards.
 * Two clocks are at work: positions follow the seconds handed to Advance, while the mixer uses up
 * samples in real time, so waiting for an end means sleeping.
 */
#include "platform/media/audio_sdl.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <functional>
#include <thread>

#include "media_fixtures.h"
#include "platform/core/log.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// The dummy driver consumes audio in real time without a device, so these tests wait real time
// (well under a second each).
class MediaSdlAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL reads the driver names when its subsystems start, so both must be set before Open;
    // otherwise the tests would look for a real sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Log::SetEchoToStderr(false);
    auto opened = SdlAudioBackend::Open();
    ASSERT_TRUE(opened.Ok()) << opened.Error();
    audio_ = std::move(opened).Value();
  }

  // Calls Advance like a frame loop until the condition holds; false on time-out.
  bool AdvanceUntil(const std::function<bool()>& condition, double timeoutSeconds = 2.0) {
    // The deadline is real time, but every pass reports 1/60 s after sleeping only about 5 ms, so
    // reported time can run up to three times as fast as the mixer. The condition is looked at
    // only after an Advance.
    const auto deadline = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (Clock::now() < deadline) {
      audio_->Advance(1.0 / 60.0);
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  std::unique_ptr<SdlAudioBackend> audio_;
};

TEST_F(MediaSdlAudio, AVoicePlaysUntilItsClipEnds) {
  const AudioClip clip = AudioClip::Tone(440, 0.15, "blip", 22050);
  const auto start = Clock::now();
  const VoiceId voice = audio_->Play(clip);
  ASSERT_NE(voice, kNoVoice);
  audio_->Advance(1.0 / 60.0);
  EXPECT_TRUE(audio_->IsPlaying(voice));
  EXPECT_NEAR(audio_->Position(voice), 1.0 / 60.0, 1e-9);
  ASSERT_TRUE(AdvanceUntil([&] { return !audio_->IsPlaying(voice); }));
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  // Nine reported steps of 1/60 s make up 0.15 s but take only some 45 ms here, so a voice ended
  // by reported time would fall below 0.1 s. The bound stays under 0.15 s to leave the mixer room
  // to finish a little early.
  EXPECT_GE(elapsed, 0.1) << "ended long before the clip's 0.15 s";
  EXPECT_EQ(audio_->Position(voice), 0.0);
}

TEST_F(MediaSdlAudio, LoopingVoicesOutliveTheirClipUntilStopped) {
  const VoiceId looping = audio_->Play(AudioClip::Tone(330, 0.05), VoiceOptions{0.5f, 1.0f, true});
  const VoiceId once = audio_->Play(AudioClip::Tone(330, 0.05));
  ASSERT_TRUE(AdvanceUntil([&] { return !audio_->IsPlaying(once); }));
  // The one-shot's end shows that one clip length has passed; 100 ms more is two further lengths
  // of 0.05 s.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  audio_->Advance(1.0 / 60.0);
  EXPECT_TRUE(audio_->IsPlaying(looping));
  audio_->Stop(looping);
  EXPECT_FALSE(audio_->IsPlaying(looping));
  audio_->Advance(1.0 / 60.0);
  EXPECT_FALSE(audio_->IsPlaying(looping));
}

TEST_F(MediaSdlAudio, HigherPitchEndsSooner) {
  const AudioClip clip = AudioClip::Tone(440, 0.3, "slide", 22050);
  const VoiceId normal = audio_->Play(clip);
  const VoiceId fast = audio_->Play(clip, VoiceOptions{1.0f, 2.0f, false});
  ASSERT_NE(fast, kNoVoice);
  // Pitch 1 plays the original decode and pitch 2 needs samples of its own, hence two copies for
  // one clip.
  EXPECT_EQ(audio_->DecodedCopies(), 2) << "the original and one resampled copy";
  ASSERT_TRUE(AdvanceUntil([&] { return !audio_->IsPlaying(fast); }));
  EXPECT_TRUE(audio_->IsPlaying(normal)) << "the double-speed copy lasts half as long";
  ASSERT_TRUE(AdvanceUntil([&] { return !audio_->IsPlaying(normal); }));
}

TEST_F(MediaSdlAudio, PausedVoicesHoldTheirChannelAndPosition) {
  const VoiceId voice = audio_->Play(AudioClip::Tone(440, 0.1));
  audio_->Advance(0.02);
  audio_->Pause(voice);
  // Both clocks pass the clip's 0.1 s while it is paused, 250 ms for the mixer and 0.5 s reported,
  // and neither may end the voice or move it from 0.02.
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  audio_->Advance(0.5);
  EXPECT_TRUE(audio_->IsPaused(voice)) << "a paused voice does not run out";
  EXPECT_NEAR(audio_->Position(voice), 0.02, 1e-9);
  audio_->Resume(voice);
  ASSERT_TRUE(AdvanceUntil([&] { return !audio_->IsPlaying(voice) && !audio_->IsPaused(voice); }));
}

TEST_F(MediaSdlAudio, MoreVoicesThanChannelsGrowTheMixer) {
  const AudioClip clip = AudioClip::Tone(440, 0.5);
  std::vector<VoiceId> voices;
  // Forty overlapping clips of 0.5 s are far more than the 8 channels SDL_mixer offers by default;
  // none may be refused or cut off an earlier one.
  for (int i = 0; i < 40; ++i) voices.push_back(audio_->Play(clip, VoiceOptions{0.1f}));
  for (VoiceId voice : voices) EXPECT_TRUE(audio_->IsPlaying(voice));
  audio_->StopAll();
  audio_->Advance(1.0 / 60.0);
  for (VoiceId voice : voices) EXPECT_FALSE(audio_->IsPlaying(voice));

  // A freed channel taken by a new voice does not end it through the old voice's finish.
  const VoiceId fresh = audio_->Play(clip);
  audio_->Advance(1.0 / 60.0);
  EXPECT_TRUE(audio_->IsPlaying(fresh));
}

TEST_F(MediaSdlAudio, UndecodableClipsAndASecondDeviceAreRefused) {
  LogCapture capture;
  // Headers good enough for the clip, nothing a decoder can use.
  auto broken =
      AudioClip::FromBytes(media_test::OggPage(1, 0, 0, media_test::VorbisIdHeader(2, 44100)), "broken");
  ASSERT_TRUE(broken.Ok()) << broken.Error();
  // The bytes pass FromBytes, so the failure shows up only in Play: no voice, one warning with the
  // clip's name, and nothing left among the decoded copies.
  EXPECT_EQ(audio_->Play(broken.Value()), kNoVoice);
  EXPECT_EQ(capture.Count(LogType::Warning, "broken"), 1u);
  EXPECT_EQ(audio_->Play(AudioClip()), kNoVoice);
  EXPECT_EQ(audio_->DecodedCopies(), 0);

  auto second = SdlAudioBackend::Open();
  EXPECT_FALSE(second.Ok());
}

TEST_F(MediaSdlAudio, MpegAndWavClipsDecode) {
  auto mpeg = AudioClip::FromBytes(media_test::Mpeg1Frames(8), "silence");
  ASSERT_TRUE(mpeg.Ok()) << mpeg.Error();
  const VoiceId mp3 = audio_->Play(mpeg.Value());
  EXPECT_NE(mp3, kNoVoice) << "MPEG audio decoder";
  auto wav = AudioClip::FromBytes(media_test::Pcm16Wav(2, 11025, 1000), "ramp");
  ASSERT_TRUE(wav.Ok());
  const VoiceId pcm = audio_->Play(wav.Value());
  EXPECT_NE(pcm, kNoVoice);
  ASSERT_TRUE(AdvanceUntil([&] { return !audio_->IsPlaying(mp3) && !audio_->IsPlaying(pcm); }));
}

TEST_F(MediaSdlAudio, DecodedClipsAreDroppedWithTheirLastCopy) {
  {
    const AudioClip clip = AudioClip::Tone(440, 0.05);
    const VoiceId voice = audio_->Play(clip, VoiceOptions{1.0f, 1.5f, false});
    EXPECT_EQ(audio_->DecodedCopies(), 2);
    audio_->Advance(0.0);
    EXPECT_EQ(audio_->DecodedCopies(), 2) << "kept while the clip lives";
    ASSERT_TRUE(AdvanceUntil([&] { return !audio_->IsPlaying(voice); }));
  }
  // The voice has ended and the clip has left its scope, so one Advance later both copies are
  // gone.
  audio_->Advance(1.0 / 60.0);
  EXPECT_EQ(audio_->DecodedCopies(), 0);

  // Many pitches of a living clip: only a few idle resampled copies stay.
  const AudioClip clip = AudioClip::Tone(440, 0.03);
  std::vector<VoiceId> voices;
  // Pitches 1.1 to 2.2 are twelve different values and none is 1, so twelve resampled copies join
  // the original: 13. The limit of eight applies once they are idle, which drops four and leaves 1
  // + 8 = 9.
  for (int i = 0; i < 12; ++i)
    voices.push_back(audio_->Play(clip, VoiceOptions{0.2f, 1.1f + 0.1f * i, false}));
  EXPECT_EQ(audio_->DecodedCopies(), 13);
  ASSERT_TRUE(AdvanceUntil([&] {
    for (VoiceId voice : voices) {
      if (audio_->IsPlaying(voice)) return false;
    }
    return true;
  }));
  EXPECT_EQ(audio_->DecodedCopies(), 9) << "the original and the eight most recent copies";
}

TEST_F(MediaSdlAudio, MusicStreamsEndsAndLoops) {
  ASSERT_TRUE(audio_->PlayMusic(AudioClip::Tone(220, 0.1, "sting"), 0.5f, false));
  EXPECT_TRUE(audio_->IsMusicPlaying());
  ASSERT_TRUE(AdvanceUntil([&] { return !audio_->IsMusicPlaying(); }));

  ASSERT_TRUE(audio_->PlayMusic(AudioClip::Tone(220, 0.05, "loop"), 0.5f, true));
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  audio_->Advance(1.0 / 60.0);
  EXPECT_TRUE(audio_->IsMusicPlaying());
  audio_->PauseMusic();
  EXPECT_FALSE(audio_->IsMusicPlaying());
  audio_->ResumeMusic();
  EXPECT_TRUE(audio_->IsMusicPlaying());

  // Replacing the music: the old one's halt does not end the new one.
  ASSERT_TRUE(audio_->PlayMusic(AudioClip::Tone(220, 1.0, "theme"), 0.5f, false));
  audio_->Advance(1.0 / 60.0);
  EXPECT_TRUE(audio_->IsMusicPlaying());
  audio_->StopMusic();
  EXPECT_FALSE(audio_->IsMusicPlaying());
  EXPECT_FALSE(audio_->PlayMusic(AudioClip()));
}

TEST_F(MediaSdlAudio, CanBeTheCurrentBackend) {
  // audio_ is empty after the move, so the address is kept here for the comparison; the scope owns
  // the backend and destroys it at its closing brace.
  AudioBackend* raw = audio_.get();
  {
    ScopedAudioBackend scope(std::move(audio_));
    EXPECT_EQ(&CurrentAudio(), raw);
    EXPECT_EQ(CurrentAudio().Name(), "sdl_mixer");
  }
  EXPECT_EQ(CurrentAudio().Name(), "silent");
  // The scope closed the device, so it can be opened again.
  auto reopened = SdlAudioBackend::Open();
  EXPECT_TRUE(reopened.Ok()) << reopened.Error();
}

}  // namespace
}  // namespace platform
