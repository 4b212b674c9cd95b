#pragma once
// Sprite sheets: one picture cut into named sprites by a JSON descriptor, loaded as a resource.
//
//   {
//     "image": "icons.png",             // beside the descriptor; a sprite descriptor (.json) works too
//     "pixelsPerUnit": 100,             // default for every sprite
//     "sprites": [
//       {"name": "coin", "rect": [0, 0, 64, 64], "pivot": [0.5, 0.5], "border": [0, 0, 0, 0]},
//       {"name": "gem",  "rect": [64, 0, 64, 64]}
//     ]
//   }
// Rectangles are in picture pixels with the origin at the bottom-left, as Sprite::rect is; a
// rectangle reaching outside the picture is clamped to it, and an empty one is skipped with a
// warning. The sprites keep the order the descriptor lists them in and share the picture's texture.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/json.h"
#include "platform/render/render.h"

namespace platform {

struct SpriteSheet {
  std::vector<std::shared_ptr<Sprite>> sprites;  // in sheet order

  // The first sprite with this name, or null.
  std::shared_ptr<Sprite> Find(std::string_view name) const;
};

// `folder` resolves the descriptor's "image" (which may not leave it). Null, with an error logged,
// when the picture cannot be loaded.
std::shared_ptr<SpriteSheet> SpriteSheetFromDescriptor(const json::Value& descriptor,
                                                       const std::filesystem::path& folder);
std::shared_ptr<SpriteSheet> LoadSpriteSheetFile(const std::filesystem::path& path);
// Every sprite of the sheet at a resource path ("art/icons" is art/icons.json), in sheet order;
// empty when it is missing. Cached by path like every resource.
std::vector<std::shared_ptr<Sprite>> LoadSpriteSheet(std::string_view path);
// Registers the sheet loader (.json) with the resource cache.
void RegisterSpriteSheetLoader();

}  // namespace platform
