#pragma once
// A scriptable Java side for tests. It records every static call and answers per operation (class
// and method) as scripted: a synchronous return value, a failure as a missing class or method or a
// thrown exception, and reply messages posted to the message queue after N frames, or none.
//
//   auto fake = std::make_shared<FakeJavaSide>();
//   ScopedJavaSide use(fake);
//   fake->On("com.example.Utils", "LoginAgain")
//       .Reply([](const JavaStaticCall& c) {
//         return JavaMessage{"Host", "OnCallback", FakeJavaSide::LastText(c) + "|ok"};
//       }, 1);
//
// An operation without a script returns the zero value of the asked type (false, 0, null) and
// posts nothing. A script's return value of another type than the call asks for fails the call as
// a missing method, as a Java method of another signature would.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/java/java_messages.h"
#include "platform/java/java_side.h"

namespace platform {

class FakeJavaSide : public JavaSide {
 public:
  struct Call {
    JavaStaticCall call;
    std::int64_t frame = 0;  // the engine's frame count when called; 0 without an engine
  };
  using MessageFor = std::function<std::optional<JavaMessage>(const JavaStaticCall&)>;

  class Script {
   public:
    // The synchronous return value.
    Script& Return(JavaValue value);
    // Computes the answer from the call (a value or an error).
    Script& Answer(std::function<JavaOutcome(const JavaStaticCall&)> answer);
    Script& FailAsMissingMethod();
    Script& FailAsMissingClass();
    Script& Throw(std::string message);
    // Only a method of this JNI signature exists; other calls fail as a missing method.
    Script& Signature(std::string jniSignature);
    // Posts the message `frames` frames after the call (see JavaMessageQueue::PostAfterFrames).
    // Several replies per call are allowed, e.g. the events of one advertisement.
    Script& Reply(JavaMessage message, int frames = 1);
    // A reply built from the call; no message when it returns none.
    Script& Reply(MessageFor message, int frames = 1);
    // No reply, whatever was scripted before.
    Script& Never();

   private:
    friend class FakeJavaSide;
    struct Pending {
      MessageFor message;
      int frames;
    };
    std::optional<JavaValue> value_;
    std::function<JavaOutcome(const JavaStaticCall&)> answer_;
    std::optional<JavaError> error_;
    bool missingClass_ = false;
    std::string signature_;
    std::vector<Pending> replies_;
  };

  // The script of one operation, made on first use.
  Script& On(const std::string& className, const std::string& method);
  // Every call into the class (and HasClass) fails as a missing class.
  void RemoveClass(const std::string& className);
  void SetStatic(const std::string& className, const std::string& field, JavaValue value);

  const std::vector<Call>& Calls() const { return calls_; }
  // Calls of one method name, in order.
  std::vector<JavaStaticCall> CallsTo(std::string_view method) const;
  std::size_t CallCount(std::string_view method) const { return CallsTo(method).size(); }
  void ClearCalls() { calls_.clear(); }

  // The last text argument of a call: where a callback id travels. Empty when there is none.
  static std::string LastText(const JavaStaticCall& call);

  bool HasClass(std::string_view className) override;
  JavaOutcome CallStatic(const JavaStaticCall& call) override;
  JavaOutcome GetStatic(std::string_view className, std::string_view field, JavaType type) override;

 private:
  std::map<std::pair<std::string, std::string>, Script> scripts_;
  std::set<std::string, std::less<>> missingClasses_;
  std::map<std::pair<std::string, std::string>, JavaValue> statics_;
  std::vector<Call> calls_;
};

// The zero value Java returns for a type: false, 0, or null.
JavaValue JavaZero(JavaType type);

}  // namespace platform
