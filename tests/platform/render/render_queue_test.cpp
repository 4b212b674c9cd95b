#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/null_backend.h"
#include "platform/render/render.h"
#include "platform/render/render_fixtures.h"
#include "platform/render/render_install.h"
#include "support/engine_fixture.h"

namespace platform {
namespace {

using rendertest::Quad;

class RenderQueueTest : public ::testing::Test {
 protected:
  RenderQueueTest() { Log::SetEchoToStderr(false); }
  ~RenderQueueTest() override { Log::SetEchoToStderr(true); }
  testsupport::FreshProcessState fresh;
  // An item tagged through its vertex colour's red channel, so the draw order can be read back.
  static DrawItem Tagged(SortKey key, int tag) {
    DrawItem d = Quad({0, 0, 1, 1}, Color{static_cast<float>(tag), 0, 0, 1});
    d.key = key;
    return d;
  }
  LogCapture logs;
};

TEST_F(RenderQueueTest, FlushDrawsInKeyOrderAndKeepsSubmissionOrderForEqualKeys) {
  struct Case {
    SortKey key;
    int tag;
  };
  // Submitted shuffled; the tags give the expected draw order.
  std::vector<Case> cases = {
      {{1, 0, 0, 0}, 7},                        // overlay above everything of camera canvases
      {{0, 2, -5, 0}, 6},                       // higher layer beats any order on a lower one
      {{0, 0, 3, 1}, 2},                        // sorting order within a layer
      {{0, 0, 3, 0}, 1},                        // hierarchy order within the same order
      {{0, 1, -100, 7}, 4}, {{0, 0, 3, 1}, 3},  // equal key: submission order
      {{1, 0, 0, 0}, 8},                        // equal key: submission order
      {{0, 0, -1, 99}, 0},  {{0, 1, 50, 0}, 5},
  };
  NullBackend backend;
  backend.SetKeepItems(true);
  RenderQueue q;
  for (auto& c : cases) q.Submit(Tagged(c.key, c.tag));
  q.Flush(backend, Color::white);
  ASSERT_EQ(backend.LastItems().size(), cases.size());
  std::vector<float> order;
  for (auto& item : backend.LastItems()) order.push_back(item.mesh.vertices[0].color.r);
  EXPECT_EQ(order, (std::vector<float>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_TRUE(q.Items().empty());
  EXPECT_EQ(backend.lastClear(), Color::white);
}

// Frames submitted in order, nearly in order and out of order through one queue, the way the
// renderer keeps it across frames (so later frames build their items on meshes handed back by
// earlier ones): each draws in stable key order and shows nothing of the frame before.
TEST_F(RenderQueueTest, SortedAndUnsortedFramesDrawInStableKeyOrderOnReusedMeshes) {
  struct Frame {
    const char* name;
    std::vector<int> orders;  // sorting order of each item, in submission order
  };
  const std::vector<Frame> frames = {
      {"in order with ties", {-3, 0, 0, 0, 2, 9}},
      {"one late item", {0, 1, 2, 3, 4, -1}},
      {"reversed", {5, 4, 3, 2, 1, 0}},
      {"all equal", {7, 7, 7, 7}},
      {"in order again, fewer", {1, 2}},
      {"ties broken apart", {1, 0, 1, 0, 1, 0, 1}},
  };
  NullBackend backend;
  backend.SetKeepItems(true);
  RenderQueue q;
  for (const Frame& f : frames) {
    // The expected draw order: submission indices stably sorted by order.
    std::vector<int> want(f.orders.size());
    for (std::size_t i = 0; i < want.size(); ++i) want[i] = static_cast<int>(i);
    std::stable_sort(want.begin(), want.end(), [&](int a, int b) { return f.orders[a] < f.orders[b]; });
    for (std::size_t i = 0; i < f.orders.size(); ++i) {
      DrawItem d;
      d.mesh = q.TakeMesh();
      ASSERT_TRUE(d.mesh.vertices.empty() && d.mesh.indices.empty()) << f.name;
      d.mesh.AddRect({static_cast<float>(i), 0, 1, 1}, Color{static_cast<float>(i), 0, 0, 1});
      d.key = SortKey{0, 0, f.orders[i], 0};
      q.Submit(std::move(d));
    }
    q.Flush(backend, Color::black);
    std::vector<int> got;
    for (const DrawItem& item : backend.LastItems()) {
      EXPECT_EQ(item.mesh.vertices.size(), 4u) << f.name;
      EXPECT_EQ(item.mesh.vertices[0].position.x, item.mesh.vertices[0].color.r) << f.name;
      got.push_back(static_cast<int>(item.mesh.vertices[0].color.r));
    }
    EXPECT_EQ(got, want) << f.name;
    EXPECT_TRUE(q.Items().empty());
  }
}

TEST_F(RenderQueueTest, NullBackendCountsWhatWasDrawnAndSkipsInvisibleItems) {
  NullBackend backend;
  RenderQueue q;
  q.Submit(Quad({0, 0, 10, 10}));
  DrawItem clipped =
      Quad({0, 0, 10, 10}, Color::white, nullptr, rendertest::MaterialOf(ShaderKind::Greyscale));
  clipped.clip = Rect{0, 0, 5, 5};
  q.Submit(clipped);
  DrawItem invisible = Quad({0, 0, 10, 10});
  invisible.alpha = 0;
  q.Submit(invisible);
  DrawItem emptyClip = Quad({0, 0, 10, 10});
  emptyClip.clip = Rect{3, 3, 0, 4};
  q.Submit(emptyClip);
  q.Submit(DrawItem{});  // no mesh
  q.Flush(backend, Color::black);
  const auto& s = backend.stats();
  EXPECT_EQ(s.frames, 1);
  EXPECT_EQ(s.draws, 2);
  EXPECT_EQ(s.vertices, 8);
  EXPECT_EQ(s.triangles, 4);
  EXPECT_EQ(s.clipped, 1);
  EXPECT_EQ(s.byShader[static_cast<int>(ShaderKind::Greyscale)], 1);
  EXPECT_EQ(s.byShader[static_cast<int>(ShaderKind::Default)], 1);
  q.Flush(backend, Color::black);
  EXPECT_EQ(backend.stats().frames, 2);
  EXPECT_EQ(backend.stats().draws, 0);
}

TEST_F(RenderQueueTest, SortingLayersFollowTheTableAndUnknownNamesFallBackWithAWarning) {
  EXPECT_EQ(SortingLayers::IndexOf("Default"), 0);
  SortingLayers::SetTable({"Background", "Default", "UI", "Effects", "UI"});
  EXPECT_EQ(SortingLayers::Table(), (std::vector<std::string>{"Background", "Default", "UI", "Effects"}));
  EXPECT_EQ(SortingLayers::IndexOf("Background"), 0);
  EXPECT_EQ(SortingLayers::IndexOf("Effects"), 3);
  EXPECT_EQ(logs.Count(LogType::Warning), 0u);
  EXPECT_EQ(SortingLayers::IndexOf("Nope"), 1);
  EXPECT_EQ(logs.Count(LogType::Warning, "Nope"), 1u);
  SortingLayers::SetTable({"Top"});
  EXPECT_EQ(SortingLayers::Table(), (std::vector<std::string>{"Default", "Top"}));
}

TEST_F(RenderQueueTest, MaterialCopiesChangeOnlyThemselves) {
  Material shared;
  shared.shader = ShaderKind::HoleCover;
  shared.SetFloat("_Radius", 10);
  Material copy = shared;
  copy.SetFloat("_Radius", 99);
  copy.SetVector("_Center", {1, 2, 0, 0});
  EXPECT_EQ(shared.GetFloat("_Radius"), 10);
  EXPECT_EQ(copy.GetFloat("_Radius"), 99);
  EXPECT_EQ(shared.GetVector("_Center"), Vector4{});
  EXPECT_EQ(shared.GetFloat("_Missing", 7), 7);
  EXPECT_EQ(shared.GetColor("_Tint"), Color::white);
  EXPECT_EQ(shared.GetTexture("_MainTex"), nullptr);
}

class RenderInstallTest : public testsupport::EngineTest {
 protected:
};

TEST_F(RenderInstallTest, RenderPhaseRunsCollectorsInOrderThenFlushesOncePerFrame) {
  auto backend = std::make_unique<NullBackend>(64, 32);
  NullBackend* b = backend.get();
  InstallRenderer(engine, std::move(backend));
  EXPECT_EQ(Renderer::Backend().Width(), 64);
  std::vector<int> calls;
  Renderer::AddCollector([&](RenderQueue& q) {
    calls.push_back(1);
    q.Submit(Quad({0, 0, 1, 1}));
  });
  auto second = Renderer::AddCollector([&](RenderQueue& q) {
    calls.push_back(2);
    q.Submit(Quad({0, 0, 1, 1}));
  });
  Renderer::Queue().Submit(Quad({0, 0, 2, 2}));  // submitted earlier in the frame
  Step();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_EQ(b->stats().frames, 1);
  EXPECT_EQ(b->stats().draws, 3);
  Renderer::RemoveCollector(second);
  Step();
  EXPECT_EQ(b->stats().frames, 2);
  EXPECT_EQ(b->stats().draws, 1);
  // A throwing collector is logged and the frame still draws.
  Renderer::AddCollector([](RenderQueue&) { throw std::runtime_error("collector broke"); });
  Step();
  EXPECT_EQ(b->stats().frames, 3);
  EXPECT_TRUE(logs.Contains("collector broke"));
}

}  // namespace
}  // namespace platform
