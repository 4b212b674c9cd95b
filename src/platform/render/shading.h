#pragma once
// The built-in shader kinds as per-texel functions, shared by the software rasteriser and by the
// window backend (which bakes the texture-only kinds into cached texture variants).
#include <cmath>

#include "platform/core/math.h"
#include "platform/media/texture.h"
#include "platform/render/render.h"

namespace platform::shading {

struct Rgbaf {
  float r = 1, g = 1, b = 1, a = 1;
};

inline Rgbaf FromColor(const Color& c) {
  return {c.r, c.g, c.b, c.a};
}
inline Rgbaf FromRgba(Rgba p) {
  constexpr float k = 1.0f / 255.0f;
  return {p.r * k, p.g * k, p.b * k, p.a * k};
}
inline std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}
inline Rgba ToRgba(const Rgbaf& c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// Material properties read once per draw item.
struct Params {
  ShaderKind kind = ShaderKind::Default;
  float flow = 0;    // BubbleFlow "_Flow"
  Vector2 center;    // HoleCover "_Center", screen pixels
  float radius = 0;  // HoleCover "_Radius", screen pixels
  static Params From(const Material* m);
};

// The texture a draw item samples: particles take the material's "_MainTex" when it has one.
const Texture* TextureFor(const DrawItem& item);

// floor() without a library call (the baseline x86-64 target has no rounding instruction).
inline int FastFloor(float f) {
  int i = static_cast<int>(f);
  return f < static_cast<float>(i) ? i - 1 : i;
}

// Bilinear sample with clamped edges; uv origin bottom-left.
inline Rgbaf Sample(const Texture& t, float u, float v) {
  int w = t.Width(), h = t.Height();
  if (w == 0 || h == 0) return {0, 0, 0, 0};
  float fx = u * static_cast<float>(w) - 0.5f;
  float fy = v * static_cast<float>(h) - 0.5f;
  float x0f = static_cast<float>(FastFloor(fx)), y0f = static_cast<float>(FastFloor(fy));
  float tx = fx - x0f, ty = fy - y0f;
  int x0 = Mathf::Clamp(static_cast<int>(x0f), 0, w - 1),
      x1 = Mathf::Clamp(static_cast<int>(x0f) + 1, 0, w - 1);
  int y0 = Mathf::Clamp(static_cast<int>(y0f), 0, h - 1),
      y1 = Mathf::Clamp(static_cast<int>(y0f) + 1, 0, h - 1);
  auto px = t.Pixels();
  const Rgba& a = px[static_cast<std::size_t>(y0) * w + x0];
  const Rgba& b = px[static_cast<std::size_t>(y0) * w + x1];
  const Rgba& c = px[static_cast<std::size_t>(y1) * w + x0];
  const Rgba& d = px[static_cast<std::size_t>(y1) * w + x1];
  float wa = (1 - tx) * (1 - ty), wb = tx * (1 - ty), wc = (1 - tx) * ty, wd = tx * ty;
  constexpr float k = 1.0f / 255.0f;
  // Blend premultiplied so transparent texels do not bleed their colour into edges.
  float aa = a.a * wa, ab = b.a * wb, ac = c.a * wc, ad = d.a * wd;
  float alpha = aa + ab + ac + ad;
  if (alpha <= 0) return {0, 0, 0, 0};
  float inv = 1.0f / alpha;
  return {(a.r * aa + b.r * ab + c.r * ac + d.r * ad) * inv * k,
          (a.g * aa + b.g * ab + c.g * ac + d.g * ad) * inv * k,
          (a.b * aa + b.b * ab + c.b * ac + d.b * ad) * inv * k, alpha * k};
}

// Rec. 601 luma, the usual UI greyscale.
inline float Luma(const Rgbaf& c) {
  return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// The bubble highlight: a soft diagonal band that sweeps from the bottom-left corner (flow 0) to
// the top-right (flow 1), brightening towards white without changing alpha.
inline float FlowBand(float u, float v, float flow) {
  constexpr float kHalfWidth = 0.18f;
  float t = (u + v) * 0.5f;
  float c = -kHalfWidth + Mathf::Clamp01(flow) * (1 + 2 * kHalfWidth);
  float k = Mathf::Clamp01(1 - std::fabs(t - c) / kHalfWidth);
  return k * k * (3 - 2 * k);
}

// What the texture-only part of a shader does to one texel (before the vertex colour).
inline Rgbaf ShadeTexel(const Params& p, Rgbaf texel, float u, float v) {
  switch (p.kind) {
    case ShaderKind::Greyscale: {
      float g = Luma(texel);
      return {g, g, g, texel.a};
    }
    case ShaderKind::BubbleFlow: {
      float k = FlowBand(u, v, p.flow) * 0.65f;
      return {texel.r + (1 - texel.r) * k, texel.g + (1 - texel.g) * k, texel.b + (1 - texel.b) * k, texel.a};
    }
    default:
      return texel;
  }
}

// Cover alpha of the hole cover at a pixel centre: 0 inside the hole, 1 outside, one pixel of
// anti-aliasing at the rim.
inline float HoleCoverage(const Params& p, float x, float y) {
  float d = std::hypot(x - p.center.x, y - p.center.y) - p.radius;
  return Mathf::Clamp01(d + 0.5f);
}

// The hole cover as plain geometry for backends without per-pixel shading: `area` (screen pixels,
// y up) minus the round hole, in `color`, with vertex alpha fading over the rim's pixel. Cells
// away from the rim are whole quads; cells on the rim are cut into `rimCell`-pixel squares.
void BuildHoleCoverMesh(Rect area, Color color, Vector2 center, float radius, Mesh& out,
                        float rimCell = 2.0f);

}  // namespace platform::shading
