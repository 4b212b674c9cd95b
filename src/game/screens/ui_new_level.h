#pragma once
// The level intro: shows the level number and goal, holds taps while it is up, then goes.
#include <cstdint>
#include <string_view>

#include "frame/singleton.h"
#include "platform/core/object.h"

namespace platform {
class Text;
template <class T>
class Binding;
}  // namespace platform

namespace game {

class UINewLevel : public frame::Singleton<UINewLevel> {
 public:
  static constexpr std::string_view kClassName = "UINewLevel";
  static constexpr float kLifetime = 1.5f;
  static void Bind(platform::Binding<UINewLevel>& b);

  platform::Ref<platform::Text> level;
  platform::Ref<platform::Text> score;

  static void ShowNewLevel(std::int32_t levelNumber, std::int32_t goal);

  void Start() override;
  void OnDestroy() override;
};

}  // namespace game
