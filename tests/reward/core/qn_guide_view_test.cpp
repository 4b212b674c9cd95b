/*
 * Tests the guide overlays that point the player at a control, driving them through real button
 * clicks and stepped frames. The fixture writes JSON view templates and registers them by scene
 * type, so each static ShowView can build its guide. It also makes a screen canvas holding one
 * button, whose own action writes to the shared trace. Tests then raise the button above the
 * guide, click it or advance time, and check canvas orders, trace contents, stored settings and
 * whether the manager still holds the view.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/ui/selectable.h"
#include "reward/core/qn_guide_view.h"
#include "reward/core/qn_guide_view_button_click.h"
#include "reward/core/qn_guide_view_daily_bonus.h"
#include "views_fixture.h"

namespace {

using platform::Button;
using platform::Canvas;
using platform::GameObject;
using platform::GraphicRaycaster;
using reward::QnGuideBaseView;
using reward::QnGuideView;
using reward::SceneCommonType;

// Templates and rows have to exist before a test calls ShowView, so the constructor sets them up,
// and test bodies start with a button that has no canvas of its own.
class GuideBaseTest : public viewtest::ViewsTest {
 protected:
  GuideBaseTest() {
    // Hand is nested under Target here, so placing the target on a button carries the hand with
    // it. The "ref" strings are paths from the template root, hence "Target/Hand".
    assets.Write("reward/common/QnGuideView.json", R"({"name": "QnGuideCanvas", "rect": true, "layer": "UI",
      "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "components": [{"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera"}}, {"type": "GraphicRaycaster"},
        {"type": "QnGuideView", "fields": {"sceneType": "GuideView", "target": {"ref": "Target"},
         "hand": {"ref": "Target/Hand"}}}],
      "children": [{"name": "Cover", "rect": true,
        "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "Image", "fields": {"color": "#00000080"}}]},
       {"name": "Target", "rect": true, "children": [{"name": "Hand", "rect": true, "components": [{"type": "Image"}]}]}]})");
    CommonRow(SceneCommonType::GuideView, "reward/common/QnGuideView");
    WriteGuide("QnGuideView_DailyBonus", "GuideView_DailyBonus", R"({"sceneType": "GuideView_DailyBonus"})");
    CommonRow(SceneCommonType::GuideView_DailyBonus, "reward/common/QnGuideView_DailyBonus");
    // Both refs name children that WriteGuide puts in every template, and the test reads them back
    // through guide->guideHand and guide->LockMask.
    WriteGuide(
        "QnGuideView_ButtonClick", "GuideView_ButtonClick",
        R"({"sceneType": "GuideView_ButtonClick", "guideHand": {"ref": "Hand"}, "LockMask": {"ref": "LockMask"}})");
    CommonRow(SceneCommonType::GuideView_ButtonClick, "reward/common/QnGuideView_ButtonClick");

    screen = GameObject::Create("Screen", uiRoot, true);
    // The button guide derives its order from this canvas: 40 here gives a guide order of 41.
    screen->AddComponent<Canvas>()->sortingOrder = 40;
    GameObject* buttonGo = GameObject::Create("Invite", &screen->transform(), true);
    buttonGo->AddComponent<platform::Image>();
    button = buttonGo->AddComponent<Button>();
    button->onClick.AddListener([this] { trace.push_back("own"); });
  }

  // A guide template with a cover bound to OnNextGuideClick, a hand and a lock mask.
  void WriteGuide(const std::string& component, const std::string&, const std::string& fields) {
    // The component name serves twice, as the file name and as the component type in the JSON, so
    // it must match the path given to CommonRow, which omits ".json".
    assets.Write(
        "reward/common/" + component + ".json", R"({"name": "QnGuideCanvas", "rect": true, "layer": "UI",
      "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "components": [{"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera"}}, {"type": "GraphicRaycaster"},
        {"type": ")" + component + R"(", "fields": )" +
                                                    fields + R"(}],
      "children": [{"name": "LockMask", "rect": true, "components": [{"type": "Image"}]},
        {"name": "Hand", "rect": true, "components": [{"type": "Image"}]}]})");
  }
  // The fallback -99 stands for "nothing stored", which keeps a missing key distinct from a stored
  // 0 or 1.
  static int StoredInt(std::string_view key) {
    return platform::Settings::Current().GetInt(std::string(key), -99);
  }

  GameObject* screen = nullptr;
  Button* button = nullptr;
};

TEST_F(GuideBaseTest, ALiftedButtonRunsItsOwnActionThenTheStepAndIsLoweredOnce) {
  QnGuideView* guide = QnGuideView::ShowView(50);
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->GuideOrder(), 50);
  trace.clear();
  // The qualified call picks the base version, so the supplied step runs without the pointing and
  // closing that QnGuideView's own ShowButton adds.
  guide->QnGuideBaseView::ShowButton(button, [this] { trace.push_back("step"); });
  auto* canvas = button->gameObject().GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->overrideSorting);
  // The button goes one above the guide: 50 + 1 = 51.
  EXPECT_EQ(canvas->sortingOrder, 51);
  EXPECT_NE(button->gameObject().GetComponent<GraphicRaycaster>(), nullptr);

  button->onClick.Invoke();
  EXPECT_EQ(trace, (viewtest::Trace{"own", "step"}));
  // No frame is stepped after the click, so the lowering has to finish within the click itself.
  // The second click then adds only "own", which proves the step was detached as well.
  EXPECT_EQ(button->gameObject().GetComponent<Canvas>(), nullptr);
  EXPECT_EQ(button->gameObject().GetComponent<GraphicRaycaster>(), nullptr);
  button->onClick.Invoke();
  EXPECT_EQ(trace, (viewtest::Trace{"own", "step", "own"}));
}

// Reuse overwrites the canvas's earlier order of 3, and removal doesn't restore it: the canvas
// goes even though the object had it before the guide.
TEST_F(GuideBaseTest, AnExistingCanvasIsReusedAndGoesWithTheLowering) {
  auto* own = button->gameObject().AddComponent<Canvas>();
  own->sortingOrder = 3;
  QnGuideView* guide = QnGuideView::ShowView(50);
  ASSERT_NE(guide, nullptr);
  guide->ShowObject(&button->gameObject(), 2);
  EXPECT_EQ(button->gameObject().GetComponents<Canvas>().size(), 1u);
  // The offset counts from one above the guide: 50 + 1 + 2 = 53. ShowObject adds no raycaster,
  // unlike ShowButton.
  EXPECT_EQ(own->sortingOrder, 53);
  EXPECT_TRUE(own->overrideSorting);
  EXPECT_EQ(button->gameObject().GetComponent<GraphicRaycaster>(), nullptr);
  QnGuideBaseView::RemoveCanvasComponent(&button->gameObject());
  EXPECT_EQ(button->gameObject().GetComponent<Canvas>(), nullptr);
  // No object: nothing.
  QnGuideBaseView::AddCanvasComponent(nullptr, 5);
  QnGuideBaseView::RemoveCanvasComponent(nullptr);
  guide->ShowObject(nullptr, 1);
}

// The guide may be closed by the screen before the lifted button is used: the click still runs the
// button's own action and gives it back its event, and the dead guide's step is skipped.
TEST_F(GuideBaseTest, AGuideDestroyedBeforeTheClickLeavesTheButtonWhole) {
  QnGuideView* guide = QnGuideView::ShowView(50);
  ASSERT_NE(guide, nullptr);
  guide->ShowButton(button);
  Manager().DestroyView(SceneCommonType::GuideView);
  Step(2);
  ASSERT_EQ(Manager().GetCommonView(SceneCommonType::GuideView), nullptr);
  trace.clear();
  button->onClick.Invoke();
  EXPECT_EQ(trace, viewtest::Trace{"own"});
  EXPECT_EQ(button->gameObject().GetComponent<Canvas>(), nullptr);
  button->onClick.Invoke();
  EXPECT_EQ(trace, (viewtest::Trace{"own", "own"}));
}

TEST_F(GuideBaseTest, TheCommonGuidePointsAtTheButtonAndClosesWhenItIsUsed) {
  // Set before ShowButton, because the guide's target is expected to take the button's position.
  button->transform().SetPosition({1.5f, -2.0f, 0});
  QnGuideView* guide = QnGuideView::ShowView(50);
  ASSERT_NE(guide, nullptr);
  guide->ShowButton(button);
  Step();
  platform::Transform* hand = guide->hand.Get();
  ASSERT_NE(hand, nullptr);
  EXPECT_NEAR(guide->target->position().x, 1.5f, 1e-4f);
  EXPECT_NEAR(guide->target->position().y, -2.0f, 1e-4f);
  ASSERT_NE(hand->gameObject().GetComponent<Canvas>(), nullptr);
  EXPECT_EQ(hand->gameObject().GetComponent<Canvas>()->sortingOrder, 52);
  // The pulse: 0.75 after 0.8 s, back at 1 after 1.6 s, linear in between.
  Step(24);
  EXPECT_NEAR(hand->localScale().x, 0.875f, 0.02f);
  Step(24);
  EXPECT_NEAR(hand->localScale().x, 0.75f, 0.02f);
  Step(48);
  EXPECT_NEAR(hand->localScale().x, 1.0f, 0.02f);

  // Locked, a use does not close it; unlocked, it does.
  guide->isLockView = true;
  button->onClick.Invoke();
  Step();
  EXPECT_NE(Manager().GetCommonView(SceneCommonType::GuideView), nullptr);
  guide->isLockView = false;
  // A click uses up the lift, so the button is lifted again before the unlocked click.
  guide->ShowButton(button);
  button->onClick.Invoke();
  Step(2);
  EXPECT_EQ(Manager().GetCommonView(SceneCommonType::GuideView), nullptr);
}

TEST_F(GuideBaseTest, TheDailyBonusGuideRunsUntilItsCoverIsTapped) {
  auto* guide = reward::QnGuideView_DailyBonus::ShowView(33);
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->GuideOrder(), 33);
  // Closing this way must leave the key unset, otherwise the second ShowView below would return
  // null.
  guide->CloseView();  // the close button: nothing stored
  Step(2);
  EXPECT_EQ(StoredInt(reward::QnGuideView_DailyBonus::kDoneKey), -99);
  guide = reward::QnGuideView_DailyBonus::ShowView(33);
  ASSERT_NE(guide, nullptr);
  // The handler is found by its name at run time, so renaming OnNextGuideClick means changing this
  // string too.
  guide->gameObject().SendMessage("OnNextGuideClick");
  Step(2);
  EXPECT_EQ(StoredInt(reward::QnGuideView_DailyBonus::kDoneKey), 1);
  EXPECT_EQ(Manager().GetCommonView(SceneCommonType::GuideView_DailyBonus), nullptr);
  // Once the key holds 1, the guide refuses to show again.
  EXPECT_EQ(reward::QnGuideView_DailyBonus::ShowView(33), nullptr);
}

TEST_F(GuideBaseTest, AButtonGuideLiftsTheButtonOnlyWhenForced) {
  // Each pass must end with the guide gone and the button lowered, since the next pass reuses the
  // same button and scene type.
  for (bool force : {true, false}) {
    SCOPED_TRACE(force ? "forced" : "not forced");
    auto* guide = reward::QnGuideView_ButtonClick::ShowView(button, force);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->GuideOrder(), 41);
    Step();
    EXPECT_EQ(guide->LockMask->activeSelf(), force);
    EXPECT_FALSE(guide->guideHand->activeSelf());
    // With the earlier step this makes 9 frames, 0.15 s, so the delayed hand is now visible. Its
    // order is 41 + 2 = 43.
    Step(8);  // past 0.1 s
    ASSERT_TRUE(guide->guideHand->activeSelf());
    EXPECT_EQ(guide->guideHand->GetComponent<Canvas>()->sortingOrder, 43);
    EXPECT_EQ(button->gameObject().GetComponent<Canvas>() != nullptr, force);
    trace.clear();
    button->onClick.Invoke();
    Step(2);
    // Counts only "own", so other trace entries don't matter. Forced or not, the button's action
    // must run exactly once.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "own"), 1);
    EXPECT_EQ(Manager().GetCommonView(SceneCommonType::GuideView_ButtonClick) == nullptr, force);
    EXPECT_EQ(button->gameObject().GetComponent<Canvas>(), nullptr);
    // Without force the button click leaves the guide open, so it is advanced directly to close
    // it.
    if (!force) {
      guide->OnNextGuideClick();
      Step(2);
    }
    EXPECT_EQ(Manager().GetCommonView(SceneCommonType::GuideView_ButtonClick), nullptr);
  }
  // A screen whose canvas has order 0 gets no guide; a button gone before the hand moves closes it.
  screen->GetComponent<Canvas>()->sortingOrder = 0;
  EXPECT_EQ(reward::QnGuideView_ButtonClick::ShowView(button, true), nullptr);
  screen->GetComponent<Canvas>()->sortingOrder = 40;
  ASSERT_NE(reward::QnGuideView_ButtonClick::ShowView(button, true), nullptr);
  Step();
  // One step is still inside the 0.1 s delay, so the button disappears while the guide is waiting
  // to place its hand.
  platform::Destroy(button->gameObject());
  Step(8);
  EXPECT_EQ(Manager().GetCommonView(SceneCommonType::GuideView_ButtonClick), nullptr);
}

}  // namespace
