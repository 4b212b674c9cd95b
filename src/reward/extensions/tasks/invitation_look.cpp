/*
 * Finds named children under a screen or a claim button and adjusts them, doing nothing when the
 * reference, child or component is absent.
 */
#include "reward/extensions/tasks/invitation_look.h"

#include "platform/core/scene.h"
#include "platform/system/screen.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/string_to_color.h"

namespace reward::tasks {

void ShiftTopBarForSafeArea(platform::Component& screen) {
  const platform::Rect safe = platform::Screen::SafeArea();
  // The inset is cut to whole pixels, so less than one pixel counts as none: height 2400 with a
  // safe top of 2399.5 gives 0, with 2340 it gives 60.
  if (static_cast<int>(static_cast<float>(platform::Screen::Height()) - safe.max().y) == 0) return;
  platform::Transform* bar = screen.transform().Find(kTopBarName);
  platform::RectTransform* rect = bar ? bar->gameObject().rectTransform() : nullptr;
  // The offset is a fixed value, not the inset's size, and is set rather than added.
  if (rect) rect->SetOffsetMax({0, kSafeAreaTop});
}

void SetClaimButton(const platform::Ref<platform::Button>& ref, bool live, std::string_view on,
                    std::string_view off) {
  platform::Button* button = ref.Get();
  if (!button) return;
  button->SetInteractable(live);
  platform::Transform* child = button->transform().Find(kOutlineChildName);
  platform::Outline* outline = child ? child->gameObject().GetComponent<platform::Outline>() : nullptr;
  if (outline) outline->effectColor = String2Color(live ? on : off);
}

}  // namespace reward::tasks
