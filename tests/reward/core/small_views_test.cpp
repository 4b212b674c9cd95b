// The advertisement limit and loading views on their shipped templates, and the no-thanks fade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/ad_model.h"
#include "reward/core/qn_ad_limit_view.h"
#include "reward/core/qn_ad_load_view.h"
#include "reward/core/qn_no_thanks_fade.h"
#include "reward/core/time_mgr.h"
#include "small_views_support.h"

namespace {

using reward::QnAdLimitView;
using reward::QnAdLoadView;
using reward::SceneType;

class SmallViewsTest : public viewtest::ShippedViewsTest {
 protected:
  SmallViewsTest() {
    // A constant real-time source keeps the synced clock still, so 23:59:00 leaves exactly 60 s to
    // midnight in each test.
    reward::TimeMgr::RealtimeSource() = [] { return 0.0; };
    reward::TimeMgr::Instance().SyncTime(
        platform::DateTime(2024, 3, 1, 23, 59, 0, 0, platform::DateTimeKind::Utc));
  }
  // The source is process-wide and is taken out again so that it does not reach later tests.
  ~SmallViewsTest() override { reward::TimeMgr::RealtimeSource() = nullptr; }

  template <class T>
  T* View(SceneType type) {
    // Null stands for a missing view as well as for a missing component, so callers assert on the
    // result before using it.
    platform::GameObject* go = Manager().GetView(type);
    return go ? go->GetComponent<T>() : nullptr;
  }
  std::vector<std::string> NativeAndReports() const {
    std::vector<std::string> out;
    // Keeps the trace's order and drops unrelated lines, so a test can compare the whole list.
    for (const std::string& line : trace)
      if (line.starts_with("native") || line.starts_with("report ad_limit") || line.starts_with("hide Qn"))
        out.push_back(line);
    return out;
  }
};

TEST_F(SmallViewsTest, TheLimitViewCountsDownToMidnightAndClosesItself) {
  Manager().ShowView(SceneType::AdLimit);
  Step();
  auto* view = View<QnAdLimitView>(SceneType::AdLimit);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->timeTex);
  EXPECT_EQ(view->timeTex->text(), "00:01:00");
  EXPECT_EQ(NativeAndReports(), (std::vector<std::string>{R"(report ad_limit_show {"daily_ad_limit":"0"})",
                                                          "native show 'QnAdLimitView'"}));
  // The view's own raycaster names the page on top.
  EXPECT_EQ(reward::AdModel::CurrentTopEntrance, "QnAdLimitView");
  // One 0.8 s step every 50 frames: the frame that finds 0.8 s gone steps instead of adding.
  Step(48);
  EXPECT_EQ(view->timeTex->text(), "00:01:00");
  Step(1);
  EXPECT_EQ(view->timeTex->text(), "00:00:59");  // 59.2 s
  Step(50);
  EXPECT_EQ(view->timeTex->text(), "00:00:58");  // 58.4 s
  // 74 steps have now taken 59.2 s off the 60. The text drops the fraction, so it already reads
  // zero while 0.8 s is left and the view is still open.
  Step(50 * 72);                                 // 75 steps in all, 62.5 s of frames, minus the last one
  EXPECT_TRUE(Manager().IsShow(SceneType::AdLimit));
  EXPECT_EQ(view->timeTex->text(), "00:00:00");  // 0.8 s
  // The lines from the opening are dropped so that the closing can be compared on its own.
  trace.clear();
  // The 75th step falls within these frames and uses up the last 0.8 s, which closes the view.
  Step(51);
  EXPECT_FALSE(Manager().IsShow(SceneType::AdLimit));
  EXPECT_EQ(NativeAndReports(), std::vector<std::string>{"native hide reload"});
}

TEST_F(SmallViewsTest, TheLimitViewsCloseButtonClosesUnlessLocked) {
  Manager().ShowView(SceneType::AdLimit);
  Step();
  auto* view = View<QnAdLimitView>(SceneType::AdLimit);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->close);
  // The same click is sent twice and only this flag differs between them, so the flag alone
  // decides whether the view closes.
  view->isLockView = true;
  view->close->onClick.Invoke();
  Step();
  EXPECT_TRUE(Manager().IsShow(SceneType::AdLimit));
  view->isLockView = false;
  view->close->onClick.Invoke();
  Step();
  EXPECT_FALSE(Manager().IsShow(SceneType::AdLimit));
  // The trace still holds the lines from the opening, so only the last one is compared.
  EXPECT_EQ(NativeAndReports().back(), "native hide reload");
}

TEST_F(SmallViewsTest, TheLoadingTextCyclesItsDotsAndItsCountdownWraps) {
  Manager().ShowView(SceneType::AdLoad);
  Step();
  auto* view = View<QnAdLoadView>(SceneType::AdLoad);
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->text);
  EXPECT_EQ(view->text->text(), "Loading");
  // Sampled every 30 frames, right after each step of the text.
  std::vector<std::string> seen;
  // The dots repeat every four samples and the seconds drop on every second one, so 32 samples
  // cover eight rounds of dots and carry the countdown past its end.
  for (int half = 0; half < 32; ++half) {
    Step(30);
    seen.push_back(view->text->text());
  }
  const std::vector<std::string> start{"Loading. 14s", "Loading.. 14s", "Loading... 13s", "Loading 13s",
                                       "Loading. 12s"};
  EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 5), start);
  // Once below 0 the countdown is back at 15, and counts on from there.
  EXPECT_EQ(seen[28], "Loading. 0s");
  // Index 28 is 4 × 7, so the dots stand where they stood at index 0. The wrap at index 30 changes
  // only the number; the dots carry on from two to three and then to none.
  EXPECT_EQ(seen[29], "Loading.. 0s");
  EXPECT_EQ(seen[30], "Loading... 15s");
  EXPECT_EQ(seen[31], "Loading 14s");

  // A second showing restarts the countdown and keeps the dots.
  Manager().HideView(SceneType::AdLoad);
  Step();
  // Read while the view is hidden, to compare with the count after the second showing.
  const float dots = view->curCount;
  Manager().ShowView(SceneType::AdLoad);
  Step();
  EXPECT_EQ(view->text->text(), "Loading");
  Step(30);
  // The count runs 0, 1, 2, 3 and back to 0. The 32 samples above ended on 0, so 1 is expected
  // here.
  EXPECT_EQ(view->curCount, dots + 1 > 3 ? 0 : dots + 1);
  EXPECT_EQ(view->text->text(), QnAdLoadView::LineText(static_cast<int>(view->curCount), 14.4f));
}

TEST_F(SmallViewsTest, TheNoThanksImageFadesInAfterItsDelayUnlessDisabledOnTheWay) {
  auto make = [](float delay) {
    platform::GameObject* go = platform::GameObject::Create("NoThanks", nullptr, true);
    auto* image = go->AddComponent<platform::Image>();
    // Starting from red shows that the fade sets the whole colour to transparent white and not
    // just the alpha.
    image->color = platform::Color::red;
    go->AddComponent<reward::QnNoThanksFade>()->noThankDelayTime = delay;
    return image;
  };
  platform::Image* byDefault = make(3);
  platform::Image* stopped = make(3);
  platform::Image* early = make(1);
  Step();
  for (platform::Image* image : {byDefault, stopped, early})
    EXPECT_EQ(image->color, platform::Color(1, 1, 1, 0));
  Step(60);  // 1 s
  Step(15);  // 1.25 s: the short delay's fade is half-way
  // Wide bounds accept any point clearly inside the fade, so a frame more or less does not matter.
  EXPECT_GT(early->color.a, 0.1f);
  EXPECT_LT(early->color.a, 0.9f);
  // 102 frames on top of the 75 above make 177, three short of the 180 that 3 s take.
  Step(60 + 45 - 3);  // just before 3 s
  EXPECT_EQ(byDefault->color.a, 0);
  EXPECT_EQ(early->color, platform::Color::white);
  Step(18);  // 3.25 s
  stopped->gameObject().SetActive(false);
  // Read after the object was switched off, so this is the value at which the fade stopped.
  const float halfWay = stopped->color.a;
  EXPECT_GT(halfWay, 0.1f);
  EXPECT_LT(halfWay, 0.9f);
  Step(30);  // 3.75 s
  EXPECT_EQ(byDefault->color, platform::Color::white);
  stopped->gameObject().SetActive(true);
  // 240 frames are 4 s, longer than the 3 s delay and a fade together, so both a resumed and a
  // restarted fade would have changed the alpha by now.
  Step(240);
  EXPECT_EQ(stopped->color.a, halfWay);
}

}  // namespace
