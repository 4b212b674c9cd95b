#pragma once
// The extension features' gate: whether the server's feature switches give this player a feature,
// and the loading overlay the extension models show around their requests.
#include <cstdint>

#include "reward/core/login_info.h"
#include "reward/core/scene_type.h"

namespace reward {

class QnSDKExtends {
 public:
  // False without a login record; else whether the type's switch is 1. The offer wall also needs
  // an advertising id from the device. Types without a switch are always off.
  static bool SceneEntrance(ExtendsSceneType type);
  // The switch that gates a type; null for the types that are always off.
  static std::int32_t GameScenesMap::*SwitchOf(ExtendsSceneType type);
  // An advertising id that is present, not empty and not the common default text.
  static bool HasAdId();

  static void ShowLoading();
  static void HideLoading();
};

}  // namespace reward
