#pragma once
// Values that cross the Java bridge: typed arguments and returns of static calls, the errors a call
// can end in, and the JNI signatures the Java side looks methods up by.
//
// Arguments: text (null allowed), 32-bit and 64-bit integers, float, double, bool, text arrays and
// object references handed out by the Java side (the activity). Returns: void, text (null allowed),
// int, long, float, double, bool, object.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

enum class JavaType { Void, String, Int, Long, Float, Double, Bool, StringArray, Object };

std::string_view JavaTypeName(JavaType type);

// A reference to a Java object, as the Java side hands it out. Id 0 is null.
struct JavaObject {
  std::string className{};
  std::uint64_t id = 0;
  bool IsNull() const { return id == 0; }
  bool operator==(const JavaObject&) const = default;
};

// std::monostate is Java null as an argument, and void or a null reference as a return.
using JavaValue = std::variant<std::monostate, std::string, std::int32_t, std::int64_t, float, double, bool,
                               std::vector<std::string>, JavaObject>;
using JavaArgs = std::vector<JavaValue>;

// The type a value carries; Void for null.
JavaType TypeOf(const JavaValue& value);
// A short readable form for logs and test failures: "abc" as "\"abc\"", 5L, 1.5f, null, ...
std::string Describe(const JavaValue& value);

// One static call as the Java side receives it.
struct JavaStaticCall {
  std::string className{};
  std::string method{};
  JavaArgs args{};
  JavaType returnType = JavaType::Void;
};

// The JNI signature the call asks for, e.g. "(Ljava/lang/String;IJ)Z". A null argument reads as
// java.lang.Object.
std::string JniSignature(const JavaStaticCall& call);
// Whether a Java method of that JNI signature takes the call: same parameter and return types, a
// null argument matching any reference parameter. An empty signature takes every call.
bool SignatureAccepts(std::string_view signature, const JavaStaticCall& call);
// A class name as JNI writes it: "com.a.B" as "Lcom/a/B;".
std::string JniClassName(std::string_view className);

enum class JavaErrorKind { ClassNotFound, MethodNotFound, FieldNotFound, Exception };

// What the engine's bridge would raise: the kind and the Java exception's message.
struct JavaError {
  JavaErrorKind kind = JavaErrorKind::Exception;
  std::string message{};

  static JavaError MissingClass(std::string_view className);
  static JavaError MissingMethod(const JavaStaticCall& call);
  static JavaError MissingField(std::string_view className, std::string_view field, JavaType type);
  static JavaError Thrown(std::string message);
  bool IsMissing() const { return kind != JavaErrorKind::Exception; }
};

// A value, or the error the call ended in.
template <class T>
class JavaResult {
 public:
  JavaResult(T value) : state_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: `return value;`
  // Made in place from what T is made of: a handler may `return true;` for a JavaOutcome.
  template <class U>
  requires(std::is_constructible_v<T, U&&> && !std::is_same_v<std::decay_t<U>, T> &&
           !std::is_same_v<std::decay_t<U>, JavaError>) JavaResult(U&& value)
      : state_(std::in_place_index<0>, std::forward<U>(value)) {}  // NOLINT
  JavaResult(JavaError error)
      : state_(std::in_place_index<1>, std::move(error)) {}  // NOLINT: `return error;`

  bool Ok() const { return state_.index() == 0; }
  explicit operator bool() const { return Ok(); }
  // Throws std::logic_error on a failure: reading a value that is not there is a programming error.
  const T& Value() const {
    if (!Ok()) throw std::logic_error("Java call failed: " + std::get<1>(state_).message);
    return std::get<0>(state_);
  }
  // The value, or `fallback` on a failure (the bridge's false, 0 or no text).
  T ValueOr(T fallback) const { return Ok() ? std::get<0>(state_) : std::move(fallback); }
  // Meaningful only on a failure.
  const JavaError& Error() const {
    static const JavaError none{};
    return Ok() ? none : std::get<1>(state_);
  }

 private:
  std::variant<T, JavaError> state_;
};

using JavaOutcome = JavaResult<JavaValue>;

// The C++ type a typed call returns for each Java return type; text is optional (Java null).
template <class R>
struct JavaReturn;
template <>
struct JavaReturn<void> {
  using type = std::monostate;
  static constexpr JavaType kType = JavaType::Void;
};
template <>
struct JavaReturn<std::string> {
  using type = std::optional<std::string>;
  static constexpr JavaType kType = JavaType::String;
};
template <>
struct JavaReturn<std::int32_t> {
  using type = std::int32_t;
  static constexpr JavaType kType = JavaType::Int;
};
template <>
struct JavaReturn<std::int64_t> {
  using type = std::int64_t;
  static constexpr JavaType kType = JavaType::Long;
};
template <>
struct JavaReturn<float> {
  using type = float;
  static constexpr JavaType kType = JavaType::Float;
};
template <>
struct JavaReturn<double> {
  using type = double;
  static constexpr JavaType kType = JavaType::Double;
};
template <>
struct JavaReturn<bool> {
  using type = bool;
  static constexpr JavaType kType = JavaType::Bool;
};
template <>
struct JavaReturn<JavaObject> {
  using type = JavaObject;
  static constexpr JavaType kType = JavaType::Object;
};

}  // namespace platform
