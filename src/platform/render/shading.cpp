/*
 * Picks what a draw item is shaded with and turns the hole cover into triangles. Params::From and
 * TextureFor read an item's material and fall back to plain defaults or to the item's own texture.
 * BuildHoleCoverMesh walks the area in 32-pixel rows, merging cells clear of the hole into long
 * quads and cutting rim cells finely, with HoleCoverage giving the alpha at their corners.
 */
#include "platform/render/shading.h"

#include <algorithm>

namespace platform::shading {

Params Params::From(const Material* m) {
  Params p;
  if (!m) return p;
  p.kind = m->shader;
  p.flow = m->GetFloat("_Flow");
  Vector4 c = m->GetVector("_Center");
  p.center = {c.x, c.y};
  p.radius = m->GetFloat("_Radius");
  return p;
}

const Texture* TextureFor(const DrawItem& item) {
  if (item.material && item.material->shader == ShaderKind::ParticleTextured) {
    auto it = item.material->textures.find("_MainTex");
    if (it != item.material->textures.end() && it->second) return it->second.get();
  }
  return item.texture.get();
}

void BuildHoleCoverMesh(Rect area, Color color, Vector2 center, float radius, Mesh& out, float rimCell) {
  constexpr float kCell = 32.0f;
  Params p;
  p.kind = ShaderKind::HoleCover;
  p.center = center;
  p.radius = radius;
  // A zero or negative step would keep the rim loops below from ending, so the cell size has a
  // floor.
  rimCell = std::max(rimCell, 0.5f);
  auto alphaAt = [&](float x, float y) { return color.a * HoleCoverage(p, x, y); };
  auto vertex = [&](float x, float y, float a) {
    return Vertex{{x, y},
                  {(x - area.x) / std::max(area.width, 1e-6f), (y - area.y) / std::max(area.height, 1e-6f)},
                  Color{color.r, color.g, color.b, a}};
  };
  float x1 = area.x + area.width, y1 = area.y + area.height;
  for (float cy = area.y; cy < y1; cy += kCell) {
    float cy1 = std::min(cy + kCell, y1);
    float runStart = -1;
    auto flushRun = [&](float endX) {
      if (runStart < 0) return;
      out.AddQuad(vertex(runStart, cy, color.a), vertex(runStart, cy1, color.a), vertex(endX, cy1, color.a),
                  vertex(endX, cy, color.a));
      runStart = -1;
    };
    for (float cx = area.x; cx < x1; cx += kCell) {
      float cx1 = std::min(cx + kCell, x1);
      // Nearest and farthest points of the cell from the hole's centre.
      float nx = std::clamp(center.x, cx, cx1) - center.x, ny = std::clamp(center.y, cy, cy1) - center.y;
      float fx = std::max(std::fabs(cx - center.x), std::fabs(cx1 - center.x));
      float fy = std::max(std::fabs(cy - center.y), std::fabs(cy1 - center.y));
      float nearD = std::hypot(nx, ny), farD = std::hypot(fx, fy);
      // HoleCoverage reaches 1 half a pixel outside the radius and 0 half a pixel inside it, so
      // the one-pixel margins keep the fade within rim cells. With the centre at (100, 100) and
      // radius 50, the cell at (128, 96) has nearD 28 and farD about 66, so it is cut up.
      if (nearD >= radius + 1.0f) {  // wholly outside the hole
        if (runStart < 0) runStart = cx;
        continue;
      }
      // The run has to end before this cell, or its quad would stretch across the hole.
      flushRun(cx);
      if (farD <= radius - 1.0f) continue;  // wholly inside
      for (float sy = cy; sy < cy1; sy += rimCell) {
        float sy1 = std::min(sy + rimCell, cy1);
        for (float sx = cx; sx < cx1; sx += rimCell) {
          float sx1 = std::min(sx + rimCell, cx1);
          float a00 = alphaAt(sx, sy), a01 = alphaAt(sx, sy1), a11 = alphaAt(sx1, sy1),
                a10 = alphaAt(sx1, sy);
          if (a00 <= 0 && a01 <= 0 && a11 <= 0 && a10 <= 0) continue;
          out.AddQuad(vertex(sx, sy, a00), vertex(sx, sy1, a01), vertex(sx1, sy1, a11), vertex(sx1, sy, a10));
        }
      }
    }
    flushRun(x1);
  }
}

}  // namespace platform::shading
