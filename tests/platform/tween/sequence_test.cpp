/*
 * Drives tween sequences frame by frame through the engine and checks positions, callback order
 * and lifetime. Each test builds a timeline on fresh objects, advances it with Step and compares
 * the state with values worked out from Secs. Steps add up within a test, so an expected value
 * uses the total number of frames so far. A sequence takes over the tweens put into it: they run
 * on its clock and end with it, and changes are refused once it has started.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/tween/tweening.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

// The time after a number of frames, using the frame length rounded to float as 1.0f / 60.0f. That
// length is slightly above 1/60, so 30 frames reach just past 0.5 s and a half-second tween
// finishes in frame 30.
double Secs(int frames) {
  return frames * static_cast<double>(1.0f / 60.0f);
}

class TweenSequenceTest : public testsupport::EngineTest {
 protected:
  // The reference is valid only while the created object lives.
  static Transform& Make(const char* name = "object") { return GameObject::Create(name)->transform(); }
};

TEST_F(TweenSequenceTest, AppendJoinInsertIntervalsAndCallbacks) {
  Transform& t = Make();
  std::vector<std::string> log;
  Sequence s = Tweening::Sequence();
  s.Append(DOMoveX(t, 10, 1).SetEase(Ease::Linear))                             // 0 .. 1
      .Join(DOScaleX(t, 2, 0.5f).SetEase(Ease::Linear))                         // 0 .. 0.5
      .AppendInterval(0.5f)                                                     // 1 .. 1.5
      .Append(DOMoveY(t, 5, 0.5f).SetEase(Ease::Linear))                        // 1.5 .. 2
      .Insert(0.25f, DOLocalRotate(t, {0, 0, 90}, 0.5f).SetEase(Ease::Linear))  // 0.25 .. 0.75
      .AppendCallback([&] { log.push_back("end"); })                            // 2
      .InsertCallback(1.2f, [&] { log.push_back("mid"); })
      .OnComplete([&] { log.push_back("complete"); });
  // Only the appended parts add up: 1 + 0.5 + 0.5. The joined and inserted ones end earlier and do
  // not lengthen the sequence.
  EXPECT_FLOAT_EQ(s.Duration(), 2);

  Step(30);  // 0.5 s
  EXPECT_NEAR(t.position().x, 10 * Secs(30), 1e-4);
  EXPECT_FLOAT_EQ(t.localScale().x, 2);
  // The rotation began at 0.25 s, so halfway through its 0.5 s it is at 45 degrees.
  EXPECT_NEAR(t.localEulerAngles().z, 90 * (Secs(30) - 0.25) / 0.5, 1e-3);
  EXPECT_FLOAT_EQ(t.position().y, 0);
  Step(45);  // 1.25 s: in the interval
  EXPECT_FLOAT_EQ(t.position().x, 10);
  EXPECT_FLOAT_EQ(t.position().y, 0);
  EXPECT_NEAR(t.localEulerAngles().z, 90, 1e-4);
  EXPECT_EQ(log, (std::vector<std::string>{"mid"}));
  Step(30);  // 1.75 s
  EXPECT_NEAR(t.position().y, 5 * (Secs(105) - 1.5) / 0.5, 1e-4);
  Step(15);
  EXPECT_FLOAT_EQ(t.position().y, 5);
  // A callback placed at the very end still runs before the completion callback.
  EXPECT_EQ(log, (std::vector<std::string>{"mid", "end", "complete"}));
  // By default a finished sequence is killed, which makes its handle inactive.
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, NestedTweensReadTheirStartWhenReached) {
  Transform& t = Make();
  std::vector<std::string> log;
  Sequence s = Tweening::Sequence();
  s.Append(DOMoveX(t, 10, 0.5f).SetEase(Ease::Linear))
      .Append(DOMoveX(t, 20, 0.5f).SetEase(Ease::Linear).OnStart([&] { log.push_back("second starts"); }))
      .Append(DOMoveX(t, 5, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f));  // a delay inside moves it later
  // The delay of a nested tween counts as part of its length: 0.5 + 0.5 + (0.5 + 0.5).
  EXPECT_FLOAT_EQ(s.Duration(), 2);
  Step(29);
  EXPECT_TRUE(log.empty());
  Step(16);  // 0.75 s: the second goes from 10 to 20
  EXPECT_EQ(log, (std::vector<std::string>{"second starts"}));
  // Expects about 15. Had the second tween read its start when it was created, it would run from 0
  // to 20 and be at 10 here.
  EXPECT_NEAR(t.position().x, 10 + 10 * (Secs(45) - 0.5) / 0.5, 1e-4);
  Step(30);  // 1.25 s: in the third tween's delay
  EXPECT_FLOAT_EQ(t.position().x, 20);
  Step(15);
  EXPECT_NEAR(t.position().x, 20 - 15 * (Secs(90) - 1.5) / 0.5, 1e-4);
  Step(30);
  EXPECT_FLOAT_EQ(t.position().x, 5);
}

TEST_F(TweenSequenceTest, ZeroDurationStepsSetValuesInstantlyEveryLoop) {
  Transform& t = Make();
  Sequence s = Tweening::Sequence();
  // The tween without duration sits at time 0 and adds nothing to the length, so one loop lasts
  // 0.5 s. It gives the following tween its start of 0.85.
  s.Append(DOScale(t, 0.85f, 0)).Append(DOScale(t, 1, 0.5f).SetEase(Ease::OutBack)).SetLoops(2);
  Step();
  EXPECT_NEAR(t.localScale().x,
              0.85 + 0.15 * Easing::Evaluate(Ease::OutBack, static_cast<float>(Secs(1)), 0.5f), 1e-5);
  Step(30);  // the second loop starts again from the instant step
  // Frame 31 is one frame into the second loop, so the curve is evaluated at the remainder after
  // 0.5 s.
  EXPECT_NEAR(t.localScale().x,
              0.85 + 0.15 * Easing::Evaluate(Ease::OutBack, static_cast<float>(Secs(31) - 0.5), 0.5f), 1e-5);
  Step(30);
  EXPECT_FLOAT_EQ(t.localScale().x, 1);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, PrependShiftsEverythingLater) {
  Transform& t = Make();
  Sequence s = Tweening::Sequence();
  // Each prepended part goes to the front, so the calls read backwards. The result is x from 0 to
  // 0.5, a gap until 0.75 and y from 0.75 to 1.25.
  s.Append(DOMoveY(t, 4, 0.5f).SetEase(Ease::Linear))
      .PrependInterval(0.25f)
      .Prepend(DOMoveX(t, 2, 0.5f).SetEase(Ease::Linear));
  EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
  Step(15);  // 0.25 s: x moving, y not yet
  EXPECT_NEAR(t.position().x, 2 * Secs(15) / 0.5, 1e-4);
  EXPECT_FLOAT_EQ(t.position().y, 0);
  Step(45);  // 1 s
  EXPECT_FLOAT_EQ(t.position().x, 2);
  EXPECT_NEAR(t.position().y, 4 * (Secs(60) - 0.75) / 0.5, 1e-4);
}

TEST_F(TweenSequenceTest, LoopKinds) {
  // At 75 frames the second loop is 0.25 s in. Restart has x at 5 and y back at 0. Yoyo plays the
  // time 0.75 on its way back, with x still 10 and y at 5. Incremental starts from the end of the
  // first loop, so x is 15 while y waits at 10.
  struct Case {
    const char* name;
    LoopType type;
    int frames;
    float x, y;  // x then y, each 0 -> 10 in 0.5 s; two loops of 1 s
    bool active;
  } cases[] = {
      {"restart rewinds the children", LoopType::Restart, 75, static_cast<float>(10 * (Secs(75) - 1) / 0.5),
       0, true},
      {"restart ends at the end", LoopType::Restart, 120, 10, 10, false},
      {"yoyo plays the timeline back", LoopType::Yoyo, 75, 10,
       static_cast<float>(10 * (2 - Secs(75) - 0.5) / 0.5), true},
      {"yoyo ends at the start", LoopType::Yoyo, 120, 0, 0, false},
      {"incremental moves every child on", LoopType::Incremental, 75,
       static_cast<float>(10 + 10 * (Secs(75) - 1) / 0.5), 10, true},
      {"incremental ends at two changes", LoopType::Incremental, 120, 20, 20, false},
  };
  for (const Case& c : cases) {
    // A new object for each case, so that the values start from 0.
    Transform& t = Make();
    int steps = 0;
    Sequence s = Tweening::Sequence();
    s.Append(DOMoveX(t, 10, 0.5f).SetEase(Ease::Linear))
        .Append(DOMoveY(t, 10, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2, c.type)
        .OnStepComplete([&] { ++steps; });
    Step(c.frames);
    EXPECT_NEAR(t.position().x, c.x, 1e-4) << c.name;
    EXPECT_NEAR(t.position().y, c.y, 1e-4) << c.name;
    EXPECT_EQ(s.IsActive(), c.active) << c.name;
    // Whole loops of 60 frames: 75 frames complete one, 120 complete two.
    EXPECT_EQ(steps, c.frames / 60) << c.name;
    // The cases checked in mid-loop are still running and must not go on into the next one.
    Tweening::KillAll();
  }
}

TEST_F(TweenSequenceTest, CallbacksFireOncePerPass) {
  // The three yoyo loops run forward, back and forward. The start is met at the beginning and at
  // the second turn, the end at the first turn and at the finish, which makes two each; the middle
  // is crossed in every loop.
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    int atStart, inMiddle, atEnd;
  } cases[] = {
      {"once", 1, LoopType::Restart, 1, 1, 1},
      {"restart: every loop from its start", 3, LoopType::Restart, 3, 3, 3},
      // Yoyo: the middle is passed both ways; the ends are turning points, passed once each time.
      {"yoyo", 3, LoopType::Yoyo, 2, 3, 2},
  };
  for (const Case& c : cases) {
    int start = 0, middle = 0, end = 0;
    Sequence s = Tweening::Sequence();
    s.InsertCallback(0, [&] { ++start; })
        .AppendInterval(0.5f)
        .AppendCallback([&] { ++middle; })
        .AppendInterval(0.5f)
        .AppendCallback([&] { ++end; })
        .SetLoops(c.loops, c.type);
    // The loops last 1 s each; the few extra frames would reveal a callback that fires again after
    // the end.
    Step(60 * c.loops + 5);
    EXPECT_FALSE(s.IsActive()) << c.name;
    EXPECT_EQ(start, c.atStart) << c.name;
    EXPECT_EQ(middle, c.inMiddle) << c.name;
    EXPECT_EQ(end, c.atEnd) << c.name;
  }
}

TEST_F(TweenSequenceTest, IntervalOnlySequenceIsATimer) {
  bool done = false;
  Sequence s = Tweening::Sequence();
  s.AppendInterval(0.5f).OnComplete([&] { done = true; });
  // 29 frames are about 0.483 s, so the timer must not have fired yet; frame 30 passes 0.5 s.
  Step(29);
  EXPECT_FALSE(done);
  Step();
  EXPECT_TRUE(done);

  // Nothing to play and nothing to call: dropped at once.
  Sequence empty = Tweening::Sequence();
  Step();
  EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenSequenceTest, NestedSequencesAndSequenceDelay) {
  Transform& t = Make();
  Sequence inner = Tweening::Sequence();
  inner.Append(DOMoveX(t, 4, 0.5f).SetEase(Ease::Linear)).Append(DOMoveX(t, 0, 0.5f).SetEase(Ease::Linear));
  Sequence outer = Tweening::Sequence();
  outer.Append(inner).Append(DOMoveY(t, 3, 0.5f).SetEase(Ease::Linear)).SetDelay(0.25f);
  // The nested sequence counts with its full second. The delay of the outer one is not part of its
  // duration.
  EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
  Step(14);
  EXPECT_FLOAT_EQ(t.position().x, 0);
  // 45 frames in total are 0.75 s; less the delay of 0.25 s this is the turning point of the inner
  // sequence.
  Step(31);  // 0.5 s into the outer sequence
  EXPECT_NEAR(t.position().x, 4, 1e-4);
  Step(45);  // 1.25 s in
  EXPECT_FLOAT_EQ(t.position().x, 0);
  EXPECT_NEAR(t.position().y, 3 * (Secs(90) - 0.25 - 1) / 0.5, 1e-4);
  Step(15);
  EXPECT_FLOAT_EQ(t.position().y, 3);
  EXPECT_FALSE(outer.IsActive());
  // The inner sequence belongs to the outer one, so its handle goes inactive along with it.
  EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenSequenceTest, KillingASequenceKillsItsChildren) {
  Transform& t = Make();
  std::vector<std::string> log;
  auto child = DOMoveX(t, 10, 1).OnKill([&] { log.push_back("child killed"); });
  Sequence s = Tweening::Sequence();
  s.Append(child).OnKill([&] { log.push_back("sequence killed"); });
  Step(10);
  // Nested tweens are not reached by their own controls nor by kill-by-target.
  child.Kill();
  EXPECT_EQ(logs.Count(LogType::Warning, "inside a sequence"), 1u);
  // DOKill returns how many tweens it killed; the nested one has this target but is passed over.
  EXPECT_EQ(DOKill(t), 0);
  EXPECT_TRUE(child.IsActive());
  s.Kill();
  // The sequence reports its own end before those of its children.
  EXPECT_EQ(log, (std::vector<std::string>{"sequence killed", "child killed"}));
  EXPECT_FALSE(child.IsActive());
  // Killing stops the motion where it is and does not jump to the end value.
  float x = t.position().x;
  Step(5);
  EXPECT_FLOAT_EQ(t.position().x, x);

  // A sequence given a target is killed by it.
  Sequence targeted = Tweening::Sequence();
  targeted.Append(DOScale(t, 2, 1)).SetTarget(&t);
  // The count is 1 because the sequence itself is matched by its target; the tween nested in it is
  // not counted.
  EXPECT_EQ(DOKill(t), 1);
  EXPECT_FALSE(targeted.IsActive());
}

TEST_F(TweenSequenceTest, ANestedTargetThatDiesIsDroppedAndTheRestGoesOn) {
  GameObject* gone = GameObject::Create("gone");
  Transform& stays = Make("stays");
  bool completed = false;
  Sequence s = Tweening::Sequence();
  s.Append(DOMoveX(gone->transform(), 10, 0.5f))
      .Join(DOMoveX(stays, 10, 1).SetEase(Ease::Linear))
      .OnComplete([&] { completed = true; });
  Step(10);
  DestroyImmediate(gone);
  // 60 frames in all, the full second of the surviving tween. The destroyed target neither ends
  // the sequence early nor prevents its completion.
  Step(50);
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(stays.position().x, 10);

  // A sequence left with nothing dies silently.
  GameObject* only = GameObject::Create("only");
  int updates = 0;
  Sequence lone = Tweening::Sequence();
  lone.Append(DOMoveX(only->transform(), 10, 1));
  lone.OnUpdate([&] { ++updates; });
  Step(5);
  DestroyImmediate(only);
  Step();
  // Five updates before the target was destroyed and one in the frame after it.
  EXPECT_EQ(updates, 6);
  EXPECT_TRUE(lone.IsActive());  // it has an update callback: kept, like the library does
  lone.Kill();

  GameObject* bare = GameObject::Create("bare");
  Sequence silent = Tweening::Sequence();
  silent.Append(DOMoveX(bare->transform(), 10, 1));
  Step(5);
  DestroyImmediate(bare);
  Step();
  // The same situation without an update callback: the sequence is dropped in the next frame.
  EXPECT_FALSE(silent.IsActive());
}

TEST_F(TweenSequenceTest, StartedTweensAndStartedSequencesTakeNoChanges) {
  Transform& t = Make();
  auto running = DOMoveX(t, 10, 1);
  Step();
  Sequence s = Tweening::Sequence();
  s.Append(running);  // already advancing: refused
  // Counted at this point because the later warning about the sequence contains the same words.
  EXPECT_EQ(logs.Count(LogType::Warning, "has started"), 1u);
  // The refused tween stays independent and keeps running.
  EXPECT_TRUE(running.IsActive());
  s.Append(DOScale(t, 2, 1));
  Step();
  s.Append(DOMoveY(t, 1, 1));  // the sequence has started
  EXPECT_EQ(logs.Count(LogType::Warning, "sequence has started"), 1u);
  // Still the length of the scale tween alone, so the late append had no effect.
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  s.Append(s);
  // Appending a sequence to itself must add at least one more warning; its wording is left open.
  EXPECT_GE(logs.Count(LogType::Warning), 3u);

  // Endless loops become one loop inside a sequence.
  Sequence held = Tweening::Sequence();
  held.Append(DOScale(t, 3, 0.5f).SetLoops(-1));
  // An endless child would leave the sequence without a finite length; one loop of 0.5 s is what
  // counts.
  EXPECT_FLOAT_EQ(held.Duration(), 0.5f);
}

TEST_F(TweenSequenceTest, CompleteAndRestartOfASequence) {
  Transform& t = Make();
  std::vector<std::string> log;
  Sequence s = Tweening::Sequence();
  // Switching off the automatic kill keeps the sequence after its completion, which the restart
  // below depends on.
  s.Append(DOMoveX(t, 10, 0.5f).OnComplete([&] { log.push_back("child complete"); }))
      .AppendCallback([&] { log.push_back("callback"); })
      .Append(DOMoveY(t, 10, 0.5f))
      .SetAutoKill(false)
      .OnComplete([&] { log.push_back("complete"); });
  Step(10);
  s.Complete();  // jumps to the end: completions run, timeline callbacks do not
  EXPECT_EQ(t.position(), Vector3(10, 10, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"child complete", "complete"}));
  s.Restart();
  // Restarting puts both tweened values back at once, before the next frame.
  EXPECT_EQ(t.position(), Vector3(0, 0, 0));
  log.clear();
  Step(61);
  // In normal play the callback between the two tweens is heard again, after the first tween
  // completes and before the sequence does.
  EXPECT_EQ(log, (std::vector<std::string>{"child complete", "callback", "complete"}));
  EXPECT_EQ(t.position(), Vector3(10, 10, 0));
}

TEST_F(TweenSequenceTest, NestedCallbacksMayKillTheSequenceOrDestroyTargets) {
  Transform& a = Make("a");
  GameObject* other = GameObject::Create("other");
  int laterUpdates = 0;
  int kills = 0;
  Sequence s = Tweening::Sequence();
  // The two tweens share a time span, and this one is updated first, so its completion in frame 15
  // destroys the target of the joined tween before that tween has its turn.
  s.Append(DOMoveX(a, 1, 0.25f).OnComplete([other] { DestroyImmediate(other); }))
      .Join(DOMoveX(other->transform(), 1, 0.25f).OnUpdate([&] { ++laterUpdates; }))
      .Append(DOMoveY(a, 1, 0.25f).OnUpdate([&] {
        // Kills the sequence from inside the update of one of its own children, so the sequence
        // must cope with ending while it is still walking through them.
        if (a.position().y > 0.5f) Tweening::Kill(TweenId("seq"));
      }))
      .AppendCallback([] { ADD_FAILURE() << "the sequence was killed before its end"; })
      .SetId("seq")
      .OnKill([&] { ++kills; });
  Step(15);
  EXPECT_EQ(laterUpdates, 14);  // its target went in frame 15, before its turn
  Step(30);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(kills, 1);
  // The value stays where the kill caught it, past the half but short of the end value 1.
  EXPECT_GT(a.position().y, 0.5f);
  EXPECT_LT(a.position().y, 1.0f);
}

TEST_F(TweenSequenceTest, RestartReplaysCallbacksAtTheStart) {
  int atStart = 0;
  Sequence s = Tweening::Sequence();
  s.InsertCallback(0, [&] { ++atStart; }).AppendInterval(0.25f).SetAutoKill(false);
  // Longer than the 15 frames of the interval, so the sequence has completed once and is only kept
  // by the disabled automatic kill.
  Step(20);
  EXPECT_EQ(atStart, 1);
  s.Restart();
  // The callback at time 0 is not awaited from Restart itself; the count is taken after the next
  // frame.
  Step();
  EXPECT_EQ(atStart, 2);
}

// Run under the leak checker: callbacks holding their own tween's handle are let go when it ends,
// also when the engine goes first.
TEST_F(TweenSequenceTest, CallbacksHoldingTheirOwnHandleDoNotLeak) {
  Transform& t = Make();
  Sequence done = Tweening::Sequence();
  // The lambda keeps a copy of the handle inside the sequence that the handle refers to, a ring
  // that is only broken when the callbacks are released.
  done.Append(DOMoveX(t, 1, 0.1f)).AppendCallback([done] { (void)done.IsActive(); });
  Sequence endless = Tweening::Sequence();
  endless.Append(DOMoveY(t, 1, 0.1f)).SetLoops(-1).OnStepComplete([endless] { (void)endless.Elapsed(); });
  Tween self = DOScale(t, 2, 0.1f).SetLoops(-1);
  self.OnUpdate([self] { (void)self.IsPlaying(); });
  // 10 frames are about 0.167 s: the first sequence has ended by itself, while the two endless
  // ones are still running when the test finishes.
  Step(10);
  EXPECT_FALSE(done.IsActive());
  EXPECT_TRUE(endless.IsActive());
}

TEST_F(TweenSequenceTest, AwaitedSequenceResolvesOnCompletion) {
  Transform& t = Make();
  Sequence s = Tweening::Sequence();
  s.Append(DOScale(t, 1.05f, 0.2f)).Append(DOScale(t, 0.7f, 0.3f)).Append(DOScale(t, 1.2f, 0.3f));
  Promise<void> p = s.AsPromise();
  // The three parts take 0.2 + 0.3 + 0.3 = 0.8 s, or 48 frames, so the promise must still be
  // pending one frame earlier.
  Step(47);
  EXPECT_TRUE(p.IsPending());
  Step(1);
  EXPECT_TRUE(p.IsResolved());
  EXPECT_NEAR(t.localScale().x, 1.2f, 1e-5);
}

}  // namespace
