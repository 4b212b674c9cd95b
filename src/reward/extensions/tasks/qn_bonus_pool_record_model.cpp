/*
 * Loads a withdrawal history into commonData and opens the record page on it. The pool's own
 * history goes through BeginShow and ReqStar; the other ways in set sceneType to DailyBonusRecord
 * themselves and refuse when that page is already showing. Their refusals and failed requests
 * reach the kept listener through FailKept.
 */
#include "reward/extensions/tasks/qn_bonus_pool_record_model.h"

#include <string>
#include <utility>

#include "reward/cashout/qn_withdraw_utils.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_config.h"

namespace reward {

void QnBonusPoolRecordModel::FailKept() {
  if (listener) listener->OnFail(std::string(LoginConfig::kCommonDefault));
}

void QnBonusPoolRecordModel::ReqStar(Action success, Action fail) {
  cashout::QnWithdrawUtils::GetWithdrawRecord(
      QnWithdrawType::bonus_pool,
      [this, success = std::move(success)](const QnInvitationAdWithdrawRecord& record) {
        // Stored before success runs, because the page copies the record from the model when it
        // starts.
        commonData = record;
        if (success) success();
      },
      std::move(fail));
}

void QnBonusPoolRecordModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (!BeginShow(ExtendsSceneType::BonusPoolRecord, std::move(newListener))) return;
  ReqStar([this] { ShowView(); }, [this] { FailKept(); });
}

void QnBonusPoolRecordModel::Show(const QnInvitationAdWithdrawRecord& record) {
  // Checked before commonData is touched, so a refused call leaves the open page's record in
  // place.
  if (ViewIsShow(ExtendsSceneType::DailyBonusRecord)) {
    FailKept();
    return;
  }
  sceneType = ExtendsSceneType::DailyBonusRecord;
  commonData = record;
  ShowView();
}

void QnBonusPoolRecordModel::Show(QnWithdrawType sysCodes) {
  if (ViewIsShow(ExtendsSceneType::DailyBonusRecord)) {
    FailKept();
    return;
  }
  sceneType = ExtendsSceneType::DailyBonusRecord;
  cashout::QnWithdrawUtils::GetWithdrawRecord(
      sysCodes,
      [this](const QnInvitationAdWithdrawRecord& record) {
        // Set again when the reply arrives, so the page opens as DailyBonusRecord whatever the
        // shared field holds by then.
        sceneType = ExtendsSceneType::DailyBonusRecord;
        commonData = record;
        ShowView();
      },
      [this] { FailKept(); });
}

void QnBonusPoolRecordModel::ShowDailyBonus() {
  // Either a closed switch or a page already open ends here, before any request is sent.
  if (!QnSDKExtends::SceneEntrance(ExtendsSceneType::DailyBonusRecord) ||
      ViewIsShow(ExtendsSceneType::DailyBonusRecord)) {
    FailKept();
    return;
  }
  sceneType = ExtendsSceneType::DailyBonusRecord;
  cashout::QnWithdrawUtils::GetWithdrawRecords(
      {QnWithdrawType::new_user_envelope, QnWithdrawType::daily_bonus},
      [this](const QnInvitationAdWithdrawRecord& record) {
        sceneType = ExtendsSceneType::DailyBonusRecord;
        commonData = record;
        ShowView();
      },
      [this] { FailKept(); }, true);
}

const QnInvitationAdWithdrawRecord* QnBonusPoolRecordModel::Record() const {
  // The pointer form of any_cast gives null instead of throwing when no history is held.
  return std::any_cast<QnInvitationAdWithdrawRecord>(&commonData);
}

}  // namespace reward
