/*
 * Checks that a player's saved values reach both memory and the settings store, that changes are
 * announced to subscribers, and that loading brings the values back. The tests work on the one
 * PlayerData instance, which uses whichever Settings object is current, so the fixtures install a
 * store in a temporary directory before the test body and release it afterwards. Macro-built
 * tables wrap the members of the number and list values in plain functions, so one loop can put
 * them all through the same checks. The last fixture adds the engine, for subscriptions tied to
 * game objects and for logged warnings.
 */
#include "game/screens/player_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "frame/count_down.h"
#include "frame/game_clock.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/settings.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

using game::PlayerData;

class PlayerDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Settings::SetCurrent(std::make_shared<platform::Settings>(dir.path() / "settings.db"));
  }
  // Runs before the members are destroyed, so the fixture gives up the store while its directory
  // still exists.
  void TearDown() override { platform::Settings::SetCurrent(nullptr); }
  static platform::Settings& Store() { return platform::Settings::Current(); }
  // Which kind of entry the store holds under a key: 0 int, 1 float, 2 text, -1 none.
  static int EntryKind(std::string_view key) {
    // Looks at the raw entries instead of calling a typed getter, so the type that was really
    // stored is seen, whatever a getter would answer for it.
    auto all = Store().Snapshot();
    auto it = all.find(key);
    // The kind is the position of the held alternative in the entry's variant, so the numbers the
    // tests expect depend on the order in which that variant lists its types.
    return it == all.end() ? -1 : static_cast<int>(it->second.index());
  }
  testsupport::FreshProcessState fresh;
  testsupport::ScopedTempDir dir;
};

// Five calls announce, in the order box, box1, box, 42, box1. The 15 comes from 5 + 10, and the 1
// from the form that takes just a number and uses its decimal text as the key.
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
  // No Save call is needed: the entry writes above have already put the whole list text under its
  // key.
  EXPECT_EQ(platform::Settings::Current().GetString(PlayerData::kOfflineListKey), data.OfflineList());

  // Goes through the whole-text setter because the typed one cannot produce a value such as x1.
  data.SetOfflineList(data.OfflineList() + ";bad=x1");
  EXPECT_EQ(data.GetOfflineList("bad", 9), 9) << "a value that is not a decimal integer reads as the default";
  // Taken after the whole-text write, so the comparison below covers the clear alone.
  std::size_t before = seen.size();
  data.ClearOfflineList();
  EXPECT_EQ(seen.size(), before) << "Clear fires nothing";
  EXPECT_EQ(data.GetOfflineList("box", -1), -1);
}

TEST_F(PlayerDataTest, LoadReadsWhatAnEarlierRunStored) {
  PlayerData::I().SetOfflineList("timer", 77);
  std::string text = PlayerData::I().OfflineList();
  // Resets memory as well as the store, after which the saved text is put straight into the store.
  // Without the reset, memory would still hold 77 and the final check would pass even if Load did
  // nothing.
  PlayerData::I().SetOfflineList(std::string(PlayerData::kInitialListText));
  platform::Settings::Current().SetString(PlayerData::kOfflineListKey, text);
  PlayerData::I().Load();
  EXPECT_EQ(PlayerData::I().GetOfflineList("timer", 0), 77);
}

// The start lies 200000 s in the past and a period lasts 86400 s, so two whole periods (172800 s)
// are over and 27200 s of the third are used. That leaves 59200 s, which remaining holds as 592000
// tenths, and the stored start moves forward to 27200 s before now.
TEST_F(PlayerDataTest, CountdownsKeepTheirPeriodStartsHere) {
  double counter = 1;
  // The counter stands still, so no time passes between setting the server time and adding the
  // countdown, and the results can be compared exactly.
  frame::GameClock::SetRealtimeCounter([&] { return counter; });
  // The server time is given in milliseconds, while the starts kept in the offline list are in
  // seconds.
  frame::GameClock::SetServerTime(1700000000000LL);
  // Connects offline countdowns to the player's list. It comes before AddOffline, which picks up
  // the start stored under the same name, box.
  PlayerData::InstallOfflineStore();
  PlayerData::I().SetOfflineList("box", 1700000000LL - 200000);
  // Begins at -1 so that a callback that did not run is told apart from one that reported zero
  // periods.
  int periods = -1;
  frame::CountDown* cd = frame::CountDownManager::AddOffline(
      "box", 86400, 0, nullptr, [&](frame::CountDown&, int p, bool) { periods = p; });
  EXPECT_EQ(periods, 2);
  EXPECT_EQ(cd->remaining, 592000);
  EXPECT_EQ(PlayerData::I().GetOfflineList("box", 0), 1700000000LL - 27200);
}

// The 25 number values, each reached by name, so that one table checks every key, default, entry
// kind and change action.
struct NumberValue {
  std::string name;
  std::string_view key;
  // Selects the expected entry kind, 1 for float or 0 for int, as well as the test values and the
  // store getter to compare with.
  bool isFloat;
  // A double holds any int or float exactly, so both types fit one signature and can still be
  // compared with ==.
  double defaultValue;
  std::function<double()> get;
  std::function<void(double)> set;
  std::function<void()> clear;
  std::function<void(std::function<void(double)>)> subscribe;
};

// Builds the row from the bare member name: Guide gives the label "Guide", kGuideKey, Guide(),
// SetGuide, ClearGuide and GuideAction. The lambdas ask for the instance when they are called, not
// when the table is built. The subscriber keeps its own copy of f, because it outlives the
// subscribe call.
#define INT_VALUE(N, D)                                                                 \
  NumberValue {                                                                         \
#N, PlayerData::k##N##Key, false, D, [] { return double(PlayerData::I().N()); },      \
        [](double v) { PlayerData::I().Set##N(static_cast<int>(v)); },                    \
        [] { PlayerData::I().Clear##N(); },                                               \
        [](std::function<void(double)> f) { PlayerData::I().N##Action.Add([f](int v) { f(v); }); } \
  }
// The same row for a float value, with the default fixed at 0; the setter narrows to float, so
// test values should be exact in that type.
#define FLOAT_VALUE(N)                                                                    \
  NumberValue {                                                                           \
#N, PlayerData::k##N##Key, true, 0, [] { return double(PlayerData::I().N()); },         \
        [](double v) { PlayerData::I().Set##N(static_cast<float>(v)); },                    \
        [] { PlayerData::I().Clear##N(); },                                                 \
        [](std::function<void(double)> f) { PlayerData::I().N##Action.Add([f](float v) { f(v); }); } \
  }

// Builds a new table on each call, in a fixed order that the save and load test relies on when it
// matches a running number to each row. CurLevel is the one row whose default is 1 and not 0.
std::vector<NumberValue> NumberValues() {
  return {INT_VALUE(CreditGuide, 0),  INT_VALUE(DiamondGuide, 0), INT_VALUE(CustomGoldGuide, 0),
          INT_VALUE(Guide, 0),        FLOAT_VALUE(SilverCoin),    FLOAT_VALUE(GoldCoin),
          FLOAT_VALUE(Diamond),       INT_VALUE(AchieveStep, 0),  INT_VALUE(Novice, 0),
          FLOAT_VALUE(Bonus),         INT_VALUE(BonusGuide, 0),   INT_VALUE(ClickCount, 0),
          INT_VALUE(CurLevel, 1),     FLOAT_VALUE(Gold),          FLOAT_VALUE(GoldA),
          FLOAT_VALUE(GoldW),         INT_VALUE(GoldIdx, 0),      INT_VALUE(CollIdx, 0),
          INT_VALUE(CollIdxNext, 0),  INT_VALUE(MyGold, 0),       INT_VALUE(GuideDollar, 0),
          INT_VALUE(GameGuide, 0),    INT_VALUE(MediaShow, 0),    INT_VALUE(NewWheel, 0),
          INT_VALUE(ScatterLastLv, 0)};
}

// The five key=value lists, the same way.
struct ListValue {
  std::string name;
  std::string_view key;
  // Hands out a reference to the live text, so a caller that wants the old text after a write has
  // to copy it first.
  std::function<const std::string&()> text;
  std::function<void(std::string_view)> setText;
  std::function<std::int64_t(std::string_view, std::int64_t)> get;
  // Takes 64 bits for all five lists; the row narrows the value to the list's own type, so shared
  // tests have to stay within int.
  std::function<void(std::string_view, std::int64_t)> set;
  std::function<void(int)> setKey;
  std::function<void(std::string_view, std::int64_t)> add;
  std::function<void()> clear;
  std::function<void(std::function<void(const std::string&, std::int64_t)>)> subscribe;
};

// V is the list's value type. Amounts and defaults are cast to it on the way in, and announced
// values are widened back to 64 bits, so one test body can serve int and 64-bit lists alike.
#define LIST_VALUE(N, V)                                                                          \
  ListValue {                                                                                     \
#N, PlayerData::k##N##Key, []() -> const std::string& { return PlayerData::I().N(); },          \
        [](std::string_view t) { PlayerData::I().Set##N(t); },                                      \
        [](std::string_view k, std::int64_t d) -> std::int64_t {                                    \
          return PlayerData::I().Get##N(k, static_cast<V>(d));                                      \
        },                                                                                          \
        [](std::string_view k, std::int64_t v) { PlayerData::I().Set##N(k, static_cast<V>(v)); },   \
        [](int k) { PlayerData::I().Set##N(k); },                                                   \
        [](std::string_view k, std::int64_t v) { PlayerData::I().Add##N(k, static_cast<V>(v)); },   \
        [] { PlayerData::I().Clear##N(); },                                                         \
        [](std::function<void(const std::string&, std::int64_t)> f) {                               \
          PlayerData::I().N##Action.Add([f](const std::string& k, V v) { f(k, v); });               \
        } \
  }

// OfflineList is the one list with 64-bit values.
std::vector<ListValue> ListValues() {
  return {LIST_VALUE(CollBoxList, int), LIST_VALUE(OfflineList, std::int64_t), LIST_VALUE(DailyList, int),
          LIST_VALUE(CommonList, int), LIST_VALUE(CashOutStateList, int)};
}

// Values other than the defaults are set first, so the checks pass only if Load overwrites memory
// for keys the new store does not hold, rather than leaving the old values in place.
TEST_F(PlayerDataTest, AFreshInstallationReadsTheDefaults) {
  PlayerData& data = PlayerData::I();
  data.SetGold(12.5f);
  data.SetCurLevel(9);
  data.SetCollections("1,2");
  data.SetDailyList("day", 3);
  platform::Settings::SetCurrent(std::make_shared<platform::Settings>(dir.path() / "fresh.db"));
  data.Load();
  for (const NumberValue& v : NumberValues()) EXPECT_EQ(v.get(), v.defaultValue) << v.name;
  EXPECT_EQ(data.CurLevel(), 1);
  EXPECT_EQ(data.Collections(), PlayerData::kInitialListText);
  for (const ListValue& l : ListValues()) {
    EXPECT_EQ(l.text(), PlayerData::kInitialListText) << l.name;
    EXPECT_EQ(l.get("day", -5), -5) << l.name;
  }
}

// The set merges equal keys, so two values sharing one would give fewer than 25 numbers + 5 lists
// + 1 collections text = 31. A new value needs its row in the table and a higher count here and in
// the save test.
TEST_F(PlayerDataTest, EveryValueHasItsOwnKey) {
  std::set<std::string_view> keys;
  for (const NumberValue& v : NumberValues()) keys.insert(v.key);
  for (const ListValue& l : ListValues()) keys.insert(l.key);
  keys.insert(PlayerData::kCollectionsKey);
  EXPECT_EQ(keys.size(), 31u);
}

TEST_F(PlayerDataTest, NumberSettersWriteAndAnnounceOnlyRealChanges) {
  for (const NumberValue& v : NumberValues()) {
    SCOPED_TRACE(v.name);
    std::vector<double> seen, seenSecond;
    v.subscribe([&](double x) { seen.push_back(x); });
    v.subscribe([&](double x) { seenSecond.push_back(x); });
    // Both numbers differ from the defaults 0 and 1, so the first set is a real change, and 2.5 is
    // exact in a float.
    const double changed = v.isFloat ? 2.5 : 3;

    v.set(changed);
    EXPECT_EQ(v.get(), changed);
    EXPECT_EQ(EntryKind(v.key), v.isFloat ? 1 : 0);
    if (v.isFloat) {
      EXPECT_FLOAT_EQ(Store().GetFloat(v.key, -1), 2.5f);
    } else {
      EXPECT_EQ(Store().GetInt(v.key, -1), 3);
    }
    EXPECT_EQ(seen, std::vector<double>{changed});
    EXPECT_EQ(seenSecond, std::vector<double>{changed});

    // An equal value neither writes (the planted entry survives) nor announces.
    if (v.isFloat) {
      Store().SetFloat(v.key, 99.0f);
    } else {
      Store().SetInt(v.key, 99);
    }
    v.set(changed);
    EXPECT_EQ(v.isFloat ? Store().GetFloat(v.key) : Store().GetInt(v.key), 99);
    EXPECT_EQ(seen.size(), 1u);

    // Clear goes back to the default through the setter, so it announces only a change.
    v.clear();
    EXPECT_EQ(v.get(), v.defaultValue);
    EXPECT_EQ(seen, (std::vector<double>{changed, v.defaultValue}));
    v.clear();
    EXPECT_EQ(seen.size(), 2u);

    // Also detaches the lambdas that hold seen and seenSecond by reference, before this pass of
    // the loop ends and those vectors are gone.
    PlayerData::I().ClearAllAction();
    v.set(changed);
    EXPECT_EQ(v.isFloat ? Store().GetFloat(v.key) : Store().GetInt(v.key), changed) << "still written";
    EXPECT_EQ(seen.size(), 2u) << "nobody called after ClearAllAction";
    v.clear();
  }
}

// The setter compares exactly, with no tolerance. Floats near 0.1 lie about 7.5e-9 apart, so
// adding 1e-7 moves some 13 steps and counts as a change, while the third call repeats the same
// float and stays silent.
TEST_F(PlayerDataTest, FloatValuesKeepTheirFraction) {
  PlayerData& data = PlayerData::I();
  std::vector<float> seen;
  data.GoldAction.Add([&](float g) { seen.push_back(g); });
  data.SetGold(0.1f);
  data.SetGold(0.1f + 1e-7f);  // a different float, however close
  data.SetGold(0.1f + 1e-7f);
  EXPECT_EQ(seen, (std::vector<float>{0.1f, 0.1f + 1e-7f}));
  data.SetDiamond(1234.56f);
  data.SetBonus(0.75f);
  // Replaces memory with what the store holds, so the equalities below show that the floats
  // survive storage without rounding.
  data.Load();
  EXPECT_EQ(data.Gold(), 0.1f + 1e-7f);
  EXPECT_EQ(data.Diamond(), 1234.56f);
  EXPECT_EQ(data.Bonus(), 0.75f);
}

// Unlike the number setters, an entry write does not compare first. The entries end as a=4,
// b=20-5=15 and 12=1, and the four calls give four announcements; the reads in between add none.
TEST_F(PlayerDataTest, ListEntriesAreWrittenAndAnnouncedOnEveryWrite) {
  for (const ListValue& l : ListValues()) {
    SCOPED_TRACE(l.name);
    std::vector<std::pair<std::string, std::int64_t>> seen;
    l.subscribe([&](const std::string& k, std::int64_t v) { seen.emplace_back(k, v); });

    EXPECT_EQ(l.get("a", 7), 7);
    l.add("a", 4);  // an absent key takes the amount itself
    l.set("b", 20);
    l.add("b", -5);
    l.setKey(12);
    EXPECT_EQ(l.get("a", 0), 4);
    EXPECT_EQ(l.get("b", 0), 15);
    EXPECT_EQ(l.get("12", 0), 1);
    EXPECT_EQ(l.get("1", -1), -1) << "a key is not found inside a longer key";
    using Seen = std::vector<std::pair<std::string, std::int64_t>>;
    EXPECT_EQ(seen, (Seen{{"a", 4}, {"b", 20}, {"b", 15}, {"12", 1}}));
    EXPECT_EQ(EntryKind(l.key), 2);
    EXPECT_EQ(Store().GetString(l.key), l.text());

    // The value a key already holds is written and announced again.
    Store().SetString(l.key, "planted");
    // Builds on the text in memory, not on the planted one, so the store gets the full list back.
    l.set("b", 15);
    EXPECT_EQ(Store().GetString(l.key), l.text());
    EXPECT_EQ(seen.size(), 5u);

    // The whole text: an equal text writes nothing, another is written; neither is announced.
    const std::string before = l.text();
    // The planted text works as a marker: if it is still there after a call, that call did not
    // write.
    Store().SetString(l.key, "planted");
    l.setText(before);
    EXPECT_EQ(Store().GetString(l.key), "planted");
    l.setText(before + ";c=3");
    EXPECT_EQ(Store().GetString(l.key), before + ";c=3");
    EXPECT_EQ(l.get("c", 0), 3);

    // Clear writes the initial text without comparing and announces nothing.
    l.clear();
    EXPECT_EQ(l.text(), PlayerData::kInitialListText);
    EXPECT_EQ(l.get("b", -1), -1);
    Store().SetString(l.key, "planted");
    l.clear();
    // The default "absent" tells a missing entry apart from one that holds the initial text.
    EXPECT_EQ(Store().GetString(l.key, "absent"), PlayerData::kInitialListText);
    EXPECT_EQ(seen.size(), 5u);
  }
}

TEST_F(PlayerDataTest, ListKeysAndValuesOfTheirOwnTypes) {
  PlayerData& data = PlayerData::I();
  data.SetCollBoxList(3);
  EXPECT_EQ(data.GetCollBoxList(3, 0), 1) << "an int key reads the entry of its decimal text";
  EXPECT_EQ(data.GetCollBoxList("3", 0), 1);
  // The explicit 64-bit type selects the key form, and the number is above the int limit of
  // 2147483647, so a key cut down to int would not be found.
  data.SetOfflineList(std::int64_t{5000000000});
  EXPECT_EQ(data.GetOfflineList("5000000000", 0), 1);
  data.SetOfflineList("start", 5000000000LL);
  EXPECT_EQ(data.GetOfflineList("start", 0), 5000000000LL);
  // An int list does not read a value that does not fit: the default comes back.
  data.SetDailyList(data.DailyList() + ";big=5000000000");
  EXPECT_EQ(data.GetDailyList("big", -1), -1);
  // Signs work in both directions: -3 + 1 is stored and read back as -2.
  data.SetCommonList("neg", -3);
  data.AddCommonList("neg", 1);
  EXPECT_EQ(data.GetCommonList("neg", 0), -2);
}

// Five calls give three announcements, since the second "1" and the second clear change nothing.
// Clearing does announce here, unlike in the lists.
TEST_F(PlayerDataTest, CollectionsIsPlainTextAnnouncedOnChange) {
  PlayerData& data = PlayerData::I();
  std::vector<std::string> seen;
  data.CollectionsAction.Add([&](const std::string& t) { seen.push_back(t); });
  data.SetCollections("1");
  data.SetCollections("1");
  data.SetCollections("1,4");
  data.ClearCollections();
  data.ClearCollections();
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "1,4", std::string(PlayerData::kInitialListText)}));
  EXPECT_EQ(EntryKind(PlayerData::kCollectionsKey), 2);
  EXPECT_EQ(Store().GetString(PlayerData::kCollectionsKey, "absent"), PlayerData::kInitialListText);
}

// The nested set runs to its end inside the first subscriber, so the second one hears "5,6" before
// the outer round reaches it with "5". Subscribers are handed the text of the change itself, and
// must not take the last text they heard for the current one.
TEST_F(PlayerDataTest, EachSubscriberHearsTheTextOfTheChangeItIsToldAbout) {
  PlayerData& data = PlayerData::I();
  std::vector<std::string> first, second;
  data.CollectionsAction.Add([&](const std::string& t) {
    first.push_back(t);
    if (t == "5") data.SetCollections("5,6");  // a subscriber that extends the text at once
  });
  data.CollectionsAction.Add([&](const std::string& t) { second.push_back(t); });
  data.SetCollections("5");
  EXPECT_EQ(data.Collections(), "5,6");
  EXPECT_EQ(first, (std::vector<std::string>{"5", "5,6"}));
  EXPECT_EQ(second, (std::vector<std::string>{"5,6", "5"}));
}

// The running number gives each value a content of its own, so two values swapped between keys
// would be noticed: the numbers take 1 to 25, with .5 added for floats, and the lists 26 to 30.
// CurLevel, in 13th place, gets 13.
TEST_F(PlayerDataTest, SaveWritesEveryValueAndLoadReadsThemBackSilently) {
  PlayerData& data = PlayerData::I();
  int i = 1;
  for (const NumberValue& v : NumberValues()) v.set(v.isFloat ? i++ + 0.5 : i++);
  data.SetCollections("7,8");
  for (const ListValue& l : ListValues()) l.set("k", i++);

  // The setters have already written everything, so the store is emptied to make Save alone answer
  // for the 31 entries.
  Store().DeleteAll();
  data.Save();
  auto all = Store().Snapshot();
  EXPECT_EQ(all.size(), 31u);
  for (const NumberValue& v : NumberValues()) EXPECT_EQ(EntryKind(v.key), v.isFloat ? 1 : 0) << v.name;
  for (const ListValue& l : ListValues()) EXPECT_EQ(EntryKind(l.key), 2) << l.name;

  // Take the memory away, then read it back without any announcement.
  platform::Settings::SetCurrent(std::make_shared<platform::Settings>(dir.path() / "empty.db"));
  data.Load();
  EXPECT_EQ(data.CurLevel(), 1);
  int calls = 0;
  // Subscribes after the values were set, so the count covers nothing but the coming Load.
  for (const NumberValue& v : NumberValues()) v.subscribe([&](double) { ++calls; });
  for (const ListValue& l : ListValues()) l.subscribe([&](const std::string&, std::int64_t) { ++calls; });
  data.CollectionsAction.Add([&](const std::string&) { ++calls; });
  // Opens the first file again through a new Settings object, so the values have to come from what
  // Save wrote there.
  platform::Settings::SetCurrent(std::make_shared<platform::Settings>(dir.path() / "settings.db"));
  data.Load();
  EXPECT_EQ(calls, 0);
  // Starts the count again; the loops below must visit the values in the same order as the ones
  // that set them.
  i = 1;
  for (const NumberValue& v : NumberValues()) EXPECT_EQ(v.get(), v.isFloat ? i++ + 0.5 : i++) << v.name;
  EXPECT_EQ(data.Collections(), "7,8");
  for (const ListValue& l : ListValues()) EXPECT_EQ(l.get("k", 0), i++) << l.name;
}

// The first use runs in a process of its own, where the instance does not exist yet.
TEST(PlayerDataFirstUseDeathTest, TheFirstAccessLoadsTheStore) {
  // This style starts the test program again for the child instead of only forking it, so an
  // instance made by an earlier test is not inherited. The store has to be filled and made current
  // before the child's first PlayerData::I() call, because that call does the loading.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        testsupport::ScopedTempDir temp;
        auto store = std::make_shared<platform::Settings>(temp.path() / "settings.db");
        store->SetInt(PlayerData::kCurLevelKey, 7);
        store->SetFloat(PlayerData::kGoldKey, 2.5f);
        store->SetString(PlayerData::kDailyListKey, ";d=4");
        platform::Settings::SetCurrent(store);
        PlayerData& data = PlayerData::I();
        bool loaded = data.CurLevel() == 7 && data.Gold() == 2.5f && data.GetDailyList("d", 0) == 4;
        platform::Settings::SetCurrent(nullptr);
        std::exit(loaded ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Uses the constructor and destructor in place of SetUp and TearDown, so the store is current
// before any SetUp runs. The destructor body releases it before dir is destroyed.
class PlayerDataOwnerTest : public testsupport::EngineTest {
 protected:
  PlayerDataOwnerTest() {
    platform::Settings::SetCurrent(std::make_shared<platform::Settings>(dir.path() / "settings.db"));
  }
  ~PlayerDataOwnerTest() override { platform::Settings::SetCurrent(nullptr); }
  testsupport::ScopedTempDir dir;
};

// The first two writes reach kept, gone and gone list; after gone is destroyed, the next two reach
// kept alone.
TEST_F(PlayerDataOwnerTest, ASubscriptionEndsWithItsOwner) {
  PlayerData& data = PlayerData::I();
  std::vector<std::string> heard;
  platform::GameObject* kept = platform::GameObject::Create("kept");
  platform::GameObject* gone = platform::GameObject::Create("gone");
  PlayerData::Subscribe(data.GoldAction, *kept, [&](float) { heard.push_back("kept"); });
  PlayerData::Subscribe(data.GoldAction, *gone, [&](float) { heard.push_back("gone"); });
  PlayerData::Subscribe(data.CollBoxListAction, *gone,
                        [&](const std::string&, int) { heard.push_back("gone list"); });
  data.SetGold(1);
  data.SetCollBoxList("a", 1);
  // Destroys at once, so the owner is already dead when the next value is announced.
  platform::DestroyImmediate(gone);
  data.SetGold(2);
  data.SetCollBoxList("a", 2);
  EXPECT_EQ(heard, (std::vector<std::string>{"kept", "gone", "gone list", "kept"}));
  // Counted after a further announcement, so the check holds whether a dead owner's entry goes at
  // the destruction or at the next firing.
  EXPECT_EQ(data.GoldAction.Count(), 1u) << "the dead owner's subscriber is dropped";
  EXPECT_EQ(data.CollBoxListAction.Count(), 0u);
}

// Separates a missing key, which is normal and silent, from a present but unreadable value, which
// gives the default and one warning. The value of big is a decimal integer but exceeds the int
// range, so it counts as unreadable too.
TEST_F(PlayerDataOwnerTest, AListEntryThatIsNotADecimalIntegerReadsAsTheDefaultWithAWarning) {
  PlayerData& data = PlayerData::I();
  data.SetDailyList("ok", 3);
  data.SetDailyList(data.DailyList() + ";word=abc;frac=1.5;empty=;big=5000000000");
  struct Case {
    const char* key;
    int value;
    bool warns;
  };
  for (const Case& c : {Case{"ok", 3, false}, Case{"word", -1, true}, Case{"frac", -1, true},
                        Case{"empty", -1, true}, Case{"big", -1, true}, Case{"absent", -1, false}}) {
    SCOPED_TRACE(c.key);
    // Each case starts from an empty log, so a warning from the previous key is not counted again.
    logs.Clear();
    EXPECT_EQ(data.GetDailyList(c.key, -1), c.value);
    EXPECT_EQ(logs.Count(platform::LogType::Warning), c.warns ? 1u : 0u);
  }
}

}  // namespace
