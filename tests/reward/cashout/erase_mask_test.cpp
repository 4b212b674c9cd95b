/*
 * Checks erasing in two layers: first the free functions on bare textures, where results are exact
 * pixel counts and points, then the EraseMask component inside an engine stepped frame by frame.
 * Positions are measured from the centre of the picture, so a 200 x 200 cover runs from -100 to
 * 100. The component tests call EraseInit, touch or drag, step some frames and then read the
 * recorded events and the mask's fields. The touch has to precede the steps, since measuring
 * starts with the first erase.
 */
#include "reward/cashout/erase_mask.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/media/texture.h"
#include "platform/ui/graphic.h"
#include "reward/cashout/install.h"
#include "support/engine_fixture.h"

namespace {

using platform::Rgba;
using platform::Texture;
using platform::Vector2;
using reward::cashout::ClearedPercent;
using reward::cashout::DragErasePoints;
using reward::cashout::EraseMask;
using reward::cashout::ErasePoint;

constexpr Rgba kOpaque{200, 120, 40, 255};

int Transparent(const Texture& t) {
  int n = 0;
  for (const Rgba& p : t.Pixels()) n += p.a == 0 ? 1 : 0;
  return n;
}

TEST(ErasePixels, OneTouchClearsTheBrushDiscAndNothingOnTheBorderOrOutside) {
  struct Case {
    int w, h;
    float x, y;
    bool inside;
    int cleared;
  };
  const std::vector<Case> cases{
      {200, 200, 0, 0, true, 7843},
      // The strict border: x = -w/2 and y = h/2 are outside.
      {200, 200, -100, 0, false, 0},
      {200, 200, 0, 100, false, 0},
      {200, 200, 250, 0, false, 0},
      // Near the right and top edges only the part on the picture is cleared.
      {200, 200, 99.5f, 99.5f, true, 0},
      // An odd width: the halves truncate, so pixel 0 sits at -50 and 100 at +50.
      {101, 101, 0, 0, true, 7843},
  };
  for (const Case& c : cases) {
    Texture cover(c.w, c.h, kOpaque);
    const reward::cashout::BrushTouch touch = ErasePoint(cover, c.x, c.y, 50);
    EXPECT_EQ(touch.inside, c.inside) << c.w << " " << c.x << "," << c.y;
    // A zero in the table leaves the exact count unchecked here; the corner touch gets its range
    // after the loop.
    if (c.cleared > 0) {
      EXPECT_EQ(touch.cleared, c.cleared) << c.w << " " << c.x << "," << c.y;
    }
    EXPECT_EQ(Transparent(cover), touch.cleared);
    // Colours stay, only alpha goes.
    for (const Rgba& p : cover.Pixels()) EXPECT_EQ((Rgba{p.r, p.g, p.b, 255}), kOpaque);
  }
  // The corner touch clears a quarter-ish disc within the picture and nothing wraps to the far side.
  Texture corner(200, 200, kOpaque);
  // A full disc of radius 50 covers about 7854 pixels and a quarter of it about 1963, hence the
  // limits.
  const int cleared = ErasePoint(corner, 99.5f, 99.5f, 50).cleared;
  EXPECT_GT(cleared, 1900);
  EXPECT_LT(cleared, 2000);
  EXPECT_EQ(corner.GetPixel(0, 0).a, 255);
  EXPECT_EQ(corner.GetPixel(199, 0).a, 255);
  EXPECT_EQ(corner.GetPixel(199, 199).a, 0);
}

// The second touch finds alpha already 0 across its disc and adds nothing, so a running sum of
// these counts cannot exceed the number of pixels.
TEST(ErasePixels, AClearedPixelCountsOnceAndTransparentPixelsNever) {
  Texture cover(200, 200, kOpaque);
  EXPECT_EQ(ErasePoint(cover, 0, 0, 50).cleared, 7843);
  EXPECT_EQ(ErasePoint(cover, 0, 0, 50).cleared, 0);
  Texture clear(200, 200, Rgba{10, 10, 10, 0});
  const reward::cashout::BrushTouch touch = ErasePoint(clear, 0, 0, 50);
  EXPECT_TRUE(touch.inside);
  EXPECT_EQ(touch.cleared, 0);
}

TEST(ErasePixels, PercentagesRoundToTwoDecimalsHalvesToEven) {
  struct Case {
    float cleared, total, percent;
  };
  // 7843 of 40000 is 19.6075 %, which rounds to 19.61. 7000 and 6999 of 10000 lie at and just
  // under 70, and rounding must not lift 69.99 to it. An empty total has to give 0 rather than a
  // division by zero.
  for (const Case& c : std::vector<Case>{{7843, 40000, 19.61f},
                                         {7000, 10000, 70.00f},
                                         {6999, 10000, 69.99f},
                                         {1, 80000, 0.0f},  // 0.00125 -> 0.00
                                         {3, 80000, 0.0f},  // 0.00375 -> 0.00
                                         {5, 8000, 0.06f},  // 0.0625 -> 0.06, the half goes to even
                                         {0, 0, 0.0f}}) {
    EXPECT_FLOAT_EQ(ClearedPercent(c.cleared, c.total), c.percent) << c.cleared << "/" << c.total;
  }
}

// The table fits one curve segment for each full 12 px, ten at most. 36 px gives 3 segments, so 4
// curve points plus the new point in front make 5; 500 px stops at 10 segments and 12 points.
TEST(ErasePixels, ADragStepErasesTheNewPointThenTheCurveFromTheLastPoint) {
  struct Case {
    float move;
    std::size_t points;
  };
  for (const Case& c : std::vector<Case>{{130, 12}, {20, 3}, {12, 3}, {36, 5}, {500, 12}}) {
    const Vector2 penult{100, 100};
    const Vector2 last{100, 110};
    const Vector2 now{100 + c.move, 110};
    const std::vector<Vector2> points = DragErasePoints(penult, last, now, 12);
    ASSERT_EQ(points.size(), c.points) << c.move;
    EXPECT_EQ(points.front(), now);
    EXPECT_EQ(points[1], last);
    EXPECT_EQ(points.back(), now);
  }
  // The curve bends towards the control point: its middle is pulled back towards `start`.
  const std::vector<Vector2> curve = EraseMask::Beizier({0, 0}, {10, 0}, {20, 10}, 2);
  ASSERT_EQ(curve.size(), 3u);
  // The weights show the argument order: control point first with 0.5, then start and end with
  // 0.25 each, so x = 2.5 + 0 + 5 = 7.5.
  EXPECT_FLOAT_EQ(curve[1].x, 0.25f * 10 + 0.5f * 0 + 0.25f * 20);
  EXPECT_FLOAT_EQ(curve[1].y, 2.5f);
}

// Puts a RawImage and an EraseMask on one game object and writes the mask's three events into a
// single list, so a test can check their order as well as their number.
class EraseMaskTest : public testsupport::EngineTest {
 protected:
  EraseMaskTest() {
    reward::cashout::Install();
    platform::GameObject* go = platform::GameObject::Create("Mask", nullptr, true);
    image = go->AddComponent<platform::RawImage>();
    mask = go->AddComponent<EraseMask>();
    mask->eraserStartEvent.Add([this] { events.push_back("start"); });
    mask->eraserEndEvent.Add([this] { events.push_back("end"); });
    mask->eraserProgressEvent.Add(
        [this](double v) { events.push_back("progress " + std::to_string(v).substr(0, 5)); });
  }
  // Converts to frames at 60 a second. The added 0.5 rounds, so a product just under a whole
  // number does not lose a frame; 1.05 s is 63 frames.
  void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }

  platform::RawImage* image = nullptr;
  EraseMask* mask = nullptr;
  std::vector<std::string> events;
};

// The first touch measures before it reports the start, hence progress comes first.
TEST_F(EraseMaskTest, TheFirstEraseStartsTheMeasurementAtOnceAndThenFiveTimesASecond) {
  mask->EraseInit(std::make_shared<Texture>(200, 200, kOpaque));
  EXPECT_EQ(image->texture(), mask->MyTex);
  mask->CheckLocalPoint({0, 0});
  EXPECT_EQ(events, (std::vector<std::string>{"progress 19.61", "start"}));
  EXPECT_FLOAT_EQ(static_cast<float>(mask->curFate), 19.61f);
  events.clear();
  // Measurements fall at 0.2, 0.4, 0.6, 0.8 and 1.0 s; the extra 0.05 s keeps the fifth clear of
  // frame rounding.
  Seconds(1.05);
  EXPECT_EQ(events.size(), 5u);
  // The source picture is never written.
  EXPECT_EQ(Transparent(*mask->tex), 0);
}

// Of 10000 pixels, 6999 is 69.99 % and 7000 is 70 %. The ending row must come last, because the
// checks after the loop need a finished mask.
TEST_F(EraseMaskTest, TheThresholdEndsTheCoverOnceHidesItAndIgnoresInput) {
  for (const auto& [cleared, ends] : std::vector<std::pair<float, bool>>{{6999, false}, {7000, true}}) {
    mask->gameObject().SetActive(true);
    mask->EraseInit(std::make_shared<Texture>(100, 100, kOpaque));
    mask->CheckLocalPoint({-45, -45});
    mask->colorA = cleared;
    events.clear();
    Seconds(0.5);
    EXPECT_EQ(mask->isEndEraser, ends) << cleared;
    EXPECT_EQ(std::count(events.begin(), events.end(), "end"), ends ? 1 : 0) << cleared;
    EXPECT_EQ(mask->gameObject().activeSelf(), !ends);
  }
  // Ended: a press, a drag and a release change nothing, and no measurement runs any more.
  const float before = mask->colorA;
  mask->Press({0, 0});
  mask->DragTo({10, 10});
  mask->DragTo({60, 60});
  mask->CheckLocalPoint({0, 0});
  EXPECT_EQ(mask->twoPoints, false);
  events.clear();
  // Showing the object again makes sure the silence comes from the ended state and not from being
  // hidden.
  mask->gameObject().SetActive(true);
  Seconds(1);
  EXPECT_TRUE(events.empty());
  EXPECT_GE(mask->colorA, before);
}

// Around the centre the patch spans -30 to 29. A touch at (-20, -20) with radius 50 cannot reach
// the opposite corner, about 69 px away, so all four touches are needed.
TEST_F(EraseMaskTest, ACoverWithTransparentPartsEndsOnceEveryOpaquePixelIsCleared) {
  // Only a 60 x 60 patch of 200 x 200 is opaque: 9 % of the cover, far below the threshold.
  auto picture = std::make_shared<Texture>(200, 200, Rgba{0, 0, 0, 0});
  for (int x = 70; x < 130; ++x)
    for (int y = 70; y < 130; ++y) picture->SetPixel(x, y, kOpaque);
  mask->EraseInit(picture);
  mask->CheckLocalPoint({-20, -20});
  Seconds(0.3);
  EXPECT_FALSE(mask->isEndEraser);
  mask->CheckLocalPoint({20, 20});
  mask->CheckLocalPoint({-20, 20});
  mask->CheckLocalPoint({20, -20});
  Seconds(0.3);
  EXPECT_TRUE(mask->isEndEraser);
  // Staying under 70 shows that running out of opaque pixels ended the cover, not the percentage.
  EXPECT_LT(mask->curFate, 70);
  EXPECT_EQ(std::count(events.begin(), events.end(), "end"), 1);
}

TEST_F(EraseMaskTest, APictureOfAnotherSizeGetsAWorkingCopyOfItsOwn) {
  mask->EraseInit(std::make_shared<Texture>(100, 100, kOpaque));
  mask->EraseInit(std::make_shared<Texture>(300, 200, kOpaque));
  EXPECT_EQ(mask->MyTex->Width(), 300);
  EXPECT_EQ(mask->MyTex->Height(), 200);
  EXPECT_EQ(mask->mWidth, 300);
  EXPECT_FLOAT_EQ(mask->maxColorA, 60000);
  EXPECT_EQ(Transparent(*mask->MyTex), 0);
  // The same size reuses the copy and makes it whole again.
  const Texture* copy = mask->MyTex.get();
  // Leaves a hole in the copy, so finding no transparent pixel after the next EraseInit proves it
  // was refilled.
  mask->CheckLocalPoint({140, 90});
  mask->EraseInit(std::make_shared<Texture>(300, 200, kOpaque));
  EXPECT_EQ(mask->MyTex.get(), copy);
  EXPECT_EQ(Transparent(*mask->MyTex), 0);
  EXPECT_FALSE(mask->isStartEraser);
}

TEST_F(EraseMaskTest, AnAlreadyClearAreaStartsWithNothingCountedAndLockedInputDoesNothing) {
  mask->EraseInit(std::make_shared<Texture>(200, 200, kOpaque));
  // Empties the working copy directly. The touch still lies inside the picture, so erasing starts
  // although its count is 0.
  mask->MyTex->Fill({0, 0, 0, 0});
  mask->CheckLocalPoint({0, 0});
  EXPECT_TRUE(mask->isStartEraser);
  EXPECT_FLOAT_EQ(mask->colorA, 0);
  EXPECT_EQ(events.back(), "start");

  // Resets the started flag, without which the last check could not tell whether the lock held.
  mask->EraseInit(std::make_shared<Texture>(200, 200, kOpaque));
  mask->SetLock(true);
  mask->Press({0, 0});
  mask->DragTo({5, 5});
  EXPECT_FALSE(mask->twoPoints);
  EXPECT_FALSE(mask->isStartEraser);
}

TEST_F(EraseMaskTest, TheFirstDragOnlyRecordsAndShortMovesOnlyMoveTheLastPoint) {
  mask->EraseInit(std::make_shared<Texture>(200, 200, kOpaque));
  mask->penultPos = {0, 0};
  mask->DragTo({10, 10});
  EXPECT_TRUE(mask->twoPoints);
  EXPECT_EQ(mask->lastPos, (Vector2{10, 10}));
  mask->DragTo({11, 10});
  EXPECT_EQ(mask->lastPos, (Vector2{11, 10}));
  EXPECT_EQ(mask->penultPos, (Vector2{0, 0}));
  // 20 px: one segment, the point before the last stays.
  mask->DragTo({31, 10});
  EXPECT_EQ(mask->penultPos, (Vector2{0, 0}));
  EXPECT_EQ(mask->lastPos, (Vector2{31, 10}));
  // 130 px: ten segments, the point before the last is the curve's last inner point.
  mask->DragTo({161, 10});
  const std::vector<Vector2> curve = EraseMask::Beizier({0, 0}, {31, 10}, {161, 10}, 10);
  EXPECT_EQ(mask->penultPos, curve[curve.size() - 2]);
  // With the flag down, the next DragTo only records again.
  mask->Release();
  EXPECT_FALSE(mask->twoPoints);
}

}  // namespace
