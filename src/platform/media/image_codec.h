#pragma once
// Picture files to textures and back, through SDL2_image. PNG and JPEG decode; PNG encodes (for
// screenshots). A picture that cannot be decoded yields a failure and no texture. The size in the
// file header is checked against the limits before any pixel buffer is allocated.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/media/media_result.h"
#include "platform/media/texture.h"

namespace platform {

struct ImageLimits {
  int maxSide = 8192;
  std::int64_t maxPixels = std::int64_t{32} * 1024 * 1024;
};

enum class ImageFormat { Unknown, Png, Jpeg };

// From the leading bytes only.
ImageFormat DetectImageFormat(std::span<const std::uint8_t> bytes);

MediaResult<Texture> DecodeImage(std::span<const std::uint8_t> bytes, const ImageLimits& limits = {});
MediaResult<Texture> LoadImageFile(const std::filesystem::path& path, const ImageLimits& limits = {});

// 8-bit RGBA PNG of the texture as it looks (top row first in the file). An empty texture fails.
MediaResult<std::vector<std::uint8_t>> EncodePng(const Texture& texture);
MediaStatus SavePng(const Texture& texture, const std::filesystem::path& path);

}  // namespace platform
