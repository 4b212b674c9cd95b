/*
 * Feeds audio files built in memory to AudioClip and checks the format, channel count, sample rate
 * and length it reads from them. The length is worked out differently for each container: data
 * bytes or a stored sample count for WAV, a count of frames for MPEG, and the last usable granule
 * position for Ogg Vorbis. Broken or unsupported input has to come back as a failed result. The
 * last tests cover generated tones, clip identity and loading from disk.
 */
#include "platform/media/audio_clip.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "media_fixtures.h"

namespace platform {
namespace {

using media_test::Append;
using media_test::Bytes;
using media_test::FmtBody;
using media_test::Le;
using media_test::MpegFrame;
using media_test::OggPage;
using media_test::RiffWave;

TEST(MediaAudioClip, WavLengthComesFromTheDataAndFormat) {
  const Bytes ramp16 = Bytes(11025 * 2, 0x11);  // 11025 mono 16-bit frames
  // The extension size of 22 covers what follows: 2 + 4 + 2 + 14 bytes. The real format tag is in
  // the first two bytes of the sub-format; the other 14 are left at zero here and the file is
  // still accepted.
  Bytes extensibleExtra = Le(22, 2);
  Append(extensibleExtra, Le(24, 2));  // valid bits
  Append(extensibleExtra, Le(3, 4));   // channel mask
  Append(extensibleExtra, Le(1, 2));   // sub-format: PCM
  Append(extensibleExtra, Bytes(14, 0));
  Bytes imaExtra = Le(2, 2);
  // A mono block of 256 bytes has a 4-byte header that holds one sample, then 252 bytes with two
  // samples each: 1 + 504 = 505.
  Append(imaExtra, Le(505, 2));  // samples per block

  struct Case {
    const char* name;
    Bytes bytes;
    int channels;
    int rate;
    double seconds;
  };
  // Length is data bytes / block size / rate: 4000 / 2 / 8000 = 0.25 s for 8-bit stereo. The
  // 7-byte LIST chunk needs a pad byte before the next chunk. An oversized data chunk counts only
  // the 300 bytes present. For ADPCM the fact chunk wins: 22050 samples give 1.0 s, where 44
  // blocks of 505 would give 22220. Without it, 20 blocks give 10100 samples.
  const std::vector<Case> cases = {
      {"16-bit mono", RiffWave({{"fmt ", FmtBody(1, 1, 22050, 2, 16)}, {"data", ramp16}}), 1, 22050, 0.5},
      {"8-bit stereo", RiffWave({{"fmt ", FmtBody(1, 2, 8000, 2, 8)}, {"data", Bytes(8000 * 2 / 4, 0x80)}}),
       2, 8000, 0.25},
      {"float stereo", RiffWave({{"fmt ", FmtBody(3, 2, 48000, 8, 32)}, {"data", Bytes(48000 * 8, 0)}}), 2,
       48000, 1.0},
      {"extensible 24-bit",
       RiffWave(
           {{"fmt ", FmtBody(0xFFFE, 2, 44100, 6, 24, extensibleExtra)}, {"data", Bytes(44100 * 6 / 10, 0)}}),
       2, 44100, 0.1},
      {"odd chunk and list before data",
       RiffWave({{"fmt ", FmtBody(1, 1, 1000, 2, 16)}, {"LIST", Bytes(7, 'x')}, {"data", Bytes(1000, 0)}}), 1,
       1000, 0.5},
      {"data size past the end (a stream)",
       RiffWave({{"fmt ", FmtBody(1, 1, 1000, 2, 16)}, {"data", Bytes(300, 0), 0xFFFFFFFFu}}), 1, 1000, 0.15},
      {"IMA ADPCM with a sample count",
       RiffWave({{"fmt ", FmtBody(0x11, 1, 22050, 256, 4, imaExtra)},
                 {"fact", Le(22050, 4)},
                 {"data", Bytes(256 * 44, 0)}}),
       1, 22050, 1.0},
      {"IMA ADPCM from blocks",
       RiffWave({{"fmt ", FmtBody(0x11, 1, 10100, 256, 4, imaExtra)}, {"data", Bytes(256 * 20, 0)}}), 1,
       10100, 1.0},
  };
  for (const Case& c : cases) {
    auto clip = AudioClip::FromBytes(c.bytes, c.name);
    ASSERT_TRUE(clip.Ok()) << c.name << ": " << clip.Error();
    EXPECT_EQ(clip.Value().Format(), AudioFormat::Wav) << c.name;
    EXPECT_EQ(clip.Value().Channels(), c.channels) << c.name;
    EXPECT_EQ(clip.Value().SampleRate(), c.rate) << c.name;
    EXPECT_DOUBLE_EQ(clip.Value().LengthSeconds(), c.seconds) << c.name;
  }
}

TEST(MediaAudioClip, BadWavFilesAreRefused) {
  const Bytes data = Bytes(100, 0);
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // The cases with a broken format chunk carry the same usable 100 data bytes, so the format alone
  // causes the refusal. Zero channels, rate or block size would otherwise lead to a division by
  // zero or a meaningless length. ADPCM with neither samples per block nor a fact chunk gives no
  // way to get from bytes to samples.
  const std::vector<Case> cases = {
      {"no data chunk", RiffWave({{"fmt ", FmtBody(1, 1, 8000, 2, 16)}})},
      {"no format chunk", RiffWave({{"data", data}})},
      {"format chunk too short", RiffWave({{"fmt ", Bytes(10, 1)}, {"data", data}})},
      {"no channels", RiffWave({{"fmt ", FmtBody(1, 0, 8000, 2, 16)}, {"data", data}})},
      {"no sample rate", RiffWave({{"fmt ", FmtBody(1, 1, 0, 2, 16)}, {"data", data}})},
      {"zero block size", RiffWave({{"fmt ", FmtBody(1, 1, 8000, 0, 16)}, {"data", data}})},
      {"12-bit PCM", RiffWave({{"fmt ", FmtBody(1, 1, 8000, 2, 12)}, {"data", data}})},
      {"MP3 inside WAV", RiffWave({{"fmt ", FmtBody(0x55, 1, 8000, 1, 0)}, {"data", data}})},
      {"ADPCM without a sample count", RiffWave({{"fmt ", FmtBody(2, 1, 8000, 256, 4)}, {"data", data}})},
      {"RIFF header only", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}},
      {"nothing", {}},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
  };
  for (const Case& c : cases) {
    auto clip = AudioClip::FromBytes(c.bytes);
    EXPECT_FALSE(clip.Ok()) << c.name;
    EXPECT_FALSE(clip.Error().empty()) << c.name;
  }
}

TEST(MediaAudioClip, MpegLengthCountsFrames) {
  // A syncsafe size uses 7 bits of each byte, so 0x01 0x00 means 128. Read as a plain number it
  // would be 256, and the parser would skip into the audio.
  Bytes id3 = {'I', 'D', '3', 4, 0, 0, 0, 0, 0x01, 0x00};  // 128 bytes of tag body (syncsafe)
  Append(id3, Bytes(128, 0));
  Bytes tagged = id3;
  Append(tagged, media_test::Mpeg1Frames(50));
  // An ID3v1 tag at the end of the file is 128 bytes, 3 for "TAG" and 125 of content, and must not
  // add to the length.
  Bytes trailer = {'T', 'A', 'G'};
  Append(trailer, Bytes(125, ' '));
  Append(tagged, trailer);

  // A frame marked "Info" describes the stream and holds no sound, so the expected length is 10
  // frames and not 11.
  Bytes xing = MpegFrame(0xFB, 0x90, 0x00, 417);
  std::copy_n("Info", 4, xing.begin() + 4 + 32);  // after the stereo side information
  Append(xing, media_test::Mpeg1Frames(10));

  Bytes mpeg2;  // MPEG-2 Layer III, 64 kbit/s, 22050 Hz, mono: 208 bytes and 576 samples a frame
  for (int i = 0; i < 40; ++i) Append(mpeg2, MpegFrame(0xF3, 0x80, 0xC0, 208));

  Bytes junkBetween = media_test::Mpeg1Frames(5);
  // 0x42 can never start a frame, since the sync pattern begins with 0xFF. The parser has to
  // search on and count the five frames after the gap as well.
  Append(junkBetween, Bytes(33, 0x42));
  Append(junkBetween, media_test::Mpeg1Frames(5));

  // The frames field holds samples per channel: 100 MPEG frames of 1152 samples are 115200, or
  // about 2.61 s at 44100 Hz.
  struct Case {
    const char* name;
    Bytes bytes;
    int channels;
    int rate;
    int frames;
  };
  const std::vector<Case> cases = {
      {"bare frames", media_test::Mpeg1Frames(100), 2, 44100, 100 * 1152},
      {"ID3 tags around", tagged, 2, 44100, 50 * 1152},
      {"Info frame first", xing, 2, 44100, 10 * 1152},
      {"MPEG-2 mono", mpeg2, 1, 22050, 40 * 576},
      {"junk between frames", junkBetween, 2, 44100, 10 * 1152},
  };
  for (const Case& c : cases) {
    auto clip = AudioClip::FromBytes(c.bytes, c.name);
    ASSERT_TRUE(clip.Ok()) << c.name << ": " << clip.Error();
    EXPECT_EQ(clip.Value().Format(), AudioFormat::Mpeg) << c.name;
    EXPECT_EQ(clip.Value().Channels(), c.channels) << c.name;
    EXPECT_EQ(clip.Value().SampleRate(), c.rate) << c.name;
    EXPECT_DOUBLE_EQ(clip.Value().LengthSeconds(), static_cast<double>(c.frames) / c.rate) << c.name;
  }

  EXPECT_FALSE(AudioClip::FromBytes(id3).Ok()) << "a tag and no frames";
  // The upper four bits of 0xF0 are 15, a bitrate index that MPEG audio forbids; the frames above
  // use 9.
  EXPECT_FALSE(AudioClip::FromBytes(MpegFrame(0xFB, 0xF0, 0x00, 417)).Ok()) << "bad bitrate";
}

TEST(MediaAudioClip, OggVorbisLengthIsTheLastGranule) {
  // The arguments are the stream's serial number, the page number, the granule position and the
  // body. Positions count samples, so the last valid one of stream 7 gives 66150 / 44100 = 1.5 s.
  // Taking the other stream's position, or the all-ones value that marks a page where no packet
  // ends, would give a wildly wrong length.
  Bytes ogg = OggPage(7, 0, 0, media_test::VorbisIdHeader(2, 44100));
  Append(ogg, OggPage(7, 1, 0, Bytes(300, 3)));                 // comment and setup headers
  Append(ogg, OggPage(9, 0, 123456789, Bytes(20, 0)));          // another stream: ignored
  Append(ogg, OggPage(7, 2, 44100, Bytes(4000, 1)));            // spans several lacing values
  Append(ogg, OggPage(7, 3, ~std::uint64_t{0}, Bytes(10, 1)));  // no packet ends here
  Append(ogg, OggPage(7, 4, 66150, Bytes(100, 1)));

  auto clip = AudioClip::FromBytes(ogg, "theme");
  ASSERT_TRUE(clip.Ok()) << clip.Error();
  EXPECT_EQ(clip.Value().Format(), AudioFormat::OggVorbis);
  EXPECT_EQ(clip.Value().Channels(), 2);
  EXPECT_EQ(clip.Value().SampleRate(), 44100);
  EXPECT_DOUBLE_EQ(clip.Value().LengthSeconds(), 1.5);

  // A last page cut short is not decodable, so the length stops at the page before it.
  const Bytes cut(ogg.begin(), ogg.end() - 50);
  EXPECT_DOUBLE_EQ(AudioClip::FromBytes(cut).Value().LengthSeconds(), 1.0);

  Bytes opus = {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd'};
  Append(opus, Bytes(11, 1));
  EXPECT_FALSE(AudioClip::FromBytes(OggPage(1, 0, 0, opus)).Ok());
  EXPECT_FALSE(AudioClip::FromBytes(OggPage(1, 0, 0, Bytes(40, 0))).Ok()) << "not Vorbis";
  EXPECT_FALSE(AudioClip::FromBytes(OggPage(1, 0, 0, media_test::VorbisIdHeader(0, 44100))).Ok());
  // A page header with one lacing value takes 28 bytes, so 40 bytes end inside the first packet.
  const Bytes firstPageCut(ogg.begin(), ogg.begin() + 40);
  EXPECT_FALSE(AudioClip::FromBytes(firstPageCut).Ok());
}

TEST(MediaAudioClip, ToneIsAWavOfTheAskedLength) {
  const AudioClip tone = AudioClip::Tone(440, 0.25, "beep", 16000);
  EXPECT_EQ(tone.Name(), "beep");
  EXPECT_EQ(tone.Format(), AudioFormat::Wav);
  EXPECT_EQ(tone.SampleRate(), 16000);
  EXPECT_DOUBLE_EQ(tone.LengthSeconds(), 0.25);
  // Starts and ends silent (no click), and is not silent in the middle.
  const auto bytes = tone.Bytes();
  // Samples start after the 44-byte WAV header, low byte first; the cast to 16 bits restores the
  // sign. At 16000 Hz, 0.25 s is 4000 samples, so 3999 is the last index.
  auto sample = [&](std::size_t i) {
    return static_cast<std::int16_t>(bytes[44 + 2 * i] | (bytes[45 + 2 * i] << 8));
  };
  EXPECT_EQ(sample(0), 0);
  EXPECT_LE(std::abs(sample(3999)), 1);
  int loudest = 0;
  // One period of 440 Hz is about 36 samples here, so 100 samples are sure to include a peak. It
  // should be near 0.4 of full scale, about 13107.
  for (std::size_t i = 1000; i < 1100; ++i)
    loudest = std::max(loudest, std::abs(static_cast<int>(sample(i))));
  EXPECT_NEAR(loudest, 0.4 * 32767, 400);
}

TEST(MediaAudioClip, CopiesShareOneIdentity) {
  const AudioClip a = AudioClip::Tone(440, 0.1);
  const AudioClip copy = a;
  // Made with the same arguments as the first clip, yet not equal to it: identity belongs to the
  // clip that was created and not to its sound.
  const AudioClip b = AudioClip::Tone(440, 0.1);
  EXPECT_EQ(a.Id(), copy.Id());
  EXPECT_EQ(a, copy);
  EXPECT_NE(a.Id(), b.Id());
  EXPECT_NE(a, b);
  EXPECT_EQ(AudioClip().Id(), 0u);
  EXPECT_TRUE(AudioClip().Empty());
  EXPECT_EQ(AudioClip().LengthSeconds(), 0.0);

  // A weak pointer does not keep the clip alive, so it expires once the last copy is gone. That
  // lets other code notice that a clip is no longer in use.
  std::weak_ptr<const void> lifetime;
  {
    const AudioClip temporary = AudioClip::Tone(220, 0.1);
    lifetime = temporary.Lifetime();
    EXPECT_FALSE(lifetime.expired());
  }
  EXPECT_TRUE(lifetime.expired());
}

TEST(MediaAudioClip, LoadsFromAFileNamedAfterIt) {
  media_test::TempDir dir;
  const Bytes wav = media_test::Pcm16Wav(1, 8000, 4000);
  const auto path = dir.Path() / "coin_drop.wav";
  {
    // The inner scope closes the stream, so the whole file is written out before it is read back.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
  }
  auto clip = AudioClip::FromFile(path);
  ASSERT_TRUE(clip.Ok()) << clip.Error();
  // The name is the file name without folder and extension.
  EXPECT_EQ(clip.Value().Name(), "coin_drop");
  EXPECT_DOUBLE_EQ(clip.Value().LengthSeconds(), 0.5);
  EXPECT_FALSE(AudioClip::FromFile(dir.Path() / "absent.ogg").Ok());
}

}  // namespace
}  // namespace platform
