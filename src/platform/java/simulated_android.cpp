/*
 * Answers static calls and field reads from in-memory registries. A call passes three gates in
 * order: the class must be known, the class and method pair must be registered, and its signature
 * must accept the call; only then does the handler run. Registering an operation or a static field
 * also makes its class known, so set-up calls can come in any order.
 */
#include "platform/java/simulated_android.h"

#include "platform/core/log.h"

namespace platform {

SimulatedAndroidSide::SimulatedAndroidSide() = default;

SimulatedAndroidSide::SimulatedAndroidSide(std::unique_ptr<AdOverlayView> adView) : ads_(std::move(adView)) {}

void SimulatedAndroidSide::RegisterClass(const std::string& className) {
  classes_.insert(className);
}

void SimulatedAndroidSide::RegisterOperation(const std::string& className, const std::string& method,
                                             Handler handler, std::string jniSignature) {
  classes_.insert(className);
  // The key holds no signature, so a second registration of the same name replaces the first, even
  // with other parameter types.
  operations_[{className, method}] = Operation{std::move(handler), std::move(jniSignature)};
}

bool SimulatedAndroidSide::HasOperation(std::string_view className, std::string_view method) const {
  return operations_.contains(std::pair{std::string(className), std::string(method)});
}

void SimulatedAndroidSide::SetStatic(const std::string& className, const std::string& field,
                                     JavaValue value) {
  classes_.insert(className);
  statics_[{className, field}] = std::move(value);
}

JavaObject SimulatedAndroidSide::NewObject(std::string className) {
  // Ids start at 1, because id 0 reads as null.
  return JavaObject{std::move(className), nextObjectId_++};
}

bool SimulatedAndroidSide::HasClass(std::string_view className) {
  return classes_.contains(className);
}

JavaOutcome SimulatedAndroidSide::CallStatic(const JavaStaticCall& call) {
  if (!HasClass(call.className)) return JavaError::MissingClass(call.className);
  auto it = operations_.find(std::pair{call.className, call.method});
  if (it == operations_.end() || !SignatureAccepts(it->second.signature, call))
    return JavaError::MissingMethod(call);
  // Copied: a handler may replace its own registration.
  Handler handler = it->second.handler;
  // Calling an empty std::function would throw and surface as a Java exception; this check reports
  // a missing method instead.
  if (!handler) return JavaError::MissingMethod(call);
  try {
    return handler(call);
  } catch (const std::exception& e) {
    // What Java code throwing would do to the caller: the call fails with the exception's message.
    return JavaError::Thrown(e.what());
  }
}

JavaOutcome SimulatedAndroidSide::GetStatic(std::string_view className, std::string_view field,
                                            JavaType type) {
  if (!HasClass(className)) return JavaError::MissingClass(className);
  auto it = statics_.find(std::pair{std::string(className), std::string(field)});
  // The stored type must match exactly: an Int field asked for as Long counts as missing.
  if (it == statics_.end() || TypeOf(it->second) != type)
    return JavaError::MissingField(className, field, type);
  return it->second;
}

void SimulatedAndroidSide::OnFrame(float unscaledSeconds) {
  ads_.Advance(unscaledSeconds);
}

}  // namespace platform
