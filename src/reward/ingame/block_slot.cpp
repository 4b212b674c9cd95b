/*
 * Routes slot wins to the player's gold, through a win pop-up or through the total of a free-spin
 * run. OnSlotWin adds to that total while isFreeSpinning is set and otherwise lets showWinPanel
 * pick a pop-up by level. The amount travels as the pop-up's parameter; for the larger wins the
 * hooks read it back on opening to show it and on closing to pay it. OnFreeSpinStart zeroes the
 * total, and OnFreeSpinEnd hands it to the result pop-up, whose closing ends the run.
 */
#include "reward/ingame/block_slot.h"

#include <cmath>
#include <memory>
#include <string>

#include "frame/audio/au_manager.h"
#include "frame/common_ext.h"
#include "frame/delay_scheduler.h"
#include "game/board/game_manager.h"
#include "game/effects/effect_player.h"
#include "game/panels/panel_manager.h"
#include "game/screens/player_data.h"
#include "platform/ui/graphic.h"
#include "reward/ingame/ad_helper.h"
#include "reward/ingame/block_double.h"
#include "reward/ingame/game_config.h"
#include "reward/ingame/reward_bridge.h"
#include "reward/ingame/sdk_manager.h"

namespace reward {

using game::HookKind;
using game::PanelManager;
using game::PanelNode;
using game::PanelValue;

BG_REGISTER_BLOCK(BlockSlot);

namespace {

// ShowPanel gets the coins as a 64-bit value; this reads them back as 32-bit, so a closing hook
// pays the number the pop-up was opened with.
std::int32_t ShownAmount(const PanelNode& node) {
  return node.GetParam<std::int32_t>();
}

void ClosePopup(std::string_view name) {
  PanelManager::ClosePanel(name, false);
}

}  // namespace

void BlockSlot::BindHooks(game::PanelBinding<BlockSlot>& b) {
  b.Hook(HookKind::Init, "WinHuge", [](BlockSlot&, PanelNode&, const PanelValue&) {});
  // This pop-up has no closing hook that pays: the timer in showWinPanel does it.
  b.Hook(HookKind::Enable, "WinNormal",
         [](BlockSlot& s, PanelNode& n, const PanelValue&) { s.enableWinPanel(n, true, false); });
  b.Hook(HookKind::Enable, "WinHuge",
         [](BlockSlot& s, PanelNode& n, const PanelValue&) { s.enableWinPanel(n, false, false); });
  b.Hook(HookKind::Disable, "WinHuge", [](BlockSlot& s, PanelNode& n, const PanelValue&) {
    s.winCoinsEnd(ShownAmount(n));
    RewardBridge::OpenPopupBox();
  });
  b.Hook(HookKind::Init, "WinMega", [](BlockSlot& s, PanelNode& n, const PanelValue&) {
    s.initWinPanel(n);
    n.Find(kClaimButton).OnClick([] { ClosePopup(kWinMega); }, false);
  });
  b.Hook(HookKind::Enable, "WinMega", [](BlockSlot& s, PanelNode& n, const PanelValue&) {
    // From megaWinMinLevel on, the player gets the video and close buttons; below it, just the
    // plain claim button, which closes without a video.
    const bool gated = game::GameManager::currentLevel() >= GameConfig::megaWinMinLevel;
    n.Find(kVideoButton).SetActive(gated);
    n.Find(PanelNode::kClosePath).SetActive(gated);
    n.Find(kClaimButton).SetActive(!gated);
    s.enableWinPanel(n, false, false);
  });
  b.Hook(HookKind::Disable, "WinMega", [](BlockSlot& s, PanelNode& n, const PanelValue&) {
    s.winCoinsEnd(ShownAmount(n));
    if (SDKManager* m = SDKManager::Instance()) m->GuideCustomGold();
  });
  b.Hook(HookKind::Init, "WinFree", [](BlockSlot& s, PanelNode& n, const PanelValue&) { s.initWinPanel(n); });
  b.Hook(HookKind::Enable, "WinFree", [](BlockSlot& s, PanelNode& n, const PanelValue&) {
    frame::AuManager::PlayMusic(kFreeResultMusic);
    s.enableWinPanel(n, false, true);
  });
  b.Hook(HookKind::Disable, "WinFree", [](BlockSlot& s, PanelNode& n, const PanelValue&) {
    frame::AuManager::PlayMusic(kNormalMusic);
    s.animating_ = false;
    game::PlayerData& pd = game::PlayerData::I();
    // Paid straight into Gold: winCoinsEnd would add the amount to freeSpinCoins for as long as
    // isFreeSpinning is set, and that flag is cleared by the close callback of OnFreeSpinEnd.
    pd.SetGold(pd.Gold() + static_cast<float>(ShownAmount(n)));
  });
}

void BlockSlot::OnInit() {
  animating_ = false;
  RegisterPopup(std::string(kWinNormal), kWinNormalPath);
  RegisterPopup(std::string(kWinHuge), kWinHugePath);
  RegisterPopup(std::string(kWinMega), kWinMegaPath);
  RegisterPopup(std::string(kWinFree), kWinFreePath);
  nodeBg = Root();
  Listen<float, std::int32_t>(kSlotWinMessage, [](float level, std::int32_t coins) {
    BlockSlot::Instance().OnSlotWin(level, coins);
  });
  Listen<>(kFreeSpinStartMessage, [] { BlockSlot::Instance().OnFreeSpinStart(); });
  Listen<std::int32_t>(kFreeSpinEndMessage,
                       [](std::int32_t spins) { BlockSlot::Instance().OnFreeSpinEnd(spins); });
}

void BlockSlot::OnSlotWin(float level, std::int32_t coins) {
  if (isFreeSpinning) {
    winCoinsEnd(coins);
  } else {
    showWinPanel(level, coins);
  }
}

void BlockSlot::showWinPanel(float level, std::int32_t coins) {
  animating_ = true;
  if (level < BigFactor) {
    PanelManager::ShowPanel(kWinNormal, PanelValue(std::int64_t{coins}));
    std::weak_ptr<void> alive = Alive();
    frame::DelayScheduler::Schedule(kNormalClose, [alive, coins] {
      BlockSlot& self = BlockSlot::Instance();
      // The pop-up is closed only if the bind still stands, but the coins are paid in either case.
      if (self.StillOn(alive)) ClosePopup(kWinNormal);
      self.winCoinsEnd(coins);
    });
    frame::AuManager::PlaySound(kNormalSound, 1);
    return;
  }
  // MegaFactor itself still counts as huge: levels from 15 to 25 give winHuge, 25.1 gives winMega.
  const bool mega = level > MegaFactor;
  const std::string_view name = mega ? kWinMega : kWinHuge;
  PanelNode& node = PanelManager::ShowPanel(name, PanelValue(std::int64_t{coins}));
  frame::AuManager::PlaySound(mega ? kMegaSound : kHugeSound);
  if (PanelManager::IsEmptyNode(node)) {
    // Refused (a slide is running): the pop that sent this has paid nothing, so pay it now.
    winCoinsEnd(coins);
    return;
  }
  // Closing at once in debug mode lets the Disable hook pay without waiting for a tap.
  if (game::GameManager::DEBUG()) node.ClosePanel(false);
}

void BlockSlot::winCoinsEnd(std::int32_t coins) {
  animating_ = false;
  // During a run the coins just pile up in the total; crediting them here as well would pay them
  // twice, since the result pop-up pays the whole sum.
  if (isFreeSpinning) {
    freeSpinCoins += coins;
    return;
  }
  block::CreditCoins(coins);
}

void BlockSlot::enableWinPanel(PanelNode& node, bool normal, bool freeSpin) {
  const std::int32_t amount = ShownAmount(node);
  game::UIElement& text = node.Find(kAmountText);
  if (normal) {
    text.SetText(frame::CommonExt::CurrencyFmt(amount));
    return;
  }
  if (platform::Text* t = text.GetComponent<platform::Text>()) {
    game::EffectPlayer::NumberAnim(*t, std::int64_t{amount}, std::int64_t{0}, std::string(WinAnimFmt));
  }
  node.Find(kDoubleMarker).SetActive(BlockDouble::Instance().IsDouble());
  if (freeSpin) node.Find(kSpinCountText).SetText(node.GetVar<std::int32_t>(kSpinsVar));
}

// The video pays the amount on top of the payment made when the pop-up closes: a win of 2000 with
// a watched video brings 4000 in all.
void BlockSlot::initWinPanel(PanelNode& node) {
  const std::string name = node.Name();
  std::weak_ptr<void> nodeAlive = node.Alive();
  node.Find(kVideoButton)
      .OnClick(
          [name, nodeAlive] {
            AdHelper::ShowVideo(std::string(kVideoPlacement)).Then([name, nodeAlive](bool watched) {
              if (!watched || nodeAlive.expired()) return;
              // The handler is bound in the Init hook, so the amount is looked up when the video
              // ends instead of being captured with the name.
              const std::int32_t amount = PanelManager::GetPanel(name, false).GetParam<std::int32_t>();
              block::CreditCoins(amount);
              ClosePopup(name);
            });
          },
          true);
}

void BlockSlot::OnFreeSpinStart() {
  freeSpinCoins = 0;
  isFreeSpinning = true;
  frame::AuManager::PlayMusic(kFreeMusic);
  nodeBg.Find(kFreeBg1).SetActive(true);
  nodeBg.Find(kFreeBg2).SetActive(true);
  if (module) module->Find(kTinted).SetColor(kFreeTint);
}

void BlockSlot::EndFreeSpinLook() {
  isFreeSpinning = false;
  freeSpinCoins = 0;
  frame::AuManager::PlayMusic(kNormalMusic);
  nodeBg.Find(kFreeBg1).SetActive(false);
  nodeBg.Find(kFreeBg2).SetActive(false);
  if (module) module->Find(kTinted).SetColor(platform::Color::white);
}

void BlockSlot::OnFreeSpinEnd(std::int32_t spins) {
  animating_ = true;
  frame::AuManager::PlaySound(kFreeEndSound, 1);
  PanelNode& node = PanelManager::GetPanel(kWinFree, true);
  // The spin count has to be in place before ShowPanel, because the Enable hook reads it in
  // enableWinPanel.
  node.SetVar(std::string(kSpinsVar), PanelValue(std::int64_t{spins}));
  std::weak_ptr<void> alive = Alive();
  node.OnClose([alive](bool, bool) {
    BlockSlot& self = BlockSlot::Instance();
    if (self.StillOn(alive)) {
      self.EndFreeSpinLook();
    } else {
      // With the block gone there is no look to restore, but the run state must still be cleared,
      // or later wins would go on being collected instead of shown.
      self.isFreeSpinning = false;
      self.freeSpinCoins = 0;
    }
  });
  PanelNode& shown = PanelManager::ShowPanel(kWinFree, PanelValue(std::int64_t{freeSpinCoins}));
  if (game::GameManager::DEBUG() && !PanelManager::IsEmptyNode(shown)) shown.ClosePanel(false);
}

}  // namespace reward
