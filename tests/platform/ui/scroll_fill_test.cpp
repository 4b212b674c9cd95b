/*
 * Covers dragging and inertia of a ScrollRect, and the meshes an Image builds for filled, sliced
 * and aspect-preserving types. The scroll tests feed pointer input frame by frame with Down, Move,
 * Up and Step, then let frames run until the content has settled. The fill tests need no frames:
 * they build a mesh directly for a fixed 200 by 100 rectangle and compare its area, bounds,
 * vertices or UVs with computed shares.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/scroll_rect.h"
#include "ui_fixture.h"

using namespace platform;
using uitest::UiTest;

namespace {

class UiScrollTest : public UiTest {
 protected:
  void SetUp() override {
    view = MakeRect("View", {0, 0}, {400, 400});  // y 760..1160 on screen
    view->gameObject().AddComponent<Image>();
    view->gameObject().AddComponent<RectMask2D>();
    scroll = view->gameObject().AddComponent<ScrollRect>();
    content = MakeRect("Content", view, {0, 0}, {0, 1000}, {0, 1}, {1, 1});
    // Content is anchored to the view's top edge with its pivot at its own top, so its y position
    // is simply how far it has scrolled. It runs from 0 at the top to 1000 - 400 = 600 at the
    // bottom, and the normalised position goes the other way, from 1 to 0.
    content->pivot = {0.5f, 1};
    scroll->content = content;
    scroll->horizontal = false;
    scroll->onValueChanged.AddListener([this](Vector2 v) { changes.push_back(v.y); });
    Step();
  }
  // A drag from `from` by `dy` in steps of 10 px, one step a frame.
  void Drag(Vector2 from, float dy) {
    // The press gets a frame of its own before any movement, so that the moves are seen as a drag
    // from that point.
    Down(from);
    Step();
    // Whole steps only; if the distance is not a multiple of 10, the release carries the rest.
    int steps = static_cast<int>(std::fabs(dy) / 10);
    for (int i = 1; i <= steps; ++i) {
      Move({from.x, from.y + std::copysign(10.0f * static_cast<float>(i), dy)});
      Step();
    }
    Up({from.x, from.y + dy});
    Step();
  }

  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  std::vector<float> changes;
};

TEST_F(UiScrollTest, DragPastTheEndStretchesAndSpringsBack) {
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
  // Pull down past the top: the content follows with a rubber-band falloff.
  Down({540, 900});
  Step();
  for (int i = 1; i <= 20; ++i) {
    Move({540, 900 - 10.0f * static_cast<float>(i)});
    Step();
  }
  float pulled = content->anchoredPosition.y;
  // The drag starts once past the 10 px threshold, so 190 px of the 200 count.
  float rubber = (1 - 1 / (190 * 0.55f / 400 + 1)) * 400;
  EXPECT_NEAR(pulled, -rubber, 0.5f);
  EXPECT_GT(scroll->verticalNormalizedPosition(), 1);
  Up({540, 700});
  Step();
  for (int i = 0; i < 90; ++i) Step();
  EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);
  EXPECT_NEAR(scroll->velocity.y, 0, 1e-3f);
  ASSERT_FALSE(changes.empty());
  // The listener must also have been told of the stretched positions, which lie above 1, not just
  // of the resting one.
  EXPECT_GT(*std::max_element(changes.begin(), changes.end()), 1);

  // Push up past the bottom end: springs back to the last 600 px, normalised 0.
  Drag({540, 800}, 900);
  for (int i = 0; i < 120; ++i) Step();
  EXPECT_NEAR(content->anchoredPosition.y, 600, 0.5f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3f);
}

TEST_F(UiScrollTest, ReleasedMidDragTheContentGlidesAndSlowsDown) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  Drag({540, 800}, 200);
  float atRelease = content->anchoredPosition.y;
  // The pointer was still moving when released, so the content keeps speed from the drag and
  // glides on.
  EXPECT_GT(scroll->velocity.y, 100);
  Step();
  float v1 = scroll->velocity.y;
  EXPECT_GT(content->anchoredPosition.y, atRelease);
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_LT(scroll->velocity.y, v1);
  for (int i = 0; i < 600; ++i) Step();
  EXPECT_LE(content->anchoredPosition.y, 600.01f);  // clamped never leaves the bounds
  // Exactly zero is expected: the glide must come to a full stop, not just become very slow.
  EXPECT_FLOAT_EQ(scroll->velocity.y, 0);

  scroll->SetVerticalNormalizedPosition(0.5f);
  // Half of the 600 px range, applied at once without a Step.
  EXPECT_NEAR(content->anchoredPosition.y, 300, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
  // A disabled axis does not move.
  scroll->vertical = false;
  Drag({540, 800}, 100);
  EXPECT_NEAR(content->anchoredPosition.y, 300, 1e-3f);
}

class UiFillTest : public ::testing::Test {
 protected:
  static Mesh Build(Image& img) {
    Mesh m;
    img.PopulateMesh(m, Rect{0, 0, 200, 100}, 1);
    return m;
  }
  // An empty mesh would leave the huge starting values in place and give a negative size, so call
  // this only on a mesh with vertices.
  static Rect Bounds(const Mesh& m) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vertex& v : m.vertices) {
      x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
      x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
  }
  // Declared before the engine, so it is constructed first and destroyed last, and log output
  // during the engine's start and shutdown falls within its lifetime.
  platform::LogCapture logs;
  Engine engine;
};

TEST_F(UiFillTest, RadialFillCoversItsShareInTheRightQuadrants) {
  GameObject* g = GameObject::Create("Fill", nullptr, true);
  auto* img = g->AddComponent<Image>();
  img->type = ImageType::Filled;
  img->fillMethod = FillMethod::Radial360;
  // The fill goes by angle in the rectangle normalised to a square, so every eighth lands on a
  // corner or an edge's middle and covers exactly its share.
  for (float amount : {0.0f, 0.125f, 0.25f, 0.5f, 0.625f, 0.875f, 1.0f}) {
    for (int origin = 0; origin < 4; ++origin) {
      for (bool cw : {true, false}) {
        img->fillAmount = amount;
        img->fillOrigin = origin;
        img->fillClockwise = cw;
        // The full rectangle is 200 * 100 = 20000, so 0.625 must cover 12500, whatever the origin
        // and direction.
        EXPECT_NEAR(UiMesh::Area(Build(*img)), amount * 20000, 1.0f)
            << amount << " origin " << origin << (cw ? " cw" : " ccw");
      }
    }
  }
  struct Case {
    int origin;
    bool cw;
    Rect quadrant;
  };
  // A quarter from each origin covers one quadrant; clockwise runs the way a clock does.
  for (const Case& c :
       {Case{0, true, {0, 0, 100, 50}}, Case{0, false, {100, 0, 100, 50}}, Case{2, true, {100, 50, 100, 50}},
        Case{1, true, {100, 0, 100, 50}}, Case{3, false, {0, 0, 100, 50}}}) {
    img->fillAmount = 0.25f;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.cw;
    Rect b = Bounds(Build(*img));
    EXPECT_NEAR(b.x, c.quadrant.x, 1e-3f) << c.origin << c.cw;
    EXPECT_NEAR(b.y, c.quadrant.y, 1e-3f) << c.origin << c.cw;
    EXPECT_NEAR(b.width, c.quadrant.width, 1e-3f) << c.origin << c.cw;
    EXPECT_NEAR(b.height, c.quadrant.height, 1e-3f) << c.origin << c.cw;
  }
  // In between, the edge point is at the angle: 36 degrees clockwise from the bottom centre.
  img->fillAmount = 0.1f;
  img->fillOrigin = 0;
  img->fillClockwise = true;
  Mesh tenth = Build(*img);
  // In the normalised square, 36 degrees from the bottom centre meets the bottom edge at tan(36°),
  // about 0.727 of the half width, to the left. In the rectangle that is x = (1 - 0.727) * 100,
  // about 27.3, at y = 0.
  float expectX = (1 - std::tan(36 * Mathf::Deg2Rad)) * 100;
  EXPECT_TRUE(std::any_of(tenth.vertices.begin(), tenth.vertices.end(), [&](const Vertex& v) {
    return std::fabs(v.position.x - expectX) < 1e-2f && std::fabs(v.position.y) < 1e-3f;
  }));
  img->fillAmount = 1.5f;  // clamped
  EXPECT_NEAR(UiMesh::Area(Build(*img)), 20000, 1.0f);
}

TEST_F(UiFillTest, LinearFillsGrowFromTheirOrigin) {
  GameObject* g = GameObject::Create("Fill", nullptr, true);
  auto* img = g->AddComponent<Image>();
  img->type = ImageType::Filled;
  struct Case {
    FillMethod method;
    int origin;
    Rect expected;
    Rect uv;
  };
  const Case cases[] = {
      {FillMethod::Horizontal, 0, {0, 0, 60, 100}, {0, 0, 0.3f, 1}},
      {FillMethod::Horizontal, 1, {140, 0, 60, 100}, {0.7f, 0, 0.3f, 1}},
      {FillMethod::Vertical, 0, {0, 0, 200, 30}, {0, 0, 1, 0.3f}},
      {FillMethod::Vertical, 1, {0, 70, 200, 30}, {0, 0.7f, 1, 0.3f}},
  };
  img->fillAmount = 0.3f;
  for (const Case& c : cases) {
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    Mesh m = Build(*img);
    Rect b = Bounds(m);
    EXPECT_NEAR(b.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(b.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(b.width, c.expected.width, 1e-3f);
    EXPECT_NEAR(b.height, c.expected.height, 1e-3f);
    // Starting at 1, the largest UV expected here, the minimum finds the lower left corner of the
    // used texture area.
    float u0 = 1, v0 = 1;
    for (const Vertex& v : m.vertices) u0 = std::min(u0, v.uv.x), v0 = std::min(v0, v.uv.y);
    EXPECT_NEAR(u0, c.uv.x, 1e-4f);
    EXPECT_NEAR(v0, c.uv.y, 1e-4f);
  }
  img->fillAmount = 0;
  EXPECT_TRUE(Build(*img).Empty());
}

TEST_F(UiFillTest, SlicedKeepsBordersAndNativeSizeUsesPixelsPerUnit) {
  auto tex = std::make_shared<Texture>(64, 32, Rgba{255, 255, 255, 255});
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = tex;
  sprite->rect = {0, 0, 64, 32};
  sprite->border = {10, 8, 10, 8};
  sprite->pixelsPerUnit = 200;
  GameObject* cgo = GameObject::Create("Canvas", nullptr, true);
  // The parent canvas supplies the reference pixels per unit that border and native sizes are
  // scaled by.
  cgo->AddComponent<Canvas>();
  GameObject* g = GameObject::Create("Sliced", &cgo->transform(), true);
  auto* img = g->AddComponent<Image>();
  img->SetSprite(sprite);
  img->type = ImageType::Sliced;
  Mesh m = Build(*img);
  // Nine patches of two triangles each, with six indices a patch.
  EXPECT_EQ(m.indices.size(), 9u * 6u);
  // Borders are sprite pixels scaled by canvas (100) / sprite (200) pixels per unit: 5 and 4 units.
  std::vector<float> xs;
  for (const Vertex& v : m.vertices) xs.push_back(v.position.x);
  EXPECT_NE(std::find(xs.begin(), xs.end(), 5.0f), xs.end());
  EXPECT_NE(std::find(xs.begin(), xs.end(), 195.0f), xs.end());
  EXPECT_NEAR(UiMesh::Area(m), 20000, 1e-2f);
  img->fillCenter = false;
  // Without the centre patch, (200 - 2 * 5) * (100 - 2 * 4) = 190 * 92 is missing, and only the
  // frame of 2520 remains.
  EXPECT_NEAR(UiMesh::Area(Build(*img)), 20000 - 190 * 92, 1e-2f);

  // Preserve aspect fits the sprite's shape inside the rectangle, centred.
  img->type = ImageType::Simple;
  sprite->rect = {0, 0, 32, 32};
  img->preserveAspect = true;
  Rect fitted = Bounds(Build(*img));
  // A square sprite is limited by the height of 100, and the spare width of 100 is split evenly,
  // 50 on each side.
  EXPECT_EQ(fitted, (Rect{50, 0, 100, 100}));
  // The image shares this sprite, so the full size must be back before the native size is taken
  // below.
  sprite->rect = {0, 0, 64, 32};

  g->rectTransform()->anchorMin = {0, 0};
  g->rectTransform()->anchorMax = {1, 1};
  img->SetNativeSize();
  // The anchors are stretched beforehand because sizeDelta equals the real size only when both
  // anchors coincide. The sprite's 64 by 32 pixels at 100 / 200 then give 32 by 16.
  EXPECT_EQ(g->rectTransform()->anchorMax, g->rectTransform()->anchorMin);
  EXPECT_EQ(g->rectTransform()->sizeDelta, (Vector2{32, 16}));
}

}  // namespace
