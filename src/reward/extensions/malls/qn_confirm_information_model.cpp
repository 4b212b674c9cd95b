/*
 * Opens the confirm-information screen without a fetch, as ReqStar is empty and Show goes straight
 * to ShowView once BeginShow agrees.
 */
#include "reward/extensions/malls/qn_confirm_information_model.h"

#include <string>
#include <utility>

#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"

namespace reward {

void QnConfirmInformationModel::SetShowType(PointsMallEnum tab, std::shared_ptr<cashout::QnWithdrawInfo> info,
                                            std::function<void()> success) {
  // Show carries none of these values, so they are set beforehand; each call replaces all three.
  pointsMallEnum = tab;
  withdrawInfo = std::move(info);
  withdrawSuccess = std::move(success);
}

void QnConfirmInformationModel::ReqStar(Action, Action) {}

void QnConfirmInformationModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!BeginShow(ExtendsSceneType::ConfirmInformation, std::move(newListener))) return;
  ShowView();
}

}  // namespace reward
