/*
 * Follows objects and components from creation to destruction and checks which hooks run, in what
 * order, and when handles to them turn absent. Probe writes each hook with its tag into one shared
 * trace, which tests clear between steps to look at one stage at a time. Awake and OnEnable run at
 * once when a component is added to an active object, Start waits for the next frame, and Destroy
 * takes effect at the end of a frame, while DestroyImmediate does so on the spot. The remaining
 * tests cover handle reuse, scene loads, exceptions and focus messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/methods.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

// Set only while a LifecycleTest exists, so hooks that run outside one are dropped instead of
// written to a dead vector.
std::vector<std::string>* gTrace = nullptr;
void Trace(const std::string& s) {
  if (gTrace) gTrace->push_back(s);
}

class Probe : public Component {
 public:
  std::string tag = "?";
  void Awake() override { Trace(tag + ".Awake"); }
  void OnEnable() override { Trace(tag + ".OnEnable"); }
  void Start() override { Trace(tag + ".Start"); }
  void Update() override { Trace(tag + ".Update"); }
  void LateUpdate() override { Trace(tag + ".LateUpdate"); }
  void OnDisable() override { Trace(tag + ".OnDisable"); }
  void OnDestroy() override { Trace(tag + ".OnDestroy"); }
};

// Adds the probe and then names it, so on an active object the first two trace lines carry "?".
Probe* AddProbe(GameObject* go, const std::string& tag) {
  // Tagging happens after Awake, as with code that sets fields after AddComponent; so use a
  // pre-tagged global for Awake lines.
  auto* p = go->AddComponent<Probe>();
  p->tag = tag;
  return p;
}

class LifecycleTest : public testsupport::EngineTest {
 protected:
  LifecycleTest() { gTrace = &trace; }
  // Clears the pointer before the trace and the base fixture go, as hooks may still run while the
  // engine is taken down.
  ~LifecycleTest() override { gTrace = nullptr; }
  std::vector<std::string> trace;
};

TEST_F(LifecycleTest, SmallTreeRunsHooksInEngineOrder) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child", &root->transform());
  AddProbe(root, "r");
  AddProbe(child, "c");
  // Awake and OnEnable ran inside AddComponent (with the default tag).
  EXPECT_EQ(trace, (std::vector<std::string>{"?.Awake", "?.OnEnable", "?.Awake", "?.OnEnable"}));
  trace.clear();
  Step();
  // Each phase finishes for all components before the next begins: both Starts, then both Updates,
  // then both LateUpdates, with the parent ahead of the child.
  EXPECT_EQ(trace, (std::vector<std::string>{"r.Start", "c.Start", "r.Update", "c.Update", "r.LateUpdate",
                                             "c.LateUpdate"}));
  trace.clear();
  root->SetActive(false);
  EXPECT_EQ(trace, (std::vector<std::string>{"r.OnDisable", "c.OnDisable"}));
  trace.clear();
  Step();
  EXPECT_TRUE(trace.empty());
  root->SetActive(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"r.OnEnable", "c.OnEnable"}));  // no second Awake
  trace.clear();
  Destroy(root);
  EXPECT_TRUE(trace.empty());  // deferred to the end of the frame
  EXPECT_TRUE(root->IsAlive());
  // The object marked for destruction still gets this whole frame. Every OnDisable comes before
  // the first OnDestroy.
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"r.Update", "c.Update", "r.LateUpdate", "c.LateUpdate",
                                             "r.OnDisable", "c.OnDisable", "r.OnDestroy", "c.OnDestroy"}));
}

TEST_F(LifecycleTest, AwakeWaitsUntilTheObjectIsActive) {
  GameObject* go = GameObject::Create("go");
  go->SetActive(false);
  auto* p = AddProbe(go, "p");
  EXPECT_TRUE(trace.empty());
  Step();
  EXPECT_TRUE(trace.empty());
  go->SetActive(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  trace.clear();
  // Marked before its first frame, the component still gets Start and both updates before it goes.
  Destroy(p);  // a component alone: only its disable and destroy run
  Step();
  EXPECT_EQ(trace,
            (std::vector<std::string>{"p.Start", "p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));
  EXPECT_TRUE(go->IsAlive());
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
}

// A copied tree wakes as a whole: a component's Awake already finds the objects below it active,
// and one it switches off there never wakes.
class LooksDown : public Component {
 public:
  // Looks its children up by name, which works only if they are already active when the parent
  // wakes.
  void Awake() override {
    GameObject* kid = GameObject::Find("Kid");
    Trace(std::string("find ") + (kid ? "Kid" : "nothing"));
    if (GameObject* off = GameObject::Find("Off")) off->SetActive(false);
  }
};

TEST_F(LifecycleTest, ACopiedTreeIsActiveBeforeItsComponentsWake) {
  // The template is detached, so its own components don't wake: every trace line below comes from
  // the copy.
  auto tmpl = GameObject::CreateDetached("Root");
  tmpl->AddComponent<LooksDown>();
  GameObject::Create("Kid", &tmpl->transform())->AddComponent<Probe>()->tag = "kid";
  GameObject::Create("Off", &tmpl->transform())->AddComponent<Probe>()->tag = "off";
  GameObject* copy = Instantiate(*tmpl);
  // "off" is missing because the root's Awake switched it off before its turn came.
  EXPECT_EQ(trace, (std::vector<std::string>{"find Kid", "kid.Awake", "kid.OnEnable"}));
  EXPECT_FALSE(copy->transform().Find("Off")->gameObject().activeSelf());
  trace.clear();
  // Toggling the root doesn't turn "Off" back on, since that object's own flag stays false; only
  // "kid" shows up.
  copy->SetActive(false);
  copy->SetActive(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"kid.OnDisable", "kid.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateButKeepsItsObject) {
  GameObject* go = GameObject::Create("go");
  auto* p = AddProbe(go, "p");
  p->SetEnabled(false);
  trace.clear();
  Step(2);
  EXPECT_TRUE(trace.empty());
  p->SetEnabled(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"p.OnEnable"}));
  trace.clear();
  Step();
  // Start was held back as well while the component was disabled, and runs in its first enabled
  // frame.
  EXPECT_EQ(trace, (std::vector<std::string>{"p.Start", "p.Update", "p.LateUpdate"}));
}

// Creates one object and destroys another from inside its first Update, while the engine is going
// through the components.
class Spawner : public Component {
 public:
  Ref<GameObject> made;
  Ref<GameObject> victim;
  int updates = 0;
  void Update() override {
    ++updates;
    if (updates == 1) {
      GameObject* go = GameObject::Create("spawned");
      auto* p = go->AddComponent<Probe>();
      p->tag = "s";
      made = go;
      if (victim) DestroyImmediate(victim.Get());
    }
  }
};

TEST_F(LifecycleTest, ObjectsCreatedAndDestroyedDuringUpdate) {
  GameObject* a = GameObject::Create("a");
  auto* spawner = a->AddComponent<Spawner>();
  GameObject* b = GameObject::Create("b");
  AddProbe(b, "b");
  spawner->victim = b;
  trace.clear();
  // The spawner's object was created first, so its Update comes before b's. All Starts come before
  // any Update, which is why b.Start is still there. The new probe wakes under "?" because its tag
  // is set after AddComponent.
  Step();
  // b was destroyed before its Update; the spawned object starts next frame.
  EXPECT_EQ(trace,
            (std::vector<std::string>{"b.Start", "?.Awake", "?.OnEnable", "b.OnDisable", "b.OnDestroy"}));
  EXPECT_FALSE(spawner->victim);
  trace.clear();
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"s.Start", "s.Update", "s.LateUpdate"}));
}

// Destroys its own object from Update in one of two ways and goes on using its members afterwards.
class SelfDestroyer : public Component {
 public:
  bool immediate = false;
  int updates = 0;
  void Update() override {
    ++updates;
    if (immediate) {
      DestroyImmediate(&gameObject());
      // Memory stays valid until the end of the frame.
      updates += 10;
    } else {
      Destroy(&gameObject());
    }
  }
};

TEST_F(LifecycleTest, DestroyingOwnObjectInsideUpdateIsSafe) {
  for (bool immediate : {false, true}) {
    GameObject* go = GameObject::Create("self");
    auto* d = go->AddComponent<SelfDestroyer>();
    d->immediate = immediate;
    Ref<GameObject> ref(go);
    Step();
    // The printed flag tells which of the two ways failed.
    EXPECT_FALSE(ref) << immediate;
    Step();
  }
}

TEST_F(LifecycleTest, HandlesReadAbsentAfterDestroyAndSlotReuse) {
  GameObject* go = GameObject::Create("x");
  auto* p = AddProbe(go, "p");
  Ref<GameObject> goRef(go);
  Ref<Probe> pRef(p);
  // A handle to a derived type converts to one for its base and must turn absent along with it.
  Ref<Component> asBase = pRef;
  EXPECT_TRUE(goRef && pRef && asBase);
  DestroyImmediate(go);
  EXPECT_FALSE(goRef);
  EXPECT_FALSE(pRef);
  EXPECT_FALSE(asBase);
  Step();
  // New objects take the freed slots; the old handles still read absent.
  std::vector<GameObject*> fresh;
  for (int i = 0; i < 8; ++i) fresh.push_back(GameObject::Create("n"));
  bool reused = false;
  for (auto* f : fresh)
    reused |= f->HandleSlot() == goRef.Slot() || f->transform().HandleSlot() == goRef.Slot();
  // Reuse has to be shown first. If no slot were taken again, the absent handles below would not
  // prove that a handle checks more than its slot number.
  EXPECT_TRUE(reused);
  EXPECT_FALSE(goRef);
  EXPECT_FALSE(pRef);
  EXPECT_NE(fresh[0]->GetInstanceID(), fresh[1]->GetInstanceID());
}

// Handles are resolved against the table as it is now: one taken before the table grew (and moved)
// still finds its object, and destroyed ones stay absent whichever way they went.
TEST_F(LifecycleTest, HandlesResolveAcrossTableGrowthAndDestruction) {
  // The four ways an object's story can end here. With 400 objects dealt out in turn, each gets
  // 100.
  enum class Fate { Kept, DestroyedNow, DestroyedAtFrameEnd, ChildOfDestroyed };
  struct Held {
    GameObject* object;
    Ref<GameObject> ref;
    Ref<Component> probe;
    Fate fate;
  };
  std::vector<Held> held;
  GameObject* doomedParent = GameObject::Create("doomed");
  for (int i = 0; i < 400; ++i) {
    const Fate fate = static_cast<Fate>(i % 4);
    GameObject* go = GameObject::Create(
        "h" + std::to_string(i), fate == Fate::ChildOfDestroyed ? &doomedParent->transform() : nullptr);
    // The raw pointer is stored beside the handles so that a kept object can be checked to be the
    // very same one, not merely some live object.
    held.push_back({go, Ref<GameObject>(go), Ref<Component>(AddProbe(go, "p")), fate});
  }
  for (Held& h : held) {
    if (h.fate == Fate::DestroyedNow) DestroyImmediate(h.object);
    if (h.fate == Fate::DestroyedAtFrameEnd) Destroy(h.object);
  }
  // The 100 children are not destroyed by name; they have to go with their parent.
  Destroy(doomedParent);
  Step();
  // Enough new objects to reuse every freed slot and move the table several times over.
  std::vector<Ref<GameObject>> later;
  for (int i = 0; i < 20000; ++i) later.emplace_back(GameObject::Create("n"));
  for (const Held& h : held) {
    if (h.fate == Fate::Kept) {
      EXPECT_EQ(h.ref.Get(), h.object);
      // An assertion that stops the test, because the next line goes through the handle.
      ASSERT_NE(h.probe.Get(), nullptr);
      EXPECT_EQ(&h.probe->gameObject(), h.object);
    } else {
      EXPECT_EQ(h.ref.Get(), nullptr) << static_cast<int>(h.fate);
      EXPECT_EQ(h.probe.Get(), nullptr) << static_cast<int>(h.fate);
    }
  }
  // The new handles were taken while the table was still growing, so the early ones must have
  // survived its moves as well.
  for (const auto& r : later) EXPECT_NE(r.Get(), nullptr);
  EXPECT_EQ(Ref<GameObject>().Get(), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyUsesGameTime) {
  GameObject* go = GameObject::Create("later");
  Ref<GameObject> ref(go);
  Destroy(go, 0.5f);
  // 0.5 s is 30 frames. Checking after 29 and after 31 keeps clear of the frame that lands exactly
  // on the limit.
  Step(29);
  EXPECT_TRUE(ref);
  Step(2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, SceneLoadKeepsOnlyKeptObjects) {
  GameObject* kept = GameObject::Create("kept");
  GameObject* keptChild = GameObject::Create("keptChild", &kept->transform());
  // Only the parent is marked; the child must be kept because it hangs below it.
  DontDestroyOnLoad(kept);
  GameObject* gone = GameObject::Create("gone");
  Ref<GameObject> k(kept), kc(keptChild), g(gone);
  bool built = false;
  // The scene is built inside the call, so no step is needed before the checks. What the callback
  // creates belongs to the new scene and stays.
  engine.LoadScene([&] {
    built = true;
    GameObject::Create("fresh");
  });
  EXPECT_TRUE(built);
  EXPECT_TRUE(k && kc);
  EXPECT_FALSE(g);
  EXPECT_NE(GameObject::Find("fresh"), nullptr);
  EXPECT_TRUE(kept->IsKeptAcrossScenes());
}

class Thrower : public Component {
 public:
  void Update() override { throw std::runtime_error("boom in update"); }
};

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndOthersRun) {
  // Created first, so its Update throws before p's turn; p.Update in the trace then shows that the
  // frame went on.
  GameObject::Create("t")->AddComponent<Thrower>();
  AddProbe(GameObject::Create("p"), "p");
  trace.clear();
  Step();
  EXPECT_EQ(logs.Count(LogType::Exception, "boom in update"), 1u);
  EXPECT_NE(std::find(trace.begin(), trace.end(), "p.Update"), trace.end());
}

class Focus : public Component {
 public:
  std::vector<bool> seen;
  void OnApplicationFocus(bool f) override { seen.push_back(f); }
};

TEST_F(LifecycleTest, FocusReachesActiveEnabledComponents) {
  auto* a = GameObject::Create("a")->AddComponent<Focus>();
  auto* b = GameObject::Create("b")->AddComponent<Focus>();
  b->SetEnabled(false);
  // The message is delivered within the call itself, so no frame has to run.
  engine.SendApplicationFocus(false);
  engine.SendApplicationFocus(true);
  EXPECT_EQ(a->seen, (std::vector<bool>{false, true}));
  EXPECT_TRUE(b->seen.empty());
}

}  // namespace
