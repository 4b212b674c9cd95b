#pragma once
// The daily sign-in's screen: seven day cells, earlier and claimed days masked and ticked, today's
// cell glowing while it can be claimed, and the claim button while today is open.
#include <array>
#include <string_view>

#include "platform/core/scene.h"
#include "reward/core/qn_view.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Image;
class Text;
}  // namespace platform

namespace frame {
class ButtonCustom;
}  // namespace frame

namespace reward::cashout {

// One day cell, found by child names when the screen is made.
struct SignItem {
  platform::Ref<platform::Transform> transform;
  platform::Ref<platform::Image> coinIcon;
  platform::Ref<platform::Text> amoutText;
  platform::Ref<platform::Text> dayText;
  platform::Ref<platform::GameObject> mask;
  platform::Ref<platform::GameObject> signedIcon;
  platform::Ref<platform::GameObject> signEffect;
};

class QnSignInView : public QnView {
 public:
  static void Bind(platform::Binding<QnSignInView>& b);

  static constexpr int kDays = 7;
  // Child names: the cells are kCellPrefix + day (1 to 7), each with these parts.
  static constexpr std::string_view kCellPrefix = "Day";
  static constexpr std::string_view kCoinIconChild = "coinIcon";
  static constexpr std::string_view kAmountChild = "amoutText";
  static constexpr std::string_view kMaskChild = "mask";
  static constexpr std::string_view kSignedChild = "signedIcon";
  static constexpr std::string_view kEffectChild = "signEffect";
  static constexpr std::string_view kDayChild = "dayText";
  // A badge of each cell that stays hidden.
  static constexpr std::string_view kHiddenChild = "videoTag";
  // The two optional texts of the screen and their keys; the tips text turns its "\n" marks into
  // line breaks.
  static constexpr std::string_view kTipsChild = "tipsText";
  static constexpr std::string_view kTipsKey = "signin_tips";
  static constexpr std::string_view kTipsMark = "\\n";
  static constexpr std::string_view kTitleChild = "titleText";
  static constexpr std::string_view kTitleKey = "signin_title";
  // The day format ({0} is the day number).
  static constexpr std::string_view kDayKey = "signin_day";
  static constexpr std::string_view kClaimedToast = "Already claimed today";

  std::array<SignItem, kDays> items;
  platform::Ref<platform::Button> closeBtn;
  platform::Ref<frame::ButtonCustom> getBtn;
  platform::Ref<platform::GameObject> videoObj;

  void Awake() override;
  void Start() override;

  void UpdateView();
  void GetReward();
  void reqFinishSuccess();
  void reqFinishFail();
  void CloseView() override;
};

}  // namespace reward::cashout
