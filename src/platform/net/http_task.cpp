/*
 * Looks up the current client on each run, not at installation.
 */
#include "platform/net/http_task.h"

#include "platform/core/engine.h"

namespace platform {

HookToken InstallHttpPump(Engine& engine) {
  return engine.AddHook(FramePhase::Network, [] { Http::Current().Pump(); });
}

}  // namespace platform
