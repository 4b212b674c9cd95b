#pragma once
// A count in the player data's daily list that starts again at 0 on each new day of the game clock
// (days turn at 00:00 UTC+8). The count lives under `key`, its day under kDayPrefix + `key`; both
// are stored at once, so the count and its day survive a restart. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

namespace reward {

class DailyCounter {
 public:
  static constexpr std::string_view kDayPrefix = "day_";

  explicit DailyCounter(std::string key);

  int Get();
  void Add(int val);
  void Set(int val);

  const std::string& Key() const { return key_; }
  std::int32_t Day() const { return day_; }

 private:
  void CheckDay();

  std::string key_;
  std::string dayKey_;
  std::int32_t day_ = 0;
};

}  // namespace reward
