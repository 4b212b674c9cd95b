#pragma once
// The Java bridge's static calls, as the Android implementation of the platform interface makes
// them, and the process-wide Java side that answers them.
//
//   JavaClass utils("com.example.Utils");
//   JavaResult<bool> shown = utils.CallStatic<bool>("ShowNativeAd", {pageName});
//   if (!shown) Log::Warning("ShowNativeAd failed: " + shown.Error().message);
//
// A call fails as the engine's bridge does when the class, the method (by name and JNI signature)
// or the field is missing, or when the Java side throws; the caller logs and returns false, 0 or
// no text. Two Java sides plug in: the simulated Android side (the desktop default) and the
// scriptable fake for tests. Everything here runs on the main thread.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/java/java_value.h"

namespace platform {

class JavaSide {
 public:
  virtual ~JavaSide() = default;

  // Whether the class is known (the bridge's class lookup).
  virtual bool HasClass(std::string_view className) = 0;
  // Runs a static method, or fails as a missing class or method; the returned value's type must be
  // call.returnType (null for void, or for a null text or object).
  virtual JavaOutcome CallStatic(const JavaStaticCall& call) = 0;
  // Reads a static field of the given type.
  virtual JavaOutcome GetStatic(std::string_view className, std::string_view field, JavaType type) = 0;
  // Once a frame in the network phase, before queued messages are delivered: the side's own timers.
  virtual void OnFrame(float /*unscaledSeconds*/) {}

  // The side the bridge calls: the one set last, or the simulated Android side with no operations.
  static JavaSide& Current();
  // Null restores the default.
  static void SetCurrent(std::shared_ptr<JavaSide> side);
  static std::shared_ptr<JavaSide> CurrentShared();
  // A fresh default side (the simulated Android side; java_side_default.cpp).
  static std::shared_ptr<JavaSide> MakeDefault();
};

// Makes a side current for a scope and restores the previous one; for tests.
class ScopedJavaSide {
 public:
  explicit ScopedJavaSide(std::shared_ptr<JavaSide> side);
  ~ScopedJavaSide();
  ScopedJavaSide(const ScopedJavaSide&) = delete;
  ScopedJavaSide& operator=(const ScopedJavaSide&) = delete;

 private:
  std::shared_ptr<JavaSide> previous_;
};

// A Java class by name on the current Java side.
class JavaClass {
 public:
  explicit JavaClass(std::string name) : name_(std::move(name)) {}
  // The class, or ClassNotFound as the engine's bridge raises it when the class is constructed.
  static JavaResult<JavaClass> Find(std::string name);

  const std::string& name() const { return name_; }

  // Calls a static method with the arguments in order. R is void, std::string (returned as an
  // optional: Java null), std::int32_t, std::int64_t, float, double, bool or JavaObject.
  template <class R = void>
  JavaResult<typename JavaReturn<R>::type> CallStatic(std::string_view method, JavaArgs args = {}) const {
    JavaOutcome out = Call(method, std::move(args), JavaReturn<R>::kType);
    if (!out) return out.Error();
    return Unpack<R>(out.Value());
  }

  template <class R>
  JavaResult<typename JavaReturn<R>::type> GetStatic(std::string_view field) const {
    JavaOutcome out = JavaSide::Current().GetStatic(name_, field, JavaReturn<R>::kType);
    if (!out) return out.Error();
    return Unpack<R>(out.Value());
  }

 private:
  JavaOutcome Call(std::string_view method, JavaArgs args, JavaType returnType) const;

  template <class R>
  static typename JavaReturn<R>::type Unpack(const JavaValue& v) {
    using T = typename JavaReturn<R>::type;
    if constexpr (std::is_same_v<R, void>) {
      return std::monostate{};
    } else if constexpr (std::is_same_v<R, std::string>) {
      if (const auto* s = std::get_if<std::string>(&v)) return T(*s);
      return T();
    } else if constexpr (std::is_same_v<R, JavaObject>) {
      if (const auto* o = std::get_if<JavaObject>(&v)) return *o;
      return JavaObject{};
    } else {
      if (const auto* x = std::get_if<R>(&v)) return *x;
      return T{};
    }
  }

  std::string name_;
};

}  // namespace platform
