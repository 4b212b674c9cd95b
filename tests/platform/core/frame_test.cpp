/*
 * Checks the order of work within a frame, the game clock, and calling component methods by name.
 * Probes and hooks append words to one shared list through Mark, so a single comparison proves the
 * order of every phase involved. Names reach methods through the Methods table, so a method has to
 * be registered before Invoke or SendMessage can find it. Time moves by 1/60 s a step, and the
 * counts of frames and calls follow from that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/methods.h"
#include "platform/core/task.h"
#include "platform/tween/tween.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

// Points at the running test's list. It is null outside FrameTest, and Mark then does nothing.
std::vector<std::string>* gOrder = nullptr;
void Mark(const std::string& s) {
  if (gOrder) gOrder->push_back(s);
}

class PhaseProbe : public Component {
 public:
  void Start() override { Mark("start"); }
  void Update() override { Mark("update"); }
  void LateUpdate() override { Mark("late"); }
  void OnDestroy() override { Mark("destroy"); }
  void Ping() { Mark("invoke"); }
};

// Loops for ever, so it marks each frame it lives through; the end-of-frame task below does the
// same at its own point.
Task NextFrameTask() {
  for (;;) {
    co_await NextFrame();
    Mark("task");
  }
}
Task EndOfFrameTask() {
  for (;;) {
    co_await EndOfFrame();
    Mark("endOfFrame");
  }
}

class FrameTest : public testsupport::EngineTest {
 protected:
  FrameTest() { gOrder = &order; }
  // Runs before the list and the base fixture are destroyed, so a hook fired during teardown can't
  // write to a dead vector.
  ~FrameTest() override { gOrder = nullptr; }
  std::vector<std::string> order;
};

TEST_F(FrameTest, PhasesRunInTheDocumentedOrder) {
  Methods::Register("Ping", &PhaseProbe::Ping);
  engine.AddHook(FramePhase::Input, [] { Mark("input"); });
  engine.AddHook(FramePhase::Network, [] { Mark("network"); });
  engine.AddFixedStepHook([](float) { Mark("physics"); });
  float tweened = 0;
  // The tween marks its own update and the hook below marks the Tweens phase, which shows that the
  // hook runs after the tweens have moved.
  Tweening::To<float>([&] { return tweened; }, [&](float v) { tweened = v; }, 1.0f, 1.0f).OnUpdate([] {
    Mark("tween");
  });
  engine.AddHook(FramePhase::Tweens, [] { Mark("tweens"); });
  engine.AddHook(FramePhase::Animate, [] { Mark("animate"); });
  engine.AddHook(FramePhase::Layout, [] { Mark("layout"); });
  engine.AddHook(FramePhase::Render, [] { Mark("render"); });
  auto* p = GameObject::Create("p")->AddComponent<PhaseProbe>();
  StartTask(*p, NextFrameTask());
  StartTask(*p, EndOfFrameTask());
  p->Invoke("Ping", 0);
  // A delay of half a frame is already over within the first step, so the destruction closes that
  // same frame.
  Destroy(&p->gameObject(), 1.0f / 120);
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"input", "network", "physics", "start", "update", "invoke",
                                             "task", "tween", "tweens", "animate", "late", "layout", "render",
                                             "endOfFrame", "destroy"}));
}

TEST_F(FrameTest, SimulatedTimeAdvancesExactlyOneSixtiethPerFrame) {
  Step(60);
  EXPECT_EQ(Time::frameCount(), 60);
  EXPECT_NEAR(Time::timeAsDouble(), 1.0, 1e-9);
  EXPECT_NEAR(engine.time().realtimeSinceStartup, 1.0, 1e-9);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60);
}

TEST_F(FrameTest, TimeScaleZeroAndHundred) {
  int steps = 0;
  engine.AddFixedStepHook([&](float) { ++steps; });
  Time::SetTimeScale(0);
  Step(10);
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(Time::time(), 0.0f);
  // Scale 0 stops game time and fixed steps, while unscaled time still gains 10 / 60 s.
  EXPECT_NEAR(Time::unscaledTime(), 10.0 / 60, 1e-6);
  Time::SetTimeScale(100);
  Step();
  EXPECT_NEAR(Time::deltaTime(), 100.0 / 60, 1e-4);
  // The frame covers 100 / 60 s of game time, which at 1/60 s a fixed step makes 100 steps.
  EXPECT_EQ(steps, 100);  // under the cap of 120 steps a frame
  Time::SetTimeScale(1);
  Step();
  EXPECT_EQ(steps, 101);
}

class Repeater : public Component {
 public:
  int calls = 0;
  void Tick() { ++calls; }
};

TEST_F(FrameTest, InvokeAndInvokeRepeatingByName) {
  Methods::Register("Tick", &Repeater::Tick);
  auto* r = GameObject::Create("r")->AddComponent<Repeater>();
  r->Invoke("Tick", 0.5f);
  r->InvokeRepeating("Tick", 1.0f, 0.25f);
  EXPECT_TRUE(r->IsInvoking("Tick"));
  // 0.5 s is 30 frames, so after 29 the call is not yet due and the next frame makes it.
  Step(29);
  EXPECT_EQ(r->calls, 0);
  Step(1);
  EXPECT_EQ(r->calls, 1);
  Step(30);  // t = 1.0: first repeat
  EXPECT_EQ(r->calls, 2);
  // Repeats are due at 1.25 s and 1.5 s, so the count goes from 2 to 4.
  Step(30);  // t = 1.5: two more
  EXPECT_EQ(r->calls, 4);
  r->CancelInvoke("Tick");
  Step(60);
  EXPECT_EQ(r->calls, 4);
  EXPECT_FALSE(r->IsInvoking("Tick"));

  r->Invoke("Nope", 0);
  EXPECT_EQ(logs.Count(LogType::Error, "no method 'Nope'"), 1u);
  // A destroyed host's invokes never run.
  r->InvokeRepeating("Tick", 0, 0.1f);
  // From here r must not be read. The frames that follow only have to run through without reaching
  // the dead component.
  DestroyImmediate(&r->gameObject());
  Step(10);
}

class Receiver : public Component {
 public:
  std::string got;
  void OnMessage(const std::string& s) { got = s; }
};

TEST_F(FrameTest, SendMessageCallsTheNamedMethod) {
  Methods::Register("OnMessage", &Receiver::OnMessage);
  GameObject* g = GameObject::Create("SDKHost");
  auto* r = g->AddComponent<Receiver>();
  // The return value is the number of methods called, so an unknown name gives 0.
  EXPECT_EQ(GameObject::Find("SDKHost")->SendMessage("OnMessage", "7|ok"), 1);
  EXPECT_EQ(r->got, "7|ok");
  EXPECT_EQ(g->SendMessage("Missing", "x"), 0);
}

}  // namespace
