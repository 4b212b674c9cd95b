/*
 * Shows the announcement held by QnAnnounceModel and lets the player hide that text. OnHide only
 * flips isHide in memory, and CloseView turns it into a stored hash, which the model compares at
 * its next check.
 */
#include "reward/extensions/malls/qn_announce_view.h"

#include "platform/data/template.h"
#include "platform/ui/canvas.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_types.h"
#include "platform/ui/selectable.h"
#include "reward/core/ad_model.h"
#include "reward/extensions/malls/qn_announce_model.h"

namespace reward {

void QnAnnounceView::Bind(platform::Binding<QnAnnounceView>& b) {
  b.Field("close", &QnAnnounceView::close)
      .Field("btnHide", &QnAnnounceView::btnHide)
      .Field("des", &QnAnnounceView::des)
      .Field("tips", &QnAnnounceView::tips)
      .Method("OnHide", &QnAnnounceView::OnHide)
      .Method("OnClose", &QnAnnounceView::OnClose);
}
BG_REGISTER_COMPONENT(QnAnnounceView);

void QnAnnounceView::Start() {
  platform::WireClick(close, *this, &QnAnnounceView::OnClose);
  platform::WireClick(btnHide, *this, &QnAnnounceView::OnHide);
  const auto& announce = QnAnnounceModel::Instance().popUpAnnounce;
  if (platform::Text* text = des.Get()) {
    text->SetText(announce ? announce->content : std::string());
    // The new text can change the size its parent needs, so the parent's layout is rebuilt now
    // rather than in a later layout pass.
    if (platform::Transform* parent = text->transform().parent()) {
      if (auto* rect = dynamic_cast<platform::RectTransform*>(parent))
        platform::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
  }
  if (tips) tips->gameObject().SetActive(isHide);
  AdModel::ShowNative(gameObject().name(), gameObject().GetComponent<platform::GraphicRaycaster>());
}

void QnAnnounceView::OnHide() {
  // Nothing is stored yet, so a second press takes the choice back.
  isHide = !isHide;
  if (tips) tips->gameObject().SetActive(isHide);
}

void QnAnnounceView::OnClose() {
  CloseView();
}

void QnAnnounceView::CloseView() {
  // While the view is locked, a close neither stores the hash nor destroys the screen.
  if (isLockView) return;
  if (isHide) {
    const auto& announce = QnAnnounceModel::Instance().popUpAnnounce;
    // Closing with the tick clear leaves the stored hash as it was. Only one hash is kept, so
    // hiding a new text replaces the previous one.
    if (announce) QnAnnounceModel::SetHiddenHash(QnAnnounceModel::TextHash(announce->content));
  }
  DestroyWithNative();
}

}  // namespace reward
