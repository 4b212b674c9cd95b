#pragma once
// Base of the guides that walk a screen step by step: a hand, a text on a movable background, the
// part of the screen raised for the current step, and a lifted button that holds the cover's taps
// while it waits for the player.
#include <cstdint>
#include <string_view>

#include "platform/core/scene.h"
#include "platform/data/template.h"
#include "reward/core/qn_guide_base_view.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace reward {

class QnGuideStepView : public QnGuideBaseView {
 public:
  platform::Ref<platform::GameObject> guideHand;
  platform::Ref<platform::RectTransform> guideTextBg;
  platform::Ref<platform::Text> guideText;
  std::int32_t guideIndex = 0;
  // While a lifted button waits, taps on the cover do nothing.
  bool isBreakClick = false;
  platform::Ref<platform::GameObject> showItem;

  // The next step; a tap on the cover and a used lifted button come here.
  virtual void OnNextGuideClick() = 0;

 protected:
  // The authored fields every such guide has.
  template <class T>
  static platform::Binding<T>& BindStepFields(platform::Binding<T>& b) {
    return b.Field("guideHand", &QnGuideStepView::guideHand)
        .Field("guideTextBg", &QnGuideStepView::guideTextBg)
        .Field("guideText", &QnGuideStepView::guideText);
  }

  void SetGuideText(std::string_view key);
  void MoveTextBg(platform::Vector2 anchoredPosition);
  void HideHand();
  // Shows the hand `handOrder` orders up on the button, pulsing, and lifts the button: cover taps
  // are held until the player uses it, which hides the hand and goes on to the next step.
  // `lowerHand` also takes the hand's own canvas away then.
  void PointAndLift(platform::Button& button, int handOrder, bool lowerHand);
  void RebuildTextLayout();
  // The screen or a part of it is gone: close without storing that the guide is done.
  void Abandon();
};

}  // namespace reward
