/*
 * Plays the shared coin sound and flight, then credits the amount when the flight ends.
 */
#include "reward/ingame/block_base.h"

#include <string>

#include "frame/audio/au_manager.h"
#include "frame/game_globals.h"
#include "game/effects/effect_player.h"
#include "game/effects/special_block_anim.h"
#include "game/screens/player_data.h"

namespace reward::block {

void CreditCoins(std::int32_t amount) {
  frame::AuManager::PlaySound(kCoinSound, 1);
  game::EffectPlayer::PlayCoinEffect(platform::Vector3{}, frame::GameGlobals::GetGoldTarget(),
                                     std::string(kCoinKind), kCoinEmit)
      .Then([amount] {
        game::PlayerData& pd = game::PlayerData::I();
        // The balance is read on arrival, so changes made during the flight are kept and the
        // amount is added on top.
        pd.SetGold(pd.Gold() + static_cast<float>(amount));
        game::SpecialBlockAnim::MinerScoreAnim(amount);
      });
}

}  // namespace reward::block
