/*
 * Stores a grid of RGBA pixels in one bottom-up array and converts it from and to top-down bytes.
 * The constructor fixes the size, FromTopDownRgba builds on it, and no method here resizes the
 * grid afterwards. Writers only set a changed flag; Version() turns that flag into a number from
 * one process-wide counter when it is asked.
 */
#include "platform/media/texture.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

std::uint64_t NextVersion() {
  // Plain static without a lock. The first number given out is 1, which keeps 0 free for textures
  // without content.
  static std::uint64_t last = 0;
  return ++last;
}

void CheckSize(int width, int height) {
  if (width < 0 || height < 0 || width > Texture::kMaxSide || height > Texture::kMaxSide) {
    throw std::invalid_argument("texture size " + std::to_string(width) + "x" + std::to_string(height) +
                                " is out of range");
  }
}

}  // namespace

Texture::Texture(int width, int height, Rgba fill) {
  CheckSize(width, height);
  // One zero side is enough: 5 x 0 is stored as 0 x 0, with no pixels and no change mark.
  if (width == 0 || height == 0) return;
  width_ = width;
  height_ = height;
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
  MarkChanged();
}

Texture Texture::FromTopDownRgba(int width, int height, std::span<const std::uint8_t> rgba) {
  Texture texture(width, height);
  const std::size_t rowBytes = static_cast<std::size_t>(texture.width_) * 4;
  if (rgba.size() != rowBytes * static_cast<std::size_t>(texture.height_)) {
    throw std::invalid_argument("RGBA byte count does not match the texture size");
  }
  // Flips the rows: with height 3, source row 0 lands in stored row 2 and source row 2 in stored
  // row 0.
  for (int row = 0; row < texture.height_; ++row) {
    const std::uint8_t* source = rgba.data() + static_cast<std::size_t>(row) * rowBytes;
    Rgba* target =
        texture.pixels_.data() + static_cast<std::size_t>(texture.height_ - 1 - row) * texture.width_;
    std::memcpy(target, source, rowBytes);
  }
  return texture;
}

Rgba Texture::GetPixel(int x, int y) const {
  // Must come before the clamps, whose upper bound would be -1 for an empty texture.
  if (Empty()) return {};
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Texture::SetPixel(int x, int y, Rgba colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = colour;
  MarkChanged();
}

std::span<Rgba> Texture::MutablePixels() {
  MarkChanged();
  return pixels_;
}

void Texture::SetPixels(std::span<const Rgba> pixels) {
  if (pixels.size() != pixels_.size())
    throw std::invalid_argument("pixel count does not match the texture size");
  std::copy(pixels.begin(), pixels.end(), pixels_.begin());
  MarkChanged();
}

void Texture::Fill(Rgba colour) {
  std::fill(pixels_.begin(), pixels_.end(), colour);
  MarkChanged();
}

std::vector<std::uint8_t> Texture::TopDownRgba() const {
  const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
  std::vector<std::uint8_t> bytes(rowBytes * static_cast<std::size_t>(height_));
  for (int row = 0; row < height_; ++row) {
    const Rgba* source = pixels_.data() + static_cast<std::size_t>(height_ - 1 - row) * width_;
    std::memcpy(bytes.data() + static_cast<std::size_t>(row) * rowBytes, source, rowBytes);
  }
  return bytes;
}

std::uint64_t Texture::Version() const {
  // Many writes between two reads use up one number. Copies share a version until one of them is
  // written.
  if (changed_) {
    version_ = NextVersion();
    changed_ = false;
  }
  return version_;
}

}  // namespace platform
