/*
 * Connects the object's button to OpenView, which picks a mini-game's hook by scene type, and lets
 * QnSDK decide whether the object is active.
 */
#include "reward/core/qn_entrance.h"

#include "platform/data/template.h"
#include "platform/ui/selectable.h"
#include "reward/core/ports.h"
#include "reward/core/qn_sdk.h"

namespace reward {

void QnEntrance::Bind(platform::Binding<QnEntrance>& b) {
  b.Field("sceneType", &QnEntrance::sceneType)
      .Method("FlushUI", &QnEntrance::FlushUI)
      .Method("OpenView", &QnEntrance::OpenView);
}
BG_REGISTER_COMPONENT(QnEntrance);

void QnEntrance::Start() {
  // The button is optional; without one the entrance still follows its scene switch. The handler
  // checks its reference, so a tap after the entrance is gone does nothing.
  if (auto* button = GetComponent<platform::Button>()) {
    platform::Ref<QnEntrance> self(this);
    button->onClick.AddListener(
        [self] {
          if (self) self->OpenView();
        },
        this);
  }
  FlushUI();
}

void QnEntrance::FlushUI() {
  gameObject().SetActive(QnSDK::SceneEntrance(sceneType));
}

void QnEntrance::OpenView() {
  switch (sceneType) {
    case SceneType::Slot:
      ports::SlotShow();
      break;
    case SceneType::Turntable:
      ports::TurntableShow();
      break;
    case SceneType::ScratchCard:
      ports::ScratchCardShow();
      break;
    default:
      break;
  }
}

}  // namespace reward
