#pragma once
// Easing functions, as the tweening library the game was written for defines them.
//
// Every function maps elapsed `time` of `duration` to a fraction (0 at the start, 1 at the end; the
// elastic, back and flash families leave [0, 1] on the way). `overshootOrAmplitude` is the back
// eases' overshoot (default 1.70158), the elastic eases' amplitude (values below 1 count as 1) and
// the flash eases' number of flashes; `period` is the elastic period (0: 0.3 of the duration, 0.45
// for in-out) and the flash eases' power (0 balanced, 1 weaker with each flash, -1 stronger).
// Flash with one flash is linear, InFlash/OutFlash quadratic; an even count returns to 0 at the end.
// A tween given no ease uses OutQuad; a sequence uses Linear.
namespace platform {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
};

namespace Easing {
inline constexpr float kDefaultOvershoot = 1.70158f;
inline constexpr float kDefaultPeriod = 0.0f;
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float Evaluate(Ease ease, float time, float duration, float overshootOrAmplitude = kDefaultOvershoot,
               float period = kDefaultPeriod);
// The ease at a fraction t of a unit duration, with the default parameters.
inline float Evaluate(Ease ease, float t) {
  return Evaluate(ease, t, 1.0f);
}
// Flash eases count whole flashes: setting one of them truncates the overshoot to an integer.
bool IsFlash(Ease ease);
}  // namespace Easing

}  // namespace platform
