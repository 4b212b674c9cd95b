/*
 * Compares the easing functions and the animation curves with closed formulas computed in double.
 * PennerSet pairs each ease with its formula, and the first test samples both over the whole
 * duration, at two time scales. Further tests cover the overshoot and period arguments, whose
 * meaning changes with the ease: overshoot for back, amplitude for elastic, number of flashes for
 * flash. The curve tests check interpolation between keys, clamping outside them and the rules for
 * adding keys.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/data/animation_curve.h"
#include "platform/tween/ease.h"

using namespace platform;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Closed forms, written from the usual textbook definitions rather than the step-by-step code.
double BounceOut(double x) {
  // Four parabolas of the same steepness. Since n is d squared, the first reaches 1 exactly at x =
  // 1/d, and each later arc starts and ends at 1 as well.
  const double n = 7.5625, d = 2.75;
  if (x < 1 / d) return n * x * x;
  // Centres the arc that holds x on its lowest point. For x = 0.5 that is the second arc: u = 0.5
  // - 1.5/2.75, n * u * u = 0.015625, and with the lift of 0.75 the result is 0.765625.
  double u = x < 2 / d ? x - 1.5 / d : x < 2.5 / d ? x - 2.25 / d : x - 2.625 / d;
  // The lift is the lowest value of the arc, 1 minus the square of half its width in units of 1/d:
  // 1 - 0.5^2, 1 - 0.25^2 and 1 - 0.125^2.
  double lift = x < 2 / d ? 0.75 : x < 2.5 / d ? 0.9375 : 0.984375;
  return n * u * u + lift;
}

// One ease with the formula it must follow; f takes time as a fraction of the duration, from 0 to
// 1.
struct ClosedForm {
  Ease ease;
  const char* name;
  std::function<double(double)> f;
};

// The lambdas that use the constants capture them by value, because they are called after this
// function has returned and its locals are gone.
std::vector<ClosedForm> PennerSet() {
  // c1 is the overshoot of the back eases, and c2 the larger one for their in-out form, which
  // squeezes each half into half the time. c3 is c1 + 1 so that c3 - c1 = 1 and the curve ends
  // exactly at 1.
  const double c1 = 1.70158, c2 = c1 * 1.525, c3 = c1 + 1;
  // These set the elastic periods: with 10 * x the sine repeats every 3 / 10 = 0.3 of the
  // duration, and with 20 * x every 4.5 / 20 = 0.225.
  const double c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5;
  return {
      {Ease::Linear, "Linear", [](double x) { return x; }},
      {Ease::InSine, "InSine", [](double x) { return 1 - std::cos(x * kPi / 2); }},
      {Ease::OutSine, "OutSine", [](double x) { return std::sin(x * kPi / 2); }},
      {Ease::InOutSine, "InOutSine", [](double x) { return -(std::cos(kPi * x) - 1) / 2; }},
      {Ease::InQuad, "InQuad", [](double x) { return x * x; }},
      {Ease::OutQuad, "OutQuad", [](double x) { return 1 - (1 - x) * (1 - x); }},
      {Ease::InOutQuad, "InOutQuad",
       [](double x) { return x < 0.5 ? 2 * x * x : 1 - std::pow(-2 * x + 2, 2) / 2; }},
      {Ease::InCubic, "InCubic", [](double x) { return x * x * x; }},
      {Ease::OutCubic, "OutCubic", [](double x) { return 1 - std::pow(1 - x, 3); }},
      {Ease::InOutCubic, "InOutCubic",
       [](double x) { return x < 0.5 ? 4 * x * x * x : 1 - std::pow(-2 * x + 2, 3) / 2; }},
      {Ease::InQuart, "InQuart", [](double x) { return std::pow(x, 4); }},
      {Ease::OutQuart, "OutQuart", [](double x) { return 1 - std::pow(1 - x, 4); }},
      {Ease::InOutQuart, "InOutQuart",
       [](double x) { return x < 0.5 ? 8 * std::pow(x, 4) : 1 - std::pow(-2 * x + 2, 4) / 2; }},
      {Ease::InQuint, "InQuint", [](double x) { return std::pow(x, 5); }},
      {Ease::OutQuint, "OutQuint", [](double x) { return 1 - std::pow(1 - x, 5); }},
      {Ease::InOutQuint, "InOutQuint",
       [](double x) { return x < 0.5 ? 16 * std::pow(x, 5) : 1 - std::pow(-2 * x + 2, 5) / 2; }},
      {Ease::InExpo, "InExpo", [](double x) { return x == 0 ? 0 : std::pow(2, 10 * x - 10); }},
      {Ease::OutExpo, "OutExpo", [](double x) { return x == 1 ? 1 : 1 - std::pow(2, -10 * x); }},
      {Ease::InOutExpo, "InOutExpo",
       [](double x) {
         // The powers do not reach the end values: at x = 0 the formula would still give 2^-10 /
         // 2, about 0.0005, so both ends are returned as they are.
         if (x == 0 || x == 1) return x;
         return x < 0.5 ? std::pow(2, 20 * x - 10) / 2 : (2 - std::pow(2, -20 * x + 10)) / 2;
       }},
      {Ease::InCirc, "InCirc", [](double x) { return 1 - std::sqrt(1 - x * x); }},
      {Ease::OutCirc, "OutCirc", [](double x) { return std::sqrt(1 - (x - 1) * (x - 1)); }},
      {Ease::InOutCirc, "InOutCirc",
       [](double x) {
         // Each half keeps the value under its root between 0 and 1, and the halves meet at 0.5.
         return x < 0.5 ? (1 - std::sqrt(1 - 4 * x * x)) / 2
                        : (std::sqrt(1 - std::pow(-2 * x + 2, 2)) + 1) / 2;
       }},
      {Ease::InBack, "InBack", [=](double x) { return c3 * x * x * x - c1 * x * x; }},
      {Ease::OutBack, "OutBack",
       [=](double x) { return 1 + c3 * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2); }},
      {Ease::InOutBack, "InOutBack",
       [=](double x) {
         // At x = 0.5 the second form gives (-(c2 + 1) + c2 + 2) / 2 = 0.5, so the halves join
         // whatever the overshoot is.
         return x < 0.5 ? (std::pow(2 * x, 2) * ((c2 + 1) * 2 * x - c2)) / 2
                        : (std::pow(2 * x - 2, 2) * ((c2 + 1) * (x * 2 - 2) + c2) + 2) / 2;
       }},
      {Ease::InBounce, "InBounce", [](double x) { return 1 - BounceOut(1 - x); }},
      {Ease::OutBounce, "OutBounce", [](double x) { return BounceOut(x); }},
      {Ease::InOutBounce, "InOutBounce",
       [](double x) { return x < 0.5 ? (1 - BounceOut(1 - 2 * x)) / 2 : (1 + BounceOut(2 * x - 1)) / 2; }},
      // Elastic with amplitude 1 (the textbook curve); the library's default amplitude is below.
      {Ease::InElastic, "InElastic",
       [=](double x) {
         return x == 0 || x == 1 ? x : -std::pow(2, 10 * x - 10) * std::sin((x * 10 - 10.75) * c4);
       }},
      {Ease::OutElastic, "OutElastic",
       [=](double x) {
         // The shift of 0.75 is a quarter of the period 3: the sine starts at -1 and cancels the 1
         // that is added. At x = 1 a remainder of about 0.0005 would be left, hence the exact end.
         return x == 0 || x == 1 ? x : std::pow(2, -10 * x) * std::sin((x * 10 - 0.75) * c4) + 1;
       }},
      {Ease::InOutElastic, "InOutElastic",
       [=](double x) {
         if (x == 0 || x == 1) return x;
         // At the middle the sine is -1 and the power is 1, so both forms give 0.5.
         return x < 0.5 ? -(std::pow(2, 20 * x - 10) * std::sin((20 * x - 11.125) * c5)) / 2
                        : (std::pow(2, -20 * x + 10) * std::sin((20 * x - 11.125) * c5)) / 2 + 1;
       }},
  };
}

bool IsElastic(Ease e) {
  return e == Ease::InElastic || e == Ease::OutElastic || e == Ease::InOutElastic;
}

TEST(TweenEase, PennerSetMatchesClosedForms) {
  // The samples reach every arc of the bounce, whose joints lie at about 0.364, 0.727 and 0.909,
  // and include both ends and the middle, where the in-out formulas switch.
  const std::vector<double> ts = {0,   0.05, 0.1,  0.2, 0.25, 0.3, 0.36, 0.45,
                                  0.5, 0.55, 0.64, 0.7, 0.8,  0.9, 0.95, 1};
  for (const ClosedForm& c : PennerSet()) {
    // Elastic eases take the amplitude as their overshoot parameter; 1 gives the textbook curve.
    float amplitude = IsElastic(c.ease) ? 1.0f : Easing::kDefaultOvershoot;
    for (double t : ts) {
      // The tolerance allows for the time being rounded to float before it is evaluated; the
      // scaled check below rounds a product and gets a wider one.
      EXPECT_NEAR(Easing::Evaluate(c.ease, static_cast<float>(t), 1.0f, amplitude), c.f(t), 2e-5)
          << c.name << " at " << t;
      // Scaling time and duration together changes nothing.
      EXPECT_NEAR(Easing::Evaluate(c.ease, static_cast<float>(t * 2.5), 2.5f, amplitude), c.f(t), 5e-5)
          << c.name << " at " << t << " of 2.5 s";
    }
  }
}

TEST(TweenEase, ParametersOfBackAndElastic) {
  // A period of 0 selects the default, which for elastic is 0.3, as the expected values show.
  struct Case {
    Ease ease;
    float overshoot, period, t;
    double expected;
  } cases[] = {
      // Out-back with overshoot s: 1 + (s + 1)(t - 1)^3 + s (t - 1)^2.
      {Ease::OutBack, 3.0f, 0, 0.5f, 1 + 4 * std::pow(-0.5, 3) + 3 * 0.25},
      {Ease::OutBack, 0.0f, 0, 0.5f, 1 + std::pow(-0.5, 3)},  // no overshoot: out-cubic
      {Ease::InBack, 3.0f, 0, 0.5f, 4 * 0.125 - 3 * 0.25},
      // Elastic with amplitude a >= 1 and period p: a 2^(-10t) sin((t - s) 2 pi / p) + 1, s = p asin(1/a) /
      // (2 pi).
      {Ease::OutElastic, Easing::kDefaultOvershoot, 0, 0.2f,
       [] {
         // The library's default overshoot doubles as the elastic amplitude. Above 1 the phase
         // shift s is no longer a quarter period; with amplitude 1, asin(1) makes it p / 4, which
         // gives the 0.125 and 0.075 in the rows below.
         double a = 1.70158, p = 0.3, s = p / (2 * kPi) * std::asin(1 / a);
         return a * std::pow(2, -2.0) * std::sin((0.2 - s) * 2 * kPi / p) + 1;
       }()},
      {Ease::OutElastic, 1.0f, 0.5f, 0.3f, std::pow(2, -3.0) * std::sin((0.3 - 0.125) * 2 * kPi / 0.5) + 1},
      // An amplitude below 1 counts as 1.
      {Ease::OutElastic, 0.25f, 0, 0.3f, std::pow(2, -3.0) * std::sin((0.3 - 0.075) * 2 * kPi / 0.3) + 1},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t, 1.0f, c.overshoot, c.period), c.expected, 2e-5)
        << static_cast<int>(c.ease) << " s=" << c.overshoot << " p=" << c.period << " t=" << c.t;
  }
}

TEST(TweenEase, FlashCountsFlashesAndWeighsThemByPower) {
  // u: the triangle wave of the flashes, 0 -> 1 -> 0 ... over the duration.
  auto tri = [](double t, int n) {
    double x = t * n;
    double f = x - std::floor(x);
    int k = static_cast<int>(std::floor(x));
    // A whole x counts as the end of the leg before it: n = 4 and t = 0.75 give x = 3, the top of
    // leg 2.
    if (x == std::floor(x) && x > 0) {
      f = 1;
      k -= 1;
    }
    return k % 2 == 0 ? f : 1 - f;
  };
  const std::vector<double> ts = {0.05, 0.2, 0.25, 0.3, 0.45, 0.6, 0.75, 0.8, 0.95, 1.0};
  // An odd count finishes at 1 and an even one at 0, so a flash need not end on the target value;
  // t = 1 in the samples covers both.
  for (int n : {1, 2, 3, 4}) {
    for (double t : ts) {
      double u = tri(t, n);
      float ft = static_cast<float>(t);
      float fn = static_cast<float>(n);
      // Flash eases read the overshoot argument as the number of flashes and the period argument
      // as the power; power 0 leaves all flashes at full strength.
      EXPECT_NEAR(Easing::Evaluate(Ease::Flash, ft, 1, fn, 0), u, 1e-5) << n << " flashes at " << t;
      EXPECT_NEAR(Easing::Evaluate(Ease::InFlash, ft, 1, fn, 0), u * u, 1e-5) << n << " at " << t;
      EXPECT_NEAR(Easing::Evaluate(Ease::OutFlash, ft, 1, fn, 0), 1 - (1 - u) * (1 - u), 1e-5)
          << n << " at " << t;
      // The in, out and in-out forms are the quadratic eases applied to the wave value u instead
      // of to the time.
      double inOut = u < 0.5 ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
      EXPECT_NEAR(Easing::Evaluate(Ease::InOutFlash, ft, 1, fn, 0), inOut, 1e-5) << n << " at " << t;
    }
  }
  // Power 1: four flashes weaken, the first reaching half, the later ones nothing; power -1: they grow.
  EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.25f, 1, 4, 1), 0.5, 1e-6);
  // Both sampled times are peaks of the wave, x = 1 and x = 3, where u is 1, so the result is the
  // weight of that flash alone.
  EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.75f, 1, 4, 1), 0.0, 1e-6);
  EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.25f, 1, 4, -1), 0.5, 1e-6);
  EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.75f, 1, 4, -1), 1.0, 1e-6);
  // Half power halves the weakening.
  EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.25f, 1, 4, 0.5f), 0.75, 1e-6);
}

TEST(TweenEase, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Goes through the enum by number, so an ease inserted between these two enumerators is tested
  // as well and must start at 0 and end at 1 with the default parameters.
  for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
    auto e = static_cast<Ease>(i);
    EXPECT_NEAR(Easing::Evaluate(e, 0.0f), 0.0, 1e-6) << i;
    EXPECT_NEAR(Easing::Evaluate(e, 1.0f), 1.0, 1e-6) << i;
    // A zero duration is done at once.
    EXPECT_EQ(Easing::Evaluate(e, 0.0f, 0.0f), 1.0f) << i;
  }
}

TEST(TweenCurve, HermiteKeysAgainstClosedForms) {
  // The expected function takes the curve's own time, and from and to are the times of its first
  // and last key. Keyframe takes time, value, in-tangent and out-tangent; with only the first two
  // given, the tangents are flat, which turns a segment into a smoothstep.
  struct Case {
    const char* name;
    AnimationCurve curve;
    std::function<double(double)> expected;
    double from, to;
  } cases[] = {
      {"line", AnimationCurve::Linear(0, 2, 4, 10), [](double t) { return 2 + 2 * t; }, 0, 4},
      {"smoothstep", AnimationCurve::EaseInOut(0, 0, 1, 1),
       [](double s) { return 3 * s * s - 2 * s * s * s; }, 0, 1},
      // Out-tangent 2 at the start and a flat end: 2s - s^2, the out-quad curve.
      {"out-quad", AnimationCurve{Keyframe(0, 0, 0, 2), Keyframe(1, 1, 0, 0)},
       [](double s) { return 2 * s - s * s; }, 0, 1},
      // A key span of 2: the tangents are per unit time, so the same shape needs half the slope.
      {"wide out-quad", AnimationCurve{Keyframe(0, 0, 0, 1), Keyframe(2, 1, 0, 0)},
       [](double t) { return t - t * t / 4; }, 0, 2},
      // Three keys: each segment on its own (a rise and a fall, flat at the peak).
      {"peak", AnimationCurve{Keyframe(0, 0), Keyframe(1, 1), Keyframe(3, 0)},
       [](double t) {
         if (t <= 1) return 3 * t * t - 2 * t * t * t;
         // The falling segment spans 2 time units, so its time is first brought to 0..1: t = 2
         // gives s = 0.5 and a value of 0.5.
         double s = (t - 1) / 2;
         return 1 - (3 * s * s - 2 * s * s * s);
       },
       0, 3},
  };
  for (const Case& c : cases) {
    // Both ends are sampled too, so the key values themselves must come out.
    for (int i = 0; i <= 20; ++i) {
      double t = c.from + (c.to - c.from) * i / 20.0;
      EXPECT_NEAR(c.curve.Evaluate(static_cast<float>(t)), c.expected(t), 1e-5) << c.name << " at " << t;
    }
    // Clamped outside the keys.
    EXPECT_FLOAT_EQ(c.curve.Evaluate(static_cast<float>(c.from - 5)), c.curve.keys().front().value) << c.name;
    EXPECT_FLOAT_EQ(c.curve.Evaluate(static_cast<float>(c.to + 5)), c.curve.keys().back().value) << c.name;
  }
}

TEST(TweenCurve, KeysStaySortedAndInfiniteTangentsStep) {
  AnimationCurve c;
  // A curve without keys evaluates to 0.
  EXPECT_EQ(c.Evaluate(0.5f), 0.0f);
  EXPECT_EQ(c.AddKey(Keyframe(1, 5)), 0);
  EXPECT_EQ(c.Evaluate(-3.0f), 5.0f);  // one key: constant
  // AddKey returns the index where the key landed. Time 0 sorts before the existing key at time 1,
  // so the index is 0 again.
  EXPECT_EQ(c.AddKey(Keyframe(0, 1)), 0);
  EXPECT_EQ(c.AddKey(Keyframe(0, 9)), -1);  // a key at that time exists
  EXPECT_EQ(c.length(), 2);
  // The refused key must not have replaced the value stored at that time.
  EXPECT_EQ(c.keys()[0].value, 1.0f);

  const float inf = std::numeric_limits<float>::infinity();
  // An infinite tangent cannot go through the interpolation formula, which would give infinity or
  // NaN. The segment holds its left value instead and jumps at the time of the next key.
  AnimationCurve step{Keyframe(0, 1, 0, inf), Keyframe(1, 3)};
  EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(step.Evaluate(1.0f), 3.0f);
}

}  // namespace
