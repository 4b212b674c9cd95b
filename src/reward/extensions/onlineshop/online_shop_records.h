#pragma once
// The online shop's records: the replies' data objects, mapped by field name. Missing members keep
// the defaults below.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/json.h"

namespace reward {

// One gift.
struct OnlineShopGoods {
  double amount = 0;
  // Sent in the choice, stored as the player's choice, the gift parameter of reports.
  std::int32_t id = 0;
  std::string image;
  std::string name;
  // The name shown to the player.
  std::string title;
  std::int32_t type = 0;
  BG_RECORD(OnlineShopGoods, amount, id, image, name, title, type)
};

// One task of the event.
struct OnlineShopTaskList {
  // Share of the event progress a claim adds, as a fraction.
  double addProgress = 0;
  std::int32_t currentLevel = 0;
  // The task kind (see online_shop_protocol.h); other kinds are carried but never shown.
  std::string gameCode;
  std::int32_t id = 0;
  // Target of the task.
  std::int32_t levels = 0;
  // -1: no further task of the kind follows a claim.
  std::int32_t next = 0;
  std::int32_t series = 0;
  // 1: claimed.
  std::int32_t taked = 0;
  std::string title;
  BG_RECORD(OnlineShopTaskList, addProgress, currentLevel, gameCode, id, levels, next, series, taked, title)
};

// The event state of this player.
struct QnOnlineShop {
  // 1 or more: complete.
  float curProgress = 0;
  // None while no gift is chosen.
  std::optional<OnlineShopGoods> goods;
  // Seconds until the event ends; below 1 it is over.
  std::int32_t leftTime = 0;
  std::int32_t progressGrade = 0;
  std::int32_t signLeftTime = 0;
  // 1: the gift is claimed and the server holds the delivery address.
  std::int32_t taked = 0;
  std::vector<OnlineShopTaskList> taskList;
  BG_RECORD(QnOnlineShop, curProgress, goods, leftTime, progressGrade, signLeftTime, taked, taskList)
};

// The gift list, in display order.
struct OnlineShopItem {
  std::vector<OnlineShopGoods> goodsList;
  BG_RECORD(OnlineShopItem, goodsList)
};

struct OnlinesShopSignIn {
  std::int32_t signDays = 0;
  std::int32_t signLeftTime = 0;
  BG_RECORD(OnlinesShopSignIn, signDays, signLeftTime)
};

// A claim's result: the claimed kind's task as it now stands replaces the claimed one.
struct OnlineShopUpdateTask {
  float curProgress = 0;
  OnlineShopTaskList onlineShopTask;
  std::int32_t progressGrade = 0;
  BG_RECORD(OnlineShopUpdateTask, curProgress, onlineShopTask, progressGrade)
};

// The delivery address saved on the server.
struct AddressInfo {
  std::string address;
  std::string name;
  std::string phone;
  BG_RECORD(AddressInfo, address, name, phone)
};

}  // namespace reward
