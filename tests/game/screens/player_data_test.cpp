#include "game/screens/player_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/count_down.h"
#include "frame/game_clock.h"
#include "platform/data/settings.h"
#include "support/temp_dir.h"

namespace {

using game::PlayerData;

class PlayerDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Settings::SetCurrent(std::make_shared<platform::Settings>(dir.path() / "settings.db"));
    PlayerData::I().ClearOfflineList();
    PlayerData::I().ClearAllAction();
  }
  void TearDown() override {
    PlayerData::I().ClearAllAction();
    PlayerData::I().ClearOfflineList();
    platform::Settings::SetCurrent(nullptr);
  }
  testsupport::ScopedTempDir dir;
};

TEST_F(PlayerDataTest, OfflineListEntriesAreStoredAndAnnounced) {
  std::vector<std::pair<std::string, std::int64_t>> seen;
  PlayerData::I().OfflineListAction.Add(
      [&](const std::string& k, std::int64_t v) { seen.emplace_back(k, v); });
  PlayerData& data = PlayerData::I();
  EXPECT_EQ(data.GetOfflineList("box", -1), -1);
  data.SetOfflineList("box", 1700000000123LL);
  data.SetOfflineList("box1", 5);
  data.SetOfflineList("box", 1700000000123LL);  // unchanged, still written and announced
  data.SetOfflineList(std::int64_t{42});
  data.AddOfflineList("box1", 10);
  EXPECT_EQ(data.GetOfflineList("box", 0), 1700000000123LL);
  EXPECT_EQ(data.GetOfflineList("box1", 0), 15);
  EXPECT_EQ(data.GetOfflineList("42", 0), 1);
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(platform::Settings::Current().GetString(PlayerData::kOfflineListKey), data.OfflineList());

  data.SetOfflineList(data.OfflineList() + ";bad=x1");
  EXPECT_EQ(data.GetOfflineList("bad", 9), 9) << "a value that is not a decimal integer reads as the default";
  std::size_t before = seen.size();
  data.ClearOfflineList();
  EXPECT_EQ(seen.size(), before) << "Clear fires nothing";
  EXPECT_EQ(data.GetOfflineList("box", -1), -1);
}

TEST_F(PlayerDataTest, LoadReadsWhatAnEarlierRunStored) {
  PlayerData::I().SetOfflineList("timer", 77);
  std::string text = PlayerData::I().OfflineList();
  PlayerData::I().SetOfflineList(std::string(PlayerData::kInitialListText));
  platform::Settings::Current().SetString(PlayerData::kOfflineListKey, text);
  PlayerData::I().Load();
  EXPECT_EQ(PlayerData::I().GetOfflineList("timer", 0), 77);
}

TEST_F(PlayerDataTest, CountdownsKeepTheirPeriodStartsHere) {
  double counter = 1;
  frame::GameClock::SetRealtimeCounter([&] { return counter; });
  frame::GameClock::SetServerTime(1700000000000LL);
  PlayerData::InstallOfflineStore();
  PlayerData::I().SetOfflineList("box", 1700000000LL - 200000);
  int periods = -1;
  frame::CountDown* cd = frame::CountDownManager::AddOffline(
      "box", 86400, 0, nullptr, [&](frame::CountDown&, int p, bool) { periods = p; });
  EXPECT_EQ(periods, 2);
  EXPECT_EQ(cd->remaining, 592000);
  EXPECT_EQ(PlayerData::I().GetOfflineList("box", 0), 1700000000LL - 27200);
  frame::CountDownManager::Clear();
  frame::CountDownManager::SetOfflineStore({});
  frame::GameClock::Reset();
  frame::GameClock::SetRealtimeCounter(nullptr);
}

}  // namespace
