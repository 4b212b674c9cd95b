#include "reward/cashout/popup_box_model.h"

#include <utility>

namespace reward::cashout {

void PopupBoxModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!Admit(std::move(newListener))) return;
  source = SceneType::PopupBox;
  Request();
}

void PopupBoxModel::ShowWithoutLoading(std::shared_ptr<SDKViewLifeListener> newListener) {
  isLoading_ = false;
  Show(std::move(newListener));
}

void PopupBoxModel::ShowWithLoading(std::shared_ptr<SDKViewLifeListener> newListener) {
  isLoading_ = true;
  Show(std::move(newListener));
}

void PopupBoxModel::Install() {
  Register();
  reward::ports::PopupBoxModelShowWithoutLoading.Set([](std::shared_ptr<SDKViewLifeListener> listener) {
    Instance().ShowWithoutLoading(std::move(listener));
  });
}

}  // namespace reward::cashout
