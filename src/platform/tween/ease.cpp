/*
 * Turns elapsed time into a progress fraction for each easing curve. Evaluate is the entry point:
 * it switches on the ease, works out the plain curves in place and hands the bounce and flash
 * families to the helpers above it. The bounce helpers all rest on BounceOut, while FlashEase
 * finds the current flash step, shapes it and lets WeightedFlash weaken or strengthen it. Nothing
 * is kept between calls.
 */
#include "platform/tween/ease.h"

#include <cmath>

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas of the same steepness, 7.5625 being 2.75 squared, each reaching 1 where it meets
// the next. At 2 / 2.75 the second gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1. Changing one constant
// alone breaks the joins.
float BounceOut(float time, float duration) {
  if ((time /= duration) < (1 / 2.75f)) return 7.5625f * time * time;
  if (time < (2 / 2.75f)) {
    time -= 1.5f / 2.75f;
    return 7.5625f * time * time + 0.75f;
  }
  if (time < (2.5f / 2.75f)) {
    time -= 2.25f / 2.75f;
    return 7.5625f * time * time + 0.9375f;
  }
  time -= 2.625f / 2.75f;
  return 7.5625f * time * time + 0.984375f;
}
// BounceOut played backwards and turned upside down, so the small bounces come first.
float BounceIn(float time, float duration) {
  return 1 - BounceOut(duration - time, duration);
}
float BounceInOut(float time, float duration) {
  if (time < duration * 0.5f) return BounceIn(time * 2, duration) * 0.5f;
  return BounceOut(time * 2 - duration, duration) * 0.5f + 0.5f;
}

// Scales a flash step by the power: the steps weaken (period > 0) or grow (period < 0) in turn.
float WeightedFlash(float flashes, float period, int stepIndex, float dir, float res) {
  float eased = 0;
  float finalDecimals = 0;
  // Odd steps use the previous index so that the back ease is not clamped.
  if (dir > 0 && static_cast<int>(flashes) % 2 == 0) {
    // With four flashes, steps 1 and 2 both weigh as 2, and steps 3 and 4 as 4. A rise and the
    // fall after it thus share one weight, and the value does not jump at the peak.
    ++stepIndex;
  } else if (dir < 0 && static_cast<int>(flashes) % 2 != 0) {
    ++stepIndex;
  }
  if (period > 0) {
    float truncated = std::trunc(flashes);
    finalDecimals = flashes - truncated;
    // An odd whole count has to end at 1 even at full power. With three flashes and period 1, the
    // last step has eased 0 and finalDecimals 1 * 3 / 3, which brings the result to 1. An even
    // count adds 0.
    if (std::fmod(truncated, 2.0f) > 0) finalDecimals = 1 - finalDecimals;
    finalDecimals = finalDecimals * static_cast<float>(stepIndex) / flashes;
    eased = res * (flashes - static_cast<float>(stepIndex)) / flashes;
  } else if (period < 0) {
    period = -period;
    eased = res * static_cast<float>(stepIndex) / flashes;
  }
  // A period of 0 leaves res as it was, since eased and finalDecimals are then both 0.
  res += (eased - res) * period + finalDecimals;
  return res > 1 ? 1 : res;
}

enum class FlashShape { Linear, In, Out, InOut };

float FlashEase(FlashShape shape, float time, float duration, float flashes, float period) {
  if (flashes < 1) flashes = 1;  // no flash at all reads as one
  // Steps count from 1; odd ones rise and even ones fall. For duration 1, four flashes and time
  // 0.3, this is step 2: time becomes 0.05, then -0.2, then 0.2 after the sign change, so the
  // linear shape gives 0.8 on the way down.
  int stepIndex = static_cast<int>(std::ceil(time / duration * flashes));
  float stepDuration = duration / flashes;
  time -= stepDuration * static_cast<float>(stepIndex - 1);
  float dir = (stepIndex % 2 != 0) ? 1.0f : -1.0f;
  if (dir < 0) time -= stepDuration;
  time *= dir;
  float res = 0;
  switch (shape) {
    case FlashShape::Linear:
      res = time / stepDuration;
      break;
    case FlashShape::In:
      time /= stepDuration;
      res = time * time;
      break;
    case FlashShape::Out:
      time /= stepDuration;
      res = -time * (time - 2);
      break;
    case FlashShape::InOut:
      time /= stepDuration * 0.5f;
      if (time < 1) {
        res = 0.5f * time * time;
      } else {
        time -= 1;
        res = -0.5f * (time * (time - 2) - 1);
      }
      break;
  }
  return WeightedFlash(flashes, period, stepIndex, dir, res);
}

}  // namespace

// Evaluate does not round the flash count itself, so code that sets an ease needs this test to
// know when to truncate.
bool Easing::IsFlash(Ease ease) {
  return ease == Ease::Flash || ease == Ease::InFlash || ease == Ease::OutFlash || ease == Ease::InOutFlash;
}

float Easing::Evaluate(Ease ease, float time, float duration, float s, float period) {
  // A tween without length counts as finished, which also keeps the divisions below away from
  // zero. Time is not clamped: past the end, the circular eases would take the root of a negative
  // number.
  if (duration <= 0) return 1;
  float t = time;
  const float d = duration;
  switch (ease) {
    case Ease::Linear:
      return t / d;
    case Ease::InSine:
      return -std::cos(t / d * kHalfPi) + 1;
    case Ease::OutSine:
      return std::sin(t / d * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t / d) - 1);
    case Ease::InQuad:
      t /= d;
      return t * t;
    case Ease::OutQuad:
      t /= d;
      return -t * (t - 2);
    case Ease::InOutQuad:
      // The in-out eases run t from 0 to 2 and switch formula at 1. At three quarters of the time
      // t is 1.5, then 0.5, and the result is 0.875.
      t /= d * 0.5f;
      if (t < 1) return 0.5f * t * t;
      t -= 1;
      return -0.5f * (t * (t - 2) - 1);
    case Ease::InCubic:
      t /= d;
      return t * t * t;
    case Ease::OutCubic:
      t = t / d - 1;
      return t * t * t + 1;
    case Ease::InOutCubic:
      t /= d * 0.5f;
      if (t < 1) return 0.5f * t * t * t;
      t -= 2;
      return 0.5f * (t * t * t + 2);
    case Ease::InQuart:
      t /= d;
      return t * t * t * t;
    case Ease::OutQuart:
      t = t / d - 1;
      return -(t * t * t * t - 1);
    case Ease::InOutQuart:
      t /= d * 0.5f;
      if (t < 1) return 0.5f * t * t * t * t;
      t -= 2;
      return -0.5f * (t * t * t * t - 2);
    case Ease::InQuint:
      t /= d;
      return t * t * t * t * t;
    case Ease::OutQuint:
      t = t / d - 1;
      return t * t * t * t * t + 1;
    case Ease::InOutQuint:
      t /= d * 0.5f;
      if (t < 1) return 0.5f * t * t * t * t * t;
      t -= 2;
      return 0.5f * (t * t * t * t * t + 2);
    case Ease::InExpo:
      // The power is 2^-10 at the start, not 0, so the exact start needs its own case; the exact
      // end of OutExpo does too.
      return t == 0 ? 0 : std::pow(2.0f, 10 * (t / d - 1));
    case Ease::OutExpo:
      return t == d ? 1 : -std::pow(2.0f, -10 * t / d) + 1;
    case Ease::InOutExpo:
      if (t == 0) return 0;
      if (t == d) return 1;
      t /= d * 0.5f;
      if (t < 1) return 0.5f * std::pow(2.0f, 10 * (t - 1));
      t -= 1;
      return 0.5f * (-std::pow(2.0f, -10 * t) + 2);
    case Ease::InCirc:
      t /= d;
      return -(std::sqrt(1 - t * t) - 1);
    case Ease::OutCirc:
      t = t / d - 1;
      return std::sqrt(1 - t * t);
    case Ease::InOutCirc:
      t /= d * 0.5f;
      if (t < 1) return -0.5f * (std::sqrt(1 - t * t) - 1);
      t -= 2;
      return 0.5f * (std::sqrt(1 - t * t) + 1);
    case Ease::InElastic: {
      if (t == 0) return 0;
      if ((t /= d) == 1) return 1;
      if (period == 0) period = d * 0.3f;
      float shift;
      // asin(1 / s) has no value for an amplitude below 1. The shift makes the sine term come to
      // exactly 1 at the end; for s = 1 that is a quarter period.
      if (s < 1) {
        s = 1;
        shift = period / 4;
      } else {
        shift = period / kTwoPi * std::asin(1 / s);
      }
      // Period is in time units, not a fraction, hence t * d inside the sine.
      t -= 1;
      return -(s * std::pow(2.0f, 10 * t) * std::sin((t * d - shift) * kTwoPi / period));
    }
    case Ease::OutElastic: {
      if (t == 0) return 0;
      if ((t /= d) == 1) return 1;
      if (period == 0) period = d * 0.3f;
      float shift;
      if (s < 1) {
        s = 1;
        shift = period / 4;
      } else {
        shift = period / kTwoPi * std::asin(1 / s);
      }
      return s * std::pow(2.0f, -10 * t) * std::sin((t * d - shift) * kTwoPi / period) + 1;
    }
    case Ease::InOutElastic: {
      if (t == 0) return 0;
      if ((t /= d * 0.5f) == 2) return 1;
      if (period == 0) period = d * (0.3f * 1.5f);
      float shift;
      if (s < 1) {
        s = 1;
        shift = period / 4;
      } else {
        shift = period / kTwoPi * std::asin(1 / s);
      }
      t -= 1;
      // Both halves give 0.5 at the middle, where t is 0.
      if (t < 0) return -0.5f * (s * std::pow(2.0f, 10 * t) * std::sin((t * d - shift) * kTwoPi / period));
      return s * std::pow(2.0f, -10 * t) * std::sin((t * d - shift) * kTwoPi / period) * 0.5f + 1;
    }
    case Ease::InBack:
      t /= d;
      // Negative until t reaches s / (s + 1), about 0.63 with the default overshoot.
      return t * t * ((s + 1) * t - s);
    case Ease::OutBack:
      t = t / d - 1;
      return t * t * ((s + 1) * t + s) + 1;
    case Ease::InOutBack:
      // Each half is drawn at half height, so the overshoot is raised to keep the dip at about a
      // tenth of the range, as in InBack: 1.70158 becomes about 2.595.
      s *= 1.525f;
      t /= d * 0.5f;
      if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
      t -= 2;
      return 0.5f * (t * t * ((s + 1) * t + s) + 2);
    case Ease::InBounce:
      return BounceIn(t, d);
    case Ease::OutBounce:
      return BounceOut(t, d);
    case Ease::InOutBounce:
      return BounceInOut(t, d);
    case Ease::Flash:
      return FlashEase(FlashShape::Linear, t, d, s, period);
    case Ease::InFlash:
      return FlashEase(FlashShape::In, t, d, s, period);
    case Ease::OutFlash:
      return FlashEase(FlashShape::Out, t, d, s, period);
    case Ease::InOutFlash:
      return FlashEase(FlashShape::InOut, t, d, s, period);
  }
  // Reached only by a value outside the enumerators, which then runs as linear.
  return t / d;
}

}  // namespace platform
