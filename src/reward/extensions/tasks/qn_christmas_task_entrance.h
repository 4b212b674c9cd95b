#pragma once
// The seasonal tree's button on the bar: shown while its switch is on; its tip lights while shakes
// are available, a click clears it until the next granted shake.
#include "platform/core/scene.h"

namespace platform {
template <class T>
class Binding;
class Animation;
}  // namespace platform

namespace reward {

class QnChristmasTaskEntrance : public platform::Component {
 public:
  static void Bind(platform::Binding<QnChristmasTaskEntrance>& b);

  // Makes the button glow; set in the template.
  platform::Ref<platform::Animation> light;
  platform::Ref<platform::GameObject> tips;
  bool showTips = true;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void FlushUI();
  void ShowTips();
  void UpdateShakeTime(int time);
  void OpenView();

 private:
  void SetTip(bool on);
};

}  // namespace reward
