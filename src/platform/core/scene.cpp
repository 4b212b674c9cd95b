/*
 * Implements the scene tree: an object owns its components and children, and the Engine owns the
 * roots. A change of active state cascades down the tree into Awake, OnEnable and OnDisable, while
 * Start is queued with the Engine. World placement is computed on demand and cached per transform.
 * A copy is built outside the scene, shown the map from originals to copies, joined to the scene,
 * placed, and only then woken. Hooks may destroy or switch off objects, so the loops that run them
 * walk lists of Refs taken beforehand.
 */
#include "platform/core/scene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/methods.h"
#include "platform/core/task.h"

namespace platform {

// ---------------- CloneMap ----------------

Object* CloneMap::Map(Object* original) const {
  // An object outside the copied tree maps to itself, so a reference to it goes on naming the
  // shared original.
  auto it = map_.find(original);
  return it == map_.end() ? original : it->second;
}

// ---------------- Component ----------------

Component::Component() = default;
// Object() is built afresh, so the copy gets its own handle and instance id. The owner is not
// copied; CloneDetached sets it.
Component::Component(const Component& other) : Object(), enabled_(other.enabled_), unused_(other.unused_) {
  cloner_ = other.cloner_;
}
Component::~Component() = default;

Transform& Component::transform() const {
  return gameObject_->transform();
}
const std::string& Component::name() const {
  return gameObject_->name();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

// Runs one lifecycle hook and stops its exceptions here, so a throwing hook does not cut short the
// cascade that called it. Callers set awoken_ or enabledState_ before calling, so a hook that
// re-enters them finds the new state. arg matters only for focus and pause.
void Component::CallHook(Hook h, bool arg) {
  if (!Uses(h)) return;
  try {
    switch (h) {
      case kAwake:
        Awake();
        break;
      case kOnEnable:
        OnEnable();
        break;
      case kStart:
        Start();
        break;
      case kUpdate:
        Update();
        break;
      case kLateUpdate:
        LateUpdate();
        break;
      case kOnDisable:
        OnDisable();
        break;
      case kOnDestroy:
        OnDestroy();
        break;
      case kFocus:
        OnApplicationFocus(arg);
        break;
      case kPause:
        OnApplicationPause(arg);
        break;
    }
  } catch (const std::exception& e) {
    Log::Exception(e);
  } catch (...) {
    Log::Exception(std::string_view("unknown exception in a lifecycle call"));
  }
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value || destroyed_) return;
  if (dynamic_cast<Transform*>(this)) return;  // a transform is always enabled
  // enabled_ is what was asked for, while enabledState_ records whether OnEnable has run without
  // its OnDisable. On an inactive object only enabled_ changes, and Attach catches up when the
  // object wakes.
  enabled_ = value;
  if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
  if (enabledState_ == value) return;
  enabledState_ = value;
  if (value) {
    CallHook(kOnEnable);
    // OnEnable may have destroyed this component, and then no Start is queued.
    if (!started_ && IsAlive()) Engine::Current().PendingStart(this);
  } else {
    CallHook(kOnDisable);
  }
}

void Component::Invoke(std::string_view method, float delay) {
  // InvokeRepeating refuses rates of 0 and below, so -1 cannot clash with a real repeat rate.
  Engine::Current().AddInvoke(*this, method, delay, -1);
}
void Component::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
  if (repeatRate <= 0) {
    Log::Error("InvokeRepeating: repeat rate must be above 0");
    return;
  }
  Engine::Current().AddInvoke(*this, method, delay, repeatRate);
}
void Component::CancelInvoke() {
  Engine::Current().CancelInvokes(*this, {});
}
void Component::CancelInvoke(std::string_view method) {
  Engine::Current().CancelInvokes(*this, method);
}
bool Component::IsInvoking(std::string_view method) const {
  return Engine::Current().IsInvoking(*this, method);
}

// ---------------- Transform ----------------

Transform::Affine Transform::Affine::Then(const Affine& o) const {
  // Apply this, then o: o * this.
  Affine r;
  // A point maps as x' = a*x + c*y + tx and y' = b*x + d*y + ty, with z scaled and shifted on its
  // own. For example, tx = 2 under a parent with a = 3, c = 0 and tx = 10 gives 3*2 + 10 = 16.
  r.a = o.a * a + o.c * b;
  r.b = o.b * a + o.d * b;
  r.c = o.a * c + o.c * d;
  r.d = o.b * c + o.d * d;
  r.tx = o.a * tx + o.c * ty + o.tx;
  r.ty = o.b * tx + o.d * ty + o.ty;
  r.sz = o.sz * sz;
  r.tz = o.sz * tz + o.tz;
  return r;
}

Transform::Affine Transform::Affine::Inverse() const {
  Affine r;
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) det = det < 0 ? -1e-12f : 1e-12f;
  r.a = d / det;
  r.b = -b / det;
  r.c = -c / det;
  r.d = a / det;
  // Uses the inverted factors from above: the inverse has to carry the point (tx, ty) back to the
  // origin.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  float sz2 = std::fabs(sz) < 1e-12f ? 1e-12f : sz;
  r.sz = 1.0f / sz2;
  r.tz = -tz / sz2;
  return r;
}

Vector3 Transform::localPosition() const {
  // For a rect, x and y come from the anchors and anchoredPosition; only z is read from
  // localPosition_.
  if (isRect_) {
    const auto* rt = static_cast<const RectTransform*>(this);
    Vector2 ref = rt->AnchorReference();
    return {ref.x + rt->anchoredPosition.x, ref.y + rt->anchoredPosition.y, localPosition_.z};
  }
  return localPosition_;
}

void Transform::SetLocalPosition(Vector3 p) {
  if (isRect_) {
    auto* rt = static_cast<RectTransform*>(this);
    Vector2 ref = rt->AnchorReference();
    // Stores the distance from the anchor reference: with the reference at x = 50, a position of
    // 70 becomes 20. localPosition() adds the reference back.
    rt->anchoredPosition = {p.x - ref.x, p.y - ref.y};
  }
  localPosition_ = p;
}

Vector3 Transform::localEulerAngles() const {
  // Folds a result that comes out as 360 back to 0, so 360 itself is not returned.
  return {Mathf::Repeat(localEuler_.x, 360.0f) >= 360.0f ? 0.0f : Mathf::Repeat(localEuler_.x, 360.0f),
          Mathf::Repeat(localEuler_.y, 360.0f) >= 360.0f ? 0.0f : Mathf::Repeat(localEuler_.y, 360.0f),
          Mathf::Repeat(localEuler_.z, 360.0f) >= 360.0f ? 0.0f : Mathf::Repeat(localEuler_.z, 360.0f)};
}

// Scales first, then rotates, then moves. Only the z angle enters the matrix. With 90 degrees and
// an x scale of 2, a is about 0 and b about 2, so the local x axis points along the parent's y at
// twice the length.
Transform::Affine Transform::LocalToParent() const {
  Affine m;
  float rad = localEuler_.z * Mathf::Deg2Rad;
  float cs = std::cos(rad), sn = std::sin(rad);
  m.a = cs * localScale_.x;
  m.b = sn * localScale_.x;
  m.c = -sn * localScale_.y;
  m.d = cs * localScale_.y;
  Vector3 p = localPosition();
  m.tx = p.x;
  m.ty = p.y;
  m.sz = localScale_.z;
  m.tz = p.z;
  return m;
}

namespace {
// Stamps start at 1 and do not repeat, which leaves 0 to mean "not computed yet" in a cache and
// "no parent" in parentStamp.
std::uint64_t NextStamp() {
  static std::uint64_t last = 0;
  return ++last;
}
}  // namespace

// Climbs to the root first and validates downwards, so the parent's stamp is current before it is
// compared. The cost grows with the depth of the transform.
const Transform::Cached& Transform::Validated() const {
  const Transform* p = parent();
  return ValidatedBelow(p, p ? &p->Validated() : nullptr);
}

// Compares the inputs of the last computation with the current ones instead of keeping a dirty
// flag, so fields may be written directly without telling anyone. A recomputed parent gets a new
// stamp, which makes its children recompute when they are next read. pc must be the validated
// cache of p, and both are null for a root.
const Transform::Cached& Transform::ValidatedBelow(const Transform* p, const Cached* pc) const {
  const std::uint64_t ps = pc ? pc->stamp : 0;
  Cached& c = cache_;
  const auto* rt = isRect_ ? static_cast<const RectTransform*>(this) : nullptr;
  auto same = [](Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; };
  auto same3 = [](Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
  // A new field that affects placement must be added both to this comparison and to the copies
  // below, or changes to it would go unnoticed.
  if (c.stamp != 0 && c.parent == p && c.parentStamp == ps && same3(c.position, localPosition_) &&
      same3(c.euler, localEuler_) && same3(c.scale, localScale_) &&
      (!rt ||
       (same(c.anchorMin, rt->anchorMin) && same(c.anchorMax, rt->anchorMax) && same(c.pivot, rt->pivot) &&
        same(c.anchoredPosition, rt->anchoredPosition) && same(c.sizeDelta, rt->sizeDelta))))
    return c;
  c.parent = p;
  c.parentStamp = ps;
  c.position = localPosition_;
  c.euler = localEuler_;
  c.scale = localScale_;
  Affine local;
  float rad = localEuler_.z * Mathf::Deg2Rad;
  float cs = std::cos(rad), sn = std::sin(rad);
  local.a = cs * localScale_.x;
  local.b = sn * localScale_.x;
  local.c = -sn * localScale_.y;
  local.d = cs * localScale_.y;
  local.sz = localScale_.z;
  local.tx = localPosition_.x;
  local.ty = localPosition_.y;
  local.tz = localPosition_.z;
  if (rt) {
    c.anchorMin = rt->anchorMin;
    c.anchorMax = rt->anchorMax;
    c.pivot = rt->pivot;
    c.anchoredPosition = rt->anchoredPosition;
    c.sizeDelta = rt->sizeDelta;
    const Rect pr = pc && p->isRect() ? pc->rect : Rect{};
    // The anchors take a share of the parent's size and sizeDelta adds to it: a parent width of
    // 200, anchors at 0.25 and 0.75 and a sizeDelta of -20 give 200 * 0.5 - 20 = 80.
    float w = pr.width * (rt->anchorMax.x - rt->anchorMin.x) + rt->sizeDelta.x;
    float h = pr.height * (rt->anchorMax.y - rt->anchorMin.y) + rt->sizeDelta.y;
    // The rect is in local space with the pivot at the origin: width 80 and pivot 0.5 give x =
    // -40.
    c.rect = Rect{-rt->pivot.x * w, -rt->pivot.y * h, w, h};
    Vector2 ref = rt->AnchorReferenceIn(pr);
    // Replaces the x and y set from localPosition_ above; z stays.
    local.tx = ref.x + rt->anchoredPosition.x;
    local.ty = ref.y + rt->anchoredPosition.y;
  }
  c.world = pc ? local.Then(pc->world) : local;
  c.stamp = NextStamp();
  return c;
}

Transform::Affine Transform::LocalToWorld() const {
  return Validated().world;
}

Vector3 Transform::position() const {
  return Validated().world.Apply(Vector3::zero());
}

void Transform::SetPosition(Vector3 p) {
  Transform* par = parent();
  // The point is taken into the parent's space, since only local values are stored. A root's local
  // space is the world.
  SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

// Like SetPosition, but reads the parent's cache as it stands instead of walking up the tree. The
// caller must have validated the parent after its last change, or the result is based on an old
// placement.
void Transform::SetPositionBelow(const Transform& parent, Vector3 p) {
  const Vector3 local = parent.cache_.world.Inverse().Apply(p);
  if (isRect_) {
    auto* rt = static_cast<RectTransform*>(this);
    Vector2 ref = rt->AnchorReferenceIn(parent.isRect() ? parent.cache_.rect : Rect{});
    rt->anchoredPosition = {local.x - ref.x, local.y - ref.y};
  }
  localPosition_ = local;
}

// Adds the angles up the chain, axis by axis, and wraps the sum: 350 under a parent at 20 gives
// 370, read as 10.
Vector3 Transform::eulerAngles() const {
  Vector3 e = localEuler_;
  for (const Transform* t = parent(); t; t = t->parent()) e += t->localEuler_;
  return {Mathf::Repeat(e.x, 360.0f), Mathf::Repeat(e.y, 360.0f), Mathf::Repeat(e.z, 360.0f)};
}

void Transform::SetEulerAngles(Vector3 e) {
  Vector3 parentE;
  for (const Transform* t = parent(); t; t = t->parent()) parentE += t->localEuler_;
  // Undoes the same sum that eulerAngles() builds, so reading back gives e apart from wrapping.
  // The stored angle itself is not wrapped.
  localEuler_ = e - parentE;
}

// Multiplies the scales per axis and ignores rotations between the levels.
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = parent(); t; t = t->parent()) s = Vector3::Scale(s, t->localScale_);
  return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return LocalToWorld().Apply(local);
}
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  return LocalToWorld().Inverse().Apply(world);
}

// Applies only the summed z rotation. Position and scale are left out, so the length of the vector
// is kept.
Vector3 Transform::TransformDirection(Vector3 d) const {
  float rad = eulerAngles().z * Mathf::Deg2Rad;
  float cs = std::cos(rad), sn = std::sin(rad);
  return {cs * d.x - sn * d.y, sn * d.x + cs * d.y, d.z};
}

Vector3 Transform::InverseTransformDirection(Vector3 d) const {
  float rad = -eulerAngles().z * Mathf::Deg2Rad;
  float cs = std::cos(rad), sn = std::sin(rad);
  return {cs * d.x - sn * d.y, sn * d.x + cs * d.y, d.z};
}

int Transform::childCount() const {
  return static_cast<int>(gameObject().children_.size());
}

Transform* Transform::GetChild(int index) const {
  const auto& ch = gameObject().children_;
  if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
  return &ch[static_cast<std::size_t>(index)]->transform();
}

// Walks the path one child name at a time, through inactive children too. The first child with a
// matching name is taken and there is no way back: if two children are called A and only the
// second has a B, "A/B" finds nothing. Empty parts are skipped, so "A//B" equals "A/B", and an
// empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (const auto& c : cur->gameObject().children_) {
      if (c->name() == part) {
        next = &c->transform();
        break;
      }
    }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  const GameObject& go = gameObject();
  if (go.parent_) {
    const auto& ch = go.parent_->children_;
    for (std::size_t i = 0; i < ch.size(); ++i)
      if (ch[i].get() == &go) return static_cast<int>(i);
    return 0;
  }
  // The top of a template is not among the Engine's roots and has no siblings.
  if (go.detached_) return 0;
  const auto& roots = Engine::Current().roots();
  int idx = 0;
  for (const auto& r : roots) {
    if (r.get() == &go) return idx;
    // Roots of all scenes share one list, so only those of the same scene count: with scenes 0, 1,
    // 0 in the list, the third root has index 1.
    if (r->scene_ == go.scene_) ++idx;
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject& go = gameObject();
  if (go.detached_ && !go.parent_) return;
  if (!go.parent_) {
    Engine::Current().MoveRoot(&go, index);
    return;
  }
  auto& ch = go.parent_->children_;
  auto it = std::find_if(ch.begin(), ch.end(), [&](const auto& p) { return p.get() == &go; });
  if (it == ch.end()) return;
  // Taken out first, so the index counts the remaining siblings. Moving A to 1 in A, B, C leaves
  // B, C and gives B, A, C. An index equal to the number left means last place.
  std::unique_ptr<GameObject> self = std::move(*it);
  ch.erase(it);
  int n = static_cast<int>(ch.size());
  index = std::clamp(index, 0, n);
  ch.insert(ch.begin() + index, std::move(self));
}

void Transform::SetAsLastSibling() {
  // For a child, the clamp in SetSiblingIndex turns this into the last place.
  SetSiblingIndex(std::numeric_limits<int>::max());
}

// A transform counts as its own child here, which also lets SetParent refuse to put an object
// under itself.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == other) return true;
  return false;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent()) t = t->parent();
  return const_cast<Transform*>(t);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject& go = gameObject();
  // Setting the same parent again changes nothing, not even the order among siblings.
  if (newParent == parent()) return;
  if (newParent && newParent->IsChildOf(this)) {
    Log::Error("SetParent: cannot parent '" + go.name() + "' under its own child");
    return;
  }
  // Read before the move, while the old parents still define the world placement.
  Vector3 worldPos = position();
  Vector3 worldEuler = eulerAngles();
  Vector3 worldScale = lossyScale();
  bool wasActive = go.activeInHierarchy_;

  // Take the object out of its current owner.
  std::unique_ptr<GameObject> owned;
  if (go.parent_) {
    auto& ch = go.parent_->children_;
    auto it = std::find_if(ch.begin(), ch.end(), [&](const auto& p) { return p.get() == &go; });
    owned = std::move(*it);
    ch.erase(it);
  } else {
    owned = Engine::Current().TakeRoot(&go);
  }
  // The links have not been touched yet, so without an owner to move, the object stays as it was.
  if (!owned) return;

  if (newParent) {
    GameObject& np = newParent->gameObject();
    go.parent_ = &np;
    go.scene_ = np.scene_;
    np.children_.push_back(std::move(owned));
  } else {
    go.parent_ = nullptr;
    if (go.scene_ == 1 && go.parent_ == nullptr) go.scene_ = 1;
    Engine::Current().AddRoot(std::move(owned));
  }

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetEulerAngles(worldEuler);
    // The local scale is the old world scale divided by the new parent's: 6 under a parent of 2
    // gives 3. Where the parent's scale is nearly 0, the world value is kept instead of dividing.
    Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
    auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  // Comes last because ParentActive reads the new parent, and because hooks run by the cascade
  // should find the object already in its new place.
  bool nowActive = go.activeSelf_ && go.ParentActive();
  if (nowActive != wasActive) go.UpdateActiveInHierarchy(nowActive);
}

// ---------------- RectTransform ----------------

Rect RectTransform::ParentRect() const {
  Transform* p = parent();
  if (p && p->isRect()) return static_cast<RectTransform*>(p)->rect();
  return Rect{};
}

// Finds the point between the two anchors at the pivot's fraction, in the parent's space. With
// anchors 0 and 1, pivot 0.5 and a parent rect from -100 with width 200, x is -100 + 200 * 0.5 =
// 0.
Vector2 RectTransform::AnchorReferenceIn(const Rect& pr) const {
  Vector2 a{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x,
            anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
  return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vector2 RectTransform::AnchorReference() const {
  return AnchorReferenceIn(ParentRect());
}

Rect RectTransform::rect() const {
  return Validated().rect;
}

// Solves the size formula of ValidatedBelow for sizeDelta: a size of 80 in a parent 200 wide, with
// anchors spanning half of it, needs 80 - 100 = -20. Axis 0 is the width, any other value the
// height.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Rect pr = ParentRect();
  if (axis == 0) {
    sizeDelta.x = size - pr.width * (anchorMax.x - anchorMin.x);
  } else {
    sizeDelta.y = size - pr.height * (anchorMax.y - anchorMin.y);
  }
}

// Moves the lower corner and leaves the upper one in place. With an offset of 10 and pivot 0.5,
// the width shrinks by 10 and the position moves by 5, so the left edge moves by 10 and the right
// edge by 0.
void RectTransform::SetOffsetMin(Vector2 value) {
  Vector2 offset = value - offsetMin();
  sizeDelta -= offset;
  anchoredPosition += Vector2::Scale(offset, Vector2::one() - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
  Vector2 offset = value - offsetMax();
  sizeDelta += offset;
  // The mirror case: growth by 10 at pivot 0.25 shifts the position by 2.5, which keeps the lower
  // corner still.
  anchoredPosition += Vector2::Scale(offset, pivot);
}

// Writes four corners starting at the minimum x and y, then up, across and down. out must have
// room for four.
void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  Rect r = rect();
  out[0] = TransformPoint({r.x, r.y, 0});
  out[1] = TransformPoint({r.x, r.y + r.height, 0});
  out[2] = TransformPoint({r.x + r.width, r.y + r.height, 0});
  out[3] = TransformPoint({r.x + r.width, r.y, 0});
}

// ---------------- GameObject ----------------

GameObject::GameObject(std::string name, bool rect) : name_(std::move(name)) {
  // The transform becomes the first component, and CloneDetached relies on that when it starts at
  // index 1. Nothing is registered with the Engine here, because the object may be part of a
  // template.
  std::unique_ptr<Transform> t = rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
  t->gameObject_ = this;
  t->cloner_ = rect ? &CloneAs<RectTransform> : &CloneAs<Transform>;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Children and components go with the object; their handles were released when destroyed.
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent, bool rect) {
  std::unique_ptr<GameObject> go(new GameObject(std::move(name), rect));
  GameObject* raw = go.get();
  if (parent) {
    GameObject& p = parent->gameObject();
    raw->parent_ = &p;
    raw->scene_ = p.scene_;
    raw->detached_ = p.detached_;  // a child of a template is part of the template
    if (!raw->detached_) Engine::Current().RegisterComponent(raw->transform_);
    p.children_.push_back(std::move(go));
  } else {
    Engine::Current().RegisterComponent(raw->transform_);
    Engine::Current().AddRoot(std::move(go));
  }
  // Waking is the last step, so hooks find the object registered and linked into the tree.
  // ParentActive is false inside a template, so nothing wakes there.
  if (raw->ParentActive()) raw->UpdateActiveInHierarchy(true);
  return raw;
}

// The caller owns the result. The Engine is not told of it, and no hook runs while it is detached.
std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name, bool rect) {
  std::unique_ptr<GameObject> go(new GameObject(std::move(name), rect));
  go->detached_ = true;
  return go;
}

bool GameObject::IsKeptAcrossScenes() const {
  return scene_ == 1;
}

RectTransform* GameObject::rectTransform() const {
  return transform_->isRect() ? static_cast<RectTransform*>(transform_) : nullptr;
}

bool GameObject::ParentActive() const {
  if (detached_) return false;
  return parent_ ? parent_->activeInHierarchy_ : true;
}

Component* GameObject::AdoptComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The owner must be set before Attach, since Awake may already ask for the object or its
  // transform.
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  if (!detached_) Engine::Current().RegisterComponent(raw);
  if (activeInHierarchy_) Attach(raw);
  return raw;
}

// Awake and OnEnable for a component on an object that is active in the hierarchy.
void GameObject::Attach(Component* c) {
  // Awake and OnEnable may destroy the component, so the Ref is tested before c is read again.
  Ref<Component> ref(c);
  if (!c->awoken_) {
    c->awoken_ = true;
    c->CallHook(Component::kAwake);
  }
  if (!ref || c->destroyed_ || !activeInHierarchy_) return;
  // Awake may have called SetEnabled, which can already have run OnEnable; enabledState_ prevents
  // a second call.
  if (c->enabled_ && !c->enabledState_) {
    c->enabledState_ = true;
    c->CallHook(Component::kOnEnable);
    if (ref && !c->started_) Engine::Current().PendingStart(c);
  }
}

// activeSelf_ is the object's own switch, while activeInHierarchy_ also needs active parents.
// Under an inactive parent only the switch changes, and MarkActivated reads it when the parent
// wakes.
void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  bool now = value && ParentActive();
  if (now != activeInHierarchy_) UpdateActiveInHierarchy(now);
}

// Cascades a change of active-in-hierarchy through the subtree, in pre-order. Activating first
// marks the whole subtree active, then runs Awake+OnEnable object by object, so a component waking
// up already finds the objects below it active (as a freshly loaded or copied tree is). Deactivating
// runs OnDisable and ends the object's tasks.
void GameObject::UpdateActiveInHierarchy(bool activating) {
  if (activating) {
    std::vector<Ref<GameObject>> order;
    MarkActivated(order);
    for (auto& g : order) {
      GameObject* go = g.Get();
      if (!go || !go->activeInHierarchy_) continue;  // a callback switched it off meanwhile
      // A hook may add or remove components, which would upset a loop over components_ itself. One
      // added meanwhile is woken by AdoptComponent, as the object is already marked active.
      std::vector<Ref<Component>> comps;
      comps.reserve(go->components_.size());
      for (auto& c : go->components_) comps.emplace_back(c.get());
      for (auto& r : comps) {
        Component* c = r.Get();
        // g is tested first, since the previous hook may have destroyed the object that go points
        // to.
        if (!g || !go->activeInHierarchy_) break;
        if (!c || c->destroyed_) continue;
        go->Attach(c);
      }
    }
    return;
  }
  Ref<GameObject> self(this);
  // Cleared before the hooks, so OnDisable already sees this object as inactive. The children are
  // still marked active at that point and follow afterwards.
  activeInHierarchy_ = false;
  std::vector<Ref<Component>> comps;
  comps.reserve(components_.size());
  for (auto& c : components_) comps.emplace_back(c.get());
  for (auto& r : comps) {
    Component* c = r.Get();
    if (!c || c->destroyed_ || !self) continue;
    if (activeInHierarchy_) break;  // a callback flipped us back
    // Tasks end for disabled components too, and before OnDisable runs.
    if (Engine::HasCurrent()) Engine::Current().tasks().StopAll(*c);
    if (c->enabledState_) {
      c->enabledState_ = false;
      c->CallHook(Component::kOnDisable);
    }
  }
  if (!self) return;
  std::vector<Ref<GameObject>> kids;
  kids.reserve(children_.size());
  for (auto& ch : children_) kids.emplace_back(ch.get());
  for (auto& k : kids) {
    GameObject* ch = k.Get();
    // If a hook destroyed this object or switched it on again, the remaining children are left as
    // they are.
    if (!ch || !self || activeInHierarchy_) continue;
    if (ch->activeInHierarchy_) ch->UpdateActiveInHierarchy(false);
  }
}

// A child whose own switch is off is passed over together with everything below it. Parents enter
// the list before their children, which sets the order of waking.
void GameObject::MarkActivated(std::vector<Ref<GameObject>>& order) {
  activeInHierarchy_ = true;
  order.emplace_back(this);
  for (auto& ch : children_)
    if (ch->activeSelf_ && !ch->activeInHierarchy_) ch->MarkActivated(order);
}

// Returns how many components had the method, counting those where it threw. Inactive objects and
// disabled components receive the message as well.
int GameObject::SendMessage(std::string_view method) {
  int n = 0;
  std::vector<Ref<Component>> comps;
  for (auto& c : components_) comps.emplace_back(c.get());
  for (auto& r : comps) {
    if (Component* c = r.Get(); c && !c->destroyed_ && Methods::Call(*c, method)) ++n;
  }
  return n;
}

int GameObject::SendMessage(std::string_view method, const std::string& arg) {
  int n = 0;
  std::vector<Ref<Component>> comps;
  for (auto& c : components_) comps.emplace_back(c.get());
  for (auto& r : comps) {
    // A method without a parameter is still called and counted; it just ignores the text.
    if (Component* c = r.Get(); c && !c->destroyed_ && Methods::Call(*c, method, &arg)) ++n;
  }
  return n;
}

// Searches active objects only, root by root and parents before children, and returns the first
// match. With "/A/B", A must be a root; with "A/B", it may be any active object.
GameObject* GameObject::Find(std::string_view nameOrPath) {
  if (nameOrPath.empty()) return nullptr;
  bool rooted = nameOrPath.front() == '/';
  if (rooted) nameOrPath.remove_prefix(1);
  std::size_t slash = nameOrPath.find('/');
  GameObject* found = nullptr;
  if (slash != std::string_view::npos) {
    std::string_view first = nameOrPath.substr(0, slash);
    std::string_view rest = nameOrPath.substr(slash + 1);
    // A path: its first part names a root (or, unrooted, any active object), the rest a child path.
    detail::ForEachRoot([&](GameObject& root) {
      if (found) return;
      detail::CollectChildren(root, false, [&](GameObject& g) {
        if (found || g.name() != first) return;
        if (rooted && g.parent_) return;
        // The child path is tried from each object with the first name until one leads to an
        // active target, so an A without a B does not end the search.
        Transform* t = g.transform().Find(rest);
        if (t && t->gameObject().activeInHierarchy()) found = &t->gameObject();
      });
    });
    return found;
  }
  detail::ForEachRoot([&](GameObject& root) {
    if (found) return;
    detail::CollectChildren(root, false, [&](GameObject& g) {
      // An object already given to Destroy without a delay is no longer found by name, even while
      // it exists.
      if (!found && g.name() == nameOrPath && !g.pendingDestroy_) found = &g;
    });
  });
  return found;
}

void detail::ForEachRoot(const std::function<void(GameObject&)>& fn) {
  // Refs are collected first, so fn may change the list of roots or destroy some of them.
  std::vector<Ref<GameObject>> roots;
  for (const auto& r : Engine::Current().roots()) roots.emplace_back(r.get());
  for (auto& r : roots)
    if (GameObject* g = r.Get()) fn(*g);
}

void detail::CollectChildren(const GameObject& go, bool includeInactive,
                             const std::function<void(GameObject&)>& fn) {
  // Nothing below an inactive object is active in the hierarchy, so the whole branch can be
  // skipped. The loop below runs over the live list, so fn must not add or remove children.
  if (!includeInactive && !go.activeInHierarchy()) return;
  fn(const_cast<GameObject&>(go));
  for (const auto& c : go.children()) CollectChildren(*c, includeInactive, fn);
}

// ---------------- Instantiate ----------------

std::unique_ptr<GameObject> GameObject::CloneDetached(const GameObject& src, CloneMap& map) {
  // Copies the tree without running hooks or telling the Engine, and notes each pair of original
  // and copy in map. The map is complete only when the outermost call returns, which is why
  // NotifyCloned runs as a separate pass.
  std::unique_ptr<GameObject> go(new GameObject(src.name_, src.transform_->isRect()));
  go->detached_ = true;
  go->activeSelf_ = src.activeSelf_;
  go->layer_ = src.layer_;
  go->tag_ = src.tag_;
  map.Add(&src, go.get());
  // The transform's fields.
  Transform& dt = *go->transform_;
  const Transform& st = *src.transform_;
  if (st.isRect()) {
    auto& d = static_cast<RectTransform&>(dt);
    const auto& s = static_cast<const RectTransform&>(st);
    d.anchorMin = s.anchorMin;
    d.anchorMax = s.anchorMax;
    d.pivot = s.pivot;
    d.anchoredPosition = s.anchoredPosition;
    d.sizeDelta = s.sizeDelta;
  }
  dt.localPosition_ = st.localPosition_;
  dt.localEuler_ = st.localEuler_;
  dt.localScale_ = st.localScale_;
  map.Add(&st, &dt);
  // Index 0 is the transform, which the constructor made and the lines above filled.
  for (std::size_t i = 1; i < src.components_.size(); ++i) {
    const Component& c = *src.components_[i];
    if (c.destroyed_) continue;
    std::unique_ptr<Component> copy = c.cloner_ ? c.cloner_(c) : nullptr;
    if (!copy) {
      Log::Warning("Instantiate: a component of '" + src.name_ + "' cannot be copied and was left out");
      continue;
    }
    copy->gameObject_ = go.get();
    map.Add(&c, copy.get());
    go->components_.push_back(std::move(copy));
  }
  for (const auto& child : src.children_) {
    // Children on their way out are not copied, just as destroyed components are not.
    if (child->pendingDestroy_ || !child->IsAlive()) continue;
    std::unique_ptr<GameObject> cc = CloneDetached(*child, map);
    cc->parent_ = go.get();
    go->children_.push_back(std::move(cc));
  }
  return go;
}

// Turns a detached tree into part of the scene. It must run before the tree is activated, because
// ParentActive answers false while detached_ is set.
void GameObject::JoinScene(int scene) {
  detached_ = false;
  scene_ = scene;
  Engine& e = Engine::Current();
  for (auto& c : components_) e.RegisterComponent(c.get());
  for (auto& ch : children_) ch->JoinScene(scene);
}

namespace {
void (*gCloneHook)(Component&, const CloneMap&) = nullptr;

// For each component the hook runs before its own OnCloned, and an object's components before its
// children's. The loops run over the live lists, so neither callback may add or remove components
// or children here.
void NotifyCloned(GameObject& go, const CloneMap& map) {
  for (const auto& c : go.components()) {
    if (gCloneHook) gCloneHook(*c, map);
    c->OnCloned(map);
  }
  for (const auto& ch : go.children()) NotifyCloned(*ch, map);
}
}  // namespace

// There is one hook for the process: a later call replaces the earlier one, and null turns it off.
void SetCloneHook(void (*hook)(Component& copy, const CloneMap& map)) {
  gCloneHook = hook;
}

GameObject* GameObject::InstantiateCopy(const GameObject& original, Transform* parent,
                                        bool worldPositionStays, const Vector3* position,
                                        const Vector3* euler) {
  CloneMap map;
  std::unique_ptr<GameObject> root = CloneDetached(original, map);
  root->name_ += "(Clone)";
  NotifyCloned(*root, map);
  GameObject* raw = root.get();
  // A detached original has no place in the world, so its local values stand in for world ones.
  Vector3 worldPos =
      original.detached_ ? original.transform_->localPosition() : original.transform_->position();
  Vector3 worldEuler =
      original.detached_ ? original.transform_->rawLocalEulerAngles() : original.transform_->eulerAngles();
  if (parent && parent->gameObject().detached_) {
    // Copying into a template: stays outside the scene.
    raw->parent_ = &parent->gameObject();
    parent->gameObject().children_.push_back(std::move(root));
    return raw;
  }
  if (parent) {
    GameObject& p = parent->gameObject();
    raw->parent_ = &p;
    raw->JoinScene(p.scene_);
    p.children_.push_back(std::move(root));
  } else {
    raw->JoinScene(0);
    Engine::Current().AddRoot(std::move(root));
  }
  // Otherwise the copy keeps the original's local values, now relative to its new parent.
  if (worldPositionStays && parent) {
    raw->transform_->SetPosition(worldPos);
    raw->transform_->SetEulerAngles(worldEuler);
  }
  // Placed before it wakes, so that Awake sees its final place.
  if (position) raw->transform_->SetPosition(*position);
  if (euler) raw->transform_->SetEulerAngles(*euler);
  // A copy of a switched-off object stays asleep until SetActive.
  if (raw->activeSelf_ && raw->ParentActive()) raw->UpdateActiveInHierarchy(true);
  return raw;
}

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  return GameObject::InstantiateCopy(original, parent, worldPositionStays);
}

GameObject* Instantiate(const GameObject& original, Vector3 position, Vector3 euler, Transform* parent) {
  // The position and angles are world values even with a parent, and they are set after the copy
  // has joined it.
  return GameObject::InstantiateCopy(original, parent, false, &position, &euler);
}

// ---------------- Destruction ----------------

void Destroy(Object* obj, float delaySeconds) {
  if (!obj || !obj->IsAlive()) return;
  if (dynamic_cast<Transform*>(obj)) {
    Log::Error("Destroy: a transform cannot be destroyed on its own; destroy its object");
    return;
  }
  Engine& e = Engine::Current();
  // Only a destruction without delay marks the object now. With a delay it can still be found and
  // copied until then.
  if (auto* go = dynamic_cast<GameObject*>(obj); go && delaySeconds <= 0) go->pendingDestroy_ = true;
  // A negative delay counts as 0.
  e.RequestDestroy(obj, e.time().time + (delaySeconds > 0 ? delaySeconds : 0));
}

void DestroyImmediate(Object* obj) {
  if (!obj || !obj->IsAlive()) return;
  if (dynamic_cast<Transform*>(obj)) {
    Log::Error("DestroyImmediate: a transform cannot be destroyed on its own; destroy its object");
    return;
  }
  Engine::Current().DestroyNow(obj);
}

void DontDestroyOnLoad(GameObject* obj) {
  if (!obj || !obj->IsAlive()) return;
  // A child goes with its parent, so only a root can be kept by itself.
  if (obj->parent()) {
    Log::Warning("DontDestroyOnLoad only works for root objects");
    return;
  }
  obj->MarkKept();
}

// ---------------- Layers ----------------

namespace {
std::map<int, std::string>& LayerNames() {
  static std::map<int, std::string> names{
      {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
  return names;
}
}  // namespace

// The map is ordered by number, so if two layers share a name, the lower number wins. An unknown
// name gives -1.
int Layers::NameToLayer(std::string_view name) {
  for (const auto& [k, v] : LayerNames())
    if (v == name) return k;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  auto it = LayerNames().find(layer);
  return it == LayerNames().end() ? std::string() : it->second;
}

void Layers::Define(int layer, std::string name) {
  // Numbers outside 0 to 31 are ignored without a message. Within the range, an existing name is
  // replaced.
  if (layer < 0 || layer > 31) return;
  LayerNames()[layer] = std::move(name);
}

}  // namespace platform
