#pragma once
// The phone lottery's records: the lottery reply's data, the activity configuration inside it, one
// prize, and the coupon advertisement that the affiliate client fills.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/json.h"

namespace reward {

// The coupon advertisement; all texts are empty while `show` is false.
struct LazadaBean {
  bool show = false;
  std::string token;
  std::string eventId;
  std::string campaignId;
  std::string campaignType;
  std::string deeplink;
  std::string clickUrl;
  std::string impressionTrackingUrl;
  std::string clickTrackingUrl;
  BG_RECORD(LazadaBean, show, token, eventId, campaignId, campaignType, deeplink, clickUrl,
            impressionTrackingUrl, clickTrackingUrl)
};

struct LotteryProbability {
  std::int32_t Id = 0;
  std::string Icon;
  std::string Des;
  // 0 keys, 1 phone fragments, 2 coupon fragments, 3 nothing.
  std::int32_t RewardType = 3;
  std::int32_t RewardCount = 0;
  std::int32_t Chance = 0;
  BG_RECORD(LotteryProbability, Id, Icon, Des, RewardType, RewardCount, Chance)
};

// The activity's configuration, the JSON text of LuckyDrawData::config.
struct LuckyDrawPhone {
  std::string title;
  std::string phoneTitle;
  std::string phoneIcon;
  std::string lazadaTitle;
  std::string lazadaIcon;
  std::vector<LotteryProbability> lotteryProbabilities;
  BG_RECORD(LuckyDrawPhone, title, phoneTitle, phoneIcon, lazadaTitle, lazadaIcon, lotteryProbabilities)
};

struct LuckyDrawData {
  std::string config;
  std::string gameCode;
  std::int32_t id = 0;
  std::string prdId;
  std::int32_t showLazada = 0;
  // Set by the model before the screen opens, whatever the reply held.
  LazadaBean lazadaBean;
  BG_RECORD(LuckyDrawData, config, gameCode, id, prdId, showLazada, lazadaBean)
};

}  // namespace reward
