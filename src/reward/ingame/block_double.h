#pragma once
// The double-reward offer: every tenth roll counted while it is hidden it is offered for 15 s; a
// watched video in its pop-up doubles the next ten rolls, shown as a fill. The game screen does not
// bind it, so IsDouble stays false there. Main thread only.
#include <cstdint>
#include <string_view>

#include "platform/core/object.h"
#include "reward/ingame/block_base.h"

namespace frame {
class CountDown;
}  // namespace frame

namespace platform {
class Image;
}  // namespace platform

namespace reward {

class BlockDouble : public BlockBase<BlockDouble> {
 public:
  static constexpr int FullCnt = 10;
  static constexpr float kOfferSeconds = 15;
  static constexpr float kEndDelay = 0.5f;
  static constexpr std::string_view kDoubleRollMessage = "DoubleRollMessage";
  static constexpr std::string_view kPopup = "double";
  static constexpr std::string_view kPopupPath = "panels/Double";
  static constexpr std::string_view kCountDownName = "BlockDouble";
  static constexpr std::string_view kCountDownText = "CdText";
  static constexpr std::string_view kFillImage = "Fill";
  static constexpr std::string_view kFillBlocks = "FillBlocks";
  static constexpr std::string_view kVideoButton = "BtnVideo";

  static void BindHooks(game::PanelBinding<BlockDouble>& b);

  void OnInit() override;
  bool IsDouble() const { return isDouble_; }
  void switchFillBlocks(bool isBlocks);
  void OnRoll();

  int RollCount() const { return rollCnt; }
  int DoubleIdx() const { return doubleIdx; }
  float Fill() const;
  frame::CountDown* OfferCountDown() const { return btn_cd; }

 private:
  int rollCnt = 0;
  frame::CountDown* btn_cd = nullptr;  // the countdown registry owns it
  platform::Ref<platform::Image> fillImg;
  int doubleIdx = 0;
  bool isDouble_ = false;
};

}  // namespace reward
