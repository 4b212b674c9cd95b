/*
 * Turns the plan's remaining-time text into seconds and the current day, and gives safe iteration
 * over an optional task list.
 */
#include "reward/extensions/tasks/qn_newcomer_task.h"

#include <charconv>

namespace reward {

std::optional<std::int64_t> QnnewcomerTask::ParseLeftTime(std::string_view text) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first == last || *first == '+') return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(first, last, value, 10);
  // The whole text must be consumed, so "120s" gives nothing rather than 120.
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

// With duration 7 and 500000 seconds left, 5 whole days remain and the result is day 2.
std::int32_t QnnewcomerTask::Today() const {
  return static_cast<std::int32_t>(duration - LeftSeconds() / kDaySeconds);
}

const std::vector<QnNewcomerTaskItem>& QnnewcomerTask::Tasks() const {
  static const std::vector<QnNewcomerTaskItem> kNone;
  return taskList ? *taskList : kNone;
}

}  // namespace reward
