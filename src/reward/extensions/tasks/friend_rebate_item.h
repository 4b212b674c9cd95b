#pragma once
// One row of an invited-friends list: the friend's id, advertisement count and what the friend
// earned the player. The friend-rebate and old-invited screens share it.
#include <string_view>

#include "platform/core/scene.h"
#include "reward/core/invited_ad_rebates.h"
#include "reward/core/old_invited_ad_rebates.h"

namespace platform {
template <class T>
class Binding;
class Text;
}  // namespace platform

namespace reward {

class FriendRebateItem : public platform::Component {
 public:
  static void Bind(platform::Binding<FriendRebateItem>& b);

  // Between the count's label and the count, and after the count on the friend-rebate row.
  static constexpr std::string_view kCountLead = ": ";
  static constexpr std::string_view kCountClosing = "x";

  platform::Ref<platform::Text> Id;
  platform::Ref<platform::Text> Number;
  platform::Ref<platform::Text> CountTxt;

  void ShowContent(const InvitedAdRebates& info);
  // The friend's amount is not shown.
  void ShowContent(const OldInvitedAdRebates& info);

 private:
  void ShowIdAndCount(const std::string& userId, std::int32_t num, bool closing);
};

}  // namespace reward
