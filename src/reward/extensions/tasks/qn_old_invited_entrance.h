#pragma once
// The returning invitee's button: shown while its switch is on, it fetches the state on every
// refresh, opens the screen by itself on the first refresh of a run for a player who opened it
// before, and otherwise lights its tip when the amount can be cashed out.
#include "platform/core/scene.h"
#include "reward/core/old_invited_config.h"

namespace platform {
template <class T>
class Binding;
class Animation;
}  // namespace platform

namespace reward {

class QnOldInvitedEntrance : public platform::Component {
 public:
  static void Bind(platform::Binding<QnOldInvitedEntrance>& b);

  // The button's entrance: its component, added on first use.
  static QnOldInvitedEntrance& Of(platform::GameObject& button);

  platform::Ref<platform::Animation> light;
  platform::Ref<platform::GameObject> tips;

  void Start() override;

  void FlushUI();
  void OpenView();
  // The answer of FlushUI's fetch.
  void OnConfig(const OldInvitedConfig& info);

 private:
  void SetTip(bool on);
};

}  // namespace reward
