/*
 * Checks the shared modal: how ShowModal fills its message, buttons and icons, and how the answers
 * reach their callbacks. The fixture builds the modal's object tree by hand with the child names
 * the manager looks for, then initialises the manager with an empty panel table, since the modal
 * needs no entry there. The last test runs the banner calls on a bare PanelNode, without a
 * manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/game_log.h"
#include "game/panels/panel_manager.h"
#include "game/panels/panel_node.h"
#include "game/ports.h"
#include "panels_fixture.h"
#include "platform/ui/graphic.h"
#include "support/engine_fixture.h"

using namespace platform;
using game::PanelManager;
using game::PanelNode;

namespace {

class PanelManagerModalTest : public panelstest::PanelsTest {
 protected:
  PanelManagerModalTest() {
    GameObject* root = GameObject::Create("Static", &canvasGo->transform(), true);
    GameObject* panels = GameObject::Create("panels", &root->transform(), true);
    modal = GameObject::Create("Modal", &panels->transform(), true);
    message = GameObject::Create("Message", &modal->transform(), true)->AddComponent<Text>();
    cancel = MakeButton("BtnCancel", &modal->transform());
    confirm = MakeButton("BtnConfirm", &modal->transform());
    // The confirm button and its label start away from zero, so that the cases can tell a moved
    // element from an untouched one.
    confirm->transform().SetLocalPosition({120, 5, 0});
    label = GameObject::Create("Label", &confirm->transform(), true)->AddComponent<Text>();
    label->transform().SetLocalPosition({50, 1, 0});
    defLabel = GameObject::Create("DefaultLabel", &confirm->transform(), true);
    icons = GameObject::Create("Icons", &modal->transform(), true);
    GameObject::Create("coin", &icons->transform(), true);
    GameObject::Create("gem", &icons->transform(), true);
    // The modal starts hidden, so its being active later is the work of ShowModal.
    modal->SetActive(false);
    PanelManager::Init(*host, {}, canvasGo, root);
  }
  // The named icon must exist under Icons, as the result of Find is used directly.
  bool IconOn(const char* n) { return icons->transform().Find(n)->gameObject().activeSelf(); }

  GameObject* modal = nullptr;
  Text* message = nullptr;
  Button* cancel = nullptr;
  Button* confirm = nullptr;
  Text* label = nullptr;
  GameObject* defLabel = nullptr;
  GameObject* icons = nullptr;
};

// The cases run on the same modal one after another, so each must also undo what the one before it
// set.
TEST_F(PanelManagerModalTest, FillCases) {
  struct Case {
    const char* content;
    bool showCancel;
    const char* icon;
    // The text "@default" shows the DefaultLabel object in place of the label; other texts are
    // written to the label.
    const char* confirmTxt;
    // The label and the default label exclude each other, so one flag describes both.
    bool labelShown;
    // An empty icon name hides the whole Icons object. A name shows Icons with just the matching
    // child on, so "none" matches neither and leaves both off.
    bool iconsShown;
    bool coin, gem;
    // A shown label is centred at 0. With the default label it is back at its original 50, even
    // though the first case had moved it to 0.
    float labelX;
  } cases[] = {
      {"hi", true, "", "OK", true, false, true, true, 0},
      {"two", false, "gem", "@default", false, true, false, true, 50},
      {"three", false, "none", "Go", true, true, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    PanelNode& n = PanelManager::ShowModal(c.content, c.showCancel, c.icon, c.confirmTxt);
    EXPECT_EQ(n.Obj(), modal);
    EXPECT_TRUE(modal->activeSelf());
    EXPECT_EQ(message->text(), c.content);
    EXPECT_EQ(cancel->gameObject().activeSelf(), c.showCancel);
    // The button moves from 120 to 0 whether or not the cancel button is shown.
    EXPECT_FLOAT_EQ(confirm->transform().localPosition().x, 0);
    EXPECT_EQ(label->gameObject().activeSelf(), c.labelShown);
    EXPECT_EQ(defLabel->activeSelf(), !c.labelShown);
    if (c.labelShown) {
      EXPECT_EQ(label->text(), c.confirmTxt);
    }
    EXPECT_EQ(icons->activeSelf(), c.iconsShown);
    if (c.iconsShown) {
      EXPECT_EQ(IconOn("coin"), c.coin);
      EXPECT_EQ(IconOn("gem"), c.gem);
    }
    EXPECT_FLOAT_EQ(label->transform().localPosition().x, c.labelX);
    n.ClosePanel(false);
  }
}

TEST_F(PanelManagerModalTest, ConfirmAndCancelButtonsAnswerOnceAndTheModalShowsDuringASlide) {
  std::vector<std::string> got;
  // Ordinary panels are refused while a slide is counted as running; the modal has to get through
  // nevertheless.
  PanelManager::MarkAnimating(true);  // a slide is running
  PanelNode& n = PanelManager::ShowModal("a", true, "", "OK");
  PanelManager::MarkAnimating(false);
  EXPECT_TRUE(modal->activeSelf());
  n.OnConfirm([&] { got.push_back("confirm"); }).OnCancel([&] { got.push_back("cancel"); });
  // The press closes the modal and runs the confirm list only; the cancel callback registered with
  // it is dropped and must not show up in the second round.
  confirm->onClick.Invoke();
  EXPECT_FALSE(modal->activeSelf());
  // Lets the lock that follows a button press run out before the next press.
  Step(70);
  PanelManager::ShowModal("b", true, "", "OK");  // set-up is not repeated: one confirm listener
  // The modal keeps one node, so n is still the right one, but its callbacks were used up by the
  // first answer and must be added again.
  n.OnConfirm([&] { got.push_back("confirm"); }).OnCancel([&] { got.push_back("cancel"); });
  cancel->onClick.Invoke();
  // Two entries for two presses: a listener added twice or a callback left over from the first
  // round would give more.
  EXPECT_EQ(got, (std::vector<std::string>{"confirm", "cancel"}));
  // The modal is not reported as the top panel.
  EXPECT_TRUE(PanelManager::GetTopPanelName() != PanelManager::kModalPanelName);
}

TEST(PanelNodeTest, BannerShowsAtOnceAndHidesAtEachRegisteredClose) {
  testsupport::FreshProcessState fresh;
  int shown = 0;
  int hidden = 0;
  game::ports::ShowBanner.Set([&] { ++shown; });
  game::ports::HideBanner.Set([&] { ++hidden; });
  PanelNode n("banner", nullptr);
  // Each call shows the banner at once and registers one hide of its own, so two calls lead to two
  // hides.
  n.ShowBanner().ShowBanner();
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(hidden, 0);
  n.RunDisableStep();
  EXPECT_EQ(hidden, 2);
  // The hides were used up by the first disable step, so a second one adds nothing.
  n.RunDisableStep();
  EXPECT_EQ(hidden, 2);
}

}  // namespace
