/*
 * Decides whether a pop yields a gift card and opens the card panel for it. DropCard returns false
 * on each path where no panel opened, which leaves the pop to pay coins.
 */
#include "reward/ingame/block_card.h"

#include <string>

#include "frame/game_globals.h"
#include "game/panels/panel_manager.h"
#include "game/screens/player_data.h"
#include "platform/core/log.h"
#include "reward/ingame/card_value_rule.h"
#include "reward/ingame/panel_card.h"
#include "reward/ingame/reward_bridge.h"

namespace reward {

bool BlockCard::DropCard() {
  const game::PlayerData& pd = game::PlayerData::I();
  const auto cap = static_cast<float>(CardValueRule::GetCardMaxSum());
  if (RewardBridge::AuditMode()) return false;
  // Both balances must be over the cap to stop here; one alone does not.
  if (pd.GoldA() > cap && pd.GoldW() > cap) {
    platform::Log::Warning("BlockCard: both card balances are over the cap");
    return false;
  }
  const int roll = frame::GameGlobals::Random(1, 100);
  // A roll of 50 picks the GoldA kind unless GoldA is over the cap, in which case the other kind
  // is taken; a roll of 71 takes the other kind directly.
  const bool isAmazon = roll <= kAmazonRolls && pd.GoldA() <= cap;
  // A kind whose next card is worth nothing pays the pop as coins instead of an empty panel.
  if (CardValueRule::GetCurCardValue(isAmazon) < 1) {
    platform::Log::Warning(std::string("BlockCard: no card value for kind ") +
                           (isAmazon ? "Amazon" : "other"));
    return false;
  }
  game::PanelNode& node = game::PanelManager::ShowPanel(PanelCard::kPanelName, game::PanelValue(isAmazon));
  if (game::PanelManager::IsEmptyNode(node)) return false;
  platform::Log::Info(std::string("BlockCard: card dropped, kind ") + (isAmazon ? "Amazon" : "other"));
  return true;
}

}  // namespace reward
