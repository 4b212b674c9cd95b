#pragma once
// The gift event's task screen: the chosen gift, the time left, a progress bar with a head marker
// and a grade, and one row per task kind with claim, go and finished buttons. A claim flies six
// sprites from its button to the bar's head; the sign-in row signs in through a rewarded
// advertisement and counts down to the next sign-in. Once the progress is complete the screen asks
// for the delivery details, submits them (which claims the gift) and shows the reward panel.
//
// Rows are bound by slot: the row of a kind is the child of `task` named kRowPrefix + its slot, so
// a reply that lists the kinds in another order, lacks one or repeats one still draws each kind in
// its own row (an empty slot's row is hidden, a second task of a kind is ignored).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene.h"
#include "reward/core/qn_extends_view.h"
#include "reward/extensions/onlineshop/online_shop_records.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Image;
class InputField;
class ScrollRect;
class Text;
}  // namespace platform

namespace reward {

class QnOnlineShopGiftTaskView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnOnlineShopGiftTaskView>& b);

  // Rows under `task` and their children.
  static constexpr std::string_view kRowPrefix = "Task";
  static constexpr std::string_view kDesName = "Des";
  static constexpr std::string_view kBarName = "Bar/Fill";
  static constexpr std::string_view kValueName = "Value";
  static constexpr std::string_view kClaimName = "Claim";
  static constexpr std::string_view kGoName = "Go";
  static constexpr std::string_view kFinishedName = "Finished";
  static constexpr std::string_view kCountDownName = "CountDown";
  static constexpr std::string_view kCountDownTextName = "CountDown/Text";
  static constexpr std::string_view kAddValueName = "AddValue";
  // Texts of the bar, the rows and the countdowns.
  static constexpr std::string_view kPercentSuffix = "%";
  static constexpr std::string_view kProgressSeparator = "/";
  static constexpr std::string_view kAddPrefix = "+";
  static constexpr std::string_view kGradeKey = "online_shop_grade";
  static constexpr std::string_view kGradeSeparator = " ";
  static constexpr std::string_view kGradeKeyPrefix = "online_shop_grade_";
  static constexpr std::string_view kGradeClose = "";
  static constexpr std::string_view kCountDownKey = "online_shop_ends_in";
  static constexpr std::string_view kSubmitFailedKey = "online_shop_submit_failed";
  static constexpr std::string_view kRuleKeyPrefix = "online_shop_rule_";
  static constexpr std::string_view kRuleSeparator = "\n\n";
  static constexpr std::string_view kEventFormat = "d\\d\\ hh\\:mm\\:ss";
  static constexpr std::string_view kSignInFormat = "hh\\:mm\\:ss";
  // The bar's head: x = value * kHeadSpan - kHeadStart, at height kHeadY.
  static constexpr float kHeadSpan = 6.12F * 100;
  static constexpr float kHeadStart = 312;
  static constexpr float kHeadY = -3;
  static constexpr int kGreenCount = 6;

  platform::Ref<platform::Button> closeBtn, infoBtn, ruleBtn;
  platform::Ref<platform::Text> countDown;
  platform::Ref<platform::Text> giftName;
  std::vector<platform::Ref<platform::Image>> giftIcons;
  platform::Ref<platform::Text> barValue;
  platform::Ref<platform::Image> bar;
  platform::Ref<platform::Transform> head;
  platform::Ref<platform::Transform> task;
  platform::Ref<platform::Text> progress;
  // Per slot (invite, sign_in, game_level, ad_num); empty for a slot the reply lacks.
  std::array<platform::Ref<platform::GameObject>, 4> rows;
  std::array<platform::Ref<platform::Text>, 4> dess, values, countDownTexts, addValues;
  std::array<platform::Ref<platform::Image>, 4> bars;
  std::array<platform::Ref<platform::Button>, 4> claimBtns, goBtns, finishedBtns;
  std::array<platform::Ref<platform::GameObject>, 4> countDowns;
  platform::Ref<platform::GameObject> ruleView;
  platform::Ref<platform::ScrollRect> ruleSR;
  platform::Ref<platform::Text> rule;
  platform::Ref<platform::Button> ruleOKBtn;
  platform::Ref<platform::GameObject> addressView;
  platform::Ref<platform::Button> addressCloseBtn, addressOkBtn;
  platform::Ref<platform::InputField> nameIF, phoneIF, addressIF;
  int desNum = 0;
  platform::Ref<platform::GameObject> rewardView;
  platform::Ref<platform::Image> rewardIcon;
  platform::Ref<platform::Text> _rewardName;
  platform::Ref<platform::Button> rewardCloseBtn;
  platform::Ref<platform::Text> rewardName, rewardPhone, rewardAddress;
  platform::Ref<platform::GameObject> green;
  std::vector<platform::Ref<platform::GameObject>> greens;

  QnOnlineShop wTOnlineShop;
  std::array<std::optional<OnlineShopTaskList>, 4> onlineShopTaskLists;
  std::vector<std::string> typeList;
  int inviteIndex = -1;
  int signInIndex = -1;
  int signInLevel = 0;
  std::string _str;
  float _time = 0;
  float tragetTime = 1;
  float updateTime = 0;
  float signInTime = 0;
  float signInTotalTime = 0;
  OnlinesShopSignIn onlinesShopSignIn;
  float _value = 0;

  void Start() override;
  void Update() override;

  void Init();
  void UpdateBar(float value, std::int32_t progressGrade);
  void UpdateTask(const OnlineShopTaskList& item, int j);
  void Claim(int n);
  void Go(int n);
  void SignInUpdateData();
  void TimingEvent(int time);
  void SignInTimingEvent(int time);
  std::string TimeText(int time, bool flag);
  void Green(const platform::Transform& origin);

  // The completion check.
  void openRewardView(float value, std::int32_t taked);
  void OpenAddressView();
  void OnInfoClick();
  void OnAddressOk();
  void OnAddressClose();
  // Shows the reward panel; while the gift is not claimed yet only once the server takes the
  // details.
  void OpenRewardView();
  void OnRuleClick();
  void OnRuleOk();
  void OnRewardClose();
  // Clears the event state, then closes unless locked.
  void CloseView() override;
  void OnCloseClick();

  // The placement of the sign-in advertisement.
  static std::string SignInPlacement();

 private:
  void ShowRewardPanel();
  std::string GiftId() const;
};

}  // namespace reward
