#pragma once
// Manager of the remote client configuration. So far it holds only the home offer-wall placement
// that the device's readiness message is matched against.
#include <optional>

#include "reward/core/config_model.h"

namespace reward {

class ConfigManager {
 public:
  static ConfigManager& Instance();
  static void Reset();

  // `home` of the last offer-wall record; absent until the configuration arrives.
  std::optional<OKSpinPlacement> homeItem;
};

}  // namespace reward
