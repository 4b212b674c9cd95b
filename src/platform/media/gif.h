#pragma once
// Animated GIF decoding (giflib) into composited frames of the whole logical screen.
//
// - Frames are drawn over the result of the previous frame after its disposal: "none" (and
//   unspecified) keeps it, "background" clears its rectangle to transparent (as browsers do, not to
//   the background colour), "previous" restores what was there before it was drawn.
// - A frame's rectangle is clipped to the logical screen; it uses its local colour table, else the
//   global one; its transparent index and colour indices beyond the table leave pixels untouched.
// - Time base: milliseconds. A delay under 20 ms (0 or 1 hundredth in the file) becomes 100 ms, as
//   browsers do, so a file written with no delay does not spin.
// - Limits are checked before anything they bound is allocated; over a limit the whole file fails.
// - A file that stops cleanly between records after at least one frame (a missing trailer) is kept;
//   one that stops inside a frame, or any other read error, fails.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/media/media_result.h"
#include "platform/media/texture.h"

namespace platform {

struct GifLimits {
  int maxWidth = 4096;
  int maxHeight = 4096;
  int maxFrames = 1000;
  // Bytes of all composited frames together (width * height * 4 each).
  std::size_t maxTotalBytes = std::size_t{256} * 1024 * 1024;
};

struct GifFrame {
  Texture image;  // the whole logical screen after this frame was drawn
  int delayMs = 100;
};

struct GifAnimation {
  static constexpr int kMinDelayMs = 20;
  static constexpr int kShortDelayReplacementMs = 100;
  static constexpr int kLoopForever = -1;

  int width = 0;
  int height = 0;
  std::vector<GifFrame> frames;
  // kLoopForever, 0 (play once: the file has no looping block) or the number of plays after the first
  // (the looping block's count, which browsers also read that way).
  int repeatCount = 0;

  int TotalDurationMs() const;
};

MediaResult<GifAnimation> DecodeGif(std::span<const std::uint8_t> bytes, const GifLimits& limits = {});
MediaResult<GifAnimation> LoadGifFile(const std::filesystem::path& path, const GifLimits& limits = {});

}  // namespace platform
