// The small view components: the screen fit and the opening animation.
#include <gtest/gtest.h>

#include "platform/system/screen.h"
#include "platform/ui/canvas.h"
#include "reward/core/qn_view_adjust.h"
#include "reward/core/qn_view_ani.h"
#include "views_fixture.h"

namespace {

using reward::QnViewAdjust;
using reward::QnViewAni;
using reward::ViewAniType;

class QnViewPartsTest : public viewtest::ViewsTest {};

TEST_F(QnViewPartsTest, TheScreenFitFollowsWidthOnlyOnScreensNarrowerThan750By1334) {
  struct Case {
    int width, height;
    float match;
  };
  // The limit is 750 / 1334 = 0.56222. 1080 / 1921 = 0.56221 lies just below it and gives 0 for
  // width, while 1080 / 1920 = 0.5625 and the exact ratio give 1 for height.
  for (const Case& c : {Case{720, 1280, 1}, Case{750, 1334, 1}, Case{1080, 2400, 0}, Case{1080, 1921, 0},
                        Case{1080, 1920, 1}, Case{1536, 2048, 1}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    platform::Screen::SetSize(c.width, c.height);
    platform::GameObject* go = platform::GameObject::Create("View", nullptr, true);
    auto* scaler = go->AddComponent<platform::CanvasScaler>();
    // Neither expected result, so a fit that does nothing would be noticed.
    scaler->matchWidthOrHeight = 0.5f;
    go->AddComponent<QnViewAdjust>();
    EXPECT_EQ(scaler->matchWidthOrHeight, c.match);
    platform::DestroyImmediate(go);
  }
  // Without a scaler nothing happens.
  platform::GameObject::Create("Bare")->AddComponent<QnViewAdjust>();
}

TEST_F(QnViewPartsTest, TheOpeningAnimationGrowsFrom085WithAnOvershootAtEveryEnable) {
  platform::GameObject* go = platform::GameObject::Create("Panel", nullptr, true);
  // Inactive while the component is added, so the first enable comes only after viewType is set.
  go->SetActive(false);
  auto* ani = go->AddComponent<QnViewAni>();
  ani->viewType = ViewAniType::Scale_Outback;
  auto scale = [go] { return go->transform().localScale().x; };
  // The second round shows that an enable starts again at 0.85, although the first ended at 1.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    go->SetActive(true);
    EXPECT_FLOAT_EQ(scale(), 0.85f);
    float peak = 0;
    // The highest value is collected frame by frame, because the overshoot lies inside the run and
    // is gone by the end.
    for (int frame = 0; frame < 29; ++frame) {
      Step();
      peak = std::max(peak, scale());
    }
    EXPECT_GT(peak, 1.0f) << "out-back overshoots before it settles";
    Step(2);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    go->SetActive(false);
  }

  // None opens as it stands.
  ani->viewType = ViewAniType::None;
  go->SetActive(true);
  Step();
  EXPECT_FLOAT_EQ(scale(), 1.0f);
}

}  // namespace
