#include "platform/media/gif.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "media_fixtures.h"

namespace platform {
namespace {

using media_test::Bytes;
using media_test::GifFrameSpec;
using media_test::GifSpec;
using media_test::SolidFrame;
using media_test::WriteGif;

constexpr Rgba kClear{};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 255, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

const std::vector<GifColorType> kPalette = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

// Reads a frame the way the file is laid out: (column, row) with row 0 at the top.
Rgba At(const GifAnimation& animation, std::size_t frame, int column, int row) {
  return animation.frames.at(frame).image.GetPixel(column, animation.height - 1 - row);
}

GifAnimation Decode(const Bytes& bytes, const GifLimits& limits = {}) {
  auto result = DecodeGif(bytes, limits);
  EXPECT_TRUE(result.Ok()) << result.Error();
  return result.Ok() ? std::move(result).Value() : GifAnimation{};
}

TEST(MediaGif, EachDisposalModeShapesTheNextFrame) {
  // A red 4x4 frame, then a green 2x2 square at (1, 1) with the mode under test, then a blue pixel
  // at (3, 3) outside the square. The third frame shows what the mode left behind.
  struct Case {
    const char* name;
    int disposal;
    Rgba squareAfter;
  };
  const std::vector<Case> cases = {
      {"unspecified", DISPOSAL_UNSPECIFIED, kGreen},
      {"none", DISPOSE_DO_NOT, kGreen},
      {"background (to transparent)", DISPOSE_BACKGROUND, kClear},
      {"previous", DISPOSE_PREVIOUS, kRed},
  };
  for (const Case& c : cases) {
    GifSpec spec{
        4,
        4,
        kPalette,
        std::nullopt,
        {SolidFrame(0, 0, 4, 4, 1), SolidFrame(1, 1, 2, 2, 2, c.disposal), SolidFrame(3, 3, 1, 1, 3)}};
    const GifAnimation animation = Decode(WriteGif(spec));
    ASSERT_EQ(animation.frames.size(), 3u) << c.name;
    EXPECT_EQ(At(animation, 1, 1, 1), kGreen) << c.name << ": the square is drawn in its own frame";
    EXPECT_EQ(At(animation, 1, 0, 0), kRed) << c.name;
    for (auto [x, y] : std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {1, 2}, {2, 2}}) {
      EXPECT_EQ(At(animation, 2, x, y), c.squareAfter) << c.name << " at " << x << "," << y;
    }
    EXPECT_EQ(At(animation, 2, 0, 0), kRed) << c.name << ": outside the square nothing changes";
    EXPECT_EQ(At(animation, 2, 3, 3), kBlue) << c.name;
  }
}

TEST(MediaGif, PreviousRestoresAcrossSeveralFramesAndBackgroundOnTheFirstFrameClears) {
  // Frame 0 (background): red everywhere, then cleared. Frame 1 (none): green pixel (0, 0).
  // Frames 2 and 3 (previous): blue pixels that must not accumulate. Frame 4 (none): white (3, 0).
  GifSpec spec{4,
               1,
               kPalette,
               std::nullopt,
               {SolidFrame(0, 0, 4, 1, 1, DISPOSE_BACKGROUND), SolidFrame(0, 0, 1, 1, 2, DISPOSE_DO_NOT),
                SolidFrame(1, 0, 1, 1, 3, DISPOSE_PREVIOUS), SolidFrame(2, 0, 1, 1, 3, DISPOSE_PREVIOUS),
                SolidFrame(3, 0, 1, 1, 1)}};
  const GifAnimation animation = Decode(WriteGif(spec));
  ASSERT_EQ(animation.frames.size(), 5u);
  EXPECT_EQ(At(animation, 1, 1, 0), kClear) << "the first frame's background disposal cleared it";
  EXPECT_EQ(At(animation, 1, 0, 0), kGreen);
  EXPECT_EQ(At(animation, 3, 1, 0), kClear) << "frame 2 was undone before frame 3";
  EXPECT_EQ(At(animation, 3, 2, 0), kBlue);
  const std::vector<Rgba> last = {kGreen, kClear, kClear, kRed};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(At(animation, 4, x, 0), last[static_cast<std::size_t>(x)]) << x;
}

TEST(MediaGif, TransparentIndexKeepsWhatIsBelow) {
  GifFrameSpec holes = SolidFrame(0, 0, 3, 1, 2);
  holes.indices = {2, 0, 2};
  holes.transparentIndex = 0;
  GifFrameSpec opaqueZero = SolidFrame(0, 0, 1, 1, 0);  // index 0 is black when not transparent
  const GifAnimation animation =
      Decode(WriteGif(GifSpec{3, 1, kPalette, std::nullopt, {SolidFrame(0, 0, 3, 1, 1), holes, opaqueZero}}));
  ASSERT_EQ(animation.frames.size(), 3u);
  EXPECT_EQ(At(animation, 1, 0, 0), kGreen);
  EXPECT_EQ(At(animation, 1, 1, 0), kRed);
  EXPECT_EQ(At(animation, 1, 2, 0), kGreen);
  EXPECT_EQ(At(animation, 2, 0, 0), (Rgba{0, 0, 0, 255}));

  // A lone frame with transparency leaves the screen transparent there.
  const GifAnimation alone = Decode(WriteGif(GifSpec{3, 1, kPalette, std::nullopt, {holes}}));
  EXPECT_EQ(At(alone, 0, 1, 0), kClear);
}

TEST(MediaGif, LocalColourTablesOverrideTheGlobalOne) {
  GifFrameSpec local = SolidFrame(1, 0, 1, 1, 1);
  local.localColours = {{0, 0, 0}, {255, 255, 255}};
  const GifAnimation animation =
      Decode(WriteGif(GifSpec{2, 1, kPalette, std::nullopt, {SolidFrame(0, 0, 1, 1, 1), local}}));
  EXPECT_EQ(At(animation, 1, 0, 0), kRed);
  EXPECT_EQ(At(animation, 1, 1, 0), kWhite);

  // No global table at all: every frame brings its own.
  GifFrameSpec onlyLocal = SolidFrame(0, 0, 2, 1, 1);
  onlyLocal.localColours = {{0, 0, 0}, {0, 0, 255}};
  const GifAnimation localOnly = Decode(WriteGif(GifSpec{2, 1, {}, std::nullopt, {onlyLocal}}));
  EXPECT_EQ(At(localOnly, 0, 1, 0), kBlue);

  // giflib's encoder refuses to write a frame without any table, so this one is spelt out: a 2x1
  // screen without a global table, one frame without a local one, two pixels of index 1.
  const Bytes noTable = {'G',  'I', 'F',  '8',  '9', 'a', 2, 0, 1, 0,    0x00, 0, 0,  // screen, no table
                         0x2C, 0,   0,    0,    0,   2,   0, 1, 0, 0x00,              // frame, no table
                         2,    2,   0x4C, 0x0A, 0,                                    // codes: clear 1 1 end
                         0x3B};
  auto none = DecodeGif(noTable);
  EXPECT_FALSE(none.Ok());
  EXPECT_NE(none.Error().find("colour table"), std::string::npos) << none.Error();
}

TEST(MediaGif, FramesAreClippedToTheScreen) {
  GifFrameSpec overhang = SolidFrame(2, 3, 5, 4, 3);
  const GifAnimation animation = Decode(WriteGif(GifSpec{4, 4, kPalette, std::nullopt, {overhang}}));
  ASSERT_EQ(animation.frames.size(), 1u);
  EXPECT_EQ(animation.frames[0].image.Width(), 4);
  EXPECT_EQ(animation.frames[0].image.Height(), 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(At(animation, 0, x, y), x >= 2 && y >= 3 ? kBlue : kClear) << x << "," << y;
  }

  // Entirely off screen, and a background disposal of it, touch nothing.
  GifSpec away{2,
               2,
               kPalette,
               std::nullopt,
               {SolidFrame(0, 0, 2, 2, 1), SolidFrame(10, 10, 3, 3, 2, DISPOSE_BACKGROUND),
                SolidFrame(0, 0, 1, 1, 3)}};
  const GifAnimation offscreen = Decode(WriteGif(away));
  EXPECT_EQ(At(offscreen, 2, 1, 1), kRed);
  EXPECT_EQ(At(offscreen, 2, 0, 0), kBlue);
}

TEST(MediaGif, InterlacedRowsLandInTheirPlace) {
  GifFrameSpec rows = SolidFrame(0, 0, 1, 10, 0);
  for (int row = 0; row < 10; ++row)
    rows.indices[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(row % 4);
  rows.interlace = true;
  const GifAnimation animation = Decode(WriteGif(GifSpec{1, 10, kPalette, std::nullopt, {rows}}));
  const std::vector<Rgba> byIndex = {{0, 0, 0, 255}, kRed, kGreen, kBlue};
  for (int row = 0; row < 10; ++row) EXPECT_EQ(At(animation, 0, 0, row), byIndex[row % 4]) << row;
}

TEST(MediaGif, DelaysUnderTwentyMillisecondsBecomeOneHundred) {
  struct Case {
    int centiseconds;
    bool controlBlock;
    int expectedMs;
  };
  const std::vector<Case> cases = {{0, true, 100}, {1, true, 100},    {2, true, 20},
                                   {7, true, 70},  {150, true, 1500}, {0, false, 100}};
  GifSpec spec{1, 1, kPalette, std::nullopt, {}};
  for (const Case& c : cases) {
    GifFrameSpec frame = SolidFrame(0, 0, 1, 1, 1);
    frame.delayCentiseconds = c.centiseconds;
    frame.controlBlock = c.controlBlock;
    spec.frames.push_back(frame);
  }
  const GifAnimation animation = Decode(WriteGif(spec));
  ASSERT_EQ(animation.frames.size(), cases.size());
  int total = 0;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(animation.frames[i].delayMs, cases[i].expectedMs) << "case " << i;
    total += cases[i].expectedMs;
  }
  EXPECT_EQ(animation.TotalDurationMs(), total);
}

TEST(MediaGif, LoopingFollowsTheFile) {
  struct Case {
    std::optional<int> loopCount;
    int expected;
  };
  for (const Case& c :
       std::vector<Case>{{std::nullopt, 0}, {0, GifAnimation::kLoopForever}, {3, 3}, {65535, 65535}}) {
    const GifAnimation animation = Decode(WriteGif(
        GifSpec{1, 1, kPalette, c.loopCount, {SolidFrame(0, 0, 1, 1, 1), SolidFrame(0, 0, 1, 1, 2)}}));
    EXPECT_EQ(animation.repeatCount, c.expected) << c.loopCount.value_or(-100);
  }
}

TEST(MediaGif, LimitsRefuseBeforeAllocating) {
  const Bytes wide = WriteGif(GifSpec{5000, 1, kPalette, std::nullopt, {SolidFrame(0, 0, 1, 1, 1)}});
  EXPECT_FALSE(DecodeGif(wide).Ok());
  EXPECT_TRUE(DecodeGif(wide, GifLimits{5000, 10, 10, 1 << 20}).Ok());

  GifSpec three{8,
                8,
                kPalette,
                std::nullopt,
                {SolidFrame(0, 0, 8, 8, 1), SolidFrame(0, 0, 8, 8, 2), SolidFrame(0, 0, 8, 8, 3)}};
  const Bytes bytes = WriteGif(three);
  EXPECT_TRUE(DecodeGif(bytes, GifLimits{8, 8, 3, 3 * 8 * 8 * 4}).Ok());
  EXPECT_FALSE(DecodeGif(bytes, GifLimits{8, 8, 2, 1 << 20}).Ok()) << "frame count";
  EXPECT_FALSE(DecodeGif(bytes, GifLimits{8, 8, 10, 3 * 8 * 8 * 4 - 1}).Ok()) << "total bytes";
  EXPECT_FALSE(DecodeGif(bytes, GifLimits{7, 8, 10, 1 << 20}).Ok()) << "screen width";

  // A frame far larger than any screen allowed, clipped or not, would take long to decode.
  GifSpec huge{4, 4, kPalette, std::nullopt, {SolidFrame(0, 0, 300, 300, 1)}};
  auto refused = DecodeGif(WriteGif(huge), GifLimits{64, 64, 10, 1 << 20});
  EXPECT_FALSE(refused.Ok());
  EXPECT_NE(refused.Error().find("frame size"), std::string::npos) << refused.Error();
}

TEST(MediaGif, DamagedFilesFailWithoutACrash) {
  GifSpec spec{16, 16, kPalette, 0, {}};
  for (int i = 0; i < 3; ++i) {
    GifFrameSpec frame = SolidFrame(0, 0, 16, 16, 0);
    for (std::size_t p = 0; p < frame.indices.size(); ++p)
      frame.indices[p] = static_cast<std::uint8_t>((p * 7 + i) % 4);
    spec.frames.push_back(frame);
  }
  const Bytes whole = WriteGif(spec);
  ASSERT_TRUE(DecodeGif(whole).Ok());

  // Cut everywhere except just before the trailer: each is refused (or, for a cut between records
  // after a full frame, kept with the frames before it).
  int refused = 0;
  for (std::size_t length = 0; length + 1 < whole.size(); ++length) {
    const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    auto result = DecodeGif(cut);
    if (result.Ok()) {
      EXPECT_GE(result.Value().frames.size(), 1u);
      EXPECT_LE(result.Value().frames.size(), 3u);
    } else {
      EXPECT_FALSE(result.Error().empty());
      ++refused;
    }
  }
  EXPECT_GT(refused, static_cast<int>(whole.size()) - 10);

  // Missing only the trailer: every frame is kept, as browsers do.
  const Bytes noTrailer(whole.begin(), whole.end() - 1);
  auto kept = DecodeGif(noTrailer);
  ASSERT_TRUE(kept.Ok()) << kept.Error();
  EXPECT_EQ(kept.Value().frames.size(), 3u);

  // Cut inside the last frame's pixels.
  const Bytes midFrame(whole.begin(), whole.end() - 20);
  EXPECT_FALSE(DecodeGif(midFrame).Ok());

  // Scrambled pixel data: whatever comes out, nothing reads outside its buffers.
  for (std::size_t flip = 60; flip < whole.size(); flip += 13) {
    Bytes scrambled = whole;
    scrambled[flip] ^= 0xA5;
    (void)DecodeGif(scrambled);
  }
  EXPECT_FALSE(DecodeGif(Bytes{'G', 'I', 'F', '8', '9', 'a'}).Ok());
  EXPECT_FALSE(DecodeGif(Bytes{}).Ok());
  const Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  EXPECT_FALSE(DecodeGif(png).Ok());
}

TEST(MediaGif, AFileWithoutFramesFails) {
  auto result = DecodeGif(WriteGif(GifSpec{4, 4, kPalette, 0, {}}));
  EXPECT_FALSE(result.Ok());
}

TEST(MediaGif, LoadsFromAFile) {
  media_test::TempDir dir;
  const Bytes bytes = WriteGif(GifSpec{2, 2, kPalette, std::nullopt, {SolidFrame(0, 0, 2, 2, 2)}});
  const auto path = dir.Path() / "banner.gif";
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  auto animation = LoadGifFile(path);
  ASSERT_TRUE(animation.Ok()) << animation.Error();
  EXPECT_EQ(At(animation.Value(), 0, 1, 1), kGreen);
  EXPECT_FALSE(LoadGifFile(dir.Path() / "absent.gif").Ok());
}

}  // namespace
}  // namespace platform
