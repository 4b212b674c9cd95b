// The game program. For now: a frame loop that runs until asked to stop.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) {
  gStop = 1;
}
}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  long frames = -1;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--headless") {
      headless = true;
    } else if (a == "--frames" && i + 1 < argc) {
      frames = std::strtol(argv[++i], nullptr, 10);
    }
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  platform::Engine engine;
  engine.SetRealTime(!headless);
  platform::HookToken stopper = engine.AddHook(platform::FramePhase::Input, [&engine, frames]() {
    if (gStop || (frames >= 0 && engine.time().frameCount >= frames)) engine.Quit();
  });
  platform::Log::Info(headless ? "running headless" : "running");
  engine.Run();
  engine.RemoveHook(stopper);
  platform::Log::Info("stopped after " + std::to_string(engine.time().frameCount) + " frames");
  return 0;
}
