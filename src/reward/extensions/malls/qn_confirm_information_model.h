#pragma once
// The delivery form's model: the tab of the item, the withdrawal the mall prepared and what the
// mall books once it succeeds. The form needs no request.
#include <functional>
#include <memory>

#include "reward/cashout/qn_withdraw_info.h"
#include "reward/core/extends_view_model.h"
#include "reward/extensions/malls/qn_withdraw_page.h"

namespace reward {

class QnConfirmInformationModel : public extends::ViewModel<QnConfirmInformationModel> {
 public:
  PointsMallEnum pointsMallEnum = PointsMallEnum::None;
  std::shared_ptr<cashout::QnWithdrawInfo> withdrawInfo;
  std::function<void()> withdrawSuccess;

  QnConfirmInformationModel() { sceneType = ExtendsSceneType::ConfirmInformation; }

  void SetShowType(PointsMallEnum tab, std::shared_ptr<cashout::QnWithdrawInfo> info,
                   std::function<void()> success);
  void ReqStar(Action success, Action fail) override;
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
};

}  // namespace reward
