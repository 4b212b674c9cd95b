#pragma once
// The listener the facade hands over with a reward scene view: logs the view's opening and its
// destruction by the scene's name; the other events pass unremarked.
#include <string>
#include <string_view>

#include "reward/core/scene_type.h"
#include "reward/core/sdk_view_life_listener.h"

namespace reward {

class SceneViewListener : public SDKViewLifeListener {
 public:
  static constexpr std::string_view kOpenLog = "SceneViewListener: opened ";
  static constexpr std::string_view kDestroyLog = "SceneViewListener: destroyed ";

  explicit SceneViewListener(SceneType type) : sceneType(type) {}

  void OnShow() override {}
  void OnOpen() override;
  void OnFail(const std::string&) override {}
  void OnHide() override {}
  void OnDestroy() override;

  SceneType sceneType;
};

}  // namespace reward
