/*
 * Drives the tween library through an engine that is stepped one fixed frame at a time. A test
 * puts a tween on an object or a local variable, calls Step with a frame count, and compares the
 * value reached with a formula written in terms of Secs. Running tweens, the random seed and the
 * time scale are global state, so the order of starting, stepping and killing is part of what is
 * tested. Many getters, setters and callbacks capture locals by reference; no frame may be stepped
 * while a running tween still refers to a local that has gone out of scope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/task.h"
#include "platform/tween/tweening.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

// Seconds after n frames, as the engine adds them up (float frame times).
double Secs(int frames) {
  // The quotient is rounded to float before it is widened, so expected values carry the same
  // rounding as the frame time. Secs(60) comes out a hair above 1 (about 1.00000005), which fits
  // one-second tweens being over at frame 60 and still active at frame 59.
  return frames * static_cast<double>(1.0f / 60.0f);
}

class TweenTest : public testsupport::EngineTest {
 protected:
  // googletest builds a new fixture object for each test, so each one begins with the same seed
  // whatever ran before it.
  TweenTest() { Tweening::SetRandomSeed(1234); }
  static Transform& Make(const char* name = "object") { return GameObject::Create(name)->transform(); }
};

// Runs a function once in its next Update, as game code starting a tween would.
class Once : public Component {
 public:
  std::function<void()> fn;
  void Update() override {
    if (!fn) return;
    // The callable is moved to a local so that it stays alive during the call, even if it assigns
    // a new fn or destroys this component.
    auto f = std::move(fn);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly; without
    // this the check above could let the function run again next frame.
    fn = nullptr;
    f();
  }
};

// Has no behaviour of its own: it serves as a tween target that can be destroyed apart from its
// object, and as the component that tasks are started on.
class Host : public Component {};

// ---------------- timing and values ----------------

TEST_F(TweenTest, ValuesAfterFixedFrames) {
  struct Case {
    const char* name;
    // Applied after DOMoveX has returned and before the first Step, so eases and delays set late
    // still count for the whole tween.
    std::function<void(Tweener<float>&)> setup;
    int frames;
    double expected;  // x, tweened from 0 to 10 over 1 s
    bool active;
  } cases[] = {
      {"linear half way", [](auto& t) { t.SetEase(Ease::Linear); }, 30, 10 * Secs(30), true},
      {"default ease is out-quad", [](auto&) {}, 30, 10 * (1 - std::pow(1 - Secs(30), 2)), true},
      {"in-cubic", [](auto& t) { t.SetEase(Ease::InCubic); }, 45, 10 * std::pow(Secs(45), 3), true},
      {"one frame short of the end", [](auto& t) { t.SetEase(Ease::Linear); }, 59, 10 * Secs(59), true},
      {"done after 60 frames", [](auto& t) { t.SetEase(Ease::Linear); }, 60, 10, false},
      {"delay holds the start", [](auto& t) { t.SetEase(Ease::Linear).SetDelay(0.5f); }, 30, 0, true},
      {"delay then moves", [](auto& t) { t.SetEase(Ease::Linear).SetDelay(0.5f); }, 60, 10 * (Secs(60) - 0.5),
       true},
      {"delay then done", [](auto& t) { t.SetEase(Ease::Linear).SetDelay(0.5f); }, 90, 10, false},
      {"flash with the default overshoot is one flash: linear", [](auto& t) { t.SetEase(Ease::Flash); }, 30,
       10 * Secs(30), true},
      {"two flashes go and come back", [](auto& t) { t.SetEase(Ease::Flash, 2); }, 45,
       10 * (2 - 2 * Secs(45)), true},
      {"curve ease over its key span",
       [](auto& t) {
         // The curve's own time runs from 0 to 2 and is stretched over the tween's duration. With
         // a slope of 1 at the start and 0 at the end, the cubic reduces to 2s - s*s, where s is
         // the elapsed share: half way gives 0.75, so x is 7.5.
         t.SetEase(AnimationCurve{Keyframe(0, 0, 0, 1), Keyframe(2, 1, 0, 0)});
       },
       30, 10 * (2 * Secs(30) - Secs(30) * Secs(30)), true},
  };
  for (const Case& c : cases) {
    // Some cases end with their tween still running. Each case has its own object, so those tweens
    // cannot disturb the position checked in a later case.
    Transform& t = Make();
    Tweener<float> tw = DOMoveX(t, 10, 1);
    c.setup(tw);
    Step(c.frames);
    EXPECT_NEAR(t.position().x, c.expected, 1e-4) << c.name;
    EXPECT_EQ(tw.IsActive(), c.active) << c.name;
  }
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  Transform& t = Make();
  auto tw = DOMoveX(t, 10, 1).SetEase(Ease::Linear).SetDelay(0.25f);
  Step(5);
  t.SetPosition({4, 0, 0});  // moved during the delay: the tween starts from here
  Step(10);
  // Frame 15 is where the 0.25 s delay runs out, so x is still practically 4. A start value
  // captured at creation would give about 0 here.
  EXPECT_NEAR(t.position().x, 4 + 6 * (Secs(15) - 0.25), 1e-4);
  Step(60);
  EXPECT_FLOAT_EQ(t.position().x, 10);
}

TEST_F(TweenTest, TweenStartedInUpdateAdvancesTheSameFrame) {
  Transform& t = Make();
  auto* once = t.gameObject().AddComponent<Once>();
  Tweener<float> tw;
  // Runs inside the component's Update. The check after one Step holds only if tweens advance
  // after Update in the same frame: 6 units in 0.5 s is 0.2 in that first frame.
  once->fn = [&] { tw = DOMoveX(t, 6, 0.5f).SetEase(Ease::Linear); };
  Step();
  EXPECT_NEAR(t.position().x, 6 * Secs(1) / 0.5, 1e-5);
  // The starting frame already counted, so 29 more make the 30 frames of 0.5 s.
  Step(29);
  EXPECT_FLOAT_EQ(t.position().x, 6);
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, ValueKinds) {
  struct State {
    double d = 1;
    int i = 0;
    std::int64_t big = 0;
    Vector2 v2;
    Color c = Color::black;
  } s;
  Tweening::To<double>([&] { return s.d; }, [&](double v) { s.d = v; }, 3.0, 1).SetEase(Ease::Linear);
  Tweening::To<int>([&] { return s.i; }, [&](int v) { s.i = v; }, 100, 1).SetEase(Ease::Linear);
  // The end value does not fit in 32 bits, so it checks that whole numbers are interpolated at
  // full width.
  Tweening::To<std::int64_t>([&] { return s.big; }, [&](std::int64_t v) { s.big = v; },
                             std::int64_t{4000000000}, 1)
      .SetEase(Ease::Linear);
  Tweening::To<Vector2>([&] { return s.v2; }, [&](Vector2 v) { s.v2 = v; }, Vector2(4, -8), 1)
      .SetEase(Ease::Linear);
  Tweening::To<Color>([&] { return s.c; }, [&](Color v) { s.c = v; }, Color(1, 0.5f, 0, 0), 1)
      .SetEase(Ease::Linear);
  Step(15);
  double f = Secs(15);
  EXPECT_NEAR(s.d, 1 + 2 * f, 1e-6);
  EXPECT_EQ(s.i, 25);
  // Exact equality leaves no slack: an elapsed share wrong by only 1e-9 would already shift this
  // result by 4.
  EXPECT_EQ(s.big, 1000000000);
  EXPECT_NEAR(s.v2.x, 4 * f, 1e-5);
  EXPECT_NEAR(s.v2.y, -8 * f, 1e-5);
  EXPECT_NEAR(s.c.r, f, 1e-5);
  EXPECT_NEAR(s.c.g, 0.5 * f, 1e-5);
  EXPECT_NEAR(s.c.a, 1 - f, 1e-5);
  Step(45);
  EXPECT_EQ(s.i, 100);
  EXPECT_EQ(s.big, 4000000000);
  EXPECT_EQ(s.c, Color(1, 0.5f, 0, 0));
}

TEST_F(TweenTest, ZeroDurationSetsTheEndAtTheFirstFrame) {
  Transform& t = Make();
  int completes = 0;
  auto tw = DOMoveX(t, 7, 0).OnComplete([&] { ++completes; });
  // Creating the tween writes nothing, even with no duration. The end value, OnComplete and the
  // automatic kill all arrive with the first Step.
  EXPECT_FLOAT_EQ(t.position().x, 0);
  Step();
  EXPECT_FLOAT_EQ(t.position().x, 7);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, AlphaFadeLeavesTheOtherChannels) {
  Color c(1, 0, 0, 1);
  auto get = [&] { return c; };
  auto set = [&](Color x) { c = x; };
  Tweening::To<Color>(get, set, Color(0, 0, 1, 1), 1).SetEase(Ease::Linear);  // a tint
  // Both tweens write the same colour, and the tint writes alpha too (from 1 to 1). The fade
  // therefore has to start second and must take red, green and blue from the getter in each frame;
  // half way the colour has r 0.5, b 0.5 and a 0.625.
  Tweening::ToAlpha(get, set, 0.25f, 1).SetEase(Ease::Linear);                // and a fade after it
  Step(30);
  double f = Secs(30);
  EXPECT_NEAR(c.a, 1 - 0.75 * f, 1e-5);
  EXPECT_NEAR(c.r, 1 - f, 1e-5);
  EXPECT_NEAR(c.b, f, 1e-5);
}

TEST_F(TweenTest, WholeNumbersRoundHalfToEven) {
  // A flat curve holds the ease at exactly one half.
  AnimationCurve half{Keyframe(0, 0.5f), Keyframe(1, 0.5f)};
  struct Case {
    int end;
    int expected;
  } cases[] = {{5, 2}, {7, 4}, {-5, -2}, {3, 2}, {1, 0}};
  // Half of each end value is a tie: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2, 1.5 gives 2 and 0.5
  // gives 0. Rounding ties away from zero would fail for 5, -5 and 1.
  for (const Case& c : cases) {
    int v = 0;
    Tweening::To<int>([&] { return v; }, [&](int x) { v = x; }, c.end, 1).SetEase(half);
    Step();
    EXPECT_EQ(v, c.expected) << c.end;
    // The tween's lambdas refer to v, which ends with this pass of the loop, so the tween must be
    // gone before the next Step.
    Tweening::KillAll();
  }
}

TEST_F(TweenTest, RelativeFromAndSpeedBased) {
  Transform& a = Make("a");
  a.SetPosition({2, 0, 0});
  // Relative makes 3 the change, not the end: x runs from 2 to 5.
  DOMoveX(a, 3, 1).SetRelative().SetEase(Ease::Linear);
  Transform& b = Make("b");
  b.SetPosition({2, 0, 0});
  // From swaps the direction: the given 10 becomes the start and the current 2 becomes the end.
  DOMoveX(b, 10, 1).SetEase(Ease::Linear).From();
  EXPECT_FLOAT_EQ(b.position().x, 10);  // From writes the start at once
  Transform& c = Make("c");
  c.SetPosition({2, 0, 0});
  // With an explicit start the tween ends at the current position, so the 99 is never reached. The
  // true makes -4 an offset from that position: x runs from -2 to 2.
  DOMoveX(c, 99, 1).SetEase(Ease::Linear).From(-4.0f, true);  // from 2 - 4
  EXPECT_FLOAT_EQ(c.position().x, -2);
  Transform& d = Make("d");
  auto speed = DOMove(d, {3, 4, 0}, 2.5f).SetSpeedBased().SetEase(Ease::Linear);  // 5 units at 2.5/s: 2 s

  Step(30);
  double f = Secs(30);
  EXPECT_NEAR(a.position().x, 2 + 3 * f, 1e-4);
  EXPECT_NEAR(b.position().x, 10 - 8 * f, 1e-4);
  EXPECT_NEAR(c.position().x, -2 + 4 * f, 1e-4);
  // The speed-based tween lasts 2 s, so after 30 frames it is a quarter done and x is 0.75.
  EXPECT_NEAR(d.position().x, 3 * f / 2, 1e-4);
  EXPECT_FLOAT_EQ(speed.Duration(), 2);
  Step(30);
  EXPECT_FLOAT_EQ(a.position().x, 5);
  EXPECT_FLOAT_EQ(b.position().x, 2);
  EXPECT_FLOAT_EQ(c.position().x, 2);
  EXPECT_TRUE(speed.IsActive());
  Step(60);
  EXPECT_EQ(d.position(), Vector3(3, 4, 0));
  EXPECT_FALSE(speed.IsActive());
}

TEST_F(TweenTest, LoopKinds) {
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    Ease ease;
    int frames;
    // At frame 75 the second loop is a quarter done. Yoyo mirrors time before easing, so out-quad
    // is evaluated at 0.75 and gives 9.375; easing the way back from the far end would give 5.625.
    // Incremental starts its second loop at 10 and has reached 12.5.
    double expected;  // x, from 0 to 10 in 1 s per loop
    bool active;
  } cases[] = {
      {"restart jumps back", 3, LoopType::Restart, Ease::Linear, 75, 10 * (Secs(75) - 1), true},
      {"restart ends at the end", 3, LoopType::Restart, Ease::Linear, 180, 10, false},
      {"yoyo plays back", 2, LoopType::Yoyo, Ease::Linear, 75, 10 * (2 - Secs(75)), true},
      {"yoyo mirrors the ease in time", 2, LoopType::Yoyo, Ease::OutQuad, 75,
       10 * (1 - std::pow(1 - (2 - Secs(75)), 2)), true},
      {"even yoyo ends at the start", 2, LoopType::Yoyo, Ease::Linear, 120, 0, false},
      {"odd yoyo ends at the end", 3, LoopType::Yoyo, Ease::Linear, 180, 10, false},
      {"incremental moves on", 3, LoopType::Incremental, Ease::Linear, 75, 10 + 10 * (Secs(75) - 1), true},
      {"incremental ends at three changes", 3, LoopType::Incremental, Ease::Linear, 180, 30, false},
      {"end of a loop shows that loop's end", 2, LoopType::Incremental, Ease::Linear, 60, 10, true},
      {"endless", -1, LoopType::Restart, Ease::Linear, 60 * 10 + 30, 10 * (Secs(630) - 10), true},
  };
  for (const Case& c : cases) {
    Transform& t = Make();
    int steps = 0;
    auto tw = DOMoveX(t, 10, 1).SetEase(c.ease).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
    Step(c.frames);
    EXPECT_NEAR(t.position().x, c.expected, 2e-4) << c.name;
    EXPECT_EQ(tw.IsActive(), c.active) << c.name;
    // A loop lasts 60 frames, so integer division counts the finished ones: 75 frames give 1 and
    // 630 give 10. The loop that ends the tween counts as well.
    EXPECT_EQ(steps, c.frames / 60) << c.name;
    // Endless and unfinished tweens would go on calling the lambda that refers to steps after it
    // has gone out of scope.
    Tweening::KillAll();
  }
}

TEST_F(TweenTest, EndlessLoopsIgnoreCompleteAndCountEveryLoopOfALongFrame) {
  Transform& t = Make();
  int steps = 0;
  auto tw = DOMoveX(t, 10, 0.5f).SetLoops(-1).OnStepComplete([&] { ++steps; });
  // An endless tween has no end to jump to, so the call must leave it running.
  tw.Complete();
  EXPECT_TRUE(tw.IsActive());
  Time::SetTimeScale(100);  // one frame is 1.67 s: three loops
  Step();
  // 1.67 s over loops of 0.5 s is 3.33, so one Step crosses three loop ends. OnStepComplete has to
  // run once for each end crossed, not once per frame.
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(tw.CompletedLoops(), 3);
  EXPECT_TRUE(tw.IsPlaying());
}

TEST_F(TweenTest, TimeScaleAndIgnoreTimeScale) {
  Transform& scaled = Make("scaled");
  Transform& unscaled = Make("unscaled");
  DOMoveX(scaled, 10, 1).SetEase(Ease::Linear);
  // SetUpdate(true) makes this tween follow unscaled time, so it moves on while the time scale is
  // 0.
  DOMoveX(unscaled, 10, 1).SetEase(Ease::Linear).SetUpdate(true);
  Time::SetTimeScale(0);
  Step(30);
  EXPECT_FLOAT_EQ(scaled.position().x, 0);
  EXPECT_NEAR(unscaled.position().x, 10 * Secs(30), 1e-4);
  Time::SetTimeScale(0.5f);
  Step(30);
  // The scaled frame time is computed in float, as the engine's would be. Only the 30 frames at
  // half speed count, so x is 2.5; the unscaled tween has had its full 60 frames by now.
  EXPECT_NEAR(scaled.position().x, 10 * 30 * static_cast<double>(1.0f / 60.0f * 0.5f), 1e-4);
  EXPECT_FLOAT_EQ(unscaled.position().x, 10);

  int completes = 0;
  Transform& fast = Make("fast");
  DOMoveX(fast, 5, 1).OnComplete([&] { ++completes; });
  Time::SetTimeScale(100);
  // One frame of 1.67 s overshoots the 1 s duration; the value must stop exactly at 5 and
  // OnComplete must run once.
  Step();
  EXPECT_FLOAT_EQ(fast.position().x, 5);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, LastStartedWritesLast) {
  // A press shrinks, a release 3 frames later grows back before the shrink is over.
  Transform& t = Make();
  DOScale(t, 0.9f, 0.2f);
  Step(3);
  auto grow = DOScale(t, 1.0f, 0.2f).SetEase(Ease::Linear);
  // The growth starts in frame 4 from what the shrink wrote just before it in that frame.
  double from = 1 - 0.1 * (1 - std::pow(1 - Secs(4) / 0.2, 2));
  // Frames 4 to 6: the growth is a quarter done, at about 0.9583. The shrink still writes in these
  // frames, but its value is replaced by the later write.
  Step(3);
  EXPECT_NEAR(t.localScale().x, from + (1 - from) * Secs(3) / 0.2, 1e-5);
  Step(7);  // the shrink is over; the growth goes on
  EXPECT_NEAR(t.localScale().x, from + (1 - from) * Secs(10) / 0.2, 1e-5);
  Step(2);
  EXPECT_FLOAT_EQ(t.localScale().x, 1);
  EXPECT_FALSE(grow.IsActive());
}

// ---------------- callbacks ----------------

TEST_F(TweenTest, CallbackOrder) {
  Transform& t = Make();
  std::vector<std::string> log;
  DOMoveX(t, 1, 3 / 60.0f)
      .SetLoops(2)
      .OnStart([&] { log.push_back("start"); })
      .OnUpdate([&] { log.push_back("update"); })
      .OnStepComplete([&] { log.push_back("step"); })
      .OnComplete([&] { log.push_back("complete"); })
      .OnKill([&] { log.push_back("kill"); });
  // Two loops of three frames take 6 frames; the 2 spare ones show that nothing is called after
  // the kill.
  Step(8);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "update", "update", "step", "update", "update",
                                           "update", "step", "complete", "kill"}));
}

TEST_F(TweenTest, ExceptionsInCallbacksAreLoggedAndEverythingGoesOn) {
  Transform& a = Make("a");
  Transform& b = Make("b");
  int updates = 0;
  auto bad = DOMoveX(a, 10, 1).SetEase(Ease::Linear).OnUpdate([&] {
    ++updates;
    throw std::runtime_error("boom in update");
  });
  auto good = DOMoveX(b, 10, 1).SetEase(Ease::Linear);
  Step(30);
  EXPECT_EQ(updates, 30);
  // One log entry per frame shows that the throwing callback neither ends its tween nor is dropped
  // after its first failure.
  EXPECT_EQ(logs.Count(LogType::Exception, "boom in update"), 30u);
  EXPECT_NEAR(a.position().x, 10 * Secs(30), 1e-4);
  EXPECT_NEAR(b.position().x, 10 * Secs(30), 1e-4);

  // A throwing getter ends only its own tween, silently, with a log line.
  bool completed = false;
  float v = 0;
  // The return type has to be spelled out: a lambda that only throws would be deduced to return
  // void, which cannot supply a float.
  auto broken = Tweening::To<float>([]() -> float { throw std::runtime_error("no value"); },
                                    [&](float x) { v = x; }, 1.0f, 1)
                    .OnComplete([&] { completed = true; });
  Step();
  EXPECT_FALSE(broken.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_EQ(logs.Count(LogType::Exception, "no value"), 1u);
  EXPECT_TRUE(good.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
  Transform& a = Make("a");
  Transform& b = Make("b");
  auto first = DOMoveX(a, 10, 1).SetEase(Ease::Linear);
  int killed = 0;
  auto later = DOMoveY(b, 10, 1).OnKill([&] { ++killed; });
  Tweener<float> made;
  int frames = 0;
  // Attached after creation so that the lambda can refer to first, as well as to later and made.
  first.OnUpdate([&] {
    if (++frames != 10) return;
    first.Kill();                                   // itself, inside its own callback
    later.Kill();                                   // one further down the list: it does not move this frame
    made = DOMoveX(b, 5, 1).SetEase(Ease::Linear);  // joins from the next frame
  });
  Step(10);
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(later.IsActive());
  EXPECT_EQ(killed, 1);
  // The kill came before this tween's turn in frame 10, so y keeps the out-quad value of frame 9:
  // 10 * (1 - 0.85 * 0.85), or 2.775.
  EXPECT_NEAR(b.position().y, 10 * (1 - std::pow(1 - Secs(9), 2)), 1e-4);
  // A tween created while the tweens are being updated does not take part in that same pass; its
  // first movement comes with the next Step.
  EXPECT_FLOAT_EQ(b.position().x, 0);
  Step();
  EXPECT_NEAR(b.position().x, 5 * Secs(1), 1e-5);
  float ax = a.position().x;
  Step(5);
  EXPECT_FLOAT_EQ(a.position().x, ax);
  EXPECT_EQ(Tweening::TotalActiveTweens(), 1);
}

// ---------------- controls ----------------

TEST_F(TweenTest, PausePlayRestartRewindComplete) {
  Transform& t = Make();
  std::vector<std::string> log;
  auto tw = DOMoveX(t, 10, 1)
                .SetEase(Ease::Linear)
                .SetDelay(0.5f)
                .SetAutoKill(false)
                .OnStart([&] { log.push_back("start"); })
                .OnStepComplete([&] { log.push_back("step"); })
                .OnComplete([&] { log.push_back("complete"); });
  Step(60);
  EXPECT_NEAR(t.position().x, 10 * (Secs(60) - 0.5), 1e-4);
  tw.Pause();
  EXPECT_FALSE(tw.IsPlaying());
  Step(20);
  EXPECT_NEAR(t.position().x, 10 * (Secs(60) - 0.5), 1e-4);
  tw.Play();
  // The 20 paused frames do not count: 60 + 60 played frames are 2 s, beyond the 1.5 s of delay
  // plus duration.
  Step(60);
  EXPECT_FLOAT_EQ(t.position().x, 10);
  EXPECT_TRUE(tw.IsActive());  // no auto-kill: kept for a restart
  EXPECT_FALSE(tw.IsPlaying());
  EXPECT_TRUE(tw.IsComplete());

  tw.Restart();  // back to the start, delay included; OnStart does not run again
  EXPECT_FLOAT_EQ(t.position().x, 0);
  Step(45);
  // The delay is served again after a restart, so 45 frames leave 0.25 s of movement and x is 2.5.
  EXPECT_NEAR(t.position().x, 10 * (Secs(45) - 0.5), 1e-4);
  tw.Complete();  // OnComplete runs, OnStepComplete does not
  EXPECT_FLOAT_EQ(t.position().x, 10);
  // Rewinding writes the start value at once and leaves the tween paused, so the 30 frames below
  // do not move it.
  tw.Rewind();
  EXPECT_FLOAT_EQ(t.position().x, 0);
  EXPECT_FALSE(tw.IsPlaying());
  Step(30);
  EXPECT_FLOAT_EQ(t.position().x, 0);
  // The first run adds start, step and complete; the restarted run, ended by Complete, adds only
  // the second complete.
  EXPECT_EQ(log, (std::vector<std::string>{"start", "step", "complete", "complete"}));
  tw.Kill();
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, KillByTargetIdAndWithCompletion) {
  Transform& a = Make("a");
  Transform& b = Make("b");
  int completes = 0;
  int kills = 0;
  DOMoveX(a, 10, 1).OnKill([&] { ++kills; });
  DOScale(a, 2, 1).OnKill([&] { ++kills; });
  auto onB = DOMoveX(b, 10, 1).SetId("wave");
  auto onB2 = DOMoveY(b, 10, 1).SetId(7).OnComplete([&] { ++completes; });
  float free = 0;
  auto untargeted =
      Tweening::To<float>([&] { return free; }, [&](float v) { free = v; }, 1.0f, 1).SetId("wave");
  Step(10);
  EXPECT_TRUE(Tweening::IsTweening(&a));
  EXPECT_EQ(DOKill(a), 2);
  EXPECT_EQ(kills, 2);
  EXPECT_FALSE(Tweening::IsTweening(&a));
  EXPECT_EQ(DOKill(a), 0);

  // An id reaches across targets: it matches the tween on b and the one that has no target.
  EXPECT_EQ(Tweening::Kill(TweenId("wave")), 2);
  EXPECT_FALSE(onB.IsActive());
  EXPECT_FALSE(untargeted.IsActive());
  EXPECT_TRUE(onB2.IsActive());
  EXPECT_EQ(Tweening::Kill(TweenId("7")), 0);  // a text id is not the number
  // With true the tween jumps to its end before it dies, so y becomes 10 and OnComplete runs; the
  // kills above leave values where they were.
  EXPECT_EQ(Tweening::Kill(7, true), 1);       // completes first
  EXPECT_FLOAT_EQ(b.position().y, 10);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(Tweening::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, FilteredPauseAndPlayByTarget) {
  Transform& a = Make("a");
  DOMoveX(a, 10, 1).SetEase(Ease::Linear);
  DOScaleX(a, 2, 1).SetEase(Ease::Linear);
  Step(10);
  EXPECT_EQ(DOPause(a), 2);
  EXPECT_TRUE(Tweening::IsTweening(&a));
  // The second argument restricts the question to tweens that are playing; paused ones still count
  // for the plain call.
  EXPECT_FALSE(Tweening::IsTweening(&a, true));
  Step(10);
  EXPECT_NEAR(a.position().x, 10 * Secs(10), 1e-4);
  EXPECT_EQ(DOPlay(a), 2);
  Step(10);
  EXPECT_NEAR(a.position().x, 10 * Secs(20), 1e-4);
  // Completed tweens are killed automatically, which is why none are left below.
  EXPECT_EQ(DOComplete(a), 2);
  EXPECT_FLOAT_EQ(a.localScale().x, 2);
  EXPECT_EQ(Tweening::TotalActiveTweens(), 0);
}

// ---------------- targets ----------------

TEST_F(TweenTest, TweenDiesSilentlyWithItsTarget) {
  GameObject* go = GameObject::Create("dies");
  Transform& t = go->transform();
  int callbacks = 0;
  auto tw = DOMoveX(t, 10, 1).OnUpdate([&] { ++callbacks; }).OnComplete([&] { ++callbacks; }).OnKill([&] {
    ++callbacks;
  });
  Promise<void> done = tw.AsPromise();
  Step(10);
  EXPECT_EQ(callbacks, 10);
  DestroyImmediate(go);
  Step();
  // Neither OnComplete nor OnKill may run when the target is gone, since such callbacks often use
  // the target.
  EXPECT_EQ(callbacks, 10);
  EXPECT_FALSE(tw.IsActive());
  EXPECT_TRUE(done.IsResolved());  // an awaiting task goes on
  EXPECT_EQ(Tweening::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, DeferredDestroyEndsTheTweenAtItsNextUpdate) {
  GameObject* go = GameObject::Create("later");
  auto* once = go->AddComponent<Once>();
  int updates = 0;
  auto tw = DOMoveX(go->transform(), 10, 1).OnUpdate([&] { ++updates; });
  Step(5);
  once->fn = [go] { Destroy(go); };
  Step();  // the object stays until the end of the frame: the tween moves it once more
  EXPECT_EQ(updates, 6);
  // The object went at the end of frame 6, after the tween's update. The tween notices only when
  // it is next updated, so until then it still reports itself active.
  EXPECT_TRUE(tw.IsActive());
  Step();
  EXPECT_EQ(updates, 6);
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, TweenOfAComponentDiesWithTheComponent) {
  GameObject* go = GameObject::Create("host");
  auto* host = go->AddComponent<Host>();
  float v = 0;
  // A tween built from a getter and a setter knows no object; SetTarget is what ties its life to
  // the component.
  auto tw = Tweening::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1).SetTarget(host);
  Step(3);
  Destroy(host);
  Step(2);
  EXPECT_FALSE(tw.IsActive());
  // The object outlives its component, so it is the component's end that stopped the tween.
  EXPECT_TRUE(go->IsAlive());
}

TEST_F(TweenTest, CompletionMayDestroyItsOwnTarget) {
  struct Case {
    const char* name;
    bool immediate;
  } cases[] = {{"destroy", false}, {"destroy immediate", true}};
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create("self");
    Transform& t = go->transform();
    Ref<GameObject> ref(go);
    int kills = 0;
    int otherCallbacks = 0;
    // Lasts 30 frames, so it is still running when the other tween completes in frame 15 and
    // destroys their shared target.
    DOScale(t, 2, 0.5f).OnUpdate([&] { ++otherCallbacks; });  // a second tween on the same target
    DOMoveX(t, 1, 0.25f)
        .OnComplete([&, go] {
          if (c.immediate) {
            DestroyImmediate(go);
          } else {
            Destroy(go);
          }
        })
        .OnKill([&] { ++kills; });
    Step(15);
    int before = otherCallbacks;
    Step(3);
    EXPECT_FALSE(ref) << c.name;
    // Unlike a tween whose target disappears from outside, one that has completed still gets its
    // OnKill, and exactly once, even if its own OnComplete destroyed the target.
    EXPECT_EQ(kills, 1) << c.name;
    EXPECT_EQ(otherCallbacks, before) << c.name;  // the other tween died with the target
    EXPECT_EQ(Tweening::TotalActiveTweens(), 0) << c.name;
  }
}

// ---------------- promises and tasks ----------------

Task AwaitTween(Tween tween, std::vector<std::string>* log) {
  log->push_back("waiting");
  Promise<void> done = tween.AsPromise();
  co_await done;
  log->push_back("resumed at " + std::to_string(Time::frameCount()));
}

TEST_F(TweenTest, TasksAwaitTweens) {
  Transform& t = Make();
  auto* host = t.gameObject().AddComponent<Host>();
  std::vector<std::string> log;
  auto tw = DOMoveX(t, 1, 10 / 60.0f);
  StartTask(*host, AwaitTween(tw, &log));
  Transform& t2 = Make("killed");
  auto doomed = DOMoveX(t2, 1, 1);
  StartTask(*host, AwaitTween(doomed, &log));
  Step(5);
  doomed.Kill();
  Step(6);
  // A kill resolves (the task goes on in the next task phase); the tween's completion in frame 10
  // comes after that frame's task phase, so the task resumes in frame 11.
  EXPECT_EQ(log, (std::vector<std::string>{"waiting", "waiting", "resumed at 6", "resumed at 11"}));
  // A default-constructed handle refers to no tween; its promise is already resolved, so awaiting
  // it cannot hang.
  EXPECT_TRUE(Tween().AsPromise().IsResolved());
}

// ---------------- rotation ----------------

TEST_F(TweenTest, RotationModes) {
  struct Case {
    const char* name;
    float startZ, endZ;
    RotateMode mode;
    bool relative;
    // Expected turn in degrees. Fast reads the start in [0, 360), reduces an end above 360, then
    // adds or takes off one turn if the change exceeds half a turn. From 30 to 300 is 270, so -90;
    // from 100 to -1470 is -1570, and a single added turn leaves -1210. LocalAxisAdd and relative
    // tweens use the given angle as the change itself.
    float change;
  } cases[] = {
      {"fast takes the short way", 30, 300, RotateMode::Fast, false, -90},
      {"fast across zero", 350, 10, RotateMode::Fast, false, 20},
      {"fast: exactly half a turn stays", 0, 180, RotateMode::Fast, false, 180},
      {"fast reduces an end above 360", 0, 540, RotateMode::Fast, false, 180},
      {"fast: 360 is not above 360", 10, 360, RotateMode::Fast, false, -10},
      {"fast takes one turn off a long negative change", 100, -1470, RotateMode::Fast, false, -1210},
      {"fast reads the start in [0, 360)", -30, 0, RotateMode::Fast, false, 30},
      {"beyond 360 keeps the full change", 0, 720, RotateMode::FastBeyond360, false, 720},
      {"beyond 360 from a start read in [0, 360)", -90, -450, RotateMode::FastBeyond360, false, -720},
      {"local axis add", 30, -90, RotateMode::LocalAxisAdd, false, -90},
      {"relative adds", 350, 20, RotateMode::Fast, true, 20},
      {"relative adds a long way", 10, 800, RotateMode::Fast, true, 800},
  };
  for (const Case& c : cases) {
    Transform& t = Make();
    t.SetLocalEulerAngles({0, 0, c.startZ});
    // Read back instead of taken from the table, because the getter wraps: -30 is read as 330.
    float start = t.localEulerAngles().z;
    auto tw = DOLocalRotate(t, {0, 0, c.endZ}, 1, c.mode).SetEase(Ease::Linear).SetRelative(c.relative);
    Step(30);
    EXPECT_NEAR(t.rawLocalEulerAngles().z, start + c.change * Secs(30), 1e-3) << c.name;
    Step(30);
    // The raw angles are not wrapped, so a turn of 720 can be told from no turn at all; the
    // wrapped getter is checked below.
    EXPECT_NEAR(t.rawLocalEulerAngles().z, start + c.change, 1e-3) << c.name;
    EXPECT_GE(t.localEulerAngles().z, 0) << c.name;
    EXPECT_LT(t.localEulerAngles().z, 360) << c.name;
  }
}

TEST_F(TweenTest, WorldRotationUnderATurnedParent) {
  Transform& parent = Make("parent");
  parent.SetLocalEulerAngles({0, 0, 90});
  Transform& child = GameObject::Create("child", &parent)->transform();
  DORotate(child, {0, 0, 120}, 1).SetEase(Ease::Linear);
  Step(60);
  EXPECT_NEAR(child.eulerAngles().z, 120, 1e-3);
  // The parent contributes 90 degrees, so a world angle of 120 must be stored as a local 30.
  EXPECT_NEAR(child.localEulerAngles().z, 30, 1e-3);
}

// ---------------- paths ----------------

TEST_F(TweenTest, LinearPathMovesAtConstantSpeed) {
  Transform& t = Make();
  // Starts at the first point: nothing is put in front. Length 15, 10 units a second.
  auto tw = DOPath(t, {{0, 0, 0}, {10, 0, 0}, {10, 5, 0}}, 1.5f).SetEase(Ease::Linear);
  Step(30);
  EXPECT_NEAR(t.position().x, 10 * Secs(30), 1e-4);
  EXPECT_NEAR(t.position().y, 0, 1e-5);
  // 75 frames cover 12.5 units: the whole first leg of 10 and 2.5 of the second.
  Step(45);
  EXPECT_NEAR(t.position().x, 10, 1e-4);
  EXPECT_NEAR(t.position().y, 10 * Secs(75) - 10, 1e-4);
  Step(15);
  EXPECT_EQ(t.position(), Vector3(10, 5, 0));
  EXPECT_FALSE(tw.IsActive());

  // Away from the first point, the current position starts the path.
  Transform& u = Make("u");
  u.SetPosition({-5, 0, 0});
  // The path becomes -5, 0, 5, with length 10 in 1 s, so half way x is about 0.
  DOPath(u, {{0, 0, 0}, {5, 0, 0}}, 1).SetEase(Ease::Linear);
  Step(30);
  EXPECT_NEAR(u.position().x, -5 + 10 * Secs(30), 1e-4);
}

TEST_F(TweenTest, CatmullRomPathMovesAtConstantSpeedThroughItsPoints) {
  // The gaps between the points are very uneven (1, about 9.5 and about 7.3), so equal parameter
  // steps would give clearly unequal speeds.
  const std::vector<Vector3> pts = {{0, 0, 0}, {1, 0, 0}, {10, 3, 0}, {11, 10, 2}};
  Transform& t = Make();
  auto tw = DOPath(t, pts, 2, PathType::CatmullRom).SetEase(Ease::Linear);
  std::vector<float> steps;
  Vector3 prev = t.position();
  for (int i = 0; i < 120; ++i) {
    Step();
    steps.push_back(Vector3::Distance(prev, t.position()));
    prev = t.position();
  }
  EXPECT_LT(Vector3::Distance(t.position(), pts.back()), 1e-4f);
  EXPECT_FALSE(tw.IsActive());

  // Distance along the path grows in step with time, to within one sample of the length table
  // (40 samples here); equal steps of the curve parameter miss by far more.
  auto worstDrift = [](const std::vector<float>& s) {
    double total = 0;
    for (float x : s) total += x;
    double run = 0, worst = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      run += s[i];
      worst = std::max(worst,
                       std::fabs(run - total * static_cast<double>(i + 1) / static_cast<double>(s.size())));
    }
    return worst / total;
  };
  EXPECT_LT(worstDrift(steps), 1.0 / 40);
  TweenPath path(pts, PathType::CatmullRom);
  std::vector<float> raw;
  for (int i = 0; i < 120; ++i) {
    raw.push_back(
        Vector3::Distance(path.PointAtParameter(i / 120.0f), path.PointAtParameter((i + 1) / 120.0f)));
  }
  EXPECT_GT(worstDrift(raw), 0.1);
  // The curve passes through every point.
  for (std::size_t i = 0; i < pts.size(); ++i) {
    // Each of the three segments takes an equal part of the parameter range whatever its length,
    // so the points lie at 0, 1/3, 2/3 and 1.
    float at = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
    EXPECT_LT(Vector3::Distance(path.PointAtParameter(at), pts[i]), 1e-4f) << i;
  }
  // Compares the path's own length with the sum of 4000 short chords along the curve, to within 1
  // percent.
  EXPECT_NEAR(
      path.Length(),
      [&] {
        double len = 0;
        for (int i = 0; i < 4000; ++i)
          len +=
              Vector3::Distance(path.PointAtParameter(i / 4000.0f), path.PointAtParameter((i + 1) / 4000.0f));
        return len;
      }(),
      0.01 * path.Length());
}

TEST_F(TweenTest, LocalPathAndSpeedBasedPath) {
  Transform& parent = Make("parent");
  parent.SetPosition({100, 0, 0});
  Transform& t = GameObject::Create("child", &parent)->transform();
  // The parent stands at x = 100, so points wrongly read as world positions would show up in the
  // checks below. Speed-based turns the 3 into units per second, giving 2 s.
  auto tw =
      DOLocalPath(t, {{0, 0, 0}, {0, 6, 0}}, 3).SetSpeedBased().SetEase(Ease::Linear);  // 6 units at 3/s
  Step(60);
  EXPECT_NEAR(t.localPosition().y, 3 * Secs(60), 1e-4);
  EXPECT_NEAR(t.position().x, 100, 1e-4);
  Step(60);
  EXPECT_FALSE(tw.IsActive());
  EXPECT_EQ(t.localPosition(), Vector3(0, 6, 0));
}

// ---------------- punch and shake ----------------

TEST_F(TweenTest, PunchSwingsAroundTheStartAndEndsThere) {
  Transform& t = Make();
  auto tw = DOPunchScale(t, {0.2f, 0.2f, 0}, 0.5f);  // 5 swings
  float most = 1, least = 1;
  for (int i = 0; i < 30; ++i) {
    Step();
    most = std::max(most, t.localScale().x);
    least = std::min(least, t.localScale().x);
    EXPECT_FLOAT_EQ(t.localScale().z, 1);
  }
  // The first swing nearly reaches the full 0.2. The swing back must go clearly below 1, yet no
  // further than the same strength.
  EXPECT_NEAR(most, 1.2f, 0.01f);
  EXPECT_LT(least, 0.95f);
  EXPECT_GE(least, 0.8f);
  EXPECT_EQ(t.localScale(), Vector3(1, 1, 1));
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, ShakeStaysWithinStrengthAndRepeatsWithTheSeed) {
  // A run lasts the shake's full second, so its tween is over before the next run sets a new seed;
  // every run uses a fresh object at the same place.
  auto run = [&](std::uint32_t seed) {
    Tweening::SetRandomSeed(seed);
    Transform& t = Make();
    t.SetLocalPosition({5, 5, 0});
    DOShakePosition(t, 1, 2);
    std::vector<Vector3> trail;
    for (int i = 0; i < 60; ++i) {
      Step();
      trail.push_back(t.localPosition());
      EXPECT_LE(Vector3::Distance(t.localPosition(), {5, 5, 0}), 2.0f + 1e-4f);
    }
    EXPECT_EQ(t.localPosition(), Vector3(5, 5, 0));
    return trail;
  };
  auto a = run(7);
  auto b = run(7);
  auto c = run(8);
  // Stops the test on a mismatch, because the loop below indexes the trails together.
  ASSERT_EQ(a.size(), b.size());
  bool same = true, differs = false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    same = same && a[i] == b[i];
    differs = differs || !(a[i] == c[i]);
  }
  EXPECT_TRUE(same);
  EXPECT_TRUE(differs);

  // A rotation shake along z only keeps the other axes still.
  Transform& r = Make("r");
  DOShakeRotation(r, 0.5f, Vector3(0, 0, 15));
  for (int i = 0; i < 30; ++i) {
    Step();
    Vector3 e = r.rawLocalEulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-4);
    EXPECT_NEAR(e.y, 0, 1e-4);
    EXPECT_LE(std::fabs(e.z), 15.0f + 1e-3f);
  }
  EXPECT_NEAR(r.rawLocalEulerAngles().z, 0, 1e-4);
}

// ---------------- text and counting ----------------

TEST_F(TweenTest, TextIsTypedIn) {
  struct Case {
    const char* name;
    // The typed part of the end replaces as many characters of the start, while the total length
    // moves from the old to the new. Half way from wxyz to ab one character is typed and the
    // length is 3, giving axy. Relative keeps the start and types after it.
    std::string start, end;
    bool relative;
    int frames;  // of 60
    std::string expected;
  } cases[] = {
      {"typed into nothing", "", "abcd", false, 30, "ab"},
      {"replaces a shorter start", "abc", "XYZW", false, 30, "XYc"},
      {"a longer start shrinks in step", "wxyz", "ab", false, 30, "axy"},
      {"relative types after the start", "Hi", " there", true, 30, "Hi th"},
      {"done", "old text", "new", false, 60, "new"},
      {"whole characters of UTF-8", "",
       "\xC3\xB1"
       "and\xC3\xBA",
       false, 36,
       "\xC3\xB1"
       "an"},
      {"erasing to nothing", "abcd", "", false, 30, "ab"},
  };
  // The UTF-8 case has 5 characters in 7 bytes, and 36 of 60 frames show 3 whole characters. Its
  // literals are split because a hex escape would swallow a following letter that is also a hex
  // digit.
  for (const Case& c : cases) {
    std::string text = c.start;
    auto tw = Tweening::To([&] { return text; }, [&](std::string s) { text = std::move(s); }, c.end, 1)
                  .SetEase(Ease::Linear)
                  .SetRelative(c.relative);
    Step(c.frames);
    EXPECT_EQ(text, c.expected) << c.name;
    tw.Kill();
  }
}

TEST_F(TweenTest, CountersHandOnValuesAndChangedTexts) {
  std::vector<std::string> written;
  auto counter = DOCount(
                     0, 3, 1, [](int v) { return std::to_string(v) + " coins"; },
                     [&](const std::string& s) { written.push_back(s); })
                     .SetEase(Ease::Linear);
  double last = -1;
  DOCount(0.0, 1500.0, 1.5f, [&](double v) { last = v; }).SetEase(Ease::Linear);
  Step(60);
  // The counter runs for 60 frames but hands over only 4 texts: a text equal to the previous one
  // is not written again.
  EXPECT_EQ(written, (std::vector<std::string>{"0 coins", "1 coins", "2 coins", "3 coins"}));
  EXPECT_NEAR(last, 1000 * Secs(60), 1e-3);
  EXPECT_FALSE(counter.IsActive());
  Step(30);
  // Exact equality: the last frame must deliver the end value itself, not an interpolated value
  // close to it.
  EXPECT_EQ(last, 1500.0);
}

}  // namespace
