#pragma once
// What the old-invited guide reads of the old-invited screen. The screen component implements it
// beside its own base and sets the fields from its template.
#include "platform/core/object.h"
#include "reward/core/old_invited_ad_rebates.h"

namespace platform {
class Button;
}  // namespace platform

namespace reward {

class QnScrollRectControl;

class QnOldInvitedScreen {
 public:
  virtual ~QnOldInvitedScreen() = default;

  // The friend list's paged control; its parent object is the list area.
  platform::Ref<QnScrollRectControl> ScrollRectControl;
  platform::Ref<platform::Button> InvitedBtn;
  // The cash-out button of the friend list.
  platform::Ref<platform::Button> FriendBtn;

  // Appends one friend row.
  virtual void AddFriendItem(const OldInvitedAdRebates& info) = 0;
};

}  // namespace reward
