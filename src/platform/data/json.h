#pragma once
// JSON records by field name. A record lists its fields once with BG_RECORD; Read maps a JSON text
// onto it and Write turns it back into text in declaration order.
//
//   struct Prize {
//     int id = 0;
//     std::string title;
//     float amount = 0;
//     BG_RECORD(Prize, id, title, (amount, "amt"))   // (member, "wire key") when they differ
//   };
//   struct BigPrize : Prize {
//     bool shiny = false;
//     BG_RECORD_WITH_BASE(BigPrize, Prize, shiny)     // base fields first, one JSON object
//   };
//   auto prize = json::Read<Prize>(text);            // failure value when the text does not parse
//
// Reading never throws. Per field:
//  - a missing key or null keeps the field's initial value; unknown keys are ignored;
//  - a value of the wrong kind keeps the initial value and logs one warning per record field per
//    process;
//  - int fields take integers in range, floats with no fraction (3.0) and texts that hold such a
//    number (" 42 ", "1e3"); bools take true/false, 0/1 and the texts "true"/"false"/"1"/"0"
//    (any case); float fields take numbers and number texts; text fields take texts, and numbers
//    and bools written as their JSON text;
//  - enums take a value name (exact, else any case) or a number / number text; enums without
//    BG_ENUM names take numbers only;
//  - records take objects; lists take arrays, an unusable element becomes a default element (for
//    lists of pointers it is left out); maps take objects, an entry whose key does not convert is
//    left out; optional fields get a value when one is read;
//  - polymorphic pointers (BG_POLYMORPHIC) pick their class by the discriminator key; an unknown
//    kind is read as the base when the base is concrete, else left out;
//  - nesting deeper than kMaxDepth counts as the wrong kind.
// A root that is not the kind T needs (an array for a record, say) is a failure like bad text.
//
// Writing: records as objects in declaration order, floats and doubles as their shortest text that
// reads back to the same value (0.1f is written 0.1), non-finite numbers as null, enums with
// BG_ENUM by name (BG_ENUM_AS_NUMBER: by number), empty pointers and optionals as null, maps with
// their keys as text, invalid UTF-8 in texts replaced by U+FFFD.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform::json {

// The document model: member order is kept as read.
using Value = nlohmann::ordered_json;

inline constexpr int kMaxDepth = 128;
// Parse refuses text nested deeper than this: deeper documents are hostile, and the library's
// copy, compare and dump recurse once per level.
inline constexpr int kMaxParseDepth = 512;

template <class T>
struct Parsed {
  std::optional<T> value;
  std::string error;  // why there is no value

  explicit operator bool() const { return value.has_value(); }
  T& operator*() { return *value; }
  const T& operator*() const { return *value; }
  T* operator->() { return &*value; }
  const T* operator->() const { return &*value; }
};

// Parses text into a document; the failure value carries the parser's message. Nesting deeper than
// kMaxParseDepth is a failure.
Parsed<Value> Parse(std::string_view text);

// One member of a node of an asset (template, scene, clip, sheet), read leniently: a missing or
// null member keeps `out`; so does a value of another kind, with one warning that starts with
// `where`. True when `out` was set. Texts take texts, bools booleans, ints whole numbers in range,
// floats numbers in range.
bool ReadMember(const Value& node, std::string_view key, std::string& out, std::string_view where);
bool ReadMember(const Value& node, std::string_view key, bool& out, std::string_view where);
bool ReadMember(const Value& node, std::string_view key, int& out, std::string_view where);
bool ReadMember(const Value& node, std::string_view key, float& out, std::string_view where);
// The member, or `fallback` when it is missing or unusable (with the same warning).
template <class T>
T MemberOr(const Value& node, std::string_view key, T fallback, std::string_view where) {
  ReadMember(node, key, fallback, where);
  return fallback;
}
// The member, or null when it is missing or null (or `node` is no object).
const Value* FindMember(const Value& node, std::string_view key);
// The warning ReadMember gives, for readers of other kinds.
void WarnMember(std::string_view where, std::string_view key, std::string_view expected, const Value& got);
// The number as a float; nullopt when it is not a number or lies outside the float range.
std::optional<float> FloatOf(const Value& v);

// At most about `limit` bytes of a value's one-line text, for log lines; never recursive, so it
// is safe on any document.
std::string Excerpt(const Value& v, std::size_t limit = 60);

template <class C, class M>
struct Field {
  M C::*member;
  std::string_view key;
};
template <class C, class M>
constexpr Field<C, M> MakeField(M C::*member, std::string_view key) {
  return {member, key};
}

template <class E>
struct EnumEntry {
  E value;
  std::string_view name;
};

}  // namespace platform::json

// The templates and traits behind Read and Write.
#include "platform/data/json_detail.h"  // IWYU pragma: export

namespace platform::json {

// Maps a document onto `out`, keeping the initial value of every field the document does not give.
// False (with one warning) when the value is not of the kind T needs; null counts as usable.
template <class T>
bool FromValue(const Value& v, T& out) {
  return detail::ReadValue(v, out, detail::Where{"", "(root)"}, 0);
}

// Maps a text onto `out`. False, with `out` untouched and a warning logged, when the text does not
// parse or its root is not the kind T needs.
template <class T>
bool ReadInto(std::string_view text, T& out, std::string* error = nullptr);

// A default-constructed T with the text's fields, or the failure value.
template <class T>
Parsed<T> Read(std::string_view text) {
  Parsed<T> result;
  result.value.emplace();
  if (!ReadInto(text, *result.value, &result.error)) result.value.reset();
  return result;
}

// Text of a value; indent < 0 writes one line, else pretty-prints with that many spaces.
template <class T>
std::string Write(const T& value, int indent = -1) {
  detail::Writer w(indent);
  detail::WriteValue(w, value);
  return w.Take();
}

// A document of a value (through its text, so floats keep their short form).
template <class T>
Value ToValue(const T& value) {
  auto parsed = Parse(Write(value));
  return parsed ? std::move(*parsed.value) : Value();
}

bool ReportRootMismatch(std::string_view expected, const Value& got, std::string* error);

template <class T>
bool ReadInto(std::string_view text, T& out, std::string* error) {
  auto doc = Parse(text);
  if (!doc) {
    if (error) *error = doc.error;
    return false;
  }
  if (!detail::RootMatches<T>(*doc)) return ReportRootMismatch(detail::KindName<T>(), *doc, error);
  FromValue(*doc, out);
  return true;
}

}  // namespace platform::json

// ---- Field-list macros ----------------------------------------------------------------------

#define BG_JSON_PARENS ()
#define BG_JSON_EXPAND(...) BG_JSON_EXPAND4(BG_JSON_EXPAND4(BG_JSON_EXPAND4(BG_JSON_EXPAND4(__VA_ARGS__))))
#define BG_JSON_EXPAND4(...) BG_JSON_EXPAND3(BG_JSON_EXPAND3(BG_JSON_EXPAND3(BG_JSON_EXPAND3(__VA_ARGS__))))
#define BG_JSON_EXPAND3(...) BG_JSON_EXPAND2(BG_JSON_EXPAND2(BG_JSON_EXPAND2(BG_JSON_EXPAND2(__VA_ARGS__))))
#define BG_JSON_EXPAND2(...) BG_JSON_EXPAND1(BG_JSON_EXPAND1(BG_JSON_EXPAND1(BG_JSON_EXPAND1(__VA_ARGS__))))
#define BG_JSON_EXPAND1(...) __VA_ARGS__
// Applies m to each argument, separated by commas.
#define BG_JSON_FOR_EACH(m, ...) __VA_OPT__(BG_JSON_EXPAND(BG_JSON_FOR_EACH_STEP(m, __VA_ARGS__)))
#define BG_JSON_FOR_EACH_STEP(m, a, ...) \
  m(a) __VA_OPT__(, BG_JSON_FOR_EACH_AGAIN BG_JSON_PARENS(m, __VA_ARGS__))
#define BG_JSON_FOR_EACH_AGAIN() BG_JSON_FOR_EACH_STEP

#define BG_JSON_CAT(a, b) BG_JSON_CAT_(a, b)
#define BG_JSON_CAT_(a, b) a##b
#define BG_JSON_SECOND(a, b, ...) b
#define BG_JSON_IS_PAREN(x) BG_JSON_IS_PAREN_(BG_JSON_PROBE x)
#define BG_JSON_IS_PAREN_(...) BG_JSON_SECOND(__VA_ARGS__, 0, )
#define BG_JSON_PROBE(...) ~, 1
#define BG_JSON_IF_0(t, f) f
#define BG_JSON_IF_1(t, f) t

// One field: `name` or `(name, "wire key")`.
#define BG_JSON_FIELD(f) \
  BG_JSON_CAT(BG_JSON_IF_, BG_JSON_IS_PAREN(f))(BG_JSON_FIELD_KEYED, BG_JSON_FIELD_PLAIN)(f)
#define BG_JSON_FIELD_PLAIN(name) ::platform::json::MakeField(&BgSelf::name, #name)
#define BG_JSON_FIELD_KEYED(f) BG_JSON_FIELD_KEYED_ f
#define BG_JSON_FIELD_KEYED_(name, key) ::platform::json::MakeField(&BgSelf::name, key)

// Inside a record's class body: lists its fields once, in the order they are written.
#define BG_RECORD(Type, ...)                                              \
  static constexpr std::string_view BgName() {                            \
    return #Type;                                                         \
  }                                                                       \
  static constexpr auto BgFields() {                                      \
    using BgSelf = Type;                                                  \
    return std::make_tuple(BG_JSON_FOR_EACH(BG_JSON_FIELD, __VA_ARGS__)); \
  }

// Inside a derived record's class body: the base record's fields come first.
#define BG_RECORD_WITH_BASE(Type, Base, ...)                                              \
  static constexpr std::string_view BgName() {                                            \
    return #Type;                                                                         \
  }                                                                                       \
  static constexpr auto BgFields() {                                                      \
    using BgSelf = Type;                                                                  \
    return std::tuple_cat(::platform::json::detail::FieldsOf<Base>(),                     \
                          std::make_tuple(BG_JSON_FOR_EACH(BG_JSON_FIELD, __VA_ARGS__))); \
  }

// At namespace scope, in the type's namespace: the field list of a type whose body cannot change.
#define BG_RECORD_OUTSIDE(Type, ...)                                      \
  [[maybe_unused]] inline constexpr std::string_view BgNameOf(Type*) {    \
    return #Type;                                                         \
  }                                                                       \
  [[maybe_unused]] inline constexpr auto BgFieldsOf(Type*) {              \
    using BgSelf = Type;                                                  \
    return std::make_tuple(BG_JSON_FOR_EACH(BG_JSON_FIELD, __VA_ARGS__)); \
  }

#define BG_JSON_ENUM_ENTRY(name)        \
  ::platform::json::EnumEntry<BgEnum> { \
    BgEnum::name, #name                 \
  }
#define BG_JSON_ENUM(E, names, ...)                                       \
  [[maybe_unused]] inline constexpr auto BgEnumEntries(E*) {              \
    using BgEnum = E;                                                     \
    return std::array{BG_JSON_FOR_EACH(BG_JSON_ENUM_ENTRY, __VA_ARGS__)}; \
  }                                                                       \
  [[maybe_unused]] inline constexpr bool BgEnumWritesNames(E*) {          \
    return names;                                                         \
  }

// At namespace scope, in the enum's namespace (for an enum inside a class, the class's namespace,
// with the qualified name): the value names. BG_ENUM writes names, BG_ENUM_AS_NUMBER numbers; both
// read either.
#define BG_ENUM(E, ...) BG_JSON_ENUM(E, true, __VA_ARGS__)
#define BG_ENUM_AS_NUMBER(E, ...) BG_JSON_ENUM(E, false, __VA_ARGS__)

// At namespace scope, in Base's namespace, after the derived records: the classes that pointers to
// Base may hold, chosen by the discriminator member `key`; each entry is (Derived, "kind name").
// A discriminator that is a number matches the name with its decimal text. Base needs a virtual
// destructor.
#define BG_JSON_POLY_KIND(entry) BG_JSON_POLY_KIND_ entry
#define BG_JSON_POLY_KIND_(Derived, name) Registry::template Of<Derived>(name, bgKey)
#define BG_POLYMORPHIC(Base, key, ...)                                                         \
  [[maybe_unused]] inline const ::platform::json::PolyRegistry<Base>& BgPolyRegistry(Base*) {  \
    using Registry = ::platform::json::PolyRegistry<Base>;                                     \
    static constexpr std::string_view bgKey = key;                                             \
    static const Registry registry(bgKey, {BG_JSON_FOR_EACH(BG_JSON_POLY_KIND, __VA_ARGS__)}); \
    return registry;                                                                           \
  }
