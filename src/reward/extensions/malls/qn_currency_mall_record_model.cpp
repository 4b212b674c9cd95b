/*
 * Fetches the withdrawals of one type and opens the record page on them. Both Show forms end in
 * the same query, and its answer goes into commonData before ShowView so that the page finds it
 * through Record.
 */
#include "reward/extensions/malls/qn_currency_mall_record_model.h"

#include <any>
#include <string>
#include <utility>

#include "reward/cashout/qn_withdraw_utils.h"
#include "reward/core/sdk_config.h"

namespace reward {

void QnCurrencyMallRecordModel::ReqStar(Action, Action) {}

void QnCurrencyMallRecordModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  listener = std::move(newListener);
  Show(QnWithdrawType::custom_withdraw);
}

void QnCurrencyMallRecordModel::Show(QnWithdrawType sysCodes) {
  // A page that is already showing is not opened again. The listener form has replaced `listener`
  // by now, so the new caller is the one told of the failure.
  if (ViewIsShow(ExtendsSceneType::CurrencyMallRecord)) {
    if (listener) listener->OnFail(std::string(LoginConfig::kCommonDefault));
    return;
  }
  sceneType = ExtendsSceneType::CurrencyMallRecord;
  cashout::QnWithdrawUtils::GetWithdrawRecord(
      sysCodes,
      [this](const QnInvitationAdWithdrawRecord& record) {
        commonData = record;
        ShowView();
      },
      ListenerFail());
}

const QnInvitationAdWithdrawRecord* QnCurrencyMallRecordModel::Record() const {
  return std::any_cast<QnInvitationAdWithdrawRecord>(&commonData);
}

}  // namespace reward
