#pragma once
// The guide overlay that leads to the daily tasks: its one button closes it and opens them.
#include "reward/core/qn_extends_view.h"

namespace platform {
template <class T>
class Binding;
class Button;
}  // namespace platform

namespace reward {

class QnDailyTaskGuideView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnDailyTaskGuideView>& b);

  platform::Ref<platform::Button> btn;

  void Awake() override;
  void OnGuideClick();
};

}  // namespace reward
