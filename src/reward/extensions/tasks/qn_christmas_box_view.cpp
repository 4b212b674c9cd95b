/*
 * Animates the gift box from its entrance to the hand-over to the reward. Start wires the two
 * buttons, hides the parts that appear later and starts the grow-in; OpenBox locks the screen and
 * PlayScaleAni pulses the box, then calls the reward view with a callback that closes this one.
 * While isLockView is set, taps on the box and attempts to close do nothing. The tween callbacks
 * hold a Ref and look the view up again, since it may be gone when they run.
 */
#include "reward/extensions/tasks/qn_christmas_box_view.h"

#include <string>

#include "platform/anim/animation.h"
#include "platform/data/random.h"
#include "platform/data/template.h"
#include "platform/tween/tweening.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/qn_reward_view.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_report.h"

namespace reward {

void QnChristmasBoxView::Bind(platform::Binding<QnChristmasBoxView>& b) {
  b.Field("boxBtn", &QnChristmasBoxView::boxBtn)
      .Field("noThanksBtn", &QnChristmasBoxView::noThanksBtn)
      .Field("boxAni", &QnChristmasBoxView::boxAni)
      .Field("Sprites", &QnChristmasBoxView::Sprites)
      .Field("image", &QnChristmasBoxView::image)
      .Field("mask", &QnChristmasBoxView::mask);
}
BG_REGISTER_COMPONENT(QnChristmasBoxView);

void QnChristmasBoxView::Start() {
  platform::WireClick(boxBtn, *this, &QnChristmasBoxView::OpenBox);
  platform::WireClick(noThanksBtn, *this, [](QnChristmasBoxView& v) { v.CloseView(true); });
  platform::Button* noThanks = noThanksBtn.Get();
  // Scale zero hides the button until its own tween, which starts once the box has grown: it is
  // full size 0.5 + 3 + 0.2 = 3.7 s after the grow-in begins.
  if (noThanks) noThanks->transform().SetLocalScale({0, 0, 0});
  if (platform::Image* backdrop = mask.Get()) backdrop->color = platform::Color(0, 0, 0, 0);
  if (platform::Animation* ani = boxAni.Get()) {
    platform::Transform& frame = ani->transform();
    frame.SetLocalScale({0, 0, 0});
    platform::Ref<QnChristmasBoxView> self(this);
    platform::DOScale(frame, 1.0F, kGrowSeconds).OnComplete([self] {
      QnChristmasBoxView* v = self.Get();
      if (!v) return;
      if (platform::Image* backdrop = v->mask.Get()) backdrop->color = platform::Color(0, 0, 0, kMaskAlpha);
      if (platform::Button* button = v->noThanksBtn.Get())
        platform::DOScale(button->transform(), 1.0F, kNoThanksGrow).SetDelay(kNoThanksDelay);
    });
  }
  if (!Sprites.empty()) {
    // The pick is used as an index, so an empty list has to be ruled out first.
    const int pick = platform::Random::Derive().Range(0, static_cast<int>(Sprites.size()));
    if (platform::Image* picture = image.Get()) {
      picture->SetSprite(Sprites[static_cast<std::size_t>(pick)]);
      picture->SetNativeSize();
    }
  }
  SDKExtendsReport::Report(SDKExtendsReportEvent::tree_reward_pageshow);
}

void QnChristmasBoxView::OpenBox() {
  if (isLockView) return;
  isLockView = true;
  PlayScaleAni();
  SDKExtendsReport::Report(SDKExtendsReportEvent::tree_reward_click);
}

void QnChristmasBoxView::PlayScaleAni() {
  if (platform::Animation* ani = boxAni.Get()) ani->Stop(kIdleClip);
  platform::Button* box = boxBtn.Get();
  if (!box) {
    // With no button there is no sequence whose end would clear the lock, and CloseView would
    // refuse from then on.
    isLockView = false;
    return;
  }
  platform::Transform& t = box->transform();
  platform::Ref<QnChristmasBoxView> self(this);
  // The pulse takes 0.2 + 0.3 + 0.3 = 0.8 s and leaves the box at scale 1.2. The target ties the
  // sequence to the transform, the same handle that CloseView kills by.
  platform::Tweening::Sequence()
      .Append(platform::DOScale(t, 1.05F, 0.2F))
      .Append(platform::DOScale(t, 0.7F, 0.3F))
      .Append(platform::DOScale(t, 1.2F, 0.3F))
      .SetTarget(&t)
      .OnComplete([self] {
        QnChristmasBoxView* v = self.Get();
        if (!v) return;
        cashout::QnRewardView::ShowChristmasReward([self] {
          if (QnChristmasBoxView* box = self.Get()) box->CloseView(false);
        });
        if (platform::Button* b = v->boxBtn.Get()) platform::Tweening::Kill(&b->transform());
        v->isLockView = false;
      });
}

void QnChristmasBoxView::CloseView(bool isClickQuit) {
  if (isLockView) return;
  if (platform::Button* box = boxBtn.Get()) platform::Tweening::Kill(&box->transform());
  Destroy();
  // The no-thanks button passes true and is reported as a cancel; the close after the reward
  // passes false and is not.
  if (isClickQuit) ReportEvent_buttomClickCancel();
}

}  // namespace reward
