#pragma once
// The engine: owns the scene, time, the frame loop, tasks, invokes and the per-phase hooks through
// which the libraries above it (tweens, input, network, animation, layout, rendering) join the frame.
//
// One frame (Engine::Step), in this order:
//   1. Input: window, pointer and key events and their dispatch (input hooks).
//   2. Network: HTTP pump and the Java side's message queue (network hooks).
//   3. Physics: fixed steps of fixedDeltaTime, accumulated from the scaled delta; at most
//      maxFixedStepsPerFrame steps a frame (the rest of the accumulator is dropped), each step
//      followed by its contact events (fixed-step hooks).
//   4. Start of components that have not started, then Update of every active, enabled component,
//      in the order they were added.
//   5. Invoke/InvokeRepeating calls that are due, then tasks waiting for the next frame, for seconds,
//      for a condition, a promise, another task or a request, in the order the tasks started.
//   6. Tweens advance (the tween runner, a leading tween hook, then the other tween hooks); then
//      animators, clip players, particles and GIF players (animate hooks); then LateUpdate; then
//      layout and canvas rebuild (layout hooks).
//   7. Render (render hooks).
//   8. Tasks waiting for the end of the frame resume.
//   9. Deferred destruction: Destroy() requests and due delayed destroys (OnDisable, OnDestroy),
//      then memory of everything destroyed this frame is freed.
//
// Time: deltaTime = min(unscaled frame time, maximumDeltaTime) * timeScale. timeScale may be 0 (game
// time, game-time waits, invokes, tweens, animators, particles and physics stand still) or 100 (a
// hundred times the simulated time per frame; physics is capped by maxFixedStepsPerFrame). Audio,
// real-time waits, unscaled time and ignore-time-scale tweens are not scaled. In headless and test
// runs (the default) every frame lasts exactly 1/60 s of unscaled and real time; the window build
// measures the steady clock and paces frames to targetFrameRate.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene.h"

namespace platform {

class TaskScheduler;

enum class FramePhase { Input, Network, Tweens, Animate, Layout, Render };

using HookToken = std::uint64_t;

struct TimeState {
  float deltaTime = 0;          // scaled
  float unscaledDeltaTime = 0;  // capped frame time
  double time = 0;              // scaled game time since start
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  float fixedDeltaTime = 1.0f / 60.0f;
  float maximumDeltaTime = 1.0f / 3.0f;
  int maxFixedStepsPerFrame = 120;
  float timeScale = 1;
  std::int64_t frameCount = 0;
  int targetFrameRate = 60;
  bool inFixedStep = false;
};

class Engine {
 public:
  // Becomes the current engine while it lives; engines nest (tests make their own).
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  // Runs one frame. In simulated mode the frame lasts exactly 1/60 s (or `frameSeconds`).
  void Step();
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }
  // Runs frames until Quit() is asked (window builds pace to the target frame rate).
  void Run();
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // Simulated mode: every frame lasts `frameSeconds` of unscaled and real time. Real mode: frames
  // last what the steady clock measures, and Run() sleeps to the target frame rate.
  void SetRealTime(bool real) { realTime_ = real; }
  bool IsRealTime() const { return realTime_; }
  void SetSimulatedFrameSeconds(double s) { frameSeconds_ = s; }

  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  bool IsPlaying() const { return stepping_ || running_; }

  // Hooks of one phase run in the order added, leading hooks first. A hook added while its phase
  // runs first runs in the next frame.
  HookToken AddHook(FramePhase phase, std::function<void()> fn);
  HookToken AddLeadingHook(FramePhase phase, std::function<void()> fn);
  HookToken AddFixedStepHook(std::function<void(float)> fn);
  void RemoveHook(HookToken token);

  TaskScheduler& tasks() { return *tasks_; }

  // Focus and pause reach every active, enabled component.
  void SendApplicationFocus(bool focus);
  void SendApplicationPause(bool pause);
  bool HasFocus() const { return focus_; }

  // Destroys every object not kept across scene loads, then runs `build` to make the new scene.
  void LoadScene(const std::function<void()>& build);

  // Root objects of the loaded scene and the kept ones, in creation order.
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  // Engine-internal, used by the scene model.
  void RegisterComponent(Component* c);
  void UnregisterComponent(Component* c);
  void RequestDestroy(Object* obj, double atGameTime);
  void DestroyNow(Object* obj);
  void AddRoot(std::unique_ptr<GameObject> go);
  std::unique_ptr<GameObject> TakeRoot(GameObject* go);
  // Moves a root to the index among the roots of its scene (past the end: last).
  void MoveRoot(GameObject* go, int index);
  void Bury(std::unique_ptr<GameObject> go);
  void Bury(std::unique_ptr<Component> c);
  void AddInvoke(Component& c, std::string_view method, float delay, float repeat);
  void CancelInvokes(const Component& c, std::string_view method);  // empty method: all
  bool IsInvoking(const Component& c, std::string_view method) const;
  void PendingStart(Component* c) { startQueue_.push_back(Ref<Component>(c)); }
  std::size_t ComponentCount() const { return components_.size() - freeComponentSlots_; }

 private:
  struct Hook {
    HookToken token;
    FramePhase phase;
    std::function<void()> fn;
    std::function<void(float)> fixed;
    bool leading = false;
  };
  struct InvokeRecord {
    Ref<Component> host;
    std::string method;
    double at;
    float repeat;  // <= 0: once
    bool cancelled = false;
  };
  struct DelayedDestroy {
    Ref<Object> target;
    double at;
  };

  void RunHooks(FramePhase phase);
  void RunInvokes();
  void DestroyObjectNow(GameObject& go);
  void DestroyComponentNow(Component& c);
  void RunFixedSteps();
  void RunStarts();
  void RunUpdates(bool late);
  void ProcessDestroys();
  void Compact();

  TimeState time_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> components_;  // non-owning; null where a component was destroyed
  std::size_t freeComponentSlots_ = 0;
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<InvokeRecord> invokes_;
  std::vector<std::unique_ptr<GameObject>> graveyardObjects_;
  std::vector<std::unique_ptr<Component>> graveyardComponents_;
  std::vector<Hook> hooks_;
  HookToken nextHook_ = 1;
  std::unique_ptr<TaskScheduler> tasks_;
  Engine* previous_ = nullptr;
  double frameSeconds_ = 1.0 / 60.0;
  double fixedAccumulator_ = 0;
  double scaledDelta_ = 0;
  double lastRealClock_ = -1;
  bool realTime_ = false;
  bool quitRequested_ = false;
  bool stepping_ = false;
  bool running_ = false;
  bool focus_ = true;
  int iterating_ = 0;
};

// The engine's clock, as the game code reads it.
namespace Time {
inline float deltaTime() {
  return Engine::Current().time().deltaTime;
}
inline float unscaledDeltaTime() {
  return Engine::Current().time().unscaledDeltaTime;
}
inline float time() {
  return static_cast<float>(Engine::Current().time().time);
}
inline double timeAsDouble() {
  return Engine::Current().time().time;
}
inline float unscaledTime() {
  return static_cast<float>(Engine::Current().time().unscaledTime);
}
inline float realtimeSinceStartup() {
  return static_cast<float>(Engine::Current().time().realtimeSinceStartup);
}
inline float fixedDeltaTime() {
  return Engine::Current().time().fixedDeltaTime;
}
inline std::int64_t frameCount() {
  return Engine::Current().time().frameCount;
}
inline float timeScale() {
  return Engine::Current().time().timeScale;
}
inline void SetTimeScale(float s) {
  Engine::Current().time().timeScale = s < 0 ? 0 : s;
}
}  // namespace Time

}  // namespace platform
