#pragma once
// The offer wall's guide: a pulsing hand on the first task button of an offer row; one tap on the
// cover ends it.
#include <string_view>

#include "platform/core/scene.h"
#include "platform/core/task.h"
#include "reward/core/qn_guide_base_view.h"
#include "reward/core/qn_guide_view_screen.h"
#include "reward/core/qn_integral_wall_screen.h"

namespace platform {
template <class T>
class Binding;
}  // namespace platform

namespace reward {

class QnGuideView_IntegralWall : public QnGuideBaseView {
 public:
  static void Bind(platform::Binding<QnGuideView_IntegralWall>& b);

  static constexpr std::string_view kDoneKey = "QnGuideView_IntegralWall.done";
  static constexpr float kHandDelaySeconds = 0.1f;
  // The button: under GameItemContent's child kRowIndex (the list's child 0 is fixed), that row's
  // child kTaskIndex (its task row; three fixed parts come first), at kButtonPath.
  static constexpr int kRowIndex = 1;
  static constexpr int kTaskIndex = 3;
  static constexpr std::string_view kButtonPath = "Button";

  QnGuideViewScreen<QnIntegralWallScreen> integralWallView;
  platform::Ref<platform::GameObject> guideHand;

  // Opens one order above the wall's canvas unless the guide is done or that order is 0; its
  // component, or null.
  static QnGuideView_IntegralWall* ShowView(QnIntegralWallScreen* integralWallView);

  void Start() override;
  void OnNextGuideClick();

 private:
  platform::Task PointAtOffer();
};

}  // namespace reward
