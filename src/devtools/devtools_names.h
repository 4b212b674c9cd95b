#pragma once
// The view names the developer scene gives its listeners; the named listener chains on two of them.
#include <string_view>

namespace devtools {

// The novice-task view's: when it cannot open, the pop-up box opens instead.
inline constexpr std::string_view kNoviceTaskViewName = "NoviceTask";
// The daily sign-in's: when it is destroyed, the daily-task guide opens.
inline constexpr std::string_view kSignInViewName = "SignIn";
inline constexpr std::string_view kDailyTaskViewName = "DailyTask";
inline constexpr std::string_view kInviteTaskViewName = "InviteTask";

}  // namespace devtools
