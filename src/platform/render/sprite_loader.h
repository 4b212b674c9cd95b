#pragma once
// Sprites from picture files, from JSON sprite descriptors rasterised at load, and from a texture
// at run time.
//
// A descriptor draws a shape with anti-aliased edges, so placeholder art needs no binary files:
//   {
//     "shape": "roundedRect",          // "rect", "roundedRect", "circle" or "ellipse"
//     "width": 240, "height": 96,       // pixels, 1..2048 (or "size": n / [w, h])
//     "cornerRadius": 24,               // roundedRect
//     "fill": "#4FC3F7",                // HTML colour (#rgb, #rrggbb, #rrggbbaa or a name)
//     "gradient": {"type": "linear", "from": "#81D4FA", "to": "#0288D1", "angle": -90},
//                  // angle: direction from `from` to `to` in degrees, 0 left to right, 90 bottom
//                  // to top; -90 (the default) top to bottom
//     // or {"type": "radial", "from": "#FFF", "to": "#0288D1", "center": [0.5, 0.5], "radius": 1}
//     //    (center in 0..1 of the size; radius 1 reaches the edges)
//     "border": {"width": 6, "color": "#01579B"},
//     "gloss": 0.25,                    // 0..1: a soft white sheen over the upper half
//     "sliceBorder": [30, 30, 30, 30],  // left, bottom, right, top; by default the corner radius
//                                       // plus the border for rounded rects, the border for rects
//     "pivot": [0.5, 0.5], "pixelsPerUnit": 100
//   }
// or it names a picture beside it and gives it a pivot and 9-slice border:
//   {"image": "button.png", "sliceBorder": [20, 20, 20, 20]}
// The picture's name is relative to the descriptor's folder and may not leave it.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/data/json.h"
#include "platform/render/render.h"

namespace platform {

// A picture (.png, .jpg, .jpeg) or a descriptor (.json); null, with an error logged, on failure.
std::shared_ptr<Sprite> LoadSpriteFile(const std::filesystem::path& path);
// `folder` resolves a descriptor's "image" (empty: descriptors naming images are refused).
std::shared_ptr<Sprite> SpriteFromDescriptor(const json::Value& descriptor, const std::string& name = {},
                                             const std::filesystem::path& folder = {});
std::shared_ptr<Sprite> SpriteFromDescriptorText(std::string_view jsonText, const std::string& name = {});
// A sprite over a rectangle of a texture (the whole texture when `rect` is empty).
std::shared_ptr<Sprite> MakeSprite(std::shared_ptr<Texture> texture, Rect rect = {},
                                   Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                   Vector4 border = {}, std::string name = {});
// Registers LoadSpriteFile with the resource cache for .png, .json, .jpg and .jpeg.
void RegisterSpriteLoader();

}  // namespace platform
