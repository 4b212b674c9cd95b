#pragma once
// The simulated Android side, the desktop's Java side: a registry of operations (class and method
// to a handler) that answers the static calls as the device's Java code would, static fields (the
// current activity), and the advertisement overlay.
//
// A call into a class nobody registered fails as a missing class; a method nobody registered, or
// one registered with another JNI signature, fails as a missing method. Handlers answer
// synchronously with a value, an error or a thrown exception's message, and send their later
// replies through JavaMessageQueue::Current().PostAfterFrames, as the device's Java code posts
// them from its own threads.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/java/ad_overlay.h"
#include "platform/java/java_side.h"

namespace platform {

class SimulatedAndroidSide : public JavaSide {
 public:
  using Handler = std::function<JavaOutcome(const JavaStaticCall&)>;

  SimulatedAndroidSide();
  explicit SimulatedAndroidSide(std::unique_ptr<AdOverlayView> adView);

  // Makes the class known without operations (an activity class that only has a static field).
  void RegisterClass(const std::string& className);
  // Registers (or replaces) an operation. With a JNI signature, only calls of that signature reach
  // the handler; an empty signature takes every call of the name.
  void RegisterOperation(const std::string& className, const std::string& method, Handler handler,
                         std::string jniSignature = {});
  bool HasOperation(std::string_view className, std::string_view method) const;
  void SetStatic(const std::string& className, const std::string& field, JavaValue value);
  // A new object reference of the class, with an id unique to this side.
  JavaObject NewObject(std::string className);

  AdOverlay& Ads() { return ads_; }

  bool HasClass(std::string_view className) override;
  JavaOutcome CallStatic(const JavaStaticCall& call) override;
  JavaOutcome GetStatic(std::string_view className, std::string_view field, JavaType type) override;
  void OnFrame(float unscaledSeconds) override;

 private:
  struct Operation {
    Handler handler;
    std::string signature;
  };
  std::set<std::string, std::less<>> classes_;
  std::map<std::pair<std::string, std::string>, Operation, std::less<>> operations_;
  std::map<std::pair<std::string, std::string>, JavaValue, std::less<>> statics_;
  std::uint64_t nextObjectId_ = 1;
  AdOverlay ads_;
};

}  // namespace platform
