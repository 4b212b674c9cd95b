/*
 * Builds sprites from JSON descriptors, from files on disk and from textures already in memory,
 * then checks their pixels and slicing data. Descriptor tests pass JSON text straight to the
 * parser, while file tests write into a temporary folder first. Failures are expected to return a
 * null sprite, and for descriptors the captured log must also hold an error naming the cause. Rows
 * count from the bottom, so the highest y is the top of a picture.
 */
#include "platform/render/sprite_loader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "support/temp_dir.h"
#include "platform/media/image_codec.h"
#include "platform/render/render_fixtures.h"

namespace platform {
namespace {

using rendertest::Near;

// Silences the log's echo for the length of a test, since many cases provoke errors on purpose.
// The echo switch is shared by the process, so the destructor turns it on again. Messages still
// reach the capture, which the tests query.
class RenderSpriteTest : public ::testing::Test {
 protected:
  RenderSpriteTest() { Log::SetEchoToStderr(false); }
  ~RenderSpriteTest() override { Log::SetEchoToStderr(true); }
  // The second argument is the sprite's name. It comes back as the name field and in the error
  // text "sprite 'test'".
  static std::shared_ptr<Sprite> From(const std::string& json) {
    return SpriteFromDescriptorText(json, "test");
  }
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before a loader opens it.
  static void Write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }
  LogCapture logs;
};

TEST_F(RenderSpriteTest, RoundedRectHasTransparentAntiAliasedCornersAndASolidInside) {
  auto s =
      From(R"({"shape": "roundedRect", "width": 40, "height": 20, "cornerRadius": 8, "fill": "#FF8000"})");
  ASSERT_TRUE(s);
  const Texture& t = *s->texture;
  EXPECT_EQ(t.Width(), 40);
  EXPECT_EQ(t.Height(), 20);
  EXPECT_EQ(s->rect, (Rect{0, 0, 40, 20}));
  // The corner arc is centred at (8, 8). The centre of pixel (0, 0) is 7.5 away on both axes,
  // about 10.6 in all, so it lies outside the radius of 8.
  EXPECT_EQ(t.GetPixel(0, 0).a, 0) << "corner outside the radius";
  EXPECT_EQ(t.GetPixel(39, 19).a, 0);
  EXPECT_EQ(t.GetPixel(20, 10), (Rgba{255, 128, 0, 255}));
  EXPECT_EQ(t.GetPixel(20, 0).a, 255) << "straight edges are full to the border";
  EXPECT_EQ(t.GetPixel(0, 10).a, 255);
  // Somewhere on the corner arc a pixel is partly covered: the edge is anti-aliased.
  int partial = 0;
  // Looks only at the 8 by 8 box that holds one corner arc, as partial alpha is expected nowhere
  // else on this shape.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) partial += t.GetPixel(x, y).a > 0 && t.GetPixel(x, y).a < 255;
  EXPECT_GE(partial, 4);
  // 9-slice border: the corner radius by default.
  EXPECT_EQ(s->border, (Vector4{8, 8, 8, 8}));
  EXPECT_EQ(s->pivot, Vector2(0.5f, 0.5f));
  EXPECT_EQ(s->pixelsPerUnit, 100);
}

TEST_F(RenderSpriteTest, BorderGradientsAndShapes) {
  auto bordered = From(
      R"({"shape": "rect", "size": [20, 10], "fill": "#FFFFFF", "border": {"width": 2, "color": "#0000FF"}})");
  ASSERT_TRUE(bordered);
  // A width of 2 colours columns 0 and 1, and the fill starts at column 2. With no corner radius
  // given, the slice border takes the border's width.
  EXPECT_EQ(bordered->texture->GetPixel(0, 5), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(bordered->texture->GetPixel(1, 5), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(bordered->texture->GetPixel(2, 5), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(bordered->border, (Vector4{2, 2, 2, 2}));

  // Linear, default direction: `from` at the top, `to` at the bottom.
  auto linear = From(R"({"size": 32, "gradient": {"type": "linear", "from": "#FF0000", "to": "#0000FF"}})");
  ASSERT_TRUE(linear);
  // Colour is taken at pixel centres, so the ends are not quite pure. Row 31 is at 31.5 / 32 =
  // 0.984 of the height, which gives red 251 and blue 4.
  EXPECT_TRUE(Near(linear->texture->GetPixel(16, 31), {251, 0, 4, 255}, 4));
  EXPECT_TRUE(Near(linear->texture->GetPixel(16, 0), {4, 0, 251, 255}, 4));
  auto sideways =
      From(R"({"size": 32, "gradient": {"type": "linear", "from": "#FF0000", "to": "#0000FF", "angle": 0}})");
  // Angle 0 runs from left to right, so `from` is at column 0 and `to` at column 31.
  EXPECT_GT(sideways->texture->GetPixel(0, 16).r, 240);
  EXPECT_GT(sideways->texture->GetPixel(31, 16).b, 240);

  auto radial = From(
      R"({"shape": "circle", "size": 33, "gradient": {"type": "radial", "from": "#FFFFFF", "to": "#000000"}})");
  ASSERT_TRUE(radial);
  EXPECT_GT(radial->texture->GetPixel(16, 16).r, 240);
  // The odd size of 33 puts the centre of pixel 16 exactly in the middle, at 16.5. Row 1 is 15
  // away from it, so a ramp ending at the rim leaves 255 * (1 - 15 / 16.5) = 23, below the limit
  // of 30.
  EXPECT_LT(radial->texture->GetPixel(16, 1).r, 30);
  EXPECT_EQ(radial->texture->GetPixel(0, 0).a, 0);
  EXPECT_EQ(radial->border, Vector4{}) << "circles are not sliced";

  auto ellipse = From(R"({"shape": "ellipse", "width": 40, "height": 10, "fill": "#00FF00"})");
  ASSERT_TRUE(ellipse);
  EXPECT_EQ(ellipse->texture->GetPixel(20, 5).a, 255);
  // For the centre (1.5, 5.5) the ellipse sum is (18.5 / 20)^2 + (0.5 / 5)^2 = 0.87, inside. For
  // pixel (2, 0) it is 0.77 + 0.81 = 1.58, outside.
  EXPECT_EQ(ellipse->texture->GetPixel(1, 5).a, 255) << "ends touch the box";
  EXPECT_EQ(ellipse->texture->GetPixel(2, 0).a, 0);

  auto glossy = From(R"({"size": 20, "fill": "#0000FF", "gloss": 1})");
  EXPECT_GT(glossy->texture->GetPixel(10, 18).r, 100) << "sheen at the top";
  EXPECT_EQ(glossy->texture->GetPixel(10, 2), (Rgba{0, 0, 255, 255}));
}

TEST_F(RenderSpriteTest, DescriptorFieldsOverrideTheDefaults) {
  auto s = From(
      R"({"size": 30, "cornerRadius": 6, "sliceBorder": [1, 2, 3, 4], "pivot": [0, 1], "pixelsPerUnit": 50})");
  ASSERT_TRUE(s);
  // Without sliceBorder the corner radius would give 6 on all four sides. Four different numbers
  // also show that their order is kept.
  EXPECT_EQ(s->border, (Vector4{1, 2, 3, 4}));
  EXPECT_EQ(s->pivot, Vector2(0, 1));
  EXPECT_EQ(s->pixelsPerUnit, 50);
  EXPECT_EQ(s->name, "test");
}

TEST_F(RenderSpriteTest, UnusableDescriptorsGiveNoSpriteAndSayWhy) {
  // The reason is a piece of text that must appear in exactly one error. A descriptor that fails
  // silently, or reports the same problem twice, fails the test.
  struct Case {
    const char* json;
    const char* reason;
  };
  // The 5000 by 10 case has a small area, so it is the single side that is over the limit. The
  // last entry lacks its closing brace and does not parse at all, so the sprite's name is what its
  // message is checked for.
  const Case cases[] = {
      {R"([1, 2])", "JSON object"},
      {R"({"shape": "star"})", "unknown shape"},
      {R"({"width": 0})", "size"},
      {R"({"width": 5000, "height": 10})", "size"},
      {R"({"size": "big"})", "size"},
      {R"({"width": "wide"})", "width"},
      {R"({"fill": "#12"})", "fill"},
      {R"({"gradient": {"type": "conic", "from": "#fff", "to": "#000"}})", "gradient type"},
      {R"({"gradient": {"from": "#fff"}})", "'from' and 'to'"},
      {R"({"border": {"width": 2, "color": 7}})", "border"},
      {R"({"sliceBorder": [1, 2]})", "sliceBorder"},
      {R"({"pivot": "centre"})", "pivot"},
      {R"({"size": 10)", "sprite 'test'"},
  };
  for (const Case& c : cases) {
    // Errors from earlier cases would otherwise be counted again, as several share a reason such
    // as "size".
    logs.Clear();
    EXPECT_FALSE(From(c.json)) << c.json;
    EXPECT_EQ(logs.Count(LogType::Error, c.reason), 1u) << c.json;
  }
}

TEST_F(RenderSpriteTest, FilesLoadAsPicturesOrDescriptors) {
  testsupport::ScopedTempDir dir;
  Texture pic(3, 2, Rgba{10, 20, 30, 255});
  // Marks the top-left pixel: with two rows, row 1 is the top one. A loader that flipped the
  // picture would return it at (0, 0).
  pic.SetPixel(0, 1, {200, 0, 0, 255});
  ASSERT_TRUE(SavePng(pic, dir / "coin.png").Ok());
  auto png = LoadSpriteFile(dir / "coin.png");
  ASSERT_TRUE(png);
  EXPECT_EQ(png->name, "coin");
  EXPECT_EQ(png->rect, (Rect{0, 0, 3, 2}));
  EXPECT_EQ(png->texture->GetPixel(0, 1), (Rgba{200, 0, 0, 255})) << "top-left stays top-left";

  Write(dir / "panel.json", R"({"shape": "roundedRect", "size": [64, 32], "cornerRadius": 10})");
  auto panel = LoadSpriteFile(dir / "panel.json");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->texture->Width(), 64);

  // A descriptor may give a picture beside it a pivot and 9-slice border...
  Write(dir / "coin_sliced.json", R"({"image": "coin.png", "sliceBorder": [1, 0, 1, 0], "pivot": [0.5, 0]})");
  // The image path is resolved from the descriptor's own folder, not from the working directory.
  auto sliced = LoadSpriteFile(dir / "coin_sliced.json");
  ASSERT_TRUE(sliced);
  EXPECT_EQ(sliced->border, (Vector4{1, 0, 1, 0}));
  EXPECT_EQ(sliced->texture->GetPixel(0, 1), (Rgba{200, 0, 0, 255}));
  // ...but never a file outside its folder.
  std::filesystem::create_directories(dir / "sub");
  // coin.png does exist one folder up, so the first case can only fail because of the path rule
  // and not because of a missing file. The second covers absolute paths.
  for (const char* bad : {R"({"image": "../coin.png"})", R"({"image": "/etc/passwd"})"}) {
    Write(dir / "sub" / "escape.json", bad);
    logs.Clear();
    EXPECT_FALSE(LoadSpriteFile(dir / "sub" / "escape.json")) << bad;
    EXPECT_EQ(logs.Count(LogType::Error, "outside"), 1u);
  }
  EXPECT_FALSE(LoadSpriteFile(dir / "missing.png"));
  Write(dir / "broken.png", "not a png");
  EXPECT_FALSE(LoadSpriteFile(dir / "broken.png"));
}

TEST_F(RenderSpriteTest, RuntimeSpriteOverATextureRect) {
  auto tex = std::make_shared<Texture>(64, 32);
  // Cuts the second 16-pixel cell out of a 64 by 32 sheet.
  auto s = MakeSprite(tex, {16, 0, 16, 16}, {0, 0}, 32, {2, 2, 2, 2}, "cell");
  ASSERT_TRUE(s);
  // The sprite shares the texture and does not copy it, so many cells can use one sheet.
  EXPECT_EQ(s->texture, tex);
  EXPECT_EQ(s->size(), Vector2(16, 16));
  EXPECT_EQ(s->pixelsPerUnit, 32);
  EXPECT_EQ(MakeSprite(tex)->rect, (Rect{0, 0, 64, 32}));
  // A negative scale is replaced by 100, the value descriptors also get by default. A missing
  // texture has no such fallback and gives no sprite.
  EXPECT_EQ(MakeSprite(tex, {}, {0.5f, 0.5f}, -1)->pixelsPerUnit, 100) << "a bad scale falls back";
  EXPECT_FALSE(MakeSprite(nullptr));
}

}  // namespace
}  // namespace platform
