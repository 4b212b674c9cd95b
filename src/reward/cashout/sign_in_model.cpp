#include "reward/cashout/sign_in_model.h"

#include <utility>

#include "reward/core/ports.h"

namespace reward::cashout {

void SignInModel::Show(bool isLimitShow, std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!BeginShow(kScene, std::move(newListener))) return;
  isAutoShow = isLimitShow;
  std::shared_ptr<SDKViewLifeListener> told = listener;
  ReqStar(nullptr, [told] {
    if (told) told->OnFail(std::string(kRefusedMessage));
  });
}

void SignInModel::ReqStar(Action, Action fail) {
  if (fail) fail();
}

void SignInModel::Install() {
  reward::ports::SignInAutoShow.Set([] { Instance().AutoShow(nullptr); });
  reward::ports::SignInModelAutoShow.Set(
      [](std::shared_ptr<SDKViewLifeListener> listener) { Instance().AutoShow(std::move(listener)); });
}

}  // namespace reward::cashout
