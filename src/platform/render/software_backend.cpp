/*
 * Rasterises draw items on the CPU into a frame held in memory. BeginFrame, Draw and EndFrame
 * bracket a frame; in deferred mode Draw only queues, and Resolve paints the queue when Frame
 * first asks for the pixels. Rasterise works out the clip and offers pairs of triangles to
 * TryDrawRect, which fills, shades or blends resampled sprites from a cache; what it declines goes
 * to DrawTriangle. Both paths decide coverage at pixel centres, with left and bottom edges
 * included, so they can be mixed within one mesh.
 */
#include "platform/render/software_backend.h"

#include <algorithm>
#include <cmath>

#include "platform/media/image_codec.h"
#include "platform/render/sprite_cache.h"

namespace platform {

using shading::Rgbaf;

SoftwareBackend::SoftwareBackend(int width, int height) : frame_(width, height) {}

void SoftwareBackend::BeginFrame(Color clear) {
  clear_ = clear;
  // Items still queued from a deferred frame that was not read are dropped here, so that frame
  // costs no rasterising.
  items_.clear();
  pending_ = deferred_;
  if (!deferred_) {
    frame_.Fill(shading::ToRgba(shading::FromColor(clear)));
    pixels_ = frame_.MutablePixels().data();
  }
}

void SoftwareBackend::Draw(const DrawItem& item) {
  // all_of is true for an empty range, so a mesh without vertices is dropped here too.
  if (item.alpha <= 0 || std::all_of(item.mesh.vertices.begin(), item.mesh.vertices.end(),
                                     [](const Vertex& v) { return v.color.a <= 0; }))
    return;
  // Once Frame has resolved a deferred frame, pending_ is false and later draws go straight onto
  // the resolved pixels. The material of a queued item is read when Resolve runs, not here.
  if (deferred_ && pending_) {
    items_.push_back(item);
    return;
  }
  Rasterise(item);
}

void SoftwareBackend::EndFrame() {
  pixels_ = nullptr;
  ++frames_;
  // Sprites used while drawing directly carry the count from before this increment; those of a
  // frame resolved after EndFrame carry the new one.
  sprites_.EndFrame(frames_);
  // A frame that is still pending is counted by Resolve when it is painted.
  if (!pending_) ++rasterised_;
}

void SoftwareBackend::Resolve() {
  if (!pending_) return;
  // With the flag cleared, further Frame calls return the finished pixels without painting again.
  pending_ = false;
  frame_.Fill(shading::ToRgba(shading::FromColor(clear_)));
  pixels_ = frame_.MutablePixels().data();
  // Queue order is draw order, which blending depends on.
  for (const DrawItem& item : items_) Rasterise(item);
  items_.clear();
  pixels_ = nullptr;
  ++rasterised_;
}

// The reference is to the live frame, so later drawing changes what it shows; Screenshot assigns
// it to the caller's texture instead.
const Texture& SoftwareBackend::Frame() {
  Resolve();
  return frame_;
}

bool SoftwareBackend::Screenshot(Texture& out) {
  if (frames_ == 0) return false;
  out = Frame();
  return true;
}

MediaStatus SoftwareBackend::SavePng(const std::filesystem::path& path) {
  return platform::SavePng(Frame(), path);
}

void SoftwareBackend::Rasterise(const DrawItem& item) {
  // EndFrame and Resolve leave the pointer null, so a draw that arrives after them has to fetch it
  // again.
  if (!pixels_) pixels_ = frame_.MutablePixels().data();
  int x0 = 0, y0 = 0, x1 = frame_.Width(), y1 = frame_.Height();
  // The bounds are half-open. A clip from x = 10.5 with width 4 gives ceil(10.0) = 10 and
  // ceil(14.0) = 14, so pixels 10 to 13 are drawn, and a clip starting at 14.5 begins with pixel
  // 14.
  if (item.clip) {
    // Pixels whose centres fall inside the clip rectangle.
    x0 = std::max(x0, static_cast<int>(std::ceil(item.clip->x - 0.5f)));
    y0 = std::max(y0, static_cast<int>(std::ceil(item.clip->y - 0.5f)));
    x1 = std::min(x1, static_cast<int>(std::ceil(item.clip->x + item.clip->width - 0.5f)));
    y1 = std::min(y1, static_cast<int>(std::ceil(item.clip->y + item.clip->height - 0.5f)));
  }
  if (x0 >= x1 || y0 >= y1) return;
  shading::Params params = shading::Params::From(item.material.get());
  const Texture* texture = shading::TextureFor(item);
  // An empty texture counts as none, so the mesh is drawn in its vertex colours.
  if (texture && texture->Empty()) texture = nullptr;
  const auto& vs = item.mesh.vertices;
  const auto& is = item.mesh.indices;
  auto convert = [&](std::uint32_t i) {
    const Vertex& v = vs[i];
    return ScreenVertex{v.position.x,
                        v.position.y,
                        v.uv.x,
                        v.uv.y,
                        {v.color.r, v.color.g, v.color.b, v.color.a * item.alpha}};
  };
  for (std::size_t i = 0; i + 2 < is.size(); i += 3) {
    // Indices come from the mesh unchecked, so a triangle that points past the vertices is skipped
    // rather than read out of bounds.
    if (is[i] >= vs.size() || is[i + 1] >= vs.size() || is[i + 2] >= vs.size()) continue;
    // TryDrawRect needs six indices. When it returns true it has dealt with both triangles, so the
    // extra step of 3 skips the second one.
    if (i + 5 < is.size() && TryDrawRect(item, i, x0, y0, x1, y1, params, texture)) {
      i += 3;
      continue;
    }
    DrawTriangle(convert(is[i]), convert(is[i + 1]), convert(is[i + 2]), x0, y0, x1, y1, params, texture);
  }
}

namespace {

// x / 255 rounded, for x up to 65535, without a division.
inline std::uint32_t Div255(std::uint32_t x) {
  // For 255 * 255 = 65025 this gives 65153, then (65153 + 254) >> 8 = 255. An input of 127 gives 0
  // and 128 gives 1, as rounding asks.
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Shades one pixel and blends it "source over" into the frame.
inline void ShadePixel(Rgba& d, const Rgbaf& col, float u, float v, float px, float py,
                       const shading::Params& params, const Texture* texture) {
  Rgbaf src = col;
  if (texture || params.kind == ShaderKind::Greyscale || params.kind == ShaderKind::BubbleFlow) {
    // Without a texture the texel is opaque white, so greyscale and bubble flow still have
    // something to shade and the vertex colour then tints it.
    Rgbaf texel = texture ? shading::Sample(*texture, u, v) : Rgbaf{};
    texel = shading::ShadeTexel(params, texel, u, v);
    src = {texel.r * col.r, texel.g * col.g, texel.b * col.b, texel.a * col.a};
  }
  if (params.kind == ShaderKind::HoleCover) src.a *= shading::HoleCoverage(params, px, py);
  if (src.a <= 0) return;
  float sa = std::min(src.a, 1.0f);
  constexpr float k = 1.0f / 255.0f;
  // An opaque pixel stays opaque, so neither the alpha sum nor the division below is needed.
  if (d.a == 255) {  // the usual case: an opaque frame
    float inv = 1 - sa;
    d = Rgba{shading::ToByte(src.r * sa + d.r * k * inv), shading::ToByte(src.g * sa + d.g * k * inv),
             shading::ToByte(src.b * sa + d.b * k * inv), 255};
    return;
  }
  float da = d.a * k;
  // Colours are stored unpremultiplied, so the mixed colour is divided by the combined alpha.
  // Source alpha 0.5 over frame alpha 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
  float oa = sa + da * (1 - sa);
  auto mix = [&](float s, std::uint8_t dst) {
    float o = oa > 0 ? (s * sa + dst * k * da * (1 - sa)) / oa : 0.0f;
    return shading::ToByte(o);
  };
  d = Rgba{mix(src.r, d.r), mix(src.g, d.g), mix(src.b, d.b), shading::ToByte(oa)};
}

// Edge function: positive when p is to the left of a->b (counter-clockwise, y up).
inline float Edge(float ax, float ay, float bx, float by, float px, float py) {
  // The value is twice the signed area of a, b, p: for (0, 0), (4, 0), (0, 3) it is 12.
  // DrawTriangle relies on this to turn edge values into weights.
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// Of two triangles sharing an edge, both counter-clockwise, exactly one owns the pixels on it: the
// left and bottom edges are owned, the right and top ones not, so a rectangle [x0, x1) x [y0, y1)
// covers the same pixel centres as a clip rectangle of that size.
inline bool OwnsEdge(float ax, float ay, float bx, float by) {
  // The neighbour walks the shared edge the other way, which flips both signs, so the test is true
  // for one of the two and false for the other.
  float dy = by - ay, dx = bx - ax;
  return dy < 0 || (dy == 0 && dx > 0);
}

}  // namespace

namespace {

// Sub-pixel phase and size of a textured rectangle are rounded to these fractions of a pixel, so
// that a sprite that jitters by a hair reuses its resampled pixels.
constexpr float kPhaseSteps = 16.0f;
constexpr float kSizeSteps = 64.0f;
// Rectangles larger than this many pixels, or mostly clipped away, are sampled where they show
// instead of being resampled whole.
constexpr long long kMaxCachedPixels = 1LL << 22;

// Nearby values collapse onto one step: with 64 steps, 10.03 becomes 642 / 64 = 10.03125.
inline float Quantise(float v, float steps) {
  return std::nearbyint(v * steps) / steps;
}

// Premultiplied, tinted source pixels of one row of a textured rectangle, bilinear in fixed point
// (7-bit weights): r, g, b scaled by a, all in 0..255.
struct RowSampler {
  // Borrowed pixels, th rows of tw texels; the texture has to stay alive and unchanged while the
  // sampler is in use.
  const Rgba* tp;
  int tw, th;
  int tintR, tintG, tintB, ta;  // 1/256 steps

  // Writes n pixels. v is a normalised coordinate, while fxFixed and fxStep are texel positions
  // with 16 fraction bits that already include the half-texel shift.
  void Sample(float v, std::int64_t fxFixed, std::int64_t fxStep, int n, Rgba* out) const {
    // Texel centres lie at half positions. With v = 0.5 and four rows, fy is 1.5, so rows 1 and 2
    // are mixed with wy = 64.
    float fy = v * static_cast<float>(th) - 0.5f;
    float iyf = static_cast<float>(shading::FastFloor(fy));
    int wy = static_cast<int>((fy - iyf) * 128.0f);
    int iy = static_cast<int>(iyf);
    // Clamping repeats the edge row, so sampling past the border neither wraps nor reads outside
    // the texture.
    const Rgba* r0 = tp + static_cast<std::size_t>(Mathf::Clamp(iy, 0, th - 1)) * tw;
    const Rgba* r1 = tp + static_cast<std::size_t>(Mathf::Clamp(iy + 1, 0, th - 1)) * tw;
    for (int x = 0; x < n; ++x, fxFixed += fxStep) {
      auto ix = static_cast<int>(fxFixed >> 16);  // arithmetic shift: floor, also below zero
      // Takes the top seven fraction bits. Position 1.5 is 98304, which gives ix = 1 and wx = 64.
      int wx = static_cast<int>((fxFixed >> 9) & 127);
      int x0 = Mathf::Clamp(ix, 0, tw - 1), x1 = Mathf::Clamp(ix + 1, 0, tw - 1);
      const Rgba &p00 = r0[x0], &p10 = r0[x1], &p01 = r1[x0], &p11 = r1[x1];
      // The four weights add up to 128 * 128 = 16384, which is why the sums below are shifted down
      // by 14.
      std::uint32_t w00 = static_cast<std::uint32_t>((128 - wx) * (128 - wy)),
                    w10 = static_cast<std::uint32_t>(wx * (128 - wy));
      std::uint32_t w01 = static_cast<std::uint32_t>((128 - wx) * wy),
                    w11 = static_cast<std::uint32_t>(wx * wy);
      // Weighting colour by alpha keeps hidden colours of transparent texels out of the edges. The
      // largest sum, 255 * 255 * 16384, still fits in 32 bits.
      std::uint32_t a00 = p00.a * w00, a10 = p10.a * w10, a01 = p01.a * w01, a11 = p11.a * w11;
      std::uint32_t asum = a00 + a10 + a01 + a11;  // alpha * 16384
      std::uint32_t sa = ((asum >> 14) * static_cast<std::uint32_t>(ta) + 128) >> 8;
      if (asum == 0 || sa == 0) {
        out[x] = Rgba{};
        continue;
      }
      auto channel = [&](std::uint8_t c00, std::uint8_t c10, std::uint8_t c01, std::uint8_t c11, int tint) {
        // Tint and alpha are both in 1/256 steps, hence the final shift by 16 with half of 65536
        // added for rounding. At full tint and alpha, 255 comes out as 255.
        std::uint32_t prem = Div255((c00 * a00 + c10 * a10 + c01 * a01 + c11 * a11) >> 14);  // c * a, 0..255
        return static_cast<std::uint8_t>(
            (prem * static_cast<std::uint32_t>(tint) * static_cast<std::uint32_t>(ta) + 32768) >> 16);
      };
      out[x] =
          Rgba{channel(p00.r, p10.r, p01.r, p11.r, tintR), channel(p00.g, p10.g, p01.g, p11.g, tintG),
               channel(p00.b, p10.b, p01.b, p11.b, tintB), static_cast<std::uint8_t>(std::min(sa, 255u))};
    }
  }
};

// Premultiplied source over the frame, 1:1.
inline void BlendPremultipliedRow(Rgba* d, const Rgba* s, int n) {
  for (int x = 0; x < n; ++x) {
    const Rgba src = s[x];
    if (src.a == 0) continue;
    Rgba& dst = d[x];
    if (dst.a == 255) {
      if (src.a == 255) {
        dst = src;
        continue;
      }
      // The source is already multiplied by its alpha, so it is added as it is. Source 128 at
      // alpha 128 over 255 gives 128 + 127 = 255; the cap stops a rounding excess from wrapping to
      // a dark value.
      std::uint32_t inv = 255u - src.a;
      auto out = [inv](std::uint8_t sc, std::uint8_t dc) {
        std::uint32_t o = sc + Div255(dc * inv);
        return static_cast<std::uint8_t>(o > 255 ? 255 : o);
      };
      dst = Rgba{out(src.r, dst.r), out(src.g, dst.g), out(src.b, dst.b), 255};
      continue;
    }
    // A translucent frame: straight-alpha "source over".
    constexpr float k = 1.0f / 255.0f;
    float sa = src.a * k, da = dst.a * k;
    float oa = sa + da * (1 - sa);
    // prem already contains the source alpha, so only the frame's colour is weighted before
    // dividing by the combined alpha.
    auto mix = [&](std::uint8_t prem, std::uint8_t dc) {
      float o = oa > 0 ? (prem * k + dc * k * da * (1 - sa)) / oa : 0.0f;
      return shading::ToByte(o);
    };
    dst = Rgba{mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), shading::ToByte(oa)};
  }
}

}  // namespace

// Two triangles as Mesh::AddQuad makes them, forming an axis-aligned rectangle with axis-aligned
// texture coordinates and one colour: filled row by row without edge tests. Covers the same pixel
// centres as the two triangles would.
bool SoftwareBackend::TryDrawRect(const DrawItem& item, std::size_t i, int cx0, int cy0, int cx1, int cy1,
                                  const shading::Params& params, const Texture* texture) {
  // Returns false before touching a pixel when the shape does not qualify, so the caller can draw
  // the triangles instead. True means both are finished, even if nothing was visible.
  const auto& is = item.mesh.indices;
  const auto& vs = item.mesh.vertices;
  std::uint32_t b = is[i];
  // Only the index order b, b+1, b+2, b+2, b+3, b is accepted, with the corners running
  // bottom-left, top-left, top-right, bottom-right. Checking b + 3 covers the other indices as
  // well.
  if (is[i + 1] != b + 1 || is[i + 2] != b + 2 || is[i + 3] != b + 2 || is[i + 4] != b + 3 ||
      is[i + 5] != b || b + 3 >= vs.size())
    return false;
  const Vertex &bl = vs[b], &tl = vs[b + 1], &tr = vs[b + 2], &br = vs[b + 3];
  if (bl.position.x != tl.position.x || br.position.x != tr.position.x || bl.position.y != br.position.y ||
      tl.position.y != tr.position.y || bl.uv.x != tl.uv.x || br.uv.x != tr.uv.x || bl.uv.y != br.uv.y ||
      tl.uv.y != tr.uv.y)
    return false;
  if (!(bl.color == tl.color && bl.color == tr.color && bl.color == br.color)) return false;
  float rx0 = bl.position.x, rx1 = tr.position.x, ry0 = bl.position.y, ry1 = tr.position.y;
  if (!(rx1 > rx0 && ry1 > ry0)) return false;  // mirrored or empty: the triangle path handles it
  // The pixels whose centres the rectangle covers, then those inside the clip.
  const int ix0 = static_cast<int>(std::ceil(rx0 - 0.5f)), ix1 = static_cast<int>(std::ceil(rx1 - 0.5f));
  // A span from 2.5 to 5.5 covers pixels 2, 3 and 4. The centre at 5.5 is left to a rectangle that
  // starts there.
  const int iy0 = static_cast<int>(std::ceil(ry0 - 0.5f)), iy1 = static_cast<int>(std::ceil(ry1 - 0.5f));
  const int px0 = std::max(cx0, ix0), px1 = std::min(cx1, ix1);
  const int py0 = std::max(cy0, iy0), py1 = std::min(cy1, iy1);
  if (px0 >= px1 || py0 >= py1) return true;
  Rgbaf col{bl.color.r, bl.color.g, bl.color.b, bl.color.a * item.alpha};
  const int width = frame_.Width();
  const bool flatKind = params.kind == ShaderKind::Default || params.kind == ShaderKind::ParticleTextured;

  if (!texture && flatKind) {
    FillRect(col, px0, py0, px1, py1);
    return true;
  }

  float du = (tr.uv.x - bl.uv.x) / (rx1 - rx0), dv = (tr.uv.y - bl.uv.y) / (ry1 - ry0);
  // Shader kinds that change the texel or depend on screen position are computed per pixel,
  // because the sampler below knows only texture and tint.
  if (!texture || !flatKind) {
    for (int y = py0; y < py1; ++y) {
      float py = static_cast<float>(y) + 0.5f;
      float v = bl.uv.y + (py - ry0) * dv;
      Rgba* row = pixels_ + static_cast<std::size_t>(y) * width;
      for (int x = px0; x < px1; ++x) {
        float px = static_cast<float>(x) + 0.5f;
        ShadePixel(row[x], col, bl.uv.x + (px - rx0) * du, v, px, py, params, texture);
      }
    }
    return true;
  }

  // Tint in 1/256 steps for the fixed-point sampler.
  auto fixed = [](float c) { return static_cast<int>(Mathf::Clamp01(c) * 256.0f + 0.5f); };
  const RowSampler sampler{texture->Pixels().data(),
                           texture->Width(),
                           texture->Height(),
                           fixed(col.r),
                           fixed(col.g),
                           fixed(col.b),
                           fixed(col.a)};
  if (sampler.ta == 0) return true;
  const double tw = texture->Width();
  // Computed in double because a float has too few bits to hold a large texel position along with
  // 16 fraction bits.
  auto fxAt = [tw](double u) { return static_cast<std::int64_t>(std::llround((u * tw - 0.5) * 65536.0)); };

  const long long whole = static_cast<long long>(ix1 - ix0) * (iy1 - iy0);
  const long long shown = static_cast<long long>(px1 - px0) * (py1 - py0);
  // Resampling the whole rectangle pays off only if enough of it shows. One of 1000 by 500 pixels
  // needs at least 108616 of them visible, while one of up to 65536 qualifies however little
  // shows.
  if (whole <= kMaxCachedPixels && whole <= 4 * shown + 65536) {
    // Resampled once at its size and phase, then blended 1:1.
    const float qw = Quantise(rx1 - rx0, kSizeSteps), qh = Quantise(ry1 - ry0, kSizeSteps);
    SpriteCache::Key key;
    // The texture enters the key through its version alone, so reuse is right only as long as
    // different textures have different versions.
    key.version = texture->Version();
    key.du = (tr.uv.x - bl.uv.x) / qw;
    key.dv = (tr.uv.y - bl.uv.y) / qh;
    // This is the coordinate at the first covered pixel's centre, with its distance from the
    // rectangle's edge rounded to 1/16 pixel. Left edges at 10.3 and 10.32 lie 0.2 and 0.18 before
    // the centre at 10.5, and both become 3/16.
    key.u = bl.uv.x + Quantise(static_cast<float>(ix0) + 0.5f - rx0, kPhaseSteps) * key.du;
    key.v = bl.uv.y + Quantise(static_cast<float>(iy0) + 0.5f - ry0, kPhaseSteps) * key.dv;
    key.width = ix1 - ix0;
    key.height = iy1 - iy0;
    // The tint is baked into the cached pixels, so a sprite that fades needs a new entry for each
    // alpha step it passes through.
    key.tintR = sampler.tintR, key.tintG = sampler.tintG, key.tintB = sampler.tintB, key.tintA = sampler.ta;
    ResampledSprite* sprite = sprites_.Find(key, frames_);
    if (!sprite) {
      ResampledSprite made;
      made.width = key.width;
      made.height = key.height;
      // The full rectangle is stored, not just the clipped part, so the entry still serves when
      // the clip moves.
      made.pixels.resize(static_cast<std::size_t>(whole));
      const std::int64_t fx0 = fxAt(key.u), fxStep = std::llround(static_cast<double>(key.du) * tw * 65536.0);
      for (int y = 0; y < made.height; ++y)
        sampler.Sample(key.v + static_cast<float>(y) * key.dv, fx0, fxStep, made.width,
                       made.pixels.data() + static_cast<std::size_t>(y) * made.width);
      sprite = &sprites_.Insert(key, std::move(made), frames_);
    }
    for (int y = py0; y < py1; ++y) {
      // Skips the rows and columns the clip cut off: with ix0 = -5 and px0 = 0, reading starts at
      // column 5 of the sprite.
      const Rgba* src =
          sprite->pixels.data() + static_cast<std::size_t>(y - iy0) * sprite->width + (px0 - ix0);
      BlendPremultipliedRow(pixels_ + static_cast<std::size_t>(y) * width + px0, src, px1 - px0);
    }
    return true;
  }

  // Sampled where it shows.
  rowBuffer_.resize(static_cast<std::size_t>(px1 - px0));
  const std::int64_t fxStep = std::llround(static_cast<double>(du) * tw * 65536.0);
  // Starts at the first visible pixel and uses the exact size and phase, since nothing is kept for
  // reuse.
  const std::int64_t fx0 = fxAt(bl.uv.x + (static_cast<float>(px0) + 0.5f - rx0) * du);
  for (int y = py0; y < py1; ++y) {
    float v = bl.uv.y + (static_cast<float>(y) + 0.5f - ry0) * dv;
    sampler.Sample(v, fx0, fxStep, px1 - px0, rowBuffer_.data());
    BlendPremultipliedRow(pixels_ + static_cast<std::size_t>(y) * width + px0, rowBuffer_.data(), px1 - px0);
  }
  return true;
}

// One colour over a rectangle. Over an opaque frame each channel's result depends only on the
// pixel's own value, so a large fill looks it up in a table made once.
void SoftwareBackend::FillRect(const Rgbaf& col, int x0, int y0, int x1, int y1) {
  if (col.a <= 0) return;
  const int width = frame_.Width();
  const float sa = std::min(col.a, 1.0f);
  // Default parameters and a null texture reduce ShadePixel to its blending step.
  const shading::Params plain;
  // Full alpha replaces the pixel whatever was there, so the frame need not be read.
  if (sa >= 1) {
    const Rgba solid{shading::ToByte(col.r), shading::ToByte(col.g), shading::ToByte(col.b), 255};
    for (int y = y0; y < y1; ++y)
      std::fill_n(pixels_ + static_cast<std::size_t>(y) * width + x0, x1 - x0, solid);
    return;
  }
  const long long area = static_cast<long long>(x1 - x0) * (y1 - y0);
  // Below 256 pixels, filling the 256-entry tables would take more work than blending directly.
  if (area < 256) {
    for (int y = y0; y < y1; ++y) {
      Rgba* row = pixels_ + static_cast<std::size_t>(y) * width;
      for (int x = x0; x < x1; ++x) ShadePixel(row[x], col, 0, 0, 0, 0, plain, nullptr);
    }
    return;
  }
  constexpr float k = 1.0f / 255.0f;
  const float inv = 1 - sa;
  std::uint8_t lut[3][256];
  // The index is the channel value already in the frame. White at alpha 0.5 over 101 gives 127.5 +
  // 50.5, stored as 178.
  for (int d = 0; d < 256; ++d) {
    float keep = static_cast<float>(d) * k * inv;
    lut[0][d] = shading::ToByte(col.r * sa + keep);
    lut[1][d] = shading::ToByte(col.g * sa + keep);
    lut[2][d] = shading::ToByte(col.b * sa + keep);
  }
  for (int y = y0; y < y1; ++y) {
    Rgba* row = pixels_ + static_cast<std::size_t>(y) * width;
    for (int x = x0; x < x1; ++x) {
      Rgba& d = row[x];
      // The tables assume an opaque destination, so translucent pixels need the full blend.
      if (d.a == 255) {
        d = Rgba{lut[0][d.r], lut[1][d.g], lut[2][d.b], 255};
      } else {
        ShadePixel(d, col, 0, 0, 0, 0, plain, nullptr);
      }
    }
  }
}

void SoftwareBackend::DrawTriangle(const ScreenVertex& a, const ScreenVertex& b0, const ScreenVertex& c0,
                                   int cx0, int cy0, int cx1, int cy1, const shading::Params& params,
                                   const Texture* texture) {
  const ScreenVertex* pb = &b0;
  const ScreenVertex* pc = &c0;
  float area = Edge(a.x, a.y, pb->x, pb->y, pc->x, pc->y);
  // Written as a negated comparison so that a NaN area is rejected along with a degenerate
  // triangle; the division by area further down depends on it.
  if (!(std::fabs(area) > 1e-12f)) return;
  // The edge tests expect counter-clockwise corners. Swapping two of them reverses the winding and
  // the sign of the area, so mirrored meshes are drawn too.
  if (area < 0) {
    std::swap(pb, pc);
    area = -area;
  }
  const ScreenVertex& b = *pb;
  const ScreenVertex& c = *pc;
  // The box may be a pixel too generous, since the edge tests decide coverage; the clip limits are
  // what keep row writes inside the frame.
  int minX = std::max(cx0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
  int maxX = std::min(cx1 - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
  int minY = std::max(cy0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
  int maxY = std::min(cy1 - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
  if (minX > maxX || minY > maxY) return;

  // Each flag belongs to the edge opposite a corner, in the same order as w0, w1 and w2 below.
  bool own0 = OwnsEdge(b.x, b.y, c.x, c.y);
  bool own1 = OwnsEdge(c.x, c.y, a.x, a.y);
  bool own2 = OwnsEdge(a.x, a.y, b.x, b.y);
  float inv = 1.0f / area;
  bool flat = a.color.r == b.color.r && a.color.r == c.color.r && a.color.g == b.color.g &&
              a.color.g == c.color.g && a.color.b == b.color.b && a.color.b == c.color.b &&
              a.color.a == b.color.a && a.color.a == c.color.a;
  const int width = frame_.Width();

  for (int y = minY; y <= maxY; ++y) {
    float py = static_cast<float>(y) + 0.5f;
    Rgba* row = pixels_ + static_cast<std::size_t>(y) * width;
    for (int x = minX; x <= maxX; ++x) {
      // Evaluated afresh per pixel (not stepped) so both owners of a shared edge see the same zero.
      float px = static_cast<float>(x) + 0.5f;
      float w0 = Edge(b.x, b.y, c.x, c.y, px, py);
      float w1 = Edge(c.x, c.y, a.x, a.y, px, py);
      float w2 = Edge(a.x, a.y, b.x, b.y, px, py);
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      if ((w0 == 0 && !own0) || (w1 == 0 && !own1) || (w2 == 0 && !own2)) continue;
      // An edge value over the area is the weight of the opposite corner. For (0, 0), (4, 0), (0,
      // 4) the area value is 16, and the centre (0.5, 0.5) gives 12, 2 and 2, so weights of 0.75,
      // 0.125 and 0.125. Taking the last by subtraction keeps their sum at one.
      float l0 = w0 * inv, l1 = w1 * inv, l2 = 1 - l0 - l1;
      Rgbaf col = flat ? a.color
                       : Rgbaf{a.color.r * l0 + b.color.r * l1 + c.color.r * l2,
                               a.color.g * l0 + b.color.g * l1 + c.color.g * l2,
                               a.color.b * l0 + b.color.b * l1 + c.color.b * l2,
                               a.color.a * l0 + b.color.a * l1 + c.color.a * l2};
      float u = a.u * l0 + b.u * l1 + c.u * l2;
      float v = a.v * l0 + b.v * l1 + c.v * l2;
      ShadePixel(row[x], col, u, v, px, py, params, texture);
    }
  }
}

}  // namespace platform
