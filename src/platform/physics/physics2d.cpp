/*
 * Keeps one Box2D world per engine and carries data between it and the scene's transforms in each
 * fixed step. Components register bodies and colliders under numeric ids, which Box2D's user data
 * leads back to the records. A step pushes changed object places and shapes into Box2D, simulates,
 * writes moved bodies back to their transforms and then hands the recorded contacts to the
 * handlers. Components that join or leave while handlers run are queued until the batch ends, so
 * the record maps hold still during delivery. Lengths are divided by the units-per-metre scale on
 * the way in and multiplied on the way out.
 */
#include "platform/physics/physics2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace platform {
namespace detail {

namespace {
// Child colliders are placed through world transforms; below this (metres) a placement counts as
// unchanged, so float noise does not rebuild shapes and keep bodies awake.
constexpr float kPlacementTolerance = 1e-6f;
// A collider whose size moved by less than this fraction of its built size keeps its fixture (a
// bubble growing a hair each frame is rebuilt about once a second, not every frame); queries
// still measure circles at their exact size.
constexpr float kSizeTolerance = 1e-4f;
// Smallest shape extent in metres: Box2D rejects degenerate boxes.
constexpr float kMinExtent = 1e-3f;
// Exact on purpose: a needless mismatch costs one more look in RefreshShape, whose tolerances then
// decide whether to rebuild.
bool SameExactly(Vector3 a, Vector3 b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}
// Positive angles turn counter-clockwise: (1, 0) by a quarter turn gives (0, 1). ComputePlacement
// passes the negated body angle to get from world axes to body axes.
b2Vec2 Rotate(b2Vec2 v, float rad) {
  float c = std::cos(rad), s = std::sin(rad);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}
b2BodyType ToB2Type(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}
}  // namespace

// Components hold weak pointers to the world, and the step pins it with a shared one, hence
// enable_shared_from_this. The component's id field is the sign of membership: 0 means outside the
// world.
class PhysicsWorld : public b2ContactListener, public std::enable_shared_from_this<PhysicsWorld> {
 public:
  // Gravity starts at zero and is set in the body, because the conversion needs ppm_. A scale of
  // zero or less falls back to 1, as ToB2 divides by it.
  explicit PhysicsWorld(const Physics2D::Settings& s)
      : settings_(s), ppm_(s.unitsPerMetre > 0 ? s.unitsPerMetre : 1.0f), world_(b2Vec2(0, 0)) {
    world_.SetGravity(ToB2(s.gravity));
    world_.SetContactListener(this);
  }

  // For lengths and for quantities holding one length, such as velocity or force: at 100 units per
  // metre, 250 units become 2.5. Angles and masses do not go through here.
  b2Vec2 ToB2(Vector2 v) const { return {v.x / ppm_, v.y / ppm_}; }
  Vector2 FromB2(b2Vec2 v) const { return {v.x * ppm_, v.y * ppm_}; }
  float ppm() const { return ppm_; }
  // events_ is declared after world_ and so is destroyed first; without the listener, nothing in
  // the world's own teardown can record into it.
  ~PhysicsWorld() override { world_.SetContactListener(nullptr); }

  static std::shared_ptr<PhysicsWorld> Find(Engine& engine);
  static std::shared_ptr<PhysicsWorld> Get(Engine& engine);

  const Physics2D::Settings& settings() const { return settings_; }
  // Bodies and fixtures store metres worked out with the old scale, so a new scale is taken just
  // while no body exists, and must be positive. When it is refused, s is corrected before being
  // stored so that settings and conversion agree. Gravity is converted last, with the scale that
  // was settled on.
  void Configure(Physics2D::Settings s) {
    if (s.unitsPerMetre != ppm_) {
      if (bodies_.empty() && s.unitsPerMetre > 0) {
        ppm_ = s.unitsPerMetre;
      } else {
        Log::Warning("Physics2D: the scale cannot change while bodies exist; kept " + std::to_string(ppm_));
        s.unitsPerMetre = ppm_;
      }
    }
    settings_ = s;
    world_.SetGravity(ToB2(s.gravity));
  }

  void AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c);
  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb);
  // `changed`: the collider's own settings changed; otherwise the shape is looked at only when a
  // transform it depends on changed since the last look.
  void RefreshShape(std::uint32_t colliderId, bool applyMass = true, bool changed = true);
  void RefreshMaterial(std::uint32_t colliderId);
  void RefreshBody(std::uint32_t bodyId);

  b2Body* BodyOf(std::uint32_t bodyId) {
    auto it = bodies_.find(bodyId);
    return it == bodies_.end() ? nullptr : it->second.body;
  }
  // Null for an unknown id, and also for a lone collider, whose static body has no Rigidbody2D.
  Rigidbody2D* RigidbodyOfCollider(std::uint32_t colliderId) {
    auto it = colliders_.find(colliderId);
    if (it == colliders_.end()) return nullptr;
    auto bt = bodies_.find(it->second.bodyId);
    return bt == bodies_.end() ? nullptr : bt->second.rb.Get();
  }

  void FixedStep(float dt);
  std::vector<Collider2D*> Overlap(b2Vec2 center, float radiusMetres, int layerMask);

  int BodyCount() const { return static_cast<int>(bodies_.size()); }
  int ColliderCount() const { return static_cast<int>(colliders_.size()); }

  // b2ContactListener: only records; delivery happens after the step.
  void BeginContact(b2Contact* contact) override { Record(contact, true); }
  void EndContact(b2Contact* contact) override { Record(contact, false); }

 private:
  // Two pairs of last places are kept. lastPos and lastAngle, in units and degrees, show whether
  // something other than physics moved the object; lastBodyPos and lastBodyAngle, in metres and
  // radians, show whether Box2D moved the body. Comparing each in its own units keeps rounding in
  // the conversion from looking like movement.
  struct BodyRec {
    b2Body* body = nullptr;
    Ref<Rigidbody2D> rb;  // absent for the static body of a lone collider
    Ref<GameObject> object;
    Vector2 lastPos;  // the object's world place as the body last left or took it
    float lastAngle = 0;
    b2Vec2 lastBodyPos{0, 0};
    float lastBodyAngle = 0;
    bool leaving = false;
    // Set by RefreshShape and cleared by ApplyMass, so several shape changes on one body in a sync
    // cost one mass calculation.
    bool massDirty = false;
    std::uint64_t stamp = 0;  // the object's WorldStamp when the body last took or left its place
    bool awake = true;        // as the last write-back found it
    // Mirrors ColliderRec::bodyId: whoever changes one must change the other.
    std::vector<std::uint32_t> colliders;
  };
  // A bodyId of 0 means the collider is between bodies. Once leaving is set, queries and re-homing
  // pass the record over although its fixture may exist until the pending removals are flushed.
  struct ColliderRec {
    Ref<Collider2D> collider;
    Ref<GameObject> object;
    std::uint32_t bodyId = 0;
    b2Fixture* fixture = nullptr;
    bool leaving = false;
    GameObject* parent = nullptr;  // compared only, to notice a re-parented collider
    // The transforms' stamps (and own scale) the placement was last computed from; `own`: the
    // collider sits on its body's object.
    std::uint64_t stamp = 0, bodyStamp = 0;
    Vector3 scale;
    bool own = false;
    // Placement in the body's frame as last built.
    b2Vec2 center{0, 0};
    float angle = 0;
    b2Vec2 extent{0, 0};  // circle: (radius, 0); box: half size
  };
  // One side of a contact, copied when it is recorded. It holds object references instead of
  // record ids, since the records may be erased before delivery.
  struct Side {
    Ref<Collider2D> collider;
    Ref<GameObject> colliderObject;
    Ref<Rigidbody2D> rb;
    Ref<GameObject> bodyObject;
    Vector2 velocity;
  };
  struct Event {
    bool enter = true;
    bool trigger = false;
    Side a, b;
    std::vector<ContactPoint2D> points;  // normals from a to b
  };
  enum class OpKind { AddCollider, AddBody };
  // The reference lets FlushPending notice a component that died while it was queued.
  struct PendingAdd {
    OpKind kind;
    Ref<Component> component;
  };

  void Record(b2Contact* contact, bool enter);
  Side SideOf(b2Fixture* f);
  void DeliverAll();
  void Deliver(const Event& e, bool aSide);
  void FlushPending();
  void SyncBodies();
  void WriteBack();

  std::uint32_t ResolveBody(GameObject* go) const;
  void AttachCollider(std::uint32_t id, ColliderRec& rec);
  void DetachCollider(ColliderRec& rec);
  void DestroyColliderNow(std::uint32_t id);
  // Returns the colliders the body carried, now without a body.
  std::vector<std::uint32_t> DestroyBodyNow(std::uint32_t id);
  // Re-homes the given colliders (all when null) whose body changed.
  void Reattach(const std::vector<std::uint32_t>* candidates = nullptr);
  bool ComputePlacement(const ColliderRec& rec, const BodyRec& body, b2Vec2& center, float& angle,
                        b2Vec2& extent) const;
  void BuildShape(ColliderRec& rec, b2FixtureDef* def);
  void ApplyMass(BodyRec& rec);
  void TakeObjectPlace(BodyRec& rec, Transform& t, std::uint64_t stamp);

  Physics2D::Settings settings_;
  float ppm_ = 1.0f;
  b2World world_;
  // Ids only grow, so walking these maps visits records in join order. Map nodes also keep their
  // address when other records come or go, which the flat lists and the references held across
  // insertions rely on.
  std::map<std::uint32_t, BodyRec> bodies_;
  std::map<std::uint32_t, ColliderRec> colliders_;
  // One counter serves both maps and starts at 1, since 0 stands for no body or collider.
  std::uint32_t nextId_ = 1;
  std::vector<Event> events_;
  std::vector<PendingAdd> pendingAdds_;
  std::vector<std::uint32_t> pendingColliderRemovals_;
  std::vector<std::uint32_t> pendingBodyRemovals_;
  // Above zero while handlers run; joining and leaving are then queued instead of carried out.
  int delivering_ = 0;
  // The records in join order as flat lists for the per-step loops; remade when the maps changed
  // (every removal counts in version_, and an addition changes a map's size).
  void RefreshLists();
  std::vector<std::pair<std::uint32_t, BodyRec*>> bodyList_;
  std::vector<std::pair<std::uint32_t, ColliderRec*>> colliderList_;
  // The two start out different, so the first RefreshLists builds the lists unless both are
  // rightly empty in a new world.
  std::uint64_t version_ = 0, listedVersion_ = ~std::uint64_t{0};
};

namespace {
// Weak entries, so being listed here does not keep a world alive.
std::unordered_map<Engine*, std::weak_ptr<PhysicsWorld>>& Registry() {
  static std::unordered_map<Engine*, std::weak_ptr<PhysicsWorld>> map;
  return map;
}
}  // namespace

std::shared_ptr<PhysicsWorld> PhysicsWorld::Find(Engine& engine) {
  auto& reg = Registry();
  auto it = reg.find(&engine);
  if (it == reg.end()) return nullptr;
  auto w = it->second.lock();
  // Dropping the dead entry matters when a new engine is created at the address of an old one: it
  // must get a world of its own.
  if (!w) reg.erase(it);
  return w;
}

// A new world starts with default settings, which Install then replaces through Configure.
std::shared_ptr<PhysicsWorld> PhysicsWorld::Get(Engine& engine) {
  if (auto w = Find(engine)) return w;
  auto w = std::make_shared<PhysicsWorld>(Physics2D::Settings{});
  Registry()[&engine] = w;
  // The engine's hook list owns the world: it goes when the engine does, before the objects.
  engine.AddFixedStepHook([w](float dt) { w->FixedStep(dt); });
  return w;
}

// ---------------- membership ----------------

void PhysicsWorld::AddCollider(Collider2D& c) {
  // A non-zero id marks a member, so joining twice changes nothing.
  if (c.colliderId_ != 0) return;
  // A fixture added now would change the records that the running delivery works with. The
  // component's id stays 0 until the flush.
  if (delivering_) {
    pendingAdds_.push_back({OpKind::AddCollider, Ref<Component>(&c)});
    return;
  }
  std::uint32_t id = nextId_++;
  ColliderRec& rec = colliders_[id];
  rec.collider = Ref<Collider2D>(&c);
  rec.object = Ref<GameObject>(&c.gameObject());
  rec.parent = c.gameObject().parent();
  c.colliderId_ = id;
  c.world_ = weak_from_this();
  AttachCollider(id, rec);
}

// OnDisable, OnDestroy and the destructor can all end up here. Clearing the component's id first
// lets the first call do the work and later ones find 0, where the sole thing left to do is to
// drop a queued addition.
void PhysicsWorld::RemoveCollider(Collider2D& c) {
  std::uint32_t id = c.colliderId_;
  c.colliderId_ = 0;
  if (id == 0) {
    std::erase_if(pendingAdds_, [&](const PendingAdd& p) { return p.component.Get() == &c; });
    return;
  }
  auto it = colliders_.find(id);
  if (it == colliders_.end()) return;
  // Set before the removal is carried out, so that a query made by a handler in the meantime no
  // longer returns this collider.
  it->second.leaving = true;
  if (delivering_) {
    pendingColliderRemovals_.push_back(id);
  } else {
    DestroyColliderNow(id);
  }
}

// Builds the body from the component's stored settings and pending velocities, then takes over the
// colliders below it. Lone colliders there lose their static bodies, and those of a body further
// up move to this nearer one.
void PhysicsWorld::AddBody(Rigidbody2D& rb) {
  if (rb.bodyId_ != 0) return;
  if (delivering_) {
    pendingAdds_.push_back({OpKind::AddBody, Ref<Component>(&rb)});
    return;
  }
  std::uint32_t id = nextId_++;
  BodyRec& rec = bodies_[id];
  rec.rb = Ref<Rigidbody2D>(&rb);
  rec.object = Ref<GameObject>(&rb.gameObject());
  b2BodyDef def;
  def.type = ToB2Type(rb.bodyType_);
  Transform& t = rb.transform();
  def.position = ToB2(Vector2(t.position()));
  def.angle = t.eulerAngles().z * Mathf::Deg2Rad;
  def.linearVelocity = ToB2(rb.pendingVelocity_);
  def.angularVelocity = rb.pendingAngularVelocity_ * Mathf::Deg2Rad;
  def.gravityScale = rb.gravityScale_;
  def.linearDamping = rb.drag_;
  def.angularDamping = rb.angularDrag_;
  def.fixedRotation = rb.freezeRotation_;
  def.userData.pointer = id;
  rec.body = world_.CreateBody(&def);
  // Noting the starting place on both sides keeps the first sync and write-back from taking it for
  // a move.
  rec.lastPos = Vector2(t.position());
  rec.lastAngle = t.eulerAngles().z;
  rec.lastBodyPos = rec.body->GetPosition();
  rec.lastBodyAngle = rec.body->GetAngle();
  // Has to be set before Reattach, because ResolveBody passes over a Rigidbody2D whose id is 0.
  rb.bodyId_ = id;
  rb.world_ = weak_from_this();
  ApplyMass(rec);
  // Only colliders at or below the body's object can move to it.
  std::vector<std::uint32_t> below;
  for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>(true))
    if (c->colliderId_ != 0 && c->world_.lock().get() == this) below.push_back(c->colliderId_);
  Reattach(&below);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
  std::uint32_t id = rb.bodyId_;
  if (id == 0) {
    std::erase_if(pendingAdds_, [&](const PendingAdd& p) { return p.component.Get() == &rb; });
    return;
  }
  auto it = bodies_.find(id);
  if (it != bodies_.end()) {
    // Saved so that velocity() still answers outside the world and a later AddBody starts with the
    // same motion.
    rb.pendingVelocity_ = FromB2(it->second.body->GetLinearVelocity());
    rb.pendingAngularVelocity_ = it->second.body->GetAngularVelocity() * Mathf::Rad2Deg;
  }
  // Cleared before Reattach runs, so the orphaned colliders look past this component, to a body
  // further up or to a static one of their own.
  rb.bodyId_ = 0;
  if (it == bodies_.end()) return;
  it->second.leaving = true;
  if (delivering_) {
    pendingBodyRemovals_.push_back(id);
  } else {
    auto orphans = DestroyBodyNow(id);
    Reattach(&orphans);
  }
}

// Walks from the object towards the root and returns the nearest live body that is registered and
// not leaving. The object itself comes first, so a collider beside its own Rigidbody2D never goes
// to a parent's. Returns 0 when there is none.
std::uint32_t PhysicsWorld::ResolveBody(GameObject* go) const {
  for (GameObject* g = go; g; g = g->parent()) {
    for (const auto& c : g->components()) {
      auto* rb = dynamic_cast<Rigidbody2D*>(c.get());
      if (!rb || !rb->IsAlive() || rb->bodyId_ == 0) continue;
      auto it = bodies_.find(rb->bodyId_);
      if (it != bodies_.end() && !it->second.leaving) return rb->bodyId_;
    }
  }
  return 0;
}

// Finds or makes the body, then adds one fixture to it. The bodyId must be stored before
// BuildShape is called, as the placement is measured in that body's frame.
void PhysicsWorld::AttachCollider(std::uint32_t id, ColliderRec& rec) {
  std::uint32_t bodyId = ResolveBody(rec.object.Get());
  if (bodyId == 0) {
    // A lone collider: a static body of its own at the object's place.
    bodyId = nextId_++;
    BodyRec& b = bodies_[bodyId];
    // The rb reference stays unset, and that is what marks the body as belonging to this one
    // collider; DetachCollider destroys it along with the fixture.
    b.object = rec.object;
    b2BodyDef def;
    def.type = b2_staticBody;
    Transform& t = rec.object->transform();
    def.position = ToB2(Vector2(t.position()));
    def.angle = t.eulerAngles().z * Mathf::Deg2Rad;
    def.userData.pointer = bodyId;
    b.body = world_.CreateBody(&def);
    b.lastPos = Vector2(t.position());
    b.lastAngle = t.eulerAngles().z;
    b.lastBodyPos = b.body->GetPosition();
    b.lastBodyAngle = b.body->GetAngle();
  }
  BodyRec& body = bodies_[bodyId];
  rec.bodyId = bodyId;
  body.colliders.push_back(id);
  b2FixtureDef def;
  BuildShape(rec, &def);
  Collider2D* c = rec.collider.Get();
  def.isSensor = c->isTrigger_;
  def.friction = c->friction_;
  def.restitution = c->bounciness_;
  // The value only sets how mass is spread between the fixtures; ApplyMass scales the total to the
  // component's mass.
  def.density = 1.0f;
  def.userData.pointer = id;
  rec.fixture = body.body->CreateFixture(&def);
  ApplyMass(body);
  body.body->SetAwake(true);
}

// Takes the fixture off its body. Callers remove the id from the body's collider list first. A
// record without a body, such as an orphan from DestroyBodyNow, returns early.
void PhysicsWorld::DetachCollider(ColliderRec& rec) {
  auto bt = bodies_.find(rec.bodyId);
  rec.bodyId = 0;
  if (bt == bodies_.end()) return;
  BodyRec& body = bt->second;
  b2Fixture* f = rec.fixture;
  rec.fixture = nullptr;
  // Box2D reports the end of every touching contact of the fixture here (recorded, not delivered).
  if (f) body.body->DestroyFixture(f);
  // A body without a Rigidbody2D served just this collider, so it goes too. Its record is erased
  // after Box2D has reported the ended contacts, because Record looks both sides up in the maps.
  if (!body.rb.IsSet()) {
    std::uint32_t id = bt->first;
    world_.DestroyBody(body.body);
    bodies_.erase(id);
    ++version_;
  } else {
    ApplyMass(body);
    body.body->SetAwake(true);
  }
}

// The order counts: the id leaves the body's list, the fixture goes while the collider's record
// can still be found by Record, and the record is erased last.
void PhysicsWorld::DestroyColliderNow(std::uint32_t id) {
  auto it = colliders_.find(id);
  if (it == colliders_.end()) return;
  ColliderRec& rec = it->second;
  if (auto bt = bodies_.find(rec.bodyId); bt != bodies_.end()) std::erase(bt->second.colliders, id);
  DetachCollider(rec);
  colliders_.erase(id);
  ++version_;
}

std::vector<std::uint32_t> PhysicsWorld::DestroyBodyNow(std::uint32_t id) {
  auto it = bodies_.find(id);
  if (it == bodies_.end()) return {};
  BodyRec& body = it->second;
  // A copy, because the list goes with the body's record below.
  std::vector<std::uint32_t> orphans = body.colliders;
  // Fixtures and contacts go with the body (ends recorded); its colliders are re-homed by Reattach.
  for (std::uint32_t cid : body.colliders) {
    auto ct = colliders_.find(cid);
    if (ct == colliders_.end()) continue;
    ct->second.fixture = nullptr;
    ct->second.bodyId = 0;
  }
  // Done before the erase, so that contacts ended here still find their body and its object.
  world_.DestroyBody(body.body);
  bodies_.erase(it);
  ++version_;
  return orphans;
}

// Picks the colliders to move first and moves them afterwards, since moving creates and destroys
// the very bodies that the choice looks up.
void PhysicsWorld::Reattach(const std::vector<std::uint32_t>* candidates) {
  std::vector<std::uint32_t> ids;
  auto consider = [&](std::uint32_t id, ColliderRec& rec) {
    if (rec.leaving || !rec.collider) return;
    std::uint32_t target = ResolveBody(rec.object.Get());
    bool onOwnStatic = false;
    if (auto bt = bodies_.find(rec.bodyId); bt != bodies_.end()) onOwnStatic = !bt->second.rb.IsSet();
    // A collider stays when its nearest body is the one it has, or when there is none and it
    // already sits on its own static body. With bodyId 7 and target 0 it stays if 7 is that static
    // body and moves if 7 belongs to a Rigidbody2D.
    bool same = rec.bodyId != 0 && ((target == 0 && onOwnStatic) || target == rec.bodyId);
    if (!same) ids.push_back(id);
  };
  if (candidates) {
    for (std::uint32_t id : *candidates)
      if (auto it = colliders_.find(id); it != colliders_.end()) consider(id, it->second);
  } else {
    for (auto& [id, rec] : colliders_) consider(id, rec);
  }
  for (std::uint32_t id : ids) {
    ColliderRec& rec = colliders_[id];
    if (auto bt = bodies_.find(rec.bodyId); bt != bodies_.end()) std::erase(bt->second.colliders, id);
    DetachCollider(rec);
    AttachCollider(id, rec);
  }
}

// ---------------- shapes and mass ----------------

bool PhysicsWorld::ComputePlacement(const ColliderRec& rec, const BodyRec& body, b2Vec2& center, float& angle,
                                    b2Vec2& extent) const {
  // Works out the shape in the body's frame, in metres and radians, from the transforms. If either
  // object is gone it returns false and leaves the outputs as they were.
  Collider2D* c = rec.collider.Get();
  GameObject* go = rec.object.Get();
  GameObject* bodyGo = body.object.Get();
  if (!c || !go || !bodyGo) return false;
  Transform& t = go->transform();
  Vector3 scale = t.lossyScale();
  Vector2 off = c->offset_;
  if (go == bodyGo) {
    // On the body's own object the offset needs scaling alone; Box2D applies the body's place and
    // rotation itself.
    center = {off.x * scale.x / ppm_, off.y * scale.y / ppm_};
    angle = 0;
  } else {
    Transform& bt = bodyGo->transform();
    Vector2 wc = Vector2(t.TransformPoint(Vector3(off)));
    Vector2 bp = Vector2(bt.position());
    float ba = bt.eulerAngles().z * Mathf::Deg2Rad;
    // The offset from the body is taken in world axes, then turned back by the body's angle. At
    // 100 units per metre, with the body at (100, 0) turned by 90 degrees and the collider's
    // centre at (100, 50), the offset is (0, 0.5) and becomes (0.5, 0).
    center = Rotate(ToB2(wc - bp), -ba);
    angle = (t.eulerAngles().z - bt.eulerAngles().z) * Mathf::Deg2Rad;
  }
  if (auto* circle = dynamic_cast<CircleCollider2D*>(c)) {
    extent = {std::max(circle->WorldRadius() / ppm_, kMinExtent), 0};
  } else if (auto* box = dynamic_cast<BoxCollider2D*>(c)) {
    // With a polygon radius of 0.01 m, a box 1 m wide gets a half width of 0.5 - 0.01 = 0.49. A
    // size of zero would come out negative, so kMinExtent is the floor.
    Vector2 s = box->WorldSize();
    // Box2D rounds polygons by b2_polygonRadius; the core is that much smaller so the surface lies
    // where the size says.
    extent = {std::max(s.x * 0.5f / ppm_ - b2_polygonRadius, kMinExtent),
              std::max(s.y * 0.5f / ppm_ - b2_polygonRadius, kMinExtent)};
  }
  return true;
}

// Stores the placement in the record, where RefreshShape later compares against it, and points the
// definition at a matching shape. Any collider that is not a box is built as a circle.
void PhysicsWorld::BuildShape(ColliderRec& rec, b2FixtureDef* def) {
  BodyRec& body = bodies_[rec.bodyId];
  ComputePlacement(rec, body, rec.center, rec.angle, rec.extent);
  // The definition copies the shape at CreateFixture; statics keep it alive until then.
  static thread_local b2CircleShape circle;
  static thread_local b2PolygonShape box;
  if (dynamic_cast<BoxCollider2D*>(rec.collider.Get())) {
    box.SetAsBox(rec.extent.x, rec.extent.y, rec.center, rec.angle);
    def->shape = &box;
  } else {
    circle.m_p = rec.center;
    circle.m_radius = rec.extent.x;
    def->shape = &circle;
  }
}

// Filters twice before touching Box2D. Unless the caller says the collider changed, equal stamps
// and scale end it; then a placement within the tolerances of the built one ends it as well.
void PhysicsWorld::RefreshShape(std::uint32_t colliderId, bool applyMass, bool changed) {
  auto it = colliders_.find(colliderId);
  if (it == colliders_.end() || !it->second.fixture) return;
  ColliderRec& rec = it->second;
  BodyRec& body = bodies_[rec.bodyId];
  GameObject* go = rec.object.Get();
  GameObject* bodyGo = body.object.Get();
  if (!go || !bodyGo) return;
  // On the body's own object only the world scale places the shape: the parent's stamp and the
  // own scale stand for it, so the body's own moves do not count.
  Transform& t = go->transform();
  const bool own = go == bodyGo;
  Transform* parent = t.parent();
  const std::uint64_t stamp = own ? (parent ? parent->WorldStamp() : 0) : t.WorldStamp();
  const std::uint64_t bodyStamp = own ? 0 : bodyGo->transform().WorldStamp();
  const Vector3 scale = t.localScale();
  const bool moved = stamp != rec.stamp || bodyStamp != rec.bodyStamp || !SameExactly(scale, rec.scale);
  if (!changed && !moved) return;
  // Stored even if the tolerance test below leaves the fixture alone, so an unmoved transform is
  // not measured again at the next step.
  rec.stamp = stamp;
  rec.bodyStamp = bodyStamp;
  rec.scale = scale;
  rec.own = own;
  b2Vec2 center, extent;
  float angle = 0;
  if (!ComputePlacement(rec, body, center, angle, extent)) return;
  auto near = [](float a, float b) { return std::fabs(a - b) <= kPlacementTolerance; };
  auto nearSize = [](float a, float b) { return std::fabs(a - b) <= kSizeTolerance * std::fabs(b); };
  // The comparison is with the placement as built, not as last computed, so slow growth adds up
  // until it counts. For a circle built at 0.5 the limit is 0.00005: 0.50004 is ignored and
  // 0.50006 rebuilds.
  if (near(center.x, rec.center.x) && near(center.y, rec.center.y) && near(angle, rec.angle) &&
      nearSize(extent.x, rec.extent.x) && nearSize(extent.y, rec.extent.y))
    return;
  rec.center = center;
  rec.angle = angle;
  rec.extent = extent;
  // Editing the fixture's own shape lets its contacts go on; a new fixture would end them and
  // begin them again, and handlers would see an exit and an enter.
  b2Shape* shape = rec.fixture->GetShape();
  if (shape->GetType() == b2Shape::e_circle) {
    auto* c = static_cast<b2CircleShape*>(shape);
    c->m_p = center;
    c->m_radius = extent.x;
  } else {
    static_cast<b2PolygonShape*>(shape)->SetAsBox(extent.x, extent.y, center, angle);
  }
  // Re-synchronise the broad phase and look for new contacts with the new size.
  body.body->SetTransform(body.body->GetPosition(), body.body->GetAngle());
  body.massDirty = true;
  body.body->SetAwake(true);
  // SyncBodies passes false and applies the mass once per body, after its whole pass over the
  // colliders.
  if (applyMass) ApplyMass(body);
}

void PhysicsWorld::RefreshMaterial(std::uint32_t colliderId) {
  auto it = colliders_.find(colliderId);
  if (it == colliders_.end() || !it->second.fixture) return;
  Collider2D* c = it->second.collider.Get();
  if (!c) return;
  b2Fixture* f = it->second.fixture;
  if (f->IsSensor() != c->isTrigger_) {
    f->SetSensor(c->isTrigger_);
    f->Refilter();  // contacts are remade, so enter/exit follow the new kind
  }
  // Box2D mixes these two values into a contact when it creates it, so a pair already in contact
  // keeps the old mix until that contact is remade.
  f->SetFriction(c->friction_);
  f->SetRestitution(c->bounciness_);
}

// Sets the body's mass to the component's value while keeping the centre and the spread that its
// fixtures give.
void PhysicsWorld::ApplyMass(BodyRec& rec) {
  rec.massDirty = false;
  Rigidbody2D* rb = rec.rb.Get();
  // For other body types there is nothing to set; RefreshBody calls this again when the type
  // changes to dynamic.
  if (!rb || rec.body->GetType() != b2_dynamicBody) return;
  // The last call left scaled numbers in the body, so they are worked out afresh from the fixtures
  // before scaling.
  rec.body->ResetMassData();
  b2MassData md;
  rec.body->GetMassData(&md);
  float mass = std::max(rb->mass_, 1e-4f);
  if (md.mass > 0) {
    // Inertia grows in step with mass: fixtures giving 2 kg and an inertia of 0.5, with a
    // component mass of 6, make the factor 3 and the inertia 1.5.
    float f = mass / md.mass;
    md.I *= f;
  } else {
    // Nothing to scale, for instance before the first collider is attached: the body becomes a
    // point mass at its origin.
    md.I = 0;
    md.center.SetZero();
  }
  md.mass = mass;
  rec.body->SetMassData(&md);
}

void PhysicsWorld::RefreshBody(std::uint32_t bodyId) {
  auto it = bodies_.find(bodyId);
  if (it == bodies_.end()) return;
  BodyRec& rec = it->second;
  Rigidbody2D* rb = rec.rb.Get();
  if (!rb) return;
  b2Body* b = rec.body;
  if (b->GetType() != ToB2Type(rb->bodyType_)) b->SetType(ToB2Type(rb->bodyType_));
  b->SetGravityScale(rb->gravityScale_);
  b->SetLinearDamping(rb->drag_);
  b->SetAngularDamping(rb->angularDrag_);
  b->SetFixedRotation(rb->freezeRotation_);
  // Comes after the type and rotation settings, since Box2D may recompute the mass from the
  // fixtures when either changes, which would lose the component's mass.
  ApplyMass(rec);
  b->SetAwake(true);
}

// ---------------- stepping ----------------

void PhysicsWorld::TakeObjectPlace(BodyRec& rec, Transform& t, std::uint64_t stamp) {
  if (stamp == rec.stamp) return;  // nothing moved it since the body last looked
  rec.stamp = stamp;
  Vector2 pos = Vector2(t.position());
  float angle = t.eulerAngles().z;
  // A changed stamp need not mean a changed place, so the values decide. The test can be exact
  // because WriteBack stores what the transform itself returned.
  if (pos.x == rec.lastPos.x && pos.y == rec.lastPos.y && angle == rec.lastAngle) return;
  // Puts the body there directly; its velocity stays as it was.
  rec.body->SetTransform(ToB2(pos), angle * Mathf::Deg2Rad);
  rec.body->SetAwake(true);
  rec.lastPos = pos;
  rec.lastAngle = angle;
  // Read back from the body, so the write-back does not mistake this placement for simulated
  // motion.
  rec.lastBodyPos = rec.body->GetPosition();
  rec.lastBodyAngle = rec.body->GetAngle();
}

namespace {
// World stamps of many transforms with few parents (a board's bubbles): each parent is validated
// once per pass. Valid while no transform changes, as during the sync before a step.
class StampReader {
 public:
  std::uint64_t Of(const Transform& t) {
    const Transform* p = t.parent();
    return p ? t.WorldStampBelow(Parent(*p)) : t.WorldStamp();
  }
  // The stamp of `t`'s parent, 0 without one.
  std::uint64_t OfParent(const Transform& t) {
    const Transform* p = t.parent();
    if (!p) return 0;
    Parent(*p);
    return parentStamp_;
  }

 private:
  const Transform& Parent(const Transform& p) {
    // One parent is remembered at a time, so siblings in a row share a validation and each switch
    // to another parent costs a new one.
    if (&p != parent_) {
      parent_ = &p;
      parentStamp_ = p.WorldStamp();
    }
    return p;
  }
  const Transform* parent_ = nullptr;
  std::uint64_t parentStamp_ = 0;
};
}  // namespace

void PhysicsWorld::RefreshLists() {
  // The version misses additions, and the sizes alone would miss a removal paired with an
  // addition: five bodies, less one and plus one, are still five, but the list would hold a
  // pointer to an erased record.
  if (listedVersion_ == version_ && bodyList_.size() == bodies_.size() &&
      colliderList_.size() == colliders_.size())
    return;
  bodyList_.clear();
  colliderList_.clear();
  for (auto& [id, rec] : bodies_) bodyList_.emplace_back(id, &rec);
  for (auto& [id, rec] : colliders_) colliderList_.emplace_back(id, &rec);
  listedVersion_ = version_;
}

// Brings Box2D in line with the scene before a step: re-homes re-parented colliders, takes over
// moved objects, refreshes changed shapes and at last applies the masses that those changes left
// dirty.
void PhysicsWorld::SyncBodies() {
  RefreshLists();
  // A collider moved under another parent may now belong to another body.
  bool reparented = false;
  for (auto [id, rec] : colliderList_) {
    GameObject* go = rec->object.Get();
    if (rec->leaving || !go || go->parent() == rec->parent) continue;
    rec->parent = go->parent();
    reparented = true;
  }
  if (reparented) {
    // This can create and destroy static bodies of lone colliders, so the lists are remade before
    // the loops below use their pointers.
    Reattach();
    RefreshLists();
  }
  StampReader stamps;
  for (auto [id, rec] : bodyList_) {
    if (rec->leaving) continue;
    GameObject* go = rec->object.Get();
    if (!go) continue;
    Transform& t = go->transform();
    TakeObjectPlace(*rec, t, stamps.Of(t));
  }
  for (auto [id, rec] : colliderList_) {
    if (rec->leaving || !rec->fixture) continue;
    // A collider on its body's own object whose parent and scale stayed as they were keeps its
    // shape; RefreshShape looks at the others.
    if (rec->own && rec->stamp != 0) {
      // A stamp of 0 stands both for a collider not yet looked at and for an object without a
      // parent, so neither takes this shortcut.
      GameObject* go = rec->object.Get();
      if (go && stamps.OfParent(go->transform()) == rec->stamp &&
          SameExactly(go->transform().localScale(), rec->scale))
        continue;
    }
    RefreshShape(id, false, false);
  }
  for (auto [id, rec] : bodyList_) {
    if (rec->massDirty) ApplyMass(*rec);
  }
}

// Copies simulated motion to the transforms of bodies that have a Rigidbody2D and are not static.
// It then notes the resulting place and stamp, so the next sync does not take physics' own write
// for a move from outside.
void PhysicsWorld::WriteBack() {
  RefreshLists();
  // Bodies under one parent (a board's bubbles) read and move through its placement, validated once
  // for the run: moving a body never changes its own parent.
  const Transform* parent = nullptr;
  for (auto [id, recp] : bodyList_) {
    BodyRec& rec = *recp;
    if (rec.leaving || !rec.rb || rec.body->GetType() == b2_staticBody) continue;
    // A body asleep since before this step did not move (one that fell asleep in it did).
    const bool wasAwake = rec.awake;
    rec.awake = rec.body->IsAwake();
    if (!rec.awake && !wasAwake) continue;
    b2Vec2 p = rec.body->GetPosition();
    float a = rec.body->GetAngle();
    if (p.x == rec.lastBodyPos.x && p.y == rec.lastBodyPos.y && a == rec.lastBodyAngle) continue;
    GameObject* go = rec.object.Get();
    if (!go) continue;
    Transform& t = go->transform();
    const Transform* up = t.parent();
    if (up != parent) {
      parent = up;
      // Called for its effect, not its result: it brings the parent's placement up to date for the
      // calls below that are given the parent.
      if (up) up->WorldStamp();
    }
    Vector2 wp = FromB2(p);
    if (up) {
      // Physics knows no depth, so the object keeps the z it had.
      t.SetPositionBelow(*up, {wp.x, wp.y, t.PositionBelow(*up).z});
    } else {
      t.SetPosition({wp.x, wp.y, t.position().z});
    }
    // Rotation is rewritten just when the body turned, and the x and y angles are handed back as
    // read.
    if (a != rec.lastBodyAngle) {
      Vector3 e = t.eulerAngles();
      t.SetEulerAngles({e.x, e.y, a * Mathf::Rad2Deg});
    }
    // Read back instead of reusing wp, because converting through the parent can round;
    // TakeObjectPlace compares exactly and would otherwise reset the body at the next step.
    rec.lastPos = Vector2(up ? t.PositionBelow(*up) : t.position());
    rec.lastAngle = t.eulerAngles().z;
    rec.lastBodyPos = p;
    rec.lastBodyAngle = a;
    rec.stamp = up ? t.WorldStampBelow(*up) : t.WorldStamp();
  }
}

void PhysicsWorld::FixedStep(float dt) {
  // Holds the world to the end of the step even if a handler brings down its other owners.
  auto keep = shared_from_this();
  SyncBodies();
  world_.Step(dt, settings_.velocityIterations, settings_.positionIterations);
  WriteBack();
  // Outside Step on purpose: Box2D locks the world while stepping and allows no bodies or fixtures
  // to be created or destroyed then, which handlers may well cause.
  DeliverAll();
}

// ---------------- events ----------------

PhysicsWorld::Side PhysicsWorld::SideOf(b2Fixture* f) {
  // Finds the records through the ids in Box2D's user data; a missing record leaves its references
  // empty. The velocity is the one at the moment of the callback, so later changes in the same
  // step do not show in the event.
  Side s;
  auto it = colliders_.find(static_cast<std::uint32_t>(f->GetUserData().pointer));
  if (it != colliders_.end()) {
    s.collider = it->second.collider;
    s.colliderObject = it->second.object;
  }
  auto bt = bodies_.find(static_cast<std::uint32_t>(f->GetBody()->GetUserData().pointer));
  if (bt != bodies_.end()) {
    s.rb = bt->second.rb;
    s.bodyObject = bt->second.object;
  }
  s.velocity = FromB2(f->GetBody()->GetLinearVelocity());
  return s;
}

void PhysicsWorld::Record(b2Contact* contact, bool enter) {
  Event e;
  e.enter = enter;
  e.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  e.a = SideOf(contact->GetFixtureA());
  e.b = SideOf(contact->GetFixtureB());
  // Exits and triggers carry no contact points. The manifold belongs to Box2D and changes as the
  // contact goes on, so the points are copied now. The normal is a direction and is not scaled.
  if (enter && !e.trigger) {
    int n = contact->GetManifold()->pointCount;
    if (n > 0) {
      b2WorldManifold wm;
      contact->GetWorldManifold(&wm);
      for (int i = 0; i < n; ++i) e.points.push_back({FromB2(wm.points[i]), {wm.normal.x, wm.normal.y}});
    }
  }
  events_.push_back(std::move(e));
}

// Tells one side of the event about the other; DeliverAll calls it once for each side. Handlers
// are sought on the collider's object and on the object of its Rigidbody2D.
void PhysicsWorld::Deliver(const Event& e, bool aSide) {
  const Side& self = aSide ? e.a : e.b;
  const Side& other = aSide ? e.b : e.a;
  // The whole list is collected before any handler is called, since a handler may add or destroy
  // components while the object's own list would be being walked.
  std::vector<Ref<Component>> targets;
  auto gather = [&](GameObject* go) {
    if (!go) return;
    for (const auto& c : go->components()) {
      if (!c->IsAlive() || !dynamic_cast<ICollisionHandler2D*>(c.get())) continue;
      Ref<Component> r(c.get());
      if (std::find(targets.begin(), targets.end(), r) == targets.end()) targets.push_back(r);
    }
  };
  gather(self.colliderObject.Get());
  GameObject* bodyGo = self.rb ? self.bodyObject.Get() : nullptr;
  // With the collider and the Rigidbody2D on one object it is searched once; with the collider on
  // a child, both objects are told.
  if (bodyGo != self.colliderObject.Get()) gather(bodyGo);
  if (targets.empty()) return;
  Collision2D col;
  if (!e.trigger) {
    // colliderRef is the other side's collider and otherColliderRef the receiver's own.
    col.colliderRef = other.collider;
    col.otherColliderRef = self.collider;
    col.rigidbodyRef = other.rb;
    col.gameObjectRef = other.colliderObject;
    // The other side's motion as the receiver sees it: (3, 0) against an own velocity of (1, 0)
    // gives (2, 0).
    col.relativeVelocity = other.velocity - self.velocity;
    for (const auto& p : e.points) {
      // Box2D's normal points from A to B; the receiver wants it from the other side towards itself.
      col.contacts.push_back({p.point, aSide ? -p.normal : p.normal});
    }
  }
  for (auto& r : targets) {
    Component* c = r.Get();
    // An earlier handler in this loop may have destroyed this one.
    if (!c) continue;
    auto* h = dynamic_cast<ICollisionHandler2D*>(c);
    // A std::exception from one handler is logged, and the remaining targets still get the event.
    try {
      if (e.trigger) {
        if (e.enter) {
          // The argument is null if the other collider has died since the contact was recorded.
          h->OnTriggerEnter2D(other.collider.Get());
        } else {
          h->OnTriggerExit2D(other.collider.Get());
        }
      } else if (e.enter) {
        h->OnCollisionEnter2D(col);
      } else {
        h->OnCollisionExit2D(col);
      }
    } catch (const std::exception& ex) {
      Log::Exception(ex);
    }
  }
}

void PhysicsWorld::DeliverAll() {
  auto keep = shared_from_this();
  // Exits caused by removals after a delivery are delivered in a further round; the guard stops a
  // handler that keeps adding and removing colliders from spinning forever.
  for (int round = 0; round < 16; ++round) {
    if (events_.empty() && pendingAdds_.empty() && pendingColliderRemovals_.empty() &&
        pendingBodyRemovals_.empty())
      return;
    std::vector<Event> batch;
    // Leaves events_ empty, so contacts recorded while handlers run collect there for the next
    // round instead of growing the list being walked.
    batch.swap(events_);
    ++delivering_;
    for (const Event& e : batch) {
      Deliver(e, true);
      Deliver(e, false);
    }
    --delivering_;
    // Runs after the count has dropped; otherwise the queued additions would just be queued again.
    FlushPending();
  }
  Log::Warning("Physics2D: contact events still pending after 16 rounds; the rest waits for the next step");
}

// Carries out what was queued during delivery. Colliders go first, so those leaving are not
// re-homed; then bodies, whose orphans find a new home once all leaving bodies are gone; additions
// come last.
void PhysicsWorld::FlushPending() {
  std::vector<std::uint32_t> orphans;
  auto colliderRemovals = std::move(pendingColliderRemovals_);
  // A moved-from vector holds unspecified content, so it is emptied explicitly before new entries
  // can arrive.
  pendingColliderRemovals_.clear();
  for (std::uint32_t id : colliderRemovals) DestroyColliderNow(id);
  auto bodyRemovals = std::move(pendingBodyRemovals_);
  pendingBodyRemovals_.clear();
  for (std::uint32_t id : bodyRemovals) {
    auto left = DestroyBodyNow(id);
    orphans.insert(orphans.end(), left.begin(), left.end());
  }
  if (!orphans.empty()) Reattach(&orphans);
  auto adds = std::move(pendingAdds_);
  pendingAdds_.clear();
  for (auto& op : adds) {
    Component* c = op.component.Get();
    // A component that first joined during delivery does not know its world yet, so disabling it
    // could not withdraw the queued addition; that is caught here.
    if (!c || !c->isActiveAndEnabled()) continue;
    if (op.kind == OpKind::AddBody) {
      // The order of additions does not matter: a new body collects the colliders below it, and a
      // new collider looks for a body above it.
      AddBody(static_cast<Rigidbody2D&>(*c));
    } else {
      AddCollider(static_cast<Collider2D&>(*c));
    }
  }
}

// ---------------- queries ----------------

std::vector<Collider2D*> PhysicsWorld::Overlap(b2Vec2 center, float r, int layerMask) {
  // Candidates come from the broad phase by bounding box, then pass the filters and an exact test,
  // and are sorted by distance.
  struct Hit {
    float distance;
    int instanceId;
    Collider2D* collider;
  };
  std::vector<Hit> hits;
  b2CircleShape probe;
  probe.m_p = center;
  probe.m_radius = r;
  // The probe's centre is already in world coordinates, so its transform is the identity.
  b2Transform identity;
  identity.SetIdentity();
  class Query : public b2QueryCallback {
   public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
      found.push_back(f);
      return true;
    }
  } query;
  b2AABB box;
  box.lowerBound = {center.x - r, center.y - r};
  box.upperBound = {center.x + r, center.y + r};
  world_.QueryAABB(&query, box);
  for (b2Fixture* f : query.found) {
    auto it = colliders_.find(static_cast<std::uint32_t>(f->GetUserData().pointer));
    if (it == colliders_.end() || it->second.leaving) continue;
    Collider2D* c = it->second.collider.Get();
    GameObject* go = it->second.object.Get();
    if (!c || !go) continue;
    if (f->IsSensor() && !settings_.queriesHitTriggers) continue;
    if ((layerMask & Layers::Mask(go->layer())) == 0) continue;
    const b2Transform& xf = f->GetBody()->GetTransform();
    const b2Shape* shape = f->GetShape();
    b2Vec2 shapeCenter;
    bool overlaps;
    if (shape->GetType() == b2Shape::e_circle) {
      auto* circle = static_cast<const b2CircleShape*>(shape);
      shapeCenter = b2Mul(xf, circle->m_p);
      // The collider's exact size: the fixture may lag it by the size tolerance.
      auto* cc = dynamic_cast<CircleCollider2D*>(c);
      float radius = cc ? std::max(cc->WorldRadius() / ppm_, kMinExtent) : circle->m_radius;
      float reach = radius + r;
      // Compared as squares to avoid a root. Touching counts: with radii 0.5 and 0.2, a centre
      // distance of 0.7 is still a hit.
      overlaps = b2DistanceSquared(shapeCenter, center) <= reach * reach;
    } else {
      auto* poly = static_cast<const b2PolygonShape*>(shape);
      shapeCenter = b2Mul(xf, poly->m_centroid);
      overlaps = b2TestOverlap(&probe, 0, shape, 0, identity, xf);
    }
    if (!overlaps) continue;
    // The distance runs to the shape's centre, not to its edge, so a large collider covering the
    // point can rank behind a small one whose centre is closer.
    hits.push_back({b2Distance(shapeCenter, center), c->GetInstanceID(), c});
  }
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    // Equal distances fall back to the instance id, so the order does not depend on how the broad
    // phase reports fixtures.
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.instanceId < b.instanceId;
  });
  std::vector<Collider2D*> out;
  out.reserve(hits.size());
  for (auto& h : hits) out.push_back(h.collider);
  return out;
}

}  // namespace detail

// ---------------- components ----------------

namespace {
// Creates the world on first use. The queries and counts at the end call Find instead, so that
// asking does not create one.
std::shared_ptr<detail::PhysicsWorld> CurrentWorld() {
  return detail::PhysicsWorld::Get(Engine::Current());
}
}  // namespace

// Takes the settings and the present velocity, read from the live body if there is one. The id and
// the world are not copied, so the copy has to join through its own OnEnable.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Component(o),
      bodyType_(o.bodyType_),
      gravityScale_(o.gravityScale_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      mass_(o.mass_),
      freezeRotation_(o.freezeRotation_),
      pendingVelocity_(o.velocity()),
      pendingAngularVelocity_(o.angularVelocity()) {}

// Does nothing if the world went first, and RemoveBody finds id 0 if the component had already
// left.
Rigidbody2D::~Rigidbody2D() {
  if (auto w = world_.lock()) w->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
  CurrentWorld()->AddBody(*this);
}
void Rigidbody2D::OnDisable() {
  if (auto w = world_.lock()) w->RemoveBody(*this);
}
void Rigidbody2D::OnDestroy() {
  if (auto w = world_.lock()) w->RemoveBody(*this);
}

namespace {
// Runs f when the component is in a live world and has a body, and otherwise quietly does nothing.
// The world is held for as long as f runs.
template <class F>
void WithBody(const std::weak_ptr<detail::PhysicsWorld>& world, std::uint32_t id, F f) {
  if (id == 0) return;
  if (auto w = world.lock()) {
    if (b2Body* b = w->BodyOf(id)) f(*w, *b);
  }
}
}  // namespace

// As in the setters below, the value is always stored, and AddBody picks it up if there is no body
// yet. With a body, RefreshBody applies every setting again and wakes it.
void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
  bodyType_ = t;
  if (auto w = world_.lock(); w && bodyId_) w->RefreshBody(bodyId_);
}
void Rigidbody2D::SetGravityScale(float g) {
  gravityScale_ = g;
  if (auto w = world_.lock(); w && bodyId_) w->RefreshBody(bodyId_);
}
void Rigidbody2D::SetDrag(float d) {
  drag_ = std::max(0.0f, d);
  if (auto w = world_.lock(); w && bodyId_) w->RefreshBody(bodyId_);
}
void Rigidbody2D::SetAngularDrag(float d) {
  angularDrag_ = std::max(0.0f, d);
  if (auto w = world_.lock(); w && bodyId_) w->RefreshBody(bodyId_);
}
// Same floor as in ApplyMass, since a dynamic body needs a mass above zero.
void Rigidbody2D::SetMass(float m) {
  mass_ = std::max(1e-4f, m);
  if (auto w = world_.lock(); w && bodyId_) w->RefreshBody(bodyId_);
}
void Rigidbody2D::SetFreezeRotation(bool f) {
  freezeRotation_ = f;
  if (auto w = world_.lock(); w && bodyId_) w->RefreshBody(bodyId_);
}

Vector2 Rigidbody2D::velocity() const {
  Vector2 v = pendingVelocity_;
  WithBody(world_, bodyId_, [&](detail::PhysicsWorld& w, b2Body& b) { v = w.FromB2(b.GetLinearVelocity()); });
  return v;
}
// The pending value is what counts before the body exists. Waking is explicit so that setting a
// velocity of zero rouses a sleeping body too.
void Rigidbody2D::SetVelocity(Vector2 v) {
  pendingVelocity_ = v;
  WithBody(world_, bodyId_, [&](detail::PhysicsWorld& w, b2Body& b) {
    b.SetLinearVelocity(w.ToB2(v));
    b.SetAwake(true);
  });
}
float Rigidbody2D::angularVelocity() const {
  float a = pendingAngularVelocity_;
  WithBody(world_, bodyId_,
           [&](detail::PhysicsWorld&, b2Body& b) { a = b.GetAngularVelocity() * Mathf::Rad2Deg; });
  return a;
}
void Rigidbody2D::SetAngularVelocity(float d) {
  pendingAngularVelocity_ = d;
  WithBody(world_, bodyId_, [&](detail::PhysicsWorld&, b2Body& b) {
    b.SetAngularVelocity(d * Mathf::Deg2Rad);
    b.SetAwake(true);
  });
}
// The body's place wins over the transform's: after the object is moved by hand, this returns the
// old place until the next sync takes the move over.
Vector2 Rigidbody2D::position() const {
  Vector2 p = Vector2(transform().position());
  WithBody(world_, bodyId_, [&](detail::PhysicsWorld& w, b2Body& b) { p = w.FromB2(b.GetPosition()); });
  return p;
}
// The body's angle is not wrapped: after one and a half simulated turns from 0 this reads 540.
float Rigidbody2D::rotation() const {
  float r = transform().eulerAngles().z;
  WithBody(world_, bodyId_, [&](detail::PhysicsWorld&, b2Body& b) { r = b.GetAngle() * Mathf::Rad2Deg; });
  return r;
}

// Unlike a velocity, a force given while there is no body is lost. At 100 units per metre a force
// of 500 becomes 5 newtons; the final argument wakes the body.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  WithBody(world_, bodyId_, [&](detail::PhysicsWorld& w, b2Body& b) {
    if (mode == ForceMode2D::Impulse) {
      b.ApplyLinearImpulseToCenter(w.ToB2(force), true);
    } else {
      b.ApplyForceToCenter(w.ToB2(force), true);
    }
  });
}
// Off the centre of mass this also turns the body, so the point is converted to metres too.
void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
  WithBody(world_, bodyId_, [&](detail::PhysicsWorld& w, b2Body& b) {
    if (mode == ForceMode2D::Impulse) {
      b.ApplyLinearImpulse(w.ToB2(force), w.ToB2(worldPoint), true);
    } else {
      b.ApplyForce(w.ToB2(force), w.ToB2(worldPoint), true);
    }
  });
}
// Torque holds a length squared and is therefore divided by the scale twice: at 100 units per
// metre, 20000 becomes 2.
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  WithBody(world_, bodyId_, [&](detail::PhysicsWorld& w, b2Body& b) {
    // kg·units²/s² to kg·m²/s².
    float t = torque / (w.ppm() * w.ppm());
    if (mode == ForceMode2D::Impulse) {
      b.ApplyAngularImpulse(t, true);
    } else {
      b.ApplyTorque(t, true);
    }
  });
}

bool Rigidbody2D::IsAwake() const {
  bool awake = false;
  WithBody(world_, bodyId_, [&](detail::PhysicsWorld&, b2Body& b) { awake = b.IsAwake(); });
  return awake;
}
void Rigidbody2D::WakeUp() {
  WithBody(world_, bodyId_, [&](detail::PhysicsWorld&, b2Body& b) { b.SetAwake(true); });
}
// Box2D clears the velocities and forces of a body put to sleep, so waking it does not resume its
// motion.
void Rigidbody2D::Sleep() {
  WithBody(world_, bodyId_, [&](detail::PhysicsWorld&, b2Body& b) { b.SetAwake(false); });
}

// Copies settings alone; the copy gets its own fixture when it is enabled.
Collider2D::Collider2D(const Collider2D& o)
    : Component(o),
      offset_(o.offset_),
      isTrigger_(o.isTrigger_),
      friction_(o.friction_),
      bounciness_(o.bounciness_) {}

Collider2D::~Collider2D() {
  if (auto w = world_.lock()) w->RemoveCollider(*this);
}
void Collider2D::OnEnable() {
  CurrentWorld()->AddCollider(*this);
}
void Collider2D::OnDisable() {
  if (auto w = world_.lock()) w->RemoveCollider(*this);
}
void Collider2D::OnDestroy() {
  if (auto w = world_.lock()) w->RemoveCollider(*this);
}

// Acts at once instead of setting a flag, and by RefreshShape's default skips the stamp test,
// because a new offset or size leaves the transforms' stamps as they were. Outside the world
// nothing needs doing: BuildShape reads the fields on joining.
void Collider2D::MarkShapeDirty() {
  if (auto w = world_.lock(); w && colliderId_) w->RefreshShape(colliderId_);
}
void Collider2D::SetOffset(Vector2 o) {
  offset_ = o;
  MarkShapeDirty();
}
void Collider2D::SetIsTrigger(bool t) {
  isTrigger_ = t;
  if (auto w = world_.lock(); w && colliderId_) w->RefreshMaterial(colliderId_);
}
void Collider2D::SetFriction(float f) {
  friction_ = f;
  if (auto w = world_.lock(); w && colliderId_) w->RefreshMaterial(colliderId_);
}
void Collider2D::SetBounciness(float b) {
  bounciness_ = b;
  if (auto w = world_.lock(); w && colliderId_) w->RefreshMaterial(colliderId_);
}
Rigidbody2D* Collider2D::attachedRigidbody() const {
  if (auto w = world_.lock(); w && colliderId_) return w->RigidbodyOfCollider(colliderId_);
  return nullptr;
}

void CircleCollider2D::SetRadius(float r) {
  radius_ = std::max(0.0f, r);
  MarkShapeDirty();
}
// A circle cannot become an ellipse, so the larger of the two scales counts: radius 2 under a
// scale of (1, -3) gives 6.
float CircleCollider2D::WorldRadius() const {
  Vector3 s = transform().lossyScale();
  return radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
}
void BoxCollider2D::SetSize(Vector2 s) {
  size_ = {std::max(0.0f, s.x), std::max(0.0f, s.y)};
  MarkShapeDirty();
}
// Mirrored objects have negative scales, hence the absolute values: size (2, 1) under (-2, 3)
// gives (4, 3).
Vector2 BoxCollider2D::WorldSize() const {
  Vector3 s = transform().lossyScale();
  return {size_.x * std::fabs(s.x), size_.y * std::fabs(s.y)};
}

// ---------------- Physics2D ----------------

namespace Physics2D {
void Install(Engine& engine, const Settings& s) {
  detail::PhysicsWorld::Get(engine)->Configure(s);
}
// The reference points into the world, which the engine's hook keeps alive after the local pointer
// is gone.
const Settings& settings() {
  return CurrentWorld()->settings();
}
Vector2 gravity() {
  return settings().gravity;
}
// Goes through Configure so that the stored gravity and Box2D's converted one change together.
void SetGravity(Vector2 g) {
  auto w = CurrentWorld();
  Settings s = w->settings();
  s.gravity = g;
  w->Configure(s);
}
// A negative radius is treated as 0, which tests the bare point.
std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask) {
  auto w = detail::PhysicsWorld::Find(Engine::Current());
  if (!w) return {};
  return w->Overlap(w->ToB2(point), std::max(0.0f, radius) / w->ppm(), layerMask);
}
// The first of the sorted hits, so the collider whose centre is nearest.
Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask) {
  auto all = OverlapCircleAll(point, radius, layerMask);
  return all.empty() ? nullptr : all.front();
}
std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask) {
  return OverlapCircleAll(point, 0.0f, layerMask);
}
// Includes the static bodies made for lone colliders, so it can exceed the number of Rigidbody2D
// components.
int BodyCount() {
  auto w = detail::PhysicsWorld::Find(Engine::Current());
  return w ? w->BodyCount() : 0;
}
int ColliderCount() {
  auto w = detail::PhysicsWorld::Find(Engine::Current());
  return w ? w->ColliderCount() : 0;
}
}  // namespace Physics2D

}  // namespace platform
