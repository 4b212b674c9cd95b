#pragma once
// The offer wall's reply: offers, entries that lead to other walls, and the wall's money (the field
// names are the JSON keys).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/net/config_model.h"
#include "platform/data/json.h"
#include "reward/core/qn_integral_item.h"

namespace reward {

using frame::QnOtherItemType;

// An entry that leads to another wall: the outside service's (type "OkSpin") or a web wall.
struct QnOtherItem : QnIntegralItemInt {
  std::string image;
  std::string type;
  std::string url;
  BG_RECORD_WITH_BASE(QnOtherItem, QnIntegralItemInt, image, type, url)
};

struct QnIntegralWallConfig {
  std::optional<std::vector<QnIntegralItem>> withdrawItems;
  std::int32_t weight = 0;
  std::optional<std::map<std::string, std::int32_t>> prdIdAdNumMap;
  std::optional<std::vector<QnOtherItem>> otherCoinWallItems;
  // 1 = tasks pay money into `amount`; otherwise coins.
  std::int32_t rewardType = 0;
  double amount = 0;
  double totalAmount = 0;
  double minAmount = 0;
  BG_RECORD(QnIntegralWallConfig, withdrawItems, weight, prdIdAdNumMap, otherCoinWallItems, rewardType,
            amount, totalAmount, minAmount)
};

}  // namespace reward
