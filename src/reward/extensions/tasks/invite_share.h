#pragma once
// The invite buttons' one share step: the loading overlay, the Android share, the click report.

namespace reward::tasks {

// Seconds the overlay waits for the share's answer; a failed share never answers.
inline constexpr float kInviteOverlayTimeoutSeconds = 10.0f;

// Shows the loading overlay and asks the Android side to share the invitation. Any answer sends
// the invite-click report; the first of answer and time-out hides the overlay, a later answer
// only reports.
void ShareInvite();

}  // namespace reward::tasks
