#pragma once
// The reward reply records: the server's answer to a played game or a doubled award, read from the
// reply's `data` by field name. The award and the balance are absent when the reply lacks them.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/data/json.h"

namespace reward {

struct OvAward {
  std::string id;
  std::string sysCode;
  std::string sysName;
  std::string sysIcon;
  std::string coinCode;
  std::string coinRuleName;
  double amount = 0;
  // 1 while the award may still be doubled by a video.
  std::int32_t doubles = 0;
  BG_RECORD(OvAward, id, sysCode, sysName, sysIcon, coinCode, coinRuleName, amount, doubles)
};

struct OvUserCoin {
  std::string sysCode;
  std::string prdId;
  std::string deviceId;
  double coin = 0;
  double totalAdd = 0;
  BG_RECORD(OvUserCoin, sysCode, prdId, deviceId, coin, totalAdd)
};

struct OvAds {
  std::int32_t levelMax = 1;
  std::int32_t levelMaxPerRound = 1;
  std::int32_t currentLevel = 0;
  std::int32_t video = 1;
  std::int32_t interstitial = 0;
  std::int32_t countdown = 0;
  std::int32_t lockInterval = 0;
  BG_RECORD(OvAds, levelMax, levelMaxPerRound, currentLevel, video, interstitial, countdown, lockInterval)
};

struct OvDataCommon {
  std::optional<OvAward> award;
  std::optional<OvUserCoin> userCoin;
  OvAds ads;
  BG_RECORD(OvDataCommon, award, userCoin, ads)
};

struct OvDataDouble {
  std::optional<OvAward> award;
  std::optional<OvUserCoin> userCoin;
  BG_RECORD(OvDataDouble, award, userCoin)
};

}  // namespace reward
