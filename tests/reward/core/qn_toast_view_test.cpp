/*
 * Checks the timing of the toast against a table of samples, then the fixed messages and the loss
 * of the view. A toast is shown, At steps whole frames up to a moment counted from that call, and
 * the samples compare opacity, height and text. With a duration of 2 s the toast fades in and
 * rises for 0.3 s, rests until about 2 s and then fades while moving 30 further up, gone at 2.3 s.
 * The frames counter belongs to one showing and must be set back to 0 for the next.
 */
#include "reward/core/qn_toast_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frame/locale/language_manager.h"
#include "platform/data/files.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "reward/core/views_fixture.h"

namespace {

using reward::QnToastView;

using viewtest::Shipped;

class QnToastViewTest : public viewtest::ViewsTest {
 protected:
  QnToastViewTest() {
    assets.Write("reward/views/QnToastView.json",
                 platform::Files::ReadText(Shipped("reward/views/QnToastView.json")).value_or(""));
    SceneRow(reward::SceneType::Toast, "reward/views/QnToastView", reward::ShowType::Top);
  }
  // Steps to `seconds` after the first call (frames of 1/60 s).
  void At(double seconds) {
    // Rounds to whole frames and never steps back, so a time already reached costs no frame: 0.15
    // s is frame 9.
    const int frame = static_cast<int>(std::lround(seconds * 60));
    if (frame > frames) Step(frame - frames);
    frames = std::max(frames, frame);
  }
  QnToastView& View() { return *QnToastView::Instance(); }
  float Alpha() { return View().canvasGroup->alpha; }
  float Height() { return View().toast->localPosition().y; }
  std::string Text() { return View().contentText->text(); }

  int frames = 0;
};

constexpr float kH = 300;  // the template's resting height of the toast

TEST_F(QnToastViewTest, TheToastFadesAndRisesInStaysAndLeavesOnTime) {
  struct Sample {
    double at;
    float alpha;  // negative: strictly between 0 and 1
    float height;
    std::string text;
  };
  struct Case {
    const char* label;
    float duration;
    bool flip;
    std::function<void()> second;  // a call made at 1 s
    std::vector<Sample> samples;
  };
  // Marks a value that is checked loosely: as opacity it means strictly in between, as height it
  // means no check at all.
  const float n = -1;
  // A second call does not extend the showing: y appears at 1 s and the toast is still gone at 2.3
  // s. Flipped changes the sign of the resting height while the movement stays upward, from -330
  // over -300 to -270.
  const Case cases[] = {
      {"two seconds",
       2,
       false,
       {},
       {{0, 0, kH - 30, "x"},
        {0.15, n, n, "x"},
        {0.3, 1, kH, "x"},
        {1.9, 1, kH, "x"},
        {2.15, n, n, "x"},
        {2.3, 0, kH + 30, "x"}}},
      {"a second call only replaces the text",
       2,
       false,
       [] { QnToastView::Show("y", false, 2); },
       {{0.5, 1, kH, "x"}, {1.0, 1, kH, "y"}, {2.3, 0, kH + 30, "y"}}},
      {"shorter than the fade",
       0.2f,
       false,
       {},
       {{0.1, n, n, "x"}, {0.25, n, n, "x"}, {0.5, 0, kH + 30, "x"}}},
      {"flipped", 2, true, {}, {{0, 0, -kH - 30, "x"}, {0.3, 1, -kH, "x"}, {2.3, 0, -kH + 30, "x"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case starts with a fresh view, made by its first call before the view has started.
    Manager().DestroyView(reward::SceneType::Toast);
    // The step lets the destruction finish, so that the next Show has to make a new view.
    Step();
    frames = 0;
    QnToastView::Show("x", c.flip, c.duration);
    ASSERT_NE(QnToastView::Instance(), nullptr);
    EXPECT_EQ(View().yPos, kH);
    float maxAlpha = 0;
    bool secondDone = !c.second;
    for (const Sample& s : c.samples) {
      while (frames < std::lround(s.at * 60)) {
        At((frames + 1) / 60.0);
        maxAlpha = std::max(maxAlpha, Alpha());
        // Frame 60 is 1 s. Stepping one frame at a time lets the second call land there and lets
        // maxAlpha see each frame.
        if (!secondDone && frames >= 60) {
          c.second();
          secondDone = true;
        }
      }
      SCOPED_TRACE("at " + std::to_string(s.at));
      if (s.alpha < 0) {
        EXPECT_GT(Alpha(), 0.01f);
        EXPECT_LT(Alpha(), 0.99f);
      } else {
        EXPECT_NEAR(Alpha(), s.alpha, 0.01f);
      }
      if (s.height != n) {
        EXPECT_NEAR(Height(), s.height, 0.5f);
      }
      EXPECT_EQ(Text(), s.text);
    }
    // With 0.2 s the toast turns back before the 0.3 s fade is done, so full opacity is not
    // reached.
    if (c.duration < 0.3f) {
      EXPECT_LT(maxAlpha, 0.99f);
    }
    EXPECT_FALSE(View().running);
    EXPECT_EQ(View().yPos, kH);  // the start did not take the moved height
    At(frames / 60.0 + 0.5);
    EXPECT_NEAR(Alpha(), 0, 0.01f);
  }
}

TEST_F(QnToastViewTest, TheFixedMessagesUseTheirKeysAndDurations) {
  assets.Write("locale/OvLanguages.json",
               platform::Files::ReadText(Shipped("locale/OvLanguages.json")).value_or(""));
  // Cached assets and the language manager are dropped, so that the file just written is the one
  // that gets read.
  platform::Resources::ClearCache();
  frame::LanguageManager::Reset();
  struct Case {
    void (*show)();
    std::string_view key;
    bool longer;
  };
  const Case cases[] = {
      {QnToastView::ShowLimitTips, QnToastView::kLimitTipsKey, false},
      {QnToastView::ShowWithdrawSuccess, QnToastView::kWithdrawSuccessKey, true},
      {QnToastView::ShowBindLimit, QnToastView::kBindLimitKey, true},
      {QnToastView::ShowWithdrawTotalLimit, QnToastView::kWithdrawTotalLimitKey, true},
      {QnToastView::ShowEmailFail, QnToastView::kEmailFailKey, false},
      {QnToastView::ShowNetworkError, QnToastView::kNetworkErrorKey, false},
      {QnToastView::ShowWithdrawLimit, QnToastView::kWithdrawLimitKey, true},
      {QnToastView::ShowWithdrawFailed, QnToastView::kWithdrawFailedKey, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key));
    c.show();
    const std::string expected = frame::LanguageManager::Ins().GetTextByKey(c.key);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(Text(), expected);
    frames = 0;
    // Short messages are over by 2.3 s, while the longer ones still run then and end by 5.3 s.
    // Each showing is therefore finished before the next row begins.
    At(2.3);
    EXPECT_EQ(View().running, c.longer);
    At(5.3);
    EXPECT_FALSE(View().running);
  }
}

TEST_F(QnToastViewTest, WithoutARowTheMessageIsDroppedAndAViewDestroyedElsewhereIsMadeAgain) {
  QnToastView::Show("first");
  ASSERT_NE(QnToastView::Instance(), nullptr);
  platform::Destroy(&QnToastView::Instance()->gameObject());
  Step();
  EXPECT_EQ(QnToastView::Instance(), nullptr);
  QnToastView::Show("again");
  ASSERT_NE(QnToastView::Instance(), nullptr);
  EXPECT_EQ(Text(), "again");

  Manager().DestroyView(reward::SceneType::Toast);
  Step();
  sceneRows.clear();
  WriteTables();
  // Cleared so that the match below can only come from the lost message.
  logs.Clear();
  QnToastView::Show("lost");
  EXPECT_EQ(QnToastView::Instance(), nullptr);
  EXPECT_TRUE(logs.Contains("message dropped"));
}

}  // namespace
