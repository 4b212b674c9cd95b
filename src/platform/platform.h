#pragma once
// Puts every platform service into an engine for a program: input, the UI's event system and
// layout, HTTP, audio, physics and animation components, resource loaders, and a renderer (a window,
// or the software renderer when headless or when no window can be made).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace platform {

struct PlatformOptions {
  bool headless = false;
  std::filesystem::path assets;   // empty: keep the default
  std::filesystem::path dataDir;  // empty: keep the default
  std::optional<std::uint64_t> seed;
  int screenWidth = 1080;
  int screenHeight = 1920;
  std::optional<Rect> safeArea;
};

// Registers the platform's component types and resource loaders; safe to call more than once.
void RegisterPlatformTypes();

class PlatformServices {
 public:
  PlatformServices(Engine& engine, const PlatformOptions& options);
  ~PlatformServices();
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  bool HasWindow() const { return window_; }

 private:
  Engine& engine_;
  bool window_ = false;
  bool sdlAudio_ = false;
};

}  // namespace platform
