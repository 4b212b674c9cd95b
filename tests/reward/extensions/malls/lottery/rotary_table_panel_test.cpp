// The rotary prize table on a small board built in the test: where runs land, the speed curve in
// game time, the jump toggle, retargeting, the multi-stop run, refused targets and the frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "frame/developer_mode.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/input/input_install.h"
#include "platform/platform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui.h"
#include "reward/extensions/malls/lottery/rotary_table_panel.h"
#include "support/engine_fixture.h"

namespace {

using reward::RotaryCell;
using reward::RotaryTablePanel;

class RotaryTableTest : public testsupport::EngineTest {
 protected:
  // A board of `count` cells, each with one light and one landing effect; `bare` cells have no
  // cell component.
  void Build(int count, std::vector<int> bare = {}) {
    platform::RegisterPlatformTypes();
    platform::InstallInput(engine);
    platform::Ui::Install(engine);
    platform::GameObject* board = platform::GameObject::Create("Board");
    platform::GameObject* ring = platform::GameObject::Create("Ring", &board->transform());
    for (int i = 0; i < count; ++i) {
      platform::GameObject* cell =
          platform::GameObject::Create("Cell" + std::to_string(i), &ring->transform());
      if (std::find(bare.begin(), bare.end(), i) != bare.end()) {
        cellComponents.push_back(nullptr);
        continue;
      }
      auto* c = cell->AddComponent<RotaryCell>();
      platform::GameObject* turn = platform::GameObject::Create("turn", &cell->transform());
      platform::GameObject* select = platform::GameObject::Create("select", &cell->transform());
      turn->SetActive(false);
      select->SetActive(false);
      c->turnEff.emplace_back(&turn->transform());
      c->seletEff.emplace_back(&select->transform());
      cellComponents.push_back(c);
    }
    turnFrame = platform::GameObject::Create("TurnFrame", &board->transform());
    selectFrame = platform::GameObject::Create("SelectFrame", &board->transform());
    panel = board->AddComponent<RotaryTablePanel>();
    panel->rewardImgTran = platform::Ref<platform::Transform>(&ring->transform());
    panel->eff_TurnFrame = platform::Ref<platform::Transform>(&turnFrame->transform());
    panel->eff_SelectFrame = platform::Ref<platform::Transform>(&selectFrame->transform());
    Step(1);  // Start collects the cells
    panel->SetPlayingAction(
        [this](bool on) { actions.push_back(std::string("single ") + (on ? "on" : "off")); },
        [this](bool on) { actions.push_back(std::string("three ") + (on ? "on" : "off")); });
  }
  void AddJumpToggle(bool on) {
    platform::GameObject* go = platform::GameObject::Create("Jump");
    toggle = go->AddComponent<platform::Toggle>();
    toggle->SetIsOnWithoutNotify(on);
    panel->jumpTgl = platform::Ref<platform::Toggle>(toggle);
  }
  bool Selected(int i) const {
    return cellComponents[i] && cellComponents[i]->seletEff[0]->gameObject().activeSelf();
  }
  bool Lit(int i) const {
    return cellComponents[i] && cellComponents[i]->turnEff[0]->gameObject().activeSelf();
  }
  // Frames until the run has landed, at most `limit`; nullopt when it did not.
  std::optional<int> FramesToLand(int limit = 60 * 20) {
    for (int frame = 1; frame <= limit; ++frame) {
      Step(1);
      if (panel->DrawEnd()) return frame;
    }
    return std::nullopt;
  }

  RotaryTablePanel* panel = nullptr;
  std::vector<RotaryCell*> cellComponents;
  platform::GameObject* turnFrame = nullptr;
  platform::GameObject* selectFrame = nullptr;
  platform::Toggle* toggle = nullptr;
  std::vector<std::string> actions;
};

TEST_F(RotaryTableTest, ASingleStopRunLandsOnTheOneBasedCellAndTellsStartAndEnd) {
  Build(10);
  EXPECT_FALSE(turnFrame->activeSelf());
  EXPECT_FALSE(selectFrame->activeSelf());
  panel->OnClickDrawFun(6);
  EXPECT_TRUE(panel->IsOnClickPlaying());
  EXPECT_TRUE(turnFrame->activeSelf());
  ASSERT_TRUE(FramesToLand());
  EXPECT_EQ(panel->currentCell, 5);
  EXPECT_TRUE(Selected(5));
  EXPECT_FALSE(Lit(5));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Selected(i), i == 5) << i;
  EXPECT_FALSE(panel->IsOnClickPlaying());
  EXPECT_FALSE(turnFrame->activeSelf());
  EXPECT_TRUE(selectFrame->activeSelf());
  EXPECT_EQ(actions, (std::vector<std::string>{"single on", "single off"}));
  // The next start clears the landing.
  panel->OnClickDrawFun(2);
  EXPECT_FALSE(Selected(5));
  EXPECT_FALSE(selectFrame->activeSelf());
}

TEST_F(RotaryTableTest, TheSpeedCurveFallsHoldsAndRisesInGameTime) {
  Build(10);
  panel->OnClickDrawFun(1);
  std::vector<std::pair<double, float>> samples;  // (seconds since start, interval) at each change
  float last = panel->stepInterval;
  std::optional<double> winningAt;
  for (int frame = 1; frame <= 60 * 6 && !panel->DrawEnd(); ++frame) {
    Step(1);
    const double t = frame / 60.0;
    if (panel->stepInterval != last) samples.emplace_back(t, panel->stepInterval);
    last = panel->stepInterval;
    if (!winningAt && panel->DrawWinning()) winningAt = t;
  }
  ASSERT_EQ(samples.size(), 19u + 16u);
  EXPECT_NEAR(samples[18].second, 0.05f, 1e-4);
  EXPECT_NEAR(samples[18].first, 0.95, 0.1);
  EXPECT_NEAR(samples[19].first - samples[18].first, 2.05, 0.1);  // the hold, then one step up
  EXPECT_NEAR(samples.back().second, 0.37f, 1e-4);
  EXPECT_NEAR(samples.back().first, 3.75, 0.15);
  ASSERT_TRUE(winningAt);
  EXPECT_NEAR(*winningAt, 4.25, 0.2);
}

TEST_F(RotaryTableTest, TheJumpToggleLandsAtTheFirstPassAtTwoHundredthsPerCell) {
  Build(10);
  AddJumpToggle(true);
  panel->OnClickDrawFun(4);
  EXPECT_FLOAT_EQ(panel->stepInterval, 0.02f);
  EXPECT_TRUE(panel->DrawWinning());
  // At 1/60 s a frame the light steps every second frame: cells 0, 1, 2, 3.
  const std::optional<int> frames = FramesToLand();
  ASSERT_TRUE(frames);
  EXPECT_EQ(*frames, 8);
  EXPECT_TRUE(Selected(3));
}

TEST_F(RotaryTableTest, AStartDuringARunRetargetsWithoutASecondRun) {
  Build(10);
  panel->OnClickDrawFun(6);
  Step(120);
  ASSERT_TRUE(panel->IsOnClickPlaying());
  panel->OnClickDrawFun(9);
  EXPECT_EQ(panel->currentCell, -1);
  EXPECT_EQ(panel->targetCell, 8);
  panel->RePrepare();  // does nothing while the run plays
  EXPECT_TRUE(panel->IsOnClickPlaying());
  ASSERT_TRUE(FramesToLand());
  EXPECT_TRUE(Selected(8));
  EXPECT_FALSE(Selected(5));
  EXPECT_EQ(actions, (std::vector<std::string>{"single on", "single off"}));
}

TEST_F(RotaryTableTest, TheMultiStopRunLandsOnThreeCellsAndKeepsTheirMarks) {
  Build(10);
  AddJumpToggle(true);
  panel->OnClickDrawFunThree();
  std::vector<int> landings;
  for (int frame = 0; frame < 600 && !panel->DrawEnd(); ++frame) {
    const std::size_t before = panel->targetQueue.size();
    Step(1);
    if (panel->targetQueue.size() < before) landings.push_back(panel->currentCell);
  }
  EXPECT_EQ(landings, (std::vector<int>{3, 7, 5}));
  EXPECT_TRUE(panel->DrawEnd());
  EXPECT_FALSE(panel->multiStop);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Selected(i), i == 3 || i == 5 || i == 7) << i;
  EXPECT_EQ(actions, (std::vector<std::string>{"three on", "three off"}));

  // Without the toggle the speed routine runs again between the stops.
  toggle->SetIsOnWithoutNotify(false);
  actions.clear();
  panel->OnClickDrawFunThree();
  std::optional<int> frames = FramesToLand(60 * 40);
  ASSERT_TRUE(frames);
  EXPECT_GT(*frames, 3 * 60 * 4);
  EXPECT_EQ(actions, (std::vector<std::string>{"three on", "three off"}));
}

TEST_F(RotaryTableTest, TargetsOutsideTheBoardAreRefused) {
  Build(6);
  struct Case {
    const char* what;
    std::function<void()> start;
  };
  const std::vector<Case> cases = {
      {"index 0", [this] { panel->OnClickDrawFun(0); }},
      {"index above the cells", [this] { panel->OnClickDrawFun(7); }},
      {"three stops on six cells", [this] { panel->OnClickDrawFunThree(); }},
      {"an empty queue", [this] { panel->OnClickDrawFunThree(std::queue<std::int32_t>{}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    logs.Clear();
    c.start();
    EXPECT_FALSE(panel->IsOnClickPlaying());
    EXPECT_EQ(logs.Count(platform::LogType::Error), 1u);
    EXPECT_TRUE(actions.empty());
  }
  // A refused start leaves a running one alone.
  panel->OnClickDrawFun(3);
  panel->OnClickDrawFun(9);
  EXPECT_EQ(panel->targetCell, 2);
}

TEST_F(RotaryTableTest, ACellWithoutItsComponentIsPassedOver) {
  Build(5, {1});
  AddJumpToggle(true);
  panel->OnClickDrawFun(3);
  ASSERT_TRUE(FramesToLand());
  EXPECT_TRUE(Selected(2));
}

TEST_F(RotaryTableTest, TheDeveloperKeysDoNothingWithoutTheDeveloperEntry) {
  Build(10);
  panel->OnClickDrawFun(6);
  Step(10);
  for (platform::KeyCode key : {'f', 'h'}) {
    platform::Input::Push(platform::InputEvent::Key(platform::InputEvent::Kind::KeyDown, key));
    platform::Input::Push(platform::InputEvent::Key(platform::InputEvent::Kind::KeyUp, key));
    Step(1);
  }
  EXPECT_TRUE(panel->IsOnClickPlaying());
  EXPECT_FALSE(panel->multiStop);
  EXPECT_TRUE(panel->targetQueue.empty());
}

TEST_F(RotaryTableTest, TheDeveloperKeysAnswerOnlyInTheDeveloperMode) {
  Build(10);
  auto press = [this](platform::KeyCode key) {
    platform::Input::Push(platform::InputEvent::Key(platform::InputEvent::Kind::KeyDown, key));
    Step(1);
    platform::Input::Push(platform::InputEvent::Key(platform::InputEvent::Kind::KeyUp, key));
    Step(1);
  };
  for (bool developer : {false, true}) {
    SCOPED_TRACE(developer);
    frame::DeveloperMode::SetEnabled(developer);
    actions.clear();
    // F readies an ended board again.
    panel->SetDrawEnd(true);
    press(RotaryTablePanel::kRePrepareKey);
    EXPECT_EQ(panel->DrawEnd(), !developer);
    // H starts the three-stop run.
    panel->SetDrawEnd(false);
    press(RotaryTablePanel::kDrawThreeKey);
    EXPECT_EQ(actions, developer ? std::vector<std::string>{"three on"} : std::vector<std::string>{});
    EXPECT_EQ(panel->IsOnClickPlaying(), developer);
  }
  frame::DeveloperMode::SetEnabled(false);
}

}  // namespace
