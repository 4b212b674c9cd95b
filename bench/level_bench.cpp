// The real game scene against the bare loop (reference_loop.h), in the same run: start-up as the
// program does it, headless at 540 x 960, level 1 entered from the main screen, its heap made to 96
// or 150 bubbles by copying its own bubbles and left to settle.
//
// Each benchmark interleaves a game frame and a reference frame per iteration, so that the ratio it
// prints compares the two under the same machine load:
//   ratio        game frame / reference frame (physics step and drawing);
//   draw_ratio   the game's render phase / the reference's drawing (software benchmarks only);
//   ref_ms       the reference frame.
// The logic benchmarks draw with the null backend and keep the heap growing the way a level's first
// seconds do (every bubble's radius rising by 0.0001 a frame), the physics' worst case.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/startup.h"
#include "bridge/platform_util.h"
#include "frame/lattix/message_bus.h"
#include "game/board/bubble.h"
#include "game/board/bubble_types.h"
#include "game/board/game_manager.h"
#include "game/board/ui_game.h"
#include "game/screens/player_data.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics2d.h"
#include "platform/platform.h"
#include "platform/render/null_backend.h"
#include "platform/render/software_backend.h"
#include "platform/ui/selectable.h"
#include "reference_loop.h"
#include "reward/core/sdk_config.h"
#include "reward/ingame/view_manager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "bg-level-bench-XXXXXX").string();
    if (::mkdtemp(tmpl.data())) path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A bound loopback port that never listens: the reward layer's servers refuse at once.
class RefusingPort {
 public:
  RefusingPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
      socklen_t len = sizeof addr;
      ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
      port_ = ntohs(addr.sin_port);
    }
  }
  ~RefusingPort() {
    if (fd_ >= 0) ::close(fd_);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

std::string SourceDir() {
  const char* env = std::getenv("BG_SOURCE_DIR");
  return env ? env : BG_SOURCE_DIR;
}

// The program's start-up and a level on its board.
class Level {
 public:
  Level() {
    platform::Log::SetEchoToStderr(false);
    platform::PlatformOptions options;
    options.headless = true;
    options.assets = fs::path(SourceDir()) / "assets";
    options.dataDir = data_.path();
    options.seed = 7;
    options.screenWidth = 540;
    options.screenHeight = 960;
    services_ = std::make_unique<platform::PlatformServices>(engine, options);
    bridge::PlatformUtil::SetInstance(nullptr);
    ok = app::StartGame();
    reward::SDKConfig::Instance().loginConfig.customHost = servers_.Url();
  }
  ~Level() {
    services_.reset();
    bridge::PlatformUtil::SetInstance(nullptr);
    platform::Log::SetEchoToStderr(true);
  }

  bool StepUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      engine.Step();
    }
    return done();
  }

  static platform::Button* PlayButton() {
    platform::GameObject* go = platform::GameObject::Find("Canvas/UIRoot/UIMain(Clone)/Play");
    return go && go->activeInHierarchy() ? go->GetComponent<platform::Button>() : nullptr;
  }

  // Frames from the start to the main screen's play button.
  bool ReachMain() {
    return StepUntil([] { return PlayButton() != nullptr; }, 600);
  }

  // Level 1 from the main screen, up to the first tap.
  bool EnterLevel() {
    if (!ReachMain()) return false;
    engine.Step(2);
    game::GameManager::I()->gameData.levelIndex = 0;
    PlayButton()->onClick.Invoke();
    return StepUntil(
        [] {
          game::UIGame* s = game::UIGame::I();
          return s && s->levelData.level == 1 && !s->levelOver && game::GameManager::I()->canTap;
        },
        900);
  }

  // Copies the board's own bubbles above the heap until it holds `count`, then lets it settle.
  bool GrowHeapTo(std::size_t count) {
    game::UIGame* screen = game::UIGame::I();
    if (!screen || screen->bubbles.empty()) return false;
    const std::size_t original = screen->bubbles.size();
    std::size_t k = 0;
    while (screen->bubbles.size() < count) {
      game::Bubble* source = screen->bubbles[k % original].Get();
      if (!source) return false;
      platform::Transform* parent = source->transform().parent();
      platform::GameObject* copy = platform::Instantiate(source->gameObject(), parent);
      auto* rt = copy->rectTransform();
      const std::size_t row = k / 8;
      rt->anchoredPosition = {
          static_cast<float>(k % 8) * 130.0f - 455.0f + static_cast<float>(row % 2) * 40.0f,
          700.0f + static_cast<float>(row) * 135.0f};
      screen->bubbles.emplace_back(copy->GetComponent<game::Bubble>());
      ++k;
      // Drop them a row at a time so they do not start inside each other.
      if (k % 8 == 0) engine.Step(20);
    }
    engine.Step(600);
    return true;
  }

  // Keeps every bubble growing, as in a level's first seconds.
  static void KeepGrowing() {
    game::UIGame* screen = game::UIGame::I();
    if (!screen) return;
    for (const auto& b : screen->bubbles) {
      game::Bubble* bubble = b.Get();
      if (bubble && bubble->radius.x >= bubble->radius.y) bubble->radius.x = bubble->radius.y - 0.05f;
    }
  }

  platform::Engine engine;
  bool ok = false;

 private:
  TempDir data_;
  RefusingPort servers_;
  std::unique_ptr<platform::PlatformServices> services_;
};

// Times the render phase of every frame.
class RenderTimer {
 public:
  explicit RenderTimer(platform::Engine& engine) {
    engine.AddLeadingHook(platform::FramePhase::Render, [this] { start_ = Clock::now(); });
    engine.AddHook(platform::FramePhase::Render, [this] { total += Seconds(Clock::now() - start_); });
  }
  double total = 0;

 private:
  Clock::time_point start_;
};

void Report(benchmark::State& state, double game, double ref, double gameDraw, double refDraw) {
  auto n = static_cast<double>(state.iterations());
  state.counters["ref_ms"] = ref / n * 1e3;
  state.counters["ratio"] = ref > 0 ? game / ref : 0;
  if (refDraw > 0) {
    state.counters["draw_ms"] = gameDraw / n * 1e3;
    state.counters["ref_draw_ms"] = refDraw / n * 1e3;
    state.counters["draw_ratio"] = gameDraw / refDraw;
  }
}

// A level frame with every frame drawn by the software backend at 540 x 960.
void BM_LevelFrameSoftwareDraw(benchmark::State& state) {
  const auto bubbles = static_cast<int>(state.range(0));
  Level level;
  if (!level.ok || !level.EnterLevel() || !level.GrowHeapTo(static_cast<std::size_t>(bubbles))) {
    state.SkipWithError("the level did not start");
    return;
  }
  platform::Renderer::SetBackend(std::make_unique<platform::SoftwareBackend>(540, 960));
  RenderTimer timer(level.engine);
  level.engine.Step(2);
  benchref::ReferenceLoop ref(bubbles);
  if (!ref.Ok()) {
    state.SkipWithError("the reference loop did not start");
    return;
  }
  timer.total = 0;
  double game = 0, reference = 0, refDraw = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    level.engine.Step();
    auto t1 = Clock::now();
    ref.Step();
    auto t2 = Clock::now();
    ref.Draw();
    auto t3 = Clock::now();
    game += Seconds(t1 - t0);
    reference += Seconds(t3 - t1);
    refDraw += Seconds(t3 - t2);
    state.SetIterationTime(Seconds(t1 - t0));
  }
  Report(state, game, reference, timer.total, refDraw);
}
BENCHMARK(BM_LevelFrameSoftwareDraw)->Arg(96)->Arg(150)->UseManualTime()->Unit(benchmark::kMillisecond);

// The logic frame (null backend) with the heap growing; the reference grows its circles alike.
void BM_LevelLogicFrameGrowingHeap(benchmark::State& state) {
  const auto bubbles = static_cast<int>(state.range(0));
  Level level;
  if (!level.ok || !level.EnterLevel() || !level.GrowHeapTo(static_cast<std::size_t>(bubbles))) {
    state.SkipWithError("the level did not start");
    return;
  }
  platform::Renderer::SetBackend(std::make_unique<platform::NullBackend>());
  benchref::ReferenceLoop ref(bubbles);
  double game = 0, reference = 0;
  for (auto _ : state) {
    Level::KeepGrowing();
    auto t0 = Clock::now();
    level.engine.Step();
    auto t1 = Clock::now();
    ref.Grow(0.0001f / 192.0f);
    ref.Step();
    auto t2 = Clock::now();
    game += Seconds(t1 - t0);
    reference += Seconds(t2 - t1);
    state.SetIterationTime(Seconds(t1 - t0));
  }
  Report(state, game, reference, 0, 0);
  state.counters["ratio_to_box2d"] = state.counters["ratio"];
  state.counters.erase("ratio");
}
BENCHMARK(BM_LevelLogicFrameGrowingHeap)->Arg(150)->UseManualTime()->Unit(benchmark::kMillisecond);

// The logic frame at rest: level 1 as shipped, nobody tapping.
void BM_LevelLogicFrameAtRest(benchmark::State& state) {
  Level level;
  if (!level.ok || !level.EnterLevel()) {
    state.SkipWithError("the level did not start");
    return;
  }
  platform::Renderer::SetBackend(std::make_unique<platform::NullBackend>());
  level.engine.Step(1200);  // past the growth
  for (auto _ : state) level.engine.Step();
}
BENCHMARK(BM_LevelLogicFrameAtRest)->Unit(benchmark::kMillisecond);

// The logic frame (null backend) of a 150-bubble game screen with its reward blocks bound and a paying
// pop every 10 frames: the blocks' steps, the coin flight, the money label and the counter's roll. The pop
// counter is held below the cycle's special pops, so every pop is a plain one.
void BM_LevelLogicFramePayingPops(benchmark::State& state) {
  Level level;
  if (!level.ok || !level.EnterLevel() || !level.GrowHeapTo(150) || !reward::ViewManager::Instance()) {
    state.SkipWithError("the level did not start");
    return;
  }
  platform::Renderer::SetBackend(std::make_unique<platform::NullBackend>());
  game::PlayerData& data = game::PlayerData::I();
  int frames = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    if (++frames % 10 == 0) {
      data.SetGoldIdx(200);
      // The whole hit sequence: the collect, miner and bank blocks' steps before the pay-out.
      frame::NamedMessageBus::Notify(game::kCollectPopMessage);
      frame::NamedMessageBus::Notify(game::kMinerPopMessage);
      frame::NamedMessageBus::Notify(game::kBankPopMessage);
      frame::NamedMessageBus::Notify(game::kBubbleHitMessage, platform::Vector3{0, 0, 0}, false);
    }
    level.engine.Step();
    state.SetIterationTime(Seconds(Clock::now() - t0));
  }
  state.counters["gold"] = data.Gold();
}
BENCHMARK(BM_LevelLogicFramePayingPops)->UseManualTime()->Unit(benchmark::kMillisecond);

// Cold start: engine, services and the game's start-up to the main screen's play button. `frames`
// counts the frames stepped on the way (the loading bar's own).
void BM_ColdStartToMainScreen(benchmark::State& state) {
  double frames = 0;
  for (auto _ : state) {
    auto level = std::make_unique<Level>();
    if (!level->ok || !level->ReachMain()) {
      state.SkipWithError("the main screen did not show");
      return;
    }
    frames += static_cast<double>(level->engine.time().frameCount);
    state.PauseTiming();
    level.reset();  // teardown is not start-up
    state.ResumeTiming();
  }
  state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ColdStartToMainScreen)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
