#pragma once
// A fresh folder under the system temp folder, removed with everything in it at scope end, or at
// process exit when the scope never ends (a death test's child leaves by std::exit).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace testsupport {

class ScopedTempDir {
 public:
  ScopedTempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "bgtest-XXXXXX").string();
    char* made = mkdtemp(tmpl.data());
    // Canonical, so that comparisons with resolved paths hold even when the temp folder is a link.
    std::error_code ec;
    path_ = made ? std::filesystem::canonical(made, ec) : std::filesystem::path();
    if (ec) path_ = made;
    if (made) Live().Add(path_);
  }
  ~ScopedTempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    Live().Remove(path_);
  }
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // Writes a file below the folder, making its parent folders.
  std::filesystem::path Write(std::string_view relative, std::string_view content) const {
    std::filesystem::path p = path_ / std::string(relative);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
    return p;
  }

 private:
  // The folders not yet removed; what is left when static objects are destroyed goes then.
  class LiveSet {
   public:
    ~LiveSet() {
      std::error_code ec;
      for (const auto& p : paths_) std::filesystem::remove_all(p, ec);
    }
    void Add(const std::filesystem::path& p) {
      std::lock_guard lock(mutex_);
      paths_.insert(p);
    }
    void Remove(const std::filesystem::path& p) {
      std::lock_guard lock(mutex_);
      paths_.erase(p);
    }

   private:
    std::mutex mutex_;
    std::set<std::filesystem::path> paths_;
  };
  static LiveSet& Live() {
    static LiveSet live;
    return live;
  }

  std::filesystem::path path_;
};

}  // namespace testsupport
