/*
 * Checks a score popup from ShowScore to its destruction. The fixture hands the manager a popup
 * template and sets an origin and the screen's score counter apart, so that a popup has a way to
 * fly. The flight tests then step frames and compare the running score with a Ref to the popup,
 * which turns empty once the popup is destroyed.
 */
#include "game/board/score_item.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "platform/ui/graphic.h"

using game::ScoreItem;
using namespace platform;

namespace {

// Popups of the game manager's template, flying to the score counter of an idle game screen.
class ScoreItemTest : public boardtest::BoardTest {
 protected:
  ScoreItemTest() {
    // The manager only gets a Ref to the template, so tmpl has to own it for as long as popups are
    // made.
    tmpl = GameObject::CreateDetached("ScorePopup");
    tmpl->AddComponent<ScoreItem>();
    GameObject::Create("label", &tmpl->transform())->AddComponent<Text>();
    gm = MakeManager([this](game::GameManager& m) { m.scoreText = Ref<const GameObject>(tmpl.get()); });
    screen = MakeIdleScreen();
    screen->scorePosition->SetPosition({0, 8, 0});
    origin = GameObject::Create("origin");
    origin->transform().SetPosition({-3, -4, 0});
  }

  // Steps one frame; the points it counted into the running score, 0 when none.
  int StepAndCount() {
    const std::int32_t before = gm->gameData.curScore;
    Step();
    return gm->gameData.curScore - before;
  }

  std::unique_ptr<GameObject> tmpl;
  game::GameManager* gm = nullptr;
  game::UIGame* screen = nullptr;
  GameObject* origin = nullptr;
};

TEST_F(ScoreItemTest, FliesInASecondThenCountsAFewPointsPerFrame) {
  struct Case {
    int amount;
    int countFrames;
    int step;
    int last;
  };
  // Below 300 the step is 5; from 300 on it is a hundredth of the amount, rounded down. The last
  // frame adds what is left: 299 is 59 x 5 + 4, and 1150 is 104 x 11 + 6.
  for (const Case& c : std::vector<Case>{
           {85, 17, 5, 5}, {299, 60, 5, 4}, {300, 100, 3, 3}, {505, 101, 5, 5}, {1150, 105, 11, 6}}) {
    SCOPED_TRACE(c.amount);
    gm->gameData.curScore = 0;
    screen->scoreText->SetText("");
    ScoreItem* item = ScoreItem::ShowScore(c.amount, origin->transform());
    ASSERT_NE(item, nullptr);
    Ref<GameObject> popup(&item->gameObject());
    EXPECT_EQ(popup->transform().parent(), &canvas->transform());
    EXPECT_EQ(popup->transform().position(), (Vector3{-3, -4, 0}));
    EXPECT_EQ(item->scoreText->text(), std::string(ScoreItem::kTextPrefix) + std::to_string(c.amount));
    Step(50);
    EXPECT_EQ(gm->gameData.curScore, 0);  // still flying
    EXPECT_EQ(screen->scoreText->text(), "");
    std::vector<int> adds;
    int frames = 0;
    // The limit ends the loop if a popup never goes; the longest case needs 105 counting frames
    // plus the rest of its flight.
    while (popup && frames < 400) {
      const int counted = StepAndCount();
      ++frames;
      if (counted == 0) continue;
      adds.push_back(counted);
      // The counter shows each frame's running score.
      EXPECT_EQ(screen->scoreText->text(), std::to_string(gm->gameData.curScore));
    }
    EXPECT_FALSE(popup);
    EXPECT_EQ(gm->gameData.curScore, c.amount);
    ASSERT_EQ(adds.size(), static_cast<std::size_t>(c.countFrames));
    EXPECT_EQ(adds.front(), c.step);
    EXPECT_EQ(adds.back(), c.last);
  }
}

TEST_F(ScoreItemTest, APopupWhoseTargetIsGoneGoesWithoutCounting) {
  ScoreItem* item = ScoreItem::ShowScore(100, origin->transform());
  Ref<GameObject> popup(&item->gameObject());
  Destroy(&screen->scorePosition->gameObject());
  Step(3);
  EXPECT_FALSE(popup);
  EXPECT_EQ(gm->gameData.curScore, 0);
}

TEST_F(ScoreItemTest, ANegativeAmountGoesOnArrival) {
  gm->gameData.curScore = 7;
  ScoreItem* item = ScoreItem::ShowScore(-20, origin->transform());
  Ref<GameObject> popup(&item->gameObject());
  // 70 frames outlast the flight, so a wrongly counted -20 would show as a score below 7.
  Step(70);
  EXPECT_FALSE(popup);
  EXPECT_EQ(gm->gameData.curScore, 7);
}

TEST_F(ScoreItemTest, WithoutAGameManagerNoPopupIsMade) {
  DestroyImmediate(&gm->gameObject());
  EXPECT_EQ(ScoreItem::ShowScore(10, origin->transform()), nullptr);
  EXPECT_EQ(logs.Count(LogType::Warning, "no game manager or popup template"), 1u);
}

}  // namespace
