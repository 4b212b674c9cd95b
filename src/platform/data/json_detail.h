/*
 * Converts between JSON values and C++ types, picking the code for a type at compile time with if
 * constexpr chains. Reading starts in ReadValue, which hands records to ReadFields; that looks up
 * a member name in a per-record table and calls ReadValue again on the matching field. Writing
 * mirrors this: WriteValue and WriteFields recurse over the value and feed a Writer, which
 * collects the text. A JSON value of the wrong kind leaves its target as it was and is reported
 * through WarnOnce. The depth argument grows on the way down so that reading stops at kMaxDepth.
 */
#pragma once
// The templates and traits behind json.h: text output, value conversions per kind, records,
// enums, containers, pointers and polymorphic lists. Included by json.h, after its types; record
// code includes json.h.
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/ordered_map.h"
#include "platform/text/ascii.h"

namespace platform::json {

namespace detail {

// Where a value sits, for warnings.
struct Where {
  // Both are views, so the names must outlive the Where. ReadFieldAt fills them from the record's
  // compile-time name and key.
  std::string_view record;
  std::string_view field;
};

// Logs "expected X" for this record field, once per process.
void WarnOnce(const Where& where, std::string_view expected, const Value& got);
void WarnOnce(const Where& where, std::string_view message);
// Forgets which fields have warned (tests).
void ResetWarnings();

// ReadInteger tries unsigned, then signed, then double, so a parser has to return empty for text
// it cannot take whole. If ParseUInt accepted the leading 1 of "1.5", the later parsers would not
// get their turn.
std::optional<std::int64_t> ParseInt(std::string_view text);
std::optional<std::uint64_t> ParseUInt(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::string NumberText(double v);
// Nesting depth of a document, counted without recursion; stops counting past `limit`.
std::size_t DepthOf(const Value& v, std::size_t limit);

// Text output.
class Writer {
 public:
  explicit Writer(int indent) : indent_(indent) {}
  void Raw(std::string_view s) { out_.append(s); }
  void Char(char c) { out_.push_back(c); }
  void String(std::string_view s);
  void Int(std::int64_t v);
  void UInt(std::uint64_t v);
  void Float(float v);
  void Double(double v);
  void Bool(bool v) { Raw(v ? "true" : "false"); }
  void Null() { Raw("null"); }
  void Document(const Value& v);
  // Containers: Open, then Item (or Key) before each element, then Close.
  void Open(char bracket);
  void Item();
  void Key(std::string_view key);
  void Close(char bracket);
  // Moves the text out, so call it once, after the last Close.
  std::string Take() { return std::move(out_); }

 private:
  void Newline();
  std::string out_;
  int indent_;
  int level_ = 0;
  std::vector<bool> first_;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
// Gives the map specialisations below their Key and Mapped names. The primary IsMap has neither,
// so code that names them for another type does not compile.
template <class K, class V>
struct MapOf : std::true_type {
  using Key = K;
  using Mapped = V;
};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : MapOf<K, V> {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : MapOf<K, V> {};
template <class K, class V, class H>
struct IsMap<platform::OrderedMap<K, V, H>> : MapOf<K, V> {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct PointerTraits {
  static constexpr bool value = false;
};
// Matches the default deleter alone; a unique_ptr with a custom one falls back to the primary
// template and is not treated as a pointer here.
template <class T>
struct PointerTraits<std::unique_ptr<T>> {
  static constexpr bool value = true;
  using element = T;
  // ReadValue builds the pointee as a unique_ptr whatever the field holds; Adopt turns that into
  // the field's own pointer type.
  static std::unique_ptr<T> Adopt(std::unique_ptr<T> p) { return p; }
};
template <class T>
struct PointerTraits<std::shared_ptr<T>> {
  static constexpr bool value = true;
  using element = T;
  static std::shared_ptr<T> Adopt(std::unique_ptr<T> p) { return std::shared_ptr<T>(std::move(p)); }
};

template <class T>
concept IntrusiveRecord = requires {
  T::BgFields();
};
// The call is unqualified, so argument-dependent lookup finds BgFieldsOf in the namespace of T.
// NamedEnum and Polymorphic find their functions the same way.
template <class T>
concept OutsideRecord = requires(T* p) {
  BgFieldsOf(p);
};
template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(T* p) {
  BgEnumEntries(p);
};
template <class T>
concept Polymorphic = requires(T* p) {
  BgPolyRegistry(p);
};

}  // namespace detail

template <class T>
concept Record = detail::IntrusiveRecord<T> || detail::OutsideRecord<T>;

namespace detail {

// Returns a tuple of entries with a key and a member pointer. It must be usable in constant
// expressions, because ReadFieldAt takes its entry from it at compile time. The null pointer
// merely selects the overload.
template <class T>
constexpr auto FieldsOf() {
  if constexpr (IntrusiveRecord<T>) {
    return T::BgFields();
  } else {
    return BgFieldsOf(static_cast<T*>(nullptr));
  }
}
template <class T>
constexpr std::string_view RecordName() {
  if constexpr (IntrusiveRecord<T>) {
    return T::BgName();
  } else {
    return BgNameOf(static_cast<T*>(nullptr));
  }
}
// Affects writing alone: ReadEnum accepts names and numbers whatever this says.
template <class E>
constexpr bool EnumWritesNames() {
  if constexpr (NamedEnum<E>) {
    return BgEnumWritesNames(static_cast<E*>(nullptr));
  } else {
    return false;
  }
}

// Declared ahead because the templates call each other in a circle: ReadValue, ReadFields,
// ReadFieldAt, ReadValue. The result is false when the value was refused; null counts as success,
// and so does an optional or a pointer whose content failed and has already warned.
template <class T>
bool ReadValue(const Value& v, T& out, const Where& where, int depth);
template <class T>
void WriteValue(Writer& w, const T& value);
template <Record T>
void ReadFields(const Value& object, T& out, int depth);
template <Record T>
void WriteFields(Writer& w, const T& value);

template <class T>
constexpr std::string_view KindName() {
  // bool is an integral type too, so it has to be tested before is_integral_v.
  if constexpr (std::is_same_v<T, bool>) {
    return "a bool";
  } else if constexpr (std::is_enum_v<T>) {
    return "an enum value";
  } else if constexpr (std::is_integral_v<T>) {
    return "an integer";
  } else if constexpr (std::is_floating_point_v<T>) {
    return "a number";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "a text";
  } else if constexpr (IsVector<T>::value) {
    return "a list";
  } else {
    return "an object";
  }
}

template <class I>
bool ReadInteger(const Value& v, I& out) {
  using L = std::numeric_limits<I>;
  auto fitsSigned = [&](std::int64_t x) {
    if constexpr (std::is_signed_v<I>) {
      return x >= static_cast<std::int64_t>(L::min()) && x <= static_cast<std::int64_t>(L::max());
    } else {
      // The sign is tested first; otherwise the cast would turn -1 into the largest 64-bit value.
      return x >= 0 && static_cast<std::uint64_t>(x) <= static_cast<std::uint64_t>(L::max());
    }
  };
  auto fitsUnsigned = [&](std::uint64_t x) { return x <= static_cast<std::uint64_t>(L::max()); };
  auto fromDouble = [&](double d) {
    // Integral values only; the bounds are powers of two, so the comparisons are exact.
    if (!std::isfinite(d) || d != std::trunc(d)) return false;
    // Negative zero is not below 0, so it takes the unsigned path and gives 0.
    if (d < 0) {
      // Converting a double outside the integer's range is undefined behaviour, so the bound has
      // to be checked before the cast.
      if (d < -9223372036854775808.0) return false;
      auto x = static_cast<std::int64_t>(d);
      if (!fitsSigned(x)) return false;
      out = static_cast<I>(x);
      return true;
    }
    // Uses >= because 2^64 itself no longer fits, while the nearest double below it does.
    if (d >= 18446744073709551616.0) return false;
    auto x = static_cast<std::uint64_t>(d);
    if (!fitsUnsigned(x)) return false;
    out = static_cast<I>(x);
    return true;
  };
  // Must come before the signed test: is_number_integer is also true for unsigned values, and
  // reading 18446744073709551615 as signed would give -1.
  if (v.is_number_unsigned()) {
    auto x = v.get<std::uint64_t>();
    if (!fitsUnsigned(x)) return false;
    out = static_cast<I>(x);
    return true;
  }
  if (v.is_number_integer()) {
    auto x = v.get<std::int64_t>();
    if (!fitsSigned(x)) return false;
    out = static_cast<I>(x);
    return true;
  }
  if (v.is_number_float()) return fromDouble(v.get<double>());
  if (v.is_string()) {
    std::string_view s = text::Trim(v.get_ref<const std::string&>());
    if (auto u = ParseUInt(s)) {
      // A number that parses but does not fit is refused at once, without trying the other
      // parsers.
      if (!fitsUnsigned(*u)) return false;
      out = static_cast<I>(*u);
      return true;
    }
    if (auto i = ParseInt(s)) {
      if (!fitsSigned(*i)) return false;
      out = static_cast<I>(*i);
      return true;
    }
    if (auto d = ParseDouble(s)) return fromDouble(*d);
  }
  return false;
}

// Searches the whole table for an exact match before ignoring case, so entries named "On" and "ON"
// keep their own values. In the second pass the first match in table order wins.
template <class E>
bool EnumFromName(std::string_view name, E& out) {
  if constexpr (NamedEnum<E>) {
    constexpr auto entries = BgEnumEntries(static_cast<E*>(nullptr));
    for (const auto& e : entries) {
      if (e.name == name) {
        out = e.value;
        return true;
      }
    }
    for (const auto& e : entries) {
      if (text::EqualsIgnoreCase(e.name, name)) {
        out = e.value;
        return true;
      }
    }
  }
  return false;
}

// When several names share a value, the first in the table is the one written; the others still
// work for reading. Empty means no entry, and the callers then write the number.
template <class E>
std::optional<std::string_view> EnumName(E value) {
  if constexpr (NamedEnum<E>) {
    constexpr auto entries = BgEnumEntries(static_cast<E*>(nullptr));
    for (const auto& e : entries) {
      if (e.value == value) return e.name;
    }
  }
  return std::nullopt;
}

// Tries a text as a name first and then as a number, so "3" works as well as 3. The number is not
// compared with the entries: a value without a name is written as a number and has to read back.
template <class E>
bool ReadEnum(const Value& v, E& out) {
  using U = std::underlying_type_t<E>;
  if (v.is_string() && EnumFromName(text::Trim(v.get_ref<const std::string&>()), out)) return true;
  U number{};
  if (!ReadInteger(v, number)) return false;
  out = static_cast<E>(number);
  return true;
}

// Converts an object member name into a map key.
template <class K>
bool KeyFromText(const std::string& text, K& out) {
  if constexpr (std::is_same_v<K, std::string>) {
    out = text;
    return true;
  } else if constexpr (std::is_enum_v<K>) {
    // Wrapping the name in a Value reuses the conversions for string values, so the member name
    // "7" becomes the integer key 7.
    return ReadEnum(Value(text), out);
  } else if constexpr (std::is_integral_v<K> && !std::is_same_v<K, bool>) {
    return ReadInteger(Value(text), out);
  } else {
    static_assert(sizeof(K) == 0, "map keys must be texts, integers or enums");
  }
}

template <class K>
std::string KeyText(const K& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    return key;
  } else if constexpr (std::is_enum_v<K>) {
    if constexpr (EnumWritesNames<K>()) {
      if (auto name = EnumName(key)) return std::string(*name);
    }
    // std::to_string promotes one-byte types to int, so 65 is written as "65" and not as a letter.
    return std::to_string(static_cast<std::underlying_type_t<K>>(key));
  } else {
    return std::to_string(key);
  }
}

// Uses Set where the map offers it and insert_or_assign otherwise. Different member names can
// convert to one key, such as "7" and " 7" for an integer map; with insert_or_assign the entry
// visited later wins.
template <class M>
void MapAssign(M& map, typename IsMap<M>::Key key, typename IsMap<M>::Mapped value) {
  if constexpr (requires { map.Set(key, std::move(value)); }) {
    map.Set(key, std::move(value));
  } else {
    map.insert_or_assign(std::move(key), std::move(value));
  }
}

// One row of a registry. The functions hide the derived class behind Base, so the registry can
// create, read and write it without naming its type.
template <class Base>
struct PolyKind {
  // A view: the text must live as long as the registry.
  std::string_view name;
  std::type_index type;
  std::unique_ptr<Base> (*create)();
  // The object must really be of this row's class, because the functions made in Of downcast with
  // an unchecked static_cast.
  void (*read)(const Value&, Base&, int depth);
  void (*writeFields)(Writer&, const Base&);
  bool hasKeyField;  // the record writes the discriminator itself
};

template <Record T>
bool HasFieldKey(std::string_view key) {
  bool found = false;
  std::apply([&](const auto&... f) { ((found = found || f.key == key), ...); }, FieldsOf<T>());
  return found;
}

}  // namespace detail

// The classes that a polymorphic pointer (or list of them) may hold; see BG_POLYMORPHIC.
template <class Base>
class PolyRegistry {
 public:
  using Kind = detail::PolyKind<Base>;

  // Derived must be a record with a default constructor. The created object is owned and deleted
  // through a Base pointer, so Base needs a virtual destructor.
  template <class Derived>
  static Kind Of(std::string_view name, std::string_view key) {
    return Kind{
        name,
        std::type_index(typeid(Derived)),
        []() -> std::unique_ptr<Base> { return std::make_unique<Derived>(); },
        [](const Value& v, Base& b, int depth) { detail::ReadFields(v, static_cast<Derived&>(b), depth); },
        [](detail::Writer& w, const Base& b) { detail::WriteFields(w, static_cast<const Derived&>(b)); },
        detail::HasFieldKey<Derived>(key)};
  }

  PolyRegistry(std::string_view key, std::vector<Kind> kinds) : key_(key), kinds_(std::move(kinds)) {}

  std::string_view Key() const { return key_; }
  // The pointer points into kinds_ and is valid as long as the registry. If a name occurs twice,
  // the first row wins.
  const Kind* ByName(std::string_view name) const {
    for (const auto& k : kinds_) {
      if (k.name == name) return &k;
    }
    return nullptr;
  }
  // Compares exact types: a class derived from a listed one is not found.
  const Kind* ByType(std::type_index type) const {
    for (const auto& k : kinds_) {
      if (k.type == type) return &k;
    }
    return nullptr;
  }

 private:
  std::string_view key_;
  std::vector<Kind> kinds_;
};

namespace detail {

// Hands on a reference, so BgPolyRegistry has to return an object that outlives the call, such as
// a static.
template <class Base>
const PolyRegistry<Base>& RegistryOf() {
  return BgPolyRegistry(static_cast<Base*>(nullptr));
}

// Reads one element of a polymorphic pointer; null when it cannot be made.
template <class Base>
std::unique_ptr<Base> ReadPolymorphic(const Value& v, const Where& where, int depth) {
  const auto& registry = RegistryOf<Base>();
  if (!v.is_object()) {
    WarnOnce(where, "an object", v);
    return nullptr;
  }
  std::string discriminator;
  auto it = v.find(registry.Key());
  if (it != v.end()) {
    if (it->is_string()) {
      discriminator = it->template get<std::string>();
    } else if (it->is_number_integer() || it->is_number_unsigned()) {
      // An integer discriminator is compared by its decimal text, so 3 matches a kind named "3".
      discriminator = it->dump();
    }
  }
  const auto* kind = registry.ByName(discriminator);
  if (!kind) {
    // An unknown or missing kind becomes a plain Base, without a warning, if Base can be created
    // and has fields to read. Otherwise the element is left out.
    if constexpr (!std::is_abstract_v<Base> && std::is_default_constructible_v<Base> && Record<Base>) {
      auto base = std::make_unique<Base>();
      ReadFields(v, *base, depth);
      return base;
    } else {
      WarnOnce(where, "unknown kind '" + discriminator + "' for key '" + std::string(registry.Key()) +
                          "'; element left out");
      return nullptr;
    }
  }
  auto made = kind->create();
  kind->read(v, *made, depth);
  return made;
}

template <class Base>
void WritePolymorphic(Writer& w, const Base& value) {
  const auto& registry = RegistryOf<Base>();
  // Looks up the dynamic type of the object, not Base.
  const auto* kind = registry.ByType(std::type_index(typeid(value)));
  w.Open('{');
  if (!kind) {
    // A class that is not in the registry is written with the fields of Base and no added
    // discriminator, or as an empty object if Base is no record.
    if constexpr (Record<Base>) WriteFields(w, value);
    w.Close('}');
    return;
  }
  // If the class has a field with this key, writeFields writes it; adding it here as well would
  // put the key into the object twice.
  if (!kind->hasKeyField) {
    w.Key(registry.Key());
    w.String(kind->name);
  }
  kind->writeFields(w, value);
  w.Close('}');
}

template <class T>
bool ReadValue(const Value& v, T& out, const Where& where, int depth) {
  // Null means "keep what is there": an optional that holds 5 still holds 5 afterwards, and a
  // pointer is not reset.
  if (v.is_null()) return true;
  if (depth > kMaxDepth) {
    WarnOnce(where, "nested too deeply; value kept");
    return false;
  }
  bool ok = false;
  if constexpr (std::is_same_v<T, bool>) {
    if (v.is_boolean()) {
      out = v.get<bool>();
      ok = true;
    } else if (v.is_number_integer() || v.is_number_unsigned()) {
      // Unsigned values from 2^63 up turn negative here and so fail the test for 0 or 1.
      auto x = v.get<std::int64_t>();
      if (x == 0 || x == 1) {
        out = x == 1;
        ok = true;
      }
    } else if (v.is_string()) {
      std::string_view s = text::Trim(v.get_ref<const std::string&>());
      if (text::EqualsIgnoreCase(s, "true") || s == "1") {
        out = true;
        ok = true;
      } else if (text::EqualsIgnoreCase(s, "false") || s == "0") {
        out = false;
        ok = true;
      }
    }
  } else if constexpr (std::is_enum_v<T>) {
    ok = ReadEnum(v, out);
  } else if constexpr (std::is_integral_v<T>) {
    ok = ReadInteger(v, out);
  } else if constexpr (std::is_floating_point_v<T>) {
    std::optional<double> d;
    if (v.is_number()) {
      d = v.get<double>();
    } else if (v.is_string()) {
      d = ParseDouble(text::Trim(v.get_ref<const std::string&>()));
    }
    if (d) {
      if constexpr (std::is_same_v<T, float>) {
        // A finite double beyond the float range is not a float.
        if (std::isfinite(*d) &&
            (*d > std::numeric_limits<float>::max() || *d < -std::numeric_limits<float>::max())) {
          // Casting such a double to float would be undefined, so 1e300 must not reach the cast
          // below. Infinities and NaN pass.
          d.reset();
        }
      }
    }
    if (d) {
      out = static_cast<T>(*d);
      ok = true;
    }
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (v.is_string()) {
      out = v.get<std::string>();
      ok = true;
    } else if (v.is_number_float()) {
      out = NumberText(v.get<double>());
      ok = true;
    } else if (v.is_number() || v.is_boolean()) {
      // Integers and booleans are taken as their JSON text: 12 gives "12" and true gives "true".
      out = v.dump();
      ok = true;
    }
  } else if constexpr (std::is_same_v<T, Value>) {
    // Cannot wrap, as depth was checked against kMaxDepth above. The document is copied whole, so
    // its own depth has to fit into the levels that are left.
    const auto room = static_cast<std::size_t>(kMaxDepth - depth);
    if (DepthOf(v, room) <= room) {
      out = v;
      ok = true;
    } else {
      WarnOnce(where, "nested too deeply; value kept");
      return false;
    }
  } else if constexpr (Record<T>) {
    if (v.is_object()) {
      // The record counts as read even if some of its fields fail; those have warned with their
      // own names.
      ReadFields(v, out, depth + 1);
      ok = true;
    }
  } else if constexpr (IsOptional<T>::value) {
    using E = typename T::value_type;
    // Starts from the current value, so record fields that the JSON leaves out survive. On failure
    // out is untouched.
    E item = out ? *out : E{};
    if (ReadValue(v, item, where, depth)) out = std::move(item);
    return true;  // the element has warned already
  } else if constexpr (PointerTraits<T>::value) {
    using E = typename PointerTraits<T>::element;
    if constexpr (Polymorphic<E>) {
      auto made = ReadPolymorphic<E>(v, where, depth + 1);
      // A polymorphic object is made anew, and nothing of the old one is carried over. If none can
      // be made, the old pointer stays.
      if (made) out = PointerTraits<T>::Adopt(std::move(made));
      return true;
    } else {
      auto made = std::make_unique<E>();
      // Copies the old object so that fields missing from the JSON keep their values. The result
      // is a new object: other owners of a shared_ptr still see the old one.
      if (out) *made = *out;
      if (ReadValue(v, *made, where, depth)) out = PointerTraits<T>::Adopt(std::move(made));
      return true;
    }
  } else if constexpr (IsVector<T>::value) {
    using E = typename T::value_type;
    if (v.is_array()) {
      // Collected aside and moved in at the end, so the JSON list replaces the old one instead of
      // adding to it.
      T items;
      items.reserve(v.size());
      for (const auto& element : v) {
        if constexpr (PointerTraits<E>::value) {
          E item{};
          ReadValue(element, item, where, depth + 1);
          // Null or unreadable elements are dropped, so later ones move up: three elements with a
          // null in the middle give a list of two.
          if (item) items.push_back(std::move(item));
        } else {
          // Other elements keep their place and fall back to the default value: [1, "x", 3] read
          // as integers gives 1, 0, 3.
          E item{};
          ReadValue(element, item, where, depth + 1);
          items.push_back(std::move(item));
        }
      }
      out = std::move(items);
      ok = true;
    }
  } else if constexpr (IsMap<T>::value) {
    using K = typename IsMap<T>::Key;
    using E = typename IsMap<T>::Mapped;
    if (v.is_object()) {
      T items;
      for (const auto& [name, element] : v.items()) {
        K key{};
        if (!KeyFromText(name, key)) {
          WarnOnce(where, "a map key that converts; entry '" + name + "' left out");
          continue;
        }
        E item{};
        ReadValue(element, item, where, depth + 1);
        if constexpr (PointerTraits<E>::value) {
          // As in lists, an entry whose pointer stayed null is left out.
          if (!item) continue;
        }
        MapAssign(items, std::move(key), std::move(item));
      }
      out = std::move(items);
      ok = true;
    }
  } else {
    static_assert(sizeof(T) == 0, "this type cannot be read from JSON");
  }
  if (!ok) WarnOnce(where, KindName<T>(), v);
  return ok;
}

// Instantiated per field, but with a signature that does not depend on the field's type, so that
// one table can hold them all.
template <Record T, std::size_t I>
bool ReadFieldAt(const Value& v, T& out, int depth) {
  constexpr auto field = std::get<I>(FieldsOf<T>());
  return ReadValue(v, out.*(field.member), Where{RecordName<T>(), field.key}, depth);
}

template <Record T>
struct RecordTable {
  using ReadFn = bool (*)(const Value&, T&, int);
  // The keys are views of the field keys, which must exist for as long as the table.
  std::unordered_map<std::string_view, ReadFn> byKey;
};

template <Record T, std::size_t... I>
RecordTable<T> BuildTable(std::index_sequence<I...>) {
  RecordTable<T> table;
  constexpr auto fields = FieldsOf<T>();
  // If two fields share a key, emplace keeps the first.
  table.byKey.reserve(sizeof...(I));
  (table.byKey.emplace(std::get<I>(fields).key, &ReadFieldAt<T, I>), ...);
  return table;
}

template <Record T>
const RecordTable<T>& TableOf() {
  // Built on the first read of this record type and kept until the program ends; the language
  // makes this initialisation thread-safe.
  static const RecordTable<T> table =
      BuildTable<T>(std::make_index_sequence<std::tuple_size_v<decltype(FieldsOf<T>())>>{});
  return table;
}

template <Record T>
void ReadFields(const Value& object, T& out, int depth) {
  const auto& table = TableOf<T>();
  // Walks the JSON object rather than the record: unknown members are ignored, and fields without
  // a member keep their values.
  for (const auto& [key, value] : object.items()) {
    auto it = table.byKey.find(key);
    if (it != table.byKey.end()) it->second(value, out, depth);
  }
}

// Writes the fields in the order of the tuple, without brackets, so that WritePolymorphic can put
// the discriminator into the same object ahead of them.
template <Record T>
void WriteFields(Writer& w, const T& value) {
  std::apply([&](const auto&... f) { ((w.Key(f.key), WriteValue(w, value.*(f.member))), ...); },
             FieldsOf<T>());
}

template <class T>
void WriteValue(Writer& w, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    w.Bool(value);
  } else if constexpr (std::is_enum_v<T>) {
    if constexpr (EnumWritesNames<T>()) {
      if (auto name = EnumName(value)) {
        w.String(*name);
        return;
      }
    }
    using U = std::underlying_type_t<T>;
    if constexpr (std::is_signed_v<U>) {
      w.Int(static_cast<std::int64_t>(value));
    } else {
      w.UInt(static_cast<std::uint64_t>(value));
    }
  } else if constexpr (std::is_integral_v<T>) {
    if constexpr (std::is_signed_v<T>) {
      w.Int(value);
    } else {
      w.UInt(value);
    }
  } else if constexpr (std::is_same_v<T, float>) {
    w.Float(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    w.Double(static_cast<double>(value));
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    w.String(value);
  } else if constexpr (std::is_same_v<T, Value>) {
    w.Document(value);
  } else if constexpr (Record<T>) {
    w.Open('{');
    WriteFields(w, value);
    w.Close('}');
  } else if constexpr (IsOptional<T>::value) {
    if (value) {
      WriteValue(w, *value);
    } else {
      w.Null();
    }
  } else if constexpr (PointerTraits<T>::value) {
    using E = typename PointerTraits<T>::element;
    if (!value) {
      w.Null();
    } else if constexpr (Polymorphic<E>) {
      WritePolymorphic<E>(w, *value);
    } else {
      WriteValue(w, *value);
    }
  } else if constexpr (IsVector<T>::value) {
    w.Open('[');
    for (const auto& item : value) {
      w.Item();
      // Naming value_type makes the template see a bool for std::vector<bool>, whose iterators may
      // yield a proxy.
      WriteValue(w, static_cast<const typename T::value_type&>(item));
    }
    w.Close(']');
  } else if constexpr (IsMap<T>::value) {
    w.Open('{');
    // An unordered_map comes out in its own iteration order, which the standard leaves open.
    for (const auto& [key, item] : value) {
      w.Key(KeyText(key));
      WriteValue(w, item);
    }
    w.Close('}');
  } else {
    static_assert(sizeof(T) == 0, "this type cannot be written as JSON");
  }
}

// Compares the root's kind alone. For types other than records, maps and vectors it says true,
// whatever the value.
template <class T>
bool RootMatches(const Value& v) {
  if constexpr (Record<T> || IsMap<T>::value) {
    return v.is_object();
  } else if constexpr (IsVector<T>::value) {
    return v.is_array();
  } else {
    return true;
  }
}

}  // namespace detail

}  // namespace platform::json
