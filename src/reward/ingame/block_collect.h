#pragma once
// The collect block of the game screen: every 60 pops of the player's lifetime (the first at the
// 55th) it may drop an item, shows it in a pop-up, flies it into the block and adds it to the album;
// the board's pop waits while it is collecting. Tapping the block opens the collection panel. Main
// thread only.
#include <string_view>

#include "reward/ingame/block_base.h"

namespace reward {

class BlockCollect : public BlockBase<BlockCollect> {
 public:
  static constexpr int kFirstDrop = 55;
  static constexpr int kEvery = 60;
  static constexpr float kShowSeconds = 1.5f;
  static constexpr float kFlySeconds = 1.5f;
  static constexpr float kEndScale = 0.3f;

  static constexpr std::string_view kItemPopup = "collItem";
  static constexpr std::string_view kItemPath = "panels/CollItem";
  static constexpr std::string_view kCountText = "Count";
  static constexpr std::string_view kItem = "Item";
  static constexpr std::string_view kItemImage = "Item/Image";
  static constexpr std::string_view kNameText = "Name";
  static constexpr std::string_view kSpritePrefix = "ui/collect/item_";
  static constexpr std::string_view kSpecialPrefix = "s";
  static constexpr std::string_view kLockedSuffix = "_lock";
  static constexpr std::string_view kCollectSound = "collect";

  // The sprite name of item `id` ("5", "s1").
  static std::string ItemName(int id);
  // Whether the block exists and is collecting now; read by the board's pop.
  static bool CollectingNow();

  static void BindHooks(game::PanelBinding<BlockCollect>& b);

  void OnInit() override;
  bool Collecting() const { return collecting; }
  void getNextIdx(bool isInit);
  void updateNumIcon();
  void OnStep();

 private:
  void OnInitCollItem(game::PanelNode& node);
  void OnEnableCollItem(game::PanelNode& node, int id);

  bool collecting = false;
};

}  // namespace reward
