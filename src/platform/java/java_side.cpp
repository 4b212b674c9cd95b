#include "platform/java/java_side.h"

namespace platform {
namespace {

std::shared_ptr<JavaSide>& Slot() {
  static std::shared_ptr<JavaSide> side;
  return side;
}

// A value fits the asked return type when it has that type, or is null where Java allows null.
bool Fits(const JavaValue& v, JavaType type) {
  JavaType got = TypeOf(v);
  if (got == type) return true;
  return got == JavaType::Void &&
         (type == JavaType::String || type == JavaType::Object || type == JavaType::StringArray);
}

}  // namespace

JavaSide& JavaSide::Current() {
  return *CurrentShared();
}

std::shared_ptr<JavaSide> JavaSide::CurrentShared() {
  auto& s = Slot();
  if (!s) s = MakeDefault();
  return s;
}

void JavaSide::SetCurrent(std::shared_ptr<JavaSide> side) {
  Slot() = std::move(side);
}

ScopedJavaSide::ScopedJavaSide(std::shared_ptr<JavaSide> side) : previous_(Slot()) {
  JavaSide::SetCurrent(std::move(side));
}

ScopedJavaSide::~ScopedJavaSide() {
  JavaSide::SetCurrent(std::move(previous_));
}

JavaResult<JavaClass> JavaClass::Find(std::string name) {
  if (!JavaSide::Current().HasClass(name)) return JavaError::MissingClass(name);
  return JavaClass(std::move(name));
}

JavaOutcome JavaClass::Call(std::string_view method, JavaArgs args, JavaType returnType) const {
  // Keeps the side alive should a handler replace it during the call.
  std::shared_ptr<JavaSide> side = JavaSide::CurrentShared();
  JavaStaticCall call{name_, std::string(method), std::move(args), returnType};
  // The side answers a missing class itself, so that a fake records the attempt.
  JavaOutcome out = side->CallStatic(call);
  // A Java method with another return type is not the method asked for.
  if (out && !Fits(out.Value(), returnType)) return JavaError::MissingMethod(call);
  return out;
}

}  // namespace platform
