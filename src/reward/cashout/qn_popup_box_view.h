#pragma once
// The pop-up box's screen: a tap bounces the box (locked meanwhile, so no-thanks waits) and then
// hands over to the reward path; no-thanks closes it without a reward.
#include <string_view>

#include "platform/core/scene.h"
#include "reward/core/qn_view.h"

namespace platform {
template <class T>
class Binding;
class Animation;
class Button;
}  // namespace platform

namespace reward::cashout {

class QnPopupBoxView : public QnView {
 public:
  static void Bind(platform::Binding<QnPopupBoxView>& b);

  // The child lifted above the native advertisement.
  static constexpr std::string_view kLiftedChild = "Panel";
  static constexpr float kNativeLift = 150.0f;
  static constexpr std::string_view kBoxClip = "idle";
  // The bounce: scale and seconds of each step.
  static constexpr float kBounce[3][2] = {{1.05f, 0.2f}, {0.7f, 0.3f}, {1.2f, 0.3f}};

  platform::Ref<platform::Button> boxBtn;
  platform::Ref<platform::Button> boxTextBtn;
  platform::Ref<platform::Transform> openBox;
  platform::Ref<platform::Button> noThanksBtn;
  platform::Ref<platform::Animation> boxAni;

  void OpenBox();
  void PlayScaleAni();
  void CloseView(bool isClickQuit);
  // The base's close: as a close without the no-thanks button.
  void CloseView() override;

  void Awake() override;
  void Start() override;
};

}  // namespace reward::cashout
