#pragma once
// The returning invitee's screen: the cash earned from invitations with its cash-out, the reward
// of one invitation, the rewarded and invited counts, a tip, and the one page of invited friends
// that came with the record.
#include <string>
#include <string_view>

#include "platform/core/scene.h"
#include "reward/core/old_invited_config.h"
#include "reward/core/qn_extends_view.h"
#include "reward/core/qn_old_invited_screen.h"

namespace platform {
template <class T>
class Binding;
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace platform

namespace reward {

class QnOldInvitedView : public QnExtendsView, public QnOldInvitedScreen {
 public:
  static void Bind(platform::Binding<QnOldInvitedView>& b);

  static constexpr std::string_view kColor1 = "#1E7A34";
  static constexpr std::string_view kRewardedKey = "old_invited_rewarded";
  static constexpr std::string_view kTipsKey = "old_invited_tips";
  static constexpr std::string_view kFriendCountKey = "old_invited_friend_count";

  OldInvitedConfig InvitedRebate;
  std::string color1{kColor1};
  std::string color2;

  platform::Ref<platform::Text> MyIDTxt;
  platform::Ref<platform::Text> FriendCountTxt;
  platform::Ref<platform::Text> InvitationCountTxt;
  platform::Ref<platform::Text> InvitationTipsTxt;
  platform::Ref<platform::Text> InvitationSingleRewardTxt;
  platform::Ref<platform::Text> Get;
  platform::Ref<platform::Text> FriendRewardTxt;

  platform::Ref<platform::Button> RuleBtn;
  platform::Ref<platform::Button> CloseBtn;
  platform::Ref<platform::Button> RecordBtn;

  platform::Ref<platform::Transform> ItemP;
  // The row template.
  platform::Ref<platform::GameObject> Item;

  bool _hasNextPage = true;

  QnOldInvitedView();

  void Start() override;

  void AddFriendItem(const OldInvitedAdRebates& info) override;
  void RuleBtnOnClick();
  void CloseBtnOnClick();
  void CloseView() override;
  // Cashes the amount out through the withdrawal screen.
  void FriendBtnOnClick();
  void InvitedBtnOnClick();
  void RecordBtnOnClick();
  // The list came whole with the record: its end loads nothing.
  void SetNextPage();
  void Init();
  void RefreshFriends();
  // The withdrawal went through: nothing is left to cash out.
  void OnCashedOut();
};

}  // namespace reward
