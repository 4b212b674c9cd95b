/*
 * Puts a withdrawal record into commonData and then opens the record page, using either the
 * server's reply or a record the caller passes in. Both Show overloads ask BeginShow first and
 * stop when it refuses. The page reads the result through Record().
 */
#include "reward/extensions/malls/qn_points_mall_record_model.h"

#include <string>
#include <utility>

#include "reward/cashout/qn_withdraw_utils.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"

namespace reward {

void QnPointsMallRecordModel::ReqStar(Action success, Action fail) {
  cashout::QnWithdrawUtils::GetWithdrawRecords(
      {QnWithdrawType::ad_rebate, QnWithdrawType::new_user_envelope},
      [this, success = std::move(success)](const QnInvitationAdWithdrawRecord& record) {
        // Stored before success runs, because that callback opens the page.
        commonData = record;
        if (success) success();
      },
      std::move(fail), true);
}

void QnPointsMallRecordModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!BeginShow(ExtendsSceneType::PointsMallRecord, std::move(newListener))) return;
  ReqStar([this] { ShowView(); }, ListenerFail());
}

void QnPointsMallRecordModel::Show(const QnInvitationAdWithdrawRecord& record,
                                   std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!BeginShow(ExtendsSceneType::PointsMallRecord, std::move(newListener))) return;
  commonData = record;
  ShowView();
}

// The pointer form of any_cast gives null instead of throwing when commonData is empty or holds
// another type, so callers must check the result.
const QnInvitationAdWithdrawRecord* QnPointsMallRecordModel::Record() const {
  return std::any_cast<QnInvitationAdWithdrawRecord>(&commonData);
}

}  // namespace reward
