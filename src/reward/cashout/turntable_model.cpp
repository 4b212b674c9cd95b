#include "reward/cashout/turntable_model.h"

#include <string>
#include <utility>

#include "reward/core/ports.h"

namespace reward::cashout {

void TurntableModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!BeginShow(kScene, std::move(newListener))) return;
  std::shared_ptr<SDKViewLifeListener> told = listener;
  ReqStar(nullptr, [told] {
    if (told) told->OnFail(std::string(kRefusedMessage));
  });
}

void TurntableModel::ReqStar(Action, Action fail) {
  if (fail) fail();
}

void TurntableModel::Install() {
  reward::ports::TurntableShow.Set([] { Instance().Show(nullptr); });
  reward::ports::TurntableModelShow.Set(
      [](std::shared_ptr<SDKViewLifeListener> listener) { Instance().Show(std::move(listener)); });
}

}  // namespace reward::cashout
