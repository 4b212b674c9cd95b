#pragma once
// The friend-rebate screen's guide: sample friends in the list, then the friend count, today's
// earnings and the countdown, each raised above the cover in turn; it ends when the player uses
// the real invite button.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/scene.h"
#include "reward/core/qn_friend_rebate_screen.h"
#include "reward/core/qn_guide_step_view.h"
#include "reward/core/qn_guide_view_screen.h"

namespace reward {

class QnGuideView_FriendRebate : public QnGuideStepView {
 public:
  static void Bind(platform::Binding<QnGuideView_FriendRebate>& b);

  static constexpr std::string_view kDoneKey = "QnGuideView_FriendRebate.done";
  // The intro, then the texts of steps 1 to 5.
  static constexpr std::array<std::string_view, 6> kTextKeys = {
      "guide_friend_rebate_intro", "guide_friend_rebate_1", "guide_friend_rebate_2",
      "guide_friend_rebate_3",     "guide_friend_rebate_4", "guide_friend_rebate_5"};
  static constexpr platform::Vector2 kTextLow{0, -230};
  static constexpr platform::Vector2 kTextHigh{0, 230};

  QnGuideViewScreen<QnFriendRebateScreen> rebateView;

  // Opens one order above the screen's canvas unless the guide is done or that order is 0; its
  // component, or null.
  static QnGuideView_FriendRebate* ShowView(QnFriendRebateScreen* rebateView);

  void Start() override;
  void OnNextGuideClick() override;
  void RefreshLayoutRebuilder();

 private:
  void AddUser();
  void SetText(std::size_t key);
};

}  // namespace reward
