/*
 * Runs the program frame by frame and owns the object tree that the frames work on. Step measures
 * the frame time, then hands control in a fixed order to hooks, fixed steps, starts, updates,
 * invokes and waiting tasks, and carries out queued destroys last. Callbacks may add or remove
 * nearly anything while a list is being walked, so loops go by index, removals blank or mark an
 * entry, and erasing waits until the walk is over. Destroyed objects give up their handles at
 * once, but their memory rests in the graveyards until Compact.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/methods.h"
#include "platform/core/task.h"

namespace platform {
namespace {
Engine* gCurrent = nullptr;

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// Engines nest: the new one becomes current and remembers the one before, which its destructor
// puts back. They must therefore be destroyed in the reverse order of their creation.
Engine::Engine() : tasks_(std::make_unique<TaskScheduler>()), previous_(gCurrent) {
  gCurrent = this;
}

Engine::~Engine() {
  // Tear down as the process would: tasks first, then the hooks (the tween runner they own ends its
  // tweens), then every object (no callbacks).
  tasks_->StopEverything();
  // The hooks die in a local list, so a captured object whose destructor calls RemoveHook walks
  // the already emptied hooks_ and not a vector in the middle of being cleared.
  std::vector<Hook> hooks = std::move(hooks_);
  hooks_.clear();
  hooks.clear();
  // Handles are released across the whole tree before the first object is freed, so no destructor
  // run by roots_.clear() finds a live handle to a neighbour that is already gone.
  for (auto& r : roots_) {
    std::vector<GameObject*> stack{r.get()};
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      for (auto& c : g->components_) {
        c->destroyed_ = true;
        c->ReleaseHandle();
      }
      g->ReleaseHandle();
      for (auto& ch : g->children_) stack.push_back(ch.get());
    }
  }
  roots_.clear();
  graveyardObjects_.clear();
  graveyardComponents_.clear();
  components_.clear();
  // Restored last, so destructors run by the clears above still find this engine through
  // Current().
  gCurrent = previous_;
}

// Needs a living engine; code that may run without one has to ask HasCurrent first.
Engine& Engine::Current() {
  return *gCurrent;
}
bool Engine::HasCurrent() {
  return gCurrent != nullptr;
}

HookToken Engine::AddHook(FramePhase phase, std::function<void()> fn) {
  HookToken t = nextHook_++;
  hooks_.push_back(Hook{t, phase, std::move(fn), nullptr});
  return t;
}

HookToken Engine::AddLeadingHook(FramePhase phase, std::function<void()> fn) {
  HookToken t = nextHook_++;
  hooks_.push_back(Hook{t, phase, std::move(fn), nullptr, true});
  return t;
}

HookToken Engine::AddFixedStepHook(std::function<void(float)> fn) {
  HookToken t = nextHook_++;
  // The phase is a mere filler here: RunHooks skips entries with an empty fn, and RunFixedSteps
  // looks at fixed alone.
  hooks_.push_back(Hook{t, FramePhase::Input, nullptr, std::move(fn)});
  return t;
}

// Blanks the callables and keeps the entry, so the indices of a RunHooks or RunFixedSteps loop
// further up the stack stay right.
void Engine::RemoveHook(HookToken token) {
  for (auto& h : hooks_) {
    if (h.token == token) {
      h.fn = nullptr;
      h.fixed = nullptr;
    }
  }
}

void Engine::RunHooks(FramePhase phase) {
  // The count is taken once, so a hook added to this phase while it runs waits for the next frame.
  // Leading hooks get a full pass before the others, whatever the order of adding.
  std::size_t n = hooks_.size();
  for (bool leading : {true, false}) {
    for (std::size_t i = 0; i < n; ++i) {
      if (hooks_[i].phase != phase || hooks_[i].leading != leading || !hooks_[i].fn) continue;
      // Called through a copy: the hook may remove itself, or add another and make the vector
      // reallocate, either of which would destroy the function being run.
      auto fn = hooks_[i].fn;
      try {
        fn();
      } catch (const std::exception& e) {
        Log::Exception(e);
      }
    }
  }
}

// Turns the frame's scaled time into whole steps and carries the rest over. With a step of 0.02, a
// frame of 0.05 runs two steps and leaves 0.01 for the next frame. The small tolerance lets a sum
// that rounding left just short of a step still count as one.
void Engine::RunFixedSteps() {
  fixedAccumulator_ += scaledDelta_;
  int steps = 0;
  time_.inFixedStep = true;
  while (fixedAccumulator_ + 1e-6 >= time_.fixedDeltaTime) {
    // Tested only when another step is due, so a frame that needs exactly the cap keeps its
    // remainder. Without the cap, slow steps would lengthen the frame and so demand still more
    // steps.
    if (steps >= time_.maxFixedStepsPerFrame) {
      fixedAccumulator_ = 0;  // drop what the cap could not simulate
      break;
    }
    fixedAccumulator_ -= time_.fixedDeltaTime;
    ++steps;
    std::size_t n = hooks_.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (!hooks_[i].fixed) continue;
      auto fn = hooks_[i].fixed;
      try {
        fn(time_.fixedDeltaTime);
      } catch (const std::exception& e) {
        Log::Exception(e);
      }
    }
  }
  time_.inFixedStep = false;
}

void Engine::RegisterComponent(Component* c) {
  // An index of -1 means not registered, which makes a repeated register or unregister do nothing.
  if (c->engineIndex_ != static_cast<std::size_t>(-1)) return;
  c->engineIndex_ = components_.size();
  components_.push_back(c);
}

void Engine::UnregisterComponent(Component* c) {
  if (c->engineIndex_ == static_cast<std::size_t>(-1)) return;
  if (c->engineIndex_ < components_.size() && components_[c->engineIndex_] == c) {
    // The slot is blanked, not erased, since RunUpdates may be walking the array and the other
    // components hold their own indices into it. Compact closes the holes later.
    components_[c->engineIndex_] = nullptr;
    ++freeComponentSlots_;
  }
  c->engineIndex_ = static_cast<std::size_t>(-1);
}

void Engine::AddRoot(std::unique_ptr<GameObject> go) {
  roots_.push_back(std::move(go));
}

std::unique_ptr<GameObject> Engine::TakeRoot(GameObject* go) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == go; });
  if (it == roots_.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

// The index counts only roots of the same scene, with the moved one already taken out. For roots
// A, K, B, C with K in another scene, moving C to 1 skips K and inserts before B, giving A, K, C,
// B. An index past the end, or a negative one, puts it last.
void Engine::MoveRoot(GameObject* go, int index) {
  std::unique_ptr<GameObject> self = TakeRoot(go);
  if (!self) return;
  int seen = 0;
  auto pos = roots_.end();
  for (auto it = roots_.begin(); it != roots_.end(); ++it) {
    if ((*it)->scene_ != go->scene_) continue;
    if (seen++ == index) {
      pos = it;
      break;
    }
  }
  roots_.insert(pos, std::move(self));
}

void Engine::Bury(std::unique_ptr<GameObject> go) {
  graveyardObjects_.push_back(std::move(go));
}
void Engine::Bury(std::unique_ptr<Component> c) {
  graveyardComponents_.push_back(std::move(c));
}

void GameObject::MarkKept() {
  // Scene 1 is the mark that LoadScene spares.
  scene_ = 1;
  for (auto& ch : children_) ch->MarkKept();
}

// ---------------- frame ----------------

void Engine::Step() {
  stepping_ = true;
  double frame;
  double real;
  if (realTime_) {
    double now = SteadySeconds();
    // The first real-time frame has no earlier reading, so it pretends that one target frame has
    // passed, 1/60 s at a rate of 60. The max keeps a rate of 0 from dividing by zero.
    if (lastRealClock_ < 0) lastRealClock_ = now - 1.0 / std::max(1, time_.targetFrameRate);
    frame = now - lastRealClock_;
    lastRealClock_ = now;
    real = frame;
  } else {
    frame = frameSeconds_;
    real = frameSeconds_;
  }
  time_.frameCount += 1;
  // Takes the full frame, unlike the clocks below, which are capped. After a stall of 2 s with a
  // maximum of 0.1 and a time scale of 0.5, this grows by 2, unscaledTime by 0.1 and time by 0.05.
  time_.realtimeSinceStartup += real;
  // Sums in double, so that long runs do not drift by float rounding.
  double unscaled = std::min<double>(frame, time_.maximumDeltaTime);
  scaledDelta_ = unscaled * time_.timeScale;
  time_.unscaledDeltaTime = static_cast<float>(unscaled);
  time_.deltaTime = static_cast<float>(scaledDelta_);
  time_.unscaledTime += unscaled;
  time_.time += scaledDelta_;

  RunHooks(FramePhase::Input);    // 1
  RunHooks(FramePhase::Network);  // 2
  RunFixedSteps();                // 3
  // Starts come before updates because RunUpdates passes over components that have not started.
  RunStarts();                    // 4
  RunUpdates(false);
  RunInvokes();  // 5
  tasks_->ResumeFrameWaits();
  RunHooks(FramePhase::Tweens);  // 6
  RunHooks(FramePhase::Animate);
  // Late updates follow the tween and animate hooks, so they see this frame's animated values and
  // can still change them before layout and render.
  RunUpdates(true);
  RunHooks(FramePhase::Layout);
  RunHooks(FramePhase::Render);  // 7
  tasks_->ResumeEndOfFrame();    // 8
  // Queued destroys wait until rendering is over, so their targets stay whole for the entire
  // frame. Compact must come after them, as it frees what they bury.
  ProcessDestroys();             // 9
  Compact();
  stepping_ = false;
}

void Engine::Run() {
  running_ = true;
  // The quit flag is read between frames, so a request made during a frame lets that frame finish.
  // Without real time, or with a target rate of 0 or less, frames follow one another with no
  // sleep.
  while (!quitRequested_) {
    auto start = std::chrono::steady_clock::now();
    Step();
    if (realTime_ && time_.targetFrameRate > 0) {
      auto budget = std::chrono::duration<double>(1.0 / time_.targetFrameRate);
      auto spent = std::chrono::steady_clock::now() - start;
      if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
  }
  running_ = false;
}

void Engine::RunStarts() {
  // Components enabled while starting start in this pass too; their Update runs this frame.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].Get();
    if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
    // Set before the call, so a second queue entry for the same component, or a start that leads
    // back here, does not start it twice.
    c->started_ = true;
    c->CallHook(Component::kStart);
  }
  // Components that were pending but not active stay in the queue for later.
  std::vector<Ref<Component>> keep;
  for (auto& r : startQueue_) {
    Component* c = r.Get();
    if (c && !c->started_) keep.push_back(r);
  }
  startQueue_ = std::move(keep);
}

void Engine::RunUpdates(bool late) {
  Component::Hook hook = late ? Component::kLateUpdate : Component::kUpdate;
  // Components registered during the pass lie beyond this count and are left for a later one.
  // Slots are read afresh on each turn because an update may blank them or make the array grow.
  std::size_t n = components_.size();
  ++iterating_;
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (!c || !c->Uses(hook) || !c->started_ || !c->isActiveAndEnabled()) continue;
    c->CallHook(hook);
  }
  --iterating_;
}

void Engine::AddInvoke(Component& c, std::string_view method, float delay, float repeat) {
  // The method is later called by name, so an unknown name is reported here, where the caller is
  // still at hand, and nothing is queued.
  if (!Methods::Has(c, method)) {
    Log::Error("Invoke: no method '" + std::string(method) + "' registered for the component on '" +
               c.name() + "'");
    return;
  }
  invokes_.push_back(
      InvokeRecord{Ref<Component>(&c), std::string(method), time_.time + std::max(0.0f, delay), repeat});
}

void Engine::CancelInvokes(const Component& c, std::string_view method) {
  for (auto& r : invokes_) {
    // Only marks the record, because this may be called from a method that RunInvokes is running;
    // the erase at the end of that pass removes it. An empty name matches every method of the
    // component.
    if (r.host.Get() == &c && (method.empty() || r.method == method)) r.cancelled = true;
  }
}

bool Engine::IsInvoking(const Component& c, std::string_view method) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeRecord& r) {
    return !r.cancelled && r.host.Get() == &c && (method.empty() || r.method == method);
  });
}

void Engine::RunInvokes() {
  // Invokes added by a called method wait for the next frame, even with no delay. One added during
  // Update with no delay still runs in the same frame.
  std::size_t n = invokes_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Repeating invokes catch up when a frame spans several periods (a high time scale).
    for (int guard = 0; guard < 1000; ++guard) {
      if (i >= invokes_.size()) break;
      InvokeRecord& r = invokes_[i];
      if (r.cancelled || time_.time + 1e-9 < r.at) break;
      Component* c = r.host.Get();
      if (!c) {
        r.cancelled = true;
        break;
      }
      // The name is copied and the record brought up to date before the call, since the method may
      // add invokes and leave r dangling. A record due at 1.0 with a repeat of 0.5 runs three
      // times when time is 2.1, for 1.0, 1.5 and 2.0, and is next due at 2.5.
      std::string method = r.method;
      if (r.repeat > 0) {
        r.at += r.repeat;
      } else {
        r.cancelled = true;
      }
      Methods::Call(*c, method);
      if (i >= invokes_.size() || invokes_[i].repeat <= 0) break;
    }
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                [](const InvokeRecord& r) { return r.cancelled || !r.host; }),
                 invokes_.end());
}

// ---------------- destruction ----------------

void Engine::RequestDestroy(Object* obj, double atGameTime) {
  // The deadline is in scaled game time, so a time scale of 0 holds it back. A time that is not in
  // the future joins the queue emptied at the end of the frame.
  if (atGameTime > time_.time) {
    delayedDestroys_.push_back(DelayedDestroy{Ref<Object>(obj), atGameTime});
  } else {
    destroyQueue_.push_back(Ref<Object>(obj));
  }
}

void Engine::DestroyNow(Object* obj) {
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    DestroyObjectNow(*go);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    DestroyComponentNow(*c);
  }
}

void Engine::DestroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  Ref<Component> ref(&c);
  tasks_->StopAll(c);
  CancelInvokes(c, {});
  if (c.enabledState_) {
    c.enabledState_ = false;
    c.CallHook(Component::kOnDisable);
  }
  // OnDisable may itself have destroyed this component, in which case the nested call has done the
  // rest.
  if (!ref || c.destroyed_) return;
  c.destroyed_ = true;
  // A component that never awoke gets no OnDestroy.
  if (c.awoken_) c.CallHook(Component::kOnDestroy);
  UnregisterComponent(&c);
  c.ReleaseHandle();
  GameObject& go = c.gameObject();
  auto& comps = go.components_;
  auto it = std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != comps.end()) {
    // Kept in the graveyard because the request may come from one of the component's own methods,
    // which still has to return through this memory.
    Bury(std::move(*it));
    comps.erase(it);
  }
}

namespace {
void CollectSubtree(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  for (const auto& c : go.children()) CollectSubtree(*c, out);
}
}  // namespace

void Engine::DestroyObjectNow(GameObject& go) {
  if (!go.IsAlive()) return;
  Ref<GameObject> ref(&go);
  go.pendingDestroy_ = true;
  // OnDisable through the subtree (also ends its tasks), then OnDestroy, parents first.
  if (go.activeInHierarchy_) go.UpdateActiveInHierarchy(false);
  if (!ref) return;
  std::vector<GameObject*> all;
  CollectSubtree(go, all);
  // Handles instead of pointers, because an OnDestroy may destroy other objects of this subtree
  // before their turn.
  std::vector<Ref<GameObject>> refs(all.begin(), all.end());
  for (auto& r : refs) {
    GameObject* g = r.Get();
    if (!g) continue;
    for (auto& c : g->components_) {
      if (c->destroyed_) continue;
      // Set before the callback, so a destroy request for the same component from inside it
      // returns at once.
      c->destroyed_ = true;
      tasks_->StopAll(*c);
      CancelInvokes(*c, {});
      if (c->awoken_) c->CallHook(Component::kOnDestroy);
    }
  }
  if (!ref) return;
  // Release every handle, then detach the subtree and keep its memory until the end of the frame.
  all.clear();
  // Collected again because the callbacks above may have changed the tree.
  CollectSubtree(go, all);
  for (GameObject* g : all) {
    for (auto& c : g->components_) {
      UnregisterComponent(c.get());
      c->ReleaseHandle();
    }
    g->ReleaseHandle();
  }
  std::unique_ptr<GameObject> owned;
  if (go.parent_) {
    auto& ch = go.parent_->children_;
    auto it = std::find_if(ch.begin(), ch.end(), [&](const auto& p) { return p.get() == &go; });
    if (it != ch.end()) {
      owned = std::move(*it);
      ch.erase(it);
    }
  } else {
    owned = TakeRoot(&go);
  }
  if (owned) Bury(std::move(owned));
}

void Engine::ProcessDestroys() {
  for (auto& d : delayedDestroys_) {
    if (d.target && time_.time + 1e-9 >= d.at) {
      destroyQueue_.push_back(d.target);
      // Resetting the handle marks the record as handed over; the erase below drops it together
      // with records whose target died in some other way.
      d.target.Reset();
    }
  }
  delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                        [](const DelayedDestroy& d) { return !d.target; }),
                         delayedDestroys_.end());
  // Destroy callbacks may ask for more destruction: it happens in this same phase.
  for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
    // An object queued twice is destroyed once: the first turn releases its handle, so the second
    // gets null.
    if (Object* o = destroyQueue_[i].Get()) DestroyNow(o);
  }
  destroyQueue_.clear();
}

void Engine::Compact() {
  // Components go first, so one destroyed on its own is freed before the object it belonged to,
  // should both be buried in the same frame.
  graveyardComponents_.clear();
  graveyardObjects_.clear();
  // Packs the array when there are over 64 holes and they fill more than half of it: 200 slots
  // with 101 holes shrink to 99, with 100 holes they stay. The order is kept but indices change,
  // so this must not run inside RunUpdates.
  if (freeComponentSlots_ > 64 && freeComponentSlots_ * 2 > components_.size()) {
    std::vector<Component*> live;
    live.reserve(components_.size() - freeComponentSlots_);
    for (Component* c : components_) {
      if (!c) continue;
      c->engineIndex_ = live.size();
      live.push_back(c);
    }
    components_ = std::move(live);
    freeComponentSlots_ = 0;
  }
}

void Engine::SendApplicationFocus(bool focus) {
  focus_ = focus;
  // Targets are gathered as handles first, since a callback may register components or destroy
  // some. Each is checked again just before its call, as an earlier one may have disabled it.
  std::vector<Ref<Component>> targets;
  for (Component* c : components_)
    if (c && c->Uses(Component::kFocus) && c->isActiveAndEnabled()) targets.emplace_back(c);
  for (auto& r : targets)
    if (Component* c = r.Get(); c && c->isActiveAndEnabled()) c->CallHook(Component::kFocus, focus);
}

void Engine::SendApplicationPause(bool pause) {
  std::vector<Ref<Component>> targets;
  for (Component* c : components_)
    if (c && c->Uses(Component::kPause) && c->isActiveAndEnabled()) targets.emplace_back(c);
  for (auto& r : targets)
    if (Component* c = r.Get(); c && c->isActiveAndEnabled()) c->CallHook(Component::kPause, pause);
}

void Engine::LoadScene(const std::function<void()>& build) {
  // Gathered first because each destroy erases from roots_, and held as handles because one root's
  // callbacks may destroy another. The old objects have had their callbacks before build runs, and
  // an empty build just unloads.
  std::vector<Ref<GameObject>> doomed;
  for (auto& r : roots_)
    if (r->scene_ != 1) doomed.emplace_back(r.get());
  for (auto& d : doomed)
    if (GameObject* g = d.Get()) DestroyObjectNow(*g);
  if (build) build();
}

}  // namespace platform
