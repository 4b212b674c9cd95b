/*
 * Checks the wheel in three layers: the model's decisions on when it may open and when an
 * interstitial is due, the view's arithmetic for slots and spins, and whole openings against a
 * fake backend. The model is a single shared instance, so tests set its row, counters and last
 * show time directly before asking it anything. In the full runs Show fetches the wheel, a spin
 * asks the server for the result, and the view turns to that slot, pays and counts the spin. Time
 * moves only by explicit steps or clock changes, so the waits in the tests follow the length of
 * the animations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bridge/platform_util.h"
#include "platform/data/date_time.h"
#include "platform/data/random.h"
#include "reward/core/ports.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/tasks/qn_new_wheel_item.h"
#include "reward/extensions/tasks/qn_new_wheel_model.h"
#include "reward/extensions/tasks/qn_new_wheel_view.h"
#include "reward/extensions/tasks/tasks_fixture.h"

namespace {

using reward::ExtendsSceneType;
using reward::QnGameSceneConfig;
using reward::QnNewWheelModel;
using reward::QnNewWheelView;

// A limit of -1 means no limit, for the round as for the day, so by default a row allows one spin
// an opening and any number of openings a day.
QnGameSceneConfig Row(int firstTimes, int lockTimes, int lockInterval, int perRound = 1, int perDay = -1) {
  QnGameSceneConfig row;
  row.gameCode = "LuckyWheel";
  row.firstTimes = firstTimes;
  row.lockTimes = lockTimes;
  row.lockInterval = lockInterval;
  row.levelMaxPerRound = perRound;
  row.levelMaxPerDay = perDay;
  return row;
}

// Where slot `index` of an n-slot wheel rests after a turn ending at `end`: its centre's angle from
// the pointer, in (-180, 180].
float RestOffset(std::size_t n, int index, float end) {
  // The half-sector terms cancel, so slot 0 is centred under the pointer at end 0 and slot i sits
  // i sectors further. With 8 slots, index 4 and end 180 the centre is at 180 + 4 * 45 = 360,
  // which is an offset of 0.
  const float angle = 360.0F / static_cast<float>(n);
  // fmod keeps the sign of its first argument, so the result lies between -360 and 360 and one
  // correction either way is enough.
  float centre = std::fmod(end + (static_cast<float>(index) + 0.5F) * angle - angle / 2, 360.0F);
  if (centre > 180) centre -= 360;
  if (centre <= -180) centre += 360;
  return centre;
}

class NewWheelTest : public taskstest::TasksTest {
 protected:
  NewWheelTest() { Login({&reward::GameScenesMap::new_lucky_wheel, &reward::GameScenesMap::bonus_pool}); }
  QnNewWheelModel& Model() { return QnNewWheelModel::Instance(); }
};

// In the 3/2/60 case the first opening is refused, the next two pass and the fourth is refused.
// After that 30 seconds since the last close is too soon for the interval of 60, while 61 is
// enough. A row of zeros and a missing row both let the wheel open.
TEST_F(NewWheelTest, ThePacingGateFollowsItsRowInAFreshProcess) {
  struct Case {
    const char* name;
    std::optional<QnGameSceneConfig> row;
    int currentLevel;
    // The answers of successive openings; a close (and the seconds after it) comes before an
    // opening marked with a positive number.
    std::vector<std::pair<bool, int>> steps;
  };
  const std::vector<Case> cases = {
      {"3/2/60", Row(3, 2, 60), 0, {{false, 0}, {true, 0}, {true, 0}, {false, 0}, {false, 30}, {true, 61}}},
      {"built-in row",
       QnGameSceneConfig{std::nullopt, 0, 0, 0, 1, -1, 0, 0, 0},
       0,
       {{true, 0}, {true, 1}, {true, 1}, {true, 1}}},
      {"no row", std::nullopt, 0, {{true, 0}, {true, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QnNewWheelModel& model = Model();
    // The model outlives each case, so its counters and last show time are cleared by hand to
    // match a process that has just started.
    model._firstOpenTimes = 0;
    model._OpenTimes = 0;
    model.lastShowTime.reset();
    model.sceneConfig = c.row;
    model.SetCurrentLevel(c.currentLevel);
    int i = 0;
    for (auto [expected, wait] : c.steps) {
      SCOPED_TRACE("opening " + std::to_string(++i));
      if (wait > 0) {
        // The close is stamped before the clock moves; in the other order no time would have
        // passed since it.
        model.lastShowTime = platform::DateTime::Now();
        AdvanceClock(wait * 1000LL);
      }
      EXPECT_EQ(model.IsTimeToShow(), expected);
    }
  }
}

// A cap of 0 refuses at once and leaves both opening counters untouched. With a cap of 2 the
// current level of 2 has used up the day, until DailyReset puts the level back to 0.
TEST_F(NewWheelTest, TheDailyCapRefusesWithoutCountingAndOnlyTheResetClearsIt) {
  Model().sceneConfig = Row(0, 0, 0, 1, 0);
  EXPECT_FALSE(Model().IsTimeToShow());
  EXPECT_EQ(Model()._firstOpenTimes, 0);
  EXPECT_EQ(Model()._OpenTimes, 0);
  Model().sceneConfig = Row(0, 0, 0, 1, 2);
  Model().SetCurrentLevel(2);
  EXPECT_FALSE(Model().IsTimeToShow());
  reward::ports::DailyReset.Invoke();
  EXPECT_EQ(Model().currentLevel(), 0);
  EXPECT_TRUE(Model().IsTimeToShow());
}

// Each call counts as one close. The first ad comes at close 2 and then one every 3 closes, so 2,
// 5 and 8 out of nine. Without a row there is no ad.
TEST_F(NewWheelTest, InterstitialsComeAtTheFirstCloseAndThenEveryFewCloses) {
  QnGameSceneConfig row = Row(0, 0, 0);
  row.firstInterstitial = 2;
  row.screenInterstitial = 3;
  Model().sceneConfig = row;
  std::vector<int> asked;
  for (int close = 1; close <= 9; ++close)
    if (Model().IsShowInterstitialAd()) asked.push_back(close);
  EXPECT_EQ(asked, (std::vector<int>{2, 5, 8}));
  Model().sceneConfig.reset();
  EXPECT_FALSE(Model().IsShowInterstitialAd());
}

TEST_F(NewWheelTest, EverySlotComesToRestInsideItsSectorUnderThePointer) {
  struct Case {
    std::size_t n;
    float angle;
    float scale;
    int jitter;
  };
  // The sector is 360 / n and the scale is that angle over 60. The jitter is half the sector less
  // 2 degrees, cut to a whole number: for 8 slots 22.5 - 2 = 20.5 gives 20, and for 90 slots 2 - 2
  // gives 0.
  const std::vector<Case> cases = {
      {8, 45, 0.75F, 20}, {12, 30, 0.5F, 13}, {6, 60, 1, 28}, {90, 4, 4.0F / 60, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " slots");
    const QnNewWheelView::Geometry g = QnNewWheelView::GeometryOf(c.n);
    EXPECT_FLOAT_EQ(g.angle, c.angle);
    EXPECT_FLOAT_EQ(g.scale, c.scale);
    EXPECT_EQ(g.jitterMin, -c.jitter);
    EXPECT_EQ(g.jitterMax, c.jitter);
    for (int index = 0; index < static_cast<int>(c.n); ++index) {
      // The two extremes and the middle are enough, since the offset grows evenly with the jitter.
      for (int jitter : {g.jitterMin, 0, g.jitterMax}) {
        const float offset = RestOffset(c.n, index, QnNewWheelView::TurnEnd(g.angle, index, jitter));
        // The comparison is strict, because a rest exactly on the border would belong to two
        // slots.
        EXPECT_LT(std::fabs(offset), g.angle / 2) << "index " << index << " jitter " << jitter;
      }
    }
  }
}

// The allowance is the smaller of the round limit and what is left of the day: a round of 3 with 4
// of 5 used gives 1. It does not go below 0 when today's count is past the cap, as with 7 of 3,
// and is 999 when neither limit is set.
TEST_F(NewWheelTest, AnOpeningAllowsWhatTheRoundAndTheDayLeave) {
  struct Case {
    int perRound;
    int perDay;
    int today;
    int allowed;
  };
  const std::vector<Case> cases = {{1, -1, 0, 1}, {-1, 5, 4, 1}, {-1, -1, 0, 999},
                                   {3, 5, 4, 1},  {0, -1, 0, 0}, {2, 3, 7, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(QnNewWheelView::Allowance(Row(0, 0, 0, c.perRound, c.perDay), c.today), c.allowed)
        << c.perRound << "/" << c.perDay << " with " << c.today << " today";
  }
}

TEST_F(NewWheelTest, ASpinLandsOnTheServersSlotPaysAndTheOneSpinOpeningClosesItself) {
  SetState("rebate", {{"signSecret", ""},
                      {"stampWindowSeconds", 1000000000},
                      {"addCoin", 0},
                      {"addBonus", 0},
                      {"users", nlohmann::json::object()}});
  // The server is told to pick slot 105, which this wheel holds at index 4; the view has to find
  // that index from the reply.
  backend->WithState([](standin::State& state) { state["new_wheel"]["fixedSlot"] = 105; });
  std::vector<double> balances;
  // Declared after the vector, so the connection is destroyed first and its handler never refers
  // to a vector that is gone.
  platform::ScopedConnection balance = reward::UserScoreInfo::balanceChanged.Connect(
      [&balances](double coin, double) { balances.push_back(coin); });
  // With isPlay set the opening spins by itself: nothing here presses play, yet the view is locked
  // once it has loaded.
  QnNewWheelModel::Instance().isPlay = true;
  QnNewWheelModel::Instance().Show(Listener("wheel"));
  Settle();
  QnNewWheelView* view = Shown<QnNewWheelView>(ExtendsSceneType::NewLuckyWheel);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->items.size(), 8u);
  EXPECT_TRUE(view->isLockView);
  Settle();
  // By now the turn has come to rest, but the view is still open, so its angle can be read. The
  // later 1.5 seconds cover the closing.
  StepSeconds(4.2f);
  EXPECT_EQ(view->awardIndex, 4);
  const float rest = view->itemParent->localEulerAngles().z;
  // 22.5 is half of a 45 degree sector, so the pointer is inside slot 4.
  EXPECT_LT(std::fabs(RestOffset(8, 4, rest)), 22.5F);
  StepSeconds(1.5f);
  EXPECT_EQ(QnNewWheelModel::Instance().currentLevel(), 1);
  // One entry means that the balance changed once, so the award was not announced twice.
  EXPECT_EQ(balances, (std::vector<double>{1000}));
  EXPECT_EQ(backend->StateCopy()["rebate"]["users"]["dev-1"]["coins"], 1000);
  EXPECT_FALSE(Shown<QnNewWheelView>(ExtendsSceneType::NewLuckyWheel)) << "the one allowed spin closes it";
}

TEST_F(NewWheelTest, FailedOrUnmatchedResultsLayTheWheelOutAgainWithoutASecondSet) {
  backend->WithState([](standin::State& state) {
    // One reply is used up per spin: first a success naming a slot the wheel does not have, then a
    // plain failure.
    state["new_wheel"]["resultReplies"] =
        nlohmann::json::array({nlohmann::json{{"code", 0}, {"data", {{"wheelId", 999}, {"addCoin", 5}}}},
                               nlohmann::json{{"code", 4}, {"msg", "no"}}});
  });
  QnNewWheelModel::Instance().Show(nullptr);
  Settle();
  QnNewWheelView* view = Shown<QnNewWheelView>(ExtendsSceneType::NewLuckyWheel);
  ASSERT_TRUE(view);
  for (int spin = 0; spin < 2; ++spin) {
    // GameStart is called directly, so no video stands between the test and the result request.
    view->GameStart();
    Settle();
    Step();
    EXPECT_FALSE(view->isLockView);
    EXPECT_EQ(view->items.size(), 8u);
    // A second set of slots would make 17 children. The count of 9 shows that the old ones were
    // removed or reused.
    EXPECT_EQ(view->itemParent->childCount(), 9) << "eight slots and the texts' holder";
  }
  EXPECT_EQ(QnNewWheelModel::Instance().currentLevel(), 0);
}

TEST_F(NewWheelTest, ASlotTypeWithoutAnIconShowsNoneAndBadWheelsAreRefused) {
  backend->WithState([](standin::State& state) {
    state["new_wheel"]["replies"] = nlohmann::json::array(
        {nlohmann::json{{"code", 0}, {"data", {{"id", 1}, {"wheelRewards", nlohmann::json::array()}}}}});
  });
  // The reply has the success code but no rewards, and a wheel without slots is answered with
  // OnFail.
  QnNewWheelModel::Instance().Show(Listener("empty"));
  Settle();
  EXPECT_EQ(Calls(), (viewtest::Trace{"empty OnFail "}));
  QnNewWheelModel::Instance().ItemConfig.wheelRewards = {reward::QnNewWheelInfo{1, "", 0.1, 9, 1}};
  platform::GameObject* go = platform::GameObject::Create("slot", uiRoot, true);
  platform::GameObject* icon = platform::GameObject::Create("icon", &go->transform(), true);
  auto* item = go->AddComponent<reward::QnNewWheelItem>();
  item->iconImage = icon->AddComponent<platform::Image>();
  // The item is built by hand with just its icon assigned, so Layout is tried here without a view
  // around it.
  item->Layout(45, 0, reward::QnNewWheelInfo{1, "", 0.1, 9, 1});
  EXPECT_FALSE(item->iconImage->enabled());
}

TEST_F(NewWheelTest, TheCloseButtonIsInertWhileLocked) {
  QnNewWheelModel::Instance().Show(nullptr);
  Settle();
  QnNewWheelView* view = Shown<QnNewWheelView>(ExtendsSceneType::NewLuckyWheel);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->backBtn->transform().localScale().x, 0);
  view->isLockView = true;
  // A locked view ignores the close, which keeps a spin from losing its screen before it is paid.
  view->CloseView(true);
  Step();
  EXPECT_TRUE(Shown<QnNewWheelView>(ExtendsSceneType::NewLuckyWheel));
  view->isLockView = false;
  // The button starts at scale 0 and has grown to full size by this time.
  StepSeconds(3.6f);
  EXPECT_FLOAT_EQ(view->backBtn->transform().localScale().x, 1);
  view->CloseView(true);
  Step();
  EXPECT_FALSE(Shown<QnNewWheelView>(ExtendsSceneType::NewLuckyWheel));
  // Closing stamps the time from which the pacing gate measures its interval.
  EXPECT_TRUE(QnNewWheelModel::Instance().lastShowTime.has_value());
}

// Every rewarded video answers at once with the scripted events.
class ScriptedAds : public viewtest::FakeDevice {
 public:
  using FakeDevice::FakeDevice;
  void PlayAd(const std::string& placement, const std::string& type, const std::string&,
              bridge::TextAction callback) override {
    plays.push_back(placement + " " + type);
    // The events run inside PlayAd, before it returns, so the view sees the whole sequence in one
    // call.
    for (const std::string& e : events) callback(e);
  }
  std::vector<std::string> events;
  std::vector<std::string> plays;
};

// A spin follows rewardFinish alone. A close without it, a failed load and a reached limit all
// send no rebate request and unlock the wheel.
TEST_F(NewWheelTest, ASpinNeedsAWatchedVideoAndAnyOtherAnswerUnlocksTheWheel) {
  struct Case {
    const char* name;
    std::vector<std::string> events;
    std::size_t spins;
  };
  const std::vector<Case> cases = {
      {"watched", {"loadShow", "rewardFinish", "close"}, 1},
      {"closed early", {"loadShow", "close"}, 0},
      {"load failed", {"loadFail"}, 0},
      {"limit reached", {"adLimit"}, 0},
  };
  // The test clock stamps the header; the rebate takes any stamp.
  backend->WithState([](standin::State& state) { state["rebate"]["stampWindowSeconds"] = 1000000000; });
  auto ads = std::make_shared<ScriptedAds>(trace);
  bridge::PlatformUtil::SetInstance(ads);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so that the count below belongs to this video alone.
    backend->ClearRequests();
    ads->events = c.events;
    QnNewWheelModel::Instance().Show(nullptr);
    Settle();
    QnNewWheelView* view = Shown<QnNewWheelView>(ExtendsSceneType::NewLuckyWheel);
    ASSERT_TRUE(view);
    // With isHideAds off, PlayClick has to go through the video before it spins.
    view->isHideAds = false;
    view->PlayClick();
    Settle();
    EXPECT_EQ(Requests("/main/ad/rebate"), c.spins);
    EXPECT_EQ(view->isLockView, c.spins == 1) << "only a spin in flight keeps the wheel locked";
    StepSeconds(6);
    // The view is looked up again because a finished spin closes it during the wait, and the old
    // pointer may then be dangling. In the cases without a spin it is still open and has to be
    // closed here.
    view = Shown<QnNewWheelView>(ExtendsSceneType::NewLuckyWheel);
    if (view) {
      view->isLockView = false;
      view->CloseView(false);
    }
    Step();
    // Closing left a time behind, which would otherwise carry over into the next case.
    QnNewWheelModel::Instance().lastShowTime.reset();
  }
  // One video per case, so no answer made the view ask for another.
  ASSERT_EQ(ads->plays.size(), cases.size());
  EXPECT_EQ(ads->plays.front().rfind("NewLuckyWheel ", 0), 0u);
}

}  // namespace
