#pragma once
// 2-D physics: rigid bodies and colliders on scene objects, over Box2D behind this facade.
//
// Units. Every value here is in world units (what Transform::position reads), degrees and seconds.
// Box2D works in metres; the world converts at a fixed scale, Settings::unitsPerMetre, 1 by
// default as in the engine the game was written for, so authored forces and impulses carry over.
// The game's board lies on a camera canvas whose camera shows 10 world units (orthographic size 5)
// over the 1920 design pixels: 192 canvas pixels make a metre, and a bubble of radius 63 canvas units
// is a ball of 0.33 m, inside Box2D's comfortable range (0.1 to 10 m). Under 9.81 m/s² it crosses the
// board in about 1.4 s and comes to rest in a heap without jitter. A test or scene without a canvas
// gets the same behaviour by giving the bubbles' parent the canvas's world scale (10 / 1920).
// Mass is in kilograms, 1 by default whatever the collider size (as the engine the game was written
// for does); forces are kg·units/s², impulses kg·units/s.
//
// The world. One per engine, made on first use (or by Physics2D::Install); it steps in the engine's
// fixed-step phase, 1/60 s a step. Each step:
//   1. bodies take their object's world position and z rotation when code moved the object since the
//      last write-back (a teleport: velocity is kept); collider shapes follow their object's world
//      scale and placement;
//   2. Box2D steps (8 velocity, 3 position iterations);
//   3. dynamic and kinematic bodies write position and z rotation back to their object;
//   4. contact and trigger enter/exit events are delivered (see ICollisionHandler2D);
//   5. creations and removals asked for while the events ran take effect, and the exits they cause
//      are delivered in turn.
// Outside a step a collider or body that is enabled, disabled or destroyed joins or leaves the world
// at once (the exits it causes come with the next step's events); during event delivery the change
// waits until delivery is over (the component reads as gone for queries and further events at once).
// Step ordering is deterministic: bodies and colliders are kept in the order they joined, so the
// same scene driven the same way gives bit-identical positions.
//
// Bodies and colliders. A collider belongs to the nearest enabled Rigidbody2D on its object or its
// parents, else to a static body of its own (re-resolved when a body joins or leaves, and at the
// next step after the collider's object changes parent). A Rigidbody2D takes part while it is
// enabled and its object is active. Contacts exist only when at least one side is a dynamic body
// (as in Box2D), so a static collider and a kinematic body never meet. Collider sizes scale with the
// object's world scale: a circle's radius by the larger of |x| and |y|, a box's size by |x| and |y|.
// Slow bodies fall asleep as in Box2D (below 0.01 m/s for 0.5 s); code moving them, a force or a
// size change wakes them. A size change of less than 1/10,000 of the size the fixture was built
// with keeps the fixture as it is (and the body asleep) until the changes add up to more; overlap
// queries measure circles at their exact size all the same.
//
// Each step looks only at what changed: a body takes its object's place only when the object's
// transform changed since the body last left or took it, a shape is re-placed only when a transform
// it depends on changed, and only bodies awake during the step write their place back.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace platform {

class Engine;
class Collider2D;
class Rigidbody2D;

namespace detail {
class PhysicsWorld;
}

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

struct ContactPoint2D {
  Vector2 point;   // world units
  Vector2 normal;  // unit length, from the other collider towards the receiver's
};

// One side's view of a contact: `collider()` and `gameObject()` are the other side, `otherCollider()`
// the receiver's own collider. Handles read as null once their object is gone (an exit caused by a
// destruction).
struct Collision2D {
  Ref<Collider2D> colliderRef;
  Ref<Collider2D> otherColliderRef;
  Ref<Rigidbody2D> rigidbodyRef;         // the other side's body, when it has one
  Ref<GameObject> gameObjectRef;         // the other collider's object
  Vector2 relativeVelocity;              // other body's velocity minus this body's, at the event
  std::vector<ContactPoint2D> contacts;  // normals point from the other collider towards this one

  Collider2D* collider() const { return colliderRef.Get(); }
  Collider2D* otherCollider() const { return otherColliderRef.Get(); }
  Rigidbody2D* rigidbody() const { return rigidbodyRef.Get(); }
  GameObject* gameObject() const { return gameObjectRef.Get(); }
};

// Mixed into a Component to receive contact events. They go to every live component implementing
// this on the collider's object and on its body's object (once per component), enabled or not, as
// the engine the game was written for does; the argument names the other side. An exit follows
// every enter: also when either collider is disabled or destroyed, or its body goes.
class ICollisionHandler2D {
 public:
  virtual ~ICollisionHandler2D() = default;
  virtual void OnCollisionEnter2D(const Collision2D& collision) { (void)collision; }
  virtual void OnCollisionExit2D(const Collision2D& collision) { (void)collision; }
  // `other` is null when the other collider was destroyed.
  virtual void OnTriggerEnter2D(Collider2D* other) { (void)other; }
  virtual void OnTriggerExit2D(Collider2D* other) { (void)other; }
};

class Rigidbody2D : public Component {
 public:
  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D& other);
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D t);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float g);
  float drag() const { return drag_; }  // linear damping, 1/s
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);
  float mass() const { return mass_; }
  void SetMass(float m);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool f);

  // World units per second; degrees per second.
  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // The body's place as the last step left it (or as set).
  Vector2 position() const;
  float rotation() const;

  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  bool IsAwake() const;
  bool IsSleeping() const { return !IsAwake(); }
  void WakeUp();
  void Sleep();
  // True while the body is in the world.
  bool IsSimulated() const { return bodyId_ != 0; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class detail::PhysicsWorld;
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float gravityScale_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  float mass_ = 1.0f;
  bool freezeRotation_ = false;
  // Kept while out of the world, handed to the body when it joins.
  Vector2 pendingVelocity_;
  float pendingAngularVelocity_ = 0;
  std::weak_ptr<detail::PhysicsWorld> world_;
  std::uint32_t bodyId_ = 0;
};

class Collider2D : public Component {
 public:
  Collider2D() = default;
  Collider2D(const Collider2D& other);
  ~Collider2D() override;

  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 o);
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool t);
  float friction() const { return friction_; }
  void SetFriction(float f);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float b);

  // The body this collider moves with (null for a collider on a static body of its own).
  Rigidbody2D* attachedRigidbody() const;
  // Centre in world units: the object's TransformPoint(offset).
  Vector2 WorldCenter() const { return transform().TransformPoint(Vector3(offset_)); }
  // True while the collider is in the world (enabled, active, not waiting to leave).
  bool IsInWorld() const { return colliderId_ != 0; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Shape changed: the fixture is rebuilt at once, so queries see the new size before the next step.
  void MarkShapeDirty();

 private:
  friend class detail::PhysicsWorld;
  Vector2 offset_;
  bool isTrigger_ = false;
  float friction_ = 0.4f;
  float bounciness_ = 0.0f;
  std::weak_ptr<detail::PhysicsWorld> world_;
  std::uint32_t colliderId_ = 0;
};

class CircleCollider2D : public Collider2D {
 public:
  CircleCollider2D() = default;
  CircleCollider2D(const CircleCollider2D&) = default;
  float radius() const { return radius_; }
  // May change every frame (small changes are gathered, see the size tolerance above); the body
  // keeps its mass (it is not derived from the size).
  void SetRadius(float r);
  // Radius in world units: radius × max(|lossyScale.x|, |lossyScale.y|).
  float WorldRadius() const;

 private:
  float radius_ = 0.5f;
};

class BoxCollider2D : public Collider2D {
 public:
  BoxCollider2D() = default;
  BoxCollider2D(const BoxCollider2D&) = default;
  Vector2 size() const { return size_; }
  void SetSize(Vector2 s);
  Vector2 WorldSize() const;

 private:
  Vector2 size_ = {1, 1};
};

namespace Physics2D {
inline constexpr int kAllLayers = -1;
// Canvas pixels per metre for the game's camera canvas (see Units above); for documentation and tests.
inline constexpr float kCanvasPixelsPerMetre = 192.0f;

struct Settings {
  // World units per metre. Fixed once the world holds a body (a later change is refused with a
  // warning).
  float unitsPerMetre = 1.0f;
  Vector2 gravity = {0, -9.81f};  // world units/s²
  int velocityIterations = 8;
  int positionIterations = 3;
  bool queriesHitTriggers = true;
};

// Makes (or re-configures) the world of `engine` with these settings.
void Install(Engine& engine, const Settings& settings);
// The current engine's settings (the world is made when missing).
const Settings& settings();
Vector2 gravity();
void SetGravity(Vector2 g);

// Every collider whose shape overlaps the circle (touching counts), on the layers of `layerMask`.
// Broad phase first (the world's tree of bounding boxes), then an exact shape test. Order: by the
// distance from `point` to the collider's world centre, nearest first; equal distances by the
// collider's instance id, lowest first. Triggers count unless settings().queriesHitTriggers is off.
std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask = kAllLayers);
// The first collider of OverlapCircleAll's order, or null.
Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = kAllLayers);
// Colliders containing the point, in the same order.
std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kAllLayers);

// Number of bodies (rigid and static) and colliders in the current engine's world; for tests.
int BodyCount();
int ColliderCount();
}  // namespace Physics2D

}  // namespace platform
