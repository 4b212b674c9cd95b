/*
 * Checks countdowns that run in tenths of a second, and offline ones that also credit the periods
 * that passed while nobody was counting. Two clocks are at work: Update advances the remaining
 * steps, while the replaced realtime counter moves the server time that offline start stamps are
 * taken from. The tests move each by hand, so a case that needs both has to advance both. Stamps
 * go to a map in the fixture through the offline store, where a test can plant an earlier start
 * and read back what was saved.
 */
#include "frame/count_down.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frame/game_clock.h"
#include "platform/ui/graphic.h"
#include "support/engine_fixture.h"

namespace {

using frame::CountDown;
using frame::CountDownManager;
using frame::GameClock;
using platform::LogType;

constexpr std::int64_t kNow = 1700000000;  // server seconds at the anchoring

class CountDownTest : public testsupport::EngineTest {
 protected:
  // The counter is installed before the server time is set, because the server time is anchored to
  // it: adding 7 to the counter later moves the server clock by 7 s. The server time is given in
  // milliseconds, the stored stamps are in seconds.
  void SetUp() override {
    GameClock::SetRealtimeCounter([this] { return counter; });
    GameClock::SetServerTime(kNow * 1000);
    CountDownManager::SetOfflineStore(frame::OfflineStore{
        [this](const std::string& key, std::int64_t def) {
          auto it = stored.find(key);
          // A name that was never stored returns the caller's default, which is how a fresh
          // countdown is told from a restored one.
          return it == stored.end() ? def : it->second;
        },
        [this](const std::string& key, std::int64_t value) { stored[key] = value; },
    });
    auto* root = platform::GameObject::Create("root", nullptr, true);
    text = platform::GameObject::Create("text", &root->transform(), true)->AddComponent<platform::Text>();
    fill = platform::GameObject::Create("fill", &root->transform(), true)->AddComponent<platform::Image>();
  }
  // Runs n steps of a tenth of a second. The extra 0.0001 keeps float rounding from leaving a step
  // short, and even over 150 steps it adds up to only 0.015 s, too little for an extra one.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) CountDownManager::Update(0.1001f);
  }

  double counter = 5;
  std::map<std::string, std::int64_t> stored;
  platform::Text* text = nullptr;
  platform::Image* fill = nullptr;
};

TEST_F(CountDownTest, TextChangesEachSecondFillEachStepAndFinishShowsZero) {
  std::vector<std::string> texts;
  int updates = 0;
  std::string textAtFinish;
  int finishes = 0;
  CountDown* cd = CountDownManager::Add(
      "cd", 15, text, fill,
      [&](CountDown&) {
        ++finishes;
        // Read inside the callback to show that the text is already at zero when the finish runs.
        textAtFinish = text->text();
      },
      [&](CountDown&) { ++updates; });
  EXPECT_EQ(text->text(), "00:15");
  EXPECT_FALSE(cd->IsRunning()) << "added, not started";
  cd->Start();
  float lastFill = fill->fillAmount;
  int fillChanges = 0;
  // 15 s are 150 steps, so this runs exactly to the end.
  for (int i = 0; i < 150; ++i) {
    std::string before = text->text();
    Steps(1);
    if (text->text() != before) texts.push_back(text->text());
    if (fill->fillAmount != lastFill) ++fillChanges;
    lastFill = fill->fillAmount;
  }
  EXPECT_EQ(texts.size(), 15u);
  EXPECT_EQ(texts.front(), "00:14");
  EXPECT_EQ(texts.back(), "00:00");
  EXPECT_EQ(fillChanges, 150);
  // Fourteen and not fifteen: the last second ends in the finish callback instead of an update.
  EXPECT_EQ(updates, 14);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(textAtFinish, "00:00");
  EXPECT_FALSE(cd->IsRunning());
}

TEST_F(CountDownTest, ALongFrameCatchesUpAndIdleTimeBuildsNoBacklog) {
  CountDown* cd = CountDownManager::Add("cd", 10, nullptr);
  // Without the drop, these ten idle steps would all be taken from the countdown as soon as it
  // started.
  CountDownManager::Update(1.0f);
  EXPECT_FLOAT_EQ(CountDownManager::Accumulator(), 0) << "nothing ran: the backlog is dropped";
  cd->Start();
  CountDownManager::Update(0.35f);
  // 0.35 s holds three whole steps, and the remaining 0.05 s is carried over to the next update.
  EXPECT_EQ(cd->remaining, 100 - 3);
  EXPECT_NEAR(CountDownManager::Accumulator(), 0.05f, 1e-4);
}

TEST_F(CountDownTest, StartContinuesRestartRestartsAndDelayFinishWaitsAStep) {
  int finishes = 0;
  CountDown* cd = CountDownManager::Add("cd", 1, text, [&](CountDown&) { ++finishes; });
  cd->Start();
  Steps(4);
  cd->Start();
  // 1 s is ten steps, of which four are gone.
  EXPECT_EQ(cd->remaining, 6) << "Start on a running countdown changes nothing";
  cd->Restart();
  EXPECT_EQ(cd->remaining, 10);
  cd->SetDelayFinish(true);
  // Reaches zero and shows it, but with the delay the countdown still counts as running. The
  // finish comes on the eleventh step.
  Steps(10);
  EXPECT_EQ(text->text(), "00:00");
  EXPECT_EQ(finishes, 0);
  EXPECT_TRUE(cd->IsRunning());
  Steps(1);
  EXPECT_EQ(finishes, 1);
  cd->Start();
  EXPECT_EQ(cd->remaining, 10) << "a finished countdown starts again from full";
}

TEST_F(CountDownTest, AccShortensAndFinishes) {
  int finishes = 0;
  CountDown* cd = CountDownManager::Add("cd", 3, nullptr, [&](CountDown&) { ++finishes; });
  cd->Start();
  cd->AccToFinish();
  // The countdown is cut to its last 0.5 to 0.9 s and does not finish at once.
  EXPECT_GE(cd->remaining, 5);
  EXPECT_LE(cd->remaining, 9);
  cd->Restart();
  // Takes off 5 s where only 3 s are left. The rest stops at zero instead of going negative, and
  // the finish runs within this call, without an update.
  cd->Acc(5);
  EXPECT_EQ(cd->remaining, 0);
  EXPECT_EQ(finishes, 1);
}

TEST_F(CountDownTest, ATakenNameKeepsTheFirstCountdown) {
  CountDown* first = CountDownManager::Add("same", 5, nullptr);
  CountDown* second = CountDownManager::Add("same", 9, text);
  EXPECT_EQ(first, second);
  // 5 s are 50 steps; the 9 s of the second call are ignored.
  EXPECT_EQ(first->full, 50);
  EXPECT_EQ(logs.Count(LogType::Warning, "same"), 1u);
}

TEST_F(CountDownTest, CallbacksMayAddCountdownsDuringAStep) {
  std::vector<CountDown*> added;
  for (int i = 0; i < 4; ++i) {
    // All four finish in the same step, and each finish adds twenty more while the manager is
    // still stepping its countdowns. Growing the collection must not disturb that pass or
    // invalidate the pointers kept here. The index i is captured by value, as the loop variable is
    // gone when the callback runs.
    CountDownManager::Add("cd" + std::to_string(i), 0.1f, nullptr, [&, i](CountDown&) {
      for (int k = 0; k < 20; ++k) {
        CountDown* more =
            CountDownManager::Add("more" + std::to_string(i) + "_" + std::to_string(k), 1, nullptr);
        more->Start();
        added.push_back(more);
      }
    })->Start();
  }
  Steps(1);
  ASSERT_EQ(added.size(), 80u);
  for (CountDown* cd : added) EXPECT_EQ(cd->remaining, 10) << "not stepped in the step that added it";
  Steps(1);
  for (CountDown* cd : added) EXPECT_EQ(cd->remaining, 9);
}

// One call of the offline callback. The defaulted comparison lets whole lists of calls be compared
// with EXPECT_EQ.
struct OfflineCall {
  int periods;
  bool atStart;
  friend bool operator==(const OfflineCall&, const OfflineCall&) = default;
};

TEST_F(CountDownTest, AddOfflineCreditsWholePeriodsAndStoresThePeriodStart) {
  // 200000 s are two periods of 86400 s plus 27200 s. So two periods are credited, 59200 s or
  // 592000 steps remain, and the stored start moves to 27200 s ago, where the current period
  // began.
  stored["box"] = kNow - 200000;
  std::vector<OfflineCall> calls;
  CountDown* cd =
      CountDownManager::AddOffline("box", 86400, 0, text, [&](CountDown&, int periods, bool atStart) {
        calls.push_back({periods, atStart});
      });
  EXPECT_EQ(cd->remaining, 592000);
  EXPECT_EQ(calls, (std::vector<OfflineCall>{{2, true}}));
  EXPECT_EQ(stored["box"], kNow - 27200);
  cd->Start();
  EXPECT_EQ(cd->remaining, 592000) << "Start continues from the restored time";
}

TEST_F(CountDownTest, AddOfflineEdgeCases) {
  struct Case {
    const char* name;
    // No value means that nothing was stored under the name before.
    std::optional<std::int64_t> start;
    float period;
    std::int64_t maxOffline;
    std::vector<OfflineCall> calls;
    std::int64_t storedAfter;
    int warnings;
  };
  // Fresh makes no call, while partial reports zero periods and keeps its stamp. Capped counts 120
  // of its 1000 s, so 2 periods instead of 16. A start in the future counts as no time passed and
  // is reset to now. Tiny has its period raised to 1 s, so 10 s give 10 periods and not 20.
  for (const Case& c : {
           Case{"fresh", std::nullopt, 60, 0, {}, kNow, 0},
           Case{"partial", kNow - 30, 60, 0, {{0, true}}, kNow - 30, 0},
           Case{"capped", kNow - 1000, 60, 120, {{2, true}}, kNow, 0},
           Case{"future", kNow + 500, 60, 0, {{0, true}}, kNow, 1},
           Case{"tiny", kNow - 10, 0.5f, 0, {{10, true}}, kNow, 1},
       }) {
    SCOPED_TRACE(c.name);
    if (c.start) stored[c.name] = *c.start;
    // Clears the earlier rows' warnings, so the count below belongs to this case alone.
    logs.Clear();
    std::vector<OfflineCall> calls;
    CountDownManager::AddOffline(c.name, c.period, c.maxOffline, nullptr,
                                 [&](CountDown&, int periods, bool atStart) {
                                   calls.push_back({periods, atStart});
                                 });
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(stored[c.name], c.storedAfter);
    EXPECT_EQ(logs.Count(LogType::Warning), static_cast<std::size_t>(c.warnings));
  }
}

TEST_F(CountDownTest, AnOfflineCountdownStampsItsStartsAndFinishes) {
  std::vector<OfflineCall> calls;
  CountDown* cd =
      CountDownManager::AddOffline("box", 2, 0, nullptr, [&](CountDown&, int periods, bool atStart) {
        calls.push_back({periods, atStart});
      });
  EXPECT_EQ(stored["box"], kNow);
  counter += 7;
  cd->Start();
  EXPECT_EQ(stored["box"], kNow + 7) << "the first start of a fresh countdown records its start";
  // Steps do not move the server clock, so the 2 s that the twenty steps stand for are added by
  // hand.
  counter += 2;
  Steps(20);
  // The false marks a period that ended while the countdown ran, as opposed to one found when it
  // was added.
  EXPECT_EQ(calls, (std::vector<OfflineCall>{{1, false}}));
  // The finish stamps its own time, 7 + 2 s after the anchoring, as the start of the next period.
  EXPECT_EQ(stored["box"], kNow + 9);
  cd->SetFinish([](CountDown&) {});
  EXPECT_EQ(logs.Count(LogType::Warning, "box"), 1u) << "an offline countdown keeps its finish";
  cd->Stop();
  counter += 100;
  cd->Start();
  EXPECT_EQ(stored["box"], kNow + 109) << "Stop makes the next start record the time again";
}

TEST_F(CountDownTest, AStoppedOrResetCountdownNeverRunsItsPendingFinish) {
  for (const bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "Reset" : "Stop");
    int finishes = 0;
    std::vector<OfflineCall> credited;
    // Each pass uses its own names. A repeated name would return the countdown of the first pass,
    // with callbacks that refer to variables that no longer exist.
    CountDown* plain =
        CountDownManager::Add(reset ? "plain-r" : "plain-s", 1, nullptr, [&](CountDown&) { ++finishes; });
    CountDown* offline = CountDownManager::AddOffline(reset ? "off-r" : "off-s", 1, 0, nullptr,
                                                      [&](CountDown&, int periods, bool atStart) {
                                                        credited.push_back({periods, atStart});
                                                      });
    for (CountDown* cd : {plain, offline}) {
      cd->SetDelayFinish(true);
      cd->Start();
    }
    Steps(10);  // both reached 0; their finish is due on the next step
    for (CountDown* cd : {plain, offline}) reset ? cd->Reset() : cd->Stop();
    // Runs well past the step on which the delayed finish was due, so a finish that was still
    // pending would show up here.
    Steps(5);
    EXPECT_EQ(finishes, 0);
    EXPECT_TRUE(credited.empty()) << "no period is credited";
    EXPECT_FALSE(plain->IsRunning());
  }
}

}  // namespace
