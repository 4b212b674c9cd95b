#pragma once
// Graphics: components that draw a mesh in their rectangle, and the effects and masks on them.
//
// Meshes are built in the rectangle's local space each frame they are drawn and mapped to screen
// pixels by the canvas walk (ui_tree.h). Colour multiplies with the "renderer colour" that press
// feedback and cross-fades change, so code that sets `color` and a button's tint do not fight.
// Text is rasterised by the font module at the canvas scale and cached until its settings or box
// change; only the alpha of its colour is applied per vertex, so fades do not re-rasterise.
#include <memory>
#include <optional>
#include <string>

#include "platform/data/json.h"
#include "platform/render/color_target.h"
#include "platform/render/font.h"
#include "platform/render/render.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_types.h"

namespace platform {

class Graphic : public UIBehaviour, public IColorTarget {
 public:
  unsigned uiKind() const override { return kGraphic; }
  // Animation clips' colour and alpha keys write the colour.
  Color GetAnimatedColor() const override { return color; }
  void SetAnimatedColor(Color c) override { color = c; }

  Color color = Color::white;
  bool raycastTarget = true;
  // Null draws with the default material. Assign a copy to change this object only.
  std::shared_ptr<Material> material;

  // The nearest enabled canvas above (or on) this object.
  Canvas* canvas() const;

  // The renderer colour: multiplied with `color`; fades linearly over `duration` unscaled (or game)
  // seconds, or jumps when the duration is 0.
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRgb = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  Color rendererColor() const;
  void SetRendererColor(Color c);

  // The colour drawn: color times the renderer colour.
  Color drawColor() const;

  // Builds the mesh for `rect` (local space) with vertex colours; `scale` is the canvas scale.
  virtual void PopulateMesh(Mesh& mesh, const Rect& rect, float scale);
  virtual std::shared_ptr<const Texture> mainTexture() const { return nullptr; }
  // Extra per-graphic hit test in local space, after the rectangle test.
  virtual bool IsRaycastLocationValid(Vector2 /*local*/) const { return true; }

  void SetLayoutDirty();
  void OnEnable() override { SetLayoutDirty(); }
  void OnDisable() override { SetLayoutDirty(); }

 private:
  Color fadeFrom_ = Color::white;
  Color fadeTo_ = Color::white;
  double fadeStart_ = 0;
  float fadeDuration_ = 0;
  bool fadeUnscaled_ = true;
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
BG_ENUM(ImageType, Simple, Sliced, Tiled, Filled)
BG_ENUM(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)
// Fill origins by method: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1;
// Radial360 Bottom 0 / Right 1 / Top 2 / Left 3.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

// A sprite (or plain colour) drawn simple, nine-sliced or filled. Tiled draws as sliced; radial
// 90 and 180 fills draw as radial 360.
class Image : public Graphic, public ILayoutElement {
 public:
  ImageType type = ImageType::Simple;
  bool preserveAspect = false;
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1.0f;  // clamped to [0, 1] when drawn
  bool fillClockwise = true;
  float pixelsPerUnitMultiplier = 1.0f;

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> s);
  // Sizes the rectangle to the sprite's pixels (anchors collapsed to anchorMin).
  void SetNativeSize();
  // Sprite pixels per canvas unit.
  float pixelsPerUnit() const;

  void PopulateMesh(Mesh& mesh, const Rect& rect, float scale) override;
  std::shared_ptr<const Texture> mainTexture() const override;

  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }

 private:
  std::shared_ptr<Sprite> sprite_;
};

// A CPU-writable texture drawn over the rectangle.
class RawImage : public Graphic {
 public:
  Rect uvRect{0, 0, 1, 1};
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
  void SetNativeSize();

  void PopulateMesh(Mesh& mesh, const Rect& rect, float scale) override;
  std::shared_ptr<const Texture> mainTexture() const override { return texture_; }

 private:
  std::shared_ptr<Texture> texture_;
};

class Text : public Graphic, public ILayoutElement {
 public:
  Text() { color = Color{0.196f, 0.196f, 0.196f, 1}; }

  const std::string& text() const { return settings_.text; }
  void SetText(std::string t);
  const std::shared_ptr<Font>& font() const { return settings_.font; }
  void SetFont(std::shared_ptr<Font> f);
  // A font by resource path, file path or family name (the default font when not found).
  void SetFontByName(const std::string& nameOrPath) { SetFont(Font::Load(nameOrPath)); }
  int fontSize() const { return settings_.fontSize; }
  void SetFontSize(int s);
  FontStyle fontStyle() const { return settings_.style; }
  void SetFontStyle(FontStyle s);
  TextAnchor alignment() const { return settings_.alignment; }
  void SetAlignment(TextAnchor a);
  HorizontalWrapMode horizontalOverflow() const { return settings_.horizontalOverflow; }
  void SetHorizontalOverflow(HorizontalWrapMode m);
  VerticalWrapMode verticalOverflow() const { return settings_.verticalOverflow; }
  void SetVerticalOverflow(VerticalWrapMode m);
  float lineSpacing() const { return settings_.lineSpacing; }
  void SetLineSpacing(float s);
  bool supportRichText() const { return settings_.richText; }
  void SetSupportRichText(bool r);

  // The settings as drawn (colour included).
  TextSettings settings() const;

  void PopulateMesh(Mesh& mesh, const Rect& rect, float scale) override;
  std::shared_ptr<const Texture> mainTexture() const override;

  // Width unwrapped; height wrapped at the current width when wrapping.
  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }

 private:
  void Changed();

  TextSettings settings_;
  // Rasterised block, kept while settings, box and scale stay the same.
  std::optional<TextSettings> renderedFor_;
  Vector2 renderedSize_, renderedPivot_;
  RenderedText rendered_;
  mutable std::optional<TextSettings> preferredFor_;
  mutable float preferredWrap_ = -1;
  mutable Vector2 preferred_;
};

// Changes a graphic's mesh after it is built (on the same object).
class BaseMeshEffect : public UIBehaviour {
 public:
  unsigned uiKind() const override { return kMeshEffect; }
  virtual void ModifyMesh(Mesh& mesh) = 0;
};

// A copy of the mesh drawn beneath, offset by effectDistance, in effectColor.
class Shadow : public BaseMeshEffect {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vector2 effectDistance{1, -1};
  bool useGraphicAlpha = true;
  void ModifyMesh(Mesh& mesh) override;

 protected:
  void AppendCopy(const Mesh& src, Mesh& dst, Vector2 offset) const;
};

// Four shadow copies at (+-x, +-y).
class Outline : public Shadow {
 public:
  void ModifyMesh(Mesh& mesh) override;
};

// Clips children to this object's rectangle (needs a graphic on the same object). With
// showMaskGraphic off the graphic itself is not drawn but still clips and takes hits.
class Mask : public UIBehaviour {
 public:
  unsigned uiKind() const override { return kMask; }
  bool showMaskGraphic = true;
};

// Clips children to this object's rectangle, no graphic needed.
class RectMask2D : public UIBehaviour {
 public:
  unsigned uiKind() const override { return kRectMask; }
};

namespace UiMesh {
// Mesh builders, in local space; exposed for tests and custom graphics.
void AddQuad(Mesh& m, Rect pos, Rect uv, Color c);
void Sliced(Mesh& m, Rect pos, Rect uv, Vector4 borderPos, Vector4 borderUv, bool fillCenter, Color c);
void FilledLinear(Mesh& m, Rect pos, Rect uv, bool vertical, int origin, float amount, Color c);
void FilledRadial360(Mesh& m, Rect pos, Rect uv, int origin, bool clockwise, float amount, Color c);
// Total area of the mesh's triangles.
float Area(const Mesh& m);
}  // namespace UiMesh

}  // namespace platform
