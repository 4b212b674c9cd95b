#pragma once
// The developer scene's root: toggles the diagnostic panel with F2 and opens the daily tasks and
// the invite task, whose entrances the feature gate keeps closed in the game. The login is the
// test bench's (ADController).
#include "platform/core/scene.h"
#include "platform/input/input.h"

namespace platform {
template <class T>
class Binding;
}  // namespace platform

namespace devtools {

class DevToolsScene : public platform::Component {
 public:
  static void Bind(platform::Binding<DevToolsScene>& b);

  // SDLK_F2.
  static constexpr platform::KeyCode kPanelKey = 0x4000003B;

  platform::Ref<platform::GameObject> judgePanel;

  void Update() override;

  void OpenDailyTask();
  void OpenInviteTask();
};

}  // namespace devtools
