#pragma once
// What the friend-rebate guide reads of the friend-rebate screen. The screen component implements
// it beside its own base and sets the fields from its template.
#include "platform/core/object.h"
#include "reward/core/invited_ad_rebates.h"

namespace platform {
class Button;
class Text;
class Transform;
}  // namespace platform

namespace reward {

class QnScrollRectControl;

class QnFriendRebateScreen {
 public:
  virtual ~QnFriendRebateScreen() = default;

  // The friend list's paged control; its parent object is the list area.
  platform::Ref<QnScrollRectControl> ScrollRectControl;
  // The parent of the friend rows.
  platform::Ref<platform::Transform> ItemP;
  platform::Ref<platform::Text> FriendCountTxt;
  // Today's earnings.
  platform::Ref<platform::Text> TodayTxt;
  platform::Ref<platform::Text> CountDown;
  platform::Ref<platform::Button> InvitedBtn;

  // Appends one friend row under ItemP.
  virtual void AddFriendItem(const InvitedAdRebates& info) = 0;
};

}  // namespace reward
