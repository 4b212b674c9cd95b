// The game program: the engine with every platform service, run in a window or headless.
//   bubblegame [--headless] [--script FILE] [--out DIR] [--frames N] [--seed N] [--data-dir DIR]
//              [--assets DIR] [--screen WxH] [--safe-area X,Y,W,H] [--devtools]
// --devtools loads the developer scene instead of the game scene.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "app/startup.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/files.h"
#include "platform/driver/headless_script.h"
#include "platform/platform.h"

namespace {

// Written by the signal handler and polled by the Input hook in main. The type is one the language
// lets a handler write, and the handler does nothing else, so the real shutdown happens between
// ordinary frame steps.
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) {
  gStop = 1;
}

// What the command line asked for. Once ok is false, main prints the usage text and uses none of
// the other fields.
struct Args {
  platform::PlatformOptions platform;
  std::string script;
  std::string out = ".";
  // Negative means that no limit was given.
  long frames = -1;
  bool devtools = false;
  bool ok = true;
};

// Both numbers must be read and be positive: "1080x1920" gives 1080 and 1920, while "1080" and
// "1080x0" fail. The outputs may already be written on failure, so the caller must check the
// result.
bool ParseSize(const std::string& s, int& w, int& h) {
  return std::sscanf(s.c_str(), "%dx%d", &w, &h) == 2 && w > 0 && h > 0;
}

Args Parse(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    std::string k = argv[i];
    // Captures i by reference and moves it onto the value, so the loop's own increment then steps
    // past it. With "--frames 30" the 30 is never taken for an option. A missing value marks the
    // arguments bad and returns empty text, and parsing goes on to its end.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << k << " needs a value\n";
        a.ok = false;
        return {};
      }
      return argv[++i];
    };
    if (k == "--headless") {
      a.platform.headless = true;
    } else if (k == "--script") {
      a.script = value();
    } else if (k == "--out") {
      a.out = value();
    } else if (k == "--frames") {
      a.frames = std::strtol(value().c_str(), nullptr, 10);
    } else if (k == "--seed") {
      a.platform.seed = std::strtoull(value().c_str(), nullptr, 10);
    } else if (k == "--data-dir") {
      a.platform.dataDir = value();
    } else if (k == "--assets") {
      a.platform.assets = value();
    } else if (k == "--devtools") {
      a.devtools = true;
    } else if (k == "--screen") {
      if (!ParseSize(value(), a.platform.screenWidth, a.platform.screenHeight)) a.ok = false;
    } else if (k == "--safe-area") {
      platform::Rect r;
      // The four numbers are read into a local rectangle first, so a partly parsed one never
      // reaches the options.
      if (std::sscanf(value().c_str(), "%f,%f,%f,%f", &r.x, &r.y, &r.width, &r.height) == 4) {
        a.platform.safeArea = r;
      } else {
        a.ok = false;
      }
    } else {
      std::cerr << "unknown option " << k << "\n";
      a.ok = false;
    }
  }
  return a;
}

}  // namespace

int main(int argc, char** argv) {
  Args args = Parse(argc, argv);
  if (!args.ok) {
    std::cerr << "usage: bubblegame [--headless] [--script FILE] [--out DIR] [--frames N] [--seed N]\n"
                 "                  [--data-dir DIR] [--assets DIR] [--screen WxH] [--safe-area X,Y,W,H]\n"
                 "                  [--devtools]\n";
    return 2;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  platform::Engine engine;
  // Declared after the engine, so the services are destroyed before it at the end of main.
  platform::PlatformServices services(engine, args.platform);
  app::StartGame(args.devtools ? app::StartScene::DevTools : app::StartScene::Game);

  // Stays empty without a script. It lives in main's scope because its installed work has to last
  // through Run.
  std::optional<platform::HeadlessDriver> driver;
  if (!args.script.empty()) {
    auto text = platform::Files::ReadText(args.script);
    if (!text) {
      std::cerr << "cannot read script " << args.script << "\n";
      return 2;
    }
    platform::ParsedScript script = platform::ParseScript(*text);
    if (!script.ok()) {
      std::cerr << args.script << ": " << script.error << "\n";
      return 2;
    }
    driver.emplace(std::move(script), args.out);
    driver->Install(engine);
  }
  long frames = args.frames;
  if (frames < 0 && !services.HasWindow() && !driver) frames = 600;  // a headless run without a script ends
  // Negative frames leaves only a signal to stop the run from this hook. With --frames 30 it calls
  // Quit once frameCount has reached 30.
  engine.AddHook(platform::FramePhase::Input, [&engine, frames]() {
    if (gStop || (frames >= 0 && engine.time().frameCount >= frames)) engine.Quit();
  });
  engine.Run();
  // Has to be called before main returns, since services and engine are destroyed on leaving the
  // scope.
  app::EndGame();
  platform::Log::Info("stopped after " + std::to_string(engine.time().frameCount) + " frames");
  // Exit status 1 means that the script ran and recorded failures; 2 is used above for bad
  // arguments or an unusable script.
  return driver && !driver->Failures().empty() ? 1 : 0;
}
