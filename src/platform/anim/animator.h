#pragma once
// State-machine animation: an Animator plays the states of an AnimatorController, each state one
// clip, following exit-time transitions.
//
// Controller format (JSON):
//   {"name": "Screen",
//    "clips": [{...clip...}, "clips/pop.json"],          // inline clips or files next to this one
//    "layers": [{"name": "Base Layer", "defaultState": "Idle",
//                "states": [{"name": "Idle", "clip": "idle", "speed": 1, "loop": true,
//                            "transitions": [{"to": "Pop", "exitTime": 1}, {"to": null}]}]}]}
// "layers" may be left out for one "Base Layer" with "states" and "defaultState" at the top level.
// A transition fires when the state's normalised time reaches its exitTime (default 1); "to" null
// (or "exit") goes to the layer's default state, as the exit node does. Transitions switch at once
// (no cross-fade): the time past the exit point carries into the next state. A state without a clip
// lasts one second; "loop" overrides the clip's own loop flag.
//
// Names and hashes. A state is known by its name and by the stable hash (CRC-32 of the UTF-8 text,
// as an int) of its full path "Layer.Name", e.g. "Base Layer.Idle"; StringToHash gives it.
//
// Timing. Play() takes effect at the animator's next update in the animate phase (after Update, so
// a state played in Update is current by the end of the frame). A state entered by Play, by a
// transition or on enable is sampled at its start time in that update; time advances from the next
// update by deltaTime × speed × the state's speed. A disabled animator (or one on an inactive
// object) does not advance or write. Re-enabling starts again from the default state.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/anim_system.h"
#include "platform/anim/animation_clip.h"
#include "platform/core/promise.h"
#include "platform/core/scene.h"

namespace platform {

struct AnimatorTransition {
  std::string destination;  // empty: exit
  float exitTime = 1.0f;    // normalised
};

struct AnimatorState {
  std::string name;
  int fullPathHash = 0;
  int shortNameHash = 0;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1.0f;
  bool loop = false;
  std::vector<AnimatorTransition> transitions;
  float length() const;  // clip seconds (1 without a clip)
};

struct AnimatorLayer {
  std::string name = "Base Layer";
  int defaultState = 0;
  std::vector<AnimatorState> states;
  // Index of the state with this short name, full path or hash; -1 when none.
  int Find(std::string_view name) const;
  int FindHash(int hash) const;
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorLayer> layers;
  std::vector<std::shared_ptr<const AnimationClip>> clips;  // in file order

  // `folder` resolves clip file names. Null (and a warning) on bad data.
  static std::shared_ptr<AnimatorController> Parse(std::string_view jsonText, const std::string& folder = "",
                                                   std::string* error = nullptr);
  static std::shared_ptr<AnimatorController> LoadFile(const std::string& path);
  // The clips of the controller, as the engine's runtime controller lists them.
  const std::vector<std::shared_ptr<const AnimationClip>>& animationClips() const { return clips; }
};

struct AnimatorStateInfo {
  int fullPathHash = 0;
  int shortNameHash = 0;
  float length = 0;          // seconds of the state at its own speed
  float normalizedTime = 0;  // 1 at the end of the first pass; keeps growing
  float speed = 1;
  bool loop = false;
  bool IsName(std::string_view name) const;
};

class Animator : public Component, public detail::AnimTickable {
 public:
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  Animator() = default;
  Animator(const Animator& other);

  static int StringToHash(std::string_view text);

  const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
  void SetController(std::shared_ptr<const AnimatorController> controller);

  float speed = 1.0f;
  bool useUnscaledTime = false;

  // Plays a state by name (short or full path) or hash on `layer` (-1: the first layer that has it)
  // from `normalizedTime`. kKeepTime leaves a state that is already current running where it is and
  // starts any other from 0. Hash 0 means the current state. An unknown state logs a warning.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
  void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
  // Resolves when the state current on `layer` once pending plays apply reaches its end (normalised
  // time 1, the first pass of a looping state) or is left. Stays pending while the animator is
  // disabled, and for good when it goes.
  Promise<void> WaitForStateEnd(int layer = 0);
  Promise<void> PlayAndWait(std::string_view stateName, int layer = 0, float normalizedTime = 0);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  int layerCount() const;
  bool HasState(int layer, int stateHash) const;

  // Re-resolves the animated objects and puts every layer back to its default state at time 0,
  // dropping pending plays. Writes nothing until the next update.
  void Rebind();
  // Advances by `deltaTime` (0 evaluates the current pose, e.g. after Rebind) and writes the pose;
  // this is the engine's manual update and works while disabled.
  void Advance(float deltaTime);

  void OnEnable() override;
  void OnDisable() override;
  void AnimTick(float dt, float unscaledDt) override;

 private:
  struct LayerRuntime {
    int state = -1;
    float time = 0;            // seconds into the state's clip
    bool fresh = true;         // entered this update: sample without advancing
    std::uint64_t serial = 0;  // counts entries into a state
    bool endReported = false;
    int pending = -1;
    float pendingTime = kKeepTime;
    ClipBinding binding;
  };
  struct Waiter {
    int layer;
    std::uint64_t serial;
    Promise<void> promise;
  };
  void EnsureRuntime();
  void Enter(int layer, int state, float seconds);
  void ResolveWaiters(int layer, bool ended);
  float NormalizedTime(const LayerRuntime& rt, const AnimatorState& s) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<LayerRuntime> layers_;
  std::vector<Waiter> waiters_;
  bool wasEnabled_ = false;
};

}  // namespace platform
