/*
 * Start makes the image transparent at once and leaves the delayed fade to a tween; with no image
 * in the field or on the object it does nothing.
 */
#include "reward/core/qn_no_thanks_fade.h"

#include <string>

#include "frame/net/net_utils.h"
#include "platform/data/template.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_tweens.h"

namespace reward {

void QnNoThanksFade::Bind(platform::Binding<QnNoThanksFade>& b) {
  b.Field("noThankDelayTime", &QnNoThanksFade::noThankDelayTime).Field("image", &QnNoThanksFade::image);
}
BG_REGISTER_COMPONENT(QnNoThanksFade);

void QnNoThanksFade::Start() {
  if (!image) image = gameObject().GetComponent<platform::Image>();
  if (!image) return;
  image->color = frame::NetUtils::HexToColor(kStartColour);
  platform::DOColor(*image, frame::NetUtils::HexToColor(kEndColour), kFadeDuration)
      .SetDelay(noThankDelayTime);
}

// The kill names the image, the same object the tween was started on.
void QnNoThanksFade::OnDisable() {
  if (image) platform::DOKill(image.Get());
}

}  // namespace reward
