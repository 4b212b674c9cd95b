#include "reward/cashout/float_model.h"

#include <utility>

namespace reward::cashout {

void FloatModel::Show(std::vector<platform::Vector3> path, std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!Admit(std::move(newListener))) return;
  paths = std::move(path);
  Request();
}

void FloatModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (Admit(std::move(newListener))) Request();
}

void FloatModel::Remove() {
  DestroyView();
}

void FloatModel::Install() {
  Register();
  reward::ports::FloatModelShow.Set(
      [](std::shared_ptr<SDKViewLifeListener> listener) { Instance().Show(std::move(listener)); });
  reward::ports::FloatModelRemove.Set([] { Instance().Remove(); });
}

}  // namespace reward::cashout
