/*
 * Gives the reward layer's event names as compile-time constants, so a misspelt constant fails to
 * build instead of sending an unknown event. The core names are written out by hand, while the
 * extension names come from one macro list that is expanded twice, first into constants and then
 * into the entries of All. The helper macros are undefined after use, so code that includes this
 * header sees the constants and not the macros.
 */
#pragma once
// Names of the analytics and attribution events the reward layer sends. The extension names are
// their own values, so one list makes both the constants and the table of all of them.
#include <array>
#include <string_view>

namespace reward {

// Constant and text may differ here: login holds "sdk_login" and double_reward holds
// "sdk_double_reward", so these cannot come from a macro that makes the text from the name.
// Renaming a constant leaves the reported event as it is; editing its text changes the event.
struct SDKReportEvent {
  static constexpr std::string_view login = "sdk_login";
  // The same text is also a value name of QnWithdrawType. The two are defined separately, so a
  // change to one does not reach the other.
  static constexpr std::string_view adRebate = "ad_rebate";
  static constexpr std::string_view double_reward = "sdk_double_reward";
  static constexpr std::string_view online_time = "online_time";
  // The achievement_ad names differ in their last word, which makes each a separate event rather
  // than a parameter of one.
  static constexpr std::string_view achievement_ad_click = "achievement_ad_click";
  static constexpr std::string_view achievement_ad_show = "achievement_ad_show";
  static constexpr std::string_view achievement_ad_success = "achievement_ad_success";
  static constexpr std::string_view achievement_ad_failed = "achievement_ad_failed";
  static constexpr std::string_view game_pass = "game_pass";
  static constexpr std::string_view game_in = "game_in";
  static constexpr std::string_view key_event = "key_event";
  static constexpr std::string_view reward_get = "reward_get";
  // Not the same event as double_reward above, whose text is "sdk_double_reward".
  static constexpr std::string_view reward_double_get = "reward_double_get";
  static constexpr std::string_view page_take = "page_take";
  static constexpr std::string_view lucky_wheel_play = "lucky_wheel_play";
};

// clang-format off
#define BG_EXTENDS_REPORT_EVENTS(X) \
  X(invite_entrance_click) \
  X(invite_entrance_show) \
  X(invite_page_show) \
  X(invite_click) \
  X(daily_task_entrance_show) \
  X(daily_task_page_show) \
  X(daily_task_withdraw_click) \
  X(daily_task_entrance_click) \
  X(daily_task_click_claim) \
  X(email_send) \
  X(withdraw_success) \
  X(withdraw_quit) \
  X(withdraw_show) \
  X(novice_task_page_show) \
  X(novice_task_page_hide) \
  X(novice_task_page_show_fail) \
  X(novice_task_withdraw_click) \
  X(novice_task_withdraw_close) \
  X(novice_task_withdraw_success) \
  X(novice_task_page_quit) \
  X(point_novice_show) \
  X(point_novice_withdraw_click) \
  X(point_novice_withdraw_success) \
  X(credit_card_novice_show) \
  X(credit_card_novice_withdraw_click) \
  X(credit_card_novice_withdraw_success) \
  X(friend_prize_entrance_click) \
  X(friend_prize_entrance_show) \
  X(friend_prize_withdraw_success) \
  X(friend_prize_invited_click) \
  X(friend_prize_page_show) \
  X(friend_prize_withdraw_click) \
  X(withdraw_record_click) \
  X(withdraw_record_page_show) \
  X(friend_prize_rule_click) \
  X(ad_leaderboard_click) \
  X(ad_leaderboard_page_show) \
  X(lucky_draw_entrance_show) \
  X(lucky_draw_entrance_click) \
  X(lucky_draw_page_show) \
  X(lucky_draw_task_claim) \
  X(lucky_draw_click) \
  X(friend_rebate_entrance_click) \
  X(friend_rebate_entrance_show) \
  X(friend_rebate_rule_click) \
  X(friend_rebate_rank_click) \
  X(friend_rebate_record_click) \
  X(friend_rebate_record_show) \
  X(Points_Mall_entrance_click) \
  X(Points_Mall_entrance_show) \
  X(Points_Mall_claim_click) \
  X(Points_Mall_claim_success) \
  X(Points_Mall_record_click) \
  X(Points_Mall_record_page_show) \
  X(Points_Mall_rule_click) \
  X(Points_Mall_rule_page_show) \
  X(Points_Mall_money_click) \
  X(Points_Mall_giftcard_click) \
  X(Points_Mall_goods_click) \
  X(Points_Mall_clockin_click) \
  X(Points_Mall_GO_click) \
  X(Points_Mall_invite_click) \
  X(Points_Mall_other_click) \
  X(Points_Mall_information_page_show) \
  X(Points_Mall_information_click) \
  X(Integral_Wall_entrance_click) \
  X(Integral_Wall_entrance_show) \
  X(Integral_Wall_item_click) \
  X(Integral_Wall_item_claim) \
  X(Integral_Wall_withdraw_show) \
  X(Integral_Wall_withdraw_click) \
  X(Integral_Wall_Other_show) \
  X(Integral_Wall_Other_click) \
  X(bonus_pool_entrance_show) \
  X(bonus_pool_entrance_click) \
  X(bonus_pool_auto_pageshow) \
  X(bonus_pool_withdraw_click) \
  X(Integral_Wall_home_show) \
  X(Integral_Wall_home_click) \
  X(tree_icon_show) \
  X(tree_icon_click) \
  X(tree_icon_pageshow) \
  X(tree_shake_click) \
  X(tree_unlock_click) \
  X(tree_morereward_click) \
  X(tree_reward_pageshow) \
  X(tree_reward_click) \
  X(Dailybonus_icon_click) \
  X(Dailybonus_icon_show) \
  X(Dailybonus_pageshow) \
  X(Dailybonus_pagequit) \
  X(Dailybonus_auto_pageshow) \
  X(Dailybonus_withdraw_click) \
  X(OldInvited_entrance_show) \
  X(OldInvited_entrance_click) \
  X(OldInvited_page_show) \
  X(OldInvited_record_click) \
  X(OldInvited_rule_click) \
  X(OldInvited_invite_click) \
  X(OldInvited_Claim_show) \
  X(OldInvited_Claim_click) \
  X(NewWheel_entrance_show) \
  X(NewWheel_entrance_click) \
  X(NewWheel_page_show) \
  X(NewWheel_spin_click) \
  X(NewWheel_page_quit) \
  X(NewWheel_diamond_get) \
  X(NewWheel_money_get) \
  X(PopupAd_show) \
  X(PopupAd_install_click) \
  X(WeMedia_show) \
  X(WeMedia_click) \
  X(Operational_activity_show) \
  X(Operational_activity_click) \
  X(Current_Mall_entrance_click) \
  X(Current_Mall_entrance_show) \
  X(Current_Mall_claim_click) \
  X(Current_Mall_claim_success) \
  X(Current_Mall_record_click) \
  X(Current_Mall_record_page_show) \
  X(Current_Mall_GO_click) \
  X(Current_Mall_invite_click) \
  X(Current_Mall_other_click) \
  X(Current_Mall_clockin_click) \
  X(Guess_Color_entrance_show) \
  X(Guess_Color_entrance_click) \
  X(Guess_Color_reward_get) \
  X(br_withdraw_account1_pageshow) \
  X(br_withdraw_account2_pageshow) \
  X(br_withdraw_email_pageshow) \
  X(br_withdraw_email_success_pageshow) \
  X(br_withdraw_close_pageshow) \
  X(ph_withdraw_account1_pageshow) \
  X(ph_withdraw_account2_pageshow) \
  X(ph_withdraw_email_pageshow) \
  X(ph_withdraw_email_success_pageshow) \
  X(ph_withdraw_close_pageshow)
// clang-format on

struct SDKExtendsReportEvent {
// The # operator turns the name into text exactly as spelt, capitals included:
// X(Points_Mall_GO_click) declares Points_Mall_GO_click with the text "Points_Mall_GO_click".
// Renaming a list entry therefore also renames the event.
#define BG_EXTENDS_REPORT_EVENT_CONSTANT(name) static constexpr std::string_view name = #name;
  // No semicolon follows, because each expansion brings its own. An entry listed twice would
  // declare the same member twice, so the compiler rejects duplicates.
  BG_EXTENDS_REPORT_EVENTS(BG_EXTENDS_REPORT_EVENT_CONSTANT)
#undef BG_EXTENDS_REPORT_EVENT_CONSTANT

  static constexpr auto All() {
// Inside the struct the bare name means the constant declared above, so the table reuses its text.
// The comma parts the entries, and the one left after the last entry is allowed in a braced list.
#define BG_EXTENDS_REPORT_EVENT_ENTRY(name) name,
    // The element type and the size are deduced from the entries, so a new name in the list needs
    // no count to be updated. The order is that of the list: element 0 is invite_entrance_click
    // and the last is ph_withdraw_close_pageshow.
    return std::array{BG_EXTENDS_REPORT_EVENTS(BG_EXTENDS_REPORT_EVENT_ENTRY)};
#undef BG_EXTENDS_REPORT_EVENT_ENTRY
  }
};
#undef BG_EXTENDS_REPORT_EVENTS

// Holds the same text as the extension constant of that name, but written by hand, so renaming the
// list entry leaves this one as it is; to keep the two equal, change both.
struct SDKExtendsReportAFEvent {
  static constexpr std::string_view novice_task_withdraw_success = "novice_task_withdraw_success";
};

}  // namespace reward
