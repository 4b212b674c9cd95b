/*
 * Renders small scenes with the CPU renderer and compares the resulting pixels with values worked
 * out by hand, or with a second way of drawing the same thing. Single-item scenes go through one
 * helper that builds a backend, draws one frame and hands back its picture. Tests that need
 * several items, several frames or the backend's own counters drive the begin, draw, end sequence
 * themselves. Row 0 is the bottom of the picture throughout, so a large y means near the top.
 */
#include "platform/render/software_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/temp_dir.h"
#include "platform/media/image_codec.h"
#include "platform/render/render_fixtures.h"
#include "platform/render/shading.h"

namespace platform {
namespace {

using rendertest::MaterialOf;
using rendertest::Near;
using rendertest::Quad;

// Expected colours for untouched and fully covered pixels. They are compared exactly in places,
// which works because neither an opaque black fill nor an untouched clear involves rounding.
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kBlack{0, 0, 0, 255};

class RenderSoftwareTest : public ::testing::Test {
 protected:
  // Runs one full frame on a backend of its own, so no pixel or setting carries over from one call
  // to the next. The picture is returned by value because the backend dies with the call. The
  // default clear is opaque white, which is why kWhite stands for "nothing was drawn here" in the
  // tests below.
  Texture DrawOne(const DrawItem& item, int w = 16, int h = 16, Color clear = Color::white) {
    SoftwareBackend b(w, h);
    b.BeginFrame(clear);
    b.Draw(item);
    b.EndFrame();
    return b.Frame();
  }
};

TEST_F(RenderSoftwareTest, QuadCoversExactlyThePixelsWhoseCentresItContains) {
  // Fractional edges: x from 2.4 to 6.5 covers pixel centres 2.5 .. 5.5 (the right edge is open, as
  // the top one is); y from 3 to 5 covers 3.5 and 4.5.
  Texture f = DrawOne(Quad({2.4f, 3, 4.1f, 2}, Color::black));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Pixel x has its centre at x + 0.5, so centres 2.5 to 5.5 are columns 2 to 5. Column 6 has
      // its centre on the right edge, 2.4 + 4.1 = 6.5, and stays white.
      bool inside = x >= 2 && x <= 5 && y >= 3 && y <= 4;
      EXPECT_EQ(f.GetPixel(x, y), inside ? kBlack : kWhite) << x << "," << y;
    }
}

TEST_F(RenderSoftwareTest, TranslucentQuadShowsNoSeamOnItsDiagonal) {
  // The diagonal of a 8x8 quad passes through pixel centres: both triangles must not draw them.
  Texture f = DrawOne(Quad({4, 4, 8, 8}, Color{0, 0, 0, 0.5f}));
  // Half-transparent black over white leaves 255 * 0.5 = 127.5, rounded to 128. A pixel drawn by
  // both triangles would be halved again to about 64, far beyond the tolerance of 1.
  Rgba expected{128, 128, 128, 255};
  for (int y = 4; y < 12; ++y)
    for (int x = 4; x < 12; ++x) ASSERT_TRUE(Near(f.GetPixel(x, y), expected, 1)) << x << "," << y;
  // Two quads sharing an edge: no double-drawn column either.
  SoftwareBackend b(16, 4);
  b.BeginFrame(Color::white);
  // The shared edge at 7.5 runs through the centres of column 7, the one place where both quads
  // could claim a pixel or both refuse it. With the right edge open, the second quad takes it.
  b.Draw(Quad({0, 0, 7.5f, 4}, Color{0, 0, 0, 0.5f}));
  b.Draw(Quad({7.5f, 0, 8.5f, 4}, Color{0, 0, 0, 0.5f}));
  b.EndFrame();
  // One row is enough, as both quads span the full height. A column missed by both would read 255,
  // and one drawn twice about 64.
  for (int x = 0; x < 16; ++x) EXPECT_TRUE(Near(b.Frame().GetPixel(x, 1), expected, 1)) << x;
}

TEST_F(RenderSoftwareTest, AlphaBlendsOverAndItemAlphaMultiplies) {
  // The effective opacity is color.a * itemAlpha, and the result is source * opacity + white * (1
  // - opacity). For blue at 0.5 with item alpha 0.5 the opacity is 0.25, so red and green become
  // 255 * 0.75 = 191 while blue stays 255. The frame's own alpha remains 255 in all cases.
  struct Case {
    Color color;
    float itemAlpha;
    Rgba expected;
  };
  const Case cases[] = {
      {{1, 0, 0, 1}, 1, {255, 0, 0, 255}},
      {{1, 0, 0, 0.5f}, 1, {255, 128, 128, 255}},
      {{1, 0, 0, 1}, 0.25f, {255, 191, 191, 255}},
      {{0, 0, 1, 0.5f}, 0.5f, {191, 191, 255, 255}},
      {{0, 0, 0, 0}, 1, kWhite},
  };
  for (const Case& c : cases) {
    DrawItem q = Quad({0, 0, 4, 4}, c.color);
    q.alpha = c.itemAlpha;
    EXPECT_TRUE(Near(DrawOne(q).GetPixel(1, 1), c.expected)) << c.itemAlpha;
  }
}

TEST_F(RenderSoftwareTest, ClipRectangleKeepsOnlyPixelsInside) {
  DrawItem q = Quad({0, 0, 16, 16}, Color::black);
  // The clip is x, y, width, height in pixels: {4, 2, 6, 3} keeps columns 4 to 9 and rows 2 to 4.
  q.clip = Rect{4, 2, 6, 3};
  Texture f = DrawOne(q);
  int black = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      bool inside = x >= 4 && x < 10 && y >= 2 && y < 5;
      EXPECT_EQ(f.GetPixel(x, y), inside ? kBlack : kWhite) << x << "," << y;
      black += f.GetPixel(x, y) == kBlack;
    }
  // 6 columns by 3 rows. The count checks the clipped area without relying on the inside
  // expression above.
  EXPECT_EQ(black, 18);
  // A clip outside the screen draws nothing.
  q.clip = Rect{20, 20, 5, 5};
  EXPECT_EQ(DrawOne(q).GetPixel(0, 0), kWhite);
}

// The four texels have different colours, so a flip or a swapped axis shows up at a corner. The
// corner pixels are probed because their centres lie 0.5 / 16 = 0.03 of the way in, well inside
// the outer half of the corner texel.
TEST_F(RenderSoftwareTest, TextureIsSampledBottomUpAndTintedByVertexColour) {
  // 2x2: bottom-left red, bottom-right green, top-left blue, top-right white.
  auto tex = std::make_shared<Texture>(2, 2);
  tex->SetPixel(0, 0, {255, 0, 0, 255});
  tex->SetPixel(1, 0, {0, 255, 0, 255});
  tex->SetPixel(0, 1, {0, 0, 255, 255});
  tex->SetPixel(1, 1, {255, 255, 255, 255});
  Texture f = DrawOne(Quad({0, 0, 16, 16}, Color::white, tex));
  EXPECT_TRUE(Near(f.GetPixel(0, 0), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(f.GetPixel(15, 0), {0, 255, 0, 255}));
  EXPECT_TRUE(Near(f.GetPixel(0, 15), {0, 0, 255, 255}));
  EXPECT_TRUE(Near(f.GetPixel(15, 15), kWhite));
  // The vertex colour multiplies the texel channel by channel: white 255 * 0.5 gives 128.
  Texture tinted = DrawOne(Quad({0, 0, 16, 16}, Color{0.5f, 0.5f, 0.5f, 1}, tex));
  EXPECT_TRUE(Near(tinted.GetPixel(15, 15), {128, 128, 128, 255}));
  // Transparent texels let the background through.
  auto clearTex = std::make_shared<Texture>(1, 1, Rgba{255, 0, 0, 0});
  // The texel still carries red at alpha 0. An exact white result shows that this hidden colour
  // does not leak into the blend.
  EXPECT_EQ(DrawOne(Quad({0, 0, 16, 16}, Color::white, clearTex)).GetPixel(8, 8), kWhite);
}

TEST_F(RenderSoftwareTest, EachShaderKindDraws) {
  auto red = std::make_shared<Texture>(8, 8, Rgba{255, 0, 0, 255});
  // Greyscale: the texture's luma, then the tint.
  Texture grey = DrawOne(Quad({0, 0, 16, 16}, Color::white, red, MaterialOf(ShaderKind::Greyscale)));
  // Pure red has a luma of 0.299 * 255 = 76, and the white tint leaves it unchanged.
  EXPECT_TRUE(Near(grey.GetPixel(8, 8), {76, 76, 76, 255}));

  // Hole cover: black cover, a hole of radius 4 around the centre of pixel (8, 8).
  auto hole = MaterialOf(ShaderKind::HoleCover);
  // The centre and radius are in the same pixel coordinates as the quad, so 8.5 is the middle of
  // pixel 8.
  hole->SetVector("_Center", {8.5f, 8.5f, 0, 0});
  hole->SetFloat("_Radius", 4);
  Texture cover = DrawOne(Quad({0, 0, 16, 16}, Color{0, 0, 0, 0.75f}, nullptr, hole));
  EXPECT_EQ(cover.GetPixel(8, 8), kWhite);
  // The centre of (9, 6) is 1 right and 2 down from the hole's centre, about 2.2 away and so
  // inside the radius of 4. Pixel (15, 8) below is 7 away and fully covered, leaving 255 * 0.25 =
  // 64.
  EXPECT_EQ(cover.GetPixel(9, 6), kWhite);
  EXPECT_TRUE(Near(cover.GetPixel(0, 0), {64, 64, 64, 255}));
  EXPECT_TRUE(Near(cover.GetPixel(15, 8), {64, 64, 64, 255}));
  // A pixel centre on the rim is half covered.
  EXPECT_TRUE(Near(cover.GetPixel(12, 8), {159, 159, 159, 255}, 3));

  // Bubble flow: the band brightens where it passes and leaves the rest.
  auto blue = std::make_shared<Texture>(8, 8, Rgba{0, 0, 200, 255});
  auto flow = MaterialOf(ShaderKind::BubbleFlow);
  flow->SetFloat("_Flow", 0.5f);
  Texture mid = DrawOne(Quad({0, 0, 16, 16}, Color::white, blue, flow));
  // The sprite has no red of its own, so its red channel measures the brightening alone. Halfway
  // through the sweep the band crosses the middle and misses the two opposite corners.
  EXPECT_GT(mid.GetPixel(8, 8).r, 100);
  EXPECT_TRUE(Near(mid.GetPixel(0, 0), {0, 0, 200, 255}));
  EXPECT_TRUE(Near(mid.GetPixel(15, 15), {0, 0, 200, 255}));
  // At either end of the sweep the band is off the sprite.
  for (float end : {0.0f, 1.0f}) {
    // The same material object is changed between draws. That works because DrawOne finishes its
    // frame before the next value is set.
    flow->SetFloat("_Flow", end);
    Texture f = DrawOne(Quad({0, 0, 16, 16}, Color::white, blue, flow));
    for (auto [x, y] : {std::pair{0, 0}, {8, 8}, {15, 15}})
      EXPECT_TRUE(Near(f.GetPixel(x, y), {0, 0, 200, 255})) << end;
  }
  flow->SetFloat("_Flow", 0.2f);
  Texture early = DrawOne(Quad({0, 0, 16, 16}, Color::white, blue, flow));
  EXPECT_GT(early.GetPixel(2, 2).r, early.GetPixel(13, 13).r) << "the sweep starts at the bottom-left";

  // Textured particles take the material's texture over the item's.
  auto particle = MaterialOf(ShaderKind::ParticleTextured);
  particle->SetTexture("_MainTex", std::make_shared<Texture>(2, 2, Rgba{0, 255, 0, 255}));
  Texture p = DrawOne(Quad({0, 0, 16, 16}, Color::white, red, particle));
  EXPECT_TRUE(Near(p.GetPixel(8, 8), {0, 255, 0, 255}));
  // With no texture set on the material, the item's own texture is used, hence red and not white.
  Texture noTex = DrawOne(Quad({0, 0, 16, 16}, Color::white, red, MaterialOf(ShaderKind::ParticleTextured)));
  EXPECT_TRUE(Near(noTex.GetPixel(8, 8), {255, 0, 0, 255}));
}

TEST_F(RenderSoftwareTest, HoleCoverGeometryMatchesTheShader) {
  // The window backend draws the cover as geometry; it must look like the per-pixel shader.
  auto hole = MaterialOf(ShaderKind::HoleCover);
  hole->SetVector("_Center", {30, 22, 0, 0});
  hole->SetFloat("_Radius", 11.5f);
  Texture shaded = DrawOne(Quad({0, 0, 64, 48}, Color{0, 0, 0, 0.8f}, nullptr, hole), 64, 48);
  // Only the mesh is filled in. The item has no hole material, so the cover's shape must come from
  // the triangles and their vertex colours.
  DrawItem geometry;
  shading::BuildHoleCoverMesh({0, 0, 64, 48}, Color{0, 0, 0, 0.8f}, {30, 22}, 11.5f, geometry.mesh, 0.5f);
  Texture built = DrawOne(geometry, 64, 48);
  int worst = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      worst = std::max(worst, std::abs(shaded.GetPixel(x, y).r - built.GetPixel(x, y).r));
  // The red channel stands for all three, since black over white gives greys. Covered pixels are
  // 255 * 0.2 = 51 and open ones 255, so 40 is far less than a whole pixel put on the wrong side
  // of the rim.
  EXPECT_LE(worst, 40) << "only rim pixels may differ, and by less than a sixth";
  // The worst-case loop would also pass if both pictures were wrong in the same way. This pins the
  // hole itself to the untouched background.
  EXPECT_EQ(built.GetPixel(30, 22), kWhite);
  EXPECT_TRUE(Near(built.GetPixel(2, 2), shaded.GetPixel(2, 2)));
}

TEST_F(RenderSoftwareTest, ScreenshotAndPngKeepTheFinishedFrame) {
  SoftwareBackend b(8, 4);
  Texture shot;
  // A backend with no finished frame refuses the screenshot instead of handing out an empty
  // picture.
  EXPECT_FALSE(b.Screenshot(shot)) << "no frame yet";
  b.BeginFrame(Color::black);
  // Two pixels wide and one high in the bottom-left corner. The red row is not symmetric, so a PNG
  // written or read upside down would put it in row 3 and fail the last two checks.
  b.Draw(Quad({0, 0, 2, 1}, Color::red));
  b.EndFrame();
  ASSERT_TRUE(b.Screenshot(shot));
  EXPECT_EQ(shot.GetPixel(0, 0), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(shot.GetPixel(0, 3), kBlack);
  testsupport::ScopedTempDir dir;
  ASSERT_TRUE(b.SavePng(dir / "frame.png").Ok());
  auto back = LoadImageFile(dir / "frame.png");
  ASSERT_TRUE(back.Ok());
  EXPECT_EQ(back.Value().GetPixel(1, 0), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(back.Value().GetPixel(1, 3), kBlack);
}

TEST_F(RenderSoftwareTest, RectangleFastPathMatchesTheTrianglePath) {
  // The same textured, tinted, translucent rectangle as a plain quad (filled as a rectangle) and
  // with its triangles listed another way (filled triangle by triangle).
  auto tex = std::make_shared<Texture>(5, 3);
  // Neighbouring texels differ in red, green and alpha, so a small shift in sampling changes the
  // result. The largest values are 4 * 60, 2 * 120 and 80 + 4 * 40, all 240, so the casts to 8
  // bits lose nothing.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      tex->SetPixel(x, y,
                    Rgba{static_cast<std::uint8_t>(x * 60), static_cast<std::uint8_t>(y * 120), 200,
                         static_cast<std::uint8_t>(80 + x * 40)});
  DrawItem rect = Quad({1.3f, 2.7f, 13.1f, 9.4f}, Color{0.9f, 0.6f, 1, 0.8f}, tex);
  DrawItem tris = rect;
  // Splits the rectangle along the diagonal from vertex 1 to vertex 3. Texture coordinates run
  // evenly over a rectangle, so the choice of diagonal must not change the picture.
  tris.mesh.indices = {0, 1, 3, 1, 2, 3};
  Texture a = DrawOne(rect, 16, 16, Color{0.2f, 0.3f, 0.4f, 1});
  Texture b = DrawOne(tris, 16, 16, Color{0.2f, 0.3f, 0.4f, 1});
  // The tolerance of 2 leaves room for rounding, as the two paths need not do their arithmetic in
  // the same order.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_TRUE(Near(a.GetPixel(x, y), b.GetPixel(x, y), 2)) << x << "," << y;
}

// Feeds identical frames to an immediate and a deferred backend. The items are temporaries that
// are gone after each Draw, so the deferred one must hold on to what it needs until somebody reads
// the frame.
TEST_F(RenderSoftwareTest, DeferredModeRasterisesOnlyFramesThatAreRead) {
  SoftwareBackend now(16, 16), later(16, 16);
  later.SetDeferred(true);
  auto tex = std::make_shared<Texture>(4, 4, Rgba{0, 128, 255, 255});
  for (int frame = 0; frame < 3; ++frame)
    for (SoftwareBackend* b : {&now, &later}) {
      b->BeginFrame(Color::black);
      b->Draw(Quad({0, 0, 10, 10}, Color{1, 1, 1, 0.5f}, tex));
      b->Draw(Quad({5, 5, 10, 10}, Color::red));
      b->EndFrame();
    }
  EXPECT_EQ(now.FramesRasterised(), 3);
  EXPECT_EQ(later.FramesRasterised(), 0);
  EXPECT_EQ(later.FramesDrawn(), 3);
  Texture shot;
  ASSERT_TRUE(later.Screenshot(shot));
  // Three frames were submitted but one read costs one rasterisation: the two older frames are
  // never turned into pixels.
  EXPECT_EQ(later.FramesRasterised(), 1);
  // Exact equality, without a tolerance: deferring may change when the work is done but not its
  // result.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(shot.GetPixel(x, y), now.Frame().GetPixel(x, y)) << x << "," << y;
  later.Frame();
  EXPECT_EQ(later.FramesRasterised(), 1) << "read twice, drawn once";
}

TEST_F(RenderSoftwareTest, BadIndicesAndDegenerateTrianglesAreIgnored) {
  DrawItem item;
  item.mesh.vertices = {
      {{0, 0}, {}, Color::black}, {{0, 16}, {}, Color::black}, {{16, 16}, {}, Color::black}};
  // Index 7 is past the three vertices, and 0, 0, 1 has no area. The last triangle is valid, so it
  // also shows that a bad one is skipped without dropping the rest of the mesh.
  item.mesh.indices = {0, 1, 7, 0, 0, 1, 0, 1, 2};
  Texture f = DrawOne(item);
  // The valid triangle covers the half above the diagonal y = x: (2, 12) lies inside it and (12,
  // 2) outside.
  EXPECT_EQ(f.GetPixel(2, 12), kBlack);
  EXPECT_EQ(f.GetPixel(12, 2), kWhite);
}

}  // namespace
}  // namespace platform
