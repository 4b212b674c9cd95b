#pragma once
// The points mall's new-user guide: when the first slot is a new-user item the player can afford,
// it raises that slot and lifts the convert button, and ends when the button is used. Otherwise it
// closes at once and is tried again at the next opening.
#include <cstdint>
#include <string_view>

#include "platform/core/scene.h"
#include "platform/core/task.h"
#include "reward/core/qn_guide_base_view.h"
#include "reward/core/qn_guide_view_screen.h"
#include "reward/core/qn_points_mall_screen.h"

namespace platform {
template <class T>
class Binding;
}  // namespace platform

namespace reward {

class QnGuideView_PointsMall_NewUser : public QnGuideBaseView {
 public:
  static void Bind(platform::Binding<QnGuideView_PointsMall_NewUser>& b);

  static constexpr std::string_view kDoneKey = "QnGuideView_PointsMall_NewUser.done";
  static constexpr std::int32_t kNewUserResetType = 3;
  static constexpr float kHandDelaySeconds = 0.1f;

  platform::Ref<platform::GameObject> guideHand;
  platform::Ref<platform::RectTransform> guideTextBg;
  QnGuideViewScreen<QnPointsMallScreen> pointsMallView;
  std::int32_t guideIndex = 0;

  // Opens one order above the mall's canvas unless the guide is done, the mall lists no item or
  // that order is 0; its component, or null.
  static QnGuideView_PointsMall_NewUser* ShowView(QnPointsMallScreen* pointsMallView);

  void Start() override;
  // Cover taps do nothing: the lifted convert button or the close button ends the guide.
  void OnNextGuideClick();

 private:
  platform::Task PointAtConvert();
  void Abandon();

  // The first slot, raised while the guide is up.
  platform::Ref<platform::GameObject> row_;
};

}  // namespace reward
