#pragma once
// Hides its object `time` game seconds after each activation (praise banners and the like).
#include "platform/core/scene.h"

namespace platform {
template <class T>
class Binding;
}  // namespace platform

namespace game {

class ItemHide : public platform::Component {
 public:
  static void Bind(platform::Binding<ItemHide>& b);

  float time = 1.0f;
  float hideAt = 0;

  void OnEnable() override;
  void Update() override;
};

}  // namespace game
