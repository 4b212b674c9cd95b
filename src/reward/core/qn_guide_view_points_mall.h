#pragma once
// The points mall's guide: the cash balance raised above the cover with an explanation; one tap
// ends it.
#include <cstdint>
#include <string_view>

#include "platform/core/scene.h"
#include "reward/core/qn_guide_base_view.h"
#include "reward/core/qn_guide_view_screen.h"
#include "reward/core/qn_points_mall_screen.h"

namespace platform {
template <class T>
class Binding;
class Text;
}  // namespace platform

namespace reward {

class QnGuideView_PointsMall : public QnGuideBaseView {
 public:
  static void Bind(platform::Binding<QnGuideView_PointsMall>& b);

  static constexpr std::string_view kDoneKey = "QnGuideView_PointsMall.done";
  static constexpr std::string_view kTextKey = "guide_points_mall";
  static constexpr platform::Vector2 kTextPosition{0, -100};

  platform::Ref<platform::GameObject> guideHand;
  platform::Ref<platform::RectTransform> guideTextBg;
  platform::Ref<platform::Text> guideText;
  QnGuideViewScreen<QnPointsMallScreen> pointsMallView;
  std::int32_t guideIndex = 0;

  // Opens one order above the mall's canvas unless the guide is done, the mall lists no item or
  // that order is 0; its component, or null.
  static QnGuideView_PointsMall* ShowView(QnPointsMallScreen* pointsMallView);

  void Start() override;
  void OnNextGuideClick();

 private:
  // The cash balance's parent, raised while the guide is up.
  platform::Ref<platform::GameObject> raised_;
};

}  // namespace reward
