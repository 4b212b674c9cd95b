#pragma once
// The game's own cash-out panel: eight tiers, each with a coin threshold, a level and an invitation
// requirement. A claim takes the threshold from the gold balance and leads the tier through its
// stored waiting stages (one day, the level, six days, five days, the invited users) to the
// question view; the panel pays nothing. Countdowns keep running while the game is closed. Their
// finish actions hold no panel: they store the stage and redraw only a shown panel. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/panels/panel_base.h"
#include "game/panels/ui_element.h"
#include "reward/ingame/panel_popups.h"

namespace reward {

class PanelRedeem : public game::PanelBaseS<PanelRedeem> {
 public:
  static constexpr std::string_view kPanelName = "redeem";
  static constexpr int redeemMaxIdx = 8;
  static constexpr std::array<std::int32_t, 8> redeemMoney = {2000000, 10000000, 10000000, 3000000,
                                                              5000000, 8000000,  10000000, 30000000};
  static constexpr std::array<std::int32_t, 8> redeemStars = {400, 500, 500, 600, 800, 1000, 1500, 2000};
  static constexpr std::array<std::int32_t, 8> redeemInvites = {100, 500, 500, 150, 250, 400, 500, 1500};

  static constexpr int CashState_Before = 0;
  static constexpr int CashState_After = 1;
  static constexpr int CashState_AfterCD = 2;
  static constexpr int CashState_Coin = 3;
  static constexpr int CashState_Approved = 4;
  static constexpr int CashState_CD6 = 5;
  static constexpr int CashState_Approved6 = 6;
  static constexpr int CashState_CD5 = 7;
  static constexpr int CashState_AfterInvite = 8;

  static constexpr float kOneDay = 86400;
  static constexpr float kSixDays = 518400;
  static constexpr float kFiveDays = 432000;
  static constexpr float kLoadingDelay = 1;

  // Pop-ups and the loading pop-up's delayed task.
  static constexpr std::string_view kLoadingPopup = "cashoutload";
  static constexpr std::string_view kSuccessPopup = "cashoutsuc";
  static constexpr std::string_view kApprovedPopup = "cashoutapproved";
  static constexpr std::string_view kLoadingPath = "panels/Cashoutload";
  static constexpr std::string_view kSuccessPath = "panels/Cashoutsuc";
  static constexpr std::string_view kApprovedPath = "panels/Cashoutapproved";
  static constexpr std::string_view kLoadingTask = "redeemLoading";
  static constexpr std::string_view kTierVar = "tier";

  // Elements of the panel and of a tier's item.
  static constexpr std::string_view kBalanceText = "Balance";
  static constexpr std::string_view kGuideMarker = "GuideMarker";
  static constexpr std::string_view kGroupA = "List/GroupA";
  static constexpr std::string_view kGroupB = "List/GroupB";
  static constexpr std::string_view kGroupC = "List/GroupC";
  static constexpr std::string_view kThresholdText = "Threshold";
  static constexpr std::string_view kNotEnough = "NotEnough";
  static constexpr std::string_view kClaimButton = "BtnClaim";
  static constexpr std::string_view kProgressText = "Progress/Text";
  static constexpr std::string_view kProgressFill = "Progress/Fill";
  static constexpr std::string_view kProgress = "Progress";
  static constexpr std::string_view kWaiting = "Waiting";
  static constexpr std::string_view kCD1Text = "Waiting/CD";
  static constexpr std::string_view kLevelMet = "LevelMet";
  static constexpr std::string_view kLevelHint = "LevelHint";
  static constexpr std::string_view kApproved = "Approved";
  static constexpr std::string_view kApprovedButton = "Approved/BtnApproved";
  static constexpr std::string_view kWait6 = "Wait6";
  static constexpr std::string_view kCD6Text = "Wait6/CD";
  static constexpr std::string_view kWait5 = "Wait5";
  static constexpr std::string_view kCD5Text = "Wait5/CD";
  static constexpr std::string_view kInvite = "Invite";
  static constexpr std::string_view kInviteHint = "Invite/Hint";
  static constexpr std::string_view kQuestionButton = "BtnQuestion";
  static constexpr std::string_view kTierGuideMarker = "GuideMarker";
  static constexpr std::string_view kApprovedAmount = "Amount";
  static constexpr std::string_view kApprovedMessage = "Message";
  static constexpr std::string_view kApprovedConfirm = "BtnConfirm";

  // Texts.
  static constexpr std::string_view kCDPrefix1 = "redeemCD1_";
  static constexpr std::string_view kCDPrefix6 = "redeemCD6_";
  static constexpr std::string_view kCDPrefix5 = "redeemCD5_";
  static constexpr std::string_view kAutoOpenPrefix = "redeemAutoOpen_";
  static constexpr std::string_view kToastKey = "redeem_not_enough";
  static constexpr std::string_view kLevelHintKey = "redeem_level_hint";
  static constexpr std::string_view kInviteHintKey = "redeem_invite_hint";
  static constexpr std::string_view kApprovedKey = "redeem_approved";
  static constexpr std::string_view kFirstReviewKey = "redeem_review_first";
  static constexpr std::string_view kSecondReviewKey = "redeem_review_second";
  static constexpr std::string_view kInvitePlaceholder = "--";
  static constexpr std::string_view kProgressSeparator = " / ";
  static constexpr std::string_view kLevelFormat = "d";

  // 0 outside tiers 0-7; type 0 or 1 the threshold, 2 the level, 3 the balance, 5 the invitations,
  // any other the stage.
  static float GetRedeem(int idx, int type);
  static float GetRedeemCurMoney(int idx);
  static int Stage(int idx);
  static void SetStage(int idx, int stage);
  // The stage a finished countdown of `step` (1, 6 or 5) leads tier `idx` to.
  static int StageAfter(int idx, int step);
  static void StartCashOutCD(int idx, int step);
  static std::string CountDownName(int idx, int step);
  static bool HasAutoOpen(int idx);
  static bool AutoOpenRedeem();
  static bool hasBeenRedeem();
  static int getCurrLevel();
  static int GetCollectionCount();

  // The tier's item in the panel's node (empty when the panel has no such child).
  static game::UIElement TierItem(game::PanelNode& node, int idx);

  static void Bind(game::PanelBinding<PanelRedeem>& b);

  void OnInit() override;
  void OnActivate() override;
  // The showing handler's drawing, also run when a stage changes while the panel shows.
  void Refresh();

  void OnEnableCashoutload(game::PanelNode& node, const game::PanelValue& param);
  void OnDisableCashoutsuc(game::PanelNode& node, const game::PanelValue& param);
  void OnInitCashoutapproved(game::PanelNode& node, const game::PanelValue& param);
  void OnEnableCashoutapproved(game::PanelNode& node, const game::PanelValue& param);

 private:
  void DrawTier(int idx);
  void AskInvited(int idx);
  void OnClaimClick(int idx);
  void OnApprovedClick(int idx);
  void OnQuestionClick(int idx);
  void OnApprovedConfirm(game::PanelNode& popup);

  std::shared_ptr<PopupHost<PanelRedeem>> popups_ = std::make_shared<PopupHost<PanelRedeem>>(*this);
  std::array<game::UIElement, 8> redeemItems;
};

}  // namespace reward
