/*
 * Shows the bubble through BoxModel's two steps, Admit and then Request, and fills the ports that
 * show and remove it.
 */
#include "reward/cashout/bubble_model.h"

#include <utility>

namespace reward::cashout {

void BubbleModel::Show(platform::Vector3 localPosition, std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!Admit(std::move(newListener))) return;
  // Set after Admit, so a refused show leaves the old position, and before Request, which may open
  // the view.
  showPos = localPosition;
  Request();
}

void BubbleModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (Admit(std::move(newListener))) Request();
}

void BubbleModel::Remove() {
  DestroyView();
}

void BubbleModel::Install() {
  Register();
  reward::ports::BubbleModelShow.Set(
      [](platform::Vector3 localPosition, std::shared_ptr<SDKViewLifeListener> listener) {
        Instance().Show(localPosition, std::move(listener));
      });
  reward::ports::BubbleModelRemove.Set([] { Instance().Remove(); });
}

}  // namespace reward::cashout
