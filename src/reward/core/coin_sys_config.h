#pragma once
// One coin system as the device describes it.
#include <cstdint>
#include <string>

#include "platform/data/json.h"

namespace reward {

struct CoinSysConfig {
  std::string configName;
  std::string icon;
  std::string sysCode;
  std::int32_t withdrawAble = 0;
  double convertCoin = 0;
  BG_RECORD(CoinSysConfig, configName, icon, sysCode, withdrawAble, convertCoin)
};

}  // namespace reward
