/*
 * Tests how the Christmas model turns passed levels into shakes, fetches its configuration and
 * guards its screen. A win adds to a stored level counter; once the levels needed for one shake
 * are known, a full counter is exchanged for a shake, and while they are unknown a win starts a
 * fetch. The counters are kept in the settings and read back by a new model, so tests clear them
 * before they construct one. Scripted replies and held requests cover failed, slow and unreadable
 * configurations.
 */
#include "reward/extensions/tasks/qn_christmas_task_model.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "reward/extensions/tasks/task_constants.h"
#include "reward/extensions/tasks/tasks_fixture.h"

namespace {

using reward::QnChristmasConfigModel;
using reward::QnChristmasTaskModel;

constexpr const char* kConfigPath = "/main/client/config";

class ChristmasTaskTest : public taskstest::TasksTest {
 protected:
  ChristmasTaskTest() { Login({&reward::GameScenesMap::christmas}); }
  // Has to run before a model is constructed, because a new model takes its counters from these
  // keys.
  void ClearCounters() {
    for (std::string_view key :
         {reward::tasks::kChristmasLevelKey, reward::tasks::kChristmasCurrentLevelKey,
          reward::tasks::kChristmasCanShakeTimesKey, reward::tasks::kChristmasHasShakeTimesKey})
      platform::Settings::Current().DeleteKey(key);
  }
  // Replaces the entire stored tree configuration, so the caller gives each field it needs.
  void Tree(nlohmann::json config) {
    backend->WithState([&](standin::State& state) { state["christmas"]["config"] = std::move(config); });
  }
  // Returns once a request is held, or after 400 waits of 5 ms, about two seconds, so a request
  // that never arrives cannot block the test.
  void WaitForHanging() {
    for (int i = 0; i < 400 && backend->Hanging() == 0; ++i) {
      Step();
      platform::Http::Current().Wait(std::chrono::milliseconds(5));
    }
  }
};

TEST_F(ChristmasTaskTest, PassedLevelsTurnIntoShakes) {
  struct Case {
    const char* name;
    bool on;
    std::optional<int> storedLevel;  // none: still unknown (-1)
    std::optional<int> faultStatus;
    int wins;
    int shakes;
    int currentLevel;
    std::size_t fetches;
    int levelAfter;
  };
  // The level is the number of wins for one shake. At level 2, five wins give shakes at the second
  // and fourth and leave 1 over; at level 0 each win gives one. With the level unknown, the first
  // win fetches it and stays at 1 of 2, while a failing fetch is tried again at the next win, so
  // two wins send two requests.
  const std::vector<Case> cases = {
      {"unknown level, first win fetches level 2", true, std::nullopt, std::nullopt, 1, 0, 1, 1, 2},
      {"unknown level, a failed fetch only counts", true, std::nullopt, 500, 2, 0, 2, 2, -1},
      {"level 2: one shake every second level", true, 2, std::nullopt, 5, 2, 1, 0, 2},
      {"level 0: a shake every level", true, 0, std::nullopt, 3, 3, 0, 0, 0},
      {"switch off: nothing counts", false, 2, std::nullopt, 4, 0, 0, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearCounters();
    backend->ClearFaults();
    backend->ClearRequests();
    if (c.faultStatus) {
      standin::FaultStep down;
      down.status = *c.faultStatus;
      backend->SetFault(kConfigPath, down);
    }
    if (c.on) {
      Login({&reward::GameScenesMap::christmas});
    } else {
      Login({});
    }
    QnChristmasTaskModel model;
    if (c.storedLevel) model.SetLevel(*c.storedLevel);
    for (int i = 0; i < c.wins; ++i) {
      model.AddChristmasTaskLevel();
      // Finishes the fetch before the next win, so each win meets a model that is not loading.
      Settle();
    }
    EXPECT_EQ(model.CanShakeTimes(), c.shakes);
    EXPECT_EQ(model.currentLevel(), c.currentLevel);
    EXPECT_EQ(Requests(kConfigPath), c.fetches);
    // The flag has to be cleared after a failure too, otherwise the second win would not send its
    // own request.
    EXPECT_FALSE(model.isLoading);
    // A fresh model reads the same counters back.
    QnChristmasTaskModel fresh;
    EXPECT_EQ(fresh.level(), c.levelAfter);
    EXPECT_EQ(fresh.CanShakeTimes(), c.shakes);
    EXPECT_EQ(fresh.currentLevel(), c.currentLevel);
  }
}

// Wins made while the request is held are counted but send nothing more. When level 2 arrives, the
// counter of 3 is enough for one shake and goes back to 0; the third win is not carried over.
TEST_F(ChristmasTaskTest, ThreeWinsDuringOneSlowFetchGrantOneShake) {
  ClearCounters();
  standin::FaultStep hang;
  hang.hang = true;
  backend->SetFault(kConfigPath, hang);
  QnChristmasTaskModel model;
  model.AddChristmasTaskLevel();
  // Makes sure the request is really under way before the next wins, so they fall into the loading
  // time.
  WaitForHanging();
  model.AddChristmasTaskLevel();
  model.AddChristmasTaskLevel();
  EXPECT_EQ(model.currentLevel(), 3);
  EXPECT_TRUE(model.isLoading);
  backend->ClearFaults();
  backend->ReleaseAll();
  Settle();
  EXPECT_EQ(Requests(kConfigPath), 1u);
  EXPECT_EQ(model.CanShakeTimes(), 1);
  EXPECT_EQ(model.currentLevel(), 0);
  EXPECT_EQ(model.level(), 2);
  ASSERT_TRUE(model.Config);
  EXPECT_EQ(model.Config->Trees.size(), 3u);
}

TEST_F(ChristmasTaskTest, TheTreeIsAskedWithItsOwnBodyOnTheConfigurationPath) {
  QnChristmasTaskModel model;
  std::optional<QnChristmasConfigModel> got;
  model.ReqConfig([&got](const QnChristmasConfigModel& config) { got = config; }, nullptr);
  Settle();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->level, 2);
  // The placeholder is still in the stored title; the number of missing levels is put in when the
  // text is shown.
  EXPECT_EQ(got->title, "Pass {0} more levels to shake the tree");
  const auto sent = backend->RequestsTo(kConfigPath);
  ASSERT_EQ(sent.size(), 1u);
  // Checks the body as well as the path, since the body is what states which configuration is
  // wanted.
  EXPECT_EQ(sent[0].body, reward::tasks::kChristmasConfigBody);
}

TEST_F(ChristmasTaskTest, AnUnreadableConfigurationTakesTheFailurePathAndStoresNothing) {
  struct Case {
    const char* name;
    nlohmann::json data;
  };
  // The configuration arrives as JSON text inside the JSON reply and needs a second parse. These
  // replies all carry code 0, so the failure comes from the inner text and not from the envelope.
  const std::vector<Case> cases = {
      {"not JSON", {{"christmas", "{not json"}}},
      {"no tree member", {{"christmas", R"({"other": {"level": 4}})"}}},
      {"member not an object", {{"christmas", R"({"christmas": 4})"}}},
      {"no text at all", nlohmann::json::object()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearCounters();
    SetState("christmas",
             {{"replies", {{{"code", 0}, {"data", c.data}}}}, {"config", nlohmann::json::object()}});
    QnChristmasTaskModel model;
    std::vector<std::string> order;
    model.ReqConfig([&order](const QnChristmasConfigModel&) { order.push_back("success"); },
                    [&order](const std::string& msg) { order.push_back("fail '" + msg + "'"); });
    Settle();
    // One failure with an empty message and no success. The level stays at -1, so it still counts
    // as unknown and a later win can fetch again.
    EXPECT_EQ(order, (std::vector<std::string>{"fail ''"}));
    EXPECT_FALSE(model.Config);
    EXPECT_EQ(model.level(), -1);
  }
}

// Starting from 0, the step to 2 and the step from 1 to 3 raise the event; the drop to 1 and the
// repeated 1 do not.
TEST_F(ChristmasTaskTest, OnlyAGrowingShakeCountRaisesTheUpdate) {
  ClearCounters();
  QnChristmasTaskModel model;
  std::vector<int> raised;
  platform::ScopedConnection c = model.ShakeTimeUpdate.Connect([&raised](int n) { raised.push_back(n); });
  model.SetCanShakeTimes(2);
  model.SetCanShakeTimes(1);
  model.SetCanShakeTimes(1);
  model.SetCanShakeTimes(3);
  EXPECT_EQ(raised, (std::vector<int>{2, 3}));
}

TEST_F(ChristmasTaskTest, ShowRefusesWithTheDefaultTextWhenOffOrTheTreesAreTooFew) {
  auto listener = std::make_shared<viewtest::RecordingListener>(trace, "tree");
  Login({});
  QnChristmasTaskModel::Instance().Show(listener);
  Login({&reward::GameScenesMap::christmas});
  // Two trees are one short of the seed's three, so the fetch succeeds but the screen is refused.
  // The listener gets the same empty message as with the switch off.
  Tree({{"Trees", {{{"unlockLevel", 0}}, {{"unlockLevel", 2}}}}, {"level", 2}, {"title", "{0}"}});
  QnChristmasTaskModel::Instance().Show(listener);
  Settle();
  EXPECT_EQ(Calls(), (viewtest::Trace{"tree OnFail ", "tree OnFail "}));
  EXPECT_EQ(Requests(kConfigPath), 1u) << "switched off, nothing is fetched";
  // The refusal after a fetch also has to take the loading cover away, or it would stay over the
  // game.
  EXPECT_FALSE(LoadingShown());
}

}  // namespace
