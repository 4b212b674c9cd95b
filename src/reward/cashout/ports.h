#pragma once
// What the cash-out reaches above itself: the new-user envelope's model, the points mall and the
// question screen. Each library fills its hooks from its Install(); unset, a hook skips its step
// with one log line.
#include <optional>

#include "platform/core/hook.h"
#include "reward/core/qn_new_user_amount.h"

namespace reward::cashout::ports {

// The novice-task model's commonData: the envelope the model last fetched; none when it has none.
inline platform::Hook<std::optional<QnNewUserAmount>()> NoviceTaskCommonData{"cash-out: novice-task offer",
                                                                             std::nullopt};
// Sets the points mall model's newUserAmount back to none once the envelope was cashed out.
inline platform::Hook<void()> ClearNewUserAmount{"cash-out: points-mall new-user amount"};
// The points mall model's Show without a listener.
inline platform::Hook<void()> PointsMallShow{"cash-out: points mall"};
// The question screen's model Show without a listener (the card's contact button).
inline platform::Hook<void()> QuestionViewShow{"cash-out: question screen"};

}  // namespace reward::cashout::ports
