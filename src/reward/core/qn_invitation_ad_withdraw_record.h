#pragma once
// The withdrawal history of one or several source features, as the payment server sends it (the
// field names are the JSON keys of the reply's data).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/json.h"

namespace reward {

// One withdrawal line.
struct QnInvitationAdWithdrawRecord_beanList {
  std::string amount;
  std::int32_t autoCheckStatus = 0;
  // Creation time; lines are ordered by comparing these texts.
  std::string ctime;
  std::int32_t manualCheckStatus = 0;
  std::string remark;
  std::int32_t rewardType = 0;
  std::string transferRemark;
  // 2 = paid out.
  std::int32_t transferStatus = 0;
  std::string transferTime;
  std::string withdrawType;
  BG_RECORD(QnInvitationAdWithdrawRecord_beanList, amount, autoCheckStatus, ctime, manualCheckStatus, remark,
            rewardType, transferRemark, transferStatus, transferTime, withdrawType)
};

struct QnInvitationAdWithdrawRecord {
  std::string amountTotal;
  // In the server's order.
  std::vector<QnInvitationAdWithdrawRecord_beanList> beanList;
  std::string currency;
  std::string symbol;
  BG_RECORD(QnInvitationAdWithdrawRecord, amountTotal, beanList, currency, symbol)
};

}  // namespace reward
