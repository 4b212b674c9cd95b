#pragma once
// Templates: JSON object trees that Instantiate copies into the scene, and the registry of
// component classes that templates can carry.
//
// A component class lists its authored fields once, in a function the registry calls both to read a
// template and to re-point references when a copy is made:
//
//   ComponentRegistry::Register<Coin>("Coin", [](Coin& c, Fields& f) {
//     f.Field("value", c.value);     // any type the JSON records read, plus the engine types
//     f.Field("icon", c.icon);       // Ref<Image>: a reference inside the same template
//     f.Field("sprite", c.sprite);   // std::shared_ptr<Sprite>: a resource by path
//   });
//
// The format (see assets/README.md):
//   {"name": "Coin", "active": true, "layer": 5, "tag": "Untagged", "rect": true,
//    "transform": {"position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z],
//                  "anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y],
//                  "anchoredPosition": [x, y], "sizeDelta": [w, h]},
//    "components": [{"type": "Coin", "enabled": true, "fields": {...}}],
//    "children": [ ...objects... ]}
// References: {"ref": "Child/Path"} for an object of the same template ("" is the root), with
// "component": "TypeName" for a component on it. Resources: a text path, loaded by the field's type.
//
// A component usually registers itself beside its class rather than in a central list: a static
// Bind declares its fields (as members) and its named methods, and one line in its .cpp registers it
// under its class name:
//
//   void Coin::Bind(platform::Binding<Coin>& b) {
//     b.Field("value", &Coin::value).Field("icon", &Coin::icon).Method("Collect", &Coin::Collect);
//   }
//   BG_REGISTER_COMPONENT(Coin);
//
// The build gathers every line starting BG_REGISTER_ in a library's .cpp files into one generated
// list per library (cmake/registrars.cmake), with one function per source folder; the library's
// entry point calls its folder's function (BG_REGISTRARS). Calling it is what makes the linker keep
// the object files of classes that only templates name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/methods.h"
#include "platform/core/scene.h"
#include "platform/data/animation_curve.h"
#include "platform/data/json.h"

namespace platform {

class Fields;

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsVec : std::false_type {};
template <class T, class A>
struct IsVec<std::vector<T, A>> : std::true_type {
  using Element = T;
};
// Values the template reader handles itself rather than through the JSON records.
template <class T>
inline constexpr bool kEngineValue =
    IsRef<T>::value || IsShared<T>::value || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
    std::is_same_v<T, Color> || std::is_same_v<T, Rect>;
template <class T>
struct IsEngineList : std::false_type {};
template <class E, class A>
struct IsEngineList<std::vector<E, A>> : std::bool_constant<kEngineValue<E>> {};
// A class that spells out its registered name (kClassName) must be registered under it.
template <class T>
constexpr bool NamedAs(std::string_view name) {
  if constexpr (requires { T::kClassName; }) {
    return T::kClassName == name;
  } else {
    return true;
  }
}
}  // namespace detail

// Readers of the engine's value types from JSON: [x, y(, z)] or {"x":..}, colours as "#RRGGBB(AA)",
// a colour name or [r, g, b(, a)], rectangles as [x, y, w, h].
bool ReadVector2(const json::Value& v, Vector2& out);
bool ReadVector3(const json::Value& v, Vector3& out);
bool ReadColor(const json::Value& v, Color& out);
bool ReadRect(const json::Value& v, Rect& out);
// A curve as {"keys": [key, ...]} or [key, ...], each key {"time", "value", "inTangent",
// "outTangent"} or [time, value, inTangent, outTangent].
bool ReadCurve(const json::Value& v, AnimationCurve& out);

// The authored fields of one component, visited to read them from a template or to re-point the
// references of a copy.
class Fields {
 public:
  enum class Mode { Read, Remap };

  template <class T>
  Fields& Field(std::string_view key, T& member);

  Mode mode() const { return mode_; }
  // The raw field object when reading (null otherwise).
  const json::Value* Raw() const { return raw_; }

  // Engine-internal.
  struct PendingRef {
    std::function<void(Object*)> assign;
    std::string path;
    std::string component;
    std::type_index type = typeid(void);
    std::function<Object*(GameObject&)> pick;
  };
  Fields(const json::Value* raw, std::vector<PendingRef>* pending, const std::string& where)
      : mode_(Mode::Read), raw_(raw), pending_(pending), where_(where) {}
  explicit Fields(const CloneMap* map) : mode_(Mode::Remap), map_(map) {}

 private:
  template <class T>
  void ReadOne(std::string_view key, const json::Value& v, T& member);
  void Warn(std::string_view key, std::string_view what) const;
  static std::shared_ptr<void> LoadResource(std::type_index type, const std::string& path);

  Mode mode_;
  const json::Value* raw_ = nullptr;
  std::vector<PendingRef>* pending_ = nullptr;
  const CloneMap* map_ = nullptr;
  std::string where_;
};

class ComponentRegistry {
 public:
  template <class T>
  using FieldList = std::function<void(T&, Fields&)>;

  template <class T>
  static void Register(std::string typeName, FieldList<T> fields = {}) {
    Entry e;
    e.name = typeName;
    e.type = typeid(T);
    e.add = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
    e.is = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    if (fields) {
      e.fields = [fields](Component& c, Fields& f) { fields(static_cast<T&>(c), f); };
    }
    Add(std::move(e));
  }

  // Registers T under `typeName` with what its static Bind(Binding<T>&) declares, when it has one.
  template <class T>
  static void Bind(std::string typeName);

  static bool Has(std::string_view typeName);
  // Adds a component of the registered type to `go`; null when the type name is unknown.
  static Component* Create(GameObject& go, std::string_view typeName);
  // Registered name of the component's exact class, or empty.
  static std::string NameOf(const Component& c);
  // True when `c` is of the registered type (or derived from it).
  static bool IsOf(const Component& c, std::string_view typeName);
  static void VisitFields(Component& c, Fields& f);

 private:
  struct Entry {
    std::string name;
    std::type_index type = typeid(void);
    std::function<Component*(GameObject&)> add;
    std::function<bool(const Component&)> is;
    std::function<void(Component&, Fields&)> fields;
  };
  static void Add(Entry e);
};

// What a component's Bind declares: its authored fields, by member, and its named methods.
template <class T>
class Binding {
 public:
  template <class M, class C>
  Binding& Field(std::string_view key, M C::*member) {
    static_assert(!std::is_function_v<M>, "a field is a data member; Method takes member functions");
    static_assert(std::is_base_of_v<C, T>);
    fields_.push_back([key = std::string(key), member](T& c, Fields& f) { f.Field(key, c.*member); });
    return *this;
  }
  template <class Fn>
  Binding& Method(std::string name, Fn fn) {
    Methods::Register<T>(std::move(name), fn);
    return *this;
  }

  ComponentRegistry::FieldList<T> TakeFields() {
    if (fields_.empty()) return {};
    return [list = std::move(fields_)](T& c, Fields& f) {
      for (const auto& field : list) field(c, f);
    };
  }

 private:
  std::vector<std::function<void(T&, Fields&)>> fields_;
};

template <class T>
void ComponentRegistry::Bind(std::string typeName) {
  Binding<T> b;
  // Only T's own Bind: a base's Bind declares the base, which registers itself.
  if constexpr (requires { static_cast<void (*)(Binding<T>&)>(&T::Bind); }) T::Bind(b);
  Register<T>(std::move(typeName), b.TakeFields());
}

// Defines the registration of component class T (unqualified, in its namespace) under its class
// name. Write it once at the start of a line in T's .cpp, followed by a semicolon.
#define BG_REGISTER_COMPONENT(T)                                                  \
  extern "C" void bg_register_##T() {                                             \
    static_assert(::platform::detail::NamedAs<T>(#T), #T "::kClassName differs"); \
    ::platform::ComponentRegistry::Bind<T>(#T);                                   \
  }                                                                               \
  extern "C" void bg_register_##T()

// Declares the generated function that runs the registrations of one source folder, named by its
// path under src with "_" for "/": BG_REGISTRARS(game_board); declares bg_registrars_game_board().
#define BG_REGISTRARS(folder) extern "C" void bg_registrars_##folder()

namespace Templates {
// Builds a detached object tree from a template document; null (with an error line) when the
// document is not a template. Unknown component types are skipped with a warning.
std::unique_ptr<GameObject> Build(const json::Value& doc, const std::string& where);
// Builds the roots of a scene document ({"roots": [objects]}) into the loaded scene.
bool BuildScene(const json::Value& doc, const std::string& where);
// Installs the copy hook that re-points declared references in Instantiate.
void InstallCloneHook();
}  // namespace Templates

// ---- implementation ----

template <class T>
void Fields::ReadOne(std::string_view key, const json::Value& v, T& member) {
  if constexpr (detail::IsRef<T>::value) {
    using Target = typename detail::IsRef<T>::Target;
    PendingRef p;
    if (v.is_object() && v.contains("ref") && v["ref"].is_string()) {
      p.path = v["ref"].template get<std::string>();
      if (v.contains("component") && v["component"].is_string())
        p.component = v["component"].template get<std::string>();
    } else if (v.is_string()) {
      p.path = v.template get<std::string>();
    } else {
      Warn(key, "a reference is {\"ref\": path}");
      return;
    }
    T* slot = &member;
    p.assign = [slot](Object* o) { *slot = T(dynamic_cast<Target*>(o)); };
    p.type = typeid(Target);
    if constexpr (std::is_same_v<Target, GameObject>) {
      p.pick = [](GameObject& g) -> Object* { return &g; };
    } else {
      p.pick = [](GameObject& g) -> Object* { return g.GetComponent<Target>(); };
    }
    pending_->push_back(std::move(p));
  } else if constexpr (detail::IsShared<T>::value) {
    using Target = typename detail::IsShared<T>::Target;
    if (!v.is_string()) {
      Warn(key, "a resource is a path text");
      return;
    }
    member = std::static_pointer_cast<Target>(LoadResource(typeid(Target), v.template get<std::string>()));
  } else if constexpr (std::is_same_v<T, Vector2>) {
    if (!ReadVector2(v, member)) Warn(key, "expected [x, y]");
  } else if constexpr (std::is_same_v<T, Vector3>) {
    if (!ReadVector3(v, member)) Warn(key, "expected [x, y, z]");
  } else if constexpr (std::is_same_v<T, Color>) {
    if (!ReadColor(v, member)) Warn(key, "expected a colour");
  } else if constexpr (std::is_same_v<T, Rect>) {
    if (!ReadRect(v, member)) Warn(key, "expected [x, y, w, h]");
  } else if constexpr (std::is_same_v<T, AnimationCurve>) {
    if (!ReadCurve(v, member)) Warn(key, "expected a list of keys");
  } else if constexpr (detail::IsEngineList<T>::value) {
    if (!v.is_array()) {
      Warn(key, "expected a list");
      return;
    }
    member.clear();
    member.resize(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) ReadOne(key, v[i], member[i]);
  } else {
    json::FromValue(v, member);
  }
}

template <class T>
Fields& Fields::Field(std::string_view key, T& member) {
  if (mode_ == Mode::Remap) {
    if constexpr (detail::IsRef<T>::value) {
      member = map_->Map(member);
    } else if constexpr (detail::IsVec<T>::value) {
      if constexpr (detail::IsRef<typename detail::IsVec<T>::Element>::value) {
        for (auto& r : member) r = map_->Map(r);
      }
    }
    return *this;
  }
  if (!raw_ || !raw_->is_object()) return *this;
  auto it = raw_->find(std::string(key));
  if (it == raw_->end() || it->is_null()) return *this;
  ReadOne(key, *it, member);
  return *this;
}

}  // namespace platform
