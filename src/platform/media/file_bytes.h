#pragma once
// Whole-file reads and writes for media loaders and encoders.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/media/media_result.h"

namespace platform {

MediaResult<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path);
// Writes to a temporary file beside the target and renames it, so a reader never sees half a file.
MediaStatus WriteFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace platform
