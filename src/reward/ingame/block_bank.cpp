/*
 * Runs the piggy bank from filling to payout. Pop messages raise the stored amount through OnFill,
 * and the balance subscription redraws the fill image. A watched video leads to OnClaim, which
 * hides the block, starts the cooldown or ends the day's claims, moves the bank into the gold
 * balance and then calls getBox for the bonus. The day's count goes up in getBox, so OnClaim still
 * reads the count from before the current claim.
 */
#include "reward/ingame/block_bank.h"

#include <algorithm>
#include <memory>
#include <string>

#include "frame/audio/au_manager.h"
#include "frame/common_ext.h"
#include "frame/count_down.h"
#include "frame/delay_scheduler.h"
#include "frame/game_globals.h"
#include "game/board/bubble_types.h"
#include "game/effects/effect_player.h"
#include "game/effects/special_block_anim.h"
#include "game/panels/panel_manager.h"
#include "game/panels/panel_node.h"
#include "game/screens/player_data.h"
#include "platform/ui/graphic.h"
#include "reward/ingame/ad_helper.h"
#include "reward/ingame/game_config.h"
#include "reward/ingame/reward_bridge.h"

namespace reward {

using game::HookKind;
using game::PanelManager;
using game::PanelNode;
using game::PanelValue;

BG_REGISTER_BLOCK(BlockBank);

void BlockBank::BindHooks(game::PanelBinding<BlockBank>& b) {
  b.Hook(HookKind::Enable, "Bank", [](BlockBank&, PanelNode& n, const PanelValue&) {
    n.Find(kAmountText).SetText(frame::CommonExt::CurrencyFmt(game::PlayerData::I().MyGold()));
  });
  b.Hook(HookKind::Init, "Bank", [](BlockBank&, PanelNode& n, const PanelValue&) {
    n.Find(kVideoButton).OnClick([] {
      AdHelper::ShowVideo(std::string(kBankPopup)).Then([](bool watched) {
        if (watched) BlockBank::Instance().OnClaim();
      });
    });
    // Leaving the bank without a claim opens the new lucky wheel.
    n.Find(PanelNode::kClosePath).OnClick([] { RewardBridge::OpenSlot(); });
  });
}

// Made on demand, so that ClaimsToday also works before the block is bound.
DailyCounter& BlockBank::Claims() {
  if (!claimDD) claimDD.emplace(std::string(kBankPopup));
  return *claimDD;
}

int BlockBank::ClaimsToday() {
  return Claims().Get();
}

void BlockBank::OnInit() {
  RegisterPopup(std::string(kBankPopup), kBankPath);
  RegisterPopup(std::string(kBoxPopup), kBoxPath);
  claimDD.emplace(std::string(kBankPopup));
  game::PlayerData& pd = game::PlayerData::I();
  // Five counted claims, or the flag raised by the fifth claim in this run, keep the bank hidden.
  if (isFull || Claims().Get() > kDailyClaims - 1) {
    Root().SetActive(false);
  } else {
    Root().SetActive(true);
    game::UIElement& cdText = module->Find(kCDText);
    auto* text = cdText.GetComponent<platform::Text>();
    fillImg = platform::Ref<platform::Image>(module->Find(kFillImage).GetComponent<platform::Image>());
    module->Find(kFullMarker).SetActive(pd.MyGold() > kFullAbove);
    const std::string name(kCountDownName);
    if (frame::CountDown* old = frame::CountDownManager::Get(name)) {
      // Made for an earlier screen: it keeps its time and draws on this one.
      old->SetTxt(text);
      old->SetFill(fillImg.Get());
      bank_cd = old;
    } else {
      // The finish holds no block: it reaches whichever block is bound then.
      bank_cd = frame::CountDownManager::Add(name, kCooldown, text, fillImg.Get(), [](frame::CountDown&) {
        BlockBank& self = BlockBank::Instance();
        if (!self.Bound()) return;
        self.Root().SetActive(true);
        self.updateProgress(static_cast<float>(game::PlayerData::I().MyGold()));
      });
    }
    cdText.SetActive(false);
  }
  if (platform::GameObject* obj = module->Obj()) {
    game::PlayerData::Subscribe(pd.MyGoldAction, *obj, [](int v) {
      BlockBank& self = BlockBank::Instance();
      if (self.Bound()) self.updateProgress(static_cast<float>(v));
    });
  }
  updateProgress(static_cast<float>(pd.MyGold()));
  Listen<>(game::kBankPopMessage, [] { BlockBank::Instance().OnFill(); });
  Root().OnClick([] { PanelManager::ShowPanel(kBankPopup); });
}

void BlockBank::updateProgress(float val) {
  // Half a bank, 7500 of 15000, fills the image to 0.5. fillImg is still unset when the bank was
  // hidden at its first binding, hence the check.
  if (platform::Image* img = fillImg.Get()) img->fillAmount = val / static_cast<float>(kCapacity);
  module->Find(kFullMarker).SetActive(game::PlayerData::I().MyGold() > kFullAbove);
}

void BlockBank::OnFill() {
  game::PlayerData& pd = game::PlayerData::I();
  if (isFull || pd.MyGold() > kFullAbove) return;
  // The last deposit is cut to the room left: at 14800 a pop adds 200 and not 400, so the bank
  // stops at 15000, the first amount above kFullAbove.
  pd.SetMyGold(pd.MyGold() + std::min(kPerPop, kCapacity - pd.MyGold()));
}

void BlockBank::OnClaim() {
  PanelManager::ClosePanel(kBankPopup, false);
  if (Bound()) Root().SetActive(false);
  // Counts 0 to 3, the first four claims, restart the cooldown that shows the block again; at
  // count 4 the fifth claim raises isFull instead, which also stops deposits.
  if (Claims().Get() < kDailyClaims - 1) {
    if (bank_cd) bank_cd->Restart();
  } else {
    isFull = true;
  }
  // An empty bank has no coins to fly, but the claim still earns its box.
  if (game::PlayerData::I().MyGold() < 1) {
    getBox();
    return;
  }
  frame::AuManager::PlaySound(block::kCoinSound, 1);
  game::EffectPlayer::PlayCoinEffect(platform::Vector3{}, frame::GameGlobals::GetGoldTarget(),
                                     std::string(block::kCoinKind), block::kCoinEmit)
      .Then([] {
        game::PlayerData& pd = game::PlayerData::I();
        // Read on arrival and not at the click, so pops that landed during the flight are paid out
        // too before the bank is emptied.
        const int bank = pd.MyGold();
        pd.SetGold(pd.Gold() + static_cast<float>(bank));
        game::SpecialBlockAnim::MinerScoreAnim(bank);
        pd.SetMyGold(0);
        frame::DelayScheduler::Schedule(kBoxDelay, [] { BlockBank::Instance().getBox(); });
      });
}

void BlockBank::getBox() {
  PanelManager::ShowPanel(kBoxPopup);
  // Read before Add, so the day's first claim takes entry 0 of bankBoxCoins; claims past the
  // table's end draw a random amount.
  const int n = Claims().Get();
  const int coins = n < static_cast<int>(GameConfig::bankBoxCoins.size())
                        ? static_cast<int>(GameConfig::bankBoxCoins[static_cast<std::size_t>(n)])
                        : frame::GameGlobals::Random(kLateBoxMin, kLateBoxMax);
  lastBox = coins;
  Claims().Add(1);
  frame::DelayScheduler::Schedule(kBoxSoundDelay, [] { frame::AuManager::PlaySound(kBoxSound, 1); });
  // The amount is captured by value, so the payout matches this box even if lastBox changes in the
  // meantime.
  frame::DelayScheduler::Schedule(kBoxPayDelay, [coins] {
    PanelManager::ClosePanel(kBoxPopup, false);
    block::CreditCoins(coins);
  });
}

}  // namespace reward
