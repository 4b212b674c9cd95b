#pragma once
// A CPU-side RGBA texture: readable and writable pixel by pixel, copied by value.
//
// Coordinates follow the engine the game was written for: x grows to the right, y grows upwards,
// and pixel (0, 0) is the bottom-left one. Pixels() holds the rows bottom-up (row y starts at index
// y * Width()). Decoded pictures keep their look: the top row of a PNG becomes row Height() - 1.
// Renderers and encoders that want the usual top-down byte order call TopDownRgba().
//
// Version() changes whenever the pixels may have changed and never repeats within the process, so a
// renderer can keep an uploaded copy keyed by it and upload again only when it differs. Writes only
// mark the texture changed; the new version is drawn when it is read, which keeps per-pixel writes
// cheap. One thread only, like the rest of the engine.
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  friend bool operator==(const Rgba&, const Rgba&) = default;
};
static_assert(sizeof(Rgba) == 4, "pixels are copied as packed RGBA bytes");

class Texture {
 public:
  // Largest width or height accepted anywhere a texture is made or decoded.
  static constexpr int kMaxSide = 16384;

  Texture() = default;
  // Throws std::invalid_argument when a side is negative or above kMaxSide. 0 x 0 is an empty texture.
  Texture(int width, int height, Rgba fill = {});
  // From tightly packed 8-bit RGBA rows, top row first (the order of image files and GPU uploads).
  // Throws std::invalid_argument when the byte count is not width * height * 4.
  static Texture FromTopDownRgba(int width, int height, std::span<const std::uint8_t> rgba);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  // Reads outside the texture clamp to the nearest edge pixel (an empty texture reads as transparent
  // black); writes outside are ignored, so a brush may overlap the border.
  Rgba GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Rgba colour);

  std::span<const Rgba> Pixels() const { return pixels_; }
  // Marks the texture changed: the caller is expected to write through the span.
  std::span<Rgba> MutablePixels();
  // Throws std::invalid_argument when the count is not Width() * Height().
  void SetPixels(std::span<const Rgba> pixels);
  void Fill(Rgba colour);

  // 8-bit RGBA bytes, top row first.
  std::vector<std::uint8_t> TopDownRgba() const;

  // 0 for a texture that was never written; otherwise unique to this content within the process.
  std::uint64_t Version() const;

 private:
  void MarkChanged() { changed_ = true; }

  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba> pixels_;
  mutable std::uint64_t version_ = 0;
  mutable bool changed_ = false;
};

}  // namespace platform
