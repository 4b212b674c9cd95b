/*
 * Turns scene types into text through one shared template: the enumerator's name if it has one,
 * otherwise the number, so SceneType 17 gives "17".
 */
#include "reward/core/scene_type.h"

namespace reward {

namespace {
template <class E>
std::string NameOf(E value) {
  if (auto name = platform::json::detail::EnumName(value)) return std::string(*name);
  return std::to_string(static_cast<std::int32_t>(value));
}
}  // namespace

std::string ValueName(SceneType type) {
  return NameOf(type);
}

std::string ValueName(SceneCommonType type) {
  return NameOf(type);
}

std::string ValueName(ExtendsSceneType type) {
  return NameOf(type);
}

}  // namespace reward
