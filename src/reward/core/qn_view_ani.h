#pragma once
// A view's opening animation, played each time its object is enabled.
#include <cstdint>

#include "platform/core/scene.h"
#include "platform/data/json.h"

namespace platform {
template <class T>
class Binding;
}  // namespace platform

namespace reward {

enum class ViewAniType : std::int32_t { None = 0, Scale_Outback = 1 };
BG_ENUM(ViewAniType, None, Scale_Outback)

class QnViewAni : public platform::Component {
 public:
  static void Bind(platform::Binding<QnViewAni>& b);

  static constexpr float kStartScale = 0.85f;
  static constexpr float kDuration = 0.5f;

  // Scale_Outback: from 0.85 to 1 over 0.5 s with an out-back ease.
  ViewAniType viewType = ViewAniType::None;

  void OnEnable() override;
};

}  // namespace reward
