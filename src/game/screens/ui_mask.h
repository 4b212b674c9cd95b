#pragma once
// The mask over the change to the next level.
#include <string_view>

#include "frame/singleton.h"
#include "platform/core/object.h"

namespace platform {
class Image;
template <class T>
class Binding;
}  // namespace platform

namespace game {

class UIMask : public frame::Singleton<UIMask> {
 public:
  static constexpr std::string_view kClassName = "UIMask";
  static void Bind(platform::Binding<UIMask>& b);

  platform::Ref<platform::Image> mask;
};

}  // namespace game
