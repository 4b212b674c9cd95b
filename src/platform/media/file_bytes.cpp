/*
 * Reads and writes whole files, reporting failures as result values that carry the path.
 */
#include "platform/media/file_bytes.h"

#include <fstream>
#include <system_error>

namespace platform {

MediaResult<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path) {
  using Result = MediaResult<std::vector<std::uint8_t>>;
  std::ifstream in(path, std::ios::binary);
  if (!in) return Result::Failure("cannot open " + path.string());
  std::vector<std::uint8_t> bytes;
  // The size comes from seeking to the end; tellg gives -1 when the stream cannot seek, which is
  // reported as a read failure.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return Result::Failure("cannot read " + path.string());
  in.seekg(0, std::ios::beg);
  bytes.resize(static_cast<std::size_t>(size));
  // An empty file skips the read and succeeds with an empty vector.
  if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    return Result::Failure("cannot read " + path.string());
  }
  return bytes;
}

MediaStatus WriteFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::filesystem::path temporary = path;
  // The suffix follows the full name, so a.png is written as a.png.part in the same directory, and
  // the rename need not cross file systems.
  temporary += ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return MediaStatus::Failure("cannot create " + temporary.string());
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    // Flushing first brings buffered write errors into this check. The inner scope then closes the
    // stream before the rename.
    if (!out) {
      out.close();
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return MediaStatus::Failure("cannot write " + temporary.string());
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return MediaStatus::Failure("cannot replace " + path.string() + ": " + error.message());
  }
  return MediaOk();
}

}  // namespace platform
