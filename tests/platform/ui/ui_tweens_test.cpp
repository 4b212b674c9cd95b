/*
 * Starts tween shortcuts on components built by the UI fixture, advances frames with Step, and
 * compares the values part way and after the end. The expected values count 60 frames as one
 * second.
 */
#include <gtest/gtest.h>

#include "platform/ui/ui_tweens.h"
#include "ui_fixture.h"

using namespace platform;
using uitest::UiTest;

namespace {

class UiTweensTest : public UiTest {};

TEST_F(UiTweensTest, FadeColourAndFillShortcutsMoveTheirComponents) {
  Image* img = MakeImage("Img", {540, 960}, {100, 100});
  img->type = ImageType::Filled;
  img->fillAmount = 0;
  RectTransform* labelRt = MakeRect("Label", {0, 0}, {100, 100});
  auto* text = labelRt->gameObject().AddComponent<Text>();
  auto* group = canvasGo->AddComponent<CanvasGroup>();

  DOFade(*img, 0, 1);
  DOFillAmount(*img, 2, 1);  // clamped to 1
  DOColor(*text, Color{1, 0, 0, 1}, 1);
  DOFade(*group, 0.5f, 1);
  Step(30);  // half way with the default out-quad ease: three quarters done
  // Out-quad at half time gives 1 - 0.5 * 0.5 = 0.75. The image alpha runs from 1 to 0 and stands
  // at 0.25; the group runs from 1 to 0.5 and stands at 1 - 0.5 * 0.75 = 0.625.
  EXPECT_NEAR(img->color.a, 0.25f, 0.03f);
  EXPECT_NEAR(img->fillAmount, 0.75f, 0.03f);
  EXPECT_GT(text->color.r, 0.3f);
  EXPECT_LT(text->color.r, 0.9f);
  EXPECT_NEAR(group->alpha, 0.625f, 0.03f);
  // 70 frames in total pass the 60-frame end, so the final values can be compared exactly.
  Step(40);
  EXPECT_FLOAT_EQ(img->color.a, 0);
  EXPECT_FLOAT_EQ(img->fillAmount, 1);
  EXPECT_EQ(text->color, (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  EXPECT_EQ(img->color.r, 1);  // a fade leaves the colour channels alone

  // A tween dies with its component.
  DOFade(*img, 1, 1);
  Step(5);
  DestroyImmediate(&img->gameObject());
  Step(60);
  SUCCEED();
}

TEST_F(UiTweensTest, SliderAndTextShortcuts) {
  RectTransform* sliderRt = MakeRect("Slider", {0, 0}, {400, 40});
  auto* slider = sliderRt->gameObject().AddComponent<Slider>();
  slider->SetMaxValue(10);
  int changes = 0;
  slider->onValueChanged.AddListener([&](float) { ++changes; });
  DOValue(*slider, 10, 0.5f, true);
  Step(40);
  EXPECT_FLOAT_EQ(slider->value(), 10);
  EXPECT_GE(changes, 5);
  EXPECT_LE(changes, 10);  // snapped: at most one change per whole number

  RectTransform* labelRt = MakeRect("Label", {0, 0}, {100, 100});
  auto* text = labelRt->gameObject().AddComponent<Text>();
  DOText(*text, "abcd", 1);
  Step(30);
  // Half time is three quarters eased, and three quarters of four characters is three.
  EXPECT_EQ(text->text(), "abc");
  Step(40);
  EXPECT_EQ(text->text(), "abcd");
}

}  // namespace
