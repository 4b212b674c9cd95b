#pragma once
// The points mall's record page model: the mall withdrawals and the new-user envelope's, newest
// first, or a record the caller already holds.
#include <memory>

#include "reward/core/extends_view_model.h"
#include "reward/core/qn_invitation_ad_withdraw_record.h"

namespace reward {

class QnPointsMallRecordModel : public extends::ViewModel<QnPointsMallRecordModel> {
 public:
  QnPointsMallRecordModel() { sceneType = ExtendsSceneType::PointsMallRecord; }

  void ReqStar(Action success, Action fail) override;
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
  // Opens the page on `record` without asking the server.
  void Show(const QnInvitationAdWithdrawRecord& record, std::shared_ptr<SDKViewLifeListener> listener);

  // The record shown, when one is held.
  const QnInvitationAdWithdrawRecord* Record() const;
};

}  // namespace reward
