/*
 * Drives the open and close gates of the view model with hand-built pacing rows and a fake wall
 * clock. Both gates count their calls, so asking is not free of effects: the order of requests
 * matters and the table-driven tests build a new model for each case. The play count is different,
 * as it lives in the settings store under the scene's name and is shared by models of the same
 * scene.
 */
#include "reward/core/view_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model_support.h"
#include "platform/data/date_time.h"
#include "platform/data/settings.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

using platform::DateTime;
using platform::TimeSpan;
using reward::QnGameSceneConfig;
using reward::SceneType;

class TestModel : public reward::ViewModel<TestModel> {
 public:
  void ReqFinished(Action, Action) override {}
  void ReqStar(Action success, Action fail) override {
    // The callbacks must be in place before ReqSuccessCallback, which runs them in this same call.
    SetReqCallBack(std::move(success), std::move(fail));
    ShowView();
    ReqSuccessCallback();
  }
  void Show(std::shared_ptr<reward::SDKViewLifeListener> newListener) override {
    // The request is made only if BeginShow agrees; otherwise the call ends without effect here.
    if (BeginShow(SceneType::Slot, std::move(newListener))) ReqStar({}, {});
  }
};

// The default of -1 sets no daily cap, whereas 0 is a cap that is reached at once.
QnGameSceneConfig Pacing(int firstTimes, int lockTimes, int lockInterval, int levelMaxPerDay = -1) {
  QnGameSceneConfig row;
  row.firstTimes = firstTimes;
  row.lockTimes = lockTimes;
  row.lockInterval = lockInterval;
  row.levelMaxPerDay = levelMaxPerDay;
  return row;
}

QnGameSceneConfig Interstitials(int firstInterstitial, int screenInterstitial) {
  QnGameSceneConfig row = Pacing(0, 0, 0);
  row.firstInterstitial = firstInterstitial;
  row.screenInterstitial = screenInterstitial;
  return row;
}

class ViewModelGateTest : public ::testing::Test {
 protected:
  ViewModelGateTest() {
    platform::Settings::SetCurrent(std::make_shared<platform::Settings>(dir / "settings.db"));
    platform::WallClock::SetCurrent(clock);
    model.sceneType = SceneType::FloatBox;
  }
  // Lets go of the store before dir, where its file lies, is destroyed with the other members.
  ~ViewModelGateTest() override { platform::Settings::SetCurrent(nullptr); }

  // Declared first, so it is built before the other members and destroyed after them.
  testsupport::FreshProcessState fresh;
  testsupport::ScopedTempDir dir;
  std::shared_ptr<platform::FakeWallClock> clock = std::make_shared<platform::FakeWallClock>(
      DateTime(2026, 3, 1, 12, 0, 0, 0, platform::DateTimeKind::Utc));
  TestModel model;
};

TEST_F(ViewModelGateTest, TheOpenGateFollowsFirstTimesLockTimesAndTheTimeLock) {
  struct Request {
    double atSeconds;  // since the last close
    bool shown;
  };
  struct Case {
    const char* name;
    QnGameSceneConfig row;
    std::vector<Request> requests;
  };
  // In the first case firstTimes 2 shows the second request, even at 0 s. From then on lockTimes 2
  // asks for two requests and for more than lockInterval seconds since the close. Request 4 has
  // the count but only 20 s; the count is kept, so request 5 passes at 31 s. Showing starts the
  // count again, which stops request 6. The comparison is strict: 30 s fails and 30.5 s passes.
  const std::vector<Case> cases = {
      // Request 4 comes too soon, so request 5 tests the time again.
      {"floating-box defaults",
       Pacing(2, 2, 30),
       {{0, false}, {0, true}, {0, false}, {20, false}, {31, true}, {31, false}}},
      {"exactly the lock is too soon",
       Pacing(2, 2, 30),
       {{0, false}, {0, true}, {0, false}, {30, false}, {30.5, true}}},
      {"no first or lock counts", Pacing(0, 0, 0), {{0, false}, {0.001, true}, {0.001, true}}},
      {"first show at once", Pacing(1, 3, 0), {{0, true}, {1, false}, {1, false}, {1, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestModel fresh;
    fresh.sceneType = SceneType::FloatBox;
    fresh.sceneConfig = c.row;
    const DateTime closed = DateTime::Now();
    // Stays fixed for the whole case, so every atSeconds is measured from this one close.
    fresh.lastShowTime = closed;
    for (std::size_t i = 0; i < c.requests.size(); ++i) {
      clock->Set((closed + TimeSpan::FromSeconds(c.requests[i].atSeconds)).ToUniversalTime());
      EXPECT_EQ(fresh.IsTimeToShow(), c.requests[i].shown) << "request " << i + 1;
    }
  }
}

TEST_F(ViewModelGateTest, WithoutAPacingRowEveryRequestPassesAndNoInterstitialPlays) {
  model.lastShowTime = DateTime::Now();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(model.IsTimeToShow());
  EXPECT_FALSE(model.IsUpLimit());
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(model.IsShowInterstitialAd());
  // Without a row the gates return before counting, so both counters are still 0.
  EXPECT_EQ(model._firstSceneCloseTime, 0);
  EXPECT_EQ(model._sceneCloseTime, 0);
}

TEST_F(ViewModelGateTest, AtTheDailyCapNothingCounts) {
  struct Case {
    int levelMaxPerDay;
    int played;
    bool capped;
  };
  // The cap is reached when the plays are equal to it or above it. -1 never caps, even after 100
  // plays.
  const Case cases[] = {{3, 3, true}, {3, 4, true}, {3, 2, false}, {0, 0, true}, {-1, 100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.levelMaxPerDay) + " / " + std::to_string(c.played));
    TestModel fresh;
    fresh.sceneType = SceneType::Slot;
    fresh.sceneConfig = Pacing(0, 0, 0, c.levelMaxPerDay);
    fresh.SetCurrentLevel(c.played);
    EXPECT_EQ(fresh.IsUpLimit(), c.capped);
    EXPECT_EQ(fresh.GetSpinStatus(), c.capped ? 3 : 2);
    EXPECT_EQ(fresh.IsTimeToShow(), !c.capped);
    // A capped request is refused before it is counted, so it does not use up the opening count.
    EXPECT_EQ(fresh._firstOpenTimes, c.capped ? 0 : 1);
  }
}

TEST_F(ViewModelGateTest, TheCloseGatePlaysTheFirstAndThenEveryNthInterstitial) {
  struct Case {
    int firstInterstitial;
    int screenInterstitial;
    std::vector<bool> closes;
  };
  // With 2 and 3 the second close plays, then every third one after it: closes 5 and 8. A second
  // number of 0 means no repeats after the first. A first number of 0 skips the first stage, so 0
  // and 2 play at closes 2 and 4.
  const Case cases[] = {
      {2, 3, {false, true, false, false, true, false, false, true}},
      {0, 0, {false, false, false, false, false}},
      {1, 0, {true, false, false, false}},
      {0, 2, {false, true, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.firstInterstitial) + "/" + std::to_string(c.screenInterstitial));
    TestModel fresh;
    fresh.sceneConfig = Interstitials(c.firstInterstitial, c.screenInterstitial);
    std::vector<bool> got;
    for (std::size_t i = 0; i < c.closes.size(); ++i) got.push_back(fresh.IsShowInterstitialAd());
    EXPECT_EQ(got, c.closes);
  }
}

TEST_F(ViewModelGateTest, EachSceneKeepsItsOwnStoredPlayCount) {
  model.SetCurrentLevel(4);
  // The fallback of -1 tells a missing key apart from a stored 0.
  EXPECT_EQ(platform::Settings::Current().GetInt(reward::PlayCountKey("FloatBox"), -1), 4);
  EXPECT_EQ(reward::PlayCountKey("NewLuckyWheel"), "reward.playCount.NewLuckyWheel");
  // The key follows sceneType at the time of each call, so changing the scene changes the count
  // that is read and not the stored values.
  model.sceneType = SceneType::Slot;
  EXPECT_EQ(model.currentLevel(), 0);
  model.sceneType = SceneType::FloatBox;
  EXPECT_EQ(model.currentLevel(), 4);
}

TEST_F(ViewModelGateTest, TheRequestCallbacksAreOptional) {
  int successes = 0;
  model.SetReqCallBack([&] { ++successes; }, {});
  model.ReqSuccessCallback();
  // The failure callback is empty, and calling it must do nothing rather than throw.
  model.ReqFailCallback();
  EXPECT_EQ(successes, 1);
  // Setting empty callbacks replaces the earlier pair, so the counter stays at 1.
  model.SetReqCallBack({}, {});
  model.ReqSuccessCallback();
  EXPECT_EQ(successes, 1);
}

TEST_F(ViewModelGateTest, TheRequestBodyNamesTheScenesGameCode) {
  model.sceneType = SceneType::FloatBox;
  // The code sent is looked up for the scene and may differ from the scene's own name, as both
  // cases show.
  EXPECT_EQ(model.GetReqParam(), R"({"gameCode":"Openbox__float"})");
  model.sceneType = SceneType::ScratchCard;
  EXPECT_EQ(model.GetReqParam(), R"({"gameCode":"LuckyScratch"})");
}

TEST_F(ViewModelGateTest, TheInstanceIsOnePerProcess) {
  TestModel& first = TestModel::Instance();
  first._OpenTimes = 7;
  EXPECT_EQ(&TestModel::Instance(), &first);
  platform::ProcessState::ResetAll();
  // Fetched again and not read through first, which refers to the instance from before the reset;
  // the 7 written there must not reappear.
  EXPECT_EQ(TestModel::Instance()._OpenTimes, 0);
}

}  // namespace
