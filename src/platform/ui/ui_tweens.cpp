/*
 * Each shortcut builds a tween from a getter and a setter for one property of a UI component and
 * marks that component as the tween's target. The lambdas capture a raw pointer, so they must not
 * run after the component is gone; the SetTarget link is what ties the two lifetimes together.
 */
#include "platform/ui/ui_tweens.h"

#include <cmath>

namespace platform {

// Writes alpha alone, so red, green and blue set elsewhere during the fade survive. DOColor writes
// all four channels and would compete with a fade on the same graphic.
Tweener<float> DOFade(Graphic& target, float endAlpha, float duration) {
  Graphic* g = &target;
  return Tweening::To<float>([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, endAlpha, duration)
      .SetTarget(&target);
}

// Only the written value is clamped, not the end value: a linear fade from 0 to 2 reaches 1
// halfway and stays there.
Tweener<float> DOFade(CanvasGroup& target, float endAlpha, float duration) {
  CanvasGroup* g = &target;
  return Tweening::To<float>([g] { return g->alpha; }, [g](float a) { g->alpha = Mathf::Clamp01(a); },
                             endAlpha, duration)
      .SetTarget(&target);
}

Tweener<Color> DOColor(Graphic& target, Color endValue, float duration) {
  Graphic* g = &target;
  return Tweening::To<Color>([g] { return g->color; }, [g](Color c) { g->color = c; }, endValue, duration)
      .SetTarget(&target);
}

// The end value is clamped too, so a request for 1.5 spends the full duration reaching 1. The
// clamp in the setter covers easings that overshoot.
Tweener<float> DOFillAmount(Image& target, float endValue, float duration) {
  Image* img = &target;
  return Tweening::To<float>([img] { return img->fillAmount; },
                             [img](float v) { img->fillAmount = Mathf::Clamp01(v); },
                             Mathf::Clamp01(endValue), duration)
      .SetTarget(&target);
}

// Snapping rounds each written value, with halves going away from zero, so 2.5 is passed on as 3
// and an end value of 2.4 finishes as 2.
Tweener<float> DOValue(Slider& target, float endValue, float duration, bool snapping) {
  Slider* s = &target;
  return Tweening::To<float>([s] { return s->value(); },
                             [s, snapping](float v) { s->SetValue(snapping ? std::round(v) : v); }, endValue,
                             duration)
      .SetTarget(&target);
}

Tweener<Vector2> DONormalizedPos(ScrollRect& target, Vector2 endValue, float duration) {
  ScrollRect* s = &target;
  return Tweening::To<Vector2>([s] { return s->normalizedPosition(); },
                               [s](Vector2 v) { s->SetNormalizedPosition(v); }, endValue, duration)
      .SetTarget(&target);
}

Tweener<float> DOVerticalNormalizedPos(ScrollRect& target, float endValue, float duration) {
  ScrollRect* s = &target;
  return Tweening::To<float>([s] { return s->verticalNormalizedPosition(); },
                             [s](float v) { s->SetVerticalNormalizedPosition(v); }, endValue, duration)
      .SetTarget(&target);
}

Tweener<float> DOHorizontalNormalizedPos(ScrollRect& target, float endValue, float duration) {
  ScrollRect* s = &target;
  return Tweening::To<float>([s] { return s->horizontalNormalizedPosition(); },
                             [s](float v) { s->SetHorizontalNormalizedPosition(v); }, endValue, duration)
      .SetTarget(&target);
}

Tweener<std::string> DOText(Text& target, std::string endValue, float duration) {
  Text* t = &target;
  return Tweening::To([t] { return t->text(); }, [t](std::string s) { t->SetText(std::move(s)); },
                      std::move(endValue), duration)
      .SetTarget(&target);
}

}  // namespace platform
