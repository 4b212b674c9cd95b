/*
 * Tests the in-game utility component: guide mask, modal dialog, loading overlay, delays and
 * toasts. The fixture builds the component's objects by hand under a canvas, and the tests call it
 * directly or through the game's hooks, then step frames to see the delayed effects. A guide goes
 * from being recorded as current, to its mask, to its description, and ends with an announcement
 * on the bus that may itself start the next guide.
 */
#include "reward/ingame/game_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/delay_scheduler.h"
#include "frame/lattix/message_bus.h"
#include "frame/locale/localization.h"
#include "frame/toast.h"
#include "frame/ui_coord.h"
#include "game/board/guide_mask.h"
#include "game/ports.h"
#include "platform/core/engine.h"
#include "platform/data/files.h"
#include "platform/data/resources.h"
#include "platform/platform.h"
#include "platform/system/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/ingame/install.h"
#include "support/engine_fixture.h"
#include "support/standin_fixture.h"

namespace {

using platform::GameObject;
using platform::Image;
using platform::Ref;
using platform::Vector3;
using reward::GameUtil;

// The utility component as the game scene holds it: under the canvas, with the guide mask (hand,
// description with background, text and arrow) and the loading overlay, both hidden.
class GameUtilTest : public testsupport::EngineTest {
 protected:
  GameUtilTest() {
    platform::RegisterPlatformTypes();
    frame::RegisterLocaleComponents();
    platform::Files::SetAssetsPath(bgtest::SourceDir() / "assets");
    // Dropped after the path changes, so that templates come from the shipped assets and not from
    // an earlier load.
    platform::Resources::ClearCache();
    // Set before the canvas takes its root rectangle, so that the layout has a fixed size to work
    // from.
    platform::Screen::SetSize(1080, 1920);
    canvasGo = GameObject::Create("Canvas", nullptr, true);
    canvasGo->AddComponent<platform::Canvas>()->UpdateRootRect();
    frame::UICoord::Init();
    // The scheduler needs a component to run on; this one lives outside the utility object and so
    // outlives it when a test destroys that object.
    frame::DelayScheduler::Init(*GameObject::Create("Scheduler")->AddComponent<Probe>());
    // Connects the game's hooks to the component, which the last test relies on.
    reward::ingame::Install();

    GameObject* utilGo = GameObject::Create("GameUtil", &canvasGo->transform(), true);
    // Kept inactive until the mask and loading references are assigned, so the component never
    // becomes active without them.
    utilGo->SetActive(false);
    GameObject* maskGo = GameObject::Create("GuideMask", &utilGo->transform(), true);
    maskGo->SetActive(false);
    maskGo->AddComponent<Image>();
    mask = maskGo->AddComponent<game::GuideMask>();
    GameObject::Create("Hand", &maskGo->transform(), true);
    desc = GameObject::Create(std::string(GameUtil::kDescName), &maskGo->transform(), true);
    GameObject* bg = GameObject::Create("Bg", &desc->transform(), true);
    bg->rectTransform()->sizeDelta = {600, 200};
    descText = GameObject::Create("Text", &bg->transform(), true)->AddComponent<platform::Text>();
    GameObject* arrow =
        GameObject::Create(std::string(game::GuideMask::kArrowName), &desc->transform(), true);
    GameObject::Create(std::string(game::GuideMask::kArrowTipName), &arrow->transform(), true);
    loading = GameObject::Create("Loading", &utilGo->transform(), true);
    loading->SetActive(false);
    util = utilGo->AddComponent<GameUtil>();
    util->guideMask = Ref<game::GuideMask>(mask);
    util->loading = Ref<GameObject>(loading);
    utilGo->SetActive(true);
  }

  // An empty component whose only use is to host the scheduler.
  struct Probe : platform::Component {};

  // The target has a size and a place but deliberately no image, as some tests check whether the
  // component adds one.
  GameObject* Target(const std::string& name) {
    GameObject* go = GameObject::Create(name, &canvasGo->transform(), true);
    go->rectTransform()->sizeDelta = {160, 120};
    go->rectTransform()->anchoredPosition = {200, -500};
    return go;
  }
  // Collects the announced names in order, so a test can check both which guides ended and how
  // often. The handler is tied to an object of its own.
  void ListenForHiddenGuides() {
    GameObject* listener = GameObject::Create("listener");
    frame::NamedMessageBus::Register(
        GameUtil::kGuideHiddenMessage,
        frame::EventHandle::Closure(*listener, "hidden",
                                    [this](std::string name) { hidden.push_back(name); }));
  }
  // Steps until `seconds` of game time have passed since the test's start of counting.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }

  GameObject* canvasGo = nullptr;
  GameUtil* util = nullptr;
  game::GuideMask* mask = nullptr;
  GameObject* desc = nullptr;
  platform::Text* descText = nullptr;
  GameObject* loading = nullptr;
  std::vector<std::string> hidden;
};

TEST_F(GameUtilTest, GuideOnAnInactiveTargetDoesNothingAndRecordsNothing) {
  GameObject* target = Target("Entrance");
  target->SetActive(false);
  util->ShowGuideMask(*target, "Invite", 0, "retry");
  StepSeconds(1);
  EXPECT_FALSE(util->HasShowGuideMask("Invite"));
  EXPECT_EQ(util->GetCurGuide(), "");
  EXPECT_FALSE(mask->gameObject().activeSelf());
  // No image was added either, so the call gave up before it changed the target.
  EXPECT_EQ(target->GetComponent<Image>(), nullptr);
}

// The mask needs a graphic to open around: a missing or disabled image becomes a transparent,
// enabled one; an enabled image keeps its colour.
TEST_F(GameUtilTest, TargetGetsAGraphicTheMaskOpensAround) {
  enum class Start { NoImage, Disabled, Enabled };
  struct Case {
    Start start;
    platform::Color expected;
  } cases[] = {{Start::NoImage, platform::Color{0, 0, 0, 0}},
               {Start::Disabled, platform::Color{0, 0, 0, 0}},
               {Start::Enabled, platform::Color{1, 0, 0, 1}}};
  for (const Case& c : cases) {
    GameObject* target = Target("Entrance");
    if (c.start != Start::NoImage) {
      Image* image = target->AddComponent<Image>();
      image->color = platform::Color{1, 0, 0, 1};
      // The red colour tells the cases apart: it must survive on an enabled image and be cleared
      // on a disabled one.
      image->SetEnabled(c.start == Start::Enabled);
    }
    util->ShowGuideMask(*target, "Guide", 0, "");
    Image* image = target->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(image->color, c.expected);
    // Checked without a step in between: the mask gets its target during the call, not when it is
    // shown.
    EXPECT_EQ(mask->target.Get(), image);
    // A disabled image is switched on again and reused, not joined by a second one.
    EXPECT_EQ(target->GetComponents<Image>().size(), 1u);
    // Each case needs a fresh target, or the image from the case before would still be on it.
    platform::DestroyImmediate(target);
  }
}

TEST_F(GameUtilTest, MaskShowsAfterTheDelayAndTheDescriptionHalfASecondLaterThenFollowsOnce) {
  GameObject* target = Target("Balance");
  util->ShowGuideMask(*target, "DiamondGuide", 1, "retry");
  // The guide counts as shown and current from the call on, a full second before its mask appears.
  EXPECT_TRUE(util->HasShowGuideMask("DiamondGuide"));
  EXPECT_EQ(util->GetCurGuide(), "DiamondGuide");
  EXPECT_EQ(descText->text(), frame::Localization::t("retry", "", "", ""));
  // Guards the check above, which would also pass if the translation were missing and the key came
  // back unchanged.
  EXPECT_NE(descText->text(), "retry");

  // With a delay of 1 s the mask is due at frame 60: still hidden at 57, visible at 63. The
  // description is due at 1.5 s, frame 90, and still hidden at 87.
  StepSeconds(0.95f);
  EXPECT_FALSE(mask->gameObject().activeSelf());
  StepSeconds(0.1f);
  EXPECT_TRUE(mask->gameObject().activeSelf());
  EXPECT_GT(mask->holeRadius, 0) << "the mask was restarted on the target";
  EXPECT_FALSE(desc->activeSelf());
  StepSeconds(0.4f);
  EXPECT_FALSE(desc->activeSelf());

  const Vector3 unplaced = desc->transform().position();
  std::optional<int> placedAt;
  // Looks for the first frame in which the position changes, so the test does not depend on the
  // exact frame; 40 frames are the limit.
  for (int frame = 0; frame < 40 && !placedAt; ++frame) {
    Step();
    if (desc->transform().position() != unplaced) placedAt = frame;
  }
  ASSERT_TRUE(placedAt) << "the description was never placed";
  EXPECT_TRUE(desc->activeSelf());
  const Vector3 placed = desc->transform().position();
  // Moved back by hand: a component that kept following the target would move it away again within
  // the next 30 frames.
  desc->transform().SetPosition(unplaced);
  Step(30);
  EXPECT_EQ(desc->transform().position(), unplaced) << "placed once, not every frame";
  EXPECT_NE(placed, unplaced);
}

TEST_F(GameUtilTest, EmptyDescriptionIsNeverShownNorPlaced) {
  GameObject* target = Target("Balance");
  const Vector3 unplaced = desc->transform().position();
  util->ShowGuideMask(*target, "Offer", 0, "");
  // Well past the half second after which a description with text would have appeared.
  StepSeconds(2);
  EXPECT_TRUE(mask->gameObject().activeSelf());
  EXPECT_FALSE(desc->activeSelf());
  EXPECT_EQ(desc->transform().position(), unplaced);
}

TEST_F(GameUtilTest, HideAnnouncesOnlyACurrentGuideOnce) {
  ListenForHiddenGuides();
  // With no guide current, hiding still closes the mask but sends no message and writes no log
  // line.
  mask->gameObject().SetActive(true);
  util->HideGuideMask();
  EXPECT_FALSE(mask->gameObject().activeSelf());
  EXPECT_TRUE(hidden.empty());
  EXPECT_EQ(logs.Count(platform::LogType::Log, GameUtil::kGuideHiddenLog), 0u);

  util->ShowGuideMask(*Target("Play"), "PlayGuide", 0, "");
  Step(2);
  util->HideGuideMask();
  // The second call finds no current guide, so the name is announced and logged just once.
  util->HideGuideMask();
  EXPECT_EQ(hidden, std::vector<std::string>{"PlayGuide"});
  EXPECT_EQ(logs.Count(platform::LogType::Log, std::string(GameUtil::kGuideHiddenLog) + "PlayGuide"), 1u);
  EXPECT_EQ(util->GetCurGuide(), "");
  EXPECT_TRUE(util->HasShowGuideMask("PlayGuide")) << "shown guides are kept for the run";
}

// A listener of the hidden guide may start the next one; that one is then current.
TEST_F(GameUtilTest, GuideStartedByTheHiddenAnnouncementStaysCurrent) {
  GameObject* next = Target("Next");
  GameObject* listener = GameObject::Create("chain");
  frame::NamedMessageBus::Register(GameUtil::kGuideHiddenMessage,
                                   frame::EventHandle::Closure(*listener, "next", [this, next](std::string) {
                                     // This runs inside HideGuideMask. The current name therefore
                                     // has to be cleared before the announcement goes out;
                                     // clearing it afterwards would wipe NextGuide.
                                     util->ShowGuideMask(*next, "NextGuide", 0, "");
                                   }));
  util->ShowGuideMask(*Target("First"), "FirstGuide", 0, "");
  util->HideGuideMask();
  EXPECT_EQ(util->GetCurGuide(), "NextGuide");
}

TEST_F(GameUtilTest, ModalIsMadeOnceAndConfirmHidesItBeforeTheLatestAction) {
  std::vector<std::string> ran;
  util->ShowModal(
      "first", [&] { ran.push_back("first"); }, true);
  GameObject* modal = util->modalView.Get();
  ASSERT_NE(modal, nullptr);
  // The dialog hangs under the canvas and not under the component, as the last child and at normal
  // scale.
  EXPECT_EQ(modal->transform().parent(), &canvasGo->transform());
  EXPECT_EQ(modal->transform().localScale(), Vector3::one());
  EXPECT_EQ(modal->transform().GetSiblingIndex(), canvasGo->transform().childCount() - 1);
  platform::Transform* cancel = modal->transform().Find(GameUtil::kModalCancelPath);
  platform::Transform* confirm = modal->transform().Find(GameUtil::kModalConfirmPath);
  ASSERT_NE(cancel, nullptr);
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(cancel->gameObject().activeSelf());

  // The action notes whether the dialog is still visible when it runs, which proves that
  // confirming hides the dialog first. The last argument decides whether the cancel button shows.
  util->ShowModal(
      "second", [&] { ran.push_back(modal->activeSelf() ? "second, still shown" : "second"); }, false);
  EXPECT_EQ(util->modalView.Get(), modal) << "one dialog, reused";
  EXPECT_EQ(modal->transform()
                .Find(GameUtil::kModalContentPath)
                ->gameObject()
                .GetComponent<platform::Text>()
                ->text(),
            "second");
  EXPECT_FALSE(cancel->gameObject().activeSelf());
  confirm->gameObject().GetComponent<platform::Button>()->onClick.Invoke();
  // The action of the first call never ran, because the second call replaced it.
  EXPECT_EQ(ran, std::vector<std::string>{"second"});
  EXPECT_FALSE(modal->activeSelf());

  // A missing action is allowed; cancelling only hides the dialog, so the list of actions run
  // stays at one.
  util->ShowModal("no action", nullptr, true);
  EXPECT_TRUE(modal->activeSelf());
  cancel->gameObject().GetComponent<platform::Button>()->onClick.Invoke();
  EXPECT_FALSE(modal->activeSelf());
  EXPECT_EQ(ran.size(), 1u);
}

TEST_F(GameUtilTest, LoadingAskedAgainKeepsTheFirstTimeout) {
  // The result tells whether the overlay was already showing: false for the first call, true while
  // it is up, and false again once it has timed out.
  EXPECT_FALSE(util->ShowLoading());
  EXPECT_TRUE(loading->activeSelf());
  StepSeconds(1);
  EXPECT_TRUE(util->ShowLoading());
  // The timeout is 3 s from the first call: at 2.9 s the overlay is still up, at 3.05 s it is
  // gone. Had the second call restarted it, it would last until 4 s.
  StepSeconds(1.9f);
  EXPECT_TRUE(loading->activeSelf());
  StepSeconds(0.15f);
  EXPECT_FALSE(loading->activeSelf());
  StepSeconds(2);
  EXPECT_FALSE(loading->activeSelf());
  EXPECT_FALSE(util->ShowLoading());
  // Hides the overlay at once instead of waiting for the timeout that was just started.
  util->HideLoading();
  EXPECT_FALSE(loading->activeSelf());
}

// Delay, WaitFor, LoadAsset and the loading timeout count game time: at half speed they take twice
// as long.
TEST_F(GameUtilTest, WaitsCountGameTime) {
  // Each stepped second now counts as half a second of game time, so the wait of 0.5 ends after 1
  // s and the delay of 1 after 2 s.
  platform::Time::SetTimeScale(0.5f);
  std::vector<std::string> done;
  util->Delay(1, [&] { done.push_back("delay"); });
  util->WaitFor(0.5f).Then([&] { done.push_back("wait"); });
  util->LoadAsset("any/path").Then([&](const std::string& text) { done.push_back("asset " + text); });
  util->ShowLoading();
  StepSeconds(0.95f);
  EXPECT_TRUE(done.empty());
  StepSeconds(0.1f);
  EXPECT_EQ(done, std::vector<std::string>{"wait"});
  StepSeconds(1);
  EXPECT_EQ(done, (std::vector<std::string>{"wait", "delay"}));
  // The asset answers between 2.05 and 4.05 stepped seconds, which is about 1 to 2 s of game time.
  StepSeconds(2);
  EXPECT_EQ(done,
            (std::vector<std::string>{"wait", "delay", "asset " + std::string(GameUtil::kLoadAssetText)}));
  EXPECT_TRUE(loading->activeSelf());
  // Reaches 6.05 stepped seconds, just past the loading timeout of 3 s at half speed.
  StepSeconds(2);
  EXPECT_FALSE(loading->activeSelf());
}

TEST_F(GameUtilTest, DelayEndsUnrunWithTheComponent) {
  int ran = 0;
  util->Delay(0.5f, [&] { ++ran; });
  // A delay started through the component belongs to it and is dropped with it, so its action must
  // not run later.
  platform::DestroyImmediate(&util->gameObject());
  StepSeconds(1);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(GameUtil::Instance(), nullptr);
  game::Delay(0.5f, [&] { ++ran; });  // without the component the scheduler still runs it
  StepSeconds(1);
  EXPECT_EQ(ran, 1);
}

TEST_F(GameUtilTest, ToastUsesTheShippedTemplateUnderTheComponentFor1Point3Seconds) {
  util->ShowToast("Saved");
  frame::ToastChannel* channel = frame::Toast::Find(std::string(frame::Toast::kDefaultChannel));
  ASSERT_NE(channel, nullptr);
  ASSERT_NE(channel->Template(), nullptr);
  ASSERT_EQ(channel->Queue().size(), 1u);
  GameObject* toast = channel->Queue().front();
  EXPECT_TRUE(toast->transform().IsChildOf(&util->transform()));
  EXPECT_EQ(toast->transform().GetChild(0)->GetChild(0)->gameObject().GetComponent<platform::Text>()->text(),
            "Saved");
  // Stops 0.1 s before the end of the display time plus the fade-out; the 0.2 s below go 0.1 s
  // past it.
  StepSeconds(1.3f + frame::ToastChannel::kFadeOutTime - 0.1f);
  EXPECT_EQ(channel->Queue().size(), 1u);
  StepSeconds(0.2f);
  EXPECT_TRUE(channel->Queue().empty());
}

TEST_F(GameUtilTest, GameHooksReachTheComponent) {
  GameObject* target = Target("Item");
  // From here on the calls go through the game's side, and the results are read from the component
  // to show that the hooks are connected.
  game::ports::ShowGuideMask(*target, "ItemGuide", 0, "");
  EXPECT_EQ(util->GetCurGuide(), "ItemGuide");
  game::ports::HideGuideMask();
  EXPECT_EQ(util->GetCurGuide(), "");
  EXPECT_EQ(game::ports::UtilNode(), &util->transform());
  int confirmed = 0;
  game::ShowModal(
      "offline", [&] { ++confirmed; }, false);
  ASSERT_NE(util->modalView.Get(), nullptr);
  util->modalView->transform()
      .Find(GameUtil::kModalConfirmPath)
      ->gameObject()
      .GetComponent<platform::Button>()
      ->onClick.Invoke();
  EXPECT_EQ(confirmed, 1);
  // Hidden from outside, the dialog keeps its action unrun.
  game::ShowModal(
      "offline", [&] { ++confirmed; }, false);
  EXPECT_TRUE(util->modalView->activeSelf());
  // Hiding the dialog this way is not a confirmation, so the count stays at the 1 from the dialog
  // before.
  game::ports::HideModal();
  EXPECT_FALSE(util->modalView->activeSelf());
  EXPECT_EQ(confirmed, 1);
  int delayed = 0;
  game::Delay(0.2f, [&] { ++delayed; });
  StepSeconds(0.3f);
  EXPECT_EQ(delayed, 1);
}

}  // namespace
