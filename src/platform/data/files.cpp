/*
 * Reads, replaces and deletes files and keeps the folder paths used for data and assets. The paths
 * live in one shared struct, and its getters and setters lock the same mutex. Both read functions
 * go through ReadAll. Both write functions go through AtomicWrite, which fills a temporary beside
 * the target and renames it into place, so readers find the old content or the new one, not a
 * mixture. RemoveStaleTemporaries recognizes such temporaries by name and deletes those left
 * behind.
 */
#include "platform/data/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/core/log.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

// An unset dataPath is filled with the default on first request. An unset streamingPath is derived
// from assetsPath at each request, so it follows later changes of that folder.
struct Folders {
  std::mutex mutex;
  std::optional<fs::path> dataPath;
  bool dataCreated = false;
  fs::path assetsPath = "assets";
  std::optional<fs::path> streamingPath;
};

Folders& State() {
  static Folders folders;
  return folders;
}

// The error number is passed in because building the message may change errno; 0 means there is no
// system reason to add.
void Warn(std::string_view what, const fs::path& path, int err) {
  std::string msg = "Files: ";
  msg += what;
  msg += " ";
  msg += path.string();
  if (err != 0) {
    msg += ": ";
    msg += std::strerror(err);
  }
  Log::Warning(msg);
}

// Sole owner of a descriptor; a copy would close the same number twice. A negative value means
// nothing is held.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now and reports the close error, which for writes can be the first sign of trouble.
  int Close() {
    int rc = ::close(fd_);
    // Cleared even when closing fails, so the destructor does not close a number that may already
    // belong to another file.
    fd_ = -1;
    return rc;
  }

 private:
  int fd_;
};

template <class Buffer>
bool ReadAll(const fs::path& file, Buffer& out) {
  Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    // A missing file is reported only by the return value; other open errors are also logged.
    if (errno != ENOENT) Warn("cannot open", file, errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    Warn("not a readable file", file, 0);
    return false;
  }
  out.clear();
  out.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  for (;;) {
    // Room is also added when the size was exact, because only a read into a non-empty buffer can
    // show the end. A 10-byte file fills the buffer, which grows to 4106; the next read returns 0
    // and the final resize restores 10.
    if (got == out.size()) out.resize(out.size() + 4096);  // the file grew since fstat
    ssize_t n = ::read(fd.get(), out.data() + got, out.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      Warn("cannot read", file, errno);
      return false;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  out.resize(got);
  return true;
}

// A write may accept only part of the data, so the loop advances by what was taken. On failure
// errno still holds the reason for the caller.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The temporary beside a file being written: ".<name>.tmp-" and six characters from mkstemp.
constexpr std::string_view kTemporaryMark = ".tmp-";

// Must match the name pattern built in AtomicWrite. In ".save.json.tmp-a1B2c3" the mark is at 10
// and 21 - 10 - 5 leaves the six random characters; a mark above 1 requires a name between it and
// the leading dot.
bool IsTemporaryName(std::string_view name) {
  const std::size_t mark = name.rfind(kTemporaryMark);
  return name.size() > 1 && name.front() == '.' && mark != std::string_view::npos && mark > 1 &&
         name.size() - mark - kTemporaryMark.size() == 6;
}

bool AtomicWrite(const fs::path& file, const char* data, std::size_t size) {
  fs::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  if (file.filename().empty()) {
    Warn("cannot write to a folder path", file, 0);
    return false;
  }
  // The temporary goes into the target's own folder because rename cannot move a file across file
  // systems.
  std::string tmpl =
      (folder / ("." + file.filename().string() + std::string(kTemporaryMark) + "XXXXXX")).string();
  int raw = ::mkstemp(tmpl.data());
  if (raw < 0) {
    Warn("cannot create a temporary file for", file, errno);
    return false;
  }
  ::fcntl(raw, F_SETFD, FD_CLOEXEC);
  Fd fd(raw);
  auto fail = [&](std::string_view what) {
    // Saved first, since unlink may overwrite errno.
    int err = errno;
    ::unlink(tmpl.c_str());
    Warn(what, file, err);
    return false;
  };
  if (!WriteAll(fd.get(), data, size)) return fail("cannot write");
  // Content must reach the disk before the rename, or a crash could leave the final name on
  // incomplete data. Until the rename succeeds, the old file is untouched.
  if (::fsync(fd.get()) != 0) return fail("cannot sync");
  if (fd.Close() != 0) return fail("cannot close");
  if (::rename(tmpl.c_str(), file.c_str()) != 0) return fail("cannot replace");
  // Sync the folder so that the rename itself is durable.
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // The result is ignored: the file has already been replaced.
  if (dir.get() >= 0) ::fsync(dir.get());
  return true;
}

}  // namespace

fs::path Files::DefaultPersistentDataPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative value is ignored, as the XDG rules require.
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "bubblegame";
  const char* home = std::getenv("HOME");
  fs::path base = (home && *home) ? fs::path(home) : fs::temp_directory_path();
  return base / ".local" / "share" / "bubblegame";
}

fs::path Files::PersistentDataPath() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.dataPath) s.dataPath = DefaultPersistentDataPath();
  // A failed creation is tried again on the next call; the path is returned either way.
  if (!s.dataCreated) {
    std::error_code ec;
    fs::create_directories(*s.dataPath, ec);
    if (ec) Warn("cannot create the data folder", *s.dataPath, ec.value());
    s.dataCreated = !ec;
  }
  return *s.dataPath;
}

void Files::SetPersistentDataPath(const fs::path& folder) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.dataPath = folder;
  // Makes the next PersistentDataPath call create the new folder.
  s.dataCreated = false;
}

fs::path Files::AssetsPath() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.assetsPath;
}

void Files::SetAssetsPath(const fs::path& folder) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.assetsPath = folder;
}

fs::path Files::StreamingAssetsPath() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.streamingPath ? *s.streamingPath : s.assetsPath / "StreamingAssets";
}

void Files::SetStreamingAssetsPath(const fs::path& folder) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.streamingPath = folder;
}

bool Files::Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool Files::FileExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool Files::FolderExists(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool Files::CreateFolder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // Success is judged by the folder being there, so one that already existed counts.
  if (FolderExists(folder)) return true;
  Warn("cannot create folder", folder, ec.value());
  return false;
}

std::optional<std::string> Files::ReadText(const fs::path& file) {
  std::string text;
  if (!ReadAll(file, text)) return std::nullopt;
  return text;
}

std::optional<std::vector<std::uint8_t>> Files::ReadBytes(const fs::path& file) {
  std::vector<std::uint8_t> bytes;
  if (!ReadAll(file, bytes)) return std::nullopt;
  return bytes;
}

bool Files::WriteText(const fs::path& file, std::string_view text) {
  return AtomicWrite(file, text.data(), text.size());
}

bool Files::WriteBytes(const fs::path& file, std::span<const std::uint8_t> bytes) {
  return AtomicWrite(file, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool Files::Delete(const fs::path& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
  std::error_code checkEc;
  // Looks at the link itself, so a dangling symbolic link still counts as left over. A path that
  // was never there is a success.
  const bool left = fs::exists(fs::symlink_status(path, checkEc));
  if (!ec && !left) return true;
  Warn("cannot delete", path, ec ? ec.value() : 0);
  return false;
}

int Files::RemoveStaleTemporaries(const fs::path& folder) {
  std::error_code ec;
  std::vector<fs::path> stale;
  // Paths are collected first and removed afterwards, so the walk does not run over a changing
  // tree. Call this while no write is under way below the folder: a live temporary matches too,
  // and its rename would then fail.
  for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
       !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && IsTemporaryName(it->path().filename().string()))
      stale.push_back(it->path());
  }
  int removed = 0;
  for (const fs::path& p : stale) removed += fs::remove(p, ec) ? 1 : 0;
  if (removed > 0)
    Log::Info("Files: removed " + std::to_string(removed) + " temporary files left by an interrupted write");
  return removed;
}

}  // namespace platform
