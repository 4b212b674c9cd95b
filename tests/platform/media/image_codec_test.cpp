/*
 * Drives the image codec from both ends: textures are encoded and decoded again, and files written
 * by SDL_image or assembled byte by byte are decoded and compared pixel by pixel. Textures count
 * rows from the bottom while picture files start at the top, so tests that compare against file
 * layout flip the row. The remaining tests feed in damaged or oversized input and expect an error
 * result instead of a texture.
 */
#include "platform/media/image_codec.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "media_fixtures.h"

namespace platform {
namespace {

using media_test::Bytes;

// A picture whose every pixel differs, with an alpha ramp.
Texture Pattern(int width, int height) {
  Texture texture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Pixel (6, 4) becomes (120, 120, 24, 209). In larger patterns the casts wrap, for example x
      // = 13 gives 260 and is stored as 4, which does no harm because the tests compare against
      // the texture itself and not the formula.
      texture.SetPixel(x, y,
                       Rgba{static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 30),
                            static_cast<std::uint8_t>(x * y), static_cast<std::uint8_t>(255 - x - y * 10)});
    }
  }
  return texture;
}

// Yields a signature and an IHDR chunk with nothing after it, so a caller can claim any dimensions
// without supplying pixels. Both are stored high byte first: 100000 becomes 00 01 86 A0.
Bytes PngSignatureAndHeader(std::uint32_t width, std::uint32_t height) {
  Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (std::uint32_t v : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(v >> shift));
  }
  for (std::uint8_t b : {8, 6, 0, 0, 0, 0, 0, 0, 0}) png.push_back(b);  // depth, RGBA, methods, CRC
  return png;
}

TEST(MediaImage, PngRoundTripKeepsEveryPixelAndItsPlace) {
  const Texture original = Pattern(7, 5);
  auto png = EncodePng(original);
  ASSERT_TRUE(png.Ok()) << png.Error();
  EXPECT_EQ(DetectImageFormat(png.Value()), ImageFormat::Png);

  auto decoded = DecodeImage(png.Value());
  ASSERT_TRUE(decoded.Ok()) << decoded.Error();
  const Texture& texture = decoded.Value();
  ASSERT_EQ(texture.Width(), 7);
  ASSERT_EQ(texture.Height(), 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) EXPECT_EQ(texture.GetPixel(x, y), original.GetPixel(x, y)) << x << "," << y;
  }
}

TEST(MediaImage, TheTopRowOfTheFileIsTheTopRowOfTheTexture) {
  // Written with SDL directly: top-left pixel red, everything else black.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 255));
  SDL_Rect topLeft{0, 0, 1, 1};
  SDL_FillRect(surface, &topLeft, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
  media_test::TempDir dir;
  const auto path = dir.Path() / "corner.png";
  ASSERT_EQ(IMG_SavePNG(surface, path.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(surface);

  auto texture = LoadImageFile(path);
  ASSERT_TRUE(texture.Ok()) << texture.Error();
  // In a texture two rows high, the file's top row is y = 1.
  EXPECT_EQ(texture.Value().GetPixel(0, 1), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(texture.Value().GetPixel(0, 0), (Rgba{0, 0, 0, 255}));
}

TEST(MediaImage, PalettedPngTransparencyBecomesAlpha) {
  const std::vector<media_test::PaletteEntry> palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  const Bytes indices = {0, 1, 2, 1, 0, 2};  // 3 x 2, top row first
  struct Case {
    const char* name;
    Bytes alpha;
    std::vector<std::uint8_t> expected;  // alpha of indices 0, 1, 2
  };
  // The alpha list may be shorter than the palette, and entries past its end are opaque: {255, 0}
  // covers indices 0 and 1, so index 2 is expected at 255.
  const std::vector<Case> cases = {
      {"no transparency", {}, {255, 255, 255}},
      {"one transparent index", {255, 0}, {255, 0, 255}},
      {"translucent entries", {128, 0, 30}, {128, 0, 30}},
  };
  for (const Case& c : cases) {
    auto texture = DecodeImage(media_test::PalettedPng(3, 2, palette, c.alpha, indices));
    ASSERT_TRUE(texture.Ok()) << c.name << ": " << texture.Error();
    for (int row = 0; row < 2; ++row) {
      for (int x = 0; x < 3; ++x) {
        const std::uint8_t index = indices[static_cast<std::size_t>(row * 3 + x)];
        const Rgba pixel = texture.Value().GetPixel(x, 1 - row);
        EXPECT_EQ(pixel.a, c.expected[index]) << c.name << " at " << x << "," << row;
        // Colour is compared only where something is visible; a fully transparent pixel may come
        // back with any colour.
        if (pixel.a != 0) {
          EXPECT_EQ(pixel.r, palette[index].r) << c.name;
          EXPECT_EQ(pixel.b, palette[index].b) << c.name;
        }
      }
    }
  }
}

TEST(MediaImage, JpegDecodes) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 40, 255));
  media_test::TempDir dir;
  const auto path = dir.Path() / "flat.jpg";
  ASSERT_EQ(IMG_SaveJPG(surface, path.string().c_str(), 95), 0) << IMG_GetError();
  SDL_FreeSurface(surface);

  auto texture = LoadImageFile(path);
  ASSERT_TRUE(texture.Ok()) << texture.Error();
  EXPECT_EQ(texture.Value().Width(), 16);
  EXPECT_EQ(texture.Value().Height(), 8);
  const Rgba centre = texture.Value().GetPixel(8, 4);
  // JPEG is lossy, so the colour may drift by up to 8 even in a flat picture. Alpha must be
  // exactly 255 because the format stores none.
  EXPECT_NEAR(centre.r, 200, 8);
  EXPECT_NEAR(centre.g, 40, 8);
  EXPECT_EQ(centre.a, 255);
}

TEST(MediaImage, BadPicturesFailWithoutATexture) {
  auto png = EncodePng(Pattern(16, 16));
  ASSERT_TRUE(png.Ok());
  Bytes cut(png.Value().begin(), png.Value().begin() + static_cast<std::ptrdiff_t>(png.Value().size() / 2));
  Bytes corrupt = png.Value();
  // Scrambling starts after the signature and IHDR chunk, which take 33 bytes, and stops before
  // the final 12, the size of an empty IEND chunk. The header therefore still reads as a valid 16
  // x 16 picture, and the failure has to come from what follows it.
  for (std::size_t i = 40; i < corrupt.size() - 12; ++i) corrupt[i] ^= 0x5A;

  struct Case {
    const char* name;
    Bytes bytes;
  };
  // The entries run from bytes that are no picture at all to headers that look plausible but claim
  // too much. In the last one EA 60 is 60000, given once for the height and once for the width.
  const std::vector<Case> cases = {
      {"empty", {}},
      {"text", {'h', 'e', 'l', 'l', 'o'}},
      {"gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}},
      {"png signature only", Bytes(png.Value().begin(), png.Value().begin() + 8)},
      {"png cut in half", cut},
      {"png with scrambled data", corrupt},
      {"png header claiming 100000 x 100000", PngSignatureAndHeader(100000, 100000)},
      {"png header claiming 0 x 10", PngSignatureAndHeader(0, 10)},
      {"jpeg markers only", {0xFF, 0xD8, 0xFF, 0xD9}},
      {"jpeg frame of 60000 x 60000",
       {0xFF, 0xD8, 0xFF, 0xC0, 0, 17, 8, 0xEA, 0x60, 0xEA, 0x60, 3, 1, 0x11, 0}},
  };
  for (const Case& c : cases) {
    auto texture = DecodeImage(c.bytes);
    EXPECT_FALSE(texture.Ok()) << c.name;
    EXPECT_FALSE(texture.Error().empty()) << c.name;
    // A failed result holds no texture, and asking for it must throw instead of handing back an
    // empty one.
    EXPECT_THROW((void)texture.Value(), std::logic_error) << c.name;
  }
}

TEST(MediaImage, LimitsApplyBeforeDecoding) {
  auto png = EncodePng(Pattern(40, 10));
  ASSERT_TRUE(png.Ok());
  // The first limit bounds a side and the second the pixel count. At 40 x 10 = 400 pixels both are
  // met exactly and accepted; lowering either by one is enough to refuse the picture.
  EXPECT_TRUE(DecodeImage(png.Value(), ImageLimits{40, 400}).Ok());
  EXPECT_FALSE(DecodeImage(png.Value(), ImageLimits{39, 400}).Ok());
  EXPECT_FALSE(DecodeImage(png.Value(), ImageLimits{40, 399}).Ok());
}

TEST(MediaImage, SavePngWritesAFileThatLoadsBack) {
  media_test::TempDir dir;
  const auto path = dir.Path() / "shot.png";
  const Texture original = Pattern(3, 3);
  ASSERT_TRUE(SavePng(original, path).Ok());
  // No partial file may remain beside the finished one after a successful save.
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "shot.png.part"));
  auto loaded = LoadImageFile(path);
  ASSERT_TRUE(loaded.Ok()) << loaded.Error();
  EXPECT_EQ(loaded.Value().GetPixel(2, 0), original.GetPixel(2, 0));

  EXPECT_FALSE(SavePng(Texture(), dir.Path() / "empty.png").Ok());
  // Saving does not create missing directories, so this has to report an error.
  EXPECT_FALSE(SavePng(original, dir.Path() / "missing" / "shot.png").Ok());
  EXPECT_FALSE(LoadImageFile(dir.Path() / "absent.png").Ok());
}

}  // namespace
}  // namespace platform
