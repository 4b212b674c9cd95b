/*
 * Checks the draw items that the UI submits: their order, geometry, colours, alpha, clipping,
 * textures and materials. Most tests build a small scene, run a Step and read the submitted items
 * through a sorted snapshot, with no renderer needed; others carry the items on to a recording
 * backend. Because a snapshot submits afresh, a change to alpha, text or a mask can be read back
 * without another Step. Colours identify the graphics in the order checks, since a draw item is
 * compared by its vertices and not by an object name.
 */
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/null_backend.h"
#include "platform/render/render_install.h"
#include "ui_fixture.h"

using namespace platform;
using uitest::UiTest;

namespace {

class UiDrawTest : public UiTest {
 protected:
  // This frame's items in the order the renderer draws them.
  std::vector<DrawItem> Frame() {
    // A new queue per call, so items from an earlier snapshot cannot mix in.
    RenderQueue q;
    Ui::SubmitDrawItems(q);
    std::vector<DrawItem> items = q.Items();
    // The sort must be stable: items with equal keys keep the order in which they were submitted.
    std::stable_sort(items.begin(), items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; });
    return items;
  }
  static Rect Bounds(const DrawItem& d) {
    // Starts as an inside-out box, so the first vertex sets all four sides. A mesh without
    // vertices would give a negative size.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vertex& v : d.mesh.vertices) {
      x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
      x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
  }
};

TEST_F(UiDrawTest, DrawOrderFollowsCanvasesLayersOrdersAndHierarchy) {
  // The position in the table ranks the layers, so "Top" draws after "Default". The table is
  // shared state, which is why the test sets it back at its end.
  SortingLayers::SetTable({"Default", "Top"});
  Image* a = MakeImage("A", {100, 100}, {10, 10});
  Image* b = MakeImage("B", {200, 100}, {10, 10});
  a->color = Color::red;
  b->color = Color::green;
  GameObject* camGo = GameObject::Create("Camera");
  auto* cam = camGo->AddComponent<Camera>();
  // The orthographic size is half the visible height, so 960 shows 1920 world units on 1920
  // pixels, one unit per pixel.
  cam->orthographicSize = 960;
  camGo->transform().SetPosition({0, 0, -10});
  GameObject* worldGo = GameObject::Create("World", nullptr, true);
  auto* world = worldGo->AddComponent<Canvas>();
  world->renderMode = RenderMode::ScreenSpaceCamera;
  world->worldCamera = cam;
  // Deliberately higher than the overlay canvases' orders: the camera canvas must still draw
  // first.
  world->sortingOrder = 50;
  GameObject* w = GameObject::Create("W", &worldGo->transform(), true);
  w->AddComponent<Image>()->color = Color::blue;
  GameObject* topGo = GameObject::Create("TopCanvas", nullptr, true);
  auto* top = topGo->AddComponent<Canvas>();
  top->sortingLayerName = "Top";
  // The low order shows that the layer outranks it: this canvas still draws last.
  top->sortingOrder = -3;
  GameObject* t = GameObject::Create("T", &topGo->transform(), true);
  t->AddComponent<Image>()->color = Color::yellow;
  Step();

  std::vector<DrawItem> items = Frame();
  ASSERT_EQ(items.size(), 4u);
  // Camera canvas first, then overlays by layer: Default (A then B), then Top.
  EXPECT_EQ(items[0].mesh.vertices[0].color, Color::blue);
  EXPECT_EQ(items[1].mesh.vertices[0].color, Color::red);
  EXPECT_EQ(items[2].mesh.vertices[0].color, Color::green);
  EXPECT_EQ(items[3].mesh.vertices[0].color, Color::yellow);
  // Vertices are in screen pixels; the camera canvas fills the screen through its camera.
  Rect ra = Bounds(items[1]);
  // A is centred at x 100 and 10 wide, so its left edge is at 95.
  EXPECT_NEAR(ra.x, 95, 1e-3f);
  EXPECT_NEAR(ra.width, 10, 1e-3f);
  Rect rw = Bounds(items[0]);
  EXPECT_NEAR(rw.x + rw.width / 2, 540, 1e-2f);
  EXPECT_NEAR(rw.y + rw.height / 2, 960, 1e-2f);
  // W was given no size, so this is the default of 100 units, at one pixel per unit.
  EXPECT_NEAR(rw.width, 100, 1e-2f);

  // A camera that does not see the canvas's layer does not draw it.
  cam->cullingMask = Layers::Mask(5);
  EXPECT_EQ(Frame().size(), 3u);
  SortingLayers::SetTable({"Default"});
}

// Follows alpha down through nested groups, and the clip rectangle from a mask to its child.
TEST_F(UiDrawTest, GroupsMultiplyAlphaAndMasksClip) {
  RectTransform* outer = MakeRect("Outer", {0, 0}, {1080, 1920});
  outer->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  RectTransform* inner = MakeRect("Inner", outer, {0, 0}, {1080, 1920});
  auto* innerGroup = inner->gameObject().AddComponent<CanvasGroup>();
  innerGroup->alpha = 0.5f;
  Image* maskImg = MakeImage("Mask", {0, 0}, {100, 100}, inner);  // x 490..590
  auto* mask = maskImg->gameObject().AddComponent<Mask>();
  // The child spans x 550..650 and so sticks out of the mask, which ends at 590. Its item carries
  // the mask's rectangle as a clip.
  MakeImage("Child", {60, 0}, {100, 100}, &maskImg->transform());
  Step();

  std::vector<DrawItem> items = Frame();
  ASSERT_EQ(items.size(), 2u);
  // Both groups apply: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(items[0].alpha, 0.25f);
  // The mask's own graphic is not clipped, only what lies below it.
  EXPECT_FALSE(items[0].clip.has_value());
  ASSERT_TRUE(items[1].clip.has_value());
  EXPECT_EQ(*items[1].clip, (Rect{490, 910, 100, 100}));

  mask->showMaskGraphic = false;  // clips without drawing itself
  items = Frame();
  // The item left is the child, still clipped although the mask's graphic is no longer drawn.
  ASSERT_EQ(items.size(), 1u);
  EXPECT_TRUE(items[0].clip.has_value());

  // Cuts off the outer group, so the alpha rises from 0.25 to the inner group's own 0.5.
  innerGroup->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(Frame()[0].alpha, 0.5f);
  // Fully transparent graphics are left out of the queue, not submitted with alpha 0.
  innerGroup->alpha = 0;
  EXPECT_TRUE(Frame().empty());
}

TEST_F(UiDrawTest, PressTintMultipliesTheGraphicColourAndAFrameReachesTheBackend) {
  Image* img = MakeImage("Img", {540, 960}, {100, 100});
  img->color = Color{1, 0.5f, 1, 1};
  // A duration of 0 applies the tint at once. It multiplies the graphic's colour per channel, so
  // green becomes 0.5 * 0.5 = 0.25.
  img->CrossFadeColor(Color{0.5f, 0.5f, 0.5f, 1}, 0, true, true);
  Step();
  std::vector<DrawItem> items = Frame();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].mesh.vertices[0].color, (Color{0.5f, 0.25f, 0.5f, 1}));
  // A fade runs over unscaled time.
  img->CrossFadeColor(Color::white, 0.5f, true, true);
  // Fifteen frames are about half of the 0.5 s fade, so red is midway between 0.5 and 1. The
  // tolerance of 0.02 allows for roughly one frame more or less.
  Step(15);
  Color mid = Frame()[0].mesh.vertices[0].color;
  EXPECT_NEAR(mid.r, 0.75f, 0.02f);
  // Runs well past the end of the fade: the tint stops at white, which leaves the graphic's own
  // colour.
  Step(30);
  EXPECT_EQ(Frame()[0].mesh.vertices[0].color, (Color{1, 0.5f, 1, 1}));

  // Installed renderer: the frame's UI items reach the backend, material included.
  auto backend = std::make_unique<NullBackend>();
  // Ownership moves into the engine on the next line, so this plain pointer is the test's way to
  // read the frames afterwards.
  NullBackend* nb = backend.get();
  InstallRenderer(engine, std::move(backend));
  auto mat = std::make_shared<Material>();
  mat->shader = ShaderKind::Greyscale;
  img->material = mat;
  Step();
  ASSERT_EQ(nb->LastFrame().size(), 1u);
  EXPECT_EQ(nb->LastFrame()[0].shader, ShaderKind::Greyscale);
  // A plain image is one quad, so two triangles.
  EXPECT_EQ(nb->LastFrame()[0].triangles, 2u);
}

}  // namespace

namespace {

TEST_F(UiDrawTest, RawImageTextAndOutlineItems) {
  auto tex = std::make_shared<Texture>(8, 4, Rgba{10, 20, 30, 255});
  Image* holder = MakeImage("Holder", {200, 200}, {80, 40});
  // With the Image switched off, the object serves as a rectangle for the RawImage and adds no
  // draw item of its own.
  holder->SetEnabled(false);
  auto* raw = holder->gameObject().AddComponent<RawImage>();
  raw->SetTexture(tex);
  raw->uvRect = {0.25f, 0, 0.5f, 1};
  raw->color = Color{1, 1, 1, 0.5f};
  EXPECT_EQ(raw->texture().get(), tex.get());  // handed back for reading and writing
  raw->texture()->SetPixel(0, 0, Rgba{1, 2, 3, 4});
  // The native size counts only the part of the texture that uvRect shows: 8 * 0.5 by 4 * 1 gives
  // 4 x 4.
  raw->SetNativeSize();
  EXPECT_EQ(holder->rectTransform()->sizeDelta, (Vector2{4, 4}));

  RectTransform* labelRt = MakeRect("Label", {0, 300}, {400, 100});
  auto* label = labelRt->gameObject().AddComponent<Text>();
  label->SetFontSize(32);
  label->SetText("Score");
  label->color = Color{1, 1, 1, 0.5f};
  auto* outline = labelRt->gameObject().AddComponent<Outline>();
  outline->effectDistance = {2, -2};
  outline->effectColor = Color::black;
  Step();

  std::vector<DrawItem> items = Frame();
  ASSERT_EQ(items.size(), 2u);
  const DrawItem& r = items[0];
  EXPECT_EQ(r.texture.get(), tex.get());
  float u0 = 1, u1 = 0;
  // The quad must sample from uvRect's x to x + width, that is 0.25 to 0.75.
  for (const Vertex& v : r.mesh.vertices) u0 = std::min(u0, v.uv.x), u1 = std::max(u1, v.uv.x);
  EXPECT_FLOAT_EQ(u0, 0.25f);
  EXPECT_FLOAT_EQ(u1, 0.75f);
  EXPECT_FLOAT_EQ(r.mesh.vertices[0].color.a, 0.5f);

  const DrawItem& t = items[1];
  ASSERT_TRUE(t.texture);
  EXPECT_GT(t.texture->Width(), 0);
  // Four outline copies below the text itself: five quads, the last in the text's own alpha.
  ASSERT_EQ(t.mesh.vertices.size(), 20u);
  // The opaque black of the outline is multiplied by the text's alpha, so the outline fades along
  // with the text.
  EXPECT_EQ(t.mesh.vertices[0].color, (Color{0, 0, 0, 0.5f}));
  EXPECT_FLOAT_EQ(t.mesh.vertices[16].color.a, 0.5f);
  // Vertices 16 to 19 are the text's own quad. The first copy lies 2 px to its right, the x of
  // effectDistance.
  EXPECT_FLOAT_EQ(t.mesh.vertices[0].position.x - t.mesh.vertices[16].position.x, 2);
  // The rasterised text stays cached while only its alpha changes.
  const Texture* first = t.texture.get();
  label->color.a = 1;
  // Alpha travels in the vertex colours, so the texture object stays the same; the new string
  // below needs another one.
  EXPECT_EQ(Frame()[1].texture.get(), first);
  label->SetText("Score!");
  EXPECT_NE(Frame()[1].texture.get(), first);
}

}  // namespace

namespace {

TEST_F(UiDrawTest, RootCanvasesWithEqualSortingStackInHierarchyOrder) {
  GameObject* laterGo = GameObject::Create("Later", nullptr, true);
  laterGo->AddComponent<Canvas>();
  laterGo->AddComponent<GraphicRaycaster>();
  // This image is made before those of the first canvas, so creation order of the graphics would
  // give a different result from hierarchy order.
  GameObject* l = GameObject::Create("L", &laterGo->transform(), true);
  l->AddComponent<Image>()->color = Color::blue;
  // Made after the later canvas's image, but under the first canvas.
  MakeImage("First1", {540, 960}, {100, 100})->color = Color::red;
  MakeImage("First2", {540, 960}, {100, 100})->color = Color::green;
  Step();
  std::vector<DrawItem> items = Frame();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].mesh.vertices[0].color, Color::red);
  EXPECT_EQ(items[1].mesh.vertices[0].color, Color::green);
  EXPECT_EQ(items[2].mesh.vertices[0].color, Color::blue);
  // Hits are listed topmost first, the reverse of the draw order, so what is drawn last is also
  // hit first.
  EXPECT_EQ(HitNames({540, 960}), (std::vector<std::string>{"L", "First2", "First1"}));
}

// A hole cover names its hole in its root canvas's local space; the renderer gets screen pixels.
TEST_F(UiDrawTest, HoleCoverReachesTheRendererInScreenPixels) {
  GameObject* camGo = GameObject::Create("Camera");
  auto* cam = camGo->AddComponent<Camera>();
  // Only 10 world units span the screen height here, so world coordinates differ clearly from
  // pixels and a missing conversion step would show.
  cam->orthographicSize = 5;
  camGo->transform().SetPosition({0, 0, -10});
  GameObject* worldGo = GameObject::Create("World", nullptr, true);
  auto* world = worldGo->AddComponent<Canvas>();
  world->renderMode = RenderMode::ScreenSpaceCamera;
  world->worldCamera = cam;
  struct Case {
    Transform* parent;
    Vector2 local;
    Vector2 screen;
  } cases[] = {{&canvas->transform(), {100, 200}, {640, 1160}},
               {&worldGo->transform(), {100, -200}, {640, 760}}};
  for (const Case& c : cases) {
    GameObject* coverGo = GameObject::Create("Cover", c.parent, true);
    Image* cover = coverGo->AddComponent<Image>();
    // Anchors at opposite corners with no extra size make the cover fill its canvas.
    coverGo->rectTransform()->anchorMin = {0, 0};
    coverGo->rectTransform()->anchorMax = {1, 1};
    coverGo->rectTransform()->sizeDelta = {0, 0};
    cover->material = std::make_shared<Material>();
    cover->material->shader = ShaderKind::HoleCover;
    cover->material->SetVector("_Center", Vector4{c.local.x, c.local.y, 0, 0});
    cover->material->SetFloat("_Radius", 50);
    Step();
    std::vector<DrawItem> items = Frame();
    ASSERT_EQ(items.size(), 1u);
    ASSERT_NE(items[0].material, nullptr);
    const Vector4 centre = items[0].material->GetVector("_Center");
    EXPECT_NEAR(centre.x, c.screen.x, 0.5f);
    EXPECT_NEAR(centre.y, c.screen.y, 0.5f);
    // One canvas unit equals one pixel on both canvases, so the radius keeps its value.
    EXPECT_NEAR(items[0].material->GetFloat("_Radius"), 50, 0.5f);
    // The converted values go into the item's material and not into the graphic's. Otherwise the
    // next frame would convert numbers that are already in pixels.
    EXPECT_EQ(cover->material->GetVector("_Center").x, c.local.x) << "the graphic's own material is kept";
    // Removed at once, so that the next case finds only its own cover in the frame.
    DestroyImmediate(coverGo);
  }
}

}  // namespace

namespace {

class UiDrawReuseTest : public UiTest {};

// One queue across frames, as the renderer keeps it: meshes handed back after a flush are reused,
// so a frame must not see anything of the meshes drawn before it.
TEST_F(UiDrawReuseTest, ReusedMeshesCarryNothingOverAndEffectsFollowTheirSwitch) {
  Image* a = MakeImage("A", {100, 100}, {10, 10});
  Image* b = MakeImage("B", {300, 100}, {20, 20});
  auto* shadow = a->gameObject().AddComponent<Shadow>();
  NullBackend backend;
  // Makes the backend hold on to the drawn items, which are read after the flush.
  backend.SetKeepItems(true);
  RenderQueue q;
  struct Case {
    bool shadowOn;
    bool bShown;
    std::vector<std::size_t> vertices;  // per drawn item, in draw order
  };
  // The sequence lets meshes shrink, grow and go unused between frames; the last case repeats the
  // first, so A's mesh must go back from 4 vertices to 8.
  const Case cases[] = {
      {true, true, {8, 4}},  // the shadow doubles the quad
      {false, true, {4, 4}}, {true, false, {8}}, {false, false, {4}}, {true, true, {8, 4}},
  };
  for (const Case& c : cases) {
    shadow->SetEnabled(c.shadowOn);
    b->gameObject().SetActive(c.bShown);
    Ui::SubmitDrawItems(q);
    q.Flush(backend, Color::black);
    std::vector<std::size_t> got;
    for (const DrawItem& item : backend.LastItems()) {
      got.push_back(item.mesh.vertices.size());
      // Six indices per quad of four vertices: 8 vertices need 12. Leftover indices from an
      // earlier mesh would break the ratio.
      EXPECT_EQ(item.mesh.indices.size(), item.mesh.vertices.size() / 4 * 6);
    }
    EXPECT_EQ(got, c.vertices) << "shadow " << c.shadowOn << ", B shown " << c.bShown;
    // The last item is B when shown, else A; its quad lies where it was placed.
    const DrawItem& last = backend.LastItems().back();
    // Centre minus half the size: B at (300, 100) with 20 px starts at (290, 90), A at (100, 100)
    // with 10 px at (95, 95).
    const Rect want = c.bShown ? Rect{290, 90, 20, 20} : Rect{95, 95, 10, 10};
    // With a shadow A has 8 vertices, so this skips the shadow's first 4; without one it is 0.
    const std::size_t from = last.mesh.vertices.size() - 4;  // the graphic's own quad comes last
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (std::size_t i = from; i < last.mesh.vertices.size(); ++i) {
      const Vector2 p = last.mesh.vertices[i].position;
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    EXPECT_EQ((Rect{x0, y0, x1 - x0, y1 - y0}), want);
  }
}

}  // namespace
