#pragma once
// The daily tasks' eleven kinds: each kind's icon in the task atlas and what its go button does.
#include <string_view>

#include "reward/cashout/qn_withdraw_view.h"

namespace reward {

enum class DailyTaskGo {
  // The daily sign-in, with the return listener.
  SignIn,
  // The invite task, with the return listener.
  InviteTask,
  // Closes the daily tasks: the player goes back to the screen below.
  Close,
  None,
};

struct DailyTaskKind {
  std::string_view gameCode;
  std::string_view sprite;
  DailyTaskGo go = DailyTaskGo::None;
};

// The icon atlas (a sprite sheet), and the faces of a row's button.
inline constexpr std::string_view kDailyTaskAtlas = "reward/art/task_icons";

inline constexpr DailyTaskKind kDailyTaskKinds[] = {
    {"sign_in", "icon_calendar", DailyTaskGo::SignIn},
    {cashout::QnWithdrawView::kInvitationBusinessCode, "icon_invite", DailyTaskGo::InviteTask},
    {"pass_level", "icon_level", DailyTaskGo::Close},
    {"pop_bubbles", "icon_bubble", DailyTaskGo::Close},
    {"watch_video", "watch_video", DailyTaskGo::Close},
    {"lucky_wheel", "icon_wheel", DailyTaskGo::Close},
    {"scratch_card", "icon_scratch", DailyTaskGo::Close},
    {"slot_machine", "icon_slot", DailyTaskGo::Close},
    // Counted by the server alone.
    {"login_days", "icon_calendar", DailyTaskGo::None},
    {"online_time", "icon_clock", DailyTaskGo::None},
    {"share_game", "icon_share", DailyTaskGo::None},
};

// The kind of a gameCode, or null for a code outside the eleven.
inline const DailyTaskKind* FindDailyTaskKind(std::string_view gameCode) {
  for (const DailyTaskKind& kind : kDailyTaskKinds)
    if (kind.gameCode == gameCode) return &kind;
  return nullptr;
}

}  // namespace reward
