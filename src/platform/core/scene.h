#pragma once
// Scene model: objects, components, transforms.
//
// Lifecycle, as the engine the game was written for does it:
// - Awake runs once, when the object is first active in the hierarchy: inside Create/AddComponent/
//   Instantiate/SetActive(true), followed at once by OnEnable. It never runs while the object stays
//   inactive. It runs whether or not the component itself is enabled.
// - OnEnable / OnDisable fire when "active in hierarchy and enabled" changes, through either flag.
// - Start runs once, in the frame's update phase, before the component's first Update. A component
//   that becomes enabled during the update phase starts in the next frame.
// - Update / LateUpdate run for active and enabled components only.
// - Destroy(x) leaves x in its parent's children, findable and present to handles, until the frame's
//   deferred-destruction phase; DestroyImmediate(x) removes it at once. Either way OnDisable (when it
//   was enabled) and then OnDestroy (when it had awoken) run, children after their parent, and memory
//   is freed only at the end of the frame, so a callback may destroy its own object safely.
// - Tasks of a component end when it is destroyed or its object becomes inactive; they keep running
//   while only the component is disabled.
// Hooks cost nothing when not overridden: the base versions mark themselves unused on first call.
// Do not call Component::Update() and friends from an override.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform {

class GameObject;
class Transform;
class RectTransform;
class Engine;

// Maps originals to their copies during Instantiate, so that copied components can re-point their
// references into the copy.
class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { map_[original] = copy; }
  // The copy of `original` when it lies inside the copied tree, else `original` itself.
  Object* Map(Object* original) const;
  template <class T>
  Ref<T> Map(const Ref<T>& r) const {
    T* p = r.Get();
    if (!p) return r;
    return Ref<T>(static_cast<T*>(Map(static_cast<Object*>(p))));
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  // Lifecycle hooks; override the ones you need.
  virtual void Awake() { unused_ |= kAwake; }
  virtual void OnEnable() { unused_ |= kOnEnable; }
  virtual void Start() { unused_ |= kStart; }
  virtual void Update() { unused_ |= kUpdate; }
  virtual void LateUpdate() { unused_ |= kLateUpdate; }
  virtual void OnDisable() { unused_ |= kOnDisable; }
  virtual void OnDestroy() { unused_ |= kOnDestroy; }
  virtual void OnApplicationFocus(bool) { unused_ |= kFocus; }
  virtual void OnApplicationPause(bool) { unused_ |= kPause; }
  // After Instantiate copied this component: re-point references into the copy.
  virtual void OnCloned(const CloneMap&) {}

  // Runs a method registered by name for this component's class after `delay` game seconds.
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(std::string_view method);
  bool IsInvoking(std::string_view method) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* AddComponent() const;

  // Copy support for Instantiate: the copy gets its own identity and the source's enabled flag.
  Component(const Component& other);
  Component& operator=(const Component&) = delete;

  enum Hook : unsigned {
    kAwake = 1,
    kOnEnable = 2,
    kStart = 4,
    kUpdate = 8,
    kLateUpdate = 16,
    kOnDisable = 32,
    kOnDestroy = 64,
    kFocus = 128,
    kPause = 256
  };

 private:
  friend class GameObject;
  friend class Engine;
  friend class SceneRunner;
  friend void Destroy(Object*, float);

  bool Uses(Hook h) const { return (unused_ & h) == 0; }
  // Call a lifecycle hook with the exception boundary of the engine.
  void CallHook(Hook h, bool arg = false);

  GameObject* gameObject_ = nullptr;
  std::unique_ptr<Component> (*cloner_)(const Component&) = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledState_ = false;  // the last OnEnable/OnDisable state delivered
  bool destroyed_ = false;
  unsigned unused_ = 0;
  std::size_t engineIndex_ = static_cast<std::size_t>(-1);
};

class Transform : public Component {
 public:
  Transform() = default;
  Transform(const Transform&) = default;

  // Local values.
  Vector3 localPosition() const;
  void SetLocalPosition(Vector3 p);
  // Local Euler angles in degrees; each axis reads back in [0, 360).
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(Vector3 e) { localEuler_ = e; }
  // The stored angles as set, without the [0, 360) reduction.
  Vector3 rawLocalEulerAngles() const { return localEuler_; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; }

  // World values. Rotation composes about z only: the game is flat; x and y angles are kept and
  // read back but do not turn the plane.
  Vector3 position() const;
  void SetPosition(Vector3 p);
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 e);
  Vector3 lossyScale() const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 d) const;
  Vector3 InverseTransformDirection(Vector3 d) const;
  void Translate(Vector3 d) { SetLocalPosition(localPosition() + d); }
  void Rotate(Vector3 euler) { localEuler_ += euler; }

  // Hierarchy.
  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  // Child by name or by path "A/B/C"; inactive children are found too.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  // An index past the end moves the object to the last place.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* other) const;
  Transform* root() const;

  bool isRect() const { return isRect_; }

  // Changes whenever this transform's world placement or rectangle may have changed (never repeats
  // within the process), so that others can keep what they derived from it.
  std::uint64_t WorldStamp() const { return Validated().stamp; }
  // The same for one of many children of `parent` read in a row: the parent's cached values are
  // taken as they are, so call it only after reading parent.WorldStamp() with nothing changed since.
  std::uint64_t WorldStampBelow(const Transform& parent) const {
    return ValidatedBelow(&parent, &parent.cache_).stamp;
  }
  // World position and world moves on the same terms, for many children of one parent in a row.
  Vector3 PositionBelow(const Transform& parent) const {
    return ValidatedBelow(&parent, &parent.cache_).world.Apply(Vector3::zero());
  }
  void SetPositionBelow(const Transform& parent, Vector3 p);

 protected:
  friend class GameObject;
  explicit Transform(bool rect) : isRect_(rect) {}
  // 2-D affine from local to parent space: [a c tx; b d ty].
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, sz = 1, tz = 0;
    Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, sz * p.z + tz}; }
    Affine Then(const Affine& outer) const;
    Affine Inverse() const;
  };
  Affine LocalToParent() const;
  Affine LocalToWorld() const;

  // The world matrix (and, for a rect transform, its rectangle) as last computed, with the inputs
  // it came from. A read recomputes it only when an input, the parent or the parent's own cached
  // values changed; the parent's stamp stands for everything above it. Rect transforms' layout
  // fields are plain members, so a change shows as a difference from the kept inputs.
  struct Cached {
    std::uint64_t stamp = 0;  // 0: never computed
    std::uint64_t parentStamp = 0;
    const Transform* parent = nullptr;
    Vector3 position, euler, scale;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect rect;
    Affine world;
  };
  const Cached& Validated() const;
  const Cached& ValidatedBelow(const Transform* parent, const Cached* parentCache) const;

  Vector3 localPosition_;
  Vector3 localEuler_;
  Vector3 localScale_ = Vector3::one();
  bool isRect_ = false;
  mutable Cached cache_;
};

// A transform with a rectangle laid out in its parent's rectangle. The anchored position is kept
// when the parent's size changes; the local position follows from it.
class RectTransform : public Transform {
 public:
  RectTransform() : Transform(true) {}
  RectTransform(const RectTransform&) = default;

  Vector2 anchorMin = {0.5f, 0.5f};
  Vector2 anchorMax = {0.5f, 0.5f};
  Vector2 pivot = {0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta = {100, 100};

  // The rectangle in local space: size from the anchors and sizeDelta, placed by the pivot.
  Rect rect() const;
  Vector3 anchoredPosition3D() const { return {anchoredPosition.x, anchoredPosition.y, localPosition_.z}; }
  void SetSizeWithCurrentAnchors(int axis, float size);
  // Corners relative to the anchors; setting one moves the anchored position and size as the
  // engine does, keeping the other corner.
  Vector2 offsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }
  Vector2 offsetMax() const { return anchoredPosition + Vector2::Scale(sizeDelta, Vector2::one() - pivot); }
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);
  // Parent rectangle the anchors refer to; a zero rectangle without a rect parent.
  Rect ParentRect() const;
  // Anchor reference point in parent space.
  Vector2 AnchorReference() const;
  // The same for a parent rectangle `parentRect`.
  Vector2 AnchorReferenceIn(const Rect& parentRect) const;
  // Four corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 out[4]) const;
};

class GameObject : public Object {
 public:
  // A new object in the active scene (or under `parent`), active, with a Transform (RectTransform
  // when `rect`). Returned pointers are owned by the scene: keep a Ref to hold on to them.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr, bool rect = false);
  // An object outside every scene (a template): never active in hierarchy, never found by scene-wide
  // finds. Instantiate copies it into a scene.
  static std::unique_ptr<GameObject> CreateDetached(std::string name, bool rect = false);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);
  int layer() const { return layer_; }
  void SetLayer(int l) { layer_ = l; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool IsDetached() const { return detached_; }
  bool IsPendingDestroy() const { return pendingDestroy_; }
  bool IsKeptAcrossScenes() const;

  Transform& transform() const { return *transform_; }
  RectTransform* rectTransform() const;

  // Adds a component; when the object is active, Awake and OnEnable run before this returns.
  template <class T>
  T* AddComponent();
  // First component of type T (derived classes included) on this object.
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // On this object or its parents, active objects only unless includeInactive.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  // This object and its subtree in pre-order; inactive objects only when includeInactive.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the method registered under `method` on every component of this object that has it, with
  // an optional text argument. Returns how many were called.
  int SendMessage(std::string_view method);
  int SendMessage(std::string_view method, const std::string& arg);

  // Active object by name or path, in every loaded scene and the kept objects.
  static GameObject* Find(std::string_view nameOrPath);

  // Children, in sibling order (used by Transform).
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* parent() const { return parent_; }

  // Engine-internal adoption of a component made elsewhere (template loading).
  Component* AdoptComponent(std::unique_ptr<Component> c);
  // Copy of a live object or a template, placed under `parent` (or as a root) and woken when active.
  static GameObject* InstantiateCopy(const GameObject& original, Transform* parent, bool worldPositionStays,
                                     const Vector3* position = nullptr, const Vector3* euler = nullptr);
  void MarkKept();

 private:
  friend class Transform;
  friend class Engine;
  friend class SceneRunner;
  friend void Destroy(Object*, float);

  GameObject(std::string name, bool rect);
  template <class T>
  static std::unique_ptr<Component> CloneAs(const Component& c);
  void Attach(Component* c);
  static std::unique_ptr<GameObject> CloneDetached(const GameObject& src, CloneMap& map);
  void JoinScene(int scene);
  void UpdateActiveInHierarchy(bool activating);
  void MarkActivated(std::vector<Ref<GameObject>>& order);
  bool ParentActive() const;

  std::string name_;
  std::string tag_ = "Untagged";
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  int layer_ = 0;
  int scene_ = 0;  // 0 the loaded scene, 1 kept across loads
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool detached_ = false;
  bool pendingDestroy_ = false;
};

// Copies and destruction.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                        bool worldPositionStays = false);
GameObject* Instantiate(const GameObject& original, Vector3 position, Vector3 euler,
                        Transform* parent = nullptr);
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr, bool worldPositionStays = false);

// Called for every copied component before OnCloned; the template layer uses it to re-point the
// references that components declare in their field lists.
void SetCloneHook(void (*hook)(Component& copy, const CloneMap& map));

void Destroy(Object* obj, float delaySeconds = 0.0f);
// Read for every body and collider each physics step: kept inline.
inline Transform* Transform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

inline void Destroy(Object& obj, float delaySeconds = 0.0f) {
  Destroy(&obj, delaySeconds);
}
void DestroyImmediate(Object* obj);
void DontDestroyOnLoad(GameObject* obj);

// Every component of type T in the loaded scenes and the kept objects, never in templates.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false);

// Object layers: a name table with "Default" (0) and "UI" (5) predefined. Cameras draw the objects
// whose layer bit is in their culling mask.
namespace Layers {
int NameToLayer(std::string_view name);  // -1 when unknown
std::string LayerToName(int layer);      // empty when unnamed
void Define(int layer, std::string name);
inline int Mask(int layer) {
  return 1 << layer;
}
}  // namespace Layers

// ---- implementation ----

namespace detail {
void ForEachRoot(const std::function<void(GameObject&)>& fn);
void CollectChildren(const GameObject& go, bool includeInactive, const std::function<void(GameObject&)>& fn);
}  // namespace detail

template <class T>
std::unique_ptr<Component> GameObject::CloneAs(const Component& c) {
  if constexpr (std::is_copy_constructible_v<T>) {
    return std::make_unique<T>(static_cast<const T&>(c));
  } else {
    return nullptr;
  }
}

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  auto owned = std::make_unique<T>();
  T* raw = owned.get();
  owned->cloner_ = &CloneAs<T>;
  AdoptComponent(std::move(owned));
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (c->destroyed_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (c->destroyed_) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const GameObject* g = this; g; g = g->parent_) {
    if (!includeInactive && !g->activeInHierarchy_) continue;
    if (T* t = g->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  detail::CollectChildren(*this, includeInactive, [&](GameObject& g) {
    for (const auto& c : g.components_) {
      if (c->destroyed_) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  });
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  auto all = GetComponentsInChildren<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

template <class T>
T* Component::AddComponent() const {
  return gameObject_->AddComponent<T>();
}

template <class T>
T* Instantiate(const T& component, Transform* parent, bool worldPositionStays) {
  const GameObject& src = component.gameObject();
  GameObject* copy = Instantiate(src, parent, worldPositionStays);
  // The copy's component at the same index.
  const auto& comps = src.components();
  for (std::size_t i = 0; i < comps.size(); ++i) {
    if (comps[i].get() == &component) return dynamic_cast<T*>(copy->components()[i].get());
  }
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  detail::ForEachRoot([&](GameObject& root) {
    auto found = root.GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), found.begin(), found.end());
  });
  return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
  auto all = FindObjectsOfType<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}

}  // namespace platform
