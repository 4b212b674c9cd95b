#pragma once
// The new lucky wheel's guide for a player without a reward balance: the hand on the real spin
// button, which the player uses; the next tap ends it.
#include <cstdint>
#include <string_view>

#include "platform/core/scene.h"
#include "reward/core/qn_guide_step_view.h"
#include "reward/core/qn_guide_view_screen.h"
#include "reward/core/qn_new_wheel_screen.h"

namespace reward {

class QnGuideView_NewWheel : public QnGuideStepView {
 public:
  static void Bind(platform::Binding<QnGuideView_NewWheel>& b);

  static constexpr std::string_view kDoneKey = "QnGuideView_NewWheel.done";
  static constexpr std::string_view kStepTextKey = "guide_new_wheel_1";
  static constexpr float kRefreshDelaySeconds = 0.1f;
  static constexpr platform::Vector2 kTextHigh{0, 230};

  QnGuideViewScreen<QnNewWheelScreen> wheelView;

  // Opens one order above the screen's canvas when the player has no reward balance, the guide is
  // not done and that order is not 0; whether it opened.
  static bool ShowView(QnNewWheelScreen* view);

  void Start() override;
  void OnNextGuideClick() override;
  // Rebuilds the text background's layout; a gone screen closes the guide.
  void RefreshLayoutRebuilder();
};

}  // namespace reward
