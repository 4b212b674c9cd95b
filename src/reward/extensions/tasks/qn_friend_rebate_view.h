#pragma once
// The friend rebate's screen: the player's id and balance, the advertisement and invitation pots
// with a claim each, the invited counts, a countdown that fetches the state again at 0, and the
// invited friends, a page more each time the list is dragged to its end.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/action.h"
#include "platform/core/scene.h"
#include "reward/core/qn_extends_view.h"
#include "reward/core/qn_friend_rebate_screen.h"
#include "reward/extensions/tasks/friend_rebate.h"

namespace platform {
template <class T>
class Binding;
class Button;
class GameObject;
class Text;
}  // namespace platform

namespace reward {

class QnGuideView_FriendRebate;

class QnFriendRebateView : public QnExtendsView, public QnFriendRebateScreen {
 public:
  static void Bind(platform::Binding<QnFriendRebateView>& b);

  static constexpr std::string_view kColor1 = "#B04A00";
  // The balance before any balance was fetched.
  static constexpr std::string_view kNoBalance = "--";
  // Follows the friend count's label; the count goes in its place.
  static constexpr std::string_view kFriendCountFormat = " {0}";
  static constexpr std::string_view kTodayKey = "friend_rebate_today";
  static constexpr std::string_view kFriendCountKey = "friend_rebate_friend_count";
  static constexpr std::string_view kYesterdayKey = "friend_rebate_yesterday";
  // A page with more friends than this is followed by another.
  static constexpr std::size_t kFullPage = 9;

  FriendRebate _FriendRebate;
  std::string color1{kColor1};
  std::string color2;

  platform::Ref<platform::Text> DiamondTxt;
  platform::Ref<platform::Text> MyIDTxt;
  platform::Ref<platform::Text> RewardTxt;
  platform::Ref<platform::Text> InvitationCountTxt;
  platform::Ref<platform::Text> Get;
  platform::Ref<platform::Text> FriendRewardTxt;

  platform::Ref<platform::Button> RankBtn;
  platform::Ref<platform::Button> RuleBtn;
  platform::Ref<platform::Button> CloseBtn;
  platform::Ref<platform::Button> AdBtn;
  platform::Ref<platform::Button> FriendBtn;
  platform::Ref<platform::Button> RecordBtn;

  // The row template.
  platform::Ref<platform::GameObject> Item;

  std::int32_t _friendsPage = 2;
  bool _hasNextPage = true;
  float _oneTime = 0;
  std::int32_t timeLeft = 0;
  // A countdown refresh waits for its reply.
  bool isLoading = false;

  QnFriendRebateView();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // H:M:S with `flag` false, M:S with it true; hours wrap at 60.
  static std::string TimeText(std::int32_t time, bool flag);

  void AddFriendItem(const InvitedAdRebates& info) override;
  void DiamondCurrencyUpdate(double amount, double bonus);

  void RankBtnOnClick();
  void RuleBtnOnClick();
  void RecordBtnOnClick();
  void AdBtnOnClick();
  void FriendBtnOnClick();
  void InvitedBtnOnClick();
  void CloseBtnOnClick();
  void CloseView() override;
  // The list was dragged to its end.
  void SetNextPage();
  void Init();
  void RefreshFriends();
  void RefreshLeftTime();

 private:
  void OnPage(const FriendRebate& info);
  // The first-visit guide clears the list it explains; once it has gone the friends come back.
  void RestoreAfterGuide();
  void OnRefresh();

  // Copies of the screen do not take over its subscription.
  struct Connection {
    platform::ScopedConnection held;
    Connection() = default;
    Connection(const Connection&) {}
    Connection& operator=(const Connection&) { return *this; }
  };
  Connection balanceConnection_;
  platform::Ref<QnGuideView_FriendRebate> guide_;
  bool guideOpen_ = false;
};

}  // namespace reward
