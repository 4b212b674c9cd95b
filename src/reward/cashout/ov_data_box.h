#pragma once
// The box records of the server's reply, by field name; the boxes take their pacing from the entry
// configuration instead, so nothing fills these yet.
#include <cstdint>

#include "platform/data/json.h"
#include "reward/core/ov_data_common.h"

namespace reward::cashout {

struct OvBoxConfig : OvDataCommon {
  std::int32_t firstTimes = 0;
  BG_RECORD_WITH_BASE(OvBoxConfig, OvDataCommon, firstTimes)
};

struct OvData_Box : OvDataCommon {
  OvBoxConfig config;
  BG_RECORD_WITH_BASE(OvData_Box, OvDataCommon, config)
};

}  // namespace reward::cashout
