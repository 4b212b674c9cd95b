/*
 * Decodes PNG and JPEG bytes into textures and encodes textures as PNG, using SDL_image.
 * DecodeImage identifies the format by signature, reads the size straight from the header and
 * checks it against the limits, and only then lets the library decode. Textures store the bottom
 * row first while SDL surfaces start at the top, so rows are flipped in both directions. The file
 * functions wrap the in-memory ones.
 */
#include "platform/media/image_codec.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "platform/media/file_bytes.h"

namespace platform {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct Size {
  std::int64_t width = 0;
  std::int64_t height = 0;
};

// Reads a big-endian number, the byte order of both formats: 00 00 01 2C gives 256 + 44 = 300. The
// caller makes sure that four bytes are there.
std::uint32_t Be32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint32_t Be16(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 8) | p[1];
}

std::optional<Size> PngSize(std::span<const std::uint8_t> bytes) {
  // Signature (8), then the IHDR chunk: length (4), type (4), width (4), height (4).
  if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return std::nullopt;
  return Size{Be32(bytes.data() + 16), Be32(bytes.data() + 20)};
}

// Walks the JPEG segments until a frame header gives the size. It starts after the two-byte start
// marker, which DetectImageFormat has already matched.
std::optional<Size> JpegSize(std::span<const std::uint8_t> bytes) {
  std::size_t at = 2;
  // Four bytes are needed for each step: the marker pair and the segment length.
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xFF) return std::nullopt;
    const std::uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a length
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame header
    const std::uint32_t length = Be16(bytes.data() + at + 2);
    // C4, C8 and CC lie in the same range but do not start a frame, so their contents must not be
    // read as a size.
    const bool frameHeader =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frameHeader) {
      // Length (2), precision (1), height (2), width (2).
      if (at + 9 > bytes.size()) return std::nullopt;
      // The height is stored before the width, hence the swapped offsets.
      return Size{Be16(bytes.data() + at + 7), Be16(bytes.data() + at + 5)};
    }
    if (length < 2) return std::nullopt;
    // The length counts its own two bytes but not the marker, so a segment at 2 with length 16
    // leads to 20. Lengths below 2 were refused above.
    at += 2 + length;
  }
  return std::nullopt;
}

std::string SdlError(const char* what) {
  std::string error = what;
  const char* detail = SDL_GetError();
  // The detail is copied before SDL_ClearError wipes it; clearing keeps an old message out of a
  // later failure.
  if (detail != nullptr && *detail != '\0') error += std::string(": ") + detail;
  SDL_ClearError();
  return error;
}

// An SDL_RWops that appends everything written to a byte vector.
SDL_RWops* VectorWriter(std::vector<std::uint8_t>* out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (rw == nullptr) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  // The vector is borrowed and must outlive the writer.
  rw->hidden.unknown.data1 = out;
  rw->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
    const auto size =
        static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    // Writes only append, so the current position and the end are both the size. That is enough to
    // answer a position query; real seeks fail.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return size;
    return SDL_SetError("seeking is not supported while encoding");
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size * count);
    // SDL expects the number of items written, not bytes.
    return count;
  };
  // Frees the SDL_RWops alone; the vector and its bytes stay with the caller.
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

}  // namespace

ImageFormat DetectImageFormat(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kPng[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (bytes.size() >= sizeof kPng && std::memcmp(bytes.data(), kPng, sizeof kPng) == 0)
    return ImageFormat::Png;
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ImageFormat::Jpeg;
  return ImageFormat::Unknown;
}

MediaResult<Texture> DecodeImage(std::span<const std::uint8_t> bytes, const ImageLimits& limits) {
  using Result = MediaResult<Texture>;
  const ImageFormat format = DetectImageFormat(bytes);
  if (format == ImageFormat::Unknown) return Result::Failure("not a PNG or JPEG picture");
  const std::optional<Size> size = format == ImageFormat::Png ? PngSize(bytes) : JpegSize(bytes);
  if (!size) return Result::Failure("picture header is damaged");
  const int maxSide = std::min(limits.maxSide, Texture::kMaxSide);
  // The sides are tested before the product, so the multiplication runs only on values up to
  // maxSide and cannot overflow 64 bits.
  if (size->width <= 0 || size->height <= 0 || size->width > maxSide || size->height > maxSide ||
      size->width * size->height > limits.maxPixels) {
    return Result::Failure("picture size " + std::to_string(size->width) + "x" +
                           std::to_string(size->height) + " is over the limit");
  }

  // SDL_RWFromConstMem takes its size as an int, so a larger input would be cut by the cast.
  if (bytes.size() > INT_MAX) return Result::Failure("picture file is too large");
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (rw == nullptr) return Result::Failure(SdlError("cannot read picture bytes"));
  // The 1 hands rw to SDL_image, which closes it on success and on failure alike.
  SurfacePtr decoded(IMG_LoadTyped_RW(rw, 1, format == ImageFormat::Png ? "PNG" : "JPG"));
  if (!decoded) return Result::Failure(SdlError("cannot decode picture"));
  // The limits were checked against the header size, so a surface of another size is refused.
  if (decoded->w != size->width || decoded->h != size->height) {
    return Result::Failure("decoded picture size does not match its header");
  }
  // One conversion turns palette, grey and RGB pictures into four bytes per pixel in R, G, B, A
  // order, which the row copy relies on.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return Result::Failure(SdlError("cannot convert picture to RGBA"));

  Texture texture(rgba->w, rgba->h);
  std::span<Rgba> pixels = texture.MutablePixels();
  if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
  const auto* base = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int row = 0; row < rgba->h; ++row) {
    // Flips the rows: with a height of 3, surface row 0 goes to texture row 2. Source rows are
    // stepped by pitch because SDL may pad them beyond width * 4.
    std::memcpy(&pixels[static_cast<std::size_t>(rgba->h - 1 - row) * rgba->w], base + row * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  }
  if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
  return texture;
}

MediaResult<Texture> LoadImageFile(const std::filesystem::path& path, const ImageLimits& limits) {
  auto bytes = ReadFileBytes(path);
  if (!bytes) return MediaResult<Texture>::Failure(bytes.Error());
  auto texture = DecodeImage(bytes.Value(), limits);
  if (!texture) return MediaResult<Texture>::Failure(path.string() + ": " + texture.Error());
  return texture;
}

MediaResult<std::vector<std::uint8_t>> EncodePng(const Texture& texture) {
  using Result = MediaResult<std::vector<std::uint8_t>>;
  if (texture.Empty()) return Result::Failure("cannot encode an empty texture");
  // The surface made below points into this buffer without copying it, so the buffer is declared
  // first and outlives the surface.
  std::vector<std::uint8_t> rgba = texture.TopDownRgba();
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), texture.Width(), texture.Height(), 32,
                                                        texture.Width() * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return Result::Failure(SdlError("cannot wrap texture pixels"));
  std::vector<std::uint8_t> png;
  SDL_RWops* writer = VectorWriter(&png);
  if (writer == nullptr) return Result::Failure(SdlError("cannot create PNG writer"));
  // The 1 closes the writer whether or not the save succeeds, so it must not be freed here.
  if (IMG_SavePNG_RW(surface.get(), writer, 1) != 0) return Result::Failure(SdlError("cannot encode PNG"));
  return png;
}

MediaStatus SavePng(const Texture& texture, const std::filesystem::path& path) {
  auto png = EncodePng(texture);
  if (!png) return MediaStatus::Failure(png.Error());
  // Encoding has finished by now, so a failed encode leaves an existing file untouched.
  return WriteFileBytes(path, png.Value());
}

}  // namespace platform
