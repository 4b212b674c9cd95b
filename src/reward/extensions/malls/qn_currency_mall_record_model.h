#pragma once
// The currency mall's record page model: the withdrawals of one type, opened without a feature
// gate. Its listener form shows the custom withdrawals with the listener kept; it needs no fetch
// of its own.
#include <memory>

#include "reward/core/extends_view_model.h"
#include "reward/core/qn_invitation_ad_withdraw_record.h"
#include "reward/core/qn_withdraw_type.h"

namespace reward {

class QnCurrencyMallRecordModel : public extends::ViewModel<QnCurrencyMallRecordModel> {
 public:
  QnCurrencyMallRecordModel() { sceneType = ExtendsSceneType::CurrencyMallRecord; }

  void ReqStar(Action success, Action fail) override;
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
  void Show(QnWithdrawType sysCodes);

  const QnInvitationAdWithdrawRecord* Record() const;
};

}  // namespace reward
