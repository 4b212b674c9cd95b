/*
 * Finds files in the assets folder and turns them into typed assets, texts, JSON documents,
 * templates or scenes. Resolve checks the path and tries the extensions. Assets, texts and
 * templates are cached, failures included, so a missing one is searched for and logged once until
 * ClearCache. A loader therefore has to be added before the first request for its type. LoadJson
 * parses the cached text on each call, and LoadScene reads its file anew.
 */
#include "platform/data/resources.h"

#include <map>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/data/files.h"
#include "platform/data/template.h"

namespace platform {
namespace {

struct Loader {
  std::vector<std::string> extensions;
  // The shared_ptr<void> keeps the deleter of the real type, but whoever uses the result must cast
  // it back to the type the loader was added for.
  std::function<std::shared_ptr<void>(const std::filesystem::path&)> load;
};

struct Cache {
  std::unordered_map<std::type_index, Loader> loaders;
  // The type is part of the key, so one path can be loaded as several types.
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> typed;  // null: absent
  std::unordered_map<std::string, std::unique_ptr<GameObject>> templates;          // null: absent
  std::unordered_map<std::string, std::optional<std::string>> texts;
};

Cache& C() {
  static Cache c;
  // The loaders stay: they are installed once at start-up.
  static ResetOnUse reset;
  reset.Use([] { Resources::ClearCache(); });
  return c;
}

// Paths must stay inside the assets folder.
bool SafeRelative(std::string_view path) {
  if (path.empty()) return false;
  std::filesystem::path p{std::string(path)};
  if (p.is_absolute()) return false;
  // Compares whole path parts: "a/../b" is refused, while a file called "a..b" passes.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

void LogMissing(std::string_view kind, std::string_view path) {
  Log::Warning("resource not found: " + std::string(kind) + " '" + std::string(path) + "'");
}

}  // namespace

std::filesystem::path Resources::Resolve(std::string_view path,
                                         std::initializer_list<std::string_view> extensions) {
  std::vector<std::string> ext(extensions.begin(), extensions.end());
  return Resolve(path, ext);
}

std::filesystem::path Resources::Resolve(std::string_view path, const std::vector<std::string>& extensions) {
  if (!SafeRelative(path)) return {};
  std::filesystem::path base = Files::AssetsPath() / std::string(path);
  std::error_code ec;
  // The path as given wins over any extension. With the error code, a failing file query counts as
  // "not there" instead of throwing.
  if (std::filesystem::is_regular_file(base, ec)) return base;
  for (const auto& e : extensions) {
    std::filesystem::path p = base;
    // Appends the text as it is, so extensions need their dot. A dot in the name survives:
    // "map.v2" becomes "map.v2.json".
    p += e;
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  return {};
}

void Resources::AddLoader(std::type_index type, std::vector<std::string> extensions,
                          std::function<std::shared_ptr<void>(const std::filesystem::path&)> load) {
  // Replaces an earlier loader for the type; results that are already cached stay.
  C().loaders[type] = Loader{std::move(extensions), std::move(load)};
}

std::shared_ptr<void> Resources::LoadAny(std::type_index type, std::string_view path) {
  Cache& c = C();
  auto key = std::make_pair(type, std::string(path));
  if (auto it = c.typed.find(key); it != c.typed.end()) return it->second;
  std::shared_ptr<void> result;
  auto lit = c.loaders.find(type);
  if (lit == c.loaders.end()) {
    Log::Error("no loader for the resource type of '" + std::string(path) + "'");
  } else {
    std::filesystem::path file = Resolve(path, lit->second.extensions);
    if (!file.empty()) {
      try {
        result = lit->second.load(file);
      } catch (const std::exception& e) {
        // A loader that throws a standard exception is treated like a missing file: logged, then
        // cached as null.
        Log::Exception(e);
      }
    }
    if (!result) LogMissing("asset", path);
  }
  c.typed[key] = result;
  return result;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  Cache& c = C();
  std::string key(path);
  if (auto it = c.texts.find(key); it != c.texts.end()) return it->second;
  std::optional<std::string> text;
  // The order decides when several files share a name: "items.txt" is taken before "items.json".
  std::filesystem::path file = Resolve(path, {".txt", ".json", ".csv", ".tsv", ".bytes"});
  if (!file.empty()) text = Files::ReadText(file);
  if (!text) LogMissing("text", path);
  c.texts[key] = text;
  return text;
}

std::optional<json::Value> Resources::LoadJson(std::string_view path) {
  auto text = LoadText(path);
  if (!text) return std::nullopt;
  auto doc = json::Parse(*text);
  if (!doc) {
    Log::Error("resource '" + std::string(path) + "' is not valid JSON: " + doc.error);
    return std::nullopt;
  }
  return std::move(*doc.value);
}

const GameObject* Resources::LoadTemplate(std::string_view path) {
  Cache& c = C();
  std::string key(path);
  if (auto it = c.templates.find(key); it != c.templates.end()) return it->second.get();
  std::unique_ptr<GameObject> tree;
  std::filesystem::path file = Resolve(path, {".json"});
  if (!file.empty()) {
    if (auto text = Files::ReadText(file)) {
      auto doc = json::Parse(*text);
      if (doc) {
        tree = Templates::Build(*doc, key);
      } else {
        Log::Error("template '" + key + "' is not valid JSON: " + doc.error);
      }
    }
  } else {
    LogMissing("template", path);
  }
  // Taken before the move, which leaves tree empty. The cache owns the template, so callers must
  // not delete it or use it after ClearCache.
  GameObject* raw = tree.get();
  c.templates[key] = std::move(tree);
  return raw;
}

bool Resources::LoadScene(std::string_view path) {
  // The longer extension comes first, so "level.scene.json" is preferred to a plain "level.json".
  std::filesystem::path file = Resolve(path, {".scene.json", ".json"});
  if (file.empty()) {
    LogMissing("scene", path);
    return false;
  }
  auto text = Files::ReadText(file);
  if (!text) return false;
  auto doc = json::Parse(*text);
  if (!doc || !doc->is_object() || !doc->contains("roots")) {
    Log::Error("scene '" + std::string(path) + "' is not a scene document");
    return false;
  }
  bool ok = true;
  // The lambda captures ok and doc by reference, so it has to run before this method returns.
  Engine::Current().LoadScene([&] { ok = Templates::BuildScene(*doc, std::string(path)); });
  return ok;
}

void Resources::ClearCache() {
  Cache& c = C();
  c.typed.clear();
  // Destroys the templates, so pointers from LoadTemplate end here. Typed assets live on while
  // someone else still holds their shared_ptr.
  c.templates.clear();
  c.texts.clear();
}

}  // namespace platform
