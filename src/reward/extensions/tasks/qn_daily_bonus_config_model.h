#pragma once
// The daily bonus's record of the main server: today's bonus, the player's total and standing, the
// ranking, whether the envelope and today's bonus were taken, and the ads after each claim.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/json.h"
#include "reward/core/qn_new_user_amount.h"

namespace reward {

struct QnDailBonusRankModel {
  double dailyBonusTotalAmount = 0;
  std::string name;
  std::int32_t rank = 0;
  BG_RECORD(QnDailBonusRankModel, dailyBonusTotalAmount, name, rank)
};

struct QnDailyBonusConfigModel {
  // Non-zero: the envelope is taken or not offered.
  std::int32_t isTakeEnvelope = 0;
  std::int32_t envelopeVideo = 0;
  double newUserEnvelopeAmount = 0;
  // Non-zero: today's bonus was cashed out.
  std::int32_t isTakeBonus = 0;
  std::int32_t bonusVideo = 0;
  double dailyBonusAmount = 0;
  double dailyBonusTotalAmount = 0;
  double minWithdrawAmount = 0;
  double myRank = 0;
  std::optional<std::vector<QnDailBonusRankModel>> rankList;
  std::int64_t curTime = 0;  // the server's clock, Unix seconds
  // 1: the days run in the device's zone, else in UTC.
  std::int32_t isLocalZone = 0;
  // 1: the envelope counts as taken; 2: it pays coins; else it is cashed out as money.
  std::int32_t envelopeRewardType = 0;
  std::optional<std::vector<QnNewUserEcpmItem>> ecpmItems;
  BG_RECORD(QnDailyBonusConfigModel, isTakeEnvelope, envelopeVideo, newUserEnvelopeAmount, isTakeBonus,
            bonusVideo, dailyBonusAmount, dailyBonusTotalAmount, minWithdrawAmount, myRank, rankList, curTime,
            isLocalZone, envelopeRewardType, ecpmItems)
};

}  // namespace reward
