/*
 * Checks the backend that makes no sound but keeps the books: which voices run, where they are,
 * what was started and with which options. Its time moves only through Advance, so the tests can
 * count frames exactly and need no sleeping. Voices and music follow the same rules for looping,
 * pausing and clamping but are stopped separately. The last test covers swapping the backend that
 * CurrentAudio returns.
 */
#include "platform/media/audio_silent.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace platform {
namespace {

// 1/60 has no exact binary form, so sums of frames can miss whole seconds by a hair; summed
// positions are compared within 1e-9, yet voices are expected to end on the exact frame.
constexpr double kFrame = 1.0 / 60.0;

// Advances frame by frame until the voice stops; the number of frames it was still playing after.
int FramesUntilStopped(SilentAudioBackend& audio, VoiceId voice, int limit = 10000) {
  // The frame that ends the voice is counted as well: 0.5 s at pitch 1 gives 30. The limit keeps a
  // voice that does not end from hanging the test, and a voice that is not playing gives 0.
  int frames = 0;
  while (audio.IsPlaying(voice) && frames < limit) {
    audio.Advance(kFrame);
    ++frames;
  }
  return frames;
}

TEST(MediaSilentAudio, ANonLoopingVoiceEndsAfterItsLengthInGameTime) {
  SilentAudioBackend audio;
  const AudioClip second = AudioClip::Tone(440, 1.0);
  const VoiceId voice = audio.Play(second);
  ASSERT_NE(voice, kNoVoice);
  EXPECT_TRUE(audio.IsPlaying(voice));
  EXPECT_EQ(audio.Position(voice), 0.0);

  for (int frame = 1; frame < 60; ++frame) {
    audio.Advance(kFrame);
    ASSERT_TRUE(audio.IsPlaying(voice)) << "frame " << frame;
  }
  EXPECT_NEAR(audio.Position(voice), 59 * kFrame, 1e-9);
  audio.Advance(kFrame);
  EXPECT_FALSE(audio.IsPlaying(voice)) << "sixty frames of 1/60 s are one second, rounding aside";
  EXPECT_EQ(audio.Position(voice), 0.0);
  EXPECT_EQ(audio.FindVoice(voice), nullptr);

  // Time standing still or running backwards ends nothing.
  const VoiceId again = audio.Play(second);
  audio.Advance(0.0);
  audio.Advance(-5.0);
  EXPECT_TRUE(audio.IsPlaying(again));
  EXPECT_EQ(audio.Position(again), 0.0);
  EXPECT_NE(again, voice) << "ids are never reused";
}

TEST(MediaSilentAudio, PitchChangesHowLongAVoiceLasts) {
  struct Case {
    float pitch;
    int frames;
  };
  // 0.5 s at 60 frames a second is 30 frames at pitch 1; pitch is clamped to [0.1, 3].
  for (const Case& c :
       std::vector<Case>{{1.0f, 30}, {2.0f, 15}, {0.5f, 60}, {3.0f, 10}, {10.0f, 10}, {0.0f, 300}}) {
    SilentAudioBackend audio;
    const VoiceId voice = audio.Play(AudioClip::Tone(440, 0.5), VoiceOptions{1.0f, c.pitch, false});
    // 0.5 s is 30 / pitch frames: 30 / 0.5 = 60. Pitch 10 is cut to 3 and gives 10 frames; pitch 0
    // is raised to 0.1 and gives 300 instead of standing still.
    EXPECT_EQ(FramesUntilStopped(audio, voice), c.frames) << "pitch " << c.pitch;
  }
}

TEST(MediaSilentAudio, LoopingVoicesWrapUntilStopped) {
  SilentAudioBackend audio;
  const VoiceId voice = audio.Play(AudioClip::Tone(440, 0.5), VoiceOptions{1.0f, 1.0f, true});
  for (int frame = 0; frame < 75; ++frame) audio.Advance(kFrame);
  EXPECT_TRUE(audio.IsPlaying(voice));
  // 75 frames are 1.25 s, so the 0.5 s clip has wrapped twice and stands at 0.25 s.
  EXPECT_NEAR(audio.Position(voice), 75 * kFrame - 1.0, 1e-9);
  audio.Stop(voice);
  EXPECT_FALSE(audio.IsPlaying(voice));
  audio.Stop(voice);  // stopping twice, or an unknown voice, is harmless
  audio.Stop(12345);
}

TEST(MediaSilentAudio, PauseKeepsThePosition) {
  SilentAudioBackend audio;
  const VoiceId voice = audio.Play(AudioClip::Tone(440, 1.0));
  for (int frame = 0; frame < 30; ++frame) audio.Advance(kFrame);
  audio.Pause(voice);
  EXPECT_FALSE(audio.IsPlaying(voice));
  EXPECT_TRUE(audio.IsPaused(voice));
  // Ten seconds pass, ten times the clip's length; the 30 frames played before the pause leave
  // exactly 30 for after it.
  for (int frame = 0; frame < 600; ++frame) audio.Advance(kFrame);
  EXPECT_NEAR(audio.Position(voice), 0.5, 1e-9);
  audio.Resume(voice);
  EXPECT_TRUE(audio.IsPlaying(voice));
  EXPECT_EQ(FramesUntilStopped(audio, voice), 30);

  // A paused voice can be stopped; afterwards it is neither playing nor paused.
  const VoiceId other = audio.Play(AudioClip::Tone(440, 1.0));
  audio.Pause(other);
  audio.Stop(other);
  EXPECT_FALSE(audio.IsPaused(other));
  EXPECT_FALSE(audio.IsPlaying(other));
}

TEST(MediaSilentAudio, VoicesAreIndependentAndStopAllLeavesTheMusic) {
  SilentAudioBackend audio;
  const AudioClip shortClip = AudioClip::Tone(440, 0.1, "short");
  const AudioClip longClip = AudioClip::Tone(440, 2.0, "long");
  const VoiceId a = audio.Play(shortClip);
  const VoiceId b = audio.Play(longClip, VoiceOptions{0.3f});
  const VoiceId c = audio.Play(shortClip);
  ASSERT_TRUE(audio.PlayMusic(longClip, 0.5f, true));
  for (int frame = 0; frame < 6; ++frame) audio.Advance(kFrame);
  EXPECT_FALSE(audio.IsPlaying(a));
  EXPECT_FALSE(audio.IsPlaying(c));
  EXPECT_TRUE(audio.IsPlaying(b));
  // Six frames are 0.1 s, which ends both voices of the short clip. The music plays as well but is
  // not among the active voices, hence one entry.
  ASSERT_EQ(audio.ActiveVoices().size(), 1u);
  EXPECT_EQ(audio.ActiveVoices()[0]->id, b);

  audio.StopAll();
  EXPECT_FALSE(audio.IsPlaying(b));
  EXPECT_TRUE(audio.IsMusicPlaying());
}

TEST(MediaSilentAudio, VolumesAreClampedAndRecorded) {
  SilentAudioBackend audio;
  const AudioClip clip = AudioClip::Tone(440, 1.0, "coin");
  const VoiceId loud = audio.Play(clip, VoiceOptions{4.0f, 1.0f, false});
  const VoiceId quiet = audio.Play(clip, VoiceOptions{-1.0f, 1.0f, true});
  const VoiceId scaled = audio.Play(clip, VoiceOptions{0.8f * 0.5f, 1.5f, false});
  // History keeps one entry per start, in order, with the volume already clamped to [0, 1]: 4
  // becomes 1 and -1 becomes 0. A voice at volume 0 still starts.
  ASSERT_EQ(audio.History().size(), 3u);
  EXPECT_EQ(audio.History()[0].clipName, "coin");
  EXPECT_EQ(audio.History()[0].options.volume, 1.0f);
  EXPECT_EQ(audio.History()[1].options.volume, 0.0f);
  EXPECT_TRUE(audio.History()[1].options.loop);
  EXPECT_FLOAT_EQ(audio.History()[2].options.volume, 0.4f);
  EXPECT_EQ(audio.History()[2].options.pitch, 1.5f);
  EXPECT_EQ(audio.History()[2].id, scaled);

  audio.SetVolume(loud, 0.25f);
  EXPECT_EQ(audio.FindVoice(loud)->options.volume, 0.25f);
  audio.SetVolume(quiet, 7.0f);
  EXPECT_EQ(audio.FindVoice(quiet)->options.volume, 1.0f);
}

TEST(MediaSilentAudio, MusicPlaysInGameTimeAndCanBeReplaced) {
  SilentAudioBackend audio;
  EXPECT_FALSE(audio.IsMusicPlaying());
  ASSERT_TRUE(audio.PlayMusic(AudioClip::Tone(440, 0.5, "intro"), 0.7f, false));
  for (int frame = 0; frame < 29; ++frame) audio.Advance(kFrame);
  EXPECT_TRUE(audio.IsMusicPlaying());
  EXPECT_NEAR(audio.MusicPosition(), 29 * kFrame, 1e-9);
  audio.Advance(kFrame);
  EXPECT_FALSE(audio.IsMusicPlaying()) << "music that does not loop ends";
  EXPECT_EQ(audio.Music(), nullptr);

  ASSERT_TRUE(audio.PlayMusic(AudioClip::Tone(440, 0.5, "theme"), 0.7f, true));
  // 45 frames are 0.75 s: one full pass of 0.5 s and 0.25 s of the next. The paused second that
  // follows adds nothing.
  for (int frame = 0; frame < 45; ++frame) audio.Advance(kFrame);
  EXPECT_TRUE(audio.IsMusicPlaying());
  EXPECT_NEAR(audio.MusicPosition(), 0.25, 1e-9);
  audio.PauseMusic();
  audio.Advance(1.0);
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_NEAR(audio.MusicPosition(), 0.25, 1e-9);
  audio.ResumeMusic();
  audio.SetMusicVolume(2.0f);
  EXPECT_EQ(audio.Music()->options.volume, 1.0f);

  // Starting new music needs no StopMusic first; it takes the place of the theme and begins at 0.
  // Music starts go into the same history as voices, marked by the music flag.
  ASSERT_TRUE(audio.PlayMusic(AudioClip::Tone(440, 3.0, "boss")));
  EXPECT_EQ(audio.Music()->clip.Name(), "boss");
  EXPECT_EQ(audio.MusicPosition(), 0.0);
  EXPECT_TRUE(audio.History().back().music);
  audio.StopMusic();
  EXPECT_FALSE(audio.IsMusicPlaying());
  EXPECT_EQ(audio.MusicPosition(), 0.0);
}

TEST(MediaSilentAudio, EmptyClipsDoNotPlay) {
  Log::SetEchoToStderr(false);
  LogCapture capture;
  SilentAudioBackend audio;
  EXPECT_EQ(audio.Play(AudioClip()), kNoVoice);
  EXPECT_FALSE(audio.PlayMusic(AudioClip()));
  EXPECT_TRUE(audio.History().empty());
  // One warning for each of the two refused calls; refused clips leave no history entry.
  EXPECT_EQ(capture.Count(LogType::Warning, "empty"), 2u);
  EXPECT_FALSE(audio.IsPlaying(kNoVoice));
}

TEST(MediaCurrentAudio, DefaultsToSilentAndCanBeSwappedForAScope) {
  // Expects that no earlier test in the process left another backend installed.
  AudioBackend& initial = CurrentAudio();
  EXPECT_EQ(initial.Name(), "silent");
  {
    auto mine = std::make_unique<SilentAudioBackend>();
    SilentAudioBackend* raw = mine.get();
    ScopedAudioBackend scope(std::move(mine));
    EXPECT_EQ(&CurrentAudio(), raw);
    CurrentAudio().Play(AudioClip::Tone(440, 0.1, "ping"));
    EXPECT_EQ(raw->History().size(), 1u);
  }
  EXPECT_EQ(&CurrentAudio(), &initial);

  // Null installs a new silent backend and hands the old one over to the caller. Holding it in
  // previous keeps initial valid and its address taken, so the inequality below cannot fail
  // through reused memory.
  std::unique_ptr<AudioBackend> previous = SetCurrentAudio(nullptr);
  EXPECT_EQ(previous.get(), &initial);
  EXPECT_NE(&CurrentAudio(), &initial);
  EXPECT_EQ(CurrentAudio().Name(), "silent");
}

}  // namespace
}  // namespace platform
