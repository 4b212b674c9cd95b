#pragma once
// The friend-rebate screen's guide: sample friends in the list, then the friend count, today's
// earnings and the countdown, each raised above the cover in turn; it ends when the player uses
// the real invite button.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/scene.h"
#include "reward/core/qn_friend_rebate_screen.h"
#include "reward/core/qn_guide_base_view.h"
#include "reward/core/qn_guide_view_screen.h"

namespace platform {
template <class T>
class Binding;
class Text;
}  // namespace platform

namespace reward {

class QnGuideView_FriendRebate : public QnGuideBaseView {
 public:
  static void Bind(platform::Binding<QnGuideView_FriendRebate>& b);

  static constexpr std::string_view kDoneKey = "QnGuideView_FriendRebate.done";
  // The intro, then the texts of steps 1 to 5.
  static constexpr std::array<std::string_view, 6> kTextKeys = {
      "guide_friend_rebate_intro", "guide_friend_rebate_1", "guide_friend_rebate_2",
      "guide_friend_rebate_3",     "guide_friend_rebate_4", "guide_friend_rebate_5"};
  static constexpr platform::Vector2 kTextLow{0, -230};
  static constexpr platform::Vector2 kTextHigh{0, 230};

  platform::Ref<platform::GameObject> guideHand;
  platform::Ref<platform::RectTransform> guideTextBg;
  platform::Ref<platform::Text> guideText;
  std::int32_t guideIndex = 0;
  // While a lifted button waits, taps on the cover do nothing.
  bool isBreakClick = false;
  platform::Ref<platform::GameObject> showItem;
  QnGuideViewScreen<QnFriendRebateScreen> rebateView;

  // Opens one order above the screen's canvas unless the guide is done or that order is 0; its
  // component, or null.
  static QnGuideView_FriendRebate* ShowView(QnFriendRebateScreen* rebateView);

  void Start() override;
  void OnNextGuideClick();
  void RefreshLayoutRebuilder();

 private:
  void AddUser();
  void SetText(std::size_t key);
  // Screen or a part of it gone: close without storing the flag.
  void Abandon();
};

}  // namespace reward
