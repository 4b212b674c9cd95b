#pragma once
// The bubble box over the board: placed at the model's position a frame after it is made, it hops
// and glows in (taps ignored meanwhile), then waits for a tap that hands it to the reward.
#include <string_view>

#include "platform/core/scene.h"
#include "platform/core/task.h"
#include "reward/core/qn_view.h"

namespace platform {
template <class T>
class Binding;
class Animation;
class Button;
}  // namespace platform

namespace reward::cashout {

class QnBubbleBoxView : public QnView {
 public:
  static void Bind(platform::Binding<QnBubbleBoxView>& b);

  static constexpr std::string_view kStartTint = "FFFFFF00";
  static constexpr std::string_view kEndTint = "FFFFFFFF";
  static constexpr std::string_view kIdleClip = "idle";
  static constexpr float kEntranceSeconds = 0.5f;
  static constexpr float kStartScale = 0.9f;
  static constexpr float kHop = 20.0f;

  platform::Ref<platform::Transform> root;
  platform::Ref<platform::Transform> box;
  platform::Ref<platform::Button> bubbleBtn;
  platform::Ref<platform::Animation> ani;
  platform::Ref<platform::GameObject> lizi;

  void PlayShowAni();
  void OpenBox();

  void Start() override;

 private:
  platform::Task Enter();
};

}  // namespace reward::cashout
