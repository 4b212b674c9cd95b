/*
 * Runs one showing of a gift card from display to credit. OnActivate reads the kind from the
 * panel's parameter, asks the value rule for an amount, stores it in a panel variable and dresses
 * both the panel's card and the fly card with it. A claim reads that variable back, closes the
 * panel, adds the value to the balance of the card's kind and starts the flight. Without a fly
 * card the claim still credits; just the flight is left out.
 */
#include "reward/ingame/panel_card.h"

#include <cmath>
#include <memory>
#include <string>

#include "frame/audio/au_manager.h"
#include "frame/common_ext.h"
#include "frame/game_globals.h"
#include "frame/locale/localization.h"
#include "game/effects/effect_player.h"
#include "game/panels/panel_manager.h"
#include "game/panels/panel_node.h"
#include "game/panels/ui_element.h"
#include "game/screens/player_data.h"
#include "platform/core/log.h"
#include "platform/data/template.h"
#include "platform/ui/graphic.h"
#include "reward/ingame/ad_helper.h"
#include "reward/ingame/card_value_rule.h"
#include "reward/ingame/reward_bridge.h"

namespace reward {

using game::PanelNode;
using game::UIElement;

BG_REGISTER_PANEL(PanelCard);

namespace {

const char* KindName(bool isAmazon) {
  return isAmazon ? "Amazon" : "other";
}

}  // namespace

void PanelCard::OnInit() {
  // The fly card sits beside the panel, so it goes on flying while the panel hides.
  platform::Transform* parent = module->transform() ? module->transform()->parent() : nullptr;
  if (platform::GameObject* go = game::EffectPlayer::InitGO(kFlyCardPath, parent)) {
    go->SetActive(false);
    flyCard = platform::Ref<platform::GameObject>(go);
  } else {
    platform::Log::Warning("PanelCard: no fly card " + std::string(kFlyCardPath));
  }
  module->Find(kClaimButton).OnClick([this] { OnClaim(); }, false);
  module->Find(PanelNode::kClosePath).OnClick([] { RewardBridge::OpenPopupBox(); }, false);
}

// The free claim depends on the Amazon balance for both kinds: a card of the other kind is also
// free while GoldA is 0, and crediting it leaves GoldA at 0.
void PanelCard::OnClaim() {
  const auto value = module->GetVar<std::int32_t>(kValueVar);
  const bool isAmazon = module->GetParam<bool>();
  if (game::PlayerData::I().GoldA() <= 0) {
    module->ClosePanel(false);
    claimCard(isAmazon, value);
    return;
  }
  // The panel can go while the video plays, so the callback tests this weak token before it
  // touches node or any member.
  std::weak_ptr<void> alive = module->Alive();
  PanelNode* node = module;
  AdHelper::ShowVideo(std::string(kVideoPlacement)).Then([this, alive, node, isAmazon, value](bool watched) {
    if (!watched) return;
    if (alive.expired()) {
      // The screen went while the video played: the card is still the player's.
      game::PlayerData& pd = game::PlayerData::I();
      if (isAmazon) {
        pd.SetGoldA(pd.GoldA() + static_cast<float>(value));
      } else {
        pd.SetGoldW(pd.GoldW() + static_cast<float>(value));
      }
      return;
    }
    node->ClosePanel(false);
    claimCard(isAmazon, value);
  });
}

void PanelCard::OnActivate() {
  const bool isAmazon = module->GetParam<bool>();
  frame::AuManager::PlaySound(kOpenSound);
  const std::int32_t value = CardValueRule::GetCurCardValue(isAmazon);
  // A value below 1 leaves nothing to claim, so the panel closes before the variable is set or the
  // card is dressed.
  if (value < 1) {
    platform::Log::Warning(std::string("PanelCard: kind ") + KindName(isAmazon) + " has card value " +
                           std::to_string(value));
    module->ClosePanel(false);
    return;
  }
  // OnClaim reads this variable instead of asking the rule again, so the amount credited is the
  // amount shown.
  module->SetVar(std::string(kValueVar), game::PanelValue(std::int64_t{value}));
  frame::AuManager::PlaySound(kShowSound);
  const game::PlayerData& pd = game::PlayerData::I();
  // Truncated to whole units for the text and the bar: a balance of 37.9 shows as 37.
  const auto balance = static_cast<std::int64_t>(std::trunc(isAmazon ? pd.GoldA() : pd.GoldW()));
  const std::int32_t max = CardValueRule::GetCardMax();

  UIElement& card = module->Find(kCard);
  if (platform::GameObject* go = card.Target()) DressCard(*go, isAmazon, value);
  if (platform::GameObject* fly = flyCard.Get()) {
    DressCard(*fly, isAmazon, value);
    // An earlier flight moved the fly card away to the gold target, so each showing puts it back
    // over the panel's card.
    if (platform::Transform* t = card.transform()) fly->transform().SetPosition(t->position());
  }
  // Same balance test as in OnClaim: while the claim is free the close controls are hidden, and
  // they appear once a claim would need a video.
  const bool closable = pd.GoldA() > 0;
  module->Find(PanelNode::kClosePath).SetActive(closable);
  module->Find(kCloseExtra).SetActive(closable);
  module->Find(kProgressText)
      .SetText(frame::CommonExt::CurrencySymbol(balance) + std::string(kSeparator) +
               frame::CommonExt::CurrencySymbol(max));
  if (platform::Image* fill = module->Find(kProgressFill).GetComponent<platform::Image>()) {
    // A balance of 25 against a maximum of 100 fills 0.25 of the bar; a maximum of 0 gives an
    // empty bar instead of a division by zero.
    fill->fillAmount = max > 0 ? static_cast<float>(balance) / static_cast<float>(max) : 0.0f;
  }
  module->Find(kAuditHidden).SetActive(!RewardBridge::AuditMode());
  module->Find(kHintText).SetText(
      frame::Localization::t(kHintKey, frame::CommonExt::CurrencySymbol(max - balance)));
  module->ShowBanner();
}

// Works on either card, since both carry the same child names; the temporary element just gives
// the raw object the panel's lookup calls.
void PanelCard::DressCard(platform::GameObject& card, bool isAmazon, std::int32_t value) {
  UIElement el(module, &card, {});
  el.Find(kAmazonFace).SetActive(isAmazon);
  el.Find(kOtherFace).SetActive(!isAmazon);
  el.Find(kValueText).SetText(frame::CommonExt::CurrencySymbol(value));
}

void PanelCard::claimCard(bool isAmazon, std::int32_t cardValue) {
  frame::AuManager::PlaySound(kClaimSound);
  game::PlayerData& pd = game::PlayerData::I();
  if (isAmazon) {
    pd.SetGoldA(pd.GoldA() + static_cast<float>(cardValue));
  } else {
    pd.SetGoldW(pd.GoldW() + static_cast<float>(cardValue));
  }
  platform::Log::Info(std::string("PanelCard: claimed ") + KindName(isAmazon) + " card " +
                      std::to_string(cardValue) + ", balances " + std::to_string(pd.GoldA()) + " / " +
                      std::to_string(pd.GoldW()));
  platform::GameObject* fly = flyCard.Get();
  if (!fly) return;
  fly->SetActive(true);
  // The last flight shrank the card to kFlyEndScale, so a repeated claim must start from full size
  // again.
  fly->transform().SetLocalScale(platform::Vector3::one());
  // The callback holds a Ref and asks it again at the end, because the fly card may be destroyed
  // during the flight.
  platform::Ref<platform::GameObject> ref(fly);
  game::EffectPlayer::MoveScaleTo(*fly, frame::GameGlobals::GetGoldTarget(),
                                  platform::Vector3{kFlyEndScale, kFlyEndScale, kFlyEndScale}, kFlySeconds,
                                  false, 0, false)
      .Then([ref] {
        if (platform::GameObject* go = ref.Get()) go->SetActive(false);
      });
}

}  // namespace reward
