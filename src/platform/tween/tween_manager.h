#pragma once
// Placeholder until the tween engine lands: the engine only needs Update and KillAll.
namespace platform {
class TweenManager {
 public:
  void Update(float deltaTime, float unscaledDeltaTime) { (void)deltaTime, (void)unscaledDeltaTime; }
  void KillAll() {}
};
}  // namespace platform
