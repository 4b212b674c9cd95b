#pragma once
// The newcomer plan of the main server: the days' tasks of four kinds, the money collected and the
// cash-out amount, with the seconds left as decimal text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/json.h"

namespace reward {

struct QnNewcomerTaskItem {
  double amount = 0;
  // The server's progress; the device's counters replace it for every kind but invite.
  std::int32_t currentLevel = 0;
  std::int32_t day = 0;
  std::string gameCode;
  std::int32_t id = 0;
  std::int32_t levels = 0;
  // 1: taken.
  std::int32_t taked = 0;
  std::string title;
  std::int32_t video = 0;
  BG_RECORD(QnNewcomerTaskItem, amount, currentLevel, day, gameCode, id, levels, taked, title, video)
};

struct QnnewcomerTask {
  double amount = 0;
  double initAmount = 0;
  std::string leftTime;
  std::int32_t duration = 0;
  std::optional<std::vector<QnNewcomerTaskItem>> taskList;
  std::int32_t withdraw = 0;
  double withdrawAmount = 0;
  BG_RECORD(QnnewcomerTask, amount, initAmount, leftTime, duration, taskList, withdraw, withdrawAmount)

  static constexpr std::int64_t kDaySeconds = 86400;

  // The seconds of a decimal integer text; nothing for any other text or one outside 64 bits.
  static std::optional<std::int64_t> ParseLeftTime(std::string_view text);
  // The plan's seconds left; 0 for a text that does not read (such a plan is never stored).
  std::int64_t LeftSeconds() const { return ParseLeftTime(leftTime).value_or(0); }
  // The current plan day, counted from 1: the duration less the whole days left.
  std::int32_t Today() const;
  const std::vector<QnNewcomerTaskItem>& Tasks() const;
};

}  // namespace reward
