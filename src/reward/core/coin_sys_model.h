#pragma once
// The player's balance in one coin system.
#include <string>

#include "platform/data/json.h"

namespace reward {

struct CoinSysModel {
  double coin = 0;
  std::string sysCode;
  double totalAdd = 0;
  double convertCoin = 0;
  std::string balance;
  BG_RECORD(CoinSysModel, coin, sysCode, totalAdd, convertCoin, balance)
};

}  // namespace reward
