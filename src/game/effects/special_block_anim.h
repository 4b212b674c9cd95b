#pragma once
// Score text over a special block and the egg that flies to or from its block; shares the effects
// player's pool and host.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/effects/effect_player.h"

namespace game {

class SpecialBlockAnim : public EffectPlayer {
 public:
  static constexpr std::string_view kScoreClip = "ScoreUp";
  static constexpr std::string_view kCoinScorePrefix = "+";
  static constexpr std::string_view kEggTargetSuffix = ".EggTarget";
  static constexpr std::string_view kEggImagePrefix = "Eggs/egg_";
  static constexpr std::string_view kEggImageSuffix = "_icon";
  static constexpr std::string_view kEggPath = "Effects/Egg";
  static constexpr std::string_view kEggImageChild = "Icon";

  // Resolves once the text has played its clip and gone back to its pool.
  static platform::Promise<void> MinerScoreAnim(platform::Vector3 pos, std::string score);
  // The money text of `coin`, 0.8 below the gold target.
  static platform::Promise<void> MinerScoreAnim(std::int32_t coin);
  // Flies the egg of `type` from `pos` to its stored target in 0.8 s (the other way with `revert`).
  static platform::Promise<void> EggAnim(platform::Vector3 pos, std::string_view type, bool revert);
};

}  // namespace game
