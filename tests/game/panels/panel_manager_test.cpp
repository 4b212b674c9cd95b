/*
 * Checks the panel manager as a whole: panel lifecycle, page switches, the pop-up stack, refused
 * requests, contexts, slides and re-initialisation. A panel name leads through the table to an
 * object below the static root, and from there to a node with an optional controller and hooks.
 * Controllers, hooks and callbacks write to one shared log, so the order between them can be
 * compared as a single list. The manager and the registry are global, so the fixture clears the
 * registry around each test, and each test calls InitManager itself.
 */
#include "game/panels/panel_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/panels/panel_base.h"
#include "game/panels/panel_node.h"
#include "panels_fixture.h"
#include "platform/core/engine.h"

using namespace platform;
using game::HookKind;
using game::PanelBase;
using game::PanelManager;
using game::PanelNode;
using game::PanelRegistry;
using game::PanelTable;
using game::PanelValue;

namespace {

// Global because the controllers are created by the registry and have no reference to the fixture.
// The constructor empties it, and tests clear it between phases.
std::vector<std::string> g_log;

class Ctx : public Component {};
// A second context type, for a hook that the default context of type Ctx cannot serve.
class Ctx2 : public Component {};

// Overrides each lifecycle step but not Update, so showing it must not put it on the update walk.
class PanelAlpha : public PanelBase {
 public:
  void OnInit() override { g_log.push_back("ctl.init"); }
  void OnActivate() override { g_log.push_back("ctl.enable"); }
  void OnPostEnable() override { g_log.push_back("ctl.post"); }
  void OnDisable() override { g_log.push_back("ctl.disable"); }
  void OnPause() override { g_log.push_back("ctl.pause"); }
  void OnResume() override { g_log.push_back("ctl.resume"); }
};
class PanelOnlyInit : public PanelBase {
 public:
  void OnInit() override { g_log.push_back("only.init"); }
};
class PanelTicker : public PanelBase {
 public:
  void Update() override { g_log.push_back("tick"); }
};

// Overrides are found at compile time from the class itself; steps inherited unchanged from
// PanelBase do not count and are not called.
static_assert(game::OverridesOf<PanelOnlyInit>().init && !game::OverridesOf<PanelOnlyInit>().enable &&
              !game::OverridesOf<PanelOnlyInit>().update);

class PanelManagerTest : public panelstest::PanelsTest {
 protected:
  PanelManagerTest() {
    g_log.clear();
    PanelRegistry::Clear();
    // The controller is found by the panel name, capitalised and prefixed with "Panel": alpha
    // leads to PanelAlpha and onlyInit to PanelOnlyInit.
    PanelRegistry::RegisterController<PanelAlpha>("PanelAlpha");
    PanelRegistry::RegisterController<PanelOnlyInit>("PanelOnlyInit");
    PanelRegistry::RegisterController<PanelTicker>("PanelTicker");
    for (auto kind : {HookKind::Init, HookKind::Enable, HookKind::PostEnable, HookKind::Disable,
                      HookKind::Pause, HookKind::Resume}) {
      // Hooks go by the capitalised panel name without the prefix, so "Alpha" serves the panel
      // alpha.
      PanelRegistry::RegisterHook<Ctx>(kind, "Alpha", [kind](Ctx&, PanelNode&, const PanelValue&) {
        g_log.push_back("hook." + PanelRegistry::HookName(kind));
      });
    }
    staticRoot = GameObject::Create("Static", &canvasGo->transform(), true);
    for (const char* n : {"alpha", "pageA", "pageB", "pop1", "pop2", "pinned", "onlyInit", "ticker"}) {
      MakePanel(n);
    }
    // Each entry gives the object path and then the page flag. "true" in either case makes a page,
    // while "false" or no flag makes a pop-up. The last three entries are faulty on purpose: a
    // flag that cannot be read, an empty path and an object that does not exist.
    table = {{"alpha", {"alpha", "true"}},        {"pageA", {"pageA", "TRUE"}},
             {"pageB", {"pageB", "true"}},        {"pop1", {"pop1"}},
             {"pop2", {"pop2", "false"}},         {"pinned", {"pinned", "false"}},
             {"onlyInit", {"onlyInit", "false"}}, {"ticker", {"ticker"}},
             {"badflag", {"pop1", "yes"}},        {"nopath", {""}},
             {"missing", {"missingObj"}}};
  }
  ~PanelManagerTest() override { PanelRegistry::Clear(); }
  GameObject* MakePanel(const std::string& name) {
    GameObject* g = GameObject::Create(name, &staticRoot->transform(), true);
    // Panels start hidden; showing them is up to the manager.
    g->SetActive(false);
    return g;
  }
  // Left to the tests, so that they can add objects and hooks first or call the manager before it
  // is initialised.
  void InitManager() { PanelManager::Init(*ctx, table, canvasGo, staticRoot); }

  Ctx* ctx = GameObject::Create("ctx")->AddComponent<Ctx>();
  GameObject* staticRoot = nullptr;
  PanelTable table;
};

TEST_F(PanelManagerTest, LifecycleStepsRunControllerThenHookThenCallbacks) {
  InitManager();
  PanelManager::ShowPanel("pageA");
  // Makes the node without showing it or running its init step, so that the init callback added
  // next is still in time.
  PanelNode& n = PanelManager::GetPanel("alpha", true);
  n.OnInit([](PanelNode&, const PanelValue&) { g_log.push_back("cb.init"); })
      .OnActivate([](PanelNode&, const PanelValue&) { g_log.push_back("cb.enable"); })
      .OnDisable([](PanelNode&, const PanelValue&) { g_log.push_back("cb.disable"); })
      .OnConfirm([] { g_log.push_back("cb.confirm"); })
      .OnClose([](bool c, bool) { g_log.push_back(c ? "cb.close.cancel" : "cb.close"); });
  PanelManager::ShowPanel("alpha");
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"ctl.init", "hook.OnInit", "cb.init", "ctl.enable", "hook.OnActivate",
                                      "cb.enable", "ctl.post", "hook.OnPostEnable"}));
  g_log.clear();
  // The page is paused once when the first pop-up opens and resumed once when the last closes; the
  // second pop-up adds nothing to the log.
  PanelManager::ShowPanel("pop1");
  PanelManager::ShowPanel("pop2");
  PanelManager::ClosePanel("pop2", false);
  PanelManager::ClosePanel("pop1", false);
  EXPECT_EQ(g_log, (std::vector<std::string>{"ctl.pause", "hook.OnPause", "ctl.resume", "hook.OnResume"}));
  g_log.clear();
  PanelManager::ShowPanel("pageA");  // a page switch disables alpha: confirm, as pages are never cancelled
  EXPECT_EQ(g_log, (std::vector<std::string>{"ctl.disable", "hook.OnDisable", "cb.disable", "cb.confirm",
                                             "cb.close"}));
  g_log.clear();
  // Init does not repeat. The activate and disable callbacks stay registered, while the confirm
  // and close lists were emptied by the first disable.
  PanelManager::ShowPanel("alpha");  // enable only; one-shot lists are gone
  PanelManager::ShowPanel("pageA");
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"ctl.enable", "hook.OnActivate", "cb.enable", "ctl.post",
                                      "hook.OnPostEnable", "ctl.disable", "hook.OnDisable", "cb.disable"}));
}

// Confirm, cancel and close callbacks serve one closing only. Whichever way the panel closes, the
// lists that were not run are emptied too.
TEST_F(PanelManagerTest, CancelDropsConfirmAndListsEmptyEvenWhenAlreadyHidden) {
  InitManager();
  PanelNode& p = PanelManager::ShowPanel("pop1");
  std::vector<std::string> got;
  p.OnConfirm([&] { got.push_back("confirm"); }).OnCancel([&] { got.push_back("cancel"); });
  p.OnClose([&](bool c, bool other) {
    // Writes both flags as digits, the cancel flag first, so "10" is a cancelled close with the
    // second flag unset.
    got.push_back(std::string("close ") + (c ? "1" : "0") + (other ? "1" : "0"));
  });
  // A cancelled close runs the cancel list and then the close list; the confirm callback is
  // discarded and stays away from the closes below.
  p.ClosePanel(true);
  EXPECT_EQ(got, (std::vector<std::string>{"cancel", "close 10"}));
  got.clear();
  p.OnConfirm([&] { got.push_back("confirm"); });
  p.ClosePanel(false);  // already hidden: the disable step runs again
  EXPECT_EQ(got, (std::vector<std::string>{"confirm"}));
  // The confirm list was used up by the previous close, so running the step once more adds no
  // entry.
  p.ClosePanel(false);
  EXPECT_EQ(got, (std::vector<std::string>{"confirm"}));
}

TEST_F(PanelManagerTest, OnlyOverriddenOperationsRunAndUpdateWalksTheList) {
  InitManager();
  PanelNode& n = PanelManager::ShowPanel("onlyInit");
  n.ClosePanel(false);
  PanelManager::ShowPanel("onlyInit");
  // One entry after two shows: init runs once per node, and this controller has no other step to
  // run.
  EXPECT_EQ(g_log, std::vector<std::string>{"only.init"});
  g_log.clear();
  PanelManager::Update();
  // A panel whose controller does not override Update is left out of the walk, even while it is
  // shown.
  EXPECT_TRUE(g_log.empty());
  PanelNode& t = PanelManager::ShowPanel("ticker");
  PanelManager::Update();
  PanelManager::ShowPanel("ticker");  // no duplicate
  PanelManager::Update();
  t.ClosePanel(false);
  PanelManager::Update();
  // Two ticks for three updates made since the panel was first shown: showing it twice does not
  // list it twice, and closing takes it off the list.
  EXPECT_EQ(g_log, (std::vector<std::string>{"tick", "tick"}));
}

TEST_F(PanelManagerTest, PopupStackOrderAndPause) {
  InitManager();
  PanelManager::ShowPanel("pageA");
  PanelNode& a = PanelManager::GetPanel("pageA", false);
  int pauses = 0, resumes = 0;
  a.OnPause([&](PanelNode&, const PanelValue&) { ++pauses; });
  a.OnResume([&](PanelNode&, const PanelValue&) { ++resumes; });
  PanelNode& p1 = PanelManager::ShowPanel("pop1");
  // The order reads 2 after the first pop-up, 3 after pop2 and 4 once pop1 is raised again.
  EXPECT_EQ(PanelManager::PopupOrder(), 2);
  EXPECT_EQ(p1.Obj()->transform().GetSiblingIndex(), 1);
  EXPECT_EQ(pauses, 1);
  PanelManager::ShowPanel("pop1");  // top again: no push, but as the only pop-up it pauses again
  EXPECT_EQ(PanelManager::PopupOrder(), 2);
  EXPECT_EQ(pauses, 2);
  PanelManager::ShowPanel("pop2");
  PanelManager::ShowPanel("pop1");  // lower one goes to the top with the next position
  EXPECT_EQ(PanelManager::PopupStackNames(), (std::vector<std::string>{"pop2", "pop1"}));
  EXPECT_EQ(PanelManager::PopupOrder(), 4);
  // Pausing is tied to there being a single pop-up on the stack, so neither opening pop2 nor
  // raising pop1 above it pauses the page again.
  EXPECT_EQ(pauses, 2);
  // A page counts as in game only while no pop-up covers it, even if it is the current page.
  EXPECT_FALSE(PanelManager::IsInGame("pageA"));
  EXPECT_EQ(PanelManager::GetTopPanelName(), "pop1");
  PanelManager::ClosePanel("pop1", false);
  // One pop-up is still open, so the page must stay paused.
  EXPECT_EQ(resumes, 0);
  PanelManager::ClosePanel("pop2", false);
  EXPECT_EQ(resumes, 1);
  EXPECT_TRUE(PanelManager::IsInGame("pageA"));
  EXPECT_EQ(PanelManager::GetTopPanelName(), "pageA");
  EXPECT_EQ(PanelManager::PopupOrder(), 4);  // never decreases
}

TEST_F(PanelManagerTest, PagesPinnedPopupsAndGoBack) {
  InitManager();
  // Without a current page these queries give plain negative answers: not in game, no top name and
  // nothing to go back to.
  EXPECT_FALSE(PanelManager::IsInGame("pageA"));
  EXPECT_FALSE(PanelManager::GetTopPanelName().has_value());
  EXPECT_FALSE(PanelManager::GoBack());
  PanelNode& a = PanelManager::ShowPanel("pageA");
  PanelNode& pin = PanelManager::ShowPanel("pinned");
  // Ties the pop-up to pageA: it hides when that page goes and returns with the page's post-enable
  // step.
  pin.PinOn("pageA");
  PanelNode& p1 = PanelManager::ShowPanel("pop1");
  int p1Closes = 0;
  // A cancelled close would add 100, so a total of 1 stands for exactly one close that was not a
  // cancel.
  p1.OnClose([&](bool c, bool) { p1Closes += c ? 100 : 1; });
  // the current page again: unpinned pop-ups close, pinned ones hide, the page is not disabled
  int aDisables = 0;
  a.OnDisable([&](PanelNode&, const PanelValue&) { ++aDisables; });
  PanelManager::ShowPanel("pageA");
  EXPECT_EQ(p1Closes, 1);
  EXPECT_EQ(aDisables, 0);
  EXPECT_TRUE(pin.activeSelf());  // the page's post-enable step brings it back
  EXPECT_EQ(PanelManager::PopupStackNames(), std::vector<std::string>{"pinned"});
  PanelNode& b = PanelManager::ShowPanel("pageB");
  // The pinned pop-up belongs to pageA, so it must not stay on top of pageB.
  EXPECT_FALSE(pin.activeSelf());
  EXPECT_FALSE(a.activeSelf());
  EXPECT_EQ(aDisables, 1);
  EXPECT_EQ(PanelManager::PreviousPage(), &a);
  // A page is put at the bottom of its siblings, which keeps it drawn below the pop-ups.
  EXPECT_EQ(b.Obj()->transform().GetSiblingIndex(), 0);
  b.ClosePanel(false);  // closing a page shows the previous one
  EXPECT_EQ(PanelManager::CurrentPage(), &a);
  EXPECT_TRUE(pin.activeSelf());
  // Closing pageB made it the previous page in turn, so going back from pageA leads to pageB
  // again.
  EXPECT_TRUE(PanelManager::GoBack());
  EXPECT_EQ(PanelManager::CurrentPage(), &b);
}

// Refusals return the shared empty node rather than null, so a caller can go on chaining calls on
// the result.
TEST_F(PanelManagerTest, RefusedRequestsGiveTheEmptyNode) {
  // before Init
  EXPECT_TRUE(PanelManager::IsEmptyNode(PanelManager::ShowPanel("pop1")));
  EXPECT_EQ(logs.Count(LogType::Warning, "not initialised"), 1u);
  InitManager();
  // A disabled panel is refused silently, which its row below expects with no warnings and no
  // errors.
  PanelManager::DisablePanel("pop2");
  struct Case {
    const char* name;
    std::size_t warnings;
    std::size_t errors;
  } cases[] = {{"unknown", 1, 0}, {"pop2", 0, 0}, {"nopath", 1, 0}, {"missing", 1, 0}, {"badflag", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log is emptied for each case, so that its counts are not mixed with those of the case
    // before.
    logs.Clear();
    EXPECT_TRUE(PanelManager::IsEmptyNode(PanelManager::ShowPanel(c.name)));
    EXPECT_EQ(logs.Count(LogType::Warning, "PanelManager"), c.warnings);
    EXPECT_EQ(logs.Count(LogType::Error), c.errors);
  }
  // Asking for the node to be made does not get round the disabling either.
  EXPECT_TRUE(PanelManager::IsEmptyNode(PanelManager::GetPanel("pop2", true)));
  // a missing object is tried again next time
  MakePanel("missingObj");
  EXPECT_FALSE(PanelManager::IsEmptyNode(PanelManager::ShowPanel("missing")));
}

// A hook runs on the context set for its panel, or else on the one given to Init, and its first
// parameter must match the type of that context.
TEST_F(PanelManagerTest, HooksRunOnRegisteredOrDefaultContext) {
  std::vector<std::string> got;
  PanelRegistry::RegisterHook<Ctx>(HookKind::Enable, "Pop1", [&](Ctx& c, PanelNode& n, const PanelValue& p) {
    got.push_back(c.gameObject().name() + ":" + n.Name() + ":" + game::ConvertValue<std::string>(p));
  });
  // This hook needs a Ctx2, which the default context is not, so pop2 gets a context of its own
  // below.
  PanelRegistry::RegisterHook<Ctx2>(HookKind::Enable, "Pop2", [&](Ctx2& c, PanelNode& n, const PanelValue&) {
    got.push_back(c.gameObject().name() + ":" + n.Name());
  });
  InitManager();
  Ctx2* other = GameObject::Create("other")->AddComponent<Ctx2>();
  PanelManager::SetPanelContext("pop2", *other);
  // The integer 5 travels as the panel's parameter, and the hook reads it back as the text "5".
  PanelManager::ShowPanel("pop1", PanelValue{std::int64_t{5}});
  PanelManager::ShowPanel("pop2");
  EXPECT_EQ(got, (std::vector<std::string>{"ctx:pop1:5", "other:pop2"}));
  // a destroyed context is skipped
  Destroy(&other->gameObject());
  // Destruction takes effect with the next frame.
  Step();
  got.clear();
  PanelManager::ShowPanel("pop2");
  // pop2 is closed and shown again so that its enable step is really due; the hook stays quiet
  // because its context is gone and the default one does not take over.
  PanelManager::ClosePanel("pop2", false);
  PanelManager::ShowPanel("pop2");
  EXPECT_TRUE(got.empty());
}

TEST_F(PanelManagerTest, ReInitAfterTheFirstContextIsDestroyed) {
  InitManager();
  PanelManager::ShowPanel("alpha");
  Destroy(&ctx->gameObject());
  // Lets the context's destruction complete, so the manager is left holding one that no longer
  // exists.
  Step();
  // the screen is rebuilt: a new context and new panel objects
  Destroy(staticRoot);
  Step();
  staticRoot = GameObject::Create("Static2", &canvasGo->transform(), true);
  // Only alpha is rebuilt. The other table entries have no object now, which does no harm as long
  // as they are not asked for.
  MakePanel("alpha");
  Ctx* fresh = GameObject::Create("fresh")->AddComponent<Ctx>();
  g_log.clear();
  PanelManager::Init(*fresh, table, canvasGo, staticRoot);
  EXPECT_EQ(PanelManager::DefaultContext(), fresh);
  PanelNode& n = PanelManager::ShowPanel("alpha");
  EXPECT_FALSE(PanelManager::IsEmptyNode(n));
  EXPECT_TRUE(n.activeSelf());
  // Init runs again because the new node is not the one from before; the registered controller and
  // hooks carry over, as the registry is separate from the manager's state.
  EXPECT_EQ(g_log, (std::vector<std::string>{"ctl.init", "hook.OnInit", "ctl.enable", "hook.OnActivate",
                                             "ctl.post", "hook.OnPostEnable"}));
}

// Each case switches from one page to the other and checks the start, middle and end of the slide.
// The no-slide case must finish the whole switch inside ShowPanel.
TEST_F(PanelManagerTest, SlidesBetweenNeighbours) {
  struct Case {
    const char* name;
    const char* from;
    const char* to;
    bool noSlide;
    float startX;  // where `to` enters from
    float leaveX;  // where `from` goes
  } cases[] = {
      {"A to right neighbour B", "pageA", "pageB", false, 1080, -1080},
      {"B back to A", "pageB", "pageA", false, -1080, 1080},
      {"no-slide page left", "pageA", "pageB", true, 0, 0},
  };
  std::vector<std::string> posts;  // outlives the registered hooks
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* cap : {"PageA", "PageB"}) {
      // Registered anew in each round. This must replace the earlier hook of the same name, since
      // a second one would put the page in posts twice.
      PanelRegistry::RegisterHook<Ctx>(
          HookKind::PostEnable, cap,
          [&posts](Ctx&, PanelNode& n, const PanelValue&) { posts.push_back(n.Name()); });
    }
    InitManager();
    // The arguments are the page, its left neighbour and its right neighbour. Only pageA is
    // described, yet the way back from B also slides: A then enters from -1080 and B leaves to
    // 1080.
    PanelManager::SetSlideNeighbor("pageA", "", "pageB");
    // The setting is made on the page being left, and it is enough to stop the slide of both
    // pages.
    if (c.noSlide) PanelManager::NoSlideAnim(c.from);
    PanelManager::CanSlide(true);
    PanelNode& from = PanelManager::ShowPanel(c.from);
    // Lets a slide of the first page run out, since shows by name are refused while one is
    // counted.
    Step(60);
    from.Obj()->transform().SetLocalPosition({0, 0, 0});
    PanelNode& to = PanelManager::GetPanel(c.to, true);
    to.Obj()->transform().SetLocalPosition({0, 0, 0});
    // Drops the entries of the first page, so that posts tells when the target page gets its
    // post-enable step.
    posts.clear();
    PanelManager::ShowPanel(c.to);
    // The entering page is placed at its starting side within the call, before the first frame is
    // drawn.
    EXPECT_FLOAT_EQ(to.Obj()->transform().localPosition().x, c.startX);
    if (c.noSlide) {
      EXPECT_EQ(posts, std::vector<std::string>{c.to});  // no slide: at once
      EXPECT_EQ(PanelManager::AnimatingCount(), 0);
      EXPECT_FALSE(from.activeSelf());
      continue;
    }
    EXPECT_GT(PanelManager::AnimatingCount(), 0);
    // during a slide: shows by name refused, initOnly makes the node unshown, the modal still shows
    EXPECT_TRUE(PanelManager::IsEmptyNode(PanelManager::ShowPanel("pop1")));
    PanelNode& made = PanelManager::ShowPanel("pop2", PanelValue{}, true);
    EXPECT_FALSE(PanelManager::IsEmptyNode(made));
    EXPECT_FALSE(made.activeSelf());
    Step(24);  // 0.4 s: half way in time
    EXPECT_TRUE(from.activeSelf());
    // Post-enable waits for the end of the slide, so a page does not count as settled while it is
    // still moving.
    EXPECT_TRUE(posts.empty());
    float mid = to.Obj()->transform().localPosition().x;
    // Half way is 540 from either side; the tolerance of 60 leaves room for the frame timing on
    // the steepest part of the curve.
    EXPECT_NEAR(mid, c.startX / 2, 60);  // in-out curve: about half way at half time
    // 49 frames in all, one more than the 48 that the 0.8 s slide takes.
    Step(25);
    EXPECT_EQ(PanelManager::AnimatingCount(), 0);
    EXPECT_FLOAT_EQ(to.Obj()->transform().localPosition().x, 0);
    // The old page is left at its far side and switched off; nothing moves it back to the centre
    // here.
    EXPECT_FLOAT_EQ(from.Obj()->transform().localPosition().x, c.leaveX);
    EXPECT_FALSE(from.activeSelf());
    EXPECT_EQ(posts, std::vector<std::string>{c.to});
  }
}

TEST_F(PanelManagerTest, CloseElementsSlideBarAndWrappedObjects) {
  GameObject* pop = &staticRoot->transform().Find("pop1")->gameObject();
  ASSERT_NE(pop, nullptr);
  // The close button and the slide bar are added before the panel is first shown, as its set-up
  // looks for them by name.
  Button* close = MakeButton("BtnClose", &pop->transform());
  GameObject* bar = GameObject::Create("SlideBar", &pop->transform(), true);
  Button* prev = MakeButton("BtnPrev", &bar->transform());
  InitManager();
  PanelManager::ShowPanel("pageA");
  PanelNode& p = PanelManager::ShowPanel("pop1");
  EXPECT_TRUE(bar->activeSelf());  // shown again by the post-enable step
  std::vector<std::string> got;
  p.OnCancel([&] { got.push_back("cancel"); });
  // Closing the top panel counts as a cancel, so the cancel list runs. The slide bar is hidden
  // together with the panel.
  PanelManager::CloseTopPanel();
  EXPECT_EQ(got, std::vector<std::string>{"cancel"});
  EXPECT_FALSE(pop->activeSelf());
  EXPECT_FALSE(bar->activeSelf());
  PanelManager::ShowPanel("pop1");
  // The cancel list was emptied by the last close, so each round adds its own entry.
  p.OnCancel([&] { got.push_back("cancel2"); });
  close->onClick.Invoke();
  EXPECT_EQ(got, (std::vector<std::string>{"cancel", "cancel2"}));
  // the slide bar of a pop-up closes it as a cancel and turns sliding on
  Step(70);
  // Shown again after 70 frames, by which time the lock from the last press is over.
  PanelManager::ShowPanel("pop1");
  p.OnCancel([&] { got.push_back("cancel3"); });
  prev->onClick.Invoke();
  EXPECT_EQ(got.back(), "cancel3");
  EXPECT_TRUE(PanelManager::SlideEnabled());
  // wrapping existing objects: named ones are registered once, unnamed ones are new each time
  GameObject* blockBar = GameObject::Create("blocks", &canvasGo->transform(), true);
  PanelNode& w1 = PanelManager::GetPanel(std::string("blocks"), blockBar);
  // The name alone identifies the node: the same object under the same name gives back the first
  // wrapper.
  EXPECT_EQ(&PanelManager::GetPanel(std::string("blocks"), blockBar), &w1);
  EXPECT_TRUE(w1.isStandalone);
  // An empty name cannot be looked up again, so two calls give two separate nodes for the same
  // object.
  EXPECT_NE(&PanelManager::GetPanel(std::string(), blockBar),
            &PanelManager::GetPanel(std::string(), blockBar));
}

}  // namespace

namespace {

// Covers the small helpers on a node: access to its transform, the walk over its children, running
// a hook that is handed in, and the question whether a controller class overrides an operation.
TEST_F(PanelManagerTest, NodeWrappersInvokeAndOverrideTest) {
  InitManager();
  PanelNode& n = PanelManager::GetPanel("alpha", true);
  GameObject* obj = n.Obj();
  GameObject::Create("One", &obj->transform(), true);
  GameObject::Create("Two", &obj->transform(), true);
  EXPECT_EQ(n.transform(), &obj->transform());
  // The empty node has no object, so its transform is null; callers have to expect that when a
  // request was refused.
  EXPECT_EQ(PanelManager::EmptyNode().transform(), nullptr);
  std::vector<std::string> seen;
  // Returning true keeps the walk going; the children come in sibling order.
  n.Foreach([&](Transform& t) {
    seen.push_back(t.gameObject().name());
    return true;
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"One", "Two"}));
  // a hook handed in runs with (node, param) on the default context here
  n.param = PanelValue{std::string("p")};
  // Writes down which arguments arrive: "ctx:" for the default context, and "l:" only if a
  // lifecycle object is passed.
  game::PanelRegistry::Hook hook = [&](Component* c, game::IPanelLifecycle* l, PanelNode& node,
                                       const PanelValue& p) {
    seen.push_back((c == ctx ? "ctx:" : "?:") + std::string(l ? "l:" : "") + node.Name() + ":" +
                   game::ConvertValue<std::string>(p));
  };
  seen.clear();
  n.Invoke(&hook);
  // A null hook is skipped, which is why the list below has a single entry.
  n.Invoke(nullptr);
  // No "l:" in the result: Invoke hands the hook a null lifecycle pointer.
  EXPECT_EQ(seen, std::vector<std::string>{"ctx:alpha:p"});
  // The expected answers per operation name. A name that is no operation gives false for each
  // class rather than an error.
  struct Case {
    const char* op;
    bool alpha, onlyInit, ticker;
  } cases[] = {{"OnInit", true, true, false},        {"OnActivate", true, false, false},
               {"OnPostEnable", true, false, false}, {"OnDisable", true, false, false},
               {"OnPause", true, false, false},      {"OnResume", true, false, false},
               {"Update", false, false, true},       {"NoSuchOp", false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    EXPECT_EQ(PanelNode::checkObjMethod<PanelAlpha>(c.op), c.alpha);
    EXPECT_EQ(PanelNode::checkObjMethod<PanelOnlyInit>(c.op), c.onlyInit);
    EXPECT_EQ(PanelNode::checkObjMethod<PanelTicker>(c.op), c.ticker);
  }
}

TEST_F(PanelManagerTest, GetNodeWrapsAGlobalPathForTheEmptyNode) {
  InitManager();
  GameObject* target = GameObject::Create("Target", &canvasGo->transform(), true);
  // The path starts at a root object of the scene, not at a panel, so the resulting element
  // belongs to the empty node.
  game::UIElement el = PanelManager::GetNode("Canvas/Target");
  EXPECT_EQ(el.Target(), target);
  EXPECT_EQ(el.Owner(), &PanelManager::EmptyNode());
  // A path that leads nowhere gives an empty element, which can still be used without a null
  // check.
  EXPECT_TRUE(PanelManager::GetNode("Canvas/Nothing").IsEmpty());
  // a handle made without owner belongs to the empty node: its alias lands there, warnings name it
  el.AliasAs("target");
  EXPECT_EQ(PanelManager::EmptyNode().Find("target").Target(), target);
  // Cleared so that the count below covers only the SetText call.
  logs.Clear();
  // There is no target to write to, so the call does nothing but warn, and the warning carries the
  // empty node's name for want of an owner.
  game::UIElement(nullptr, nullptr, "gone").SetText("x");
  EXPECT_EQ(logs.Count(LogType::Warning, std::string(PanelManager::kEmptyNodeName)), 1u);
}

// World slides move an object of the scene and use the same counter as page slides, so they hold
// back panels as well.
TEST_F(PanelManagerTest, WorldSlidesInAndOut) {
  InitManager();
  GameObject* g = GameObject::Create("world");
  Transform& t = g->transform();
  std::vector<Vector3> atCallback;
  t.SetLocalPosition({1, 2, 3});
  PanelManager::SlideWorldIn(t, [&] { atCallback.push_back(t.localPosition()); });
  // The object jumps to the outer position at once; its earlier position of (1, 2, 3) plays no
  // part in the slide.
  EXPECT_EQ(t.localPosition(), PanelManager::worldOutPosition);
  EXPECT_EQ(PanelManager::AnimatingCount(), 1);
  EXPECT_TRUE(PanelManager::IsEmptyNode(PanelManager::ShowPanel("pop1")));  // a slide holds shows
  // 24 of 48 frames, so the object must be clearly away from both ends.
  Step(24);
  EXPECT_GT(t.localPosition().x, 0.5f);
  EXPECT_LT(t.localPosition().x, 4.9f);
  Step(25);
  EXPECT_EQ(PanelManager::AnimatingCount(), 0);
  ASSERT_EQ(atCallback.size(), 1u);
  // The callback runs when the object has arrived, so it reads the final position and not one just
  // short of it.
  EXPECT_EQ(atCallback[0], PanelManager::worldInPosition);
  // out: the callback sees the far end, then the object is put back
  PanelManager::SlideWorldOut(t, [&] { atCallback.push_back(t.localPosition()); });
  EXPECT_EQ(PanelManager::AnimatingCount(), 1);
  Step(49);
  ASSERT_EQ(atCallback.size(), 2u);
  EXPECT_EQ(atCallback[1], PanelManager::worldOutPosition);
  EXPECT_EQ(t.localPosition(), PanelManager::worldInPosition);
  EXPECT_EQ(PanelManager::AnimatingCount(), 0);
  // An empty callback is allowed; the object is put back just the same.
  PanelManager::SlideWorldOut(t, {});  // no callback
  Step(49);
  EXPECT_EQ(t.localPosition(), PanelManager::worldInPosition);
}

// A slide may still be running when the manager is reset. Its ending then belongs to a state that
// is gone and must neither call back nor touch the new counter.
TEST_F(PanelManagerTest, ASlideThatEndsAfterAResetLeavesTheNewStateAlone) {
  PanelRegistry::RegisterHook<Ctx>(HookKind::PostEnable, "PageA", [](Ctx&, PanelNode& n, const PanelValue&) {
    g_log.push_back("post " + n.Name());
  });
  InitManager();
  GameObject* g = GameObject::Create("world");
  bool ran = false;
  PanelManager::SlideWorldIn(g->transform(), [&] { ran = true; });
  PanelManager::Reset();
  InitManager();
  // 60 frames are past the 48 of the slide, so the old slide has had its chance to end.
  Step(60);
  EXPECT_FALSE(ran);
  // Had the old slide's ending been counted, the new counter would no longer be at zero.
  EXPECT_EQ(PanelManager::AnimatingCount(), 0);
  // Shows by name go through, so the abandoned slide no longer holds the manager.
  EXPECT_FALSE(PanelManager::IsEmptyNode(PanelManager::ShowPanel("pop1")));
  // a page sliding in while the manager is initialised again: the dropped node gets no post-enable
  PanelManager::SetSlideNeighbor("pageA", "", "pageB");
  PanelManager::CanSlide(true);
  PanelManager::ShowPanel("pageA");
  // There is no page to leave, so only the entering one is counted.
  EXPECT_EQ(PanelManager::AnimatingCount(), 1);
  g_log.clear();
  InitManager();
  Step(60);
  EXPECT_EQ(PanelManager::AnimatingCount(), 0);
  // The dropped node's post-enable would have written an entry here when its slide ended.
  EXPECT_TRUE(g_log.empty());
  PanelManager::ShowPanel("pageA");  // the new node slides in and runs it
  Step(60);
  EXPECT_EQ(g_log, std::vector<std::string>{"post pageA"});
}

}  // namespace
