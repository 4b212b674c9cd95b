/*
 * Downloads pictures, sounds and text over HTTP, keeps copies on disk and hands the results to
 * callbacks. A load first looks for a file whose name is derived from the address, and sends a
 * request only when that file is missing or unreadable. The loads run as tasks on one WebUtils
 * object, which is created on first use. Above them, the image loader keeps finished pictures in
 * memory and gathers the images that wait for the same address, so that one download serves them
 * all. Addresses that don't start with "http" go to the built-in resources when they come through
 * SetImage or SetAudio.
 */
#include "frame/net/download_cache.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/core/task.h"
#include "platform/data/files.h"
#include "platform/data/resources.h"
#include "platform/media/audio_clip.h"
#include "platform/media/audio_source.h"
#include "platform/media/image_codec.h"
#include "platform/media/texture.h"
#include "platform/net/http_task.h"
#include "platform/render/sprite_loader.h"
#include "platform/render/sprite_sheet.h"
#include "platform/text/url.h"
#include "platform/text/utf8.h"
#include "platform/ui/graphic.h"

namespace frame {

namespace {

constexpr std::string_view kCacheFolder = "webcache";
constexpr std::string_view kStreamFolder = "stream";
constexpr std::string_view kFilePrefix = "f";
constexpr std::string_view kEmptyAddress = "download skipped: empty address";
constexpr std::string_view kFailPrefix = "download failed: ";
constexpr std::string_view kFailMiddle = " for ";

// Read when a request is built, so a change reaches later requests only.
double& TimeoutSeconds() {
  static double seconds = 30;
  return seconds;
}

platform::Ref<WebUtils>& Current() {
  static platform::Ref<WebUtils> current;
  return current;
}

// Both maps are keyed by address for web pictures. An entry in `waiting`, even an empty list,
// means that a load for that address is running; it has to go when the load ends, or later calls
// would join a list that nobody serves.
struct LoaderState {
  std::unordered_map<std::string, std::shared_ptr<platform::Sprite>> pictures;
  std::unordered_map<std::string, std::vector<platform::Ref<platform::Image>>> waiting;
};
LoaderState& Loader() {
  static LoaderState state;
  static platform::ResetOnUse reset;
  reset.Use([] { RemoteImageLoader::Reset(); });
  return state;
}

// Accepts 1 to 10 letters or digits. The suffix becomes a folder name and a file extension, so
// this keeps slashes and dots from an address out of the path.
bool SafeSuffix(std::string_view s) {
  if (s.empty() || s.size() > 10) return false;
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

// True when `path` lies below `root` after normalising both.
bool Inside(const std::filesystem::path& root, const std::filesystem::path& path) {
  // lexically_relative works on the text alone, so the file need not exist yet. An empty result
  // means there is no relative path; it is tested first because begin() of an empty path must not
  // be dereferenced.
  std::filesystem::path rel = path.lexically_normal().lexically_relative(root.lexically_normal());
  return !rel.empty() && !rel.is_absolute() && *rel.begin() != "..";
}

// Declared without a general body: each loadable type needs its own specialisation. A failed image
// or sound decode returns null and leaves the reason in `error`.
template <class T>
std::shared_ptr<T> Decode(const std::vector<std::uint8_t>& bytes, const std::string& name,
                          std::string& error);

template <>
std::shared_ptr<platform::Texture> Decode(const std::vector<std::uint8_t>& bytes, const std::string&,
                                          std::string& error) {
  auto decoded = platform::DecodeImage(bytes);
  if (!decoded) {
    error = decoded.Error();
    return nullptr;
  }
  return std::make_shared<platform::Texture>(std::move(decoded).Value());
}

template <>
std::shared_ptr<platform::Sprite> Decode(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                         std::string& error) {
  // Goes through the texture specialisation, which therefore has to stand above this one.
  auto texture = Decode<platform::Texture>(bytes, name, error);
  if (!texture) return nullptr;
  return platform::MakeSprite(texture, {}, {0.5f, 0.5f}, 100.0f, {}, name);
}

template <>
std::shared_ptr<platform::AudioClip> Decode(const std::vector<std::uint8_t>& bytes, const std::string& name,
                                            std::string& error) {
  auto clip = platform::AudioClip::FromBytes(bytes, name);
  if (!clip) {
    error = clip.Error();
    return nullptr;
  }
  return std::make_shared<platform::AudioClip>(std::move(clip).Value());
}

std::vector<std::uint8_t> BytesOf(const platform::HttpReply& reply) {
  auto span = reply.Bytes();
  return std::vector<std::uint8_t>(span.begin(), span.end());
}

// Both conditions count: a reply may carry an error text besides its outcome. Callers use value_or
// for the reason, as a failed outcome may come without a text.
bool TransferOk(const platform::HttpReply& reply) {
  return reply.outcome == platform::HttpOutcome::Success && !reply.error;
}

void LogFailure(std::string_view error, std::string_view url) {
  platform::Log::Error(std::string(kFailPrefix) + std::string(error) + std::string(kFailMiddle) +
                       platform::text::WithoutQueryValues(url));
}

// Runs `onAbandon` when the task ends without delivering (its host died), so no list waits for ever.
struct AbandonGuard {
  // Runs from the destructor, so it also fires when the coroutine frame is destroyed while it is
  // suspended.
  std::function<void()> onAbandon;
  bool delivered = false;
  ~AbandonGuard() {
    if (!delivered && onAbandon) onAbandon();
  }
};

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references to the caller's strings could dangle after the first co_await. The result goes to
// endAction once, with null for a failure.
template <class T>
platform::Task LoadTask(std::string url, std::function<void(std::shared_ptr<T>)> endAction,
                        std::function<void()> onAbandon) {
  AbandonGuard guard{std::move(onAbandon)};
  std::string error;
  if (RemoteImageLoader::IsWebAddress(url)) {
    std::filesystem::path cached = PathUtils::GetSavePath(url);
    if (platform::Files::FileExists(cached)) {
      // Even with a cached copy the result comes a frame later, so the callback doesn't run inside
      // the call that started the load.
      co_await platform::NextFrame{};
      auto bytes = platform::Files::ReadBytes(cached);
      std::shared_ptr<T> result = bytes ? Decode<T>(*bytes, url, error) : nullptr;
      if (result) {
        // Set before the callback, which clears the waiting list itself. If the callback starts a
        // new load of the same address, a guard still armed would erase the new list at the end of
        // this task.
        guard.delivered = true;
        if (endAction) endAction(result);
        co_return;
      }
      platform::Log::Warning("cached copy of " + platform::text::WithoutQueryValues(url) +
                             " is unreadable, fetching it again");
      // Without the delete, a damaged copy would be tried again on each later load if the new
      // download failed too.
      platform::Files::Delete(cached);
    }
  }
  platform::HttpHandle handle =
      platform::Http::Current().Send(platform::HttpRequest::Get(url, WebUtils::DownloadTimeout()));
  co_await platform::WaitFor(handle);
  const platform::HttpReply& reply = handle.Reply();
  // From here each path calls endAction, with null on failure, so the guard has nothing left to
  // do.
  guard.delivered = true;
  if (!TransferOk(reply)) {
    LogFailure(reply.error.value_or("transfer failed"), url);
    if (endAction) endAction(nullptr);
    co_return;
  }
  std::vector<std::uint8_t> bytes = BytesOf(reply);
  std::shared_ptr<T> result = Decode<T>(bytes, url, error);
  if (!result) {
    LogFailure("undecodable reply (" + error + ")", url);
    if (endAction) endAction(nullptr);
    co_return;
  }
  if (endAction) endAction(result);
  // Written only after a successful decode, so an undecodable reply is not cached. The raw reply
  // bytes are stored, and a cached load decodes them again.
  if (RemoteImageLoader::IsWebAddress(url)) platform::Files::WriteBytes(PathUtils::GetSavePath(url), bytes);
}

template <class T>
void StartLoad(std::string url, std::function<void(std::shared_ptr<T>)> endAction,
               std::function<void()> onAbandon) {
  // An empty address is answered with null inside the call, without a task; onAbandon is not run.
  if (url.empty()) {
    if (endAction) endAction(nullptr);
    platform::Log::Error(kEmptyAddress);
    return;
  }
  platform::StartTask(WebUtils::Instance(),
                      LoadTask<T>(std::move(url), std::move(endAction), std::move(onAbandon)));
}

platform::Task LoadFileTask(std::string url, std::string suffix,
                            std::function<void(const std::optional<std::string>&)> endAction,
                            std::function<void(float)> proAction) {
  // The suffix is part of the cache key but not of the request: one address loaded with two
  // suffixes is fetched twice and kept in two files.
  std::string key = url + suffix;
  std::filesystem::path cached = PathUtils::GetSavePath(key);
  if (platform::Files::FileExists(cached)) {
    co_await platform::NextFrame{};
    std::optional<std::string> text = platform::Files::ReadText(cached);
    // An unreadable copy falls through to the download, whose result overwrites it.
    if (text) {
      if (proAction) proAction(1.0f);
      if (endAction) endAction(text);
      co_return;
    }
  }
  platform::HttpHandle handle =
      platform::Http::Current().Send(platform::HttpRequest::Get(url, WebUtils::DownloadTimeout()));
  while (!handle.IsDone()) {
    float progress = handle.Progress();
    // Progress may reach 1 before the reply is complete, so the loop stops here and WaitFor covers
    // the rest. The final 1.0 is reported only after a good transfer: a listener may see 0.2, 0.7,
    // 1.0, while a failed load ends without the 1.0.
    if (progress >= 1.0f) break;
    if (proAction) proAction(progress);
    co_await platform::NextFrame{};
  }
  co_await platform::WaitFor(handle);
  const platform::HttpReply& reply = handle.Reply();
  if (!TransferOk(reply)) {
    LogFailure(reply.error.value_or("transfer failed"), url);
    if (endAction) endAction(std::nullopt);
    co_return;
  }
  if (proAction) proAction(1.0f);
  std::string text = reply.Text();
  if (endAction) endAction(text);
  if (RemoteImageLoader::IsWebAddress(url)) platform::Files::WriteText(PathUtils::GetSavePath(key), text);
}

}  // namespace

std::filesystem::path PathUtils::persistentPath() {
  return platform::Files::PersistentDataPath() / std::string(kCacheFolder);
}

std::filesystem::path PathUtils::StreamPath() {
  return platform::Files::StreamingAssetsPath() / std::string(kStreamFolder);
}

// Even-numbered UTF-16 units feed h1 and odd ones h2, in unsigned arithmetic that wraps by
// definition. For "a", h1 is (5381 * 33) ^ 97 = 177604, h2 stays 5381, and the result is
// 372029373. The result can be negative. Cached file names contain it, so a change here makes
// existing copies unfindable.
std::int32_t PathUtils::Hash(std::string_view url) {
  std::u16string units = platform::text::ToUtf16(url);
  std::uint32_t h1 = 5381;
  std::uint32_t h2 = 5381;
  for (std::size_t i = 0; i < units.size(); i += 2) {
    h1 = (h1 * 33u) ^ units[i];
    if (i + 1 < units.size()) h2 = (h2 * 33u) ^ units[i + 1];
  }
  return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

// Takes the text after the last dot, or the whole address without one. A known suffix found
// anywhere in it wins, in list order, which drops a query behind the extension. Otherwise the text
// itself is used if SafeSuffix accepts it, else the fallback.
std::string PathUtils::GetSuffix(std::string_view url) {
  std::size_t dot = url.rfind('.');
  std::string_view candidate = dot == std::string_view::npos ? url : url.substr(dot + 1);
  for (std::string_view known : knownSuffixes) {
    if (candidate.find(known) != std::string_view::npos) return std::string(known);
  }
  return SafeSuffix(candidate) ? std::string(candidate) : std::string(kFallbackSuffix);
}

// The address "a" becomes a/f372029373.a below the cache folder. The folder is created here, even
// for a mere lookup, so writers can rely on it.
std::filesystem::path PathUtils::GetSavePath(std::string_view url) {
  std::string suffix = GetSuffix(url);
  std::filesystem::path root = persistentPath();
  std::filesystem::path folder = root / suffix;
  std::filesystem::path file = folder / (std::string(kFilePrefix) + std::to_string(Hash(url)) + "." + suffix);
  if (!Inside(root, file)) {  // cannot happen with a checked suffix; kept as the last guard
    folder = root / std::string(kFallbackSuffix);
    file = folder / (std::string(kFilePrefix) + std::to_string(Hash(url)));
  }
  platform::Files::CreateFolder(folder);
  return file;
}

std::string PathUtils::GetLoadPath(std::string_view url) {
  return std::string(kLocalFilePrefix) + GetSavePath(url).string();
}

// Removes each occurrence of the last extension, not just the final one, then the folders:
// "pics/a.b.png" gives "a.b" and "x.png.png" gives "x".
std::string PathUtils::GetFileName(std::string_view url) {
  std::size_t dot = url.rfind('.');
  std::string last(dot == std::string_view::npos ? url : url.substr(dot + 1));
  std::string rest(url);
  std::string pattern = "." + last;
  for (std::size_t at = rest.find(pattern); at != std::string::npos; at = rest.find(pattern, at)) {
    rest.erase(at, pattern.size());
  }
  std::size_t slash = rest.rfind('/');
  return slash == std::string::npos ? rest : rest.substr(slash + 1);
}

std::filesystem::path PathUtils::GetAssetOutPath(int target) {
  if (target == 5 || target == 13) return StreamPath() / "android";
  if (target == 9) return StreamPath() / "ios";
  // A relative path outside StreamPath, returned for targets other than the three above.
  return "unsupported";
}

WebUtils& WebUtils::Instance() {
  platform::Ref<WebUtils>& current = Current();
  // The reference is tested on each call, so a new host is made if the earlier one is gone.
  if (!current) {
    current = platform::GameObject::Create("WebUtils")->AddComponent<WebUtils>();
  }
  return *current;
}

// For something stored by LoadFile, pass the address with its suffix appended, since that is its
// cache key.
bool WebUtils::isExists(std::string_view url) {
  return platform::Files::FileExists(PathUtils::GetSavePath(url));
}

template <class T>
void WebUtils::Load(std::string url, std::function<void(std::shared_ptr<T>)> endAction) {
  StartLoad<T>(std::move(url), std::move(endAction), nullptr);
}
// The template's body is in this source, so each type used elsewhere needs an instantiation here
// as well as a Decode specialisation.
template void WebUtils::Load<platform::Sprite>(std::string,
                                               std::function<void(std::shared_ptr<platform::Sprite>)>);
template void WebUtils::Load<platform::Texture>(std::string,
                                                std::function<void(std::shared_ptr<platform::Texture>)>);
template void WebUtils::Load<platform::AudioClip>(std::string,
                                                  std::function<void(std::shared_ptr<platform::AudioClip>)>);

void WebUtils::LoadFile(std::string url, std::string suffix,
                        std::function<void(const std::optional<std::string>&)> endAction,
                        std::function<void(float)> proAction) {
  if (url.empty() && suffix.empty()) {
    platform::Log::Error(kEmptyAddress);
    if (endAction) endAction(std::nullopt);
    return;
  }
  platform::StartTask(Instance(), LoadFileTask(std::move(url), std::move(suffix), std::move(endAction),
                                               std::move(proAction)));
}

void WebUtils::SetDownloadTimeout(double seconds) {
  TimeoutSeconds() = seconds;
}
double WebUtils::DownloadTimeout() {
  return TimeoutSeconds();
}

// Case matters, and text shorter than four characters simply compares unequal. The answer decides
// between download and built-in resource, and whether a loaded file is written to the cache.
bool RemoteImageLoader::IsWebAddress(std::string_view url) {
  return url.substr(0, 4) == "http";
}

// Tries the pictures in memory, then a running load, then a new download or a resource. `finish`
// also runs when no picture was found, so it is no sign of success.
void RemoteImageLoader::SetImage(std::string url, platform::Image* image, std::string_view befor,
                                 std::function<void()> finish) {
  LoaderState& state = Loader();
  if (auto hit = state.pictures.find(url); hit != state.pictures.end()) {
    if (image) image->SetSprite(hit->second);
    if (finish) finish();
    return;
  }
  if (IsWebAddress(url)) {
    auto list = state.waiting.find(url);
    if (list != state.waiting.end()) {
      if (image) list->second.emplace_back(image);
      // A caller that joins a running load gets its `finish` at once, before the picture arrives.
      if (finish) finish();
      return;
    }
    // The list is created even for a null image, because its presence marks the load as running.
    auto& waiters = state.waiting[url];
    if (image) waiters.emplace_back(image);
    auto onPicture = [url, finish](std::shared_ptr<platform::Sprite> sprite) {
      LoaderState& s = Loader();
      auto waitingList = s.waiting.find(url);
      std::vector<platform::Ref<platform::Image>> images;
      if (waitingList != s.waiting.end()) {
        // The list is taken out and erased before `finish` runs, so a SetImage call made from
        // there doesn't join a load that has already ended.
        images = std::move(waitingList->second);
        s.waiting.erase(waitingList);
      }
      // A failed load stores nothing, so the next SetImage for this address tries again.
      if (sprite) {
        s.pictures[url] = sprite;
        for (const auto& img : images) {
          if (img) img->SetSprite(sprite);
        }
      }
      if (finish) finish();
    };
    // If the task dies before delivering, dropping the list lets a later call start a fresh load.
    auto onAbandon = [url] { Loader().waiting.erase(url); };
    StartLoad<platform::Sprite>(url, onPicture, onAbandon);
    return;
  }
  // Cut at the first dot, not the last: "hero.v2.png" loads the resource "hero".
  std::string name = url.substr(0, url.find('.'));
  std::string path = std::string(befor) + std::string(kResourceSeparator) + name;
  std::shared_ptr<platform::Sprite> sprite = platform::Resources::Load<platform::Sprite>(path);
  if (sprite && image) {
    state.pictures[path] = sprite;
    image->SetSprite(sprite);
  }
  if (finish) finish();
}

void RemoteImageLoader::SetChildImage(platform::Image* image, std::string_view url, std::string_view name) {
  std::vector<std::shared_ptr<platform::Sprite>> sprites = platform::LoadSpriteSheet(url);
  if (sprites.empty()) {
    platform::Log::Error("no pictures in the sheet " + platform::text::WithoutQueryValues(url));
    return;
  }
  // Tested after the sheet is loaded, so an empty sheet is logged even without an image.
  if (!image) return;
  for (const auto& s : sprites) {
    // The search goes on after a match, so the last picture of that name stays. Without a match
    // the image keeps what it had.
    if (s && s->name == name) image->SetSprite(s);
  }
}

void RemoteImageLoader::SetAudio(std::string url, platform::AudioSource* audio, std::string_view befor) {
  if (url.empty() || !audio) return;
  // The download ends in a later frame, when the audio source may be gone; the callback tests this
  // reference instead of keeping the raw pointer.
  platform::Ref<platform::AudioSource> source(audio);
  if (IsWebAddress(url)) {
    WebUtils::Load<platform::AudioClip>(url, [source](std::shared_ptr<platform::AudioClip> clip) {
      if (!source || !clip) return;
      source->clip = clip;
      source->Play();
    });
    return;
  }
  // Cut at the first dot as in SetImage, but joined to `befor` directly, without a separator.
  std::string name = url.substr(0, url.find('.'));
  audio->clip = platform::Resources::Load<platform::AudioClip>(std::string(befor) + name);
  audio->Play();
}

// Running downloads are not stopped. Their result finds no waiting list and sets no image, yet it
// is still stored in the new state.
void RemoteImageLoader::Reset() {
  Loader() = LoaderState{};
}

// Zero means either that no load is running or that one runs with no image attached.
std::size_t RemoteImageLoader::WaitingCount(std::string_view url) {
  auto it = Loader().waiting.find(std::string(url));
  return it == Loader().waiting.end() ? 0 : it->second.size();
}

}  // namespace frame
