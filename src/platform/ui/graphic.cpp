/*
 * Turns each graphic's rectangle, content and colour into vertices and indices, and reports the
 * sizes that layout asks for. The PopulateMesh methods and the UiMesh builders append to the mesh
 * they are given, offsetting their indices by the vertices already there, while the effects build
 * a second mesh and replace the first. Vertex colours combine the authored colour with a fade that
 * is computed from the clock on reading, so nothing has to advance it. Setters that affect size
 * mark the layout for a rebuild. Text keeps its rasterised block and its measured size, and its
 * texture is the one left by the latest PopulateMesh, so the mesh has to be built before the
 * texture is fetched.
 */
#include "platform/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace platform {
namespace {

// Decides whether Text may reuse its caches. A setting missing from this comparison could change
// without the text being rasterised or measured again.
bool SameSettings(const TextSettings& a, const TextSettings& b) {
  return a.font == b.font && a.text == b.text && a.fontSize == b.fontSize && a.style == b.style &&
         a.color == b.color && a.alignment == b.alignment && a.horizontalOverflow == b.horizontalOverflow &&
         a.verticalOverflow == b.verticalOverflow && a.lineSpacing == b.lineSpacing &&
         a.richText == b.richText && a.scale == b.scale;
}

Color Mul(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Vertex V(float x, float y, float u, float v, Color c) {
  return Vertex{{x, y}, {u, v}, c};
}

void Tri(Mesh& m, const Vertex& a, const Vertex& b, const Vertex& c) {
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.push_back(a);
  m.vertices.push_back(b);
  m.vertices.push_back(c);
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// Fits `r` to the aspect of `size`, centred.
Rect FitAspect(Rect r, Vector2 size) {
  // An empty size or rectangle has no aspect to fit, and would divide by zero below.
  if (size.x <= 0 || size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  float want = size.x / size.y, have = r.width / r.height;
  // Too wide: keep the height and trim the width. A square picture in a 200 x 100 rectangle gives
  // want 1 and have 2, so the width becomes 100 and x moves by 50.
  if (have > want) {
    float w = r.height * want;
    r.x += (r.width - w) * 0.5f;
    r.width = w;
  } else {
    float h = r.width / want;
    r.y += (r.height - h) * 0.5f;
    r.height = h;
  }
  return r;
}

}  // namespace

// ---------------- Graphic ----------------

Canvas* Graphic::canvas() const {
  // The walk starts at this object and runs again on every call. A disabled canvas does not end
  // it; the search goes on to the parents.
  for (GameObject* g = &gameObject(); g; g = g->parent()) {
    for (const auto& comp : g->components()) {
      UIBehaviour* ui = UIBehaviour::From(comp.get());
      if (!ui || !(ui->uiKind() & UIBehaviour::kCanvas)) continue;
      auto* cv = static_cast<Canvas*>(ui);
      if (cv->IsAlive() && cv->isActiveAndEnabled()) return cv;
    }
  }
  return nullptr;
}

Color Graphic::rendererColor() const {
  // No fade is running; this also keeps the division below from having a zero divisor.
  if (fadeDuration_ <= 0) return fadeTo_;
  // Without an engine there is no clock, so t comes out as 1 and the fade reads as finished.
  double now = Engine::HasCurrent()
                   ? (fadeUnscaled_ ? Engine::Current().time().unscaledTime : Engine::Current().time().time)
                   : fadeStart_ + fadeDuration_;
  float t = static_cast<float>((now - fadeStart_) / fadeDuration_);
  return LerpColor(fadeFrom_, fadeTo_, t);
}

void Graphic::SetRendererColor(Color c) {
  fadeFrom_ = fadeTo_ = c;
  fadeDuration_ = 0;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRgb) {
  // Sampled before the fade fields are overwritten, so a fade that interrupts another starts from
  // the colour now showing. Channels left out of the new fade freeze at that value: an alpha fade
  // begun halfway through an RGB fade keeps the halfway RGB.
  Color from = rendererColor();
  Color to = from;
  if (useRgb) to.r = target.r, to.g = target.g, to.b = target.b;
  if (useAlpha) to.a = target.a;
  fadeFrom_ = from;
  fadeTo_ = to;
  fadeDuration_ = std::max(0.0f, duration);
  fadeUnscaled_ = ignoreTimeScale;
  // The start must come from the same clock that rendererColor() later reads, which fadeUnscaled_
  // selects.
  if (Engine::HasCurrent()) {
    fadeStart_ = ignoreTimeScale ? Engine::Current().time().unscaledTime : Engine::Current().time().time;
  }
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  CrossFadeColor(Color{0, 0, 0, alpha}, duration, ignoreTimeScale, true, false);
}

Color Graphic::drawColor() const {
  return Mul(color, rendererColor());
}

void Graphic::PopulateMesh(Mesh& mesh, const Rect& rect, float) {
  UiMesh::AddQuad(mesh, rect, Rect{0, 0, 1, 1}, drawColor());
}

void Graphic::SetLayoutDirty() {
  if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

// ---------------- meshes ----------------

namespace UiMesh {

// Corners go (x, y), then up, across and back down; the two triangles share the diagonal from the
// first corner to the third.
void AddQuad(Mesh& m, Rect p, Rect uv, Color c) {
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.push_back(V(p.x, p.y, uv.x, uv.y, c));
  m.vertices.push_back(V(p.x, p.y + p.height, uv.x, uv.y + uv.height, c));
  m.vertices.push_back(V(p.x + p.width, p.y + p.height, uv.x + uv.width, uv.y + uv.height, c));
  m.vertices.push_back(V(p.x + p.width, p.y, uv.x + uv.width, uv.y, c));
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
}

// Cuts the rectangle into a 3 x 3 grid. Borders are ordered left, bottom, right, top, in local
// units in `b` and in texture fractions in `ub`.
void Sliced(Mesh& m, Rect p, Rect uv, Vector4 b, Vector4 ub, bool fillCenter, Color c) {
  // Shrink borders that do not fit, keeping their ratio.
  float sx = b.x + b.z, sy = b.y + b.w;
  // Borders of 30 and 10 in a width of 20 give k = 0.5, hence 15 and 5, and the middle column
  // vanishes. The texture borders are not scaled, so the border art is squeezed rather than
  // cropped.
  if (sx > p.width && sx > 0) {
    float k = p.width / sx;
    b.x *= k, b.z *= k;
  }
  if (sy > p.height && sy > 0) {
    float k = p.height / sy;
    b.y *= k, b.w *= k;
  }
  float xs[4] = {p.x, p.x + b.x, p.x + p.width - b.z, p.x + p.width};
  float ys[4] = {p.y, p.y + b.y, p.y + p.height - b.w, p.y + p.height};
  float us[4] = {uv.x, uv.x + ub.x, uv.x + uv.width - ub.z, uv.x + uv.width};
  float vs[4] = {uv.y, uv.y + ub.y, uv.y + uv.height - ub.w, uv.y + uv.height};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      // A side without a border, or a middle squeezed to nothing, yields an empty cell that needs
      // no quad.
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      AddQuad(m, Rect{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
              Rect{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, c);
    }
  }
}

// Position and texture rectangle are cut by the same fraction, so the picture is cropped, not
// squashed. With width 200, amount 0.25 and origin 1, w is 50 and x moves by 150, keeping the
// right end.
void FilledLinear(Mesh& m, Rect p, Rect uv, bool vertical, int origin, float amount, Color c) {
  amount = Mathf::Clamp01(amount);
  if (amount <= 0) return;
  if (!vertical) {
    float w = p.width * amount, uw = uv.width * amount;
    if (origin == 1) {
      p.x += p.width - w;
      uv.x += uv.width - uw;
    }
    p.width = w;
    uv.width = uw;
  } else {
    float h = p.height * amount, vh = uv.height * amount;
    if (origin == 1) {
      p.y += p.height - h;
      uv.y += uv.height - vh;
    }
    p.height = h;
    uv.height = vh;
  }
  AddQuad(m, p, uv, c);
}

// Builds a fan around the centre, from the origin's angle through `sweep` degrees. Angles run
// counter-clockwise from the right-hand side.
void FilledRadial360(Mesh& m, Rect p, Rect uv, int origin, bool clockwise, float amount, Color c) {
  amount = Mathf::Clamp01(amount);
  if (amount <= 0) return;
  // Angles in the rectangle normalised to [-1, 1]^2, so a quarter of the fill is a quadrant.
  static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  // The clamp keeps an out-of-range origin inside the table.
  float start = kStart[Mathf::Clamp(origin, 0, 3)];
  float sweep = amount * 360.0f;
  float dir = clockwise ? -1.0f : 1.0f;
  auto at = [&](float deg) {
    float r = deg * Mathf::Deg2Rad;
    float cx = std::cos(r), cy = std::sin(r);
    // Dividing by the larger component pushes the point from the circle out to the edge of the
    // square: 45 degrees lands on (1, 1). The divisor is never near zero, since sine and cosine
    // cannot both be small.
    float k = std::max(std::fabs(cx), std::fabs(cy));
    float u = cx / k, v = cy / k;
    float fx = (u + 1) * 0.5f, fy = (v + 1) * 0.5f;
    return V(p.x + fx * p.width, p.y + fy * p.height, uv.x + fx * uv.width, uv.y + fy * uv.height, c);
  };
  std::vector<float> steps{0.0f};
  for (int k = 0; k < 4; ++k) {
    float corner = 45.0f + 90.0f * static_cast<float>(k);
    // Degrees travelled from the start to this corner in the fill direction; adding 720 keeps the
    // fmod operand positive. Origin 0 clockwise with amount 0.25 sweeps 90 degrees, and only the
    // 225 degree corner falls inside, at t = 45. Without a vertex there, the fan's edge would cut
    // the corner off.
    float t = std::fmod((corner - start) * dir + 720.0f, 360.0f);
    if (t > 0 && t < sweep) steps.push_back(t);
  }
  // Corners were found in angle order, not travel order. `sweep` exceeds all of them, so it can
  // follow the sort.
  std::sort(steps.begin(), steps.end());
  steps.push_back(sweep);
  Vertex centre =
      V(p.x + p.width * 0.5f, p.y + p.height * 0.5f, uv.x + uv.width * 0.5f, uv.y + uv.height * 0.5f, c);
  for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
    Vertex a = at(start + dir * steps[i]);
    Vertex b = at(start + dir * steps[i + 1]);
    // A clockwise sweep visits its points in the opposite order; swapping them gives both
    // directions the same winding.
    if (clockwise) {
      Tri(m, centre, b, a);
    } else {
      Tri(m, centre, a, b);
    }
  }
}

// Absolute values make the winding irrelevant, and overlapping triangles each count in full.
float Area(const Mesh& m) {
  double total = 0;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    Vector2 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
            c = m.vertices[m.indices[i + 2]].position;
    total += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
  }
  return static_cast<float>(total);
}

}  // namespace UiMesh

// ---------------- Image ----------------

void Image::SetSprite(std::shared_ptr<Sprite> s) {
  // Compares pointers, so editing the current sprite in place does not mark the layout. A
  // different sprite does, even at the same size.
  if (s == sprite_) return;
  sprite_ = std::move(s);
  SetLayoutDirty();
}

float Image::pixelsPerUnit() const {
  float spritePpu = sprite_ ? sprite_->pixelsPerUnit : 100.0f;
  Canvas* c = canvas();
  float ref = c ? c->referencePixelsPerUnit : 100.0f;
  // A sprite at 200 on a canvas at 100 gives 2, so 64 sprite pixels cover 32 canvas units.
  return ref > 0 ? spritePpu / ref : 1.0f;
}

void Image::SetNativeSize() {
  if (!sprite_) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  float ppu = pixelsPerUnit();
  rt->anchorMax = rt->anchorMin;
  rt->sizeDelta = {sprite_->rect.width / ppu, sprite_->rect.height / ppu};
  SetLayoutDirty();
}

std::shared_ptr<const Texture> Image::mainTexture() const {
  return sprite_ ? sprite_->texture : nullptr;
}

float Image::preferredWidth() const {
  return sprite_ ? sprite_->rect.width / pixelsPerUnit() : 0;
}
float Image::preferredHeight() const {
  return sprite_ ? sprite_->rect.height / pixelsPerUnit() : 0;
}

void Image::PopulateMesh(Mesh& mesh, const Rect& rect, float) {
  Color c = drawColor();
  Rect uv{0, 0, 1, 1};
  Vector4 borderUv;
  // Converts pixel rectangles to texture fractions: x 64 and width 32 in a 256 wide texture become
  // 0.25 and 0.125. An empty texture would divide by zero, so the full 0 to 1 range stays.
  if (sprite_ && sprite_->texture && !sprite_->texture->Empty()) {
    float tw = static_cast<float>(sprite_->texture->Width()),
          th = static_cast<float>(sprite_->texture->Height());
    uv =
        Rect{sprite_->rect.x / tw, sprite_->rect.y / th, sprite_->rect.width / tw, sprite_->rect.height / th};
    borderUv = {sprite_->border.x / tw, sprite_->border.y / th, sprite_->border.z / tw,
                sprite_->border.w / th};
  }
  Rect r = rect;
  bool hasBorder = sprite_ && (sprite_->border.x > 0 || sprite_->border.y > 0 || sprite_->border.z > 0 ||
                               sprite_->border.w > 0);
  switch (type) {
    case ImageType::Sliced:
    case ImageType::Tiled:
      // Without a border there is nothing to slice, and both types stretch one quad.
      // preserveAspect has no effect on either.
      if (hasBorder) {
        // A larger multiplier makes thinner borders; the floor stops a zero multiplier from
        // dividing by zero.
        float ppu = pixelsPerUnit() * std::max(pixelsPerUnitMultiplier, 1e-4f);
        Vector4 b{sprite_->border.x / ppu, sprite_->border.y / ppu, sprite_->border.z / ppu,
                  sprite_->border.w / ppu};
        UiMesh::Sliced(mesh, r, uv, b, borderUv, fillCenter, c);
        return;
      }
      UiMesh::AddQuad(mesh, r, uv, c);
      return;
    case ImageType::Filled:
      // Fitted before filling, so fillAmount is a fraction of the fitted picture and not of the
      // whole rectangle.
      if (preserveAspect && sprite_) r = FitAspect(r, sprite_->rect.size());
      if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        UiMesh::FilledLinear(mesh, r, uv, fillMethod == FillMethod::Vertical, fillOrigin, fillAmount, c);
      } else {
        UiMesh::FilledRadial360(mesh, r, uv, fillOrigin, fillClockwise, fillAmount, c);
      }
      return;
    case ImageType::Simple:
    default:
      if (preserveAspect && sprite_) r = FitAspect(r, sprite_->rect.size());
      UiMesh::AddQuad(mesh, r, uv, c);
      return;
  }
}

// ---------------- RawImage ----------------

void RawImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !texture_) return;
  rt->anchorMax = rt->anchorMin;
  // One texture pixel per unit, counting only the part uvRect shows: half of a 256 wide texture
  // gives 128.
  rt->sizeDelta = {static_cast<float>(texture_->Width()) * uvRect.width,
                   static_cast<float>(texture_->Height()) * uvRect.height};
  SetLayoutDirty();
}

void RawImage::PopulateMesh(Mesh& mesh, const Rect& rect, float) {
  UiMesh::AddQuad(mesh, rect, uvRect, drawColor());
}

// ---------------- Text ----------------

void Text::Changed() {
  // Only the layout needs telling; PopulateMesh finds stale pixels itself by comparing settings.
  SetLayoutDirty();
}

// Setting an equal value returns early and so costs no layout rebuild. Fonts compare by pointer.
#define PLATFORM_TEXT_SETTER(Name, field, Type) \
  void Text::Set##Name(Type v) {                \
    if (settings_.field == v) return;           \
    settings_.field = std::move(v);             \
    Changed();                                  \
  }
PLATFORM_TEXT_SETTER(Text, text, std::string)
PLATFORM_TEXT_SETTER(Font, font, std::shared_ptr<Font>)
PLATFORM_TEXT_SETTER(FontSize, fontSize, int)
PLATFORM_TEXT_SETTER(FontStyle, style, FontStyle)
PLATFORM_TEXT_SETTER(Alignment, alignment, TextAnchor)
PLATFORM_TEXT_SETTER(HorizontalOverflow, horizontalOverflow, HorizontalWrapMode)
PLATFORM_TEXT_SETTER(VerticalOverflow, verticalOverflow, VerticalWrapMode)
PLATFORM_TEXT_SETTER(LineSpacing, lineSpacing, float)
PLATFORM_TEXT_SETTER(SupportRichText, richText, bool)
#undef PLATFORM_TEXT_SETTER

TextSettings Text::settings() const {
  // The live colour is the Graphic's `color`; no setter copies it into settings_.
  TextSettings s = settings_;
  s.color = color;
  return s;
}

void Text::PopulateMesh(Mesh& mesh, const Rect& rect, float scale) {
  if (settings_.text.empty()) return;
  TextSettings s = settings_;
  // Colour channels are rasterised; alpha and the renderer tint go per vertex.
  s.color = Color{color.r, color.g, color.b, 1.0f};
  // The scale takes part in the comparison below, so a change of canvas scale rasterises the text
  // again.
  s.scale = scale;
  Vector2 size = rect.size();
  // The pivot is where the local origin lies as a fraction of the box: x -50 with width 200 gives
  // 0.25. An empty box falls back to the middle.
  Vector2 pivot =
      size.x != 0 && size.y != 0 ? Vector2{-rect.x / size.x, -rect.y / size.y} : Vector2{0.5f, 0.5f};
  if (!renderedFor_ || !SameSettings(*renderedFor_, s) || !(renderedSize_ == size) ||
      !(renderedPivot_ == pivot)) {
    rendered_ = TextLayout::Render(s, size, pivot);
    renderedFor_ = s;
    renderedSize_ = size;
    renderedPivot_ = pivot;
  }
  if (!rendered_.texture) return;
  // The text's RGB is already in the pixels, so only the tint's RGB is applied here; drawColor()
  // would multiply it in twice. Alpha was rasterised as 1 and needs both factors.
  Color tint = rendererColor();
  UiMesh::AddQuad(mesh, rendered_.rect, Rect{0, 0, 1, 1}, Color{tint.r, tint.g, tint.b, color.a * tint.a});
}

std::shared_ptr<const Texture> Text::mainTexture() const {
  return rendered_.texture;
}

float Text::preferredWidth() const {
  if (settings_.text.empty()) return 0;
  // Width and height share this one cache, keyed by wrap width, where 0 means unwrapped. settings_
  // carries no live colour, so recolouring does not force a new measurement.
  if (!preferredFor_ || preferredWrap_ != 0 || !SameSettings(*preferredFor_, settings_)) {
    preferred_ = TextLayout::PreferredSize(settings_, 0);
    preferredFor_ = settings_;
    preferredWrap_ = 0;
  }
  return preferred_.x;
}

float Text::preferredHeight() const {
  if (settings_.text.empty()) return 0;
  float wrap = 0;
  if (settings_.horizontalOverflow == HorizontalWrapMode::Wrap) {
    RectTransform* rt = rectTransform();
    // The floor keeps a collapsed rectangle from passing 0, which would mean no wrapping. The
    // height depends on the current width, so the width has to be settled first.
    wrap = rt ? std::max(rt->rect().width, 1e-3f) : 0;
  }
  if (!preferredFor_ || preferredWrap_ != wrap || !SameSettings(*preferredFor_, settings_)) {
    preferred_ = TextLayout::PreferredSize(settings_, wrap);
    preferredFor_ = settings_;
    preferredWrap_ = wrap;
  }
  return preferred_.y;
}

// ---------------- effects ----------------

void Shadow::AppendCopy(const Mesh& src, Mesh& dst, Vector2 offset) const {
  // `src` and `dst` must be different meshes, since growing `dst` would invalidate the loop over
  // `src`.
  auto base = static_cast<std::uint32_t>(dst.vertices.size());
  for (const Vertex& v : src.vertices) {
    Vertex c = v;
    c.position += offset;
    // With both alphas at 0.5 the copy gets 0.25, so it fades along with the graphic; otherwise it
    // keeps effectColor's alpha.
    float a = useGraphicAlpha ? effectColor.a * v.color.a : effectColor.a;
    c.color = Color{effectColor.r, effectColor.g, effectColor.b, a};
    dst.vertices.push_back(c);
  }
  for (std::uint32_t i : src.indices) dst.indices.push_back(base + i);
}

void Shadow::ModifyMesh(Mesh& mesh) {
  Mesh out;
  // The offset copy goes first because later triangles draw over earlier ones.
  AppendCopy(mesh, out, effectDistance);
  AppendCopy(mesh, out, {0, 0});
  // The original on top keeps its own colours.
  std::size_t n = mesh.vertices.size();
  // The first n vertices are the shadow and the next n the original; for one quad, vertices 4 to 7
  // get their colours back.
  for (std::size_t i = 0; i < n; ++i) out.vertices[n + i].color = mesh.vertices[i].color;
  mesh = std::move(out);
}

void Outline::ModifyMesh(Mesh& mesh) {
  Mesh out;
  Vector2 d = effectDistance;
  // Both signs of each component are used, so the sign of effectDistance makes no difference.
  for (Vector2 o : {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}}) {
    AppendCopy(mesh, out, o);
  }
  // Taken after the four copies, so the original's indices point past them and it draws on top.
  // One quad grows from 4 vertices to 20, and a further effect multiplies that again.
  auto base = static_cast<std::uint32_t>(out.vertices.size());
  out.vertices.insert(out.vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
  for (std::uint32_t i : mesh.indices) out.indices.push_back(base + i);
  mesh = std::move(out);
}

}  // namespace platform
