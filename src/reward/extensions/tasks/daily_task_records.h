#pragma once
// The daily tasks' and the invite task's records of the main server. TaskInfo is both a daily task
// and one game goal of an invited friend; its wire names are the server's.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/json.h"
#include "reward/cashout/qn_account_info.h"
#include "reward/core/ov_data_common.h"

namespace reward {

struct TaskInfo {
  // The task's kind (see daily_task_kinds.h).
  std::string gameCode;
  std::string title;
  std::int32_t levels = 0;
  std::int32_t currentLevel = 0;
  // Added to the plan's totalScore when claimed.
  double amount = 0;
  // 1: claimed.
  std::int32_t taked = 0;
  BG_RECORD(TaskInfo, gameCode, title, levels, currentLevel, amount, taked)
};

struct OvData_DailyTask {
  std::int32_t days = 0;
  std::int32_t remainDays = 0;
  // A number or a decimal text on the wire; both read as the number.
  double totalScore = 0;
  std::string withdrawType;
  std::string withdrawTypeIcon;
  std::vector<TaskInfo> tasks;
  // In ascending amount; status 0 not reached, 1 withdrawable, 2 withdrawn.
  std::vector<cashout::WithdrawAmount> withdrawAmounts;
  BG_RECORD(OvData_DailyTask, days, remainDays, totalScore, withdrawType, withdrawTypeIcon, tasks,
            withdrawAmounts)
};

struct InviteFriendInfo {
  std::string userId;
  std::vector<TaskInfo> games;
  BG_RECORD(InviteFriendInfo, userId, games)
};

struct OvData_Invite {
  std::int32_t inviteTarget = 0;
  std::int32_t inviteCompleted = 0;
  std::int32_t canTakeNum = 0;
  std::int32_t taked = 0;
  OvAward award;
  // One page of friends; absent when the page has none.
  std::optional<std::vector<InviteFriendInfo>> friendInviteds;
  BG_RECORD(OvData_Invite, inviteTarget, inviteCompleted, canTakeNum, taked, award, friendInviteds)
};

}  // namespace reward
