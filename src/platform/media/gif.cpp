/*
 * Decodes a GIF held in memory into full-screen frames. DecodeGif walks the file's records in
 * order: extensions fill a pending Control or the repeat count, and each image record is drawn on
 * a shared canvas that is then copied out as a frame. A Control applies to the next image only,
 * while its disposal and rectangle are remembered until the image after that. Any failure drops
 * the frames decoded so far, except a file that ends between records.
 */
#include "platform/media/gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "platform/media/file_bytes.h"

namespace platform {
namespace {

// Cursor over the caller's bytes, which are borrowed and must outlive the decoder. at never passes
// bytes.size(), so the subtraction in ReadFromMemory cannot wrap.
struct MemoryReader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

// The giflib read callback. Near the end it returns fewer bytes than asked, and giflib reports
// that short count as a read failure.
int ReadFromMemory(GifFileType* gif, GifByteType* out, int length) {
  auto* reader = static_cast<MemoryReader*>(gif->UserData);
  if (length <= 0) return 0;
  const std::size_t count = std::min(static_cast<std::size_t>(length), reader->bytes.size() - reader->at);
  if (count > 0) std::memcpy(out, reader->bytes.data() + reader->at, count);
  reader->at += count;
  return static_cast<int>(count);
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int ignored = 0;
    DGifCloseFile(gif, &ignored);
  }
};

struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;   // exclusive
  int bottom = 0;  // exclusive
};

// Settings from a graphics control block, held until the next image record uses them. The defaults
// serve an image with no such block.
struct Control {
  int disposal = DISPOSAL_UNSPECIFIED;
  int delayCentiseconds = 0;
  int transparentIndex = NO_TRANSPARENT_COLOR;
};

std::string GifError(const char* what, int code) {
  const char* detail = GifErrorString(code);
  return std::string(what) + (detail != nullptr ? std::string(": ") + detail : std::string());
}

// Converts hundredths of a second: 5 gives 50 ms and 2 gives 20 ms, which is kept, but 1 gives 10
// ms and is replaced by 100 ms.
int DelayMs(int centiseconds) {
  const int ms = centiseconds * 10;
  return ms < GifAnimation::kMinDelayMs ? GifAnimation::kShortDelayReplacementMs : ms;
}

// Reads one extension; keeps the graphics control block and the looping count, skips the rest.
bool ReadExtension(GifFileType* gif, Control& control, int& repeatCount) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
  bool loopingBlock = false;
  bool first = true;
  while (block != nullptr) {
    // Each block starts with its length byte, so the payload begins at block + 1.
    const int length = block[0];
    if (first && code == GRAPHICS_EXT_FUNC_CODE) {
      GraphicsControlBlock gcb{};
      // A malformed control block is ignored, as browsers do.
      if (DGifExtensionToGCB(static_cast<std::size_t>(length), block + 1, &gcb) == GIF_OK) {
        control.disposal = gcb.DisposalMode;
        control.delayCentiseconds = gcb.DelayTime;
        control.transparentIndex = gcb.TransparentColor;
      }
    } else if (first && code == APPLICATION_EXT_FUNC_CODE) {
      // Only the first block names the application. The loop count arrives in a later block of the
      // same extension, so the match is remembered in loopingBlock.
      loopingBlock = length == 11 && (std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0 ||
                                      std::memcmp(block + 1, "ANIMEXTS1.0", 11) == 0);
    } else if (loopingBlock && length >= 3 && block[1] == 1) {
      // The count is little-endian: bytes 44 and 1 give 44 + 256 = 300 repeats, while 0 stands for
      // looping forever.
      const int count = block[2] | (block[3] << 8);
      repeatCount = count == 0 ? GifAnimation::kLoopForever : count;
    }
    first = false;
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
  }
  return true;
}

}  // namespace

int GifAnimation::TotalDurationMs() const {
  int total = 0;
  for (const GifFrame& frame : frames) total += frame.delayMs;
  return total;
}

MediaResult<GifAnimation> DecodeGif(std::span<const std::uint8_t> bytes, const GifLimits& limits) {
  using Result = MediaResult<GifAnimation>;
  MemoryReader reader{bytes};
  int openError = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, &ReadFromMemory, &openError));
  if (!gif) return Result::Failure(GifError("not a readable GIF", openError));

  GifAnimation animation;
  animation.width = gif->SWidth;
  animation.height = gif->SHeight;
  // Checked before the canvas is allocated, since a few header bytes can declare a huge screen.
  if (animation.width <= 0 || animation.height <= 0 || animation.width > limits.maxWidth ||
      animation.height > limits.maxHeight || animation.width > Texture::kMaxSide ||
      animation.height > Texture::kMaxSide) {
    return Result::Failure("GIF screen " + std::to_string(animation.width) + "x" +
                           std::to_string(animation.height) + " is empty or over the limit");
  }
  const int width = animation.width;
  const int height = animation.height;
  const std::size_t frameBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;

  // The canvas is kept top row first, the order the file stores its rows in.
  std::vector<Rgba> canvas(static_cast<std::size_t>(width) * height);
  std::vector<Rgba> beforeFrame;
  std::vector<GifPixelType> line;
  Control control;
  int previousDisposal = DISPOSAL_UNSPECIFIED;
  Rect previousRect;

  for (;;) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) {
      // giflib reports a missing trailer as a failed read. With the input used up and at least one
      // frame complete, that is taken as the end of the file; other errors fail the decode.
      if (gif->Error == D_GIF_ERR_READ_FAILED && reader.at == bytes.size() && !animation.frames.empty())
        break;
      return Result::Failure(GifError("GIF is damaged", gif->Error));
    }
    if (record == TERMINATE_RECORD_TYPE) break;
    if (record == EXTENSION_RECORD_TYPE) {
      if (!ReadExtension(gif.get(), control, animation.repeatCount)) {
        return Result::Failure(GifError("GIF extension is damaged", gif->Error));
      }
      continue;
    }
    if (record != IMAGE_DESC_RECORD_TYPE) return Result::Failure("GIF has an unknown record");

    if (DGifGetImageDesc(gif.get()) == GIF_ERROR) {
      return Result::Failure(GifError("GIF frame header is damaged", gif->Error));
    }
    const GifImageDesc& desc = gif->Image;
    if (static_cast<int>(animation.frames.size()) >= limits.maxFrames) {
      return Result::Failure("GIF has more than " + std::to_string(limits.maxFrames) + " frames");
    }
    // Counts the frame about to be added. With the default limit a 1000x1000 screen takes
    // 4,000,000 bytes a frame, so 67 frames fit and the 68th fails.
    if (frameBytes * (animation.frames.size() + 1) > limits.maxTotalBytes) {
      return Result::Failure("GIF frames exceed " + std::to_string(limits.maxTotalBytes) + " bytes");
    }
    // Decoding time is bounded too: a frame may overhang the screen but not be vastly larger.
    if (desc.Width <= 0 || desc.Height <= 0 ||
        static_cast<std::int64_t>(desc.Width) * desc.Height >
            static_cast<std::int64_t>(limits.maxWidth) * limits.maxHeight) {
      return Result::Failure("GIF frame size " + std::to_string(desc.Width) + "x" +
                             std::to_string(desc.Height) + " is empty or over the limit");
    }
    // A local colour table wins over the global one, and a frame with neither cannot be drawn.
    const ColorMapObject* colours = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
    if (colours == nullptr) return Result::Failure("GIF frame has no colour table");

    // The previous frame's disposal happens just before this one is drawn.
    if (previousDisposal == DISPOSE_BACKGROUND) {
      // Clears only the rectangle the previous frame covered. It was already clipped to the
      // screen, so the fill stays inside the canvas.
      for (int y = previousRect.top; y < previousRect.bottom; ++y) {
        std::fill_n(canvas.begin() + static_cast<std::ptrdiff_t>(y) * width + previousRect.left,
                    previousRect.right - previousRect.left, Rgba{});
      }
    } else if (previousDisposal == DISPOSE_PREVIOUS) {
      canvas = beforeFrame;
    }
    // Saved after the previous disposal and before drawing, so that the next frame can undo this
    // one. The copy is made only for frames that ask for it.
    if (control.disposal == DISPOSE_PREVIOUS) beforeFrame = canvas;

    // Clips the frame to the screen: on a screen 100 wide, a frame at left 90 with width 20 gets
    // right = 100, so columns 90 to 99 are drawn.
    const Rect clipped{std::clamp(desc.Left, 0, width), std::clamp(desc.Top, 0, height),
                       std::clamp(desc.Left + desc.Width, 0, width),
                       std::clamp(desc.Top + desc.Height, 0, height)};
    // The line buffer has the frame's full width, not the clipped one, because giflib delivers
    // whole rows.
    line.resize(static_cast<std::size_t>(desc.Width));
    // Interlaced rows arrive in four passes. For a height of 10 the order is 0, 8, then 4, then 2,
    // 6, then 1, 3, 5, 7, 9.
    static constexpr int kPassStart[] = {0, 4, 2, 1};
    static constexpr int kPassStep[] = {8, 8, 4, 2};
    const int passes = desc.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
      const int start = desc.Interlace ? kPassStart[pass] : 0;
      const int step = desc.Interlace ? kPassStep[pass] : 1;
      for (int row = start; row < desc.Height; row += step) {
        if (DGifGetLine(gif.get(), line.data(), desc.Width) == GIF_ERROR) {
          return Result::Failure(GifError("GIF frame data is damaged", gif->Error));
        }
        const int y = desc.Top + row;
        // Rows off the screen are skipped only after being read, because the compressed data has
        // to be consumed in order.
        if (y < clipped.top || y >= clipped.bottom) continue;
        Rgba* target = canvas.data() + static_cast<std::size_t>(y) * width;
        for (int x = clipped.left; x < clipped.right; ++x) {
          const int index = line[static_cast<std::size_t>(x - desc.Left)];
          // Skipped pixels keep what the canvas already shows, which is how a frame can change
          // just part of the picture.
          if (index == control.transparentIndex || index >= colours->ColorCount) continue;
          const GifColorType& c = colours->Colors[index];
          target[x] = Rgba{c.Red, c.Green, c.Blue, 255};
        }
      }
    }

    const auto* canvasBytes = reinterpret_cast<const std::uint8_t*>(canvas.data());
    animation.frames.push_back(GifFrame{Texture::FromTopDownRgba(width, height, {canvasBytes, frameBytes}),
                                        DelayMs(control.delayCentiseconds)});
    // Disposal waits until another frame arrives, so the stored picture still shows this frame in
    // full.
    previousDisposal = control.disposal;
    previousRect = clipped;
    // Reset so that a following image without its own control block does not inherit this delay,
    // disposal or transparent index.
    control = Control{};
  }

  if (animation.frames.empty()) return Result::Failure("GIF has no frames");
  return animation;
}

MediaResult<GifAnimation> LoadGifFile(const std::filesystem::path& path, const GifLimits& limits) {
  auto bytes = ReadFileBytes(path);
  if (!bytes) return MediaResult<GifAnimation>::Failure(bytes.Error());
  auto animation = DecodeGif(bytes.Value(), limits);
  if (!animation) return MediaResult<GifAnimation>::Failure(path.string() + ": " + animation.Error());
  return animation;
}

}  // namespace platform
