#pragma once
// The new-user envelope the server offers a player, and its eCPM bands. The envelope model fetches
// it; the malls, the cash-out and the daily bonus read it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/json.h"

namespace reward {

struct QnNewUserEcpmItem {
  double minECPM = 0;  // inclusive
  double maxECPM = 0;  // exclusive; below 0: no upper bound
  // 0: a player whose first eCPM lies in the band may not take the envelope.
  std::int32_t canTake = 0;
  std::int32_t id = 0;
  BG_RECORD(QnNewUserEcpmItem, minECPM, maxECPM, canTake, id)
};

struct QnNewUserAmount {
  double cash = 0;
  std::string currency;
  std::string withdrawType;
  std::string withdrawTypeIcon;
  // 1: a rewarded advertisement follows a coin envelope.
  std::int32_t video = 0;
  // 1: a cash envelope; anything else: coins.
  std::int32_t rewardType = 0;
  std::optional<std::vector<QnNewUserEcpmItem>> ecpmItems;
  BG_RECORD(QnNewUserAmount, cash, currency, withdrawType, withdrawTypeIcon, video, rewardType, ecpmItems)
};

}  // namespace reward
