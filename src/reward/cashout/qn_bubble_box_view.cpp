#include "reward/cashout/qn_bubble_box_view.h"

#include <vector>

#include "frame/net/net_utils.h"
#include "platform/anim/animation.h"
#include "platform/data/template.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_tweens.h"
#include "reward/cashout/bubble_model.h"

namespace reward::cashout {

void QnBubbleBoxView::Bind(platform::Binding<QnBubbleBoxView>& b) {
  b.Field("root", &QnBubbleBoxView::root)
      .Field("box", &QnBubbleBoxView::box)
      .Field("bubbleBtn", &QnBubbleBoxView::bubbleBtn)
      .Field("ani", &QnBubbleBoxView::ani)
      .Field("lizi", &QnBubbleBoxView::lizi)
      .Method("OpenBox", &QnBubbleBoxView::OpenBox);
}
BG_REGISTER_COMPONENT(QnBubbleBoxView);

void QnBubbleBoxView::Start() {
  platform::Ref<QnBubbleBoxView> self(this);
  if (platform::Button* b = bubbleBtn.Get()) {
    b->onClick.AddListener([self] {
      if (self) self->OpenBox();
    });
  }
  if (root) root->gameObject().SetActive(false);
  if (lizi) lizi->SetActive(false);
  platform::StartTask(*this, Enter());
}

platform::Task QnBubbleBoxView::Enter() {
  co_await platform::EndOfFrame();
  if (root) {
    root->SetLocalPosition(BubbleModel::Instance().showPos);
    root->gameObject().SetActive(true);
  }
  PlayShowAni();
}

void QnBubbleBoxView::PlayShowAni() {
  isLockView = true;
  platform::Ref<QnBubbleBoxView> self(this);
  platform::Sequence entrance = platform::Tweening::Sequence();
  platform::Image* tint = nullptr;
  if (platform::Button* b = bubbleBtn.Get()) tint = b->gameObject().GetComponent<platform::Image>();
  if (tint) {
    tint->color = frame::NetUtils::HexToColor(kStartTint);
    entrance.Append(platform::DOColor(*tint, frame::NetUtils::HexToColor(kEndTint), kEntranceSeconds));
  }
  if (platform::Transform* art = box.Get()) {
    art->SetLocalScale({kStartScale, kStartScale, kStartScale});
    entrance.Join(platform::DOScale(*art, 1.0f, kEntranceSeconds));
    const platform::Vector3 p = art->localPosition();
    const std::vector<platform::Vector3> hop{p, p + platform::Vector3{0, kHop, 0}, p};
    entrance.Join(platform::DOLocalPath(*art, hop, kEntranceSeconds, platform::PathType::Linear,
                                        platform::PathMode::Full3D, 10));
  }
  entrance.SetEase(platform::Ease::Linear)
      .OnComplete([self] {
        if (!self) return;
        if (platform::Animation* idle = self->ani.Get()) idle->Play(kIdleClip);
        if (self->lizi) self->lizi->SetActive(true);
        self->isLockView = false;
      })
      .SetTarget(this);
}

void QnBubbleBoxView::OpenBox() {
  if (isLockView) return;
  OpenBoxReward(BubbleModel::Instance());
  Destroy();
}

}  // namespace reward::cashout
