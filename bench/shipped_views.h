#pragma once
// The shipped screens' benchmarks: the engine with the platform's types, the UI, the reward core
// and one feature library, and the templates read from the source tree's assets.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/data/files.h"
#include "platform/data/resources.h"
#include "platform/platform.h"
#include "platform/system/screen.h"
#include "platform/ui/ui.h"
#include "reward/core/install.h"

namespace benchsupport {

class ShippedViews {
 public:
  explicit ShippedViews(void (*installFeature)()) {
    platform::RegisterPlatformTypes();
    platform::Ui::Install(engine);
    reward::Install();
    installFeature();
  }

  // The shipped template at `path`; null, with the benchmark marked by `failure`, when it does not
  // load.
  static const platform::GameObject* Load(benchmark::State& state, const char* path, const char* failure) {
    const char* source = std::getenv("BG_SOURCE_DIR");
    platform::Files::SetAssetsPath(std::filesystem::path(source ? source : BG_SOURCE_DIR) / "assets");
    platform::Resources::ClearCache();
    const platform::GameObject* shipped = platform::Resources::LoadTemplate(path);
    if (!shipped) state.SkipWithError(failure);
    return shipped;
  }

 private:
  // Before the engine: no log echo, and a screen of the default size.
  struct Quiet {
    Quiet() {
      platform::Log::SetEchoToStderr(false);
      platform::Screen::Reset();
    }
  } quiet_;

 public:
  platform::Engine engine;
};

}  // namespace benchsupport
