/*
 * Rolls drive a small cycle here: rolls are counted while the block is hidden until the tenth
 * brings up the offer with its countdown, a watched video turns the offer into a doubled run, and
 * ten more rolls fill the bar and hide the block again. OnRoll chooses the step from isDouble_ and
 * from whether the module is active, and switchFillBlocks moves between the two looks. Delayed
 * callbacks fetch the instance anew and check its binding before they touch the module.
 */
#include "reward/ingame/block_double.h"

#include <memory>
#include <string>

#include "frame/count_down.h"
#include "frame/delay_scheduler.h"
#include "game/panels/panel_manager.h"
#include "platform/ui/graphic.h"
#include "reward/ingame/ad_helper.h"

namespace reward {

using game::HookKind;
using game::PanelManager;
using game::PanelNode;
using game::PanelValue;

BG_REGISTER_BLOCK(BlockDouble);

void BlockDouble::BindHooks(game::PanelBinding<BlockDouble>& b) {
  b.Hook(HookKind::Init, "Double", [](BlockDouble&, PanelNode& n, const PanelValue&) {
    std::weak_ptr<void> nodeAlive = n.Alive();
    n.Find(kVideoButton)
        .OnClick(
            [nodeAlive] {
              AdHelper::ShowVideo(std::string(kPopup)).Then([nodeAlive](bool watched) {
                if (!watched || nodeAlive.expired()) return;
                PanelManager::ClosePanel(kPopup, false);
                BlockDouble& self = BlockDouble::Instance();
                if (self.Bound()) self.switchFillBlocks(true);
              });
            },
            true);
  });
  b.Hook(HookKind::Disable, "Double", [](BlockDouble&, PanelNode&, const PanelValue&) {});
}

void BlockDouble::OnInit() {
  RegisterPopup(std::string(kPopup), kPopupPath);
  module->SetActive(false);
  platform::Text* text = module->Find(kCountDownText).GetComponent<platform::Text>();
  fillImg = platform::Ref<platform::Image>(module->Find(kFillImage).GetComponent<platform::Image>());
  // The registry keeps a countdown for the process: a later bind takes the one made first.
  btn_cd = frame::CountDownManager::Get(std::string(kCountDownName));
  if (btn_cd) {
    btn_cd->SetTxt(text);
  } else {
    // The callback captures nothing and goes through Instance, because the countdown can outlive
    // the bind that made it.
    btn_cd = frame::CountDownManager::Add(std::string(kCountDownName), kOfferSeconds, text, fillImg.Get(),
                                          [](frame::CountDown&) {
                                            BlockDouble& self = BlockDouble::Instance();
                                            if (self.Bound()) self.module->SetActive(false);
                                          });
  }
  if (btn_cd) btn_cd->SetShortest(true);
  isDouble_ = false;
  Listen<>(kDoubleRollMessage, [] { BlockDouble::Instance().OnRoll(); });
  Root().OnClick([] { PanelManager::ShowPanel(kPopup); }, true);
}

float BlockDouble::Fill() const {
  const platform::Image* img = fillImg.Get();
  return img ? img->fillAmount : 0.0f;
}

void BlockDouble::OnRoll() {
  if (!module) return;
  if (isDouble_) {
    ++doubleIdx;
    // The cast keeps the division in floating point: the third doubled roll gives 3 / 10 = 0.3.
    if (platform::Image* img = fillImg.Get()) img->fillAmount = static_cast<float>(doubleIdx) / FullCnt;
    // Equality schedules the end once, though isDouble_ stays set during the delay and further
    // rolls still land in this branch.
    if (doubleIdx == FullCnt) {
      std::weak_ptr<void> alive = Alive();
      frame::DelayScheduler::Schedule(kEndDelay, [alive] {
        BlockDouble& self = BlockDouble::Instance();
        self.isDouble_ = false;
        if (self.StillOn(alive)) self.module->SetActive(false);
      });
    }
    return;
  }
  if (module->activeSelf()) return;
  ++rollCnt;
  if (rollCnt % FullCnt == 0) {
    module->SetActive(true);
    switchFillBlocks(false);
    if (btn_cd) btn_cd->Restart();
  }
}

void BlockDouble::switchFillBlocks(bool isBlocks) {
  module->Find(kFillBlocks).SetActive(isBlocks);
  module->Find(kCountDownText).SetActive(!isBlocks);
  Root().CanClick(!isBlocks);
  if (isBlocks) {
    // Without the stop, an offer countdown still running would hide the module in the middle of
    // the doubled run.
    if (btn_cd) btn_cd->Stop();
    if (platform::Image* img = fillImg.Get()) img->fillAmount = 0;
    doubleIdx = 0;
    // The countdown may have hidden the module while the video played, so it is shown again.
    module->SetActive(true);
  }
  isDouble_ = isBlocks;
}

}  // namespace reward
