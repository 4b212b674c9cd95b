/*
 * Turns Java bridge values into log text and JNI descriptors, and checks a call against a
 * registered signature. Descriptor maps one type or argument to its JNI form; JniSignature strings
 * these together for a whole call, while SignatureAccepts cuts a signature apart with
 * NextDescriptor and compares it piece by piece. The error factories reuse the same helpers, so a
 * missing method's message shows the signature the call asked for.
 */
#include "platform/java/java_value.h"

#include <cstdio>

namespace platform {
namespace {

// JNI descriptor of a type; null arguments read as java.lang.Object.
std::string Descriptor(JavaType type, const JavaValue* value = nullptr) {
  switch (type) {
    case JavaType::Void:
      // Void with a value is a null argument, which JNI can only see as some reference; without a
      // value it is a void return.
      return value ? "Ljava/lang/Object;" : "V";
    case JavaType::String:
      return "Ljava/lang/String;";
    case JavaType::Int:
      return "I";
    case JavaType::Long:
      return "J";
    case JavaType::Float:
      return "F";
    case JavaType::Double:
      return "D";
    case JavaType::Bool:
      return "Z";
    case JavaType::StringArray:
      return "[Ljava/lang/String;";
    case JavaType::Object:
      if (value) {
        // Only an argument carries a class name. An object return, or an argument with an empty
        // name, falls through to java.lang.Object.
        const auto& o = std::get<JavaObject>(*value);
        if (!o.className.empty()) return JniClassName(o.className);
      }
      return "Ljava/lang/Object;";
  }
  return "V";
}

// Splits one descriptor off the front of `s`; empty when malformed.
std::string_view NextDescriptor(std::string_view& s) {
  // Leading brackets belong to the element type after them: "[Ljava/lang/String;I)V" yields
  // "[Ljava/lang/String;" and leaves "I)V" in `s`.
  std::size_t n = 0;
  while (n < s.size() && s[n] == '[') ++n;
  if (n >= s.size()) return {};
  if (s[n] == 'L') {
    std::size_t semi = s.find(';', n);
    if (semi == std::string_view::npos) return {};
    n = semi + 1;
  } else {
    // Any other character is taken as a one-letter descriptor, ')' included. When a call has more
    // arguments than the signature, the ")" that comes back matches no argument and the call is
    // refused.
    ++n;
  }
  std::string_view d = s.substr(0, n);
  s.remove_prefix(n);
  return d;
}

bool IsReference(std::string_view d) {
  return !d.empty() && (d.front() == 'L' || d.front() == '[');
}

}  // namespace

std::string_view JavaTypeName(JavaType type) {
  switch (type) {
    case JavaType::Void:
      return "void";
    case JavaType::String:
      return "String";
    case JavaType::Int:
      return "int";
    case JavaType::Long:
      return "long";
    case JavaType::Float:
      return "float";
    case JavaType::Double:
      return "double";
    case JavaType::Bool:
      return "boolean";
    case JavaType::StringArray:
      return "String[]";
    case JavaType::Object:
      return "Object";
  }
  return "void";
}

JavaType TypeOf(const JavaValue& value) {
  // Looked up by variant index, so the order must stay that of the alternatives in JavaValue; a
  // type added there needs its entry at the same place here.
  static constexpr JavaType kByIndex[] = {JavaType::Void, JavaType::String,      JavaType::Int,
                                          JavaType::Long, JavaType::Float,       JavaType::Double,
                                          JavaType::Bool, JavaType::StringArray, JavaType::Object};
  return kByIndex[value.index()];
}

std::string Describe(const JavaValue& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(std::int32_t i) const { return std::to_string(i); }
    std::string operator()(std::int64_t l) const { return std::to_string(l) + "L"; }
    std::string operator()(float f) const {
      char buf[32];
      // %g keeps six significant digits and drops trailing zeros, so 1.5 prints as 1.5f and 2.0 as
      // 2f.
      std::snprintf(buf, sizeof buf, "%gf", static_cast<double>(f));
      return buf;
    }
    std::string operator()(double d) const {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%g", d);
      return buf;
    }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(const std::vector<std::string>& a) const {
      std::string out = "[";
      for (std::size_t i = 0; i < a.size(); ++i) out += (i ? ", \"" : "\"") + a[i] + "\"";
      return out + "]";
    }
    std::string operator()(const JavaObject& o) const {
      return o.IsNull() ? "null" : o.className + "@" + std::to_string(o.id);
    }
  };
  return std::visit(Visitor{}, value);
}

std::string JniClassName(std::string_view className) {
  std::string out = "L";
  for (char c : className) out += c == '.' ? '/' : c;
  return out + ";";
}

std::string JniSignature(const JavaStaticCall& call) {
  std::string sig = "(";
  for (const JavaValue& a : call.args) sig += Descriptor(TypeOf(a), &a);
  return sig + ")" + Descriptor(call.returnType);
}

bool SignatureAccepts(std::string_view signature, const JavaStaticCall& call) {
  if (signature.empty()) return true;
  if (signature.front() != '(') return false;
  signature.remove_prefix(1);
  // Each argument consumes one descriptor, so only ")" and the return type may remain after the
  // loop. With "(IJ)Z" and a single int argument "J)Z" is left, and the check for ')' refuses the
  // call.
  for (const JavaValue& a : call.args) {
    std::string_view want = NextDescriptor(signature);
    if (want.empty()) return false;
    bool isNull = std::holds_alternative<std::monostate>(a);
    if (isNull) {
      if (!IsReference(want)) return false;
    } else if (std::holds_alternative<JavaObject>(a)) {
      // Any object parameter: the class hierarchy (activity as context) is not modelled.
      if (want.front() != 'L' || want == "Ljava/lang/String;") return false;
    } else if (want != Descriptor(TypeOf(a), &a)) {
      return false;
    }
  }
  if (signature.empty() || signature.front() != ')') return false;
  signature.remove_prefix(1);
  // Descriptor gets no value here, so an object return matches only a signature that ends in
  // Ljava/lang/Object; and not one naming a concrete class.
  return signature == Descriptor(call.returnType);
}

JavaError JavaError::MissingClass(std::string_view className) {
  return {JavaErrorKind::ClassNotFound, "java.lang.ClassNotFoundException: " + std::string(className)};
}

JavaError JavaError::MissingMethod(const JavaStaticCall& call) {
  return {JavaErrorKind::MethodNotFound, "java.lang.NoSuchMethodError: no static method with name='" +
                                             call.method + "' signature='" + JniSignature(call) +
                                             "' in class " + JniClassName(call.className)};
}

JavaError JavaError::MissingField(std::string_view className, std::string_view field, JavaType type) {
  return {JavaErrorKind::FieldNotFound, "java.lang.NoSuchFieldError: no \"" + Descriptor(type) +
                                            "\" field \"" + std::string(field) + "\" in class " +
                                            JniClassName(className)};
}

JavaError JavaError::Thrown(std::string message) {
  return {JavaErrorKind::Exception, std::move(message)};
}

}  // namespace platform
