/*
 * Turns JSON descriptors and picture files into sprites. A descriptor that names an image loads
 * that picture; otherwise its fields are checked into a Descriptor and drawn pixel by pixel from a
 * signed distance to the shape's outline, which gives both the smooth edges and the border band.
 * The paths that succeed end in MakeSprite, which fills in usable defaults. Failures are logged
 * here and returned as null, so callers need only test the pointer.
 */
#include "platform/render/sprite_loader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/core/log.h"
#include "platform/data/resources.h"
#include "platform/media/file_bytes.h"
#include "platform/media/image_codec.h"
#include "platform/render/shading.h"
#include "platform/text/ascii.h"
#include "platform/text/html_color.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr int kMaxDescriptorSide = 2048;

enum class Shape { Rect, RoundedRect, Circle, Ellipse };
enum class GradientKind { None, Linear, Radial };

// The initial values are the defaults for absent keys. Parse clamps or rejects sizes, radii and
// gloss, and the drawing code relies on those ranges.
struct Descriptor {
  Shape shape = Shape::Rect;
  int width = 64, height = 64;
  float cornerRadius = 0;
  Color fill{1, 1, 1, 1};
  GradientKind gradient = GradientKind::None;
  Color from{1, 1, 1, 1}, to{1, 1, 1, 1};
  float angle = -90;
  Vector2 center{0.5f, 0.5f};
  float radius = 1;
  float borderWidth = 0;
  Color borderColor{0, 0, 0, 1};
  float gloss = 0;
  // Empty means the descriptor gave no slice, and DefaultSlice then works one out from the shape.
  std::optional<Vector4> slice;
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
};

bool ReadColor(const json::Value& v, Color& out, std::string& error, const char* what) {
  if (!v.is_string() || !TryParseHtmlColor(v.get<std::string>(), out)) {
    error = std::string("bad colour in ") + what;
    return false;
  }
  return true;
}

// Leaves `out` alone on failure. The range test comes before the cast because converting a double
// beyond the float range is undefined.
bool ReadNumber(const json::Value& v, float& out) {
  if (!v.is_number()) return false;
  double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
  out = static_cast<float>(d);
  return true;
}

bool ReadVec2(const json::Value& v, Vector2& out) {
  if (!v.is_array() || v.size() != 2) return false;
  return ReadNumber(v[0], out.x) && ReadNumber(v[1], out.y);
}

bool ReadVec4(const json::Value& v, Vector4& out) {
  if (!v.is_array() || v.size() != 4) return false;
  return ReadNumber(v[0], out.x) && ReadNumber(v[1], out.y) && ReadNumber(v[2], out.z) &&
         ReadNumber(v[3], out.w);
}

// Reads the descriptor; false with a reason when a field is unusable.
bool Parse(const json::Value& j, Descriptor& d, std::string& error) {
  if (!j.is_object()) {
    error = "a sprite descriptor is a JSON object";
    return false;
  }
  // An absent key counts as success and keeps the default; only a present but unusable value
  // fails.
  auto num = [&](const char* key, float& out) {
    if (!j.contains(key)) return true;
    if (ReadNumber(j[key], out)) return true;
    error = std::string("'") + key + "' is not a number";
    return false;
  };
  float w = 64, h = 64;
  // "size" is read first, so "width" and "height" override it one by one: size 64 with width 240
  // gives 240 by 64.
  if (j.contains("size")) {
    Vector2 s;
    if (ReadNumber(j["size"], s.x)) {
      s.y = s.x;
    } else if (!ReadVec2(j["size"], s)) {
      error = "'size' is not a number or [w, h]";
      return false;
    }
    w = s.x;
    h = s.y;
  }
  if (!num("width", w) || !num("height", h) || !num("cornerRadius", d.cornerRadius) ||
      !num("pixelsPerUnit", d.pixelsPerUnit) || !num("gloss", d.gloss))
    return false;
  // Tested before rounding, so 0.6 is refused although it would round to 1. The lower bound also
  // keeps the later divisions by width and height away from zero.
  if (!(w >= 1 && h >= 1 && w <= kMaxDescriptorSide && h <= kMaxDescriptorSide)) {
    error = "size must be 1.." + std::to_string(kMaxDescriptorSide) + " pixels";
    return false;
  }
  d.width = static_cast<int>(std::lround(w));
  d.height = static_cast<int>(std::lround(h));
  // Half the shorter side is the largest radius that fits: 240 by 96 allows at most 48. Beyond
  // that the straight part of a side in Distance would have negative length.
  d.cornerRadius = std::clamp(d.cornerRadius, 0.0f, std::min(w, h) / 2);
  d.gloss = Mathf::Clamp01(d.gloss);
  if (!(d.pixelsPerUnit > 0)) d.pixelsPerUnit = 100;

  // Without a "shape", a positive radius is enough to get rounded corners. This must follow the
  // clamp, so that a negative radius counts as none.
  std::string shape = d.cornerRadius > 0 ? "roundedRect" : "rect";
  if (j.contains("shape") && !j["shape"].is_null()) {
    if (!j["shape"].is_string()) {
      error = "'shape' is not a text";
      return false;
    }
    shape = j["shape"].get<std::string>();
  }
  if (shape == "rect")
    d.shape = Shape::Rect;
  else if (shape == "roundedRect")
    d.shape = Shape::RoundedRect;
  else if (shape == "circle")
    d.shape = Shape::Circle;
  else if (shape == "ellipse")
    d.shape = Shape::Ellipse;
  else {
    error = "unknown shape '" + shape + "'";
    return false;
  }
  if (j.contains("fill") && !ReadColor(j["fill"], d.fill, error, "fill")) return false;
  if (j.contains("gradient")) {
    const auto& g = j["gradient"];
    if (!g.is_object()) {
      error = "'gradient' is not an object";
      return false;
    }
    std::string type = "linear";
    if (g.contains("type") && !g["type"].is_null()) {
      if (!g["type"].is_string()) {
        error = "gradient 'type' is not a text";
        return false;
      }
      type = g["type"].get<std::string>();
    }
    if (type == "linear")
      d.gradient = GradientKind::Linear;
    else if (type == "radial")
      d.gradient = GradientKind::Radial;
    else {
      error = "unknown gradient type '" + type + "'";
      return false;
    }
    if (!g.contains("from") || !g.contains("to")) {
      error = "a gradient needs 'from' and 'to'";
      return false;
    }
    if (!ReadColor(g["from"], d.from, error, "gradient.from") ||
        !ReadColor(g["to"], d.to, error, "gradient.to"))
      return false;
    if (g.contains("angle") && !ReadNumber(g["angle"], d.angle)) {
      error = "'gradient.angle' is not a number";
      return false;
    }
    if (g.contains("center") && !ReadVec2(g["center"], d.center)) {
      error = "'gradient.center' is not [x, y]";
      return false;
    }
    // FillAt divides by the radius, so zero has to be refused here.
    if (g.contains("radius") && (!ReadNumber(g["radius"], d.radius) || d.radius <= 0)) {
      error = "'gradient.radius' is not a positive number";
      return false;
    }
  }
  if (j.contains("border")) {
    const auto& b = j["border"];
    if (!b.is_object() || (b.contains("width") && !ReadNumber(b["width"], d.borderWidth)) ||
        (b.contains("color") && !ReadColor(b["color"], d.borderColor, error, "border.color"))) {
      // ReadColor has already given its own reason for a bad colour; the general message covers
      // the other cases.
      if (error.empty()) error = "'border' is not {width, color}";
      return false;
    }
    // At half the shorter side the border reaches the middle; a negative width becomes no border.
    d.borderWidth = std::clamp(d.borderWidth, 0.0f, std::min(w, h) / 2);
  }
  if (j.contains("sliceBorder")) {
    Vector4 s;
    if (!ReadVec4(j["sliceBorder"], s)) {
      error = "'sliceBorder' is not [left, bottom, right, top]";
      return false;
    }
    d.slice = s;
  }
  if (j.contains("pivot") && !ReadVec2(j["pivot"], d.pivot)) {
    error = "'pivot' is not [x, y]";
    return false;
  }
  return true;
}

// Signed distance to the shape's outline in pixels (negative inside).
float Distance(const Descriptor& d, float x, float y) {
  // Coordinates are moved so that the origin is the shape's centre; symmetry then lets the
  // absolute values below handle all four quadrants as one.
  float hw = static_cast<float>(d.width) / 2, hh = static_cast<float>(d.height) / 2;
  float px = x - hw, py = y - hh;
  switch (d.shape) {
    case Shape::Rect:
    case Shape::RoundedRect: {
      float r = d.shape == Shape::Rect ? 0.0f : d.cornerRadius;
      // Measures against the box shrunk by r, then subtracts r to round it. For 100 by 50 with r
      // 10, the point (98, 48) gives qx = 48 - 40 = 8 and qy = 23 - 15 = 8, so hypot is about 11.3
      // and the result about 1.3: outside the corner, though inside the box.
      float qx = std::fabs(px) - (hw - r), qy = std::fabs(py) - (hh - r);
      float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
      // Inside the shrunk box the first term is 0 and the larger (least negative) of qx and qy
      // gives the distance to the nearest side.
      return outside + std::min(std::max(qx, qy), 0.0f) - r;
    }
    case Shape::Circle:
      // The shorter side sets the radius, so in a wide box the circle sits centred with empty
      // space left and right.
      return std::hypot(px, py) - std::min(hw, hh);
    case Shape::Ellipse: {
      // First-order distance to an ellipse: the implicit function over its gradient.
      float k0 = std::hypot(px / hw, py / hh);
      float k1 = std::hypot(px / (hw * hw), py / (hh * hh));
      // At the exact centre both hypotenuses are 0 and the quotient below would be 0/0; the
      // shorter half-axis is the true depth there.
      if (k1 <= 0) return -std::min(hw, hh);
      // k0 is 1 on the outline, so the result is 0 there, negative inside and positive outside.
      return k0 * (k0 - 1) / k1;
    }
  }
  return 0;
}

Color FillAt(const Descriptor& d, float x, float y) {
  float w = static_cast<float>(d.width), h = static_cast<float>(d.height);
  switch (d.gradient) {
    case GradientKind::None:
      return d.fill;
    case GradientKind::Linear: {
      float a = d.angle * Mathf::Deg2Rad;
      // y grows upwards, since row 0 is the bottom one. With angle -90 and height 96, the top edge
      // gives t = 48 * -1 / 96 + 0.5 = 0 (`from`) and the bottom edge gives 1 (`to`).
      float dx = std::cos(a), dy = std::sin(a);
      // Project onto the direction; the extreme corners map to 0 and 1.
      float extent = std::fabs(dx) * w + std::fabs(dy) * h;
      float t = ((x - w / 2) * dx + (y - h / 2) * dy) / std::max(extent, 1e-6f) + 0.5f;
      return LerpColor(d.from, d.to, t);
    }
    case GradientKind::Radial: {
      // Offsets are taken as fractions of each side and doubled, so from a centre of 0.5 an edge
      // midpoint lies at distance 1. On a picture that is not square the rings are therefore
      // ellipses, and a corner lies at about 1.41.
      float nx = (x / w - d.center.x) * 2, ny = (y / h - d.center.y) * 2;
      return LerpColor(d.from, d.to, std::hypot(nx, ny) / d.radius);
    }
  }
  return d.fill;
}

// Draws each pixel once from its centre and stores straight alpha. Pixels the shape does not touch
// are skipped and keep what the new texture holds.
Texture Rasterise(const Descriptor& d) {
  Texture tex(d.width, d.height);
  auto px = tex.MutablePixels();
  float h = static_cast<float>(d.height);
  for (int y = 0; y < d.height; ++y) {
    for (int x = 0; x < d.width; ++x) {
      float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
      float dist = Distance(d, cx, cy);
      // Turns distance into coverage over a ramp one pixel wide: 1 from half a pixel inside, 0.5
      // on the outline, 0 from half a pixel outside.
      float outer = Mathf::Clamp01(0.5f - dist);
      if (outer <= 0) continue;
      // Coverage of the same shape with its outline moved inwards by the border width. With a
      // border of 6, a distance of -3 gives 0 (all border), -6 gives 0.5 and -8 gives 1 (all
      // fill). Without a border it equals `outer`, so the band is empty.
      float inner = d.borderWidth > 0 ? Mathf::Clamp01(0.5f - (dist + d.borderWidth)) : outer;
      Color f = FillAt(d, cx, cy);
      if (d.gloss > 0 && cy > h * 0.5f) {
        // Sheen: strongest just under the top edge, fading out at the middle.
        float k = d.gloss * Mathf::Clamp01((cy - h * 0.5f) / (h * 0.5f)) * 0.8f;
        // Moves the colour towards white by k and leaves alpha as it is, so a translucent fill
        // stays translucent.
        f = Color{f.r + (1 - f.r) * k, f.g + (1 - f.g) * k, f.b + (1 - f.b) * k, f.a};
      }
      float band = outer - inner;
      // Premultiplied sum of the fill inside and the border band (they only share edge pixels).
      float a = f.a * inner + d.borderColor.a * band;
      // Also guards the divisions below, which turn the premultiplied sums back into straight
      // colour. An opaque red fill and an opaque black border at 0.5 each give a = 1 and r = 0.5.
      if (a <= 0) continue;
      float r = (f.r * f.a * inner + d.borderColor.r * d.borderColor.a * band) / a;
      float g = (f.g * f.a * inner + d.borderColor.g * d.borderColor.a * band) / a;
      float b = (f.b * f.a * inner + d.borderColor.b * d.borderColor.a * band) / a;
      px[static_cast<std::size_t>(y) * d.width + x] = shading::ToRgba({r, g, b, std::min(a, 1.0f)});
    }
  }
  return tex;
}

// A radius of 24 with a border of 6 gives 30 on each side, so corners stay out of the stretched
// part. The cap at half the shorter side, rounded down, keeps opposite slices from overlapping.
// Circles and ellipses get 0.
Vector4 DefaultSlice(const Descriptor& d) {
  float s = 0;
  if (d.shape == Shape::RoundedRect) s = std::ceil(d.cornerRadius + d.borderWidth);
  if (d.shape == Shape::Rect) s = std::ceil(d.borderWidth);
  s = std::min(s, std::floor(static_cast<float>(std::min(d.width, d.height)) / 2));
  return {s, s, s, s};
}

// A picture named by a descriptor: relative, inside the descriptor's folder.
std::optional<fs::path> ImageBeside(const fs::path& folder, const std::string& name) {
  fs::path rel(name);
  // An absolute path has to be refused because joining it to the folder would replace the folder
  // altogether. An empty folder means there is no place to resolve against.
  if (folder.empty() || name.empty() || rel.is_absolute() || rel.has_root_name()) return std::nullopt;
  for (const auto& part : rel)
    if (part == "..") return std::nullopt;
  return folder / rel;
}

}  // namespace

// Returns null for a null texture. An empty rect takes the texture's full size, which must be read
// before the pointer is moved into the sprite.
std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                   float pixelsPerUnit, Vector4 border, std::string name) {
  if (!texture) return nullptr;
  auto s = std::make_shared<Sprite>();
  if (rect.width <= 0 || rect.height <= 0)
    rect = Rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  s->name = std::move(name);
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
  s->border = border;
  return s;
}

// An "image" key takes precedence: shape, fill and the other drawing keys are then not read at
// all.
std::shared_ptr<Sprite> SpriteFromDescriptor(const json::Value& j, const std::string& name,
                                             const fs::path& folder) {
  Descriptor d;
  std::string error;
  if (j.is_object() && j.contains("image")) {
    if (!j["image"].is_string()) {
      Log::Error("sprite '" + name + "': 'image' is not a text");
      return nullptr;
    }
    auto file = ImageBeside(folder, j["image"].get<std::string>());
    if (!file) {
      Log::Error("sprite '" + name + "': image '" + j["image"].get<std::string>() +
                 "' is outside the sprite's folder");
      return nullptr;
    }
    auto image = LoadImageFile(*file);
    if (!image) {
      Log::Error("sprite '" + name + "': " + image.Error());
      return nullptr;
    }
    // With a picture, a malformed slice or pivot only logs a warning and the sprite is still made,
    // whereas Parse refuses a drawn descriptor for the same mistake.
    Vector4 slice;
    if (j.contains("sliceBorder") && !ReadVec4(j["sliceBorder"], slice))
      Log::Warning("sprite '" + name + "': bad 'sliceBorder'");
    Vector2 pivot{0.5f, 0.5f};
    if (j.contains("pivot") && !ReadVec2(j["pivot"], pivot))
      Log::Warning("sprite '" + name + "': bad 'pivot'");
    float ppu = 100;
    // A value that is not a number keeps 100, and MakeSprite replaces zero or a negative one.
    if (j.contains("pixelsPerUnit")) ReadNumber(j["pixelsPerUnit"], ppu);
    return MakeSprite(std::make_shared<Texture>(std::move(image).Value()), {}, pivot, ppu, slice, name);
  }
  if (!Parse(j, d, error)) {
    Log::Error("sprite '" + name + "': " + error);
    return nullptr;
  }
  // A "sliceBorder" in the descriptor wins even when it is all zeros, which is how to switch the
  // default slice off.
  return MakeSprite(std::make_shared<Texture>(Rasterise(d)), {}, d.pivot, d.pixelsPerUnit,
                    d.slice.value_or(DefaultSlice(d)), name);
}

std::shared_ptr<Sprite> SpriteFromDescriptorText(std::string_view text, const std::string& name) {
  auto doc = json::Parse(text);
  if (!doc) {
    Log::Error("sprite '" + name + "': " + doc.error);
    return nullptr;
  }
  return SpriteFromDescriptor(*doc, name);
}

std::shared_ptr<Sprite> LoadSpriteFile(const fs::path& path) {
  // Lowercased so that ".JSON" is also taken for a descriptor. Any other extension goes to the
  // picture decoder.
  std::string ext = text::ToLowerAscii(path.extension().string());
  std::string name = path.stem().string();
  if (ext == ".json") {
    auto bytes = ReadFileBytes(path);
    if (!bytes) {
      Log::Error("sprite " + path.string() + ": " + bytes.Error());
      return nullptr;
    }
    const auto& b = bytes.Value();
    // The view borrows the bytes just read, so `bytes` must outlive the parse.
    auto doc = json::Parse(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
    if (!doc) {
      Log::Error("sprite " + path.string() + ": " + doc.error);
      return nullptr;
    }
    // The descriptor's own folder becomes the base for an "image" it names.
    return SpriteFromDescriptor(*doc, name, path.parent_path());
  }
  auto image = LoadImageFile(path);
  if (!image) {
    Log::Error("sprite " + path.string() + ": " + image.Error());
    return nullptr;
  }
  return MakeSprite(std::make_shared<Texture>(std::move(image).Value()), {}, {0.5f, 0.5f}, 100, {}, name);
}

void RegisterSpriteLoader() {
  Resources::RegisterLoader<Sprite>({".png", ".json", ".jpg", ".jpeg"},
                                    [](const fs::path& p) { return LoadSpriteFile(p); });
}

}  // namespace platform
