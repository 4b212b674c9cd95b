#include "platform/java/fake_java_side.h"

#include "platform/core/engine.h"

namespace platform {

JavaValue JavaZero(JavaType type) {
  switch (type) {
    case JavaType::Int:
      return std::int32_t{0};
    case JavaType::Long:
      return std::int64_t{0};
    case JavaType::Float:
      return 0.0f;
    case JavaType::Double:
      return 0.0;
    case JavaType::Bool:
      return false;
    case JavaType::Void:
    case JavaType::String:
    case JavaType::StringArray:
    case JavaType::Object:
      return std::monostate{};
  }
  return std::monostate{};
}

FakeJavaSide::Script& FakeJavaSide::Script::Return(JavaValue value) {
  value_ = std::move(value);
  answer_ = nullptr;
  error_.reset();
  return *this;
}

FakeJavaSide::Script& FakeJavaSide::Script::Answer(std::function<JavaOutcome(const JavaStaticCall&)> answer) {
  answer_ = std::move(answer);
  value_.reset();
  error_.reset();
  return *this;
}

FakeJavaSide::Script& FakeJavaSide::Script::FailAsMissingMethod() {
  error_ = JavaError{JavaErrorKind::MethodNotFound, {}};
  missingClass_ = false;
  return *this;
}

FakeJavaSide::Script& FakeJavaSide::Script::FailAsMissingClass() {
  error_ = JavaError{JavaErrorKind::ClassNotFound, {}};
  missingClass_ = true;
  return *this;
}

FakeJavaSide::Script& FakeJavaSide::Script::Throw(std::string message) {
  error_ = JavaError::Thrown(std::move(message));
  missingClass_ = false;
  return *this;
}

FakeJavaSide::Script& FakeJavaSide::Script::Signature(std::string jniSignature) {
  signature_ = std::move(jniSignature);
  return *this;
}

FakeJavaSide::Script& FakeJavaSide::Script::Reply(JavaMessage message, int frames) {
  return Reply([m = std::move(message)](const JavaStaticCall&) { return std::optional<JavaMessage>(m); },
               frames);
}

FakeJavaSide::Script& FakeJavaSide::Script::Reply(MessageFor message, int frames) {
  replies_.push_back({std::move(message), frames});
  return *this;
}

FakeJavaSide::Script& FakeJavaSide::Script::Never() {
  replies_.clear();
  return *this;
}

FakeJavaSide::Script& FakeJavaSide::On(const std::string& className, const std::string& method) {
  return scripts_[{className, method}];
}

void FakeJavaSide::RemoveClass(const std::string& className) {
  missingClasses_.insert(className);
}

void FakeJavaSide::SetStatic(const std::string& className, const std::string& field, JavaValue value) {
  statics_[{className, field}] = std::move(value);
}

std::vector<JavaStaticCall> FakeJavaSide::CallsTo(std::string_view method) const {
  std::vector<JavaStaticCall> out;
  for (const Call& c : calls_)
    if (c.call.method == method) out.push_back(c.call);
  return out;
}

std::string FakeJavaSide::LastText(const JavaStaticCall& call) {
  for (auto it = call.args.rbegin(); it != call.args.rend(); ++it)
    if (const auto* s = std::get_if<std::string>(&*it)) return *s;
  return {};
}

bool FakeJavaSide::HasClass(std::string_view className) {
  return !missingClasses_.contains(className);
}

JavaOutcome FakeJavaSide::CallStatic(const JavaStaticCall& call) {
  calls_.push_back({call, Engine::HasCurrent() ? Engine::Current().time().frameCount : 0});
  if (missingClasses_.contains(call.className)) return JavaError::MissingClass(call.className);
  auto it = scripts_.find({call.className, call.method});
  if (it == scripts_.end()) return JavaZero(call.returnType);
  const Script& s = it->second;
  if (s.error_) {
    if (s.error_->kind == JavaErrorKind::ClassNotFound) return JavaError::MissingClass(call.className);
    if (s.error_->kind == JavaErrorKind::MethodNotFound) return JavaError::MissingMethod(call);
    return *s.error_;
  }
  if (!SignatureAccepts(s.signature_, call)) return JavaError::MissingMethod(call);
  // The answer is taken before replies are posted, so a throwing answer posts nothing.
  JavaOutcome out = s.answer_ ? s.answer_(call) : JavaOutcome(s.value_.value_or(JavaZero(call.returnType)));
  if (!out) return out;
  for (const Script::Pending& r : s.replies_) {
    if (auto m = r.message(call)) JavaMessageQueue::Current().PostAfterFrames(std::move(*m), r.frames);
  }
  return out;
}

JavaOutcome FakeJavaSide::GetStatic(std::string_view className, std::string_view field, JavaType type) {
  if (missingClasses_.contains(className)) return JavaError::MissingClass(className);
  auto it = statics_.find({std::string(className), std::string(field)});
  if (it == statics_.end() || TypeOf(it->second) != type)
    return JavaError::MissingField(className, field, type);
  return it->second;
}

}  // namespace platform
