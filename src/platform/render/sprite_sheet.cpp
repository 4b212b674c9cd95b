#include "platform/render/sprite_sheet.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/data/files.h"
#include "platform/data/resources.h"
#include "platform/data/template.h"
#include "platform/render/sprite_loader.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

bool StaysInside(const fs::path& relative) {
  if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return false;
  for (const auto& part : relative)
    if (part == "..") return false;
  return true;
}

Vector4 ReadBorder(const json::Value& v) {
  Vector4 b;
  if (v.is_array() && v.size() == 4 &&
      std::all_of(v.begin(), v.end(), [](const auto& e) { return e.is_number(); }))
    b = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
  return b;
}

}  // namespace

std::shared_ptr<Sprite> SpriteSheet::Find(std::string_view name) const {
  for (const auto& s : sprites)
    if (s && s->name == name) return s;
  return nullptr;
}

std::shared_ptr<SpriteSheet> SpriteSheetFromDescriptor(const json::Value& d, const fs::path& folder) {
  if (!d.is_object() || !d.contains("image") || !d["image"].is_string()) {
    Log::Error("sprite sheet in " + folder.string() + ": \"image\" is missing");
    return nullptr;
  }
  fs::path image(d["image"].get<std::string>());
  if (folder.empty() || !StaysInside(image)) {
    Log::Error("sprite sheet in " + folder.string() + ": the image must lie beside the sheet");
    return nullptr;
  }
  std::shared_ptr<Sprite> picture = LoadSpriteFile(folder / image);
  if (!picture || !picture->texture) return nullptr;  // the loader logged why
  const auto& texture = picture->texture;
  const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
  float ppu = 100.0f;
  if (auto it = d.find("pixelsPerUnit"); it != d.end() && it->is_number() && it->get<float>() > 0)
    ppu = it->get<float>();

  auto sheet = std::make_shared<SpriteSheet>();
  auto it = d.find("sprites");
  if (it == d.end() || !it->is_array()) return sheet;
  for (const auto& e : *it) {
    std::string name = e.is_object() ? e.value("name", std::string()) : std::string();
    Rect r;
    if (!e.is_object() || !e.contains("rect") || !ReadRect(e["rect"], r)) {
      Log::Warning("sprite sheet " + image.string() + ": sprite '" + name + "' has no [x, y, w, h] rect");
      continue;
    }
    // Clamp to the picture so a sloppy rectangle cannot sample outside it.
    float x0 = std::clamp(r.x, 0.0f, w), y0 = std::clamp(r.y, 0.0f, h);
    float x1 = std::clamp(r.x + r.width, 0.0f, w), y1 = std::clamp(r.y + r.height, 0.0f, h);
    if (x1 <= x0 || y1 <= y0) {
      Log::Warning("sprite sheet " + image.string() + ": sprite '" + name + "' is empty");
      continue;
    }
    Vector2 pivot{0.5f, 0.5f};
    if (auto p = e.find("pivot"); p != e.end()) ReadVector2(*p, pivot);
    float own = ppu;
    if (auto p = e.find("pixelsPerUnit"); p != e.end() && p->is_number() && p->get<float>() > 0)
      own = p->get<float>();
    Vector4 border;
    if (auto b = e.find("border"); b != e.end()) border = ReadBorder(*b);
    sheet->sprites.push_back(MakeSprite(texture, Rect{x0, y0, x1 - x0, y1 - y0}, pivot, own, border, name));
  }
  return sheet;
}

std::shared_ptr<SpriteSheet> LoadSpriteSheetFile(const fs::path& path) {
  auto text = Files::ReadText(path);
  if (!text) {
    Log::Error("sprite sheet " + path.string() + ": cannot be read");
    return nullptr;
  }
  auto doc = json::Parse(*text);
  if (!doc) {
    Log::Error("sprite sheet " + path.string() + ": " + doc.error);
    return nullptr;
  }
  return SpriteSheetFromDescriptor(*doc, path.parent_path());
}

std::vector<std::shared_ptr<Sprite>> LoadSpriteSheet(std::string_view path) {
  auto sheet = Resources::Load<SpriteSheet>(path);
  return sheet ? sheet->sprites : std::vector<std::shared_ptr<Sprite>>{};
}

void RegisterSpriteSheetLoader() {
  Resources::RegisterLoader<SpriteSheet>({".json"}, [](const fs::path& p) { return LoadSpriteSheetFile(p); });
}

}  // namespace platform
