#pragma once
// The withdrawal record page's model: the bonus pool's history (BonusPoolRecord), or under
// DailyBonusRecord a history the caller holds, one source's, or the daily bonus's (the new-user
// envelope's and the daily bonus's, newest first).
#include <memory>

#include "reward/core/extends_view_model.h"
#include "reward/core/qn_invitation_ad_withdraw_record.h"
#include "reward/core/qn_withdraw_type.h"

namespace reward {

class QnBonusPoolRecordModel : public extends::ViewModel<QnBonusPoolRecordModel> {
 public:
  QnBonusPoolRecordModel() { sceneType = ExtendsSceneType::BonusPoolRecord; }

  void ReqStar(Action success, Action fail) override;
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
  // No feature gate; the kept listener hears a refusal.
  void Show(const QnInvitationAdWithdrawRecord& record);
  void Show(QnWithdrawType sysCodes);
  // Gated by the daily bonus's switch.
  void ShowDailyBonus();

  // The history shown, when one is held.
  const QnInvitationAdWithdrawRecord* Record() const;

 private:
  void FailKept();
};

}  // namespace reward
