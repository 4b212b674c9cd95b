#include "reward/core/config_manager.h"

#include <memory>

namespace reward {

namespace {
std::unique_ptr<ConfigManager>& Slot() {
  static auto* slot = new std::unique_ptr<ConfigManager>();
  return *slot;
}
}  // namespace

ConfigManager& ConfigManager::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<ConfigManager>();
  return *slot;
}

void ConfigManager::Reset() {
  Slot().reset();
}

}  // namespace reward
