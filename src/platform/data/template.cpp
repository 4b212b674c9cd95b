/*
 * Builds object trees from JSON and keeps the registry of component classes that this needs. Build
 * makes a detached root, BuildInto fills it and its children recursively, and Resolve then
 * connects references between objects, which is possible only once the whole tree exists. Each
 * class describes its fields once, in a function that VisitFields runs both when a template is
 * read and, through the clone hook, when a component is copied. The registry table and the cache
 * of field lists are shared statics without a lock.
 */
#include "platform/data/template.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/resources.h"
#include "platform/text/html_color.h"

namespace platform {
namespace {

// Reads n floats, at most 4 because of the buffer, from a list or from an object with the given
// names. A list needs at least n numbers and extra ones are ignored. The buffer is copied to out
// only at the end, so a bad member leaves out untouched. With out at {1, 2}, the object {"y": 5}
// gives {1, 5}.
bool ReadFloats(const json::Value& v, float* out, std::size_t n, const char* const* names) {
  if (v.is_array()) {
    if (v.size() < n) return false;
    float read[4];
    for (std::size_t i = 0; i < n; ++i) {
      std::optional<float> f = json::FloatOf(v[i]);
      if (!f) return false;
      read[i] = *f;
    }
    std::copy(read, read + n, out);
    return true;
  }
  if (v.is_object()) {
    float read[4];
    std::copy(out, out + n, read);
    for (std::size_t i = 0; i < n; ++i) {
      auto it = v.find(names[i]);
      if (it == v.end()) continue;  // a missing axis keeps its value
      std::optional<float> f = json::FloatOf(*it);
      if (!f) return false;
      read[i] = *f;
    }
    std::copy(read, read + n, out);
    return true;
  }
  return false;
}

}  // namespace

bool ReadVector2(const json::Value& v, Vector2& out) {
  static const char* const names[] = {"x", "y"};
  float f[2] = {out.x, out.y};
  if (!ReadFloats(v, f, 2, names)) return false;
  out = {f[0], f[1]};
  return true;
}

// A list of two sets x and y and keeps z: [3, 4] read over (0, 0, 7) gives (3, 4, 7).
bool ReadVector3(const json::Value& v, Vector3& out) {
  static const char* const names[] = {"x", "y", "z"};
  float f[3] = {out.x, out.y, out.z};
  if (v.is_array() && v.size() == 2) {
    float g[2];
    if (!ReadFloats(v, g, 2, names)) return false;
    out = {g[0], g[1], out.z};
    return true;
  }
  if (!ReadFloats(v, f, 3, names)) return false;
  out = {f[0], f[1], f[2]};
  return true;
}

bool ReadColor(const json::Value& v, Color& out) {
  if (v.is_string()) {
    Color c;
    if (!TryParseHtmlColor(v.get<std::string>(), c)) return false;
    out = c;
    return true;
  }
  static const char* const names[] = {"r", "g", "b", "a"};
  // Alpha starts at 1 and not at out.a, so a color object without "a" is opaque: {"r": 1} over (0,
  // 0.5, 0, 0.2) gives (1, 0.5, 0, 1).
  float f[4] = {out.r, out.g, out.b, 1.0f};
  if (v.is_array() && v.size() == 3) {
    if (!ReadFloats(v, f, 3, names)) return false;
    out = {f[0], f[1], f[2], 1.0f};
    return true;
  }
  if (!ReadFloats(v, f, 4, names)) return false;
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

bool ReadRect(const json::Value& v, Rect& out) {
  static const char* const names[] = {"x", "y", "width", "height"};
  float f[4] = {out.x, out.y, out.width, out.height};
  if (!ReadFloats(v, f, 4, names)) return false;
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

// Takes a bare list of keys or an object holding it as "keys". One bad key rejects the whole curve
// and leaves out as it was.
bool ReadCurve(const json::Value& v, AnimationCurve& out) {
  const json::Value* keys = &v;
  if (v.is_object()) {
    auto it = v.find("keys");
    if (it == v.end()) return false;
    keys = &*it;
  }
  if (!keys->is_array()) return false;
  static const char* const names[] = {"time", "value", "inTangent", "outTangent"};
  std::vector<Keyframe> read;
  for (const auto& k : *keys) {
    float f[4] = {0, 0, 0, 0};
    // A pair is time and value with flat tangents: [0.5, 2] gives time 0.5, value 2 and both
    // tangents 0. A list of three fails, as the other form needs four numbers; an object may leave
    // members out, which then read as 0.
    if (k.is_array() && k.size() == 2) {
      if (!ReadFloats(k, f, 2, names)) return false;
    } else if (!ReadFloats(k, f, 4, names)) {
      return false;
    }
    read.emplace_back(f[0], f[1], f[2], f[3]);
  }
  out = AnimationCurve(std::move(read));
  return true;
}

void Fields::Warn(std::string_view key, std::string_view what) const {
  Log::Warning("template " + where_ + ": field '" + std::string(key) + "': " + std::string(what));
}

std::shared_ptr<void> Fields::LoadResource(std::type_index type, const std::string& path) {
  // An empty path means no resource, so it is not looked up and not logged as missing.
  if (path.empty()) return nullptr;
  return Resources::LoadAny(type, path);
}

// ---------------- registry ----------------

namespace {
// One registered class. The type is compared exactly, while `is` also accepts objects of derived
// classes; `fields` may be empty for a class without any.
struct Stored {
  std::string name;
  std::type_index type = typeid(void);
  std::function<Component*(GameObject&)> add;
  std::function<bool(const Component&)> is;
  std::function<void(Component&, Fields&)> fields;
};
// Entries stay in registration order, which VisitFields relies on. Adding one may move the
// vector's storage, so a pointer from ByName or ByExactType must not be kept across an Add.
std::vector<Stored>& Table() {
  static std::vector<Stored> t;
  return t;
}
// Which entries carry fields for a class, by its exact type: the answer depends only on the type,
// and asking every registered class for every component copied is what made copies slow. Indices
// into Table(), valid for one state of it.
struct FieldListCache {
  std::uint64_t tableVersion = 0;
  std::unordered_map<std::type_index, std::vector<std::size_t>> byType;
};
std::uint64_t& TableVersion() {
  // Raised by each Add; a cache holding another number is out of date.
  static std::uint64_t version = 0;
  return version;
}
FieldListCache& FieldLists() {
  static FieldListCache cache;
  return cache;
}
const Stored* ByName(std::string_view name) {
  for (const auto& e : Table())
    if (e.name == name) return &e;
  return nullptr;
}
// Uses the object's dynamic type, so an unregistered class gives null even if its base is
// registered. If one type has two names, the one registered first is found.
const Stored* ByExactType(const Component& c) {
  std::type_index t = typeid(c);
  for (const auto& e : Table())
    if (e.type == t) return &e;
  return nullptr;
}
}  // namespace

void ComponentRegistry::Add(Entry e) {
  // Installed with each registration, so copies carry their fields as soon as any class is known,
  // and no separate start-up call is needed.
  Templates::InstallCloneHook();
  ++TableVersion();
  auto& t = Table();
  for (auto& s : t) {
    if (s.name == e.name) {  // re-registration replaces
      // The entry keeps its place in the table, so replacing a class does not change the order in
      // which field lists run.
      s = Stored{std::move(e.name), e.type, std::move(e.add), std::move(e.is), std::move(e.fields)};
      return;
    }
  }
  t.push_back(Stored{std::move(e.name), e.type, std::move(e.add), std::move(e.is), std::move(e.fields)});
}

bool ComponentRegistry::Has(std::string_view typeName) {
  return ByName(typeName) != nullptr;
}

Component* ComponentRegistry::Create(GameObject& go, std::string_view typeName) {
  const Stored* e = ByName(typeName);
  return e ? e->add(go) : nullptr;
}

std::string ComponentRegistry::NameOf(const Component& c) {
  const Stored* e = ByExactType(c);
  return e ? e->name : std::string();
}

// True for derived classes too; an unknown name gives false.
bool ComponentRegistry::IsOf(const Component& c, std::string_view typeName) {
  const Stored* e = ByName(typeName);
  return e && e->is(c);
}

void ComponentRegistry::VisitFields(Component& c, Fields& f) {
  // The field lists of the class and of every registered class it derives from, in registration
  // order.
  FieldListCache& cache = FieldLists();
  // Indices found for an older table may miss new classes or point at replaced ones, so all lists
  // are dropped at once.
  if (cache.tableVersion != TableVersion()) {
    cache.byType.clear();
    cache.tableVersion = TableVersion();
  }
  const std::vector<Stored>& table = Table();
  auto [it, added] = cache.byType.try_emplace(std::type_index(typeid(c)));
  // True only at the first visit of this type since the table changed. With a base at index 0, an
  // unrelated class at 1 and the derived class at 2, the list is {0, 2}. An empty list is
  // remembered as well, so a class without fields is not searched for again.
  if (added) {
    for (std::size_t i = 0; i < table.size(); ++i)
      if (table[i].fields && table[i].is(c)) it->second.push_back(i);
  }
  // A copy: a field list may register a class and so change the cache.
  const std::vector<std::size_t> lists = it->second;
  for (std::size_t i : lists) table[i].fields(c, f);
}

// ---------------- building ----------------

namespace Templates {
namespace {

void ApplyTransform(GameObject& go, const json::Value& t, const std::string& where) {
  if (!t.is_object()) {
    json::WarnMember(where, "transform", "an object", t);
    return;
  }
  // Returns true only if the value was read. An absent or null member is silently left alone; a
  // malformed one is left alone with a warning.
  auto member = [&](const char* key, auto& value, auto read, const char* expected) {
    auto it = t.find(key);
    if (it == t.end() || it->is_null()) return false;
    if (read(*it, value)) return true;
    json::WarnMember(where, std::string("transform.") + key, expected, *it);
    return false;
  };
  Transform& tr = go.transform();
  if (RectTransform* rt = go.rectTransform()) {
    member("anchorMin", rt->anchorMin, ReadVector2, "[x, y]");
    member("anchorMax", rt->anchorMax, ReadVector2, "[x, y]");
    member("pivot", rt->pivot, ReadVector2, "[x, y]");
    member("sizeDelta", rt->sizeDelta, ReadVector2, "[x, y]");
    member("anchoredPosition", rt->anchoredPosition, ReadVector2, "[x, y]");
  }
  // Position, rotation and scale start from the current value, so {"z": 5} changes one axis only,
  // and the setter is called only when the member was read.
  Vector3 p = tr.localPosition();
  if (member("position", p, ReadVector3, "[x, y, z]")) tr.SetLocalPosition(p);
  Vector3 e = tr.rawLocalEulerAngles();
  if (member("rotation", e, ReadVector3, "[x, y, z]")) tr.SetLocalEulerAngles(e);
  Vector3 sc = tr.localScale();
  if (member("scale", sc, ReadVector3, "[x, y, z]")) tr.SetLocalScale(sc);
}

// A reference waiting for Resolve; it may name an object that comes later in the document.
struct Pending {
  Component* owner;
  Fields::PendingRef ref;
};

// A list member: absent or null is none; anything but a list is none with a warning.
const json::Value* ListMember(const json::Value& node, std::string_view key, const std::string& where) {
  const json::Value* v = json::FindMember(node, key);
  if (v && !v->is_array()) {
    json::WarnMember(where, key, "a list", *v);
    return nullptr;
  }
  return v;
}

void BuildInto(GameObject& go, const json::Value& node, const std::string& where,
               std::vector<Pending>& pending) {
  const std::string here = "template " + where + "/" + go.name();
  bool active = true;
  if (json::ReadMember(node, "active", active, here)) go.SetActive(active);
  if (const json::Value* layer = json::FindMember(node, "layer")) {
    // Stays -1 unless the member gives a usable layer, so a wrong kind, a fraction and a number
    // out of range all end in the same warning.
    int l = -1;
    if (layer->is_string()) {
      l = Layers::NameToLayer(layer->get<std::string>());
    } else if (layer->is_number()) {
      const double d = layer->get<double>();
      // Checked as a double, before the cast, because casting a double that does not fit an int is
      // undefined. 3.0 passes; 3.5 and 32 do not.
      if (d >= 0 && d <= 31 && std::trunc(d) == d) l = static_cast<int>(d);
    }
    if (l >= 0 && l <= 31) {
      go.SetLayer(l);
    } else {
      json::WarnMember(here, "layer", "a layer name or a number from 0 to 31", *layer);
    }
  }
  std::string tag;
  if (json::ReadMember(node, "tag", tag, here)) go.SetTag(std::move(tag));
  if (const json::Value* t = json::FindMember(node, "transform")) ApplyTransform(go, *t, here);
  // Components come after the active flag, layer, tag and transform, so their field lists run on
  // an object that already has these. A bad entry is skipped and the rest are still built.
  if (const json::Value* components = ListMember(node, "components", here)) {
    for (const auto& cnode : *components) {
      std::string type;
      if (!cnode.is_object() || !json::ReadMember(cnode, "type", type, here)) {
        Log::Warning("template " + where + ": a component without a type was skipped");
        continue;
      }
      Component* c = ComponentRegistry::Create(go, type);
      if (!c) {
        Log::Warning("template " + where + ": unknown component type '" + type + "' skipped");
        continue;
      }
      bool enabled = true;
      if (json::ReadMember(cnode, "enabled", enabled, here + ":" + type)) c->SetEnabled(enabled);
      // Stands in for absent or malformed "fields", so the class's field lists run either way. It
      // is static so that the pointer given to Fields refers to a lasting value.
      static const json::Value kEmpty = json::Value::object();
      const json::Value* fit = json::FindMember(cnode, "fields");
      if (fit && !fit->is_object()) {
        json::WarnMember(here + ":" + type, "fields", "an object", *fit);
        fit = nullptr;
      }
      const json::Value& fields = fit ? *fit : kEmpty;
      std::vector<Fields::PendingRef> refs;
      Fields f(&fields, &refs, where + "/" + go.name() + ":" + type);
      ComponentRegistry::VisitFields(*c, f);
      for (auto& r : refs) pending.push_back(Pending{c, std::move(r)});
    }
  }
  if (const json::Value* children = ListMember(node, "children", here)) {
    for (const auto& child : *children) {
      if (!child.is_object()) {
        json::WarnMember(here, "children", "objects", child);
        continue;
      }
      std::string name = json::MemberOr<std::string>(child, "name", "GameObject", here);
      // Without a "rect" member a child follows its parent, so everything below a rect object is
      // rect too unless it says otherwise.
      bool rect = json::MemberOr(child, "rect", go.transform().isRect(), here + "/" + name);
      GameObject* c = GameObject::Create(name, &go.transform(), rect);
      BuildInto(*c, child, where, pending);
    }
  }
}

// Paths start at the root of the tree, not at the object holding the reference, and an empty path
// is the root itself. A reference that finds nothing is logged and its assign is not called; the
// others are still connected.
void Resolve(GameObject& root, std::vector<Pending>& pending, const std::string& where) {
  for (auto& p : pending) {
    Transform* t = p.ref.path.empty() ? &root.transform() : root.transform().Find(p.ref.path);
    if (!t) {
      Log::Warning("template " + where + ": reference to missing object '" + p.ref.path + "'");
      continue;
    }
    GameObject& target = t->gameObject();
    Object* found = nullptr;
    if (!p.ref.component.empty()) {
      // Takes the first component that is of the named class or derived from it, so the order of
      // the target's components decides between several matches.
      for (const auto& c : target.components()) {
        if (ComponentRegistry::IsOf(*c, p.ref.component)) {
          found = c.get();
          break;
        }
      }
    } else {
      found = p.ref.pick(target);
    }
    if (!found) {
      Log::Warning("template " + where + ": '" + p.ref.path + "' has no " +
                   (p.ref.component.empty() ? std::string("such component") : p.ref.component));
      continue;
    }
    p.ref.assign(found);
  }
}

}  // namespace

std::unique_ptr<GameObject> Build(const json::Value& doc, const std::string& where) {
  if (!doc.is_object()) {
    Log::Error("template " + where + " is not an object");
    return nullptr;
  }
  std::string name =
      json::MemberOr(doc, "name", where.substr(where.find_last_of('/') + 1), "template " + where);
  auto root = GameObject::CreateDetached(name, json::MemberOr(doc, "rect", false, "template " + where));
  std::vector<Pending> pending;
  BuildInto(*root, doc, where, pending);
  // Must follow the complete BuildInto, since Find can only reach objects that exist.
  Resolve(*root, pending, where);
  return root;
}

bool BuildScene(const json::Value& doc, const std::string& where) {
  auto it = doc.find("roots");
  // Checked before anything is built, so a false result means that no object was created.
  if (it == doc.end() || !it->is_array()) return false;
  for (const auto& node : *it) {
    // A root that is no object is left out (Build logs it); the others still load.
    auto tree = Build(node, where);
    // The scene gets a copy, and the detached tree is destroyed at the end of each round. SetName
    // gives the copy the root's own name, whatever Instantiate called it.
    if (tree) Instantiate(*tree)->SetName(tree->name());
  }
  return true;
}

void InstallCloneHook() {
  SetCloneHook([](Component& copy, const CloneMap& map) {
    // Built from the clone map instead of JSON, so the same field lists serve copying, and a field
    // added to a class's list is covered in both cases.
    Fields f(&map);
    ComponentRegistry::VisitFields(copy, f);
  });
}

}  // namespace Templates
}  // namespace platform
