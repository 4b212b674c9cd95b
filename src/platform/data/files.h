#pragma once
// Files of the game: the persistent data folder, the assets and streaming-assets folders, and
// whole-file reads and writes. Writes are atomic: the content goes to a temporary file in the
// target's folder, is synced and renamed over the target, so a crash leaves the old file or the
// new one. Failures are logged as warnings and reported by the return value; nothing throws.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Files {
 public:
  // The persistent data folder: the one set by SetPersistentDataPath (--data-dir, tests), else
  // DefaultPersistentDataPath(). Created on first use.
  static std::filesystem::path PersistentDataPath();
  static void SetPersistentDataPath(const std::filesystem::path& folder);
  // $XDG_DATA_HOME/bubblegame, or ~/.local/share/bubblegame when that is unset or not absolute.
  static std::filesystem::path DefaultPersistentDataPath();

  // The assets folder (default "assets" in the working folder) and the streaming-assets folder
  // inside it ("StreamingAssets"), each overridable.
  static std::filesystem::path AssetsPath();
  static void SetAssetsPath(const std::filesystem::path& folder);
  static std::filesystem::path StreamingAssetsPath();
  static void SetStreamingAssetsPath(const std::filesystem::path& folder);

  static bool Exists(const std::filesystem::path& path);  // file or folder
  static bool FileExists(const std::filesystem::path& path);
  static bool FolderExists(const std::filesystem::path& path);
  // Creates the folder and its missing parents; true when the folder exists afterwards.
  static bool CreateFolder(const std::filesystem::path& folder);

  static std::optional<std::string> ReadText(const std::filesystem::path& file);
  static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& file);
  // The target's folder must exist. True once the new content is durably in place.
  static bool WriteText(const std::filesystem::path& file, std::string_view text);
  static bool WriteBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

  // Deletes a file or a folder with everything in it. True when nothing is left at the path
  // (a path that did not exist counts as deleted).
  static bool Delete(const std::filesystem::path& path);
  // Removes the temporary files that writes cut short by a kill left below `folder`; the number
  // removed. Only for a start-up, when no write can be under way.
  static int RemoveStaleTemporaries(const std::filesystem::path& folder);
};

}  // namespace platform
