/*
 * Exercises UIElement, a handle around a GameObject that may be null and may belong to a
 * PanelNode. Most tests build a small tree, wrap an object in a handle, call the handle and then
 * check the object itself. Clicks are raised by invoking onClick, and time moves only through
 * Step, so locks and click gaps are counted in frames of 1/60 s. Animation is covered twice: first
 * with a recorder in place of the static play hook, whose promises the test settles by hand, then
 * with EffectPlayer running over real frames. The recorder fixture and the double-click test
 * change static state and put it back.
 */
#include "game/panels/ui_element.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/panels/panel_node.h"
#include "panels_fixture.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/ui/graphic.h"

using namespace platform;
using game::PanelNode;
using game::PanelValue;
using game::UIElement;

namespace {

class UIElementTest : public panelstest::PanelsTest {};

// Frames until the button accepts clicks again after one click.
int FramesLocked(UIElementTest& t, Button* btn, std::function<void()> step) {
  // A result of 0 means the click did not lock the button at all, and 200 means it was still
  // locked when the cap ended the loop.
  btn->onClick.Invoke();
  int frames = 0;
  while (!btn->interactable() && frames < 200) {
    step();
    ++frames;
  }
  (void)t;
  return frames;
}

TEST_F(UIElementTest, ClickRunsHandlerAndLocksTheButton) {
  // The flag picks the length of the lock: true holds the button for 1 s, false for 0.1 s. Either
  // way the handler runs at once and the button comes back by itself.
  struct Case {
    bool autoTmpDisable;
    float lock;
  } cases[] = {{true, 1.0f}, {false, 0.1f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.autoTmpDisable);
    Button* btn = MakeButton("b");
    int runs = 0;
    UIElement(nullptr, &btn->gameObject(), "b").OnClick([&] { ++runs; }, c.autoTmpDisable);
    float start = Time::time();
    int frames = FramesLocked(*this, btn, [this] { Step(); });
    EXPECT_EQ(runs, 1);
    float locked = Time::time() - start;
    // The lower bound forgives float error in the summed time, and the upper one allows up to two
    // extra frames. For the 0.1 s lock the measured time must lie between 0.0999 and about 0.133
    // s.
    EXPECT_GE(locked, c.lock - 1e-4f);
    EXPECT_LT(locked, c.lock + 2.0f / 60);
    EXPECT_GT(frames, 0);
    // a click during the lock is ignored by the button itself; the handler runs again after it
    btn->onClick.Invoke();
    EXPECT_EQ(runs, 2);
    Destroy(&btn->gameObject());
    Step();
  }
}

TEST_F(UIElementTest, ReEnableSkipsADestroyedButton) {
  Button* btn = MakeButton("b");
  UIElement(nullptr, &btn->gameObject(), "b").OnClick([] {}, true);
  btn->onClick.Invoke();
  Destroy(&btn->gameObject());
  // 90 frames are 1.5 s, so the 1 s lock runs out during these steps, after its button has gone.
  Step(90);  // the re-enable comes and finds nothing
  SUCCEED();
}

TEST_F(UIElementTest, BoundParameterRules) {
  // A bound value wins over the handle's parameter unless it equals the type's default: bound 3
  // with parameter 7 gives 3, while bound 0 with parameter 7 gives 7. A bound 0 therefore cannot
  // be used to force a zero past a parameter that is set.
  struct Case {
    int bound;
    int param;
    int expected;
  } cases[] = {{0, 7, 7}, {3, 7, 3}, {0, 0, 0}};
  for (const Case& c : cases) {
    Button* btn = MakeButton("b");
    std::vector<int> got;
    UIElement el(nullptr, &btn->gameObject(), "b");
    el.OnClick(c.bound, [&](int v) { got.push_back(v); });
    el.SetParam(PanelValue{std::int64_t{c.param}});  // read at click time
    btn->onClick.Invoke();
    EXPECT_EQ(got, std::vector<int>{c.expected}) << c.bound << "/" << c.param;
    Destroy(&btn->gameObject());
    Step();
  }
}

TEST_F(UIElementTest, TextParameterConvertsForTheHandler) {
  Button* btn = MakeButton("b");
  std::vector<std::string> got;
  UIElement el(nullptr, &btn->gameObject(), "b");
  // The default-constructed string counts as nothing bound, so the handler receives the integer
  // parameter converted to "12". The second binding has its own value and ignores the parameter.
  el.SetParam(PanelValue{std::int64_t{12}}).OnClick(std::string(), [&](std::string v) { got.push_back(v); });
  el.OnClick(std::string("fixed"), [&](std::string v) { got.push_back(v); });
  btn->onClick.Invoke();
  EXPECT_EQ(got, (std::vector<std::string>{"12", "fixed"}));
  EXPECT_EQ(el.GetParam<int>(), 12);
  // With no object and no parameter the read does not throw; it gives the converted form of an
  // unset value, 0 for an int.
  EXPECT_EQ(UIElement(nullptr, nullptr, "x").GetParam<int>(), 0);
}

TEST_F(UIElementTest, HandlerBoundTwiceRunsTwice) {
  Button* btn = MakeButton("b");
  int runs = 0;
  UIElement el(nullptr, &btn->gameObject(), "b");
  // Bindings add up instead of replacing each other, and the lock set by a click does not stop the
  // second handler of that same click. Code that binds again on each show of a panel would run its
  // handler several times.
  el.OnClick([&] { ++runs; }).OnClick([&] { ++runs; });
  btn->onClick.Invoke();
  EXPECT_EQ(runs, 2);
}

TEST_F(UIElementTest, DoubleClickTiming) {
  // A gap of 18 frames (0.3 s) makes a double click and one of 30 frames (0.5 s) does not. The
  // scaled rows show that the gap is measured in unscaled time: 30 frames at half speed are only
  // 0.25 s of game time yet still too slow, and 18 frames at double speed are 0.6 s yet still
  // count.
  struct Case {
    int gapFrames;
    float timeScale;
    int expected;
  } cases[] = {{18, 1.0f, 1}, {30, 1.0f, 0}, {30, 0.5f, 0}, {18, 2.0f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gapFrames);
    Time::SetTimeScale(c.timeScale);
    Step(60);  // well past time 0, so the first click is a first click
    Button* btn = MakeButton("b");
    int runs = 0;
    UIElement(nullptr, &btn->gameObject(), "b").OnDoubleClick([&] { ++runs; });
    btn->onClick.Invoke();
    EXPECT_EQ(runs, 0);
    Step(c.gapFrames);
    // Lifts whatever lock the first click left, so that the gap alone decides whether the second
    // click counts.
    btn->SetInteractable(true);
    btn->onClick.Invoke();
    EXPECT_EQ(runs, c.expected);
    Destroy(&btn->gameObject());
    // The time scale is global, so it goes back to 1 before the next button is made and before
    // other tests run.
    Time::SetTimeScale(1);
    Step();
  }
}

TEST_F(UIElementTest, ColourTexts) {
  // Short forms double each digit, so #f00 equals #ff0000, and a fourth digit or pair is alpha: 80
  // in hex is 128, hence 128/255. Colour names work as well. Text that cannot be read, including
  // hex digits without the leading #, sets transparent black and does not leave the old colour in
  // place.
  struct Case {
    const char* text;
    Color expected;
  } cases[] = {
      {"#ff0000", Color(1, 0, 0, 1)},
      {"#f00", Color(1, 0, 0, 1)},
      {"#00ff0080", Color(0, 1, 0, 128 / 255.f)},
      {"#0000", Color(0, 0, 0, 0)},
      {"red", Color(1, 0, 0, 1)},
      {"#ggg", Color(0, 0, 0, 0)},
      {"", Color(0, 0, 0, 0)},
      {"ff0000", Color(0, 0, 0, 0)},
  };
  Image* img = MakeImage("i", {0, 0}, {10, 10});
  Text* txt = MakeRect("t", {0, 0}, {10, 10})->gameObject().AddComponent<Text>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starting from white makes a skipped assignment show up, since none of the expected colours
    // is white.
    img->color = Color::white;
    txt->color = Color::white;
    UIElement(nullptr, &img->gameObject(), "i").SetColor(std::string_view(c.text));
    UIElement(nullptr, &txt->gameObject(), "t").SetTextColor(std::string_view(c.text));
    EXPECT_NEAR(img->color.r, c.expected.r, 1e-3);
    EXPECT_NEAR(img->color.g, c.expected.g, 1e-3);
    EXPECT_NEAR(img->color.a, c.expected.a, 1e-3);
    EXPECT_EQ(img->color, txt->color);
  }
}

TEST_F(UIElementTest, EmptyHandleIsSafeAndWarnsOnlyWhereMarked) {
  UIElement empty(nullptr, nullptr, "missing");
  logs.Clear();
  empty.SetColorAlpha(0.5f).CanClick(false).SetParam(PanelValue{true});
  EXPECT_EQ(logs.Count(LogType::Warning), 0u);
  // Each of these three calls logs its own warning on an empty handle, while the three calls
  // before them stay silent. The calls still return a handle, so a chain runs on to its end.
  empty.SetText("x").SetActive(true).SetColor(Color::red);
  EXPECT_EQ(logs.Count(LogType::Warning), 3u);
  logs.Clear();
  // With the last argument set to true, binding a click on an empty handle logs nothing.
  empty.OnClick([] {}, false, true);
  EXPECT_EQ(logs.Count(LogType::Warning), 0u);
  // Lookups on an empty handle give another empty handle, so callers can chain them and test
  // IsEmpty once at the end.
  EXPECT_TRUE(empty.Find("a").IsEmpty());
  EXPECT_TRUE(empty.GetChild(0).IsEmpty());
  EXPECT_FALSE(empty.activeSelf());
}

TEST_F(UIElementTest, FindGetChildAndAlias) {
  GameObject* panel = GameObject::Create("Panel", &canvasGo->transform(), true);
  GameObject* a = GameObject::Create("A", &panel->transform(), true);
  GameObject* b = GameObject::Create("B", &a->transform(), true);
  GameObject* c = GameObject::Create("C", &a->transform(), true);
  PanelNode node("p", panel);
  UIElement& ea = node.Find("A");
  EXPECT_EQ(ea.Target(), a);
  EXPECT_EQ(ea.Find("B").Target(), b);
  // An index of -1 means the last child, here C. An index past the end gives an empty handle, and
  // so does -1 on an object without children.
  EXPECT_EQ(ea.GetChild(-1).Target(), c);
  EXPECT_EQ(ea.GetChild(0).Target(), b);
  EXPECT_TRUE(ea.GetChild(2).IsEmpty());
  EXPECT_TRUE(ea.Find("B").GetChild(-1).IsEmpty());
  // The alias is set on a handle reached through A, yet it is the owning node that resolves the
  // new name afterwards.
  ea.Find("B").AliasAs("bee");
  EXPECT_EQ(node.Find("bee").Target(), b);
  // empty handles are cached too
  EXPECT_TRUE(node.Find("Z").IsEmpty());
  GameObject::Create("Z", &panel->transform(), true);
  EXPECT_TRUE(node.Find("Z").IsEmpty());
}

TEST_F(UIElementTest, ChildTransformsForeachAndTransformAccessors) {
  GameObject* panel = GameObject::Create("Panel", &canvasGo->transform(), true);
  GameObject* a = GameObject::Create("A", &panel->transform(), true);
  GameObject* b = GameObject::Create("B", &panel->transform(), false);
  UIElement el(nullptr, panel, "Panel");
  EXPECT_EQ(el.transform(), &panel->transform());
  EXPECT_EQ(el.rectTransform(), panel->rectTransform());
  EXPECT_EQ(UIElement(nullptr, b, "B").rectTransform(), nullptr);  // a plain transform
  // Unlike GetChild, this call does not count from the end: -1 gives null, just as 2 does with two
  // children. Inactive children count too, as b at index 1 shows.
  struct Case {
    int idx;
    Transform* expected;
  } cases[] = {{0, &a->transform()}, {1, &b->transform()}, {2, nullptr}, {-1, nullptr}};
  for (const Case& c : cases) {
    EXPECT_EQ(el.GetChildTransform(c.idx), c.expected) << c.idx;
  }
  UIElement empty(nullptr, nullptr, "none");
  EXPECT_EQ(empty.transform(), nullptr);
  EXPECT_EQ(empty.rectTransform(), nullptr);
  EXPECT_EQ(empty.GetChildTransform(0), nullptr);
  // Foreach stops at the first false
  std::vector<std::string> seen;
  el.Foreach([&](Transform& t) {
    seen.push_back(t.gameObject().name());
    return false;
  });
  EXPECT_EQ(seen, std::vector<std::string>{"A"});
  seen.clear();
  empty.Foreach([&](Transform& t) {
    seen.push_back(t.gameObject().name());
    return true;
  });
  EXPECT_TRUE(seen.empty());
}

TEST_F(UIElementTest, CloneMakesAnActiveCopyUnderTheParentOrAtTheRoot) {
  GameObject* panel = GameObject::Create("Panel", &canvasGo->transform(), true);
  GameObject* item = GameObject::Create("Item", &panel->transform(), true);
  GameObject::Create("Label", &item->transform(), true);
  // The template is switched off so that an active copy proves Clone did the activating.
  item->SetActive(false);
  GameObject* list = GameObject::Create("List", &panel->transform(), true);
  PanelNode node("p", panel);
  UIElement& tmpl = node.Find("Item");
  UIElement listEl = node.Find("List");
  UIElement emptyParent(nullptr, nullptr, "none");
  // A parent handle without an object is treated like no parent at all: the copy lands at the
  // scene root, not beside the template.
  struct Case {
    const char* name;
    const UIElement* parent;
    Transform* expectedParent;
  } cases[] = {{"under list", &listEl, &list->transform()},
               {"no parent", nullptr, nullptr},
               {"parent without object", &emptyParent, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIElement copy = tmpl.Clone(c.parent);
    ASSERT_FALSE(copy.IsEmpty());
    EXPECT_NE(copy.Target(), item);
    EXPECT_TRUE(copy.activeSelf());
    EXPECT_FALSE(item->activeSelf());  // the original is untouched
    EXPECT_EQ(copy.transform()->parent(), c.expectedParent);
    // The copy keeps the template's owner but has no path, as it was not looked up by one. Its
    // children are copied with it, so Find works below it.
    EXPECT_EQ(copy.Owner(), &node);
    EXPECT_TRUE(copy.Path().empty());
    EXPECT_FALSE(copy.Find("Label").IsEmpty());
  }
  EXPECT_EQ(list->transform().childCount(), 1);
  // Cloning an empty handle gives an empty handle that still knows its owner, and nothing is added
  // to the list.
  UIElement none = node.Find("Missing").Clone(&listEl);
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_EQ(none.Owner(), &node);
  EXPECT_EQ(list->transform().childCount(), 1);
}

TEST_F(UIElementTest, ParameterFormsOfClicksAndDoubleClicks) {
  Step(60);  // past time 0, so a first click is a first click
  Button* btn = MakeButton("b");
  std::vector<std::string> got;
  // one handle per double-click binding: the last click time belongs to the handle
  auto handle = [&] {
    return UIElement(nullptr, &btn->gameObject(), "b").SetParam(PanelValue{std::int64_t{7}});
  };
  handle().OnClick<int>([&](int v) { got.push_back("click " + std::to_string(v)); });
  handle().OnDoubleClick<int>([&](int v) { got.push_back("double " + std::to_string(v)); });
  handle().OnDoubleClick<int>(3, [&](int v) { got.push_back("double bound " + std::to_string(v)); });
  handle().OnDoubleClick([&] { got.push_back("double plain"); });
  btn->onClick.Invoke();
  EXPECT_EQ(got, std::vector<std::string>{"click 7"});
  // Six frames are 0.1 s, well inside the double-click window. The button must also accept clicks
  // again by now, or the second click would reach no handler.
  Step(6);
  got.clear();
  btn->onClick.Invoke();
  // Handlers run in the order they were bound. The parameter 7 reaches the forms without a value
  // of their own, while the bound 3 takes precedence over it.
  EXPECT_EQ(got, (std::vector<std::string>{"click 7", "double 7", "double bound 3", "double plain"}));
}

TEST_F(UIElementTest, CanAnimEnablesAndDisablesTheAnimator) {
  GameObject* g = GameObject::Create("anim", &canvasGo->transform(), true);
  auto* anim = g->AddComponent<Animator>();
  UIElement el(nullptr, g, "anim");
  el.CanAnim(false);
  EXPECT_FALSE(anim->enabled());
  el.CanAnim(true);
  EXPECT_TRUE(anim->enabled());
  logs.Clear();
  GameObject* plain = GameObject::Create("plain", &canvasGo->transform(), true);
  UIElement(nullptr, plain, "plain").CanAnim(false);
  // A missing animator and a missing object are both passed over without a warning.
  UIElement(nullptr, nullptr, "none").CanAnim(false);
  EXPECT_EQ(logs.Count(LogType::Warning), 0u);
}

}  // namespace

#include "game/panels/panel_manager.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/ui/scroll_rect.h"

namespace {

// Swaps the static play hook for one that notes the clip name, offset and count and hands back a
// promise that nothing settles until the test does. No clip really plays, so a test decides
// exactly when an animation ends.
class UIElementAnimTest : public panelstest::PanelsTest {
 protected:
  // The old hook is saved before the body overwrites it. The destructor must put it back, because
  // the recorder captures this and would otherwise outlive the fixture.
  UIElementAnimTest() : saved(UIElement::EffectPlayAnim()) {
    UIElement::EffectPlayAnim() = [this](Animator&, std::string_view clip, float offsetTs, int stateCnt) {
      played.emplace_back(clip);
      args.emplace_back(offsetTs, stateCnt);
      return pending.emplace_back();
    };
  }
  ~UIElementAnimTest() override { UIElement::EffectPlayAnim() = saved; }
  // The clips carry only a name, which is enough for the search for a closing clip.
  Animator* MakeAnimated(GameObject* g, std::vector<std::string> clipNames) {
    auto ctl = std::make_shared<AnimatorController>();
    for (auto& n : clipNames) {
      auto c = std::make_shared<AnimationClip>();
      c->name = n;
      ctl->clips.push_back(c);
    }
    Animator* a = g->AddComponent<Animator>();
    a->SetController(ctl);
    return a;
  }
  UIElement::PlayAnimFn saved;
  std::vector<std::string> played;
  std::vector<std::pair<float, int>> args;
  std::vector<Promise<void>> pending;
};

TEST_F(UIElementAnimTest, ClosingClipKeepsTheObjectShownUntilItEnds) {
  // The closing clip is chosen by name. Of PanelOut and OtherOut, the one listed first is played;
  // Outro merely begins with Out and does not count, so that object hides at once, as does one
  // whose controller has no clips.
  struct Case {
    std::vector<std::string> clips;
    const char* expected;  // the closing clip, or "" when the object hides at once
  } cases[] = {{{"PanelIn", "PanelOut", "OtherOut"}, "PanelOut"}, {{"PanelIn", "Outro"}, ""}, {{}, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    played.clear();
    pending.clear();
    GameObject* g = GameObject::Create("anim", &canvasGo->transform(), true);
    MakeAnimated(g, c.clips);
    UIElement el(nullptr, g, "anim");
    el.SetActive(false, true);
    if (std::string(c.expected).empty()) {
      EXPECT_FALSE(g->activeSelf());
      EXPECT_TRUE(played.empty());
      continue;
    }
    EXPECT_EQ(played, std::vector<std::string>{c.expected});
    EXPECT_TRUE(g->activeSelf());
    EXPECT_TRUE(el.Animating());
    // Settling the promise stands for the end of the clip. The step after it gives the
    // continuation a frame to hide the object and clear the animating state.
    pending[0].Resolve();
    Step();
    EXPECT_FALSE(el.Animating());
    EXPECT_FALSE(g->activeSelf());
  }
  // no closing clip without tryAnim
  GameObject* g = GameObject::Create("anim2", &canvasGo->transform(), true);
  MakeAnimated(g, {"PanelOut"});
  played.clear();
  UIElement(nullptr, g, "anim2").SetActive(false, false);
  EXPECT_FALSE(g->activeSelf());
  EXPECT_TRUE(played.empty());
}

TEST_F(UIElementAnimTest, PlayAnimPSettlesWithTheClipAndNeverWithoutAnimator) {
  GameObject* g = GameObject::Create("anim", &canvasGo->transform(), true);
  MakeAnimated(g, {"Idle"});
  g->SetActive(false);
  bool done = false;
  UIElement(nullptr, g, "anim").PlayAnimP("Idle").Then([&] { done = true; });
  EXPECT_TRUE(g->activeSelf());
  ASSERT_EQ(played, std::vector<std::string>{"Idle"});
  pending[0].Resolve();
  Step();
  EXPECT_TRUE(done);
  GameObject* plain = GameObject::Create("plain", &canvasGo->transform(), true);
  bool settled = false;
  // Without an animator the promise stays pending, so whatever is chained with Then does not run.
  // Callers must not hang necessary work on it unless the object has an animator.
  UIElement(nullptr, plain, "plain").PlayAnimP("Idle").Then([&] { settled = true; });
  Step(5);
  EXPECT_FALSE(settled);
}

TEST_F(UIElementAnimTest, DefaultClipFormsPassOffsetAndCountOnlyToThePromiseForm) {
  GameObject* g = GameObject::Create("anim", &canvasGo->transform(), true);
  Animator* anim = MakeAnimated(g, {"Idle"});
  g->SetActive(false);
  anim->SetEnabled(false);
  UIElement el(nullptr, g, "anim");
  el.PlayAnimP(0.25f, 2);
  el.PlayAnimP();
  EXPECT_EQ(played, (std::vector<std::string>{std::string(UIElement::kDefaultClip),
                                              std::string(UIElement::kDefaultClip)}));
  // The first call passes its offset and count through unchanged, and the call without arguments
  // sends 0 for both.
  EXPECT_EQ(args, (std::vector<std::pair<float, int>>{{0.25f, 2}, {0.0f, 0}}));
  // the plain form plays on the animator itself
  g->SetActive(false);
  // Both are switched off again so that the checks below prove PlayAnim turns on the object as
  // well as the animator. The count of recorded clips stays at 2 because this form does not go
  // through the hook.
  anim->SetEnabled(false);
  el.PlayAnim(0.5f, 3);
  EXPECT_TRUE(g->activeSelf());
  EXPECT_TRUE(anim->enabled());
  EXPECT_EQ(played.size(), 2u);
}

using UIElementScrollTest = panelstest::PanelsTest;

TEST_F(UIElementScrollTest, ScrollToMovesContentAtTheEndOfTheFrame) {
  GameObject* ctxGo = GameObject::Create("ctx");
  auto* ctx = ctxGo->AddComponent<panelstest::Host>();
  game::PanelManager::Init(*ctx, {}, canvasGo, nullptr);
  for (bool horizontal : {true, false}) {
    SCOPED_TRACE(horizontal);
    RectTransform* view = MakeRect("view", {0, 0}, {400, 400});
    RectTransform* content = MakeRect("content", view, {0, 0}, {2000, 2000});
    RectTransform* item = MakeRect("item", content, {300, 500}, {10, 10});
    auto* sr = view->gameObject().AddComponent<ScrollRect>();
    sr->content = content;
    sr->horizontal = horizontal;
    sr->vertical = !horizontal;
    // Three different non-zero values make it visible that the axis that does not scroll, and z,
    // keep their old positions.
    content->SetLocalPosition({7, 8, 9});
    Vector3 itemPos = item->localPosition();
    UIElement(nullptr, &view->gameObject(), "view").ScrollTo(UIElement(nullptr, &item->gameObject(), "item"));
    EXPECT_EQ(content->localPosition(), (Vector3{7, 8, 9}));  // not before the end of the frame
    Step();
    // Content moves to the negated local position of the item, on the scrolling axis alone. An
    // item at local x 300 would send the content to x -300 and leave y at 8 and z at 9.
    Vector3 expected = horizontal ? Vector3{-itemPos.x, 8, 9} : Vector3{7, -itemPos.y, 9};
    EXPECT_NEAR(content->localPosition().x, expected.x, 1e-3);
    EXPECT_NEAR(content->localPosition().y, expected.y, 1e-3);
    EXPECT_NEAR(content->localPosition().z, expected.z, 1e-3);
    Destroy(&view->gameObject());
    Step();
  }
}

}  // namespace

#include "game/effects/effect_player.h"

namespace {

// Idle and PanelOut last 1 s each (no clips, default length); PanelOut is listed as a clip so the
// closing rule finds it.
constexpr const char* kController = R"({"name": "T", "defaultState": "Idle", "states": [
  {"name": "Idle", "speed": 1}, {"name": "PanelOut", "speed": 1}]})";

// Starts EffectPlayer and leaves the play hook alone, so promises here settle only as frames are
// stepped.
class UIElementEffectsTest : public panelstest::PanelsTest {
 protected:
  UIElementEffectsTest() { game::EffectPlayer::Init(*host); }
  GameObject* MakeAnimated() {
    GameObject* g = GameObject::Create("anim", &canvasGo->transform(), true);
    auto ctl = AnimatorController::Parse(kController);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "PanelOut";
    ctl->clips.push_back(clip);
    g->AddComponent<Animator>()->SetController(ctl);
    return g;
  }
  // Frames until `done` holds, -1 within `limit`.
  int FramesUntil(const std::function<bool()>& done, int limit) {
    // The condition is tested before each step, so 0 means it already held.
    for (int f = 0; f <= limit; ++f) {
      if (done()) return f;
      Step();
    }
    return -1;
  }
};

TEST_F(UIElementEffectsTest, TheDefaultClipCallIsTheEffectsPlayers) {
  GameObject* g = MakeAnimated();
  Step();
  UIElement el(nullptr, g, "anim");
  el.SetActive(false, true);
  EXPECT_TRUE(el.Animating());
  Step();
  EXPECT_TRUE(g->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("PanelOut"));
  EXPECT_TRUE(g->activeSelf());
  // The added 1 counts the frame already stepped since SetActive.
  int hidden = 1 + FramesUntil([&] { return !g->activeSelf(); }, 200);
  // the state's second, then a few frames of the effects player's end checks
  EXPECT_GE(hidden, 60);
  EXPECT_LE(hidden, 70);
  EXPECT_FALSE(el.Animating());
  // the reserved default clip: the animator's current state
  bool done = false;
  // The object was hidden by the closing clip, so this call also has to show it again. A count of
  // 1 asks for one pass of a 1 s state, which is why at least 60 frames must go by before the
  // promise settles.
  el.PlayAnimP(0, 1).Then([&] { done = true; });
  EXPECT_TRUE(g->activeSelf());
  int frames = FramesUntil([&] { return done; }, 200);
  EXPECT_GE(frames, 60);
  EXPECT_LE(frames, 64);
}

}  // namespace
