#pragma once
// What the friend-rebate and old-invited screens share of their look: the separator after labels
// and between the countdown's numbers, the disabled outline colour, the decorations around a count
// and the children the screens find by name.
#include <string_view>

#include "platform/core/object.h"

namespace platform {
class Button;
class Component;
}  // namespace platform

namespace reward::tasks {

inline constexpr std::string_view kInvitationSeparator = ":";
// The outline of a claim button that cannot be pressed.
inline constexpr std::string_view kInvitationColorOff = "#8C8C8C";
inline constexpr std::string_view kCountOpen = "<color=#FFE066>";
inline constexpr std::string_view kCountClose = "</color>";
// The top bar moves down by this much under a safe-area inset.
inline constexpr std::string_view kTopBarName = "TopBar";
inline constexpr float kSafeAreaTop = -55;
// The claim buttons' child that carries the outline.
inline constexpr std::string_view kOutlineChildName = "Label";

// Language keys both screens use.
inline constexpr std::string_view kUserIdLabelKey = "invitation_user_id";
inline constexpr std::string_view kGetLabelKey = "invitation_get";
inline constexpr std::string_view kAdCountLabelKey = "invitation_ad_count";

// Moves the screen's top bar down under a safe-area inset at the top.
void ShiftTopBarForSafeArea(platform::Component& screen);
// Whether a claim button can be pressed, with its outline in `on` or `off`.
void SetClaimButton(const platform::Ref<platform::Button>& button, bool live, std::string_view on,
                    std::string_view off);

}  // namespace reward::tasks
