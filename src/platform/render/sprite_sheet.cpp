/*
 * Cuts one picture into many named sprites as a JSON sheet describes. The file is read and parsed,
 * its picture goes through LoadSpriteFile, and each listed rectangle becomes a sprite over that
 * one shared texture. Trouble with the sheet or its picture yields null, while a bad entry is only
 * skipped with a warning. LoadSpriteSheet gets its sheet from Resources, for which
 * RegisterSpriteSheetLoader supplies the loader.
 */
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

// Collects all four numbers before writing, so a border with a bad element leaves `out` unchanged.
bool ReadBorder(const json::Value& v, Vector4& out) {
  if (!v.is_array() || v.size() != 4) return false;
  float f[4];
  for (std::size_t i = 0; i < 4; ++i) {
    std::optional<float> read = json::FloatOf(v[i]);
    if (!read) return false;
    f[i] = *read;
  }
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

}  // namespace

// The first match wins when names repeat; matching is case-sensitive.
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
  // The sprite loader decides by extension, so "image" may also name a .json descriptor that is
  // drawn at load. Only the texture is used; that sprite's own pivot and border are dropped.
  std::shared_ptr<Sprite> picture = LoadSpriteFile(folder / image);
  if (!picture || !picture->texture) return nullptr;  // the loader logged why
  const auto& texture = picture->texture;
  const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
  const std::string where = "sprite sheet " + image.string();
  float ppu = 100.0f;
  if (float read = 0; json::ReadMember(d, "pixelsPerUnit", read, where) && read > 0) ppu = read;

  auto sheet = std::make_shared<SpriteSheet>();
  auto it = d.find("sprites");
  // A sheet without a "sprites" array is valid but empty, not a failure.
  if (it == d.end() || !it->is_array()) return sheet;
  for (const auto& e : *it) {
    std::string name = e.is_object() ? json::MemberOr<std::string>(e, "name", "", where) : std::string();
    Rect r;
    if (!e.is_object() || !e.contains("rect") || !ReadRect(e["rect"], r)) {
      Log::Warning("sprite sheet " + image.string() + ": sprite '" + name + "' has no [x, y, w, h] rect");
      continue;
    }
    // Clamp to the picture so a sloppy rectangle cannot sample outside it.
    float x0 = std::clamp(r.x, 0.0f, w), y0 = std::clamp(r.y, 0.0f, h);
    // Both edges are clamped separately, so the part outside is cut off, not shifted. In a picture
    // 128 wide, x 120 with width 16 keeps 120..128, and x -4 with width 16 keeps 0..12.
    float x1 = std::clamp(r.x + r.width, 0.0f, w), y1 = std::clamp(r.y + r.height, 0.0f, h);
    // A rectangle wholly outside collapses to nothing here. It must not reach MakeSprite, which
    // takes an empty rect to mean the whole texture.
    if (x1 <= x0 || y1 <= y0) {
      Log::Warning("sprite sheet " + image.string() + ": sprite '" + name + "' is empty");
      continue;
    }
    Vector2 pivot{0.5f, 0.5f};
    const std::string here = where + ": sprite '" + name + "'";
    if (const json::Value* p = json::FindMember(e, "pivot"); p && !ReadVector2(*p, pivot))
      json::WarnMember(here, "pivot", "[x, y]", *p);
    // An entry's own positive "pixelsPerUnit" overrides the sheet's, which in turn overrides 100.
    float own = ppu;
    if (float read = 0; json::ReadMember(e, "pixelsPerUnit", read, here) && read > 0) own = read;
    Vector4 border;
    if (const json::Value* b = json::FindMember(e, "border"); b && !ReadBorder(*b, border))
      json::WarnMember(here, "border", "[left, bottom, right, top]", *b);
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

// Returns a copy of the list, whose sprites are still shared with the sheet; empty when loading
// fails.
std::vector<std::shared_ptr<Sprite>> LoadSpriteSheet(std::string_view path) {
  auto sheet = Resources::Load<SpriteSheet>(path);
  return sheet ? sheet->sprites : std::vector<std::shared_ptr<Sprite>>{};
}

void RegisterSpriteSheetLoader() {
  Resources::RegisterLoader<SpriteSheet>({".json"}, [](const fs::path& p) { return LoadSpriteSheetFile(p); });
}

}  // namespace platform
