#pragma once
// The scatter block of the game screen: offered at every third level from level 4 on, once per
// level (the level it was opened at is stored); tapping it opens the scatter pick. Main thread only.
#include <string_view>

#include "reward/ingame/block_base.h"

namespace reward {

class BlockScatter : public BlockBase<BlockScatter> {
 public:
  static constexpr int kFirstLevel = 4;
  static constexpr int kEvery = 3;
  static constexpr std::string_view kMarker = "Marker";
  static constexpr std::string_view kGuideDesc = "scatter_guide";

  // Whether the block is offered at `level` with the stored last opening.
  static bool Qualifies(int level);

  void OnInit() override;
  void updateBtnStatus(int level);
  void OnClick();
  void OnGuide();
  bool Visible() const;
};

}  // namespace reward
