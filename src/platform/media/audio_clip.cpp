/*
 * Identifies audio files and works out their channels, sample rate and length from headers alone,
 * without decoding samples. ProbeAudio picks a prober by the leading bytes; the WAV prober walks
 * chunks, the Ogg one walks pages and the MPEG one walks frames. AudioClip::FromBytes probes first
 * and then moves the bytes into shared data, so a clip exists only for input that passed. Tone
 * takes the same route by encoding its samples as a WAV with EncodeWav16.
 */
#include "platform/media/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>

#include "platform/media/file_bytes.h"

namespace platform {
namespace {

using Bytes = std::span<const std::uint8_t>;
using InfoResult = MediaResult<AudioInfo>;

// Assembled byte by byte, so the result depends neither on host byte order nor on the alignment of
// `p`. The caller must have checked that the bytes exist.
std::uint32_t Le16(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8);
}
std::uint32_t Le32(const std::uint8_t* p) {
  return Le16(p) | (Le16(p + 2) << 16);
}
std::uint64_t Le64(const std::uint8_t* p) {
  return std::uint64_t{Le32(p)} | (std::uint64_t{Le32(p + 4)} << 32);
}

// The length is checked before the compare, so a caller may ask about an offset near or past the
// end and simply get false.
bool Tag(Bytes bytes, std::size_t at, const char* tag) {
  const std::size_t length = std::strlen(tag);
  return at + length <= bytes.size() && std::memcmp(bytes.data() + at, tag, length) == 0;
}

// --- WAV -----------------------------------------------------------------------------------------

constexpr std::uint32_t kWavPcm = 1;
constexpr std::uint32_t kWavMsAdpcm = 2;
constexpr std::uint32_t kWavFloat = 3;
constexpr std::uint32_t kWavALaw = 6;
constexpr std::uint32_t kWavMuLaw = 7;
constexpr std::uint32_t kWavImaAdpcm = 0x11;
constexpr std::uint32_t kWavExtensible = 0xFFFE;

InfoResult ProbeWav(Bytes bytes) {
  struct Format {
    std::uint32_t code = 0;
    std::uint32_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t blockAlign = 0;
    std::uint32_t bits = 0;
    std::uint32_t samplesPerBlock = 0;
  };
  std::optional<Format> format;
  std::optional<std::uint64_t> dataSize;
  std::optional<std::uint32_t> factFrames;

  // The first chunk starts after "RIFF", a 4-byte size and "WAVE". The walk stops at the data
  // chunk, so the format and fact chunks count only when they come before it.
  std::uint64_t at = 12;
  while (at + 8 <= bytes.size() && !dataSize) {
    const std::uint8_t* header = bytes.data() + at;
    const std::uint64_t length = Le32(header + 4);
    const std::uint64_t body = at + 8;
    // What the file really holds of the chunk. Field reads below are checked against this and not
    // against the declared length.
    const std::uint64_t available = std::min<std::uint64_t>(length, bytes.size() - body);
    const std::uint8_t* p = bytes.data() + body;
    if (std::memcmp(header, "fmt ", 4) == 0) {
      if (available < 16) return InfoResult::Failure("WAV format chunk is too short");
      Format f{Le16(p), Le16(p + 2), Le32(p + 4), Le16(p + 12), Le16(p + 14), 0};
      // An extensible header keeps the real encoding in the first two bytes of its subformat GUID,
      // at offset 24.
      if (f.code == kWavExtensible && available >= 40) f.code = Le16(p + 24);
      if ((f.code == kWavMsAdpcm || f.code == kWavImaAdpcm) && available >= 20)
        f.samplesPerBlock = Le16(p + 18);
      format = f;
    } else if (std::memcmp(header, "fact", 4) == 0 && available >= 4) {
      factFrames = Le32(p);
    } else if (std::memcmp(header, "data", 4) == 0) {
      // A data size past the end (a cut file or a stream header) means "up to the end".
      dataSize = available;
    }
    // Chunks are padded to an even size: a body at 44 with length 5 puts the next header at 50.
    // The sum is 64-bit, so a huge 32-bit length cannot wrap and send the walk backwards.
    at = body + length + (length & 1);
  }
  if (!format) return InfoResult::Failure("WAV has no format chunk");
  if (!dataSize) return InfoResult::Failure("WAV has no data chunk");
  if (format->channels < 1 || format->channels > 8 || format->sampleRate < 1 || format->sampleRate > 384000 ||
      format->blockAlign == 0) {
    return InfoResult::Failure("WAV format chunk is invalid");
  }

  AudioInfo info{AudioFormat::Wav, static_cast<int>(format->channels), static_cast<int>(format->sampleRate),
                 0};
  // For PCM, float, A-law and mu-law one block is one frame: 1000 bytes of 16-bit stereo with
  // blockAlign 4 give 250 frames. A partial block at the end is dropped by the division.
  const std::uint64_t blocks = *dataSize / format->blockAlign;
  switch (format->code) {
    case kWavPcm:
      if (format->bits != 8 && format->bits != 16 && format->bits != 24 && format->bits != 32) {
        return InfoResult::Failure("WAV PCM with " + std::to_string(format->bits) + " bits is not supported");
      }
      info.frames = static_cast<std::int64_t>(blocks);
      break;
    case kWavFloat:
      if (format->bits != 32) return InfoResult::Failure("WAV float samples must have 32 bits");
      info.frames = static_cast<std::int64_t>(blocks);
      break;
    case kWavALaw:
    case kWavMuLaw:
      info.frames = static_cast<std::int64_t>(blocks);
      break;
    case kWavMsAdpcm:
    case kWavImaAdpcm:
      // An ADPCM block packs many frames. The fact chunk's count is preferred because the fallback
      // takes every block as full: 10 blocks of 505 samples give 5050 even if the last one is
      // partly padding.
      if (factFrames) {
        info.frames = *factFrames;
      } else if (format->samplesPerBlock > 0) {
        info.frames = static_cast<std::int64_t>(blocks * format->samplesPerBlock);
      } else {
        return InfoResult::Failure("WAV ADPCM without a sample count");
      }
      break;
    default:
      return InfoResult::Failure("WAV encoding " + std::to_string(format->code) + " is not supported");
  }
  return info;
}

// --- Ogg Vorbis ----------------------------------------------------------------------------------

InfoResult ProbeOgg(Bytes bytes) {
  AudioInfo info{AudioFormat::OggVorbis, 0, 0, 0};
  std::uint32_t serial = 0;
  bool first = true;
  std::uint64_t at = 0;
  while (at + 27 <= bytes.size() && Tag(bytes, at, "OggS")) {
    const std::uint8_t* page = bytes.data() + at;
    const std::uint64_t granule = Le64(page + 6);
    const std::uint32_t pageSerial = Le32(page + 14);
    const std::uint32_t segments = page[26];
    if (at + 27 + segments > bytes.size()) break;
    std::uint64_t bodyLength = 0;
    // The body length is the sum of the segment table: entries 255, 255 and 10 make 520 bytes.
    for (std::uint32_t i = 0; i < segments; ++i) bodyLength += page[27 + i];
    const std::uint64_t body = at + 27 + segments;
    if (body + bodyLength > bytes.size()) break;  // a cut last page is not decodable, so it does not count
    if (first) {
      if (Tag(bytes, body, "OpusHead")) return InfoResult::Failure("Ogg Opus is not supported");
      // A Vorbis identification packet is 30 bytes: type 1, "vorbis", a 4-byte version, then the
      // channel count at 11 and the rate at 12. The size check covers these reads.
      if (bodyLength < 30 || bytes[body] != 0x01 || !Tag(bytes, body + 1, "vorbis")) {
        return InfoResult::Failure("Ogg stream is not Vorbis");
      }
      info.channels = bytes[body + 11];
      info.sampleRate = static_cast<int>(Le32(bytes.data() + body + 12));
      // Later pages must carry this serial, so pages of another stream in the same file do not
      // change the length.
      serial = pageSerial;
      first = false;
    } else if (pageSerial == serial && granule != ~std::uint64_t{0} && granule < (std::uint64_t{1} << 62)) {
      // A granule position is the running sample count at the end of a page, so the last complete
      // page decides the length. All ones means that no packet ends on the page, and the upper
      // bound keeps the value well inside a signed 64-bit integer.
      info.frames = static_cast<std::int64_t>(granule);
    }
    at = body + bodyLength;
  }
  if (first) return InfoResult::Failure("Ogg stream has no complete first page");
  if (info.channels < 1 || info.sampleRate < 1) return InfoResult::Failure("Ogg Vorbis header is invalid");
  return info;
}

// --- MPEG audio ----------------------------------------------------------------------------------

struct MpegHeader {
  int version = 0;  // 1 for MPEG-1, 2 for MPEG-2, 3 for MPEG-2.5
  int layer = 0;
  int sampleRate = 0;
  int channels = 0;
  int frameLength = 0;
  int samples = 0;
  int sideInfo = 0;  // bytes after the header (and CRC) before the Xing/Info tag
  bool crc = false;
};

// Reads the 4 bytes at `p`, which the caller must have checked. Only the header is judged here;
// whether the frame fits in the file is left to FrameAt.
std::optional<MpegHeader> ParseMpegHeader(const std::uint8_t* p) {
  static constexpr int kBitrates[2][3][15] = {
      {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
       {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
       {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
      {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
  static constexpr int kRates[3] = {44100, 48000, 32000};
  if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return std::nullopt;
  const int versionBits = (p[1] >> 3) & 3;
  const int layerBits = (p[1] >> 1) & 3;
  const int bitrateIndex = p[2] >> 4;
  const int rateIndex = (p[2] >> 2) & 3;
  // Reserved values, and the free bitrate whose frame size cannot be known from the header.
  if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
    return std::nullopt;
  }
  MpegHeader h;
  h.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 3;
  h.layer = 4 - layerBits;
  // MPEG-2 halves the MPEG-1 rates and MPEG-2.5 halves them again: 44100, 22050, 11025.
  h.sampleRate = kRates[rateIndex] >> (h.version - 1);
  h.channels = (p[3] >> 6) == 3 ? 1 : 2;
  // The bit is inverted: 0 means that a 2-byte CRC follows the header.
  h.crc = (p[1] & 1) == 0;
  const int padding = (p[2] >> 1) & 1;
  const int kbps = kBitrates[h.version == 1 ? 0 : 1][h.layer - 1][bitrateIndex];
  if (h.layer == 1) {
    h.samples = 384;
    h.frameLength = (12 * kbps * 1000 / h.sampleRate + padding) * 4;
  } else if (h.layer == 2 || h.version == 1) {
    h.samples = 1152;
    // The division must round down: 128 kbps at 44100 Hz gives 417 bytes, or 418 with padding. One
    // byte off and the next header would not be found.
    h.frameLength = 144 * kbps * 1000 / h.sampleRate + padding;
  } else {
    // Layer III of MPEG-2 and 2.5 carries half the samples per frame, hence 72 in place of 144.
    h.samples = 576;
    h.frameLength = 72 * kbps * 1000 / h.sampleRate + padding;
  }
  if (h.layer == 3) h.sideInfo = h.version == 1 ? (h.channels == 1 ? 17 : 32) : (h.channels == 1 ? 9 : 17);
  return h;
}

bool SameStream(const MpegHeader& a, const MpegHeader& b) {
  // Bitrate and channel count are left out, so a variable-bitrate file still reads as one stream.
  return a.version == b.version && a.layer == b.layer && a.sampleRate == b.sampleRate;
}

std::size_t SkipId3v2(Bytes bytes) {
  std::size_t at = 0;
  while (at + 10 <= bytes.size() && Tag(bytes, at, "ID3")) {
    const std::uint8_t* p = bytes.data() + at;
    // Sizes use 7 bits per byte: 0, 0, 2, 1 means 2 * 128 + 1 = 257. The size leaves out the
    // 10-byte header and the optional 10-byte footer, which are added below. The result may lie
    // past the end of the bytes.
    const std::size_t size = (std::size_t{p[6] & 0x7Fu} << 21) | (std::size_t{p[7] & 0x7Fu} << 14) |
                             (std::size_t{p[8] & 0x7Fu} << 7) | (p[9] & 0x7Fu);
    at += 10 + size + ((p[5] & 0x10) != 0 ? 10 : 0);
  }
  return at;
}

// A frame header at `at` whose frame fits and is followed by another such header or the end; this is
// how the stream is found again after junk without trusting a stray 0xFF.
std::optional<MpegHeader> FrameAt(Bytes bytes, std::size_t at, const MpegHeader* like) {
  if (at + 4 > bytes.size()) return std::nullopt;
  auto header = ParseMpegHeader(bytes.data() + at);
  if (!header || (like != nullptr && !SameStream(*header, *like))) return std::nullopt;
  // A last frame that is cut short is refused and so adds nothing to the length.
  if (at + header->frameLength > bytes.size()) return std::nullopt;
  return header;
}

std::optional<MpegHeader> ChainedFrameAt(Bytes bytes, std::size_t at, const MpegHeader* like) {
  auto header = FrameAt(bytes, at, like);
  if (!header) return std::nullopt;
  const std::size_t next = at + header->frameLength;
  // The following header must belong to the same stream as this one. A single frame passes only
  // when it ends exactly at the end of the bytes.
  if (next == bytes.size() || FrameAt(bytes, next, &*header)) return header;
  return std::nullopt;
}

InfoResult ProbeMpeg(Bytes bytes) {
  std::size_t at = SkipId3v2(bytes);
  std::optional<MpegHeader> first;
  // Some files carry padding or a stray tag before the first frame.
  const std::size_t searchEnd = std::min(bytes.size(), at + 65536);
  // If a tag claims more than the file holds, `at` already lies past searchEnd; the loop is
  // skipped and the probe fails.
  for (; at < searchEnd; ++at) {
    first = ChainedFrameAt(bytes, at, nullptr);
    if (first) break;
  }
  if (!first) return InfoResult::Failure("no MPEG audio frames");

  AudioInfo info{AudioFormat::Mpeg, first->channels, first->sampleRate, 0};
  // The Xing or Info tag sits behind the side information: 36 bytes into an MPEG-1 stereo Layer
  // III frame without CRC, 21 for mono. VBRI has a fixed place at 36.
  const std::size_t tagAt = at + 4 + (first->crc ? 2 : 0) + first->sideInfo;
  const bool infoFrame =
      Tag(bytes, tagAt, "Xing") || Tag(bytes, tagAt, "Info") || Tag(bytes, at + 36, "VBRI");
  // A first frame that holds such a tag describes the file and carries no sound, so its samples
  // are not counted.
  bool counting = !infoFrame;
  while (at < bytes.size()) {
    auto frame = FrameAt(bytes, at, &*first);
    if (frame) {
      if (counting) info.frames += frame->samples;
      counting = true;
      // The smallest frame the tables allow is 24 bytes, so the walk moves forward on every pass.
      at += frame->frameLength;
      continue;
    }
    // Junk or a trailing tag: look for the next run of frames.
    std::size_t next = at + 1;
    while (next < bytes.size() && !ChainedFrameAt(bytes, next, &*first)) ++next;
    at = next;
  }
  return info;
}

std::atomic<std::uint64_t> lastClipId{0};

}  // namespace

MediaResult<AudioInfo> ProbeAudio(std::span<const std::uint8_t> bytes) {
  if (Tag(bytes, 0, "RIFF") && Tag(bytes, 8, "WAVE")) return ProbeWav(bytes);
  if (Tag(bytes, 0, "OggS")) return ProbeOgg(bytes);
  // The MPEG sync pattern is the weakest mark, so it is tried last. One header is enough to get
  // in; ProbeMpeg then asks for chained frames.
  if (Tag(bytes, 0, "ID3") || (bytes.size() >= 4 && ParseMpegHeader(bytes.data()))) return ProbeMpeg(bytes);
  return InfoResult::Failure("not a WAV, Ogg Vorbis or MPEG audio file");
}

MediaResult<AudioClip> AudioClip::FromBytes(std::vector<std::uint8_t> bytes, std::string name) {
  auto info = ProbeAudio(bytes);
  if (!info) return MediaResult<AudioClip>::Failure(info.Error());
  auto data = std::make_shared<Data>();
  // The first id is 1, which leaves 0 for an empty clip. The counter is atomic, so clips made on
  // different threads still get distinct ids.
  data->id = ++lastClipId;
  data->name = std::move(name);
  data->info = info.Value();
  data->bytes = std::move(bytes);
  AudioClip clip;
  clip.data_ = std::move(data);
  return clip;
}

MediaResult<AudioClip> AudioClip::FromFile(const std::filesystem::path& path) {
  auto bytes = ReadFileBytes(path);
  if (!bytes) return MediaResult<AudioClip>::Failure(bytes.Error());
  auto clip = FromBytes(std::move(bytes).Value(), path.stem().string());
  // The probe's message does not say which file failed, so the path is put in front.
  if (!clip) return MediaResult<AudioClip>::Failure(path.string() + ": " + clip.Error());
  return clip;
}

AudioClip AudioClip::Tone(double frequencyHz, double seconds, std::string name, int sampleRate,
                          double amplitude) {
  sampleRate = std::max(sampleRate, 1);
  // A negative duration gives zero samples, which still encodes to a WAV that probes as a clip of
  // length 0.
  const auto count = static_cast<std::size_t>(std::max(0.0, std::round(seconds * sampleRate)));
  // A 5 ms ramp at each end avoids clicks, about 220 samples at 44100 Hz. It is capped at half the
  // tone so that the two ramps of a short tone do not overlap.
  const double fade = std::min(0.005 * sampleRate, count / 2.0);
  std::vector<float> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double envelope = fade > 0 ? std::min({1.0, i / fade, (count - 1 - i) / fade}) : 1.0;
    samples[i] = static_cast<float>(
        amplitude * envelope *
        std::sin(2 * std::numbers::pi * frequencyHz * static_cast<double>(i) / sampleRate));
  }
  // The probe refuses rates above 384000, so sampleRate must not exceed that.
  return std::move(FromBytes(EncodeWav16(samples, 1, sampleRate), std::move(name))).Value();
}

const std::string& AudioClip::Name() const {
  // Static, because Name returns a reference that has to outlive the call for an empty clip too.
  static const std::string kNone;
  return data_ ? data_->name : kNone;
}
AudioFormat AudioClip::Format() const {
  return data_ ? data_->info.format : AudioFormat::Wav;
}
int AudioClip::Channels() const {
  return data_ ? data_->info.channels : 0;
}
int AudioClip::SampleRate() const {
  return data_ ? data_->info.sampleRate : 0;
}
double AudioClip::LengthSeconds() const {
  return data_ ? data_->info.LengthSeconds() : 0.0;
}
std::span<const std::uint8_t> AudioClip::Bytes() const {
  // The span points into the shared data and is valid only while something still holds that data.
  return data_ ? std::span<const std::uint8_t>(data_->bytes) : std::span<const std::uint8_t>();
}
std::uint64_t AudioClip::Id() const {
  return data_ ? data_->id : 0;
}

std::vector<std::uint8_t> EncodeWav16(std::span<const float> interleaved, int channels, int sampleRate) {
  channels = std::max(channels, 1);
  // Samples that do not fill a whole frame are dropped: 7 samples in 2 channels make 3 frames, 12
  // bytes.
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(interleaved.size() / channels * channels * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  auto put = [&out](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  auto tag = [&out](const char* text) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(text[i]));
  };
  tag("RIFF");
  // The RIFF size leaves out its own 8 leading bytes, so it is the 44-byte header less 8, plus the
  // data.
  put(36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(kWavPcm, 2);
  put(static_cast<std::uint32_t>(channels), 2);
  put(static_cast<std::uint32_t>(sampleRate), 4);
  put(static_cast<std::uint32_t>(sampleRate * channels * 2), 4);
  put(static_cast<std::uint32_t>(channels * 2), 2);
  put(16, 2);
  tag("data");
  put(dataBytes, 4);
  for (std::size_t i = 0; i < dataBytes / 2; ++i) {
    const float s = std::clamp(interleaved[i], -1.0f, 1.0f);
    // Scaling by 32767 keeps both ends in 16 bits: -1.0 becomes -32767, stored as 0x8001. The
    // clamp has to come first, or a louder sample would wrap to the opposite sign.
    put(static_cast<std::uint32_t>(static_cast<std::int16_t>(std::lround(s * 32767.0f))) & 0xFFFF, 2);
  }
  return out;
}

}  // namespace platform
