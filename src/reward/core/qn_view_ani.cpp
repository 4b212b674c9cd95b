/*
 * Restarts a scale animation whenever the object is enabled, if viewType asks for it.
 */
#include "reward/core/qn_view_ani.h"

#include "platform/data/template.h"
#include "platform/tween/shortcuts.h"

namespace reward {

void QnViewAni::Bind(platform::Binding<QnViewAni>& b) {
  b.Field("viewType", &QnViewAni::viewType);
}
BG_REGISTER_COMPONENT(QnViewAni);

void QnViewAni::OnEnable() {
  if (viewType != ViewAniType::Scale_Outback) return;
  platform::Transform& t = transform();
  // Stops a tween left from an earlier enable before the start scale is set.
  platform::DOKill(t);
  t.SetLocalScale({kStartScale, kStartScale, kStartScale});
  platform::DOScale(t, 1.0f, kDuration).SetEase(platform::Ease::OutBack);
}

}  // namespace reward
