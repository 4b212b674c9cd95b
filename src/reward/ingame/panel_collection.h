/*
 * Declares the panel's element names, its limits and the little state it keeps between calls. The
 * lasting claim flags live in the player data; the panel itself holds just the flags of running
 * claims and the host for its two pop-ups. Bind registers the hooks by class, while OnInit ties
 * the pop-ups to this instance's host.
 */
#pragma once
// The collection panel: the album's 24 normal items as owned or locked cells, the progress, and
// three boxes that a watched video opens, once ever, at 6, 12 and 18 different items. A box pays
// once: its button is off from the tap until a failed video or the next showing. Main thread only.
#include <array>
#include <memory>
#include <string_view>

#include "game/panels/panel_base.h"
#include "reward/ingame/panel_popups.h"

namespace reward {

class PanelCollection : public game::PanelBaseS<PanelCollection> {
 public:
  static constexpr std::string_view kPanelName = "collection";
  static constexpr int kCells = 24;
  static constexpr int kBoxes = 3;
  // Different items per step: box n needs 6 * n of them, so box 3 needs 18 of the 24.
  static constexpr int kStepItems = 6;

  static constexpr std::string_view kBoxPopup = "collectionBox";
  static constexpr std::string_view kHelpPopup = "collectionHelp";
  static constexpr std::string_view kBoxPath = "panels/CollectionBox";
  static constexpr std::string_view kHelpPath = "panels/CollectionHelp";

  static constexpr std::string_view kGrid = "Grid";
  static constexpr std::string_view kCellPref = "CellPref";
  static constexpr std::string_view kCellAlias = "collCell";
  static constexpr std::string_view kOwned = "Owned";
  static constexpr std::string_view kOwnedIcon = "Owned/Icon";
  static constexpr std::string_view kOwnedCount = "Owned/Count";
  static constexpr std::string_view kLocked = "Locked";
  static constexpr std::string_view kLockedIcon = "Locked/Icon";
  static constexpr std::string_view kHelpButton = "BtnHelp";
  static constexpr std::string_view kBoxButton = "BtnBox";
  static constexpr std::string_view kAuditShown = "AuditTitle";
  static constexpr std::string_view kAuditHidden = "RewardTitle";
  static constexpr std::string_view kStepPrefix = "Steps/Box";
  static constexpr std::string_view kClaimedMark = "Claimed";
  // Numbered 1 to kBoxes + 1, one more than the boxes, for the hint shown once the last step is
  // reached.
  static constexpr std::string_view kHintPrefix = "Steps/Hint";
  static constexpr std::string_view kProgressFill = "Progress/Fill";
  static constexpr std::string_view kProgressText = "Progress/Text";
  static constexpr std::string_view kSeparator = "/";
  static constexpr std::string_view kBoxList = "List";
  static constexpr std::string_view kHelpAuditShown = "AuditText";
  static constexpr std::array<std::string_view, 4> kHelpAuditHidden = {"Reward1", "Reward2", "Reward3",
                                                                       "Reward4"};
  static constexpr std::string_view kVideoPlacement = "collection_box";

  static void Bind(game::PanelBinding<PanelCollection>& b);

  void OnInit() override;
  void OnActivate() override;

  // The two pop-up hooks are public because the host calls them through member pointers from
  // outside the class.
  void OnEnableCollectionBox(game::PanelNode& node, const game::PanelValue& param);
  void OnInitCollectionHelp(game::PanelNode& node, const game::PanelValue& param);

  void OnBoxClick(int n);
  // n runs from 1 to kBoxes and is not checked: 0 or 4 would index outside the array.
  bool ClaimRunning(int n) const { return claiming[static_cast<std::size_t>(n - 1)]; }

 private:
  static bool Claimed(int n);
  void SetStepButton(int n, bool clickable);

  // Must stay a member: the framework's weak reference alone would not keep the host alive for the
  // hooks.
  std::shared_ptr<PopupHost<PanelCollection>> popups_ = std::make_shared<PopupHost<PanelCollection>>(*this);
  // Indexed by box number minus 1, so its size must follow kBoxes. Not stored: a new panel starts
  // with all three false.
  std::array<bool, 3> claiming{};
};

}  // namespace reward
