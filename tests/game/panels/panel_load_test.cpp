/*
 * Checks the loading panel from its first showing to its closing: the bar fills while the start of
 * the reward layer is awaited, and being offline leads to delayed retries and then to a modal. Two
 * ports are replaced by recorders, so the tests decide when the start answers and when a delay
 * runs out. Frames are driven by hand, an engine step followed by PanelManager::Update, because
 * the panel advances in the latter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/panels/load_setting_panels.h"
#include "game/panels/panel_manager.h"
#include "game/ports.h"
#include "panels_fixture.h"
#include "platform/net/reachability.h"
#include "platform/ui/graphic.h"

using namespace platform;
using game::PanelLoad;
using game::PanelManager;
using game::PanelNode;
using game::PanelRegistry;

namespace {

// The reward layer's start, through its hook: each call keeps its actions for the test to answer.
struct BridgeRecord {
  int calls = 0;
  // Only the actions of the latest call are kept; an earlier pair is overwritten.
  std::function<void()> success, fail;
};

// The utility delay, through its hook: the actions wait until the test runs them.
struct UtilRecord {
  // The list is moved out before it is run, because a retry may queue the next one while it runs.
  // Appending to the vector being walked would invalidate the loop; this way the new action waits
  // for the next RunPending.
  void RunPending() {
    auto p = std::move(pending);
    pending.clear();
    for (auto& a : p) a();
  }
  // Each requested delay in order, kept after its action has run.
  std::vector<float> delays;
  std::vector<std::function<void()>> pending;
};

class Ctx : public Component {};

class PanelLoadTest : public panelstest::PanelsTest {
 protected:
  // Without `linkDelay` the utility delay falls back to the delay scheduler.
  explicit PanelLoadTest(bool linkDelay = true) {
    // The registry is global and outlives a test, so it is emptied before the real controllers are
    // registered and again in the destructor.
    PanelRegistry::Clear();
    game::RegisterPanelControllers();
    game::ports::InitSDK.Set([this](std::function<void()> s, std::function<void()> f) {
      ++bridge->calls;
      bridge->success = std::move(s);
      bridge->fail = std::move(f);
    });
    if (linkDelay) LinkDelay();
    // Tests begin online and go offline by a further override; the destructor lifts it.
    Network::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    staticRoot = GameObject::Create("Static", &canvasGo->transform(), true);
    GameObject* load = GameObject::Create("load", &staticRoot->transform(), true);
    GameObject* bar = GameObject::Create("Bar", &load->transform(), true);
    fill = GameObject::Create("Fill", &bar->transform(), true)->AddComponent<Image>();
    load->SetActive(false);
    GameObject* panels = GameObject::Create("panels", &staticRoot->transform(), true);
    GameObject* modal = GameObject::Create("Modal", &panels->transform(), true);
    GameObject::Create("Message", &modal->transform(), true)->AddComponent<Text>();
    confirm = MakeButton("BtnConfirm", &modal->transform());
    modal->SetActive(false);
    // The table maps the panel name to its object path and page flag; "false" makes it a pop-up.
    PanelManager::Init(*ctx, {{"load", {"load", "false"}}}, canvasGo, staticRoot);
  }
  ~PanelLoadTest() override {
    Network::SetOverride(std::nullopt);
    PanelRegistry::Clear();
  }
  void LinkDelay() {
    game::ports::Delay.Set([this](float seconds, std::function<void()> action) {
      util->delays.push_back(seconds);
      util->pending.push_back(std::move(action));
    });
  }
  // Frames (engine step, then the panel update) until the panel is closed; -1 when it stays.
  int FramesToClose(PanelNode& n, int limit, const std::function<void(int)>& perFrame = {}) {
    for (int f = 1; f <= limit; ++f) {
      Step();
      // Runs between the engine step and the panel update, so it sees the state left by the
      // previous update.
      if (perFrame) perFrame(f);
      PanelManager::Update();
      if (!n.activeSelf()) return f;
    }
    return -1;
  }
  // The node must already hold its PanelLoad controller, as the cast result is dereferenced
  // unchecked.
  PanelLoad& Controller(PanelNode& n) { return *dynamic_cast<PanelLoad*>(n.Controller()); }

  // The members get their values after the base fixture is built and before the constructor body
  // runs, so the hooks and PanelManager::Init can use them there.
  std::shared_ptr<BridgeRecord> bridge = std::make_shared<BridgeRecord>();
  std::shared_ptr<UtilRecord> util = std::make_shared<UtilRecord>();
  Ctx* ctx = GameObject::Create("ctx")->AddComponent<Ctx>();
  GameObject* staticRoot = nullptr;
  Image* fill = nullptr;
  Button* confirm = nullptr;
};

// A failed start lets the panel close just as a successful one does, and in the same number of
// frames.
TEST_F(PanelLoadTest, AnswerInTheFirstFrameFillsInTenFramesAndClosesThen) {
  for (bool succeed : {true, false}) {
    SCOPED_TRACE(succeed);
    // A second Init drops the node of the previous round, so the second round gets a fresh
    // controller.
    PanelManager::Init(*ctx, {{"load", {"load", "false"}}}, canvasGo, staticRoot);
    // A half-full bar shows that opening the panel resets it to zero.
    fill->fillAmount = 0.5f;
    PanelNode& n = PanelManager::ShowPanel("load");
    ASSERT_NE(n.Controller(), nullptr);
    EXPECT_EQ(fill->fillAmount, 0.0f);
    // The record is not reset between the rounds, so the call count goes on to 2.
    ASSERT_EQ(bridge->calls, succeed ? 1 : 2);
    (succeed ? bridge->success : bridge->fail)();
    EXPECT_EQ(FramesToClose(n, 30), 10);
    EXPECT_TRUE(Controller(n).LoadOver());
  }
}

TEST_F(PanelLoadTest, WithoutAnswerTheBarFillsByFrameTimeAndWaits) {
  PanelNode& n = PanelManager::ShowPanel("load");
  int full = -1;
  // The bar is full after a while, but the panel stays open for all 400 frames because no answer
  // has come.
  EXPECT_EQ(FramesToClose(n, 400,
                          [&](int f) {
                            if (full < 0 && Controller(n).LoadingFinished()) full = f;
                          }),
            -1);
  // 0.3 per second at 60 frames: about 200 frames
  EXPECT_GE(full, 199);
  EXPECT_LE(full, 203);
  bridge->success();
  // The bar is already full, so the answer alone closes the panel on the next update.
  EXPECT_EQ(FramesToClose(n, 5), 1);
}

TEST_F(PanelLoadTest, OfflineRetriesFourTimesThenShowsTheModalOnEveryConfirm) {
  Network::SetOverride(NetworkReachability::NotReachable);
  PanelManager::ShowPanel("load");
  // Showing the panel queues the first retry and each of the first three runs queues the next. The
  // fourth queues nothing and brings up the modal instead.
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(util->pending.size(), 1u) << i;
    util->RunPending();
  }
  EXPECT_EQ(util->delays, (std::vector<float>{1, 1, 1, 1}));
  EXPECT_TRUE(util->pending.empty());
  PanelNode& modal = PanelManager::GetPanel(PanelManager::kModalPanelName, false);
  ASSERT_FALSE(PanelManager::IsEmptyNode(modal));
  EXPECT_TRUE(modal.activeSelf());
  confirm->onClick.Invoke();  // still offline: the modal comes back at once
  EXPECT_TRUE(modal.activeSelf());
  // Confirming checks the connection directly and does not start another series of delayed
  // retries.
  EXPECT_TRUE(util->pending.empty());
  EXPECT_EQ(bridge->calls, 0);
  Network::SetOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
  Step(70);  // past the button's lock
  confirm->onClick.Invoke();
  EXPECT_FALSE(modal.activeSelf());
  EXPECT_EQ(bridge->calls, 1);
}

TEST_F(PanelLoadTest, RetriesQueuedBeforeTheManagerIsResetDoNothing) {
  Network::SetOverride(NetworkReachability::NotReachable);
  PanelManager::ShowPanel("load");
  ASSERT_EQ(util->pending.size(), 1u);
  // the panel, its controller and the modal go with the manager's state
  PanelManager::Reset();
  // Back online before the stale action runs: had the retry still been alive, it would now reach
  // the start hook, so the zero below means it was dropped.
  Network::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
  util->RunPending();
  EXPECT_EQ(bridge->calls, 0);
  EXPECT_TRUE(util->pending.empty());
}

// Leaves the delay port unset, so the retries wait in the delay scheduler and come due through
// engine frames.
class PanelLoadOnTheSchedulerTest : public PanelLoadTest {
 protected:
  PanelLoadOnTheSchedulerTest() : PanelLoadTest(false) {}
};

TEST_F(PanelLoadOnTheSchedulerTest, RetriesQueuedBeforeTheNodesAreDroppedDoNothing) {
  PanelManager::Init(*ctx, {{"load", {"load", "false"}}}, canvasGo, staticRoot);
  Network::SetOverride(NetworkReachability::NotReachable);
  PanelManager::ShowPanel("load");
  PanelManager::Init(*ctx, {{"load", {"load", "false"}}}, canvasGo, staticRoot);  // drops the nodes too
  Network::SetOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
  // 70 frames are more than the one-second delay at 60 frames per second, so the queued retry has
  // had its turn.
  Step(70);
  EXPECT_EQ(bridge->calls, 0);
}

}  // namespace
