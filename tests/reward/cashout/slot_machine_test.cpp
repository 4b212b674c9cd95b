#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "minigames_fixture.h"
#include "platform/core/engine.h"
#include "platform/data/settings.h"
#include "reward/cashout/qn_slot_view.h"
#include "reward/cashout/scroll_machine.h"
#include "reward/cashout/slot_model.h"
#include "reward/core/sdk_gaming.h"

namespace {

using reward::SceneType;
using reward::cashout::MachineItem;
using reward::cashout::QnSlotView;
using reward::cashout::ScrollMachine;
using reward::cashout::SlotModel;

class SlotMachineTest : public minigametest::MiniGamesTest {
 protected:
  // A reel of the nine built-in awards on a linear curve.
  ScrollMachine* Reel(int index) {
    platform::GameObject* go = platform::GameObject::Create("Reel" + std::to_string(index), nullptr, true);
    platform::GameObject* item = platform::GameObject::Create("Item", &go->transform(), true);
    item->AddComponent<MachineItem>();
    item->SetActive(false);
    auto* reel = go->AddComponent<ScrollMachine>();
    reel->matchineItem = item;
    reel->curve = platform::AnimationCurve::Linear(0, 0, 1, 1);
    reel->LayoutAwards(index, SlotModel::BuiltInConfig().awards);
    return reel;
  }
  MachineItem* Symbol(ScrollMachine* reel, const std::string& id) {
    for (const auto& item : reel->machineItemList)
      if (item->data.id == id) return item.Get();
    return nullptr;
  }
  QnSlotView* Open(int perRound, int perDay = -1) {
    Pacing("Slot", perRound, perDay);
    SlotModel::Instance().Show(Listener("slot"));
    Answered();
    return ViewOf<QnSlotView>(SceneType::Slot);
  }
  void Spin(bool rewarded = true) {
    const std::size_t before = ads->answers.size();
    Click(SceneType::Slot, "Panel/PlayBtn");
    ASSERT_EQ(ads->answers.size(), before + 1);
    Answer(before, rewarded ? std::vector<std::string>{"loadShow", "rewardFinish", "close"}
                            : std::vector<std::string>{"loadShow", "close"});
  }
};

TEST_F(SlotMachineTest, TheRunBringsTheStopSymbolToTheCentreAfterFourFullCycles) {
  ScrollMachine* reel = Reel(1);
  EXPECT_FLOAT_EQ(reel->itemHeightDis, 109);
  EXPECT_FLOAT_EQ(reel->frameDis, 981);
  EXPECT_FLOAT_EQ(reel->bottomPos_y, -763);
  ASSERT_EQ(reel->machineItemList.size(), 9u);
  for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(reel->machineItemList[i]->Height(), 109.0f * (1 - i));
  struct Case {
    float height;
    float run;
  };
  for (const Case& c : std::vector<Case>{{218, 4142}, {-109, 4796}, {0, 3924}, {109, 4033}}) {
    MachineItem* stop = Symbol(reel, "5");
    stop->SetHeight(c.height);
    reel->stopId = 5;
    EXPECT_FLOAT_EQ(reel->GetTotalDis(), c.run) << c.height;
  }
}

TEST_F(SlotMachineTest, ReelsStartAThirdOfASecondApartAndEachStopsWithItsSymbolOnTheCentreLine) {
  std::vector<double> stops(3, -1);
  std::vector<ScrollMachine*> reels{Reel(1), Reel(2), Reel(3)};
  const double start = platform::Engine::Current().time().time;
  for (int i = 0; i < 3; ++i)
    reels[i]->StartScroll(7,
                          [&stops, i, start] { stops[i] = platform::Engine::Current().time().time - start; });
  Seconds(0.2);
  EXPECT_GT(reels[0]->curTime, 0);
  EXPECT_FLOAT_EQ(reels[1]->curTime, 0);
  Seconds(0.2);
  EXPECT_GT(reels[1]->curTime, 0);
  EXPECT_FLOAT_EQ(reels[2]->curTime, 0);
  Seconds(4.5);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(stops[i], 4.0 + 0.3 * i, 0.05) << i;
    EXPECT_NEAR(Symbol(reels[i], "7")->Height(), 0, 0.01) << i;
    // Every symbol is still on the reel's cycle, one pitch apart.
    for (const auto& item : reels[i]->machineItemList) {
      const double steps = (item->Height() - Symbol(reels[i], "7")->Height()) / 109.0;
      EXPECT_NEAR(steps, std::round(steps), 0.01);
    }
  }
  // A stop number the reel does not hold: one error line, and the reel stops at once.
  bool stopped = false;
  reels[0]->StartScroll(42, [&stopped] { stopped = true; });
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(logs.Contains("has no symbol 42"));
}

TEST_F(SlotMachineTest, EachSpinOfAnOpeningStopsOnTheSameSymbolAndTheCounterRunsToTheCap) {
  QnSlotView* view = Open(3);
  ASSERT_NE(view, nullptr);
  const int stop = SlotModel::Instance().awardId;
  EXPECT_GE(stop, 1);
  EXPECT_LE(stop, 9);
  for (int spin = 0; spin < 3; ++spin) {
    EXPECT_EQ(TextIn(SceneType::Slot, "Panel/Counter"), "Spins " + std::to_string(spin) + "/3") << spin;
    Spin();
    EXPECT_TRUE(view->isLockView);
    // A back press during the spin does nothing.
    Click(SceneType::Slot, "Panel/BackBtn");
    Seconds(4.7);
    ASSERT_NE(View(SceneType::Slot), nullptr);
    for (const auto& reel : {view->match1, view->match2, view->match3}) {
      for (const auto& item : reel->machineItemList) {
        if (item->data.id == std::to_string(stop)) {
          EXPECT_NEAR(item->Height(), 0, 0.01);
        }
      }
    }
    Seconds(1);
    Answered();
    EXPECT_NE(Screen(reward::SceneCommonType::RewardView), nullptr) << spin;
    Manager().DestroyView(reward::SceneCommonType::RewardView);
    Step(2);
  }
  EXPECT_EQ(View(SceneType::Slot), nullptr);
  EXPECT_EQ(SlotModel::Instance().currentLevel(), 3);
  EXPECT_EQ(ads->plays, (std::vector<std::string>{"Slot reward", "Slot reward", "Slot reward"}));
}

TEST_F(SlotMachineTest, ASingleSpinShowsTheFixedTextAnUnrewardedAdvertisementSpinsNothingAndTheCapToasts) {
  QnSlotView* view = Open(1, 1);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(TextIn(SceneType::Slot, "Panel/Counter"), std::string(QnSlotView::kSingleSpinText));
  EXPECT_TRUE(ActiveAt(SceneType::Slot, "Panel/PlayBtn/Video"));
  Spin(false);
  EXPECT_FALSE(view->isLockView);
  EXPECT_FLOAT_EQ(view->match1->curTime, 0);
  // At the daily cap a press only shows the limit toast.
  SlotModel::Instance().SetCurrentLevel(1);
  Click(SceneType::Slot, "Panel/PlayBtn");
  Step(2);
  EXPECT_EQ(ads->answers.size(), 1u);
  EXPECT_EQ(Toast(), Text(reward::QnToastView::kLimitTipsKey));
  Click(SceneType::Slot, "Panel/BackBtn");
  Step(2);
  EXPECT_EQ(View(SceneType::Slot), nullptr);
}

TEST_F(SlotMachineTest, EightQuickTapsOpenTheLogPanel) {
  QnSlotView* view = Open(1);
  ASSERT_NE(view, nullptr);
  platform::Settings::Current().SetInt(reward::SDKGaming::kLogSwitchKey, 0);
  struct Case {
    std::vector<int> gaps;  // milliseconds before each tap
    bool opens;
  };
  for (const Case& c : std::vector<Case>{{{0, 100, 100, 100, 100, 100, 100, 100}, true},
                                         {{0, 100, 100, 300, 100, 100, 100, 100}, false},
                                         {{0, 250, 250, 250, 250, 250, 250, 250}, true},
                                         {{0, 100, 100, 100, 100, 100, 100}, false}}) {
    platform::Settings::Current().SetInt(reward::SDKGaming::kLogSwitchKey, 0);
    AdvanceClock(1000);
    for (int gap : c.gaps) {
      AdvanceClock(gap);
      Click(SceneType::Slot, "Panel/DebugBtn");
    }
    EXPECT_EQ(platform::Settings::Current().GetInt(reward::SDKGaming::kLogSwitchKey), c.opens ? 1 : 0)
        << c.gaps.size() << " taps";
  }
}

}  // namespace
