#include "game/board/score_item.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/ui/graphic.h"
#include "support/engine_fixture.h"

using game::IScoreBoard;
using game::ScoreItem;
using namespace platform;

namespace {

class FakeBoard : public IScoreBoard {
 public:
  std::unique_ptr<GameObject> tmpl;
  Ref<Transform> root;
  Ref<Transform> scorePos;
  std::int64_t score = 0;
  std::vector<std::int64_t> adds;
  int refreshes = 0;
  const GameObject* ScoreTextTemplate() override { return tmpl.get(); }
  Transform* CanvasRoot() override { return root.Get(); }
  Transform* ScorePosition() override { return scorePos.Get(); }
  void AddScore(std::int64_t points) override {
    score += points;
    adds.push_back(points);
  }
  void RefreshScore() override { ++refreshes; }
};

class ScoreItemTest : public testsupport::EngineTest {
 protected:
  ScoreItemTest() {
    board->tmpl = GameObject::CreateDetached("ScorePopup");
    board->tmpl->AddComponent<ScoreItem>();
    GameObject::Create("label", &board->tmpl->transform())->AddComponent<Text>();
    board->root = Ref<Transform>(&GameObject::Create("canvasRoot")->transform());
    GameObject* target = GameObject::Create("score");
    target->transform().SetPosition({0, 8, 0});
    board->scorePos = Ref<Transform>(&target->transform());
    origin = GameObject::Create("origin");
    origin->transform().SetPosition({-3, -4, 0});
    ScoreItem::SetBoard(board);
  }
  ~ScoreItemTest() override { ScoreItem::SetBoard(nullptr); }

  std::shared_ptr<FakeBoard> board = std::make_shared<FakeBoard>();
  GameObject* origin = nullptr;
};

TEST_F(ScoreItemTest, FliesInASecondThenCountsAFewPointsPerFrame) {
  struct Case {
    int amount;
    int countFrames;
    int step;
    int last;
  };
  int refreshesBefore = 0;
  for (const Case& c : std::vector<Case>{
           {85, 17, 5, 5}, {299, 60, 5, 4}, {300, 100, 3, 3}, {505, 101, 5, 5}, {1150, 105, 11, 6}}) {
    SCOPED_TRACE(c.amount);
    board->adds.clear();
    board->score = 0;
    ScoreItem* item = ScoreItem::ShowScore(c.amount, origin->transform());
    ASSERT_NE(item, nullptr);
    Ref<GameObject> popup(&item->gameObject());
    EXPECT_EQ(popup->transform().parent(), board->root.Get());
    EXPECT_EQ(popup->transform().position(), (Vector3{-3, -4, 0}));
    EXPECT_EQ(item->scoreText->text(), std::string(ScoreItem::kTextPrefix) + std::to_string(c.amount));
    Step(50);
    EXPECT_TRUE(board->adds.empty());  // still flying
    int frames = 0;
    while (popup && frames < 400) {
      Step();
      ++frames;
    }
    EXPECT_FALSE(popup);
    EXPECT_EQ(board->score, c.amount);
    ASSERT_EQ(board->adds.size(), static_cast<std::size_t>(c.countFrames));
    EXPECT_EQ(board->adds.front(), c.step);
    EXPECT_EQ(board->adds.back(), c.last);
    refreshesBefore += static_cast<int>(board->adds.size());
    EXPECT_EQ(board->refreshes, refreshesBefore);  // one refresh per counting frame
  }
}

TEST_F(ScoreItemTest, APopupWhoseTargetIsGoneGoesWithoutCounting) {
  ScoreItem* item = ScoreItem::ShowScore(100, origin->transform());
  Ref<GameObject> popup(&item->gameObject());
  Destroy(&board->scorePos->gameObject());
  Step(3);
  EXPECT_FALSE(popup);
  EXPECT_TRUE(board->adds.empty());
}

TEST_F(ScoreItemTest, ANegativeAmountGoesOnArrival) {
  ScoreItem* item = ScoreItem::ShowScore(-20, origin->transform());
  Ref<GameObject> popup(&item->gameObject());
  Step(70);
  EXPECT_FALSE(popup);
  EXPECT_TRUE(board->adds.empty());
  EXPECT_EQ(board->score, 0);
}

}  // namespace
