/*
 * Keeps one process-wide haptics backend and supplies the logging and recording variants. Callers
 * reach it through CurrentHaptics(), which creates a logging backend on first use.
 */
#include "platform/media/haptics.h"

#include <string>

#include "platform/core/log.h"

namespace platform {
namespace {

std::unique_ptr<HapticsBackend>& CurrentSlot() {
  static std::unique_ptr<HapticsBackend> current;
  return current;
}

}  // namespace

void LoggingHaptics::Setup() {
  Log::Info("haptics: set up");
}
void LoggingHaptics::Release() {
  Log::Info("haptics: released");
}

void LoggingHaptics::Vibrate(int milliseconds) {
  if (milliseconds > 0) Log::Info("haptics: vibrate " + std::to_string(milliseconds) + " ms");
}

void LoggingHaptics::LightImpact() {
  Log::Info("haptics: light impact");
}

void RecordingHaptics::Vibrate(int milliseconds) {
  if (milliseconds > 0) events_.push_back({Kind::Vibrate, milliseconds});
}

// The slot keeps ownership, so the reference lasts only until the backend is replaced and its
// returned owner destroyed.
HapticsBackend& CurrentHaptics() {
  auto& current = CurrentSlot();
  if (!current) current = std::make_unique<LoggingHaptics>();
  return *current;
}

std::unique_ptr<HapticsBackend> SetCurrentHaptics(std::unique_ptr<HapticsBackend> backend) {
  auto& current = CurrentSlot();
  // Moved out first, so that the assignment below does not destroy the backend being handed back.
  std::unique_ptr<HapticsBackend> previous = std::move(current);
  current = backend ? std::move(backend) : std::make_unique<LoggingHaptics>();
  return previous;
}

}  // namespace platform
