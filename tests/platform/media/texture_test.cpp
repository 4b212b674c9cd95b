/*
 * Exercises Texture as a grid of pixels whose row 0 is the bottom one, while its byte form runs
 * from the top row down, and checks that the two convert into each other without loss. The other
 * tests pin the edges: coordinates outside the grid, sizes and buffers that do not fit, and the
 * version number that stands for the content.
 */
#include "platform/media/texture.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

namespace platform {
namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 128};

TEST(MediaTexture, PixelZeroIsBottomLeftAndTopDownBytesStartWithTheTopRow) {
  Texture texture(3, 2);
  texture.SetPixel(0, 0, kRed);    // bottom left
  texture.SetPixel(2, 1, kGreen);  // top right
  EXPECT_EQ(texture.Pixels()[0], kRed);
  // The index is y * width + x, so (2, 1) in a texture 3 wide is 5, the last pixel.
  EXPECT_EQ(texture.Pixels()[1 * 3 + 2], kGreen);

  const std::vector<std::uint8_t> bytes = texture.TopDownRgba();
  ASSERT_EQ(bytes.size(), 3u * 2u * 4u);
  // Top row first: the green pixel is the last of the first row, the red one the first of the second.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 8, bytes.begin() + 12),
            (std::vector<std::uint8_t>{0, 255, 0, 255}));
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 12, bytes.begin() + 16),
            (std::vector<std::uint8_t>{255, 0, 0, 255}));

  // The way back must undo the row flip; a conversion that flipped in one direction alone would
  // swap the two rows here.
  const Texture back = Texture::FromTopDownRgba(3, 2, bytes);
  EXPECT_EQ(back.GetPixel(0, 0), kRed);
  EXPECT_EQ(back.GetPixel(2, 1), kGreen);
  EXPECT_EQ(std::vector<Rgba>(back.Pixels().begin(), back.Pixels().end()),
            std::vector<Rgba>(texture.Pixels().begin(), texture.Pixels().end()));
}

TEST(MediaTexture, ReadsOutsideClampToTheEdgeAndWritesOutsideAreIgnored) {
  Texture texture(2, 2, kBlue);
  texture.SetPixel(1, 1, kRed);
  // (5, 9) clamps to (1, 1), the red corner, and (-3, -1) to (0, 0), which still holds the fill
  // colour.
  EXPECT_EQ(texture.GetPixel(5, 9), kRed);
  EXPECT_EQ(texture.GetPixel(-3, -1), kBlue);

  const std::uint64_t before = texture.Version();
  for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {100, 100}}) {
    texture.SetPixel(x, y, kGreen);
  }
  EXPECT_EQ(texture.Version(), before);
  for (const Rgba& pixel : texture.Pixels()) EXPECT_NE(pixel, kGreen);

  // An empty texture has no edge to clamp to, so the read yields a default pixel.
  EXPECT_EQ(Texture().GetPixel(0, 0), Rgba{});
}

TEST(MediaTexture, SizesAreChecked) {
  EXPECT_THROW(Texture(-1, 4), std::invalid_argument);
  EXPECT_THROW(Texture(4, Texture::kMaxSide + 1), std::invalid_argument);
  EXPECT_TRUE(Texture(0, 7).Empty());
  EXPECT_EQ(Texture(0, 7).Width(), 0);

  Texture texture(2, 2);
  const std::vector<Rgba> three(3, kRed);
  EXPECT_THROW(texture.SetPixels(three), std::invalid_argument);
  // 2 * 2 pixels of 4 bytes need 16, so 15 is one short.
  const std::vector<std::uint8_t> short_bytes(15, 0);
  EXPECT_THROW(Texture::FromTopDownRgba(2, 2, short_bytes), std::invalid_argument);
}

TEST(MediaTexture, VersionChangesWithTheContentAndNeverRepeats) {
  EXPECT_EQ(Texture().Version(), 0u);

  Texture texture(4, 4);
  const std::uint64_t created = texture.Version();
  EXPECT_NE(created, 0u);
  EXPECT_EQ(texture.Version(), created) << "reading does not change the version";

  // insert().second is false for a value already in the set, so a version is compared with all
  // earlier ones, not just the last.
  std::set<std::uint64_t> seen{created};
  texture.SetPixel(1, 1, kRed);
  EXPECT_TRUE(seen.insert(texture.Version()).second);
  texture.Fill(kGreen);
  EXPECT_TRUE(seen.insert(texture.Version()).second);
  const std::vector<Rgba> pixels(16, kBlue);
  texture.SetPixels(pixels);
  EXPECT_TRUE(seen.insert(texture.Version()).second);
  // The write goes through the returned range and not through a setter, yet a new version must
  // show.
  texture.MutablePixels()[3] = kRed;
  EXPECT_TRUE(seen.insert(texture.Version()).second);

  // A copy shows the same content under the same version; copies edited apart part ways.
  Texture copy = texture;
  EXPECT_EQ(copy.Version(), texture.Version());
  copy.SetPixel(0, 0, kGreen);
  texture.SetPixel(0, 0, kRed);
  // Both edits start from the same version. A counter kept per texture would step both to the same
  // number, and the second insert would fail.
  EXPECT_TRUE(seen.insert(copy.Version()).second);
  EXPECT_TRUE(seen.insert(texture.Version()).second);
  EXPECT_EQ(copy.GetPixel(0, 0), kGreen);
  EXPECT_EQ(texture.GetPixel(0, 0), kRed);
}

}  // namespace
}  // namespace platform
