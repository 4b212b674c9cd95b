#pragma once
// Tween shortcuts of the UI components. Each targets the component it changes, so DOKill(component)
// and the component's destruction end it. Anchored position and size shortcuts (DOAnchorPos,
// DOAnchorPosX/Y, DOSizeDelta) are the RectTransform ones in tween/shortcuts.h, included here.
#include <string>

#include "platform/tween/shortcuts.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"

namespace platform {

// Alpha of the graphic's colour (Image, RawImage, Text and any other graphic).
Tweener<float> DOFade(Graphic& target, float endAlpha, float duration);
Tweener<float> DOFade(CanvasGroup& target, float endAlpha, float duration);
Tweener<Color> DOColor(Graphic& target, Color endValue, float duration);
// Fill amount, kept in [0, 1].
Tweener<float> DOFillAmount(Image& target, float endValue, float duration);
// Through SetValue, so the slider's change event fires as it moves.
Tweener<float> DOValue(Slider& target, float endValue, float duration, bool snapping = false);
Tweener<Vector2> DONormalizedPos(ScrollRect& target, Vector2 endValue, float duration);
Tweener<float> DOVerticalNormalizedPos(ScrollRect& target, float endValue, float duration);
Tweener<float> DOHorizontalNormalizedPos(ScrollRect& target, float endValue, float duration);
// Typed in over the duration.
Tweener<std::string> DOText(Text& target, std::string endValue, float duration);

}  // namespace platform
