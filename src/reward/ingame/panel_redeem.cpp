/*
 * Moves each redeem tier through a stored chain of stages and draws the tier to match. A claim
 * opens the loading pop-up, whose delayed task moves the tier from Before to After and starts the
 * first countdown. When that ends, the player's level decides between Coin and Approved;
 * confirming Approved leads through CD6 to Approved6, and confirming that leads through CD5 to
 * AfterCD, where the invite count unlocks AfterInvite. The stage lives in the player data and the
 * countdowns in their manager, so both go on without the panel. A stage must be stored before its
 * countdown is started.
 */
#include "reward/ingame/panel_redeem.h"

#include <cmath>
#include <memory>
#include <string>

#include "frame/common_ext.h"
#include "frame/count_down.h"
#include "frame/delay_scheduler.h"
#include "frame/game_log.h"
#include "frame/locale/localization.h"
#include "frame/toast.h"
#include "game/panels/panel_manager.h"
#include "game/panels/panel_node.h"
#include "game/screens/player_data.h"
#include "platform/data/settings.h"
#include "platform/ui/graphic.h"
#include "reward/ingame/card_value_rule.h"
#include "reward/ingame/collection_album.h"
#include "reward/ingame/game_util.h"
#include "reward/ingame/reward_bridge.h"

namespace reward {

using game::HookKind;
using game::PanelManager;
using game::PanelNode;
using game::PanelValue;
using game::UIElement;

BG_REGISTER_PANEL(PanelRedeem);

namespace {

// Guards indices that arrive through pop-up parameters and variables, before they reach the tier
// tables.
bool IsTier(int idx) {
  return idx >= 0 && idx < PanelRedeem::redeemMaxIdx;
}

bool IsCardTier(int idx) {
  return idx == 1 || idx == 2;
}

std::size_t At(int idx) {
  return static_cast<std::size_t>(idx);
}

// Cuts toward zero, so 12.9 shows as 12 and the player never sees more than the balance holds.
std::int64_t Whole(float v) {
  return static_cast<std::int64_t>(std::trunc(v));
}

// The threshold as the player sees it: the card face value for the gift-card tiers.
std::string MoneyText(int idx, std::int64_t coins) {
  return IsCardTier(idx) ? frame::CommonExt::CurrencySymbol(coins) : frame::CommonExt::CurrencyFmt(coins);
}

// The redeem panel when it exists and shows.
PanelRedeem* ShownPanel() {
  // The lookup returns a reference even when there is no panel, so the empty node has to be ruled
  // out before its state or controller is used.
  PanelNode& n = PanelManager::GetPanel(PanelRedeem::kPanelName, false);
  if (PanelManager::IsEmptyNode(n) || !n.activeSelf()) return nullptr;
  return dynamic_cast<PanelRedeem*>(n.Controller());
}

// Lets countdown and invite callbacks redraw without holding a panel pointer; with no panel
// showing it does nothing, and the next showing draws from the stored stage.
void RefreshShown() {
  if (PanelRedeem* p = ShownPanel()) p->Refresh();
}

void Toast(const std::string& text) {
  if (GameUtil* util = GameUtil::Instance()) {
    util->ShowToast(text);
  } else {
    frame::Toast::ShowToast(text, GameUtil::kToastTime);
  }
}

}  // namespace

// Each name here must match a pop-up registered in OnInit, with a capital first letter, or its
// hook would not belong to that pop-up.
void PanelRedeem::Bind(game::PanelBinding<PanelRedeem>&) {
  using Host = PopupHost<PanelRedeem>;
  Host::Hook(HookKind::Enable, "Cashoutload", &PanelRedeem::OnEnableCashoutload);
  Host::Hook(HookKind::Disable, "Cashoutsuc", &PanelRedeem::OnDisableCashoutsuc);
  Host::Hook(HookKind::Init, "Cashoutapproved", &PanelRedeem::OnInitCashoutapproved);
  Host::Hook(HookKind::Enable, "Cashoutapproved", &PanelRedeem::OnEnableCashoutapproved);
}

// One numeric lookup for several questions about a tier: types 0 and 1 give the threshold, 2 the
// needed level, 3 the current balance, 5 the needed invites, and other types the stage. An index
// outside the tiers gives 0.
float PanelRedeem::GetRedeem(int idx, int type) {
  if (!IsTier(idx)) return 0;
  switch (type) {
    case 0:
    case 1:
      return static_cast<float>(redeemMoney[At(idx)]);
    case 2:
      return static_cast<float>(redeemStars[At(idx)]);
    case 3:
      return GetRedeemCurMoney(idx);
    case 5:
      return static_cast<float>(redeemInvites[At(idx)]);
    default:
      return static_cast<float>(Stage(idx));
  }
}

// Tiers 1 and 2 each have a balance of their own; the other tiers share Gold, so spending it for
// one lowers the progress of the rest.
float PanelRedeem::GetRedeemCurMoney(int idx) {
  const game::PlayerData& pd = game::PlayerData::I();
  if (idx == 1) return pd.GoldA();
  if (idx == 2) return pd.GoldW();
  return pd.Gold();
}

// A tier with no stored entry counts as Before.
int PanelRedeem::Stage(int idx) {
  return game::PlayerData::I().GetCashOutStateList(std::int64_t{idx}, CashState_Before);
}

void PanelRedeem::SetStage(int idx, int stage) {
  game::PlayerData::I().SetCashOutStateList(std::to_string(idx), stage);
}

// Maps a finished countdown to the next stage. After step 1 a player at level 4 with 5 needed goes
// to Coin and waits for the level; at level 5 or above the tier goes straight to Approved. An
// unknown step leaves the stage as it is.
int PanelRedeem::StageAfter(int idx, int step) {
  switch (step) {
    case 1:
      return game::PlayerData::I().CurLevel() < redeemStars[At(idx)] ? CashState_Coin : CashState_Approved;
    case 6:
      return CashState_Approved6;
    case 5:
      return CashState_AfterCD;
    default:
      return Stage(idx);
  }
}

// The name holds step and tier, so countdowns of different tiers run side by side and a later
// panel finds its own again.
std::string PanelRedeem::CountDownName(int idx, int step) {
  std::string_view prefix = step == 1 ? kCDPrefix1 : step == 6 ? kCDPrefix6 : kCDPrefix5;
  return std::string(prefix) + std::to_string(idx);
}

// Group A holds tier 0, group B tiers 1 and 2, and group C the rest from 3 on: tier 4 is the
// second child of group C. The order of the children in the layout is therefore part of the rules.
UIElement PanelRedeem::TierItem(PanelNode& node, int idx) {
  if (idx == 0) return node.Find(kGroupA).GetChild(0);
  if (IsCardTier(idx)) return node.Find(kGroupB).GetChild(idx - 1);
  return node.Find(kGroupC).GetChild(idx - 3);
}

// Steps 1, 6 and 5 are labels, not an order: they run as 1, then 6, then 5. Each sets the length,
// the text to write to and the single stage in which the countdown may run. Works without a panel,
// in which case the countdown gets no text.
void PanelRedeem::StartCashOutCD(int idx, int step) {
  if (!IsTier(idx)) return;
  float length = 0;
  std::string_view textPath;
  int runsIn = 0;
  switch (step) {
    case 1:
      length = kOneDay, textPath = kCD1Text, runsIn = CashState_After;
      break;
    case 6:
      length = kSixDays, textPath = kCD6Text, runsIn = CashState_CD6;
      break;
    case 5:
      length = kFiveDays, textPath = kCD5Text, runsIn = CashState_CD5;
      break;
    default:
      return;
  }
  PanelNode& node = PanelManager::GetPanel(kPanelName, false);
  platform::Text* text = nullptr;
  if (!PanelManager::IsEmptyNode(node))
    text = TierItem(node, idx).Find(textPath).GetComponent<platform::Text>();
  const std::string name = CountDownName(idx, step);
  frame::CountDown* cd = frame::CountDownManager::Get(name);
  if (cd) {
    // Made for an earlier screen: it keeps its time and its stored start and writes to this one.
    cd->SetTxt(text);
  } else {
    // The callback captures just the tier and the step, because the countdown may finish after the
    // panel that started it has gone.
    cd = frame::CountDownManager::AddOffline(
        name, length, 0, text,
        [idx, step](frame::CountDown& c, std::int32_t settleTimes, bool isLoginSettle) {
          frame::GameLog::Log("PanelRedeem: countdown finished", c.Name(), settleTimes, isLoginSettle);
          // A settled period stops the countdown before the stage moves on, so it does not run
          // into another period. With nothing settled, step 1 still redraws and the other steps do
          // nothing.
          if (settleTimes >= 1) {
            c.Stop();
            SetStage(idx, StageAfter(idx, step));
            RefreshShown();
          } else if (step == 1) {
            RefreshShown();
          }
        });
  }
  cd->SetDays(true);
  // A caller that has not yet stored the matching stage gets a countdown that is set up but not
  // started here.
  if (Stage(idx) == runsIn) cd->Start();
}

bool PanelRedeem::HasAutoOpen(int idx) {
  return platform::Settings::Current().GetInt(std::string(kAutoOpenPrefix) + std::to_string(idx), 0) == 1;
}

// Opens the panel for a tier whose balance has reached the threshold, once per tier. The search
// runs from the highest tier down and handles one per call: if tiers 0 and 3 both qualify, this
// call takes 3 and a later one takes 0.
bool PanelRedeem::AutoOpenRedeem() {
  if (RewardBridge::AuditMode()) return false;
  for (int i = redeemMaxIdx - 1; i >= 0; --i) {
    if (GetRedeemCurMoney(i) < static_cast<float>(redeemMoney[At(i)]) || Stage(i) != CashState_Before ||
        HasAutoOpen(i))
      continue;
    // Stored even when the panel already shows, so that tier does not open it again later; the
    // result is true in that case too.
    platform::Settings::Current().SetInt(std::string(kAutoOpenPrefix) + std::to_string(i), 1);
    if (!ShownPanel()) PanelManager::ShowPanel(kPanelName);
    return true;
  }
  return false;
}

// True as soon as one tier has left Before; no stage in this chain leads back to it.
bool PanelRedeem::hasBeenRedeem() {
  for (int i = 0; i < redeemMaxIdx; ++i)
    if (Stage(i) != CashState_Before) return true;
  return false;
}

int PanelRedeem::getCurrLevel() {
  return game::PlayerData::I().CurLevel();
}

int PanelRedeem::GetCollectionCount() {
  return static_cast<int>(CollectionAlbum::ParseIds(game::PlayerData::I().Collections()).size());
}

void PanelRedeem::OnInit() {
  PopupHost<PanelRedeem>::Register(popups_, std::string(kLoadingPopup), kLoadingPath);
  PopupHost<PanelRedeem>::Register(popups_, std::string(kSuccessPopup), kSuccessPath);
  PopupHost<PanelRedeem>::Register(popups_, std::string(kApprovedPopup), kApprovedPath);
  for (int i = 0; i < redeemMaxIdx; ++i) {
    redeemItems[At(i)] = TierItem(*module, i);
    UIElement& item = redeemItems[At(i)];
    item.Find(kClaimButton).OnClick([this, i] { OnClaimClick(i); });
    item.Find(kApprovedButton).OnClick([this, i] { OnApprovedClick(i); });
    item.Find(kQuestionButton).OnClick([this, i] { OnQuestionClick(i); });
    // A tier left in a waiting stage gets its countdown again, tied to this panel's text. The
    // other stages wait for the player or the level and need no countdown.
    switch (Stage(i)) {
      case CashState_After:
        StartCashOutCD(i, 1);
        break;
      case CashState_CD6:
        StartCashOutCD(i, 6);
        break;
      case CashState_CD5:
        StartCashOutCD(i, 5);
        break;
      default:
        break;
    }
  }
}

void PanelRedeem::OnActivate() {
  RewardBridge::RemoveFloatBox();
  RewardBridge::RemoveBubbleBox();
  game::PlayerData& pd = game::PlayerData::I();
  module->Find(kBalanceText).SetText(frame::CommonExt::CurrencyFmt(Whole(pd.Gold())));
  // GuideDollar moves from 1 to 2 to 3, and both steps can happen in one showing. With 1 and
  // enough gold for tier 0, the general marker is switched on, then off again in favour of the
  // tier's own. With too little gold it stays at 2 and each later showing tests again.
  const bool firstGuide = pd.GuideDollar() == 1;
  module->Find(kGuideMarker).SetActive(firstGuide);
  if (firstGuide) pd.SetGuideDollar(2);
  UIElement tierMarker = redeemItems[0].Find(kTierGuideMarker);
  if (pd.GuideDollar() == 2 && pd.Gold() >= static_cast<float>(redeemMoney[0])) {
    tierMarker.SetActive(true);
    module->Find(kGuideMarker).SetActive(false);
    pd.SetGuideDollar(3);
  } else {
    tierMarker.SetActive(false);
  }
  Refresh();
}

void PanelRedeem::Refresh() {
  module->Find(kBalanceText).SetText(frame::CommonExt::CurrencyFmt(Whole(game::PlayerData::I().Gold())));
  for (int i = 0; i < redeemMaxIdx; ++i) DrawTier(i);
}

void PanelRedeem::DrawTier(int idx) {
  UIElement& item = redeemItems[At(idx)];
  const game::PlayerData& pd = game::PlayerData::I();
  const std::int64_t thr = redeemMoney[At(idx)];
  // Two amounts on purpose of use: thr decides whether a claim is possible, while face is what the
  // texts and the bar show, which for the card tiers is the card maximum.
  const std::int64_t face = IsCardTier(idx) ? CardValueRule::GetCardMax() : thr;
  item.Find(kThresholdText).SetText(MoneyText(idx, face));

  int s = Stage(idx);
  const int stars = redeemStars[At(idx)];
  const int level = pd.CurLevel();
  // Drawing can change the stored stage: a tier waiting in Coin is approved once the level is
  // reached. This must come before the visibility lines, which read s.
  if (s == CashState_Coin && level >= stars) {
    SetStage(idx, CashState_Approved);
    s = CashState_Approved;
  }
  const float cur = GetRedeemCurMoney(idx);
  // Compares the untruncated balance, unlike the progress text, which shows whole units.
  const bool enough = cur >= static_cast<float>(thr);
  item.Find(kNotEnough).SetActive(s == CashState_Before && !enough);
  item.Find(kClaimButton).SetActive(s == CashState_Before && enough);
  item.Find(kProgress).SetActive(s == CashState_Before);
  item.Find(kWaiting).SetActive(s == CashState_After || s == CashState_Coin);
  item.Find(kCD1Text).SetActive(s == CashState_After);
  const bool levelStage = s == CashState_After || s == CashState_Coin;
  item.Find(kLevelMet).SetActive(levelStage && level >= stars);
  item.Find(kLevelHint).SetActive(levelStage && level < stars);
  item.Find(kApproved).SetActive(s == CashState_Approved || s == CashState_Approved6);
  item.Find(kWait6).SetActive(s == CashState_CD6);
  item.Find(kWait5).SetActive(s == CashState_CD5);
  item.Find(kInvite).SetActive(s == CashState_AfterCD);
  item.Find(kQuestionButton).SetActive(s == CashState_AfterInvite);

  if (s == CashState_Before) {
    const std::int64_t whole = Whole(cur);
    item.Find(kProgressText)
        .SetText(MoneyText(idx, whole) + std::string(kProgressSeparator) + MoneyText(idx, face));
    // The bar measures whole units against face: 30 of 120 fills 0.25, and a face of 0 leaves it
    // empty.
    if (auto* fill = item.Find(kProgressFill).GetComponent<platform::Image>())
      fill->fillAmount = face > 0 ? static_cast<float>(whole) / static_cast<float>(face) : 0.0f;
  }
  if (levelStage) {
    item.Find(kLevelHint)
        .SetText(frame::Localization::t(kLevelHintKey,
                                        frame::CommonExt::Fmt(std::int64_t{stars}, kLevelFormat),
                                        std::to_string(level), std::to_string(stars)));
  }
  if (s == CashState_AfterCD) AskInvited(idx);
}

// Shows a placeholder at once and fills in the number when the answer comes. Each redraw in
// AfterCD asks again, so several answers may be under way together.
void PanelRedeem::AskInvited(int idx) {
  const std::string need = std::to_string(redeemInvites[At(idx)]);
  redeemItems[At(idx)]
      .Find(kInviteHint)
      .SetText(frame::Localization::t(kInviteHintKey, need, kInvitePlaceholder, need));
  std::weak_ptr<void> alive = module->Alive();
  RewardBridge::Instance().InvitedNum().Then([this, alive, idx, need](std::int32_t num) {
    // A late answer for a tier that has already moved on must not set its stage again.
    if (Stage(idx) != CashState_AfterCD) return;
    if (num >= redeemInvites[At(idx)]) {
      // Stored before the redraw: DrawTier would otherwise still see AfterCD and ask once more.
      SetStage(idx, CashState_AfterInvite);
      RefreshShown();
    }
    if (alive.expired()) return;
    redeemItems[At(idx)]
        .Find(kInviteHint)
        .SetText(frame::Localization::t(kInviteHintKey, need, std::to_string(num), need));
  });
}

// Changes no stage itself. It checks the balance and hands the tier to the loading pop-up, whose
// task does the actual claim.
void PanelRedeem::OnClaimClick(int idx) {
  if (Stage(idx) == CashState_Before) {
    if (static_cast<float>(redeemMoney[At(idx)]) > GetRedeemCurMoney(idx)) {
      Toast(frame::Localization::t(kToastKey));
    } else {
      PanelManager::ShowPanel(kLoadingPopup, PanelValue(std::int64_t{idx}));
    }
  }
  if (idx == 0) redeemItems[0].Find(kTierGuideMarker).SetActive(false);
}

// Serves two callers. After a claim the tier is still in Before and the task makes the claim;
// after a confirmation it is already in CD5 or CD6 and the task just leads back to the redeem
// panel.
void PanelRedeem::OnEnableCashoutload(PanelNode& node, const PanelValue& param) {
  const int idx = static_cast<int>(game::ConvertValue<std::int64_t>(param));
  std::weak_ptr<void> alive = node.Alive();
  PanelNode* popup = &node;
  frame::DelayScheduler::Schedule(kLoadingTask, kLoadingDelay, [alive, popup, idx] {
    // The token guards the raw popup pointer, since the pop-up may be gone when the delay ends.
    if (alive.expired() || !IsTier(idx)) return;
    const int s = Stage(idx);
    if (s == CashState_CD5 || s == CashState_CD6) {
      PanelManager::ClosePanel(kApprovedPopup, false);
      popup->ClosePanel(false);
      PanelManager::ShowPanel(kPanelName);
      return;
    }
    const auto thr = static_cast<float>(redeemMoney[At(idx)]);
    // Stage and balance are tested again because both may have changed during the delay.
    if (s != CashState_Before || thr > GetRedeemCurMoney(idx)) return;
    game::PlayerData& pd = game::PlayerData::I();
    pd.SetGold(pd.Gold() - thr);
    // Must precede the next call, which starts the countdown just when it finds the stage at
    // After.
    SetStage(idx, CashState_After);
    StartCashOutCD(idx, 1);
    popup->ClosePanel(false);
    PanelManager::ShowPanel(kSuccessPopup);
  });
}

void PanelRedeem::OnDisableCashoutsuc(PanelNode&, const PanelValue&) {
  PanelManager::ShowPanel(kPanelName);
}

void PanelRedeem::OnApprovedClick(int idx) {
  const int s = Stage(idx);
  if (s == CashState_Approved || s == CashState_Approved6)
    PanelManager::ShowPanel(kApprovedPopup, PanelValue(std::int64_t{idx}));
}

// The click is wired once for the pop-up's life, so it cannot carry a tier; OnApprovedConfirm
// reads the tier from the variable that each showing sets.
void PanelRedeem::OnInitCashoutapproved(PanelNode& node, const PanelValue&) {
  PanelNode* popup = &node;
  node.Find(kApprovedConfirm).OnClick([this, popup] { OnApprovedConfirm(*popup); });
}

void PanelRedeem::OnEnableCashoutapproved(PanelNode& node, const PanelValue& param) {
  const int idx = static_cast<int>(game::ConvertValue<std::int64_t>(param));
  // Set before the range check, so an invalid index replaces the tier of an earlier showing and
  // the confirm button then does nothing.
  node.SetVar(std::string(kTierVar), PanelValue(std::int64_t{idx}));
  if (!IsTier(idx)) return;
  node.Find(kApprovedAmount).SetText(frame::CommonExt::CurrencyFmt(redeemMoney[At(idx)]));
  const int s = Stage(idx);
  if (s != CashState_Approved && s != CashState_Approved6) return;
  const std::string review =
      frame::Localization::t(s == CashState_Approved6 ? kSecondReviewKey : kFirstReviewKey);
  node.Find(kApprovedMessage).SetText(frame::Localization::t(kApprovedKey, review, "", ""));
}

// The first approval starts the six-day wait and the second the five-day one. In both branches the
// stage is stored first, as StartCashOutCD requires, and the loading pop-up then finds CD6 or CD5
// and returns to the panel.
void PanelRedeem::OnApprovedConfirm(PanelNode& popup) {
  const int idx = popup.GetVar<int>(kTierVar);
  if (!IsTier(idx)) return;
  const int s = Stage(idx);
  if (s == CashState_Approved6) {
    SetStage(idx, CashState_CD5);
    StartCashOutCD(idx, 5);
  } else if (s == CashState_Approved) {
    SetStage(idx, CashState_CD6);
    StartCashOutCD(idx, 6);
  }
  PanelManager::ShowPanel(kLoadingPopup, PanelValue(std::int64_t{idx}));
}

void PanelRedeem::OnQuestionClick(int idx) {
  if (Stage(idx) == CashState_AfterInvite) RewardBridge::ShowQuestion();
}

}  // namespace reward
