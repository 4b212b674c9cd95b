/*
 * Drives the loading screen with its outside calls replaced by recorders, so each test decides
 * when the reward layer answers and when the network is there. Load starts the bar and checks the
 * network; offline it waits and re-checks, then asks in a modal, and online it calls InitSDK. The
 * action runs once, after both a success and a full bar. The hooks write into the shared `bridge`
 * and `util` records, which tests read and whose stored callbacks they call. Waits and time-outs
 * advance only as frames are stepped, at 60 a second.
 */
#include "game/screens/ui_load.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/delay_scheduler.h"
#include "frame/locale/language_manager.h"
#include "frame/locale/localization.h"
#include "game/ports.h"
#include "game/screens/screens_registry.h"
#include "platform/data/files.h"
#include "platform/data/resources.h"
#include "platform/data/settings.h"
#include "platform/net/reachability.h"
#include "platform/system/device_locale.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_fixture.h"
#include "platform/ui/ui_templates.h"
#include "support/standin_fixture.h"
#include "support/temp_dir.h"

namespace {

using game::UILoad;
using platform::GameObject;
using platform::Network;
using platform::NetworkReachability;

// The English text, which holds because the fixture overrides the device locale with en_US.
constexpr const char* kEnglishNetError = "Network error. Please check Wi-Fi, mobile data or airplane mode.";

// The reward layer's start, through its hook: each call keeps its actions for the test to answer.
struct BridgeRecord {
  // Makes the hook call `success` before InitSDK returns, the earliest an answer can come.
  bool answerAtOnce = false;
  int calls = 0;
  // Only the latest call's actions: a retry overwrites them, so a test that wants to answer an
  // earlier call must copy them first.
  std::function<void()> success, fail;
};

// The utility component, through its hooks. Delays run on the delay scheduler, so they follow the
// engine's fake clock.
struct UtilRecord {
  struct Modal {
    std::string content;
    std::function<void()> confirm;
    bool showCancel;
    // The frame in which the modal was asked for, used to measure how long the waits took.
    std::int64_t frame;
  };
  // The modal's confirm button: it hides the modal and then runs the action.
  void Confirm() {
    ASSERT_FALSE(modals.empty());
    // Copied because the action may show another modal. That grows `modals`, which can move its
    // elements and destroy the function while it runs. The entry is not removed, so the size of
    // `modals` counts every modal shown, not the open ones.
    std::function<void()> c = modals.back().confirm;
    c();
  }
  std::vector<float> delays;
  std::vector<Modal> modals;
  // Counts calls of the HideModal hook only; Confirm does not add to it.
  int hides = 0;
};

// An empty component, there because the delay scheduler is initialised with one.
class Host : public platform::Component {};

using bgtest::SourceDir;

class UILoadTest : public uitest::UiTest {
 protected:
  UILoadTest() {
    // The real assets folder, so the tests run on the shipped template and texts.
    platform::Files::SetAssetsPath(SourceDir() / "assets");
    // A settings file in this test's own temporary folder, so stored values don't pass from one
    // test to the next.
    platform::Settings::SetCurrent(std::make_shared<platform::Settings>(dir.path() / "settings.db"));
    platform::DeviceLocale::SetOverride("en_US.UTF-8");
    platform::RegisterUiComponents();
    game::RegisterScreenComponents();
    frame::DelayScheduler::Init(*GameObject::Create("host")->AddComponent<Host>());
    game::ports::InitSDK.Set([this](std::function<void()> s, std::function<void()> f) {
      ++bridge->calls;
      // Both actions are stored before the immediate answer, which is called through the record.
      bridge->success = std::move(s);
      bridge->fail = std::move(f);
      if (bridge->answerAtOnce) bridge->success();
    });
    game::ports::Delay.Set([this](float seconds, std::function<void()> action) {
      util->delays.push_back(seconds);
      frame::DelayScheduler::Schedule(seconds, std::move(action));
    });
    game::ports::ShowModal.Set(
        [this](const std::string& content, std::function<void()> confirm, bool showCancel) {
          util->modals.push_back({content, std::move(confirm), showCancel, platform::Time::frameCount()});
        });
    game::ports::HideModal.Set([this] { ++util->hides; });
    // Online by default; tests about a missing network override this before they call Load.
    Network::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    GameObject* root = GameObject::Create("UIRoot", &canvasGo->transform(), true);
    // Anchors at opposite corners with a zero size delta stretch the root over the whole canvas.
    root->rectTransform()->anchorMin = {0, 0};
    root->rectTransform()->anchorMax = {1, 1};
    root->rectTransform()->sizeDelta = {0, 0};
  }
  // These settings are static and would leak into the next test. The body runs before `dir` is
  // destroyed, so the settings are let go before their folder is removed.
  ~UILoadTest() override {
    Network::SetOverride(std::nullopt);
    platform::DeviceLocale::SetOverride(std::nullopt);
    platform::Settings::SetCurrent(nullptr);
    platform::Files::SetAssetsPath("assets");
  }

  // The shipped screen, shown as the start-up shows it.
  UILoad& ShowScreen() {
    UILoad::Show();
    UILoad* screen = UILoad::I();
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  void StartLoad(UILoad& screen) {
    screen.Load([this] {
      ++actionRuns;
      actionFrame = platform::Time::frameCount();
    });
  }
  // Steps one frame at a time; the first frame in which `cond` holds, or -1.
  std::int64_t StepUntil(const std::function<bool()>& cond, int limit) {
    for (int i = 0; i < limit; ++i) {
      Step();
      if (cond()) return platform::Time::frameCount();
    }
    return -1;
  }

  testsupport::ScopedTempDir dir;
  std::shared_ptr<BridgeRecord> bridge = std::make_shared<BridgeRecord>();
  std::shared_ptr<UtilRecord> util = std::make_shared<UtilRecord>();
  int actionRuns = 0;
  std::int64_t actionFrame = -1;
};

TEST_F(UILoadTest, ShippedTemplateShowsOnceWithAnEmptyNonInteractiveBar) {
  UILoad& screen = ShowScreen();
  platform::Slider* slider = screen.slider.Get();
  ASSERT_NE(slider, nullptr);
  EXPECT_TRUE(slider->gameObject().transform().IsChildOf(&screen.transform()));
  EXPECT_FALSE(slider->interactable());
  EXPECT_EQ(slider->value(), 0.0f);
  EXPECT_NE(slider->fillRect.Get(), nullptr);
  // A second Show must reuse the screen; the two checks below would catch a second copy.
  UILoad::Show();
  EXPECT_EQ(UILoad::I(), &screen);
  EXPECT_EQ(platform::FindObjectsOfType<UILoad>(true).size(), 1u);
  for (const auto& r : logs.Records()) {
    EXPECT_NE(r.type, platform::LogType::Warning) << r.message;
    EXPECT_NE(r.type, platform::LogType::Error) << r.message;
  }
}

// Frames are counted from the call to Load; the action is expected one frame after both the bar is
// full and the answer is in.
struct BarCase {
  const char* name;
  int answerAfterFrame;  // -2 never, -1 inside InitSDK
  std::int64_t fullFrame;
  std::int64_t actionFrame;  // -1: never
};

TEST_F(UILoadTest, BarFillsByTheAnswersTimingAndTheActionRunsOnceWhenBothHold) {
  // Loaded outside a frame, so frame 1 is the first increment.
  const std::vector<BarCase> cases = {
      {"answer inside InitSDK", -1, 10, 11},
      {"answer before the first increment", 0, 10, 11},
      {"answer after 30 frames", 30, 38, 39},
      {"answer after 50 frames: 0.5 + 5 x 0.1 is not past 1", 50, 56, 57},
      {"answer after 95 frames", 95, 96, 97},
      {"answer after the bar is full", 200, 101, 201},
      {"no answer", -2, 101, -1},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (UILoad* old = UILoad::I()) platform::DestroyImmediate(&old->gameObject());
    bridge->answerAtOnce = c.answerAfterFrame == -1;
    actionRuns = 0;
    actionFrame = -1;
    UILoad& screen = ShowScreen();
    platform::Slider& slider = *screen.slider.Get();
    // A leftover value, to show that Load itself sets the bar back to 0.
    slider.SetValue(0.5f);
    const std::int64_t start = platform::Time::frameCount();
    StartLoad(screen);
    EXPECT_EQ(slider.value(), 0.0f);
    std::int64_t full = -1;
    float maxShown = 0;
    for (int f = 0; f < 300; ++f) {
      // Called before the step, so the answer comes after exactly that many frames and the next
      // increment is already the larger one.
      if (f == c.answerAfterFrame) bridge->success();
      Step();
      maxShown = std::max(maxShown, slider.value());
      // Keeps the first full frame only; the loop goes on to 300 frames to catch an action that
      // runs twice.
      if (full < 0 && screen.BarFull()) full = platform::Time::frameCount() - start;
    }
    EXPECT_EQ(full, c.fullFrame);
    EXPECT_LE(maxShown, 1.0f);
    EXPECT_GT(maxShown, 0.9f);
    EXPECT_EQ(actionRuns, c.actionFrame < 0 ? 0 : 1);
    EXPECT_EQ(actionRuns > 0 ? actionFrame - start : -1, c.actionFrame);
    EXPECT_EQ(screen.Done(), c.actionFrame >= 0);
    EXPECT_EQ(bridge->calls, 1);
    EXPECT_TRUE(util->modals.empty());
    // The record is shared by all cases, so the count starts again for the next one.
    bridge->calls = 0;
  }
}

TEST_F(UILoadTest, BarShowsEachStepAndKeepsItsLastValueWhenFull) {
  UILoad& screen = ShowScreen();
  platform::Slider& slider = *screen.slider.Get();
  StartLoad(screen);
  Step(3);
  EXPECT_FLOAT_EQ(slider.value(), 0.03f);
  bridge->success();  // raises the step from the next frame on
  Step();
  EXPECT_FLOAT_EQ(slider.value(), 0.13f);
  while (!screen.BarFull()) Step();
  // From 0.13 the steps lead to 0.93; the next sum, 1.03, makes the bar full but is not shown, so
  // the slider stays below 1.
  const float last = slider.value();
  EXPECT_LT(last, 1.0f);
  EXPECT_GT(last, 0.9f);
  Step(5);
  EXPECT_EQ(slider.value(), last);
}

struct OfflineCase {
  const char* name;
  // Zero means online from the start; otherwise the network returns this long after Load.
  float onlineAfterSeconds;
  std::size_t delays;
  int initCalls;
  std::size_t modals;
};

TEST_F(UILoadTest, OfflineStartRechecksEverySecondThenAsksInAModal) {
  // The first check is made in Load and the others at 1, 2, 3 and 4 seconds. A network back at 1.9
  // is seen by the third check, after two waits; one back at 3.9 by the fifth, after four. At 4.5
  // the fifth check has already failed and opened the modal, and since nothing re-checks after
  // that, InitSDK is not called.
  const std::vector<OfflineCase> cases = {
      {"online from the start", 0, 0, 1, 0},
      {"back just before the third check", 1.9f, 2, 1, 0},
      {"back just before the fifth check", 3.9f, 4, 1, 0},
      {"back only after the modal", 4.5f, 4, 0, 1},
  };
  for (const OfflineCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (UILoad* old = UILoad::I()) platform::DestroyImmediate(&old->gameObject());
    // A new host per case; the old one's waits belong to screens that are gone.
    frame::DelayScheduler::Init(*GameObject::Create("host")->AddComponent<Host>());
    *util = UtilRecord();
    bridge->calls = 0;
    Network::SetOverride(c.onlineAfterSeconds == 0 ? NetworkReachability::ReachableViaCarrierDataNetwork
                                                   : NetworkReachability::NotReachable);
    UILoad& screen = ShowScreen();
    const double start = platform::Time::timeAsDouble();
    const std::int64_t startFrame = platform::Time::frameCount();
    StartLoad(screen);
    // Seven seconds, well past the last check and the latest return of the network.
    for (int f = 0; f < 60 * 7; ++f) {
      if (c.onlineAfterSeconds > 0 && platform::Time::timeAsDouble() - start >= c.onlineAfterSeconds) {
        Network::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
      }
      Step();
    }
    // Compares the whole list, so both the number of waits and the length of each, one second,
    // must match.
    EXPECT_EQ(util->delays, std::vector<float>(c.delays, 1.0f));
    EXPECT_EQ(screen.RetryCount(), static_cast<int>(c.delays));
    EXPECT_EQ(bridge->calls, c.initCalls);
    ASSERT_EQ(util->modals.size(), c.modals);
    if (c.modals > 0) {
      const UtilRecord::Modal& m = util->modals.back();
      EXPECT_EQ(m.content, kEnglishNetError);
      EXPECT_FALSE(m.showCancel);
      // four one-second waits
      EXPECT_NEAR(static_cast<double>(m.frame - startFrame), 240.0, 4.0);
    }
  }
}

TEST_F(UILoadTest, ModalConfirmWhileOfflineComesBackAtOnceAndStartsOnceOnline) {
  Network::SetOverride(NetworkReachability::NotReachable);
  UILoad& screen = ShowScreen();
  StartLoad(screen);
  ASSERT_GE(StepUntil([&] { return !util->modals.empty(); }, 600), 0);
  // Each confirm makes one check and, still offline, opens the next modal before it returns: one
  // modal before the loop, four after it. No new waits are added, so the delay and retry counts
  // stay at 4.
  for (int i = 0; i < 3; ++i) {
    util->Confirm();
    EXPECT_EQ(util->modals.size(), static_cast<std::size_t>(2 + i));
  }
  EXPECT_EQ(util->delays.size(), 4u);
  EXPECT_EQ(screen.RetryCount(), 4);
  EXPECT_EQ(bridge->calls, 0);
  Step(120);
  EXPECT_EQ(util->modals.size(), 4u);  // nothing re-checks on its own

  Network::SetOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
  util->Confirm();
  EXPECT_EQ(util->modals.size(), 4u);
  EXPECT_EQ(bridge->calls, 1);
  bridge->success();
  EXPECT_GE(StepUntil([&] { return actionRuns > 0; }, 20), 0);
  Step(30);
  EXPECT_EQ(actionRuns, 1);
}

TEST_F(UILoadTest, StartFailureAsksAndRetriesWithoutTestingTheNetwork) {
  UILoad& screen = ShowScreen();
  StartLoad(screen);
  Step(5);
  for (int attempt = 1; attempt <= 3; ++attempt) {
    SCOPED_TRACE(attempt);
    // The first pass sees the call made by Load, the later ones the call made by the previous
    // confirm.
    ASSERT_EQ(bridge->calls, attempt);
    // Kept before the retry replaces it, so this call can be answered a second time below.
    std::function<void()> success = bridge->success;
    bridge->fail();
    ASSERT_EQ(util->modals.size(), static_cast<std::size_t>(attempt));
    EXPECT_EQ(util->modals.back().content, kEnglishNetError);
    EXPECT_FALSE(util->modals.back().showCancel);
    success();  // a second answer to the failed call counts for nothing
    EXPECT_FALSE(screen.RewardLayerReady());
    Step(10);
    EXPECT_EQ(bridge->calls, attempt);  // only the confirm retries
    // Offline only during the confirm: InitSDK must still be called, which the next pass checks,
    // and no one-second wait may be asked for.
    Network::SetOverride(NetworkReachability::NotReachable);
    util->Confirm();
    Network::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
  }
  EXPECT_TRUE(util->delays.empty());
  ASSERT_EQ(bridge->calls, 4);
  bridge->success();
  bridge->fail();  // ignored after the success
  EXPECT_EQ(util->modals.size(), 3u);
  const std::int64_t done = StepUntil([&] { return actionRuns > 0; }, 200);
  EXPECT_GE(done, 0);
  Step(30);
  EXPECT_EQ(actionRuns, 1);
  EXPECT_TRUE(screen.Done());
}

TEST_F(UILoadTest, AnswersAndRechecksAfterTheScreenIsGoneDoNothing) {
  UILoad& screen = ShowScreen();
  StartLoad(screen);
  // Copies that outlive the screen, as the actions held by a slow reward layer would.
  std::function<void()> success = bridge->success, fail = bridge->fail;
  ASSERT_TRUE(success && fail);
  platform::Destroy(&screen.gameObject());
  Step();
  EXPECT_EQ(UILoad::I(), nullptr);
  fail();
  success();
  EXPECT_TRUE(util->modals.empty());

  // an offline screen destroyed with a re-check pending, and one with the modal open
  Network::SetOverride(NetworkReachability::NotReachable);
  UILoad& second = ShowScreen();
  StartLoad(second);
  ASSERT_EQ(util->delays.size(), 1u);
  ASSERT_GE(StepUntil([&] { return util->modals.size() == 1; }, 600), 0);
  platform::Destroy(&second.gameObject());
  Step();
  Network::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
  // The modal belongs to a destroyed screen, so its confirm may not start anything although the
  // network is back; the single call counted is the first screen's.
  util->Confirm();
  EXPECT_EQ(bridge->calls, 1);

  Network::SetOverride(NetworkReachability::NotReachable);
  UILoad& third = ShowScreen();
  StartLoad(third);
  platform::Destroy(&third.gameObject());
  Network::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
  // Twice the length of the pending one-second wait, so the re-check falls due with its screen
  // gone.
  Step(120);
  EXPECT_EQ(bridge->calls, 1);
  EXPECT_EQ(util->modals.size(), 1u);
  EXPECT_EQ(actionRuns, 0);
}

TEST_F(UILoadTest, ActionThatHidesTheScreenRunsOnceAndALaterLoadRestartsTheBar) {
  bridge->answerAtOnce = true;
  UILoad& screen = ShowScreen();
  screen.Load([this] {
    ++actionRuns;
    UILoad::Hide();
  });
  // Ten frames fill the bar and the eleventh runs the action, which hides the screen from inside
  // its own routine.
  Step(11);
  EXPECT_EQ(actionRuns, 1);
  EXPECT_FALSE(screen.gameObject().activeSelf());
  // Showing the screen again may not run the finished action a second time.
  UILoad::Show();
  Step(30);
  EXPECT_EQ(actionRuns, 1);

  // Load twice: one routine fills the bar, not two at double speed
  if (UILoad* old = UILoad::I()) platform::DestroyImmediate(&old->gameObject());
  bridge->answerAtOnce = false;
  UILoad& again = ShowScreen();
  StartLoad(again);
  Step(20);
  StartLoad(again);
  // The second Load put the bar back to 0, so 90 steps of 0.01 give 0.9. Had the first routine
  // gone on, it would be 110 frames old and past its full frame, 101.
  Step(90);  // the first routine would be full by now
  EXPECT_FALSE(again.BarFull());
  EXPECT_NEAR(again.slider.Get()->value(), 0.9f, 1e-4);
  // Brings the second routine to its own frame 101.
  Step(11);
  EXPECT_TRUE(again.BarFull());
}

// A start that never answers asks the player to retry once its time-out has passed; a success that
// comes late still opens the game, and a failure after the question asks nothing more.
TEST_F(UILoadTest, SilentStartAsksToRetryAfterTheTimeOutAndALateSuccessCounts) {
  UILoad& screen = ShowScreen();
  const std::int64_t startFrame = platform::Time::frameCount();
  StartLoad(screen);
  const std::int64_t asked = StepUntil([&] { return !util->modals.empty(); }, 60 * 30);
  ASSERT_GE(asked, 0);
  EXPECT_NEAR(static_cast<double>(asked - startFrame), 60.0 * UILoad::kDefaultLoginTimeout, 3.0);
  EXPECT_EQ(util->modals.back().content, kEnglishNetError);
  EXPECT_FALSE(util->modals.back().showCancel);
  // The first call's success, kept because the confirm starts a second call that replaces it.
  std::function<void()> lateSuccess = bridge->success;
  util->Confirm();
  ASSERT_EQ(bridge->calls, 2);
  // The retried start is silent too: asked again, and its failure after that asks nothing more.
  ASSERT_GE(StepUntil([&] { return util->modals.size() == 2; }, 60 * 30), 0);
  bridge->fail();
  EXPECT_EQ(util->modals.size(), 2u);
  // A call that merely timed out may still succeed, even after a newer one was made; a call that
  // reported failure may not, as the test of failed starts shows.
  lateSuccess();
  EXPECT_GE(StepUntil([&] { return actionRuns > 0; }, 200), 0);
  Step(60 * 25);
  EXPECT_EQ(util->modals.size(), 2u);
  EXPECT_EQ(actionRuns, 1);
}

// The login's success completes the start: a retry dialog still open from its time-out goes with it.
TEST_F(UILoadTest, ALateSuccessHidesTheOpenRetryDialog) {
  UILoad& screen = ShowScreen();
  // Set before Load, since the time-out is counted from the start that Load makes.
  screen.loginTimeout = 2;
  StartLoad(screen);
  ASSERT_GE(StepUntil([&] { return !util->modals.empty(); }, 60 * 5), 0);
  EXPECT_EQ(util->hides, 0);
  bridge->success();
  EXPECT_EQ(util->hides, 1);
  EXPECT_GE(StepUntil([&] { return actionRuns > 0; }, 200), 0);
  EXPECT_EQ(util->modals.size(), 1u);
  EXPECT_EQ(bridge->calls, 1);

  // A start that succeeds in time has no dialog to hide.
  bridge->answerAtOnce = true;
  // Calls the start directly, with the success arriving inside it; the hide count must stay at 1.
  screen.InitRewardLayer();
  EXPECT_EQ(bridge->calls, 2);
  EXPECT_EQ(util->hides, 1);
}

// A start that throws asks at once; the retried start is held to the screen's own time-out.
TEST_F(UILoadTest, ThrowingStartAsksAtOnceAndTheTimeOutIsTheScreens) {
  // Stores the actions before throwing, so the test can still answer the call that threw.
  game::ports::InitSDK.Set([this](std::function<void()> s, std::function<void()> f) {
    ++bridge->calls;
    bridge->success = std::move(s);
    bridge->fail = std::move(f);
    if (bridge->calls == 1) throw std::runtime_error("device side gone");
  });
  UILoad& screen = ShowScreen();
  screen.loginTimeout = 3;
  StartLoad(screen);
  // No frame has been stepped: the exception is caught inside Load and turned into the modal
  // there.
  ASSERT_EQ(util->modals.size(), 1u);
  EXPECT_EQ(util->modals.back().content, kEnglishNetError);
  bridge->fail();  // the thrown call's own answer, should one come, asks nothing more
  EXPECT_EQ(util->modals.size(), 1u);
  // Sets the retry 10 frames apart from the first start. A time-out still counted from the first
  // start would come 10 frames early, outside the tolerance of 3.
  Step(10);
  const std::int64_t retried = platform::Time::frameCount();
  util->Confirm();
  ASSERT_EQ(bridge->calls, 2);
  const std::int64_t asked = StepUntil([&] { return util->modals.size() == 2; }, 60 * 10);
  ASSERT_GE(asked, 0);
  EXPECT_NEAR(static_cast<double>(asked - retried), 60.0 * 3, 3.0);
  util->Confirm();
  bridge->success();
  EXPECT_GE(StepUntil([&] { return actionRuns > 0; }, 200), 0);
}

}  // namespace
