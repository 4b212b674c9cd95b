/*
 * Checks that creating a GameDefine brings up the frame services and then drives them once per
 * frame. Each test builds on the canvas of the board fixture, adds the component, advances frames
 * with Step and reads back shared state: engine time, the speed switches, the scheduler, panels
 * and countdowns. One test leaves the component out to show that countdowns depend on it. The last
 * builds a template from JSON instead and checks the fields that land in the components.
 */
#include "game/board/game_define.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_fixture.h"
#include "frame/count_down.h"
#include "frame/ui_coord.h"
#include "game/effects/effect_player.h"
#include "game/panels/panel_base.h"
#include "platform/core/engine.h"
#include "platform/data/template.h"
#include "platform/ui/canvas.h"

using game::GameDefine;
using namespace platform;

namespace {

class RecordingPanel : public game::PanelBase {
 public:
  std::vector<std::string>* order = nullptr;
  // Dereferences order without a check, so the vector must be assigned before the panel is
  // registered for updates.
  void Update() override { order->push_back("panel"); }
};

class GameDefineTest : public boardtest::BoardTest {
 protected:
  GameDefineTest() { canvas->AddComponent<Canvas>()->UpdateRootRect(); }
};

TEST_F(GameDefineTest, CreationStartsTheFrameServicesOnItself) {
  int configInits = 0;
  game::ports::GameConfigInit.Set([&configInits] { ++configInits; });
  // The frame rate and both switches start at values other than the expected ones, so the later
  // checks prove that creation changed them.
  Engine::Current().time().targetFrameRate = 30;
  game::GameManager::SetACC(true);
  game::GameManager::SetDEBUG(true);

  auto* def = GameObject::Create("GameDefine")->AddComponent<GameDefine>();
  EXPECT_EQ(Engine::Current().time().targetFrameRate, 60);
  EXPECT_EQ(configInits, 1);
  EXPECT_NE(frame::UICoord::GetCanvas(), nullptr);
  EXPECT_FALSE(game::GameManager::ACC());
  EXPECT_FALSE(game::GameManager::DEBUG());
  EXPECT_FLOAT_EQ(Engine::Current().time().timeScale, 1.0f);

  // The scheduler's runs live on it.
  int runs = 0;
  frame::DelayScheduler::Schedule(0.1f, [&runs] { ++runs; });
  Step(10);
  EXPECT_EQ(runs, 1);
  // This run is still pending when its host is destroyed; the count staying at 1 shows that it is
  // dropped with the object.
  frame::DelayScheduler::Schedule(0.1f, [&runs] { ++runs; });
  Destroy(&def->gameObject());
  Step(10);
  EXPECT_EQ(runs, 1);
}

TEST_F(GameDefineTest, EachFrameUpdatesThePanelsThenTheCountdowns) {
  std::vector<std::string> order;
  RecordingPanel panel;
  panel.order = &order;
  GameObject::Create("GameDefine")->AddComponent<GameDefine>();
  game::PanelManager::AddUpdate(&panel);
  frame::CountDownManager::Add("t", 0.5f, nullptr, [&order](frame::CountDown&) { order.push_back("done"); });
  frame::CountDownManager::Start("t");
  Step();
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(order.front(), "panel");
  // With the frame above this makes 41 frames, about 0.68 s, which is past the 0.5 s countdown.
  Step(40);
  EXPECT_NE(std::find(order.begin(), order.end(), "done"), order.end());
  // The panel lives on the stack, so it must leave the manager before the test returns.
  game::PanelManager::DelUpdate(&panel);
}

TEST_F(GameDefineTest, WithoutItTheCountdownsStandStill) {
  bool done = false;
  frame::CountDownManager::Add("t", 0.2f, nullptr, [&done](frame::CountDown&) { done = true; });
  frame::CountDownManager::Start("t");
  // 30 frames are 0.5 s, well past the 0.2 s countdown, so a ticking manager would have finished
  // it.
  Step(30);
  EXPECT_FALSE(done);
}

TEST_F(GameDefineTest, TemplatesCarryTheBoardComponents) {
  game::RegisterBoardComponents();
  EXPECT_TRUE(ComponentRegistry::Has("GameDefine"));
  auto doc = json::Parse(R"({"name": "Game", "components": [
      {"type": "GameManager", "fields": {"force": [3, 4], "levelsPath": "", "scoreText": "fx/Score",
                                          "bubbleBomb": "fx/Bomb", "victory": {"ref": "Win"}}}],
    "children": [{"name": "Win"},
                 {"name": "B", "components": [{"type": "Bubble", "fields": {"id": 3, "delay": 2,
                                                 "checkrotateDistance": 0.5, "radius": [60, 61], "type": 1}}]}]})");
  ASSERT_TRUE(doc);
  std::unique_ptr<GameObject> tmpl = Templates::Build(*doc, "test");
  ASSERT_NE(tmpl, nullptr);
  auto* gm = tmpl->GetComponent<game::GameManager>();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->force, (Vector2{3, 4}));
  EXPECT_EQ(gm->scoreTextPath, "fx/Score");
  EXPECT_EQ(gm->bubbleBombPath, "fx/Bomb");
  EXPECT_TRUE(gm->levelsPath.empty());
  // The reference is given by name and resolves to the child inside this same template.
  EXPECT_EQ(gm->victory.Get(), &tmpl->transform().Find("Win")->gameObject());
  auto* b = tmpl->transform().Find("B")->gameObject().GetComponent<game::Bubble>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->id, 3);
  EXPECT_FLOAT_EQ(b->delay, 2);
  EXPECT_FLOAT_EQ(b->checkrotateDistance, 0.5f);
  EXPECT_EQ(b->radius, (Vector2{60, 61}));
  EXPECT_EQ(b->type, 1);
}

}  // namespace
