/*
 * Keeps one process-wide flag that is off until set.
 */
#include "frame/developer_mode.h"

#include "platform/core/process_state.h"

namespace frame {

namespace {

bool enabled = false;

// Registers the reset hook during static initialisation; the value itself carries nothing.
const bool kForgetsMode = [] {
  platform::ProcessState::OnEveryReset(&enabled, [] { enabled = false; });
  return true;
}();

}  // namespace

bool DeveloperMode::Enabled() {
  return enabled;
}

void DeveloperMode::SetEnabled(bool value) {
  enabled = value;
}

}  // namespace frame
