// Physics of the bubble board: a heap of 150 circles of radius 63 canvas units resting in a trough on
// the game's canvas scale, one fixed step of it and the overlap query the group search makes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics2d.h"
#include "reference_loop.h"

namespace {

using namespace platform;

constexpr float kCanvasScale = 10.0f / 1920.0f;
constexpr float kBubble = 63.0f;

struct Heap {
  std::unique_ptr<Engine> engine;
  std::vector<GameObject*> bubbles;

  Heap() {
    Log::SetEchoToStderr(false);
    engine = std::make_unique<Engine>();
    GameObject* board = GameObject::Create("Board");
    board->transform().SetLocalScale({kCanvasScale, kCanvasScale, 1});
    auto wall = [&](Vector2 at, Vector2 size) {
      GameObject* w = GameObject::Create("Wall", &board->transform());
      w->transform().SetLocalPosition(Vector3(at));
      w->AddComponent<BoxCollider2D>()->SetSize(size);
    };
    wall({0, -900}, {1200, 100});
    wall({-590, 0}, {100, 1900});
    wall({590, 0}, {100, 1900});
    for (int i = 0; i < 150; ++i) {
      GameObject* b = GameObject::Create("Bubble", &board->transform());
      // Rows of 8, staggered, dropped from above the floor.
      b->transform().SetLocalPosition(
          {(i % 8) * 130.0f - 455 + (i / 8 % 2) * 40.0f, -780 + (i / 8) * 135.0f, 0});
      b->AddComponent<Rigidbody2D>();
      b->AddComponent<CircleCollider2D>()->SetRadius(kBubble);
      bubbles.push_back(b);
    }
    engine->Step(900);  // 15 s: the heap comes to rest
  }
};

Heap& SharedHeap() {
  static Heap heap;
  return heap;
}

// Raw Box2D stepping the same number of circles, timed between the facade's steps: `ratio` is the
// facade's engine frame over the raw step, under the same machine load.
benchref::ReferenceLoop& RawHeap() {
  static benchref::ReferenceLoop raw(150);
  return raw;
}

using Clock = std::chrono::steady_clock;
double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

void BM_PhysicsStepRestingHeap(benchmark::State& state) {
  Heap& heap = SharedHeap();
  benchref::ReferenceLoop& raw = RawHeap();
  double facade = 0, box2d = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    heap.engine->Step();
    auto t1 = Clock::now();
    raw.Step();
    auto t2 = Clock::now();
    facade += Seconds(t1 - t0);
    box2d += Seconds(t2 - t1);
    state.SetIterationTime(Seconds(t1 - t0));
  }
  int awake = 0;
  for (GameObject* b : heap.bubbles) awake += b->GetComponent<Rigidbody2D>()->IsAwake() ? 1 : 0;
  state.counters["awake"] = awake;
  state.counters["raw_awake"] = raw.Awake();
  state.counters["raw_us"] = box2d / static_cast<double>(state.iterations()) * 1e6;
  state.counters["ratio"] = box2d > 0 ? facade / box2d : 0;
}
BENCHMARK(BM_PhysicsStepRestingHeap)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The game grows every bubble's collider a little each frame for its first seconds, which keeps the
// whole heap awake: the worst case of a step.
void BM_PhysicsStepAwakeGrowingHeap(benchmark::State& state) {
  Heap& heap = SharedHeap();
  std::vector<CircleCollider2D*> circles;
  for (GameObject* b : heap.bubbles) circles.push_back(b->GetComponent<CircleCollider2D>());
  benchref::ReferenceLoop& raw = RawHeap();
  float grow = 1e-4f;
  double facade = 0, box2d = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (CircleCollider2D* c : circles) c->SetRadius(c->radius() + grow);
    heap.engine->Step();
    auto t1 = Clock::now();
    raw.Grow(grow * kCanvasScale);
    raw.Step();
    auto t2 = Clock::now();
    facade += Seconds(t1 - t0);
    box2d += Seconds(t2 - t1);
    state.SetIterationTime(Seconds(t1 - t0));
    grow = -grow;
  }
  state.counters["raw_us"] = box2d / static_cast<double>(state.iterations()) * 1e6;
  state.counters["ratio"] = box2d > 0 ? facade / box2d : 0;
}
BENCHMARK(BM_PhysicsStepAwakeGrowingHeap)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PhysicsOverlapCircleInHeap(benchmark::State& state) {
  Heap& heap = SharedHeap();
  Vector2 at = Vector2(heap.bubbles[75]->transform().position());
  std::size_t found = 0;
  for (auto _ : state) {
    auto hits = Physics2D::OverlapCircleAll(at, 0.4f);
    found = hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_PhysicsOverlapCircleInHeap)->Unit(benchmark::kMicrosecond);

}  // namespace
