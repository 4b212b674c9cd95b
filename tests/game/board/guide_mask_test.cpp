/*
 * Checks the guide overlay that cuts a round hole around a target image and places a hint panel
 * beside it. The fixture builds the hierarchy the mask works on: hand, panel, background, arrow
 * and arrow tip under one masked object, all on one canvas. Tests move the target, assign it to
 * the mask and then call Restart or FollowBubble, since the geometry is worked out from the
 * target's place at that time. Results are read from the mask's own material, the panel's
 * transform and the arrow.
 */
#include "game/board/guide_mask.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame/audio/event_permeate.h"
#include "frame/ui_coord.h"
#include "platform/render/render.h"
#include "platform/system/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "support/engine_fixture.h"

using game::GuideMask;
using namespace platform;

namespace {

// An overlay canvas on a 1080 x 1920 screen: world = screen pixels, canvas-local = world minus
// (540, 960).
class GuideMaskTest : public testsupport::EngineTest {
 protected:
  GuideMaskTest() {
    Screen::SetSize(1080, 1920);
    canvasGo = GameObject::Create("Canvas", nullptr, true);
    canvas = canvasGo->AddComponent<Canvas>();
    canvas->UpdateRootRect();
    // Comes after the canvas has its size, because the coordinate helper converts through that
    // canvas.
    frame::UICoord::Init();
    GameObject* tgo = GameObject::Create("target", &canvasGo->transform(), true);
    target = tgo->AddComponent<Image>();
    tgo->rectTransform()->sizeDelta = {100, 100};
    GameObject* mgo = GameObject::Create("mask", &canvasGo->transform(), true);
    // Kept inactive while it is put together, so that the mask is activated only once its
    // material, image and children are in place.
    mgo->SetActive(false);
    mgo->AddComponent<Image>();
    mgo->AddComponent<frame::EventPermeate>();
    mask = mgo->AddComponent<GuideMask>();
    mask->mat = std::make_shared<Material>();
    // Must stay the first child: the restart test reads the hand as child 0.
    GameObject::Create("hand", &mgo->transform(), true);
    GameObject* panel = GameObject::Create(std::string(GuideMask::kPanelName), &mgo->transform(), true);
    GameObject* bg = GameObject::Create(std::string(GuideMask::kBackgroundName), &panel->transform(), true);
    bg->rectTransform()->sizeDelta = {400, 200};
    GameObject* arrow = GameObject::Create(std::string(GuideMask::kArrowName), &panel->transform(), true);
    GameObject::Create(std::string(GuideMask::kArrowTipName), &arrow->transform(), true);
    mgo->SetActive(true);
  }

  void PlaceTarget(Vector2 local) { target->gameObject().rectTransform()->anchoredPosition = local; }

  GameObject* canvasGo = nullptr;
  Canvas* canvas = nullptr;
  Image* target = nullptr;
  GuideMask* mask = nullptr;
};

TEST_F(GuideMaskTest, RestartOpensWiderThanTheScreenOnTheTargetAndShrinksOntoIt) {
  PlaceTarget({100, 200});
  mask->target = Ref<Image>(target);
  ASSERT_NE(mask->maskMat, nullptr);
  // The mask works on its own copy, so animating the hole leaves the assigned material untouched.
  EXPECT_NE(mask->maskMat, mask->mat);
  EXPECT_EQ(mask->gameObject().GetComponent<Image>()->material, mask->maskMat);
  mask->Restart();
  EXPECT_EQ(mask->gameObject().GetComponent<frame::EventPermeate>()->target.Get(), &target->gameObject());
  // The hole encloses the whole 100 x 100 target: half its diagonal, about 70.71.
  EXPECT_NEAR(mask->holeRadius, 50 * std::sqrt(2.0f), 1e-3f);
  const Vector4 centre = mask->maskMat->GetVector(std::string(GuideMask::kCentreProperty));
  EXPECT_NEAR(centre.x, 100, 1e-3f);
  EXPECT_NEAR(centre.y, 200, 1e-3f);
  // The farthest screen corner is (-540, -960).
  const float open = std::hypot(640.0f, 1160.0f);
  EXPECT_NEAR(mask->current, open, 1e-2f);
  EXPECT_NEAR(mask->maskMat->GetFloat(std::string(GuideMask::kRadiusProperty)), open, 1e-2f);
  EXPECT_EQ(mask->transform().GetChild(0)->position(), target->transform().position());
  Step(18);  // 0.3 s: still well open
  EXPECT_GT(mask->current, mask->holeRadius + 100);
  // Some three seconds in all; the radius closes in on its goal gradually, hence the tolerance of
  // 1.
  Step(160);
  EXPECT_NEAR(mask->current, mask->holeRadius, 1.0f);
  EXPECT_NEAR(mask->maskMat->GetFloat(std::string(GuideMask::kRadiusProperty)), mask->current, 1e-4f);
}

TEST_F(GuideMaskTest, FollowBubblePlacesThePanelAwayFromTheTarget) {
  struct Case {
    Vector2 at;
    float wantX, wantY, arrowScaleY;
  };
  // Panel 400 x 200, target diagonal 141.42 canvas units: gap = 100 + 70.71 + 50.
  const float gap = 100 + 50 * std::sqrt(2.0f) + 50;
  // The panel goes to the side of the target that has more room. At x = -500 its left edge would
  // lie at -700, 160 past the screen edge at -540, so it moves right by 160 plus a margin of 8, to
  // -332. At x = 450 the right edge overshoots by 110 and the panel ends at 332.
  const std::vector<Case> cases = {
      {{100, 300}, 100, 300 - gap, 1},               // upper half: below
      {{100, -300}, 100, -300 + gap, -1},            // lower half: above, arrow flipped
      {{-500, 300}, -500 + 160 + 8, 300 - gap, 1},   // overflow 200 + 500 - 540 = 160 on the left
      {{450, -100}, 450 - 110 - 8, -100 + gap, -1},  // overflow 110 on the right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
    PlaceTarget(c.at);
    mask->target = Ref<Image>(target);
    mask->FollowBubble();
    Transform* panel = mask->transform().Find(GuideMask::kPanelName);
    const Vector2 p = frame::UICoord::CanvasG2L(panel->position());
    EXPECT_NEAR(p.x, c.wantX, 1e-2f);
    EXPECT_NEAR(p.y, c.wantY, 1e-2f);
    Transform* arrow = panel->Find(GuideMask::kArrowName);
    EXPECT_EQ(arrow->localScale().y, c.arrowScaleY);
    // The arrow keeps pointing at the target even where the panel was pushed sideways.
    EXPECT_NEAR(arrow->position().x, target->transform().position().x, 1e-2f);
    EXPECT_NEAR(arrow->Find(GuideMask::kArrowTipName)->localPosition().y, 98, 1e-4f);
  }
}

}  // namespace
