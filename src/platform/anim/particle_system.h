#pragma once
// Particle emitters, their live particles and their renderer.
//
// Simulation (animate phase, after the animators and clip players), per frame of dt = deltaTime ×
// simulationSpeed game seconds (unscaled with useUnscaledTime):
//   1. live particles age: remaining lifetime -= dt; those at 0 (within 1e-5 s) or below go;
//   2. survivors move: velocity += gravity × gravityModifier × dt, then position += velocity × dt;
//   3. the emitter's clock runs from t to t + dt: bursts whose time lies in [t, t + dt) and the rate
//      (rateOverTime per second, fractions carried) emit; a particle emitted at time e has already
//      lived t + dt − e of its lifetime and moved that long. With loop the clock wraps at duration
//      and the bursts come again; without it emission ends at duration and the system stops once its
//      last particle has gone.
// So a burst at time 0 of a system played in Update has, after that frame, particles that lived dt.
// Positions are in the emitter's space (Local: its world position and z rotation, scaled as
// scalingMode says; see ParticleToWorld) or in world space (World: emitted at the emitter's world
// place). Changing the space at run time converts the live particles so that they stay where they
// are. Gravity points down the world y axis in both spaces, in world units/s²
// (ParticleSystem::gravity, the physics world's default of 9.81).
//
// Randomness comes from the system's own generator, reseeded from `randomSeed` at every Play from a
// stopped state; with useAutoRandomSeed the seed is drawn from the process-wide Random first.
//
// Drawing: a renderer collector submits one textured quad per particle (size × the larger x/y scale
// of the emitter's space, colour = start colour × colour over lifetime), with SortKey{layer of
// sortingLayerName, sortingOrder}, the material's "_MainTex" texture and the material itself (the
// shared ParticleTextured default when none is set). World points become screen points through
// ParticleSystem::worldToScreen (Camera::main() when set, else world = screen as for overlays).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/anim_system.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/data/random.h"

namespace platform {

struct Material;
class RenderQueue;
struct DrawItem;

// A value drawn uniformly between min and max (equal for a constant).
struct MinMax {
  float min = 0, max = 0;
  constexpr MinMax() = default;
  constexpr MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant converts
  constexpr MinMax(float a, float b) : min(a), max(b) {}
};

struct ColorRange {
  Color min{1, 1, 1, 1}, max{1, 1, 1, 1};
  ColorRange() = default;
  ColorRange(Color c) : min(c), max(c) {}  // NOLINT
  ColorRange(Color a, Color b) : min(a), max(b) {}
};

// Colour keys over a particle's life (0 at birth, 1 at death), linear between keys.
struct ColorGradient {
  struct Key {
    float time;
    Color color;
  };
  std::vector<Key> keys;  // sorted by time; empty: white
  Color Evaluate(float t) const;
};

// Piecewise-linear multiplier over a particle's life; empty: 1.
struct LinearCurve {
  struct Key {
    float time;
    float value;
  };
  std::vector<Key> keys;
  float Evaluate(float t) const;
};

struct ParticleBurst {
  float time = 0;
  int count = 10;
  int cycles = 1;  // 0: every interval, for ever
  float interval = 0.01f;
};

enum class ParticleSimulationSpace { Local, World };
// Local: the emitter's space takes only its own local scale, not its parents' (a burst under a
// tiny-scaled canvas keeps its authored world sizes and speeds). Hierarchy: the full world scale.
enum class ParticleScalingMode { Local, Hierarchy };
enum class ParticleShape { Point, Circle, Cone };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct Particle {
  Vector3 position;
  Vector3 velocity;
  float remainingLifetime = 0;
  float startLifetime = 0;
  float startSize = 1;
  Color startColor{1, 1, 1, 1};
  float rotation = 0;  // degrees
  std::uint32_t randomSeed = 0;

  // Velocity including animated velocity (there are no velocity modules: the same as velocity).
  Vector3 totalVelocity() const { return velocity; }
  // Size and colour now: start values times the over-lifetime modules.
  float GetCurrentSize(const class ParticleSystem& system) const;
  Color GetCurrentColor(const class ParticleSystem& system) const;
};

class ParticleSystem : public Component, public detail::AnimTickable {
 public:
  ParticleSystem();
  ParticleSystem(const ParticleSystem& other);
  ~ParticleSystem() override;

  // Main.
  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  MinMax startLifetime = 5.0f;
  MinMax startSpeed = 5.0f;
  MinMax startSize = 1.0f;
  MinMax startRotation = 0.0f;
  ColorRange startColor;
  float gravityModifier = 0.0f;
  float simulationSpeed = 1.0f;
  bool useUnscaledTime = false;
  ParticleScalingMode scalingMode = ParticleScalingMode::Local;
  int maxParticles = 1000;
  ParticleStopBehavior stopAction = ParticleStopBehavior::StopEmitting;
  // Emission.
  float rateOverTime = 10.0f;
  std::vector<ParticleBurst> bursts;
  // Shape: Point emits from the centre in random directions of the xy plane; Circle from a random
  // point of the disc of shapeRadius, outwards; Cone from a point of the base segment [-r, r] on x,
  // up +y within ±shapeAngle degrees.
  ParticleShape shape = ParticleShape::Circle;
  float shapeRadius = 1.0f;
  float shapeAngle = 25.0f;
  // Over lifetime.
  ColorGradient colorOverLifetime;
  LinearCurve sizeOverLifetime;
  // Randomness.
  std::uint32_t randomSeed = 0;
  bool useAutoRandomSeed = true;
  // Renderer.
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  // World units/s² for gravityModifier 1.
  static Vector2 gravity;
  // World point to screen pixels, for drawing; null restores the default (main camera, or identity).
  static void SetWorldToScreen(std::function<Vector2(Vector3)> fn);
  static Vector2 WorldToScreen(Vector3 world);

  ParticleSimulationSpace simulationSpace() const { return space_; }
  // Between the space particle positions are kept in and the world (the identity in World space).
  // Local space is the emitter's world position and z rotation with its scaling mode's scale, so it
  // differs from Transform::TransformPoint when a parent is scaled.
  Vector3 ParticleToWorld(Vector3 particlePosition) const;
  Vector3 WorldToParticle(Vector3 world) const;
  void SetSimulationSpace(ParticleSimulationSpace s);
  // The renderer's material (shared default when none); set a copy to change one system only.
  std::shared_ptr<const Material> material() const;
  void SetMaterial(std::shared_ptr<const Material> m) { material_ = std::move(m); }

  // withChildren: also every particle system below this object, inactive ones included.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true);
  void Stop(bool withChildren, ParticleStopBehavior behavior);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Stop and clear, then play.
  void Restart(bool withChildren = true);
  // Playing, emitting or holding particles (any child too, with withChildren).
  bool IsAlive(bool withChildren = true) const;
  // Emits `count` particles at once, as a burst would.
  void Emit(int count);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const { return state_ == State::Playing && emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }

  // Copies the live particles into `out` (resized to their number); returns the number.
  int GetParticles(std::vector<Particle>& out) const;
  // Replaces the live particles with the first `size` of `in` (all when negative); particles whose
  // remaining lifetime is 0 or less are dropped.
  void SetParticles(const std::vector<Particle>& in, int size = -1);

  // The quads this system draws now (empty when there is nothing to draw); the collector submits it.
  bool BuildDrawItem(DrawItem& out) const;

  void OnEnable() override;
  void OnDisable() override;
  void AnimTick(float dt, float unscaledDt) override;
  void AnimDraw(RenderQueue& queue) override;

 private:
  enum class State { Stopped, Playing, Paused };
  struct Frame;
  Frame EmitterFrame() const;
  void Simulate(float dt);
  void EmitOne(float age);
  void EmitOne(float age, const Frame& frame);
  void ForEachSystem(bool withChildren, const std::function<void(ParticleSystem&)>& fn);
  void StopSelf(ParticleStopBehavior behavior);
  void PlaySelf();

  ParticleSimulationSpace space_ = ParticleSimulationSpace::Local;
  std::shared_ptr<const Material> material_;
  std::vector<Particle> particles_;
  State state_ = State::Stopped;
  bool emitting_ = false;
  float time_ = 0;               // emitter clock within the current cycle
  float rateCarry_ = 0;          // fraction of a particle owed by the rate
  int cycle_ = 0;                // completed cycles (looping)
  std::vector<int> burstFired_;  // per burst: bursts emitted in this cycle
  Random rng_;
};

}  // namespace platform
