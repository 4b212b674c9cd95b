#pragma once
// The redeem request's reply: what the code credits and whether it was accepted.
#include <cstdint>

#include "platform/data/json.h"

namespace reward {

struct QnOPRedeemModel {
  static constexpr std::int32_t kAccepted = 1;

  double addCoin = 0;
  double addBonus = 0;
  std::int32_t result = 0;
  std::int32_t type = 0;
  BG_RECORD(QnOPRedeemModel, addCoin, addBonus, result, type)
};

}  // namespace reward
