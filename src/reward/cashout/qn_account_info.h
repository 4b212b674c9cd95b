#pragma once
// Payee accounts and the withdraw list as the servers send them (field names are the JSON keys).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/json.h"

namespace reward::cashout {

struct QnWithdrawUserInfo {
  std::string payeeName;
  std::string payeeAccount;
  BG_RECORD(QnWithdrawUserInfo, payeeName, payeeAccount)
};

struct QnAccountInfo {
  // The account kind.
  std::string withdrawType;
  std::optional<QnWithdrawUserInfo> exts;
  BG_RECORD(QnAccountInfo, withdrawType, exts)

  // The payee account; empty without a payee part.
  const std::string& AccountText() const;
};

struct WithdrawAmount {
  double amount = 0;
  std::int32_t id = 0;
  // 1: the player may take this amount now.
  std::int32_t status = 0;
  BG_RECORD(WithdrawAmount, amount, id, status)
};

struct OvData_WithdrawInfo {
  std::string businessCode;
  std::vector<WithdrawAmount> amounts;
  BG_RECORD(OvData_WithdrawInfo, businessCode, amounts)
};

}  // namespace reward::cashout
