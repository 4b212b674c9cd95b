// A small scene drawn by the software renderer against a stored picture, compared per channel with
// a tolerance. Set BG_UPDATE_GOLDEN=1 to write the picture again after a deliberate change (then
// look at it before keeping it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/media/image_codec.h"
#include "platform/render/render_fixtures.h"
#include "platform/render/software_backend.h"
#include "platform/render/sprite_loader.h"

namespace platform {
namespace {

using rendertest::MaterialOf;
using rendertest::Quad;

// The environment variable wins over the path compiled in through the macro of the same name, so a
// built test can be pointed at another source tree.
std::filesystem::path GoldenDir() {
  const char* env = std::getenv("BG_SOURCE_DIR");
  std::filesystem::path root = env ? env : BG_SOURCE_DIR;
  return root / "tests/platform/render/golden";
}

// Submits the items to a queue with explicit sort keys and returns the frame once the queue has
// been flushed. The same function feeds both the update and the comparison, so the stored picture
// and the checked one come from the same scene.
Texture DrawScene() {
  SoftwareBackend b(64, 48);
  RenderQueue q;
  auto panel = SpriteFromDescriptorText(
      R"({"shape": "roundedRect", "size": [56, 40], "cornerRadius": 10,
          "gradient": {"type": "linear", "from": "#FFFFFF", "to": "#BBDEFB"}, "border": {"width": 3, "color": "#1E88E5"}})");
  auto bubble = SpriteFromDescriptorText(
      R"({"shape": "circle", "size": 20, "gradient": {"type": "radial", "from": "#FFCDD2", "to": "#C62828",
          "center": [0.35, 0.65]}, "gloss": 0.4})");
  DrawItem back = Quad({4, 4, 56, 40}, Color::white, panel->texture);
  back.key.order = 0;
  q.Submit(back);
  DrawItem b1 = Quad({10, 14, 20, 20}, Color::white, bubble->texture);
  // Both bubbles share order 1, and they do not overlap: one spans x 10 to 30, the other 34 to 54.
  b1.key.order = 1;
  q.Submit(b1);
  DrawItem b2 = Quad({34, 14, 20, 20}, Color::white, bubble->texture, MaterialOf(ShaderKind::Greyscale));
  b2.key.order = 1;
  q.Submit(b2);
  // A translucent strip clipped to the panel's lower half.
  DrawItem strip = Quad({0, 20, 64, 8}, Color{0.1f, 0.6f, 0.2f, 0.6f});
  // The strip covers y 20 to 28 and the clip ends at 24, so only x 8 to 56, y 20 to 24 remains.
  strip.clip = Rect{8, 0, 48, 24};
  strip.key.order = 2;
  q.Submit(strip);
  auto hole = MaterialOf(ShaderKind::HoleCover);
  // This is the centre of the right bubble, 34 + 10 and 14 + 10; the radius of 12 exceeds the
  // bubble's own by 2.
  hole->SetVector("_Center", {44, 24, 0, 0});
  hole->SetFloat("_Radius", 12);
  DrawItem cover = Quad({0, 0, 64, 48}, Color{0, 0, 0, 0.5f}, nullptr, hole);
  cover.key.overlay = 1;  // submitted first, drawn last
  q.Submit(cover);
  q.Flush(b, Color{0.95f, 0.9f, 0.8f, 1});
  return b.Frame();
}

TEST(RenderGoldenTest, SmallSceneMatchesTheStoredPicture) {
  Texture frame = DrawScene();
  auto path = GoldenDir() / "scene.png";
  if (const char* update = std::getenv("BG_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    ASSERT_TRUE(SavePng(frame, path).Ok());
    // Skipping ends the test here, so a run that only wrote the picture is not reported as a
    // passed comparison.
    GTEST_SKIP() << "wrote " << path;
  }
  auto golden = LoadImageFile(path);
  ASSERT_TRUE(golden.Ok()) << path << ": " << golden.Error();
  // Sizes must match before the loop, which reads both pictures at the same coordinates.
  ASSERT_EQ(golden.Value().Width(), frame.Width());
  ASSERT_EQ(golden.Value().Height(), frame.Height());
  int bad = 0;
  for (int y = 0; y < frame.Height(); ++y)
    for (int x = 0; x < frame.Width(); ++x)
      if (!rendertest::Near(frame.GetPixel(x, y), golden.Value().GetPixel(x, y), 3)) {
        // Every mismatch is counted but only the first five are printed, so a wholly different
        // picture does not flood the output.
        if (++bad <= 5)
          ADD_FAILURE() << "at " << x << "," << y << ": "
                        << rendertest::Near(frame.GetPixel(x, y), golden.Value().GetPixel(x, y), 3).message();
      }
  EXPECT_EQ(bad, 0);
}

}  // namespace
}  // namespace platform
