/*
 * Emits, moves and draws 2D particles for one emitter component. Each tick, Simulate ages and
 * moves the living particles, then creates those due from bursts and from the steady rate, each
 * advanced by the time since its exact moment of birth. Particles are stored in emitter or world
 * space, and a Frame taken from the transform converts between the two. Play, pause and stop only
 * change state that Simulate reads, so stopped particles can live out their time. Drawing projects
 * each centre to the screen and builds one mesh for the whole system.
 */
#include "platform/anim/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render.h"

namespace platform {

namespace {

Color Mul(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// One projection override shared by all systems. Keeping it inside a function means it is built on
// first use, whatever the order of static initialisation.
std::function<Vector2(Vector3)>& WorldToScreenFn() {
  static std::function<Vector2(Vector3)> fn;
  return fn;
}

const std::shared_ptr<const Material>& DefaultMaterial() {
  static const std::shared_ptr<const Material> m = [] {
    auto mat = std::make_shared<Material>();
    mat->name = "Default-Particle";
    mat->shader = ShaderKind::ParticleTextured;
    return std::shared_ptr<const Material>(std::move(mat));
  }();
  return m;
}

// Frame times do not add up exactly in float: a particle whose life is within this of its end has
// ended, so that a lifetime of L lasts L / dt frames.
constexpr float kLifetimeEpsilon = 1e-5f;

// A constant range draws no number, so turning a range into a constant shifts every later draw for
// the same seed.
float Draw(Random& rng, const MinMax& v) {
  if (v.min == v.max) return v.min;
  return rng.Range(v.min, v.max);
}

}  // namespace

// The emitter's particle space in the world: its world position and z rotation, and its own local
// scale (Local scaling) or its world scale (Hierarchy).
struct ParticleSystem::Frame {
  Vector3 origin;
  float cs = 1, sn = 0;
  Vector3 scale{1, 1, 1};

  // Keeps division by a zero scale finite: a factor nearer to zero than 1e-12 is replaced by 1e-12
  // with its sign kept.
  static float Safe(float v) { return std::fabs(v) < 1e-12f ? (v < 0 ? -1e-12f : 1e-12f) : v; }
  // Scales first, then rotates. With scale 2 and a 90 degree turn, (1, 0) becomes (2, 0) and then
  // (0, 2). The origin is left out, as velocities and gravity need.
  Vector3 DirToWorld(Vector3 v) const {
    Vector3 s{v.x * scale.x, v.y * scale.y, v.z * scale.z};
    return {cs * s.x - sn * s.y, sn * s.x + cs * s.y, s.z};
  }
  Vector3 ToWorld(Vector3 p) const { return origin + DirToWorld(p); }
  // Undoes DirToWorld in reverse order, turning back before dividing by the scale; swapped, the
  // result would be wrong for uneven scales.
  Vector3 DirToLocal(Vector3 w) const {
    Vector3 r{cs * w.x + sn * w.y, -sn * w.x + cs * w.y, w.z};
    return {r.x / Safe(scale.x), r.y / Safe(scale.y), r.z / Safe(scale.z)};
  }
  Vector3 ToLocal(Vector3 w) const { return DirToLocal(w - origin); }
};

ParticleSystem::Frame ParticleSystem::EmitterFrame() const {
  const Transform& t = transform();
  Frame f;
  f.origin = t.position();
  // Only the z angle is used, so tilting the emitter about x or y does not affect its particles.
  float rad = t.eulerAngles().z * Mathf::Deg2Rad;
  f.cs = std::cos(rad);
  f.sn = std::sin(rad);
  f.scale = scalingMode == ParticleScalingMode::Hierarchy ? t.lossyScale() : t.localScale();
  return f;
}

Vector3 ParticleSystem::ParticleToWorld(Vector3 p) const {
  return space_ == ParticleSimulationSpace::Local ? EmitterFrame().ToWorld(p) : p;
}

Vector3 ParticleSystem::WorldToParticle(Vector3 w) const {
  return space_ == ParticleSimulationSpace::Local ? EmitterFrame().ToLocal(w) : w;
}

// Shared by all systems and given in world axes. Each system scales it by gravityModifier and, in
// local space, converts it before use.
Vector2 ParticleSystem::gravity = {0, -9.81f};

// Keys must be in ascending time. Times outside them hold the end colours, and an empty gradient
// gives white, which leaves the start colour unchanged when multiplied.
Color ColorGradient::Evaluate(float t) const {
  if (keys.empty()) return Color::white;
  if (t <= keys.front().time) return keys.front().color;
  if (t >= keys.back().time) return keys.back().color;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      float span = b.time - a.time;
      return LerpColor(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
    }
  }
  return keys.back().color;
}

// Needs keys in ascending time, like the gradient. With keys (0, 1) and (0.5, 3), t = 0.25 gives
// 2. An empty curve gives 1, so sizes stay as they started.
float LinearCurve::Evaluate(float t) const {
  if (keys.empty()) return 1.0f;
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      float span = b.time - a.time;
      return Mathf::Lerp(a.value, b.value, span > 0 ? (t - a.time) / span : 1.0f);
    }
  }
  return keys.back().value;
}

float Particle::GetCurrentSize(const ParticleSystem& system) const {
  // Fraction of life used up, 0 at birth and 1 at the end: 0.5 seconds left of 2 gives 0.75. A
  // lifetime of zero counts as used up, which also avoids dividing by it.
  float life = startLifetime > 0 ? Mathf::Clamp01(1.0f - remainingLifetime / startLifetime) : 1.0f;
  return startSize * system.sizeOverLifetime.Evaluate(life);
}

Color Particle::GetCurrentColor(const ParticleSystem& system) const {
  float life = startLifetime > 0 ? Mathf::Clamp01(1.0f - remainingLifetime / startLifetime) : 1.0f;
  return Mul(startColor, system.colorOverLifetime.Evaluate(life));
}

ParticleSystem::ParticleSystem() : rng_(0) {}

// Copies settings only. Particles, the clock, burst counts and play state are not taken over, and
// the generator gets its real seed when PlaySelf starts a run.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Component(o),
      AnimTickable(),
      duration(o.duration),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      startRotation(o.startRotation),
      startColor(o.startColor),
      gravityModifier(o.gravityModifier),
      simulationSpeed(o.simulationSpeed),
      useUnscaledTime(o.useUnscaledTime),
      scalingMode(o.scalingMode),
      maxParticles(o.maxParticles),
      stopAction(o.stopAction),
      rateOverTime(o.rateOverTime),
      bursts(o.bursts),
      shape(o.shape),
      shapeRadius(o.shapeRadius),
      shapeAngle(o.shapeAngle),
      colorOverLifetime(o.colorOverLifetime),
      sizeOverLifetime(o.sizeOverLifetime),
      randomSeed(o.randomSeed),
      useAutoRandomSeed(o.useAutoRandomSeed),
      sortingLayerName(o.sortingLayerName),
      sortingOrder(o.sortingOrder),
      space_(o.space_),
      material_(o.material_),
      rng_(0) {}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::SetWorldToScreen(std::function<Vector2(Vector3)> fn) {
  WorldToScreenFn() = std::move(fn);
}

// The override wins over the main camera; with neither, world x and y serve as screen coordinates.
// BuildDrawItem repeats this order and must be kept in step.
Vector2 ParticleSystem::WorldToScreen(Vector3 world) {
  if (auto& fn = WorldToScreenFn()) return fn(world);
  if (Camera* cam = Camera::main()) return Vector2(cam->WorldToScreenPoint(world));
  return Vector2(world);
}

std::shared_ptr<const Material> ParticleSystem::material() const {
  return material_ ? material_ : DefaultMaterial();
}

void ParticleSystem::SetSimulationSpace(ParticleSimulationSpace s) {
  if (s == space_) return;
  // Living particles are converted with the emitter's present frame, so they stay where they are
  // on screen when the space changes. Velocities use the direction form, since adding the origin
  // would corrupt them.
  Frame f = EmitterFrame();
  for (Particle& p : particles_) {
    if (s == ParticleSimulationSpace::World) {
      p.position = f.ToWorld(p.position);
      p.velocity = f.DirToWorld(p.velocity);
    } else {
      p.position = f.ToLocal(p.position);
      p.velocity = f.DirToLocal(p.velocity);
    }
  }
  space_ = s;
}

void ParticleSystem::ForEachSystem(bool withChildren, const std::function<void(ParticleSystem&)>& fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  // All systems are collected before the first call, and each reference is looked up again just
  // before use, so a system destroyed by an earlier callback is skipped.
  std::vector<Ref<ParticleSystem>> all;
  for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true)) all.emplace_back(ps);
  for (auto& r : all)
    if (ParticleSystem* ps = r.Get()) fn(*ps);
}

// Does nothing while playing and only resumes when paused, keeping clock and random sequence.
// Otherwise it begins a new run, but particles left from the last one stay.
void ParticleSystem::PlaySelf() {
  if (state_ == State::Playing) return;
  if (state_ == State::Paused) {
    state_ = State::Playing;
    return;
  }
  time_ = 0;
  rateCarry_ = 0;
  cycle_ = 0;
  burstFired_.assign(bursts.size(), 0);
  // With a fixed seed each new run repeats the same draws; with an automatic one each run takes a
  // new seed from the shared generator.
  std::uint64_t seed = useAutoRandomSeed ? Random::Current().NextSeed() : randomSeed;
  rng_.Seed(seed);
  emitting_ = true;
  state_ = State::Playing;
}

// With StopEmitting the living particles remain, and Simulate goes on moving them until they
// expire.
void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
  state_ = State::Stopped;
  emitting_ = false;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Play(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}
void ParticleSystem::Stop(bool withChildren) {
  Stop(withChildren, ParticleStopBehavior::StopEmitting);
}
void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForEachSystem(withChildren, [behavior](ParticleSystem& ps) { ps.StopSelf(behavior); });
}
void ParticleSystem::Pause(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& ps) {
    if (ps.state_ == State::Playing) ps.state_ = State::Paused;
  });
}
void ParticleSystem::Clear(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}
void ParticleSystem::Restart(bool withChildren) {
  // The stop has to come first, because PlaySelf ignores a system that is already playing.
  Stop(withChildren, ParticleStopBehavior::StopEmittingAndClear);
  Play(withChildren);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  // A paused system without particles counts as not alive.
  auto alive = [](const ParticleSystem& ps) { return ps.state_ == State::Playing || !ps.particles_.empty(); };
  if (!withChildren) return alive(*this);
  for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true))
    if (alive(*ps)) return true;
  return false;
}

void ParticleSystem::Emit(int count) {
  // Manual particles have age 0 and ignore play state, but still count against maxParticles.
  for (int i = 0; i < count; ++i) EmitOne(0);
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
  out = particles_;
  return static_cast<int>(out.size());
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int size) {
  // A negative size takes the whole list; a larger one than the list is cut to its length.
  std::size_t n = size < 0 ? in.size() : std::min(in.size(), static_cast<std::size_t>(size));
  particles_.clear();
  for (std::size_t i = 0; i < n && static_cast<int>(particles_.size()) < maxParticles; ++i)
    if (in[i].remainingLifetime > 0) particles_.push_back(in[i]);
}

void ParticleSystem::EmitOne(float age) {
  EmitOne(age, EmitterFrame());
}

void ParticleSystem::EmitOne(float age, const Frame& frame) {
  // A full system returns before any draw, so reaching the limit also changes which random numbers
  // later particles get.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  // Draw order is fixed, so a seed gives the same particles every run.
  Particle p;
  p.startLifetime = Draw(rng_, startLifetime);
  float speed = Draw(rng_, startSpeed);
  p.startSize = Draw(rng_, startSize);
  p.rotation = Draw(rng_, startRotation);
  p.startColor = LerpColor(startColor.min, startColor.max, rng_.Value());
  p.randomSeed = static_cast<std::uint32_t>(rng_.NextUInt32());
  Vector3 pos, dir;
  switch (shape) {
    case ParticleShape::Point: {
      float a = rng_.Range(0.0f, 2 * Mathf::PI);
      dir = {std::cos(a), std::sin(a), 0};
      break;
    }
    case ParticleShape::Circle: {
      float a = rng_.Range(0.0f, 2 * Mathf::PI);
      // The square root spreads points evenly over the disc; without it they would crowd the
      // centre. A draw of 0.25 gives half the radius, which encloses a quarter of the area.
      float r = shapeRadius * std::sqrt(rng_.Value());
      dir = {std::cos(a), std::sin(a), 0};
      pos = dir * r;
      break;
    }
    case ParticleShape::Cone: {
      // Starts on a line along x, with directions measured from +y: angle 0 gives (0, 1), and
      // shapeAngle is the largest lean to either side.
      pos = {rng_.Range(-shapeRadius, shapeRadius), 0, 0};
      float a = rng_.Range(-shapeAngle, shapeAngle) * Mathf::Deg2Rad;
      dir = {std::sin(a), std::cos(a), 0};
      break;
    }
  }
  p.velocity = dir * speed;
  p.position = pos;
  // The shape is built in emitter space; only world-space particles are converted, once, at birth,
  // so later emitter movement does not drag them along.
  if (space_ == ParticleSimulationSpace::World) {
    p.position = frame.ToWorld(pos);
    p.velocity = frame.DirToWorld(p.velocity);
  }
  p.remainingLifetime = p.startLifetime - age;
  // A particle born and expired within the same step is not stored, though its random numbers have
  // been used.
  if (p.remainingLifetime <= kLifetimeEpsilon) return;
  // Catches up the time since birth in a single step, velocity before position as in Simulate.
  if (age > 0) {
    Vector3 g = Vector3(gravity) * gravityModifier;
    if (space_ == ParticleSimulationSpace::Local) g = frame.DirToLocal(g);
    p.velocity += g * age;
    p.position += p.velocity * age;
  }
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (state_ == State::Paused) return;
  if (dt > 0 && !particles_.empty()) {
    // Existing particles are aged and moved before new ones are emitted; the other way round, new
    // particles would get this step on top of their own age.
    for (Particle& p : particles_) p.remainingLifetime -= dt;
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= kLifetimeEpsilon; });
    Vector3 g = Vector3(gravity) * gravityModifier;
    // Gravity points down in the world, so for local particles it is turned and scaled back into
    // emitter space.
    if (space_ == ParticleSimulationSpace::Local && gravityModifier != 0) g = EmitterFrame().DirToLocal(g);
    for (Particle& p : particles_) {
      p.velocity += g * dt;
      p.position += p.velocity * dt;
    }
  }
  if (state_ == State::Playing && emitting_ && dt > 0) {
    const Frame frame = EmitterFrame();
    // The lower bound ensures each pass of the loop uses up some time even when duration is zero.
    float dur = std::max(duration, 1e-4f);
    float segStart = time_;
    // Time 4.9 with dt 0.2 and duration 5 gives 5.1: the first pass covers 4.9 to 5, the second 0
    // to 0.1 of the next cycle. An age is frameEnd minus the birth time on the same clock.
    float frameEnd = time_ + dt;  // in the current cycle's clock; may pass the end
    for (int guard = 0; guard < 10000; ++guard) {
      float segEnd = std::min(frameEnd, dur);
      for (std::size_t i = 0; i < bursts.size(); ++i) {
        const ParticleBurst& b = bursts[i];
        // Bursts may be added while playing, so the counts grow to match the list.
        if (burstFired_.size() < bursts.size()) burstFired_.resize(bursts.size(), 0);
        for (;;) {
          int k = burstFired_[i];
          // A cycles value of zero or less repeats the burst until the duration ends.
          if (b.cycles > 0 && k >= b.cycles) break;
          float bt = b.time + k * std::max(b.interval, 1e-4f);
          // The segment end is exclusive, so a burst exactly on the frame's end fires in the next
          // step and not in both.
          if (bt >= segEnd) break;
          burstFired_[i] = k + 1;
          // A burst whose time lies before this segment, such as one added late, is aged from the
          // segment's start.
          for (int n = 0; n < b.count; ++n) EmitOne(frameEnd - std::max(bt, segStart), frame);
        }
      }
      if (rateOverTime > 0 && segEnd > segStart) {
        float before = rateCarry_;
        // The fraction of a particle left over is carried on, so low rates still emit. At 10 per
        // second, a carry of 0.5 and a step of 0.1 give 1.5: one particle now, 0.5 kept.
        rateCarry_ += (segEnd - segStart) * rateOverTime;
        int n = static_cast<int>(std::floor(rateCarry_));
        rateCarry_ -= n;
        for (int k = 1; k <= n; ++k) {
          // Finds when the running count reached k. In that example (1 - 0.5) / 10 puts the birth
          // 0.05 seconds into the segment, so particles spread along the step instead of clumping.
          float e = segStart + (k - before) / rateOverTime;
          EmitOne(frameEnd - e, frame);
        }
      }
      if (frameEnd < dur) {
        time_ = frameEnd;
        break;
      }
      // A system that does not loop stops emitting here but stays Playing until its last particle
      // is gone.
      if (!loop) {
        time_ = dur;
        emitting_ = false;
        break;
      }
      // Next cycle: bursts come again.
      ++cycle_;
      std::fill(burstFired_.begin(), burstFired_.end(), 0);
      // Moves the frame's end onto the next cycle's clock, so ages stay correct across the wrap.
      frameEnd -= dur;
      segStart = 0;
      if (frameEnd <= 0) {
        time_ = 0;
        break;
      }
    }
  }
  // The run ends only when emission is over and no particle is left, which is when IsAlive turns
  // false. A looping system never gets here by itself.
  if (state_ == State::Playing && !emitting_ && particles_.empty()) state_ = State::Stopped;
}

void ParticleSystem::OnEnable() {
  detail::AnimSystem::Get(Engine::Current())->Add(detail::AnimGroup::Particles, this);
  // OnDisable stops and clears the system, so this starts a new run on every enable, not just the
  // first.
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  StopSelf(ParticleStopBehavior::StopEmittingAndClear);
  if (auto s = detail::AnimSystem::Get(Engine::Current())) s->Remove(this);
}

void ParticleSystem::AnimTick(float dt, float unscaledDt) {
  // simulationSpeed scales the whole step, so emission, motion and lifetimes speed up together. At
  // 0 nothing moves, ages or is emitted.
  Simulate((useUnscaledTime ? unscaledDt : dt) * simulationSpeed);
}

// Returns false with `out` untouched when there is nothing to draw. Otherwise `out` is reset and
// filled with one quad per particle, already in screen coordinates.
bool ParticleSystem::BuildDrawItem(DrawItem& out) const {
  if (particles_.empty()) return false;
  std::shared_ptr<const Material> mat = material();
  out = DrawItem{};
  out.key = SortKey{0, SortingLayers::IndexOf(sortingLayerName), sortingOrder, 0};
  out.material = mat;
  if (auto it = mat->textures.find("_MainTex"); it != mat->textures.end()) out.texture = it->second;
  // The camera is looked up once per system, not per corner.
  const auto& custom = WorldToScreenFn();
  Camera* cam = custom ? nullptr : Camera::main();
  auto toScreen = [&](Vector3 w) {
    if (custom) return custom(w);
    return cam ? Vector2(cam->WorldToScreenPoint(w)) : Vector2(w);
  };
  const Frame frame = EmitterFrame();
  // Sizes scale with the emitter's space in both simulation spaces, as its scaling mode says.
  float scale = std::max(std::fabs(frame.scale.x), std::fabs(frame.scale.y));
  out.mesh.vertices.reserve(particles_.size() * 4);
  out.mesh.indices.reserve(particles_.size() * 6);
  for (const Particle& p : particles_) {
    Vector3 wp = space_ == ParticleSimulationSpace::Local ? frame.ToWorld(p.position) : p.position;
    float half = p.GetCurrentSize(*this) * scale * 0.5f;
    Vector2 c = toScreen(wp);
    // The half size is measured on screen by projecting a second point that far along world x, so
    // the square follows the camera's zoom.
    float h = (toScreen(wp + Vector3(half, 0, 0)) - c).magnitude();
    Color col = p.GetCurrentColor(*this);
    float rad = p.rotation * Mathf::Deg2Rad;
    // h is folded into the sine and cosine, so each corner is turned and sized in one step from
    // its -1 or 1 coordinates.
    float cs = std::cos(rad) * h, sn = std::sin(rad) * h;
    // Corners of a square of half-size h turned by the particle's rotation.
    auto corner = [&](float x, float y, float u, float v) {
      return Vertex{{c.x + x * cs - y * sn, c.y + x * sn + y * cs}, {u, v}, col};
    };
    out.mesh.AddQuad(corner(-1, -1, 0, 0), corner(-1, 1, 0, 1), corner(1, 1, 1, 1), corner(1, -1, 1, 0));
  }
  return true;
}

void ParticleSystem::AnimDraw(RenderQueue& queue) {
  DrawItem item;
  if (BuildDrawItem(item)) queue.Submit(std::move(item));
}

}  // namespace platform
