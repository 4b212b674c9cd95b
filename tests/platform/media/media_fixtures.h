#pragma once
// Test-side writers of small media files, so that no binary fixture lives in the repository. They
// are written independently of the decoders under test.
#include <gif_lib.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace media_test {

using Bytes = std::vector<std::uint8_t>;

using TempDir = testsupport::ScopedTempDir;

// --- GIF, written with giflib's encoder ----------------------------------------------------------

struct GifFrameSpec {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indices;  // width * height, top row first
  int disposal = DISPOSAL_UNSPECIFIED;
  int delayCentiseconds = 10;
  int transparentIndex = NO_TRANSPARENT_COLOR;
  bool controlBlock = true;
  bool interlace = false;
  std::vector<GifColorType> localColours;  // empty: the frame uses the global table
};

struct GifSpec {
  int width = 0;
  int height = 0;
  std::vector<GifColorType> globalColours;  // empty: no global table
  std::optional<int> loopCount;             // writes a NETSCAPE2.0 block
  std::vector<GifFrameSpec> frames;
};

Bytes WriteGif(const GifSpec& spec);
// A frame covering the rectangle with one colour index.
GifFrameSpec SolidFrame(int left, int top, int width, int height, std::uint8_t index,
                        int disposal = DISPOSAL_UNSPECIFIED);

// --- PNG, written by hand (SDL_image writes no transparency for paletted pictures) ---------------

struct PaletteEntry {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
};
// An 8-bit paletted PNG; `alpha` becomes the tRNS chunk (omitted when empty). Rows top first.
Bytes PalettedPng(int width, int height, const std::vector<PaletteEntry>& palette, const Bytes& alpha,
                  const Bytes& indices);

// --- WAV -----------------------------------------------------------------------------------------

struct RiffChunk {
  RiffChunk(std::string chunkId, Bytes chunkBody, std::optional<std::uint32_t> declared = std::nullopt)
      : id(std::move(chunkId)), body(std::move(chunkBody)), declaredSize(declared) {}

  std::string id;  // four characters
  Bytes body;
  std::optional<std::uint32_t> declaredSize;  // the size field, when it must lie
};

Bytes Le(std::uint64_t value, int bytes);
Bytes FmtBody(int code, int channels, int sampleRate, int blockAlign, int bits, const Bytes& extra = {});
Bytes RiffWave(const std::vector<RiffChunk>& chunks);
// 16-bit PCM with `frames` samples per channel of a quiet ramp.
Bytes Pcm16Wav(int channels, int sampleRate, int frames);

// --- MPEG audio ----------------------------------------------------------------------------------

// One frame: the four header bytes followed by zero bytes up to `frameLength` (silence).
Bytes MpegFrame(std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, int frameLength);
// `count` frames of MPEG-1 Layer III, 128 kbit/s, 44100 Hz, stereo (417 bytes each, 1152 samples).
Bytes Mpeg1Frames(int count);

// --- Ogg -----------------------------------------------------------------------------------------

// One Ogg page (CRC left at zero: only header readers look at these).
Bytes OggPage(std::uint32_t serial, std::uint32_t sequence, std::uint64_t granule, const Bytes& body);
// A Vorbis identification header packet.
Bytes VorbisIdHeader(int channels, int sampleRate);

void Append(Bytes& to, const Bytes& more);

}  // namespace media_test
