#pragma once
// Resources by path, as the engine's resource folder gives them: templates, scenes, texts, tables,
// and every kind another module registers a loader for (sprites, textures, audio clips, fonts).
//
// Paths are relative to the assets folder (Files::AssetsPath()) and written without extension, as
// the game names them ("ui/Toast"); a loader tries the extensions of its kind in order. Every load
// is cached by path; a missing path is cached as absent and logged once.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/scene.h"
#include "platform/data/json.h"

namespace platform {

class Resources {
 public:
  // A loader for resources of type T: gets the resolved file and gives the resource, or null.
  template <class T>
  static void RegisterLoader(std::vector<std::string> extensions,
                             std::function<std::shared_ptr<T>(const std::filesystem::path&)> load) {
    AddLoader(typeid(T), std::move(extensions),
              [load](const std::filesystem::path& p) -> std::shared_ptr<void> { return load(p); });
  }

  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(LoadAny(typeid(T), path));
  }
  static std::shared_ptr<void> LoadAny(std::type_index type, std::string_view path);

  // A template: the detached object tree, owned by the cache. Null when missing.
  static const GameObject* LoadTemplate(std::string_view path);
  // A text asset (.txt, .json, .csv, .tsv, or the exact name).
  static std::optional<std::string> LoadText(std::string_view path);
  static std::optional<json::Value> LoadJson(std::string_view path);
  // An editor-set table: a JSON file read into a record by field name.
  template <class T>
  static std::optional<T> LoadTable(std::string_view path) {
    auto doc = LoadJson(path);
    if (!doc) return std::nullopt;
    T value{};
    json::FromValue(*doc, value);
    return value;
  }

  // Destroys every object not kept across scene loads and builds the scene file at `path`
  // ({"roots": [objects]}). False when it is missing or malformed (the old scene is then kept).
  static bool LoadScene(std::string_view path);

  // The file a path resolves to with one of the extensions (the exact name first), or empty.
  static std::filesystem::path Resolve(std::string_view path,
                                       std::initializer_list<std::string_view> extensions);
  static std::filesystem::path Resolve(std::string_view path, const std::vector<std::string>& extensions);

  // Forgets every cached resource (tests; a template still referenced by a live Ref reads absent).
  static void ClearCache();

 private:
  static void AddLoader(std::type_index type, std::vector<std::string> extensions,
                        std::function<std::shared_ptr<void>(const std::filesystem::path&)> load);
};

}  // namespace platform
