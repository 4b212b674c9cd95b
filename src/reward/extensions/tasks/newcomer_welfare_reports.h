#pragma once
// Event names and keys of the newcomer plan's reports, sent through TrackModel::ReportEvent.
#include <string_view>

namespace reward::newcomer {

inline constexpr std::string_view kEntranceClickEvent = "newcomer_entrance_click";
inline constexpr std::string_view kWithdrawClickEvent = "newcomer_withdraw_click";
// One claim event per task kind, with the day number under kDayKey.
inline constexpr std::string_view kClaimGameLevelEvent = "newcomer_claim_game_level";
inline constexpr std::string_view kClaimInstallEvent = "newcomer_claim_install";
inline constexpr std::string_view kClaimAdNumEvent = "newcomer_claim_ad_num";
inline constexpr std::string_view kClaimInviteEvent = "newcomer_claim_invite";
inline constexpr std::string_view kDayKey = "day";

}  // namespace reward::newcomer
