#pragma once
// One cell of the rotary prize table: the effect objects of the running light and of the landing.
// The two lists are parallel; loops run over the light's list, and a missing landing entry is
// passed over.
#include <vector>

#include "platform/core/scene.h"

namespace platform {
template <class T>
class Binding;
}  // namespace platform

namespace reward {

class RotaryCell : public platform::Component {
 public:
  enum class EffType { turn = 0, select = 1, all = 2 };

  static void Bind(platform::Binding<RotaryCell>& b);

  std::vector<platform::Ref<platform::Transform>> turnEff;
  std::vector<platform::Ref<platform::Transform>> seletEff;

  void ShowEff(EffType efftype, bool isShow);
  void HideAllEff();
};

}  // namespace reward
