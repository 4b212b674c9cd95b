#pragma once
// The friend rebate's rank and coin-history replies (the field names are the JSON keys).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/json.h"
#include "reward/core/sdk_config.h"

namespace reward {

// One ranked user.
struct InvitedTotalAds {
  std::string userId;
  std::int32_t num = 0;
  BG_RECORD(InvitedTotalAds, userId, num)
};

// One coin change; `operate` is the advertisement pot's coin type for an advertisement rebate.
struct FriendRebateRecord {
  std::string userId{LoginConfig::kCommonDefault};
  double changeCoin = 0;
  std::string ctime{LoginConfig::kCommonDefault};
  std::string operate{LoginConfig::kCommonDefault};
  BG_RECORD(FriendRebateRecord, userId, changeCoin, ctime, operate)
};

struct FriendRebateRecords {
  std::vector<FriendRebateRecord> coinRecordList;
  BG_RECORD(FriendRebateRecords, coinRecordList)
};

}  // namespace reward
