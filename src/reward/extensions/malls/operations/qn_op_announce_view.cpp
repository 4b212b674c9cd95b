#include "reward/extensions/malls/operations/qn_op_announce_view.h"

#include "platform/data/template.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_types.h"

namespace reward {

void QnOPAnnounceView::Bind(platform::Binding<QnOPAnnounceView>& b) {
  b.Field("des", &QnOPAnnounceView::des);
}
BG_REGISTER_COMPONENT(QnOPAnnounceView);

void QnOPAnnounceView::RestConfig(const QnPopUpAnnounceConfig& config) {
  platform::Text* text = des.Get();
  if (!text) return;
  text->SetText(config.content);
  platform::Transform* parent = text->transform().parent();
  if (platform::RectTransform* rect = parent ? parent->gameObject().rectTransform() : nullptr)
    platform::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

}  // namespace reward
