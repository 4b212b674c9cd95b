/*
 * Checks which feature entrances are open for a login, by trying every entrance type against every
 * server switch. The switches are read from the login model's own field list and the expected
 * pairs from a table, so the two sides are independent. The fixture sets the login and the device
 * id that the entrance check reads from shared state. Further tests cover values other than 1, a
 * missing login and the advertising id that the offer wall also needs.
 */
#include "reward/core/qn_sdk_extends.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "model_support.h"
#include "platform/data/json.h"
#include "reward/core/frame_const.h"
#include "reward/core/scene_type.h"
#include "reward/core/sdk_config.h"
#include "support/engine_fixture.h"

namespace {

using reward::ExtendsSceneType;
using reward::GameScenesMap;
using reward::QnSDKExtends;

// Pairs a switch's key with a pointer to its member, so a test can report it by name and set it on
// any map object.
struct Switch {
  std::string name;
  std::int32_t GameScenesMap::*member;
};

std::vector<Switch> AllSwitches() {
  std::vector<Switch> all;
  // Unpacks the tuple of fields and appends one entry for each, in order. A field added to the
  // model appears here by itself and then fails the count of 29 until the test is updated.
  std::apply(
      [&](auto... field) {
        (all.push_back({std::string(field.key), field.member}), ...);
      },
      GameScenesMap::BgFields());
  return all;
}

// Every type and the one switch that turns it on; empty for the types that are always off.
const std::vector<std::pair<ExtendsSceneType, std::string>>& GateTable() {
  using E = ExtendsSceneType;
  // The rows must stand in the order of the enum, because the test compares each type's value with
  // its row number. A new type needs its row in the same position.
  static const std::vector<std::pair<E, std::string>> table = {
      {E::None, ""},
      {E::InviteTask, "invitation"},
      {E::DailyTask, ""},
      {E::DailyTaskGuide, ""},
      {E::NoviceTask, "new_user_envelope"},
      {E::NoviceTaskReward, ""},
      {E::WithdrawPage, "ad_rebate"},
      {E::WithdrawRecord, ""},
      {E::LuckyDrawPhone, "lucky_draw"},
      {E::LuckyDrawPhoneRule, "lucky_draw"},
      {E::FriendRebate, "invitation_ad_rebate"},
      {E::FriendRebateRule, "invitation_ad_rebate"},
      {E::FriendRebateRank, "invitation_ad_rebate"},
      {E::FriendRebateRecord, "invitation_ad_rebate"},
      {E::PointsMall, "ad_rebate"},
      {E::ConfirmInformation, "ad_rebate"},
      {E::PointsMallRecord, "ad_rebate"},
      {E::PointsMallRule, "ad_rebate"},
      {E::IntegralWall, "coin_wall"},
      {E::IntegralWallRule, "coin_wall"},
      {E::BonusPool, "bonus_pool"},
      {E::BonusPoolRecord, "bonus_pool"},
      {E::BonusPoolRule, "bonus_pool"},
      {E::IntegralWallHome, "coin_wall"},
      {E::NewcomerWelfare, "newcomer_task"},
      {E::NewcomerWelfareTask, "newcomer_task"},
      {E::ChristmasTask, "christmas"},
      {E::ChristmasReward, "christmas"},
      {E::DailyBonus, "daily_bonus"},
      {E::DailyBonusRecord, "daily_bonus"},
      {E::OldInvited, "old_invited"},
      {E::OldInvitedRule, "old_invited"},
      {E::NewLuckyWheel, "new_lucky_wheel"},
      {E::Question, ""},
      {E::Answer, ""},
      {E::PopUpAd, "pop_up_ad"},
      {E::Announce, "announce"},
      {E::CurrencyMall, "custom_withdraw"},
      {E::CurrencyMallRecord, ""},
      {E::GuessColor, "guess_color"},
      {E::WeMedia, ""},
      {E::Operational, "Balance"},
      {E::OnlineShopGiftSelection, "online_shop"},
      {E::OnlineShopGiftTaskView, "online_shop"},
  };
  return table;
}

class QnSDKExtendsTest : public ::testing::Test {
 protected:
  // Declared before bridge, so the process state is reset first and the login is built on top of
  // it.
  testsupport::FreshProcessState fresh;
  modeltest::DeviceAndLogin bridge;
};

TEST_F(QnSDKExtendsTest, EachTypeFollowsItsOneSwitchAndNoOther) {
  ASSERT_EQ(GateTable().size(), static_cast<std::size_t>(reward::kExtendsSceneTypeCount));
  const std::vector<Switch> switches = AllSwitches();
  ASSERT_EQ(switches.size(), 29u);
  for (std::size_t i = 0; i < GateTable().size(); ++i) {
    const auto& [type, expected] = GateTable()[i];
    ASSERT_EQ(static_cast<std::size_t>(type), i);
    for (const Switch& s : switches) {
      // Exactly one switch is on in each round, so an entrance that reads the wrong switch, or a
      // second one, fails with both names in the message. The coin_wall rows also rely on the
      // device having an advertising id by default.
      bridge.LoginWith({s.member});
      EXPECT_EQ(QnSDKExtends::SceneEntrance(type), s.name == expected)
          << reward::ValueName(type) << " with only " << s.name << " on";
    }
    // Every switch on: the always-off types stay off.
    reward::LoginInfo all;
    // Fills the login directly and replaces the one LoginWith made.
    for (const Switch& s : switches) all.configDto.gameScenesMap.*s.member = 1;
    reward::FrameConst::loginInfo = all;
    EXPECT_EQ(QnSDKExtends::SceneEntrance(type), !expected.empty()) << reward::ValueName(type);
  }
}

TEST_F(QnSDKExtendsTest, OnlyTheValueOneCountsAsOn) {
  for (std::int32_t value : {0, 2, -1}) {
    bridge.LoginWith({});
    // Written by hand, since LoginWith only takes the switches to turn on. By the table this
    // switch alone governs CurrencyMall, so nothing else can be the reason for the refusal.
    reward::FrameConst::loginInfo->configDto.gameScenesMap.custom_withdraw = value;
    EXPECT_FALSE(QnSDKExtends::SceneEntrance(ExtendsSceneType::CurrencyMall)) << value;
  }
}

TEST_F(QnSDKExtendsTest, NothingIsOnWithoutALogin) {
  bridge.Logout();
  for (const auto& [type, expected] : GateTable())
    EXPECT_FALSE(QnSDKExtends::SceneEntrance(type)) << reward::ValueName(type);
}

TEST_F(QnSDKExtendsTest, TheOfferWallAlsoNeedsAnAdvertisingId) {
  // The switch stays on for all cases, so only the id decides.
  bridge.LoginWith({&GameScenesMap::coin_wall});
  struct Case {
    std::optional<std::string> adId;
    bool on;
  };
  // A device without a usable id can answer in several ways, with no value at all or with the
  // configuration's common default, and these must count as absent.
  const Case cases[] = {{std::string("ad-id-1"), true},
                        {std::nullopt, false},
                        {std::string(""), false},
                        {std::string(reward::LoginConfig::kCommonDefault), false}};
  for (const Case& c : cases) {
    bridge.device->adId = c.adId;
    for (ExtendsSceneType type : {ExtendsSceneType::IntegralWall, ExtendsSceneType::IntegralWallRule,
                                  ExtendsSceneType::IntegralWallHome})
      EXPECT_EQ(QnSDKExtends::SceneEntrance(type), c.on)
          << reward::ValueName(type) << " id " << c.adId.value_or("(absent)");
  }
  // Other features never ask for the id.
  bridge.device->adId.reset();
  // The id is still missing here, so an entrance that opens proves the check is limited to the
  // offer wall.
  bridge.LoginWith({&GameScenesMap::bonus_pool});
  EXPECT_TRUE(QnSDKExtends::SceneEntrance(ExtendsSceneType::BonusPool));
}

}  // namespace
