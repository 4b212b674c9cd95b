#pragma once
// The gift-card dropper of the game screen: on its pop of the cycle it opens the card panel with a
// card of one of the two kinds, unless the card rule gives nothing. Bound to the whole block node;
// its set-up does nothing. Main thread only.
#include <string_view>

#include "reward/ingame/block_base.h"

namespace reward {

class BlockCard : public BlockBase<BlockCard> {
 public:
  static constexpr int kAmazonRolls = 70;

  // True when a card panel opened: the pop then pays no coins.
  bool DropCard();
};

}  // namespace reward
