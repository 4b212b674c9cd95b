#pragma once
// The game screen's slot block: presents the big coin wins of the pop cycle in one of three win
// pop-ups chosen by the win level, pays them when the pop-up goes, offers a video that pays the mega
// win again, and collects the wins of a free-spin run for its result pop-up. Bound to the whole
// block node of the game screen. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/panels/panel_base.h"
#include "game/panels/ui_element.h"
#include "reward/ingame/block_base.h"

namespace reward {

class BlockSlot : public BlockBase<BlockSlot> {
 public:
  static constexpr float BigFactor = 15;
  static constexpr float MegaFactor = 25;
  static constexpr std::string_view WinAnimFmt = "F100";

  // Bus keys: a slot win (win level, coins) and the free-spin run.
  static constexpr std::string_view kSlotWinMessage = "SlotWinMessage";
  static constexpr std::string_view kFreeSpinStartMessage = "FreeSpinStartMessage";
  static constexpr std::string_view kFreeSpinEndMessage = "FreeSpinEndMessage";

  // Pop-ups; their names capitalise to the hook suffixes.
  static constexpr std::string_view kWinNormal = "winNormal";
  static constexpr std::string_view kWinHuge = "winHuge";
  static constexpr std::string_view kWinMega = "winMega";
  static constexpr std::string_view kWinFree = "winFree";
  static constexpr std::string_view kWinNormalPath = "panels/WinNormal";
  static constexpr std::string_view kWinHugePath = "panels/WinHuge";
  static constexpr std::string_view kWinMegaPath = "panels/WinMega";
  static constexpr std::string_view kWinFreePath = "panels/WinFree";

  // Elements of the pop-ups and of the block.
  static constexpr std::string_view kAmountText = "Amount";
  static constexpr std::string_view kDoubleMarker = "Double";
  static constexpr std::string_view kVideoButton = "BtnVideo";
  static constexpr std::string_view kClaimButton = "BtnClaim";
  static constexpr std::string_view kSpinCountText = "Spins";
  static constexpr std::string_view kSpinsVar = "spins";
  static constexpr std::string_view kFreeBg1 = "FreeSpinBg1";
  static constexpr std::string_view kFreeBg2 = "FreeSpinBg2";
  static constexpr std::string_view kTinted = "SlotFrame";
  static constexpr std::string_view kFreeTint = "#FFD54A";

  static constexpr float kNormalClose = 1.8f;
  static constexpr std::string_view kVideoPlacement = "slot_win";
  static constexpr std::string_view kNormalSound = "win_normal";
  static constexpr std::string_view kHugeSound = "win_huge";
  static constexpr std::string_view kMegaSound = "win_mega";
  static constexpr std::string_view kFreeEndSound = "free_spin_end";
  static constexpr std::string_view kFreeMusic = "free_spin";
  static constexpr std::string_view kFreeResultMusic = "free_spin_result";
  static constexpr std::string_view kNormalMusic = "bgm";

  static void BindHooks(game::PanelBinding<BlockSlot>& b);

  void OnInit() override;
  bool Animating() const { return animating_; }
  bool IsFreeSpinning() const { return isFreeSpinning; }
  std::int32_t FreeSpinCoins() const { return freeSpinCoins; }

  void OnSlotWin(float level, std::int32_t coins);
  void OnFreeSpinStart();
  void OnFreeSpinEnd(std::int32_t spins);

 private:
  void showWinPanel(float level, std::int32_t coins);
  void winCoinsEnd(std::int32_t coins);
  void enableWinPanel(game::PanelNode& node, bool normal, bool freeSpin);
  void initWinPanel(game::PanelNode& node);
  void EndFreeSpinLook();

  game::UIElement nodeBg;
  bool isFreeSpinning = false;
  std::int32_t freeSpinCoins = 0;
  bool animating_ = false;
};

}  // namespace reward
