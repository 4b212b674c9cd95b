#pragma once
// Downloaded pictures, sounds and texts, cached under the persistent data folder (one folder per
// file suffix, the file named by a hash of the address), and picture elements set from addresses.
//
// - A suffix is one of the known ones or 1 to 10 ASCII letters and digits; anything else (a rooted
//   path, "..", a server-chosen name) gives the fallback folder, and every path stays under the
//   cache root.
// - Downloads have a time-out (SetDownloadTimeout, default 30 s) that counts as a failure.
// - A picture or sound is cached only after it decoded, through a temporary file and a rename; a
//   cached file that no longer decodes is deleted and fetched again.
// - A cached file is read directly, its result delivered in a later frame as a download's is.
// - Files never expire; hash collisions within one suffix folder share one file.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/scene.h"

namespace platform {
struct Sprite;
class Texture;
class AudioClip;
class AudioSource;
class Image;
}  // namespace platform

namespace frame {

class PathUtils {
 public:
  // The fifth marks Ogg Vorbis sounds.
  static constexpr std::string_view knownSuffixes[7] = {"png", "jpg", "jpeg", "gif", "ogg", "mp3", "txt"};
  static constexpr std::string_view kFallbackSuffix = "bin";
  static constexpr std::string_view kLocalFilePrefix = "file://";

  static std::filesystem::path persistentPath();
  static std::filesystem::path StreamPath();

  // The hash of the address's UTF-16 units, the same on every run.
  static std::int32_t Hash(std::string_view url);
  static std::string GetSuffix(std::string_view url);
  // Creates the suffix folder when missing.
  static std::filesystem::path GetSavePath(std::string_view url);
  static std::string GetLoadPath(std::string_view url);
  static std::string GetFileName(std::string_view url);
  static std::filesystem::path GetAssetOutPath(int target);
};

class WebUtils : public platform::Component {
 public:
  // The one component; made again when its object was destroyed.
  static WebUtils& Instance();
  // Creates the suffix folder when missing.
  static bool isExists(std::string_view url);

  // T is platform::Sprite, platform::Texture or platform::AudioClip; null means nothing came.
  template <class T>
  static void Load(std::string url, std::function<void(std::shared_ptr<T>)> endAction);
  // `endAction` gets nullopt on a failure, after the error line.
  static void LoadFile(std::string url, std::string suffix,
                       std::function<void(const std::optional<std::string>&)> endAction,
                       std::function<void(float)> proAction);

  static void SetDownloadTimeout(double seconds);
  static double DownloadTimeout();
};

class RemoteImageLoader {
 public:
  static constexpr std::string_view kDefaultPrefix = "images";
  static constexpr std::string_view kResourceSeparator = "/";

  // `image` may be null (prefetch). `finish` may be empty.
  static void SetImage(std::string url, platform::Image* image, std::string_view befor,
                       std::function<void()> finish);
  static void SetAudio(std::string url, platform::AudioSource* audio, std::string_view befor);
  // Sets on `image` the picture called `name` from the resource sheet at `url` (the last match in
  // sheet order wins); an error line when the sheet has no pictures.
  static void SetChildImage(platform::Image* image, std::string_view url, std::string_view name);

  static bool IsWebAddress(std::string_view url);
  // Forgets the pictures and waiting lists (tests: a new process).
  static void Reset();
  static std::size_t WaitingCount(std::string_view url);
};

}  // namespace frame
