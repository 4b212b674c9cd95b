#pragma once
// The daily-bonus screen: the new-user envelope panel first while the envelope is open, else the
// claim panel while today's bonus can be cashed out, else the bonus panel with the player's total,
// standing and the top three of the ranking. Claims change the shown record in place and tell the
// entrance through the model's infoSyncListener.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene.h"
#include "reward/core/qn_extends_view.h"
#include "reward/extensions/tasks/qn_daily_bonus_config_model.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Text;
}  // namespace platform

namespace reward {

class QnDailyBonusView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnDailyBonusView>& b);

  static constexpr std::string_view kRankKey = "daily_bonus_rank";
  static constexpr std::string_view kTodayKey = "daily_bonus_today";
  static constexpr std::string_view kNotClaimableKey = "daily_bonus_not_claimable";
  static constexpr std::string_view kPlaceholder = "--";
  static constexpr std::string_view kMask = "***";
  static constexpr std::string_view kRankPrefix = "";
  static constexpr std::string_view kRankSeparator = "  ";
  static constexpr std::string_view kTodayClosing = "";
  static constexpr float kToastSeconds = 2;
  static constexpr float kLightSeconds = 2;

  platform::Ref<platform::GameObject> bonusObj;
  platform::Ref<platform::Button> noThanksBtn;
  platform::Ref<platform::Button> recordBtn;
  platform::Ref<platform::Button> withdrawBtn;
  platform::Ref<platform::Text> totalBonus;
  platform::Ref<platform::Text> rankText;
  platform::Ref<platform::Text> todayBonusText;
  std::vector<platform::Ref<platform::Text>> otherRankText;
  QnDailyBonusConfigModel configModel;
  platform::Ref<platform::GameObject> bonusRewardObj;
  platform::Ref<platform::Text> bonusAmountText;
  platform::Ref<platform::Button> bonusCloseBtn;
  platform::Ref<platform::Button> bonusWithdrawBtn;
  platform::Ref<platform::GameObject> noviceObj;
  platform::Ref<platform::Text> amountText;
  platform::Ref<platform::Transform> light;
  platform::Ref<platform::Button> noNoviceThanksBtn;
  platform::Ref<platform::Button> noviceWithdrawBtn;
  // Set once the envelope panel showed during this screen's life.
  bool isNoviceShow = false;

  // Today's bonus may be cashed out: untaken, above 0 and at least the minimum.
  static bool IsClaimable(const QnDailyBonusConfigModel& info);
  // The integer part of rank x 1000, divided by 10, with one decimal.
  static std::string StandingText(double myRank);
  // The first and last min(2, n) code points around the mask; the mask alone for an empty name.
  static std::string MaskName(std::string_view name);

  void Start() override;
  void CloseView() override { CloseView(true); }
  void CloseView(bool isClickQuit);

  void FlushUI(const QnDailyBonusConfigModel& info);
  void OnWithdrawClick();
  void OnNoviceWithdrawClick();
  void OnNoThanksBtnClick();
  void OnRecordClick();
  void Withdraw();
  // The cash-out screen took today's bonus, or the money envelope.
  void OnBonusWithdrawn();
  void OnEnvelopeTaken();

 private:
  void NoviceStart();
  void BonusRewardStart();
  void PlayAd(ExtendsSceneType placement);
};

}  // namespace reward
