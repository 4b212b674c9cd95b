// The stand-in back-end as its own program, for running the game against it:
//   standin_backend --port N --data DIR
// Serves until SIGINT or SIGTERM. Port 0 picks a free port; the chosen one is printed.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "standin/backend.h"
#include "standin/ingame_endpoints.h"
#include "standin/reward_endpoints.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: standin_backend [--port N] [--data DIR]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 18080;
  standin::Options options;
  options.controlEndpoints = true;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--port" && i + 1 < argc) {
      char* end = nullptr;
      long value = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || value < 0 || value > 65535) return Usage();
      port = static_cast<int>(value);
    } else if (arg == "--data" && i + 1 < argc) {
      options.dataDir = argv[++i];
    } else {
      return Usage();
    }
  }

  // Block the stop signals in every thread (the server's inherit the mask) and wait for them here.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  standin::Backend backend(std::move(options));
  standin::InstallRewardEndpoints(backend);
  standin::InstallIngameEndpoints(backend);
  if (!backend.Start(port)) return 1;
  std::printf("stand-in back-end listening on %s\n", backend.BaseUrl().c_str());
  std::fflush(stdout);

  int received = 0;
  sigwait(&stopSignals, &received);
  backend.Stop();
  return 0;
}
