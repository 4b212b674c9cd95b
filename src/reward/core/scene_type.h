/*
 * Gives the reward views three separate sets of integer keys and the functions that turn a key
 * into text. Each enumeration is followed by a BG_ENUM list that repeats its enumerators, and
 * ValueName has one overload per type. The sets overlap in their numbers, so a bare integer means
 * nothing without its type: 7 is Turntable, GuideView_PointsMall or WithdrawRecord.
 */
#pragma once
// The keys of the reward views: SceneType for the mini-games, boxes and core views, SceneCommonType
// for the common views (withdrawal, credit card, guides, rating, reward view) and ExtendsSceneType
// for the extension features. The value names key stored counters, placements, open times and
// report pages, so values and names are fixed.
#include <cstdint>
#include <string>

#include "platform/data/json.h"

namespace reward {

// The numbers are written out so that inserting an enumerator cannot shift the others. The next
// free one is 17, and a new entry also belongs in the list below.
enum class SceneType : std::int32_t {
  None = 0,
  FloatBox = 1,
  BubbleBox = 2,
  PopupBox = 3,
  OfflineBox = 4,
  SignIn = 5,
  Slot = 6,
  Turntable = 7,
  ScratchCard = 8,
  Loading = 9,
  Toast = 10,
  Settlement = 11,
  Balance = 12,
  Log = 13,
  AdLoad = 14,
  Achievement = 15,
  AdLimit = 16,
};
BG_ENUM(SceneType, None, FloatBox, BubbleBox, PopupBox, OfflineBox, SignIn, Slot, Turntable, ScratchCard,
        Loading, Toast, Settlement, Balance, Log, AdLoad, Achievement, AdLimit)

enum class SceneCommonType : std::int32_t {
  // Zero is a real view here, unlike in the other two enumerations, so a value-initialised
  // SceneCommonType means Withdraw rather than nothing.
  Withdraw = 0,
  CreditCard = 1,
  GuideView = 2,
  RateView = 3,
  RewardView = 4,
  // The suffixed Withdraw values are scattered over 5, 9 to 12, 20 and 21, so a test for them has
  // to name each value; a range check would take in guide and credit card views.
  Withdraw_BRL = 5,
  GuideView_FriendRebate = 6,
  GuideView_PointsMall = 7,
  GuideView_IntegralWall = 8,
  Withdraw_THB = 9,
  Withdraw_RUB = 10,
  Withdraw_NGN = 11,
  Withdraw_IDR = 12,
  GuideView_DailyBonus = 13,
  GuideView_ButtonClick = 14,
  QnGuideView_OldInvited = 15,
  QnGuideView_NewWheel = 16,
  GuideView_PointsMall_NewUser = 17,
  CreditCardMask = 18,
  CreditCardGiftView = 19,
  Withdraw_PHP = 20,
  Withdraw_TRY = 21,
};
BG_ENUM(SceneCommonType, Withdraw, CreditCard, GuideView, RateView, RewardView, Withdraw_BRL,
        GuideView_FriendRebate, GuideView_PointsMall, GuideView_IntegralWall, Withdraw_THB, Withdraw_RUB,
        Withdraw_NGN, Withdraw_IDR, GuideView_DailyBonus, GuideView_ButtonClick, QnGuideView_OldInvited,
        QnGuideView_NewWheel, GuideView_PointsMall_NewUser, CreditCardMask, CreditCardGiftView, Withdraw_PHP,
        Withdraw_TRY)

enum class ExtendsSceneType : std::int32_t {
  // SceneType has a None as well, and ValueName gives the same text for both, so a key built from
  // that text alone cannot tell them apart.
  None = 0,
  InviteTask = 1,
  DailyTask = 2,
  DailyTaskGuide = 3,
  NoviceTask = 4,
  NoviceTaskReward = 5,
  WithdrawPage = 6,
  WithdrawRecord = 7,
  LuckyDrawPhone = 8,
  LuckyDrawPhoneRule = 9,
  FriendRebate = 10,
  FriendRebateRule = 11,
  FriendRebateRank = 12,
  FriendRebateRecord = 13,
  PointsMall = 14,
  ConfirmInformation = 15,
  PointsMallRecord = 16,
  PointsMallRule = 17,
  IntegralWall = 18,
  IntegralWallRule = 19,
  BonusPool = 20,
  BonusPoolRecord = 21,
  BonusPoolRule = 22,
  IntegralWallHome = 23,
  NewcomerWelfare = 24,
  NewcomerWelfareTask = 25,
  ChristmasTask = 26,
  ChristmasReward = 27,
  DailyBonus = 28,
  DailyBonusRecord = 29,
  OldInvited = 30,
  OldInvitedRule = 31,
  NewLuckyWheel = 32,
  Question = 33,
  Answer = 34,
  PopUpAd = 35,
  Announce = 36,
  CurrencyMall = 37,
  CurrencyMallRecord = 38,
  GuessColor = 39,
  WeMedia = 40,
  Operational = 41,
  OnlineShopGiftSelection = 42,
  OnlineShopGiftTaskView = 43,
};
// The values run from 0 to 43 without gaps, which makes the 44 in kExtendsSceneTypeCount one past
// the last. Adding a value means changing the enumeration, this list and that count together.
BG_ENUM(ExtendsSceneType, None, InviteTask, DailyTask, DailyTaskGuide, NoviceTask, NoviceTaskReward,
        WithdrawPage, WithdrawRecord, LuckyDrawPhone, LuckyDrawPhoneRule, FriendRebate, FriendRebateRule,
        FriendRebateRank, FriendRebateRecord, PointsMall, ConfirmInformation, PointsMallRecord,
        PointsMallRule, IntegralWall, IntegralWallRule, BonusPool, BonusPoolRecord, BonusPoolRule,
        IntegralWallHome, NewcomerWelfare, NewcomerWelfareTask, ChristmasTask, ChristmasReward, DailyBonus,
        DailyBonusRecord, OldInvited, OldInvitedRule, NewLuckyWheel, Question, Answer, PopUpAd, Announce,
        CurrencyMall, CurrencyMallRecord, GuessColor, WeMedia, Operational, OnlineShopGiftSelection,
        OnlineShopGiftTaskView)

inline constexpr std::int32_t kExtendsSceneTypeCount = 44;

// The value name of a type; the decimal number for a value outside its enumeration.
std::string ValueName(SceneType type);
// The enumeration type picks the overload: the number 5 gives "SignIn" as a SceneType,
// "Withdraw_BRL" here and "NoviceTaskReward" as an ExtendsSceneType.
std::string ValueName(SceneCommonType type);
std::string ValueName(ExtendsSceneType type);

}  // namespace reward
