// The daily tasks and the invite task in the program on the shipped assets, against the stand-in
// seeded from tools/data, as a new player meets them: the feature gate keeps their entrances
// closed, so the developer scene (the program's --devtools switch) opens them. A claim moves the
// bar, a reached step cashes out through the withdrawal screen, the invitation task opens the
// invite screen, whose close brings the daily tasks back, and the friends page on drag.
#include <gtest/gtest.h>

#include <string>

#include "app/startup.h"
#include "devtools/dev_tools_scene.h"
#include "frame/developer_mode.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_util.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/qn_withdraw_view.h"
#include "reward/core/qn_scroll_grid_vertical.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/scene_type.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/extensions/tasks/line_item.h"
#include "reward/extensions/tasks/qn_daily_task_view.h"
#include "reward/extensions/tasks/qn_invite_task_view.h"
#include "reward/extensions/tasks/task_item.h"
#include "standin_program.h"

namespace {

using platform::InputEvent;
using reward::ExtendsSceneType;

template <class View>
View* Shown(ExtendsSceneType type) {
  platform::GameObject* go = reward::SDKUIManager::Instance().GetExtendsView(type);
  return go && go->activeInHierarchy() ? go->GetComponent<View>() : nullptr;
}

platform::GameObject* SceneChild(const char* root, const char* path) {
  platform::GameObject* r = platform::GameObject::Find(root);
  platform::Transform* t = r ? r->transform().Find(path) : nullptr;
  return t ? &t->gameObject() : nullptr;
}

void PressPanelKey(apptest::StandinProgram& program) {
  platform::Input::Push(InputEvent::Key(InputEvent::Kind::KeyDown, devtools::DevToolsScene::kPanelKey));
  program.session.engine.Step(1);
  platform::Input::Push(InputEvent::Key(InputEvent::Kind::KeyUp, devtools::DevToolsScene::kPanelKey));
  program.session.engine.Step(1);
}

reward::TaskItem* Row(reward::QnDailyTaskView& view, const std::string& gameCode) {
  platform::Transform* content = view.taskItemContent.Get();
  for (int i = 1; content && i < content->childCount(); ++i) {
    auto* row = content->GetChild(i)->gameObject().GetComponent<reward::TaskItem>();
    if (row && row->_info.gameCode == gameCode) return row;
  }
  return nullptr;
}

reward::LineItem* Marker(reward::QnDailyTaskView& view, int id) {
  platform::Transform* content = view.lineItemContent.Get();
  for (int i = 1; content && i < content->childCount(); ++i) {
    auto* marker = content->GetChild(i)->gameObject().GetComponent<reward::LineItem>();
    if (marker && marker->_withdrawAmount.id == id) return marker;
  }
  return nullptr;
}

platform::Vector2 ScreenOf(const platform::Transform& t, platform::Vector3 local = {}) {
  return platform::RectTransformUtility::WorldToScreenPoint(reward::SDKUIManager::Instance().UICamera(),
                                                            t.TransformPoint(local));
}

// A finger drag up the list by `rise` units, a few units per frame.
void DragUp(apptest::StandinProgram& program, const platform::Transform& list, float rise) {
  const platform::Vector3 from{0, -300, 0};
  const int steps = 30;
  platform::Input::Push(InputEvent::Pointer(InputEvent::Kind::PointerDown, 0, ScreenOf(list, from)));
  program.session.engine.Step(1);
  for (int i = 1; i <= steps; ++i) {
    const platform::Vector3 at{0, from.y + rise * static_cast<float>(i) / steps, 0};
    platform::Input::Push(InputEvent::Pointer(InputEvent::Kind::PointerMove, 0, ScreenOf(list, at)));
    program.session.engine.Step(1);
  }
  platform::Input::Push(
      InputEvent::Pointer(InputEvent::Kind::PointerUp, 0, ScreenOf(list, {0, from.y + rise, 0})));
  program.session.engine.Step(1);
}

TEST(DailyTasksViews, WithoutTheSwitchTheProgramLoadsTheGameScene) {
  apptest::StandinProgram program;
  ASSERT_TRUE(program.session.started);
  program.session.engine.Step(2);
  EXPECT_TRUE(platform::GameObject::Find("Game"));
  EXPECT_FALSE(platform::GameObject::Find("DevTools"));
  EXPECT_FALSE(frame::DeveloperMode::Enabled()) << "the developer keys stay silent";
}

TEST(DailyTasksViews, TheDeveloperSceneOpensTheDailyTasksAndTheInviteTaskAsANewPlayerMeetsThem) {
  apptest::StandinProgram program({}, std::nullopt, app::StartScene::DevTools);
  ASSERT_TRUE(program.session.started);
  ASSERT_TRUE(program.started);
  program.UseStandin();
  // The test bench's login button.
  SceneChild("DevTools", "Canvas/Feature/Viewport/Content/Login")
      ->GetComponent<platform::Button>()
      ->onClick.Invoke();
  ASSERT_TRUE(program.SettleUntil([] { return reward::FrameConst::loginInfo.has_value(); }));
  EXPECT_FALSE(platform::GameObject::Find("Game")) << "the developer scene instead of the game's";
  EXPECT_TRUE(platform::GameObject::Find("QnSDKUI/QnUIRoot"));
  EXPECT_TRUE(frame::DeveloperMode::Enabled());
  EXPECT_FALSE(reward::QnSDKExtends::SceneEntrance(ExtendsSceneType::DailyTask)) << "the gate stays closed";

  // F2: the diagnostic panel with the device's second login.
  platform::GameObject* panel = SceneChild("DevTools", "Canvas/JudgePanel");
  ASSERT_NE(panel, nullptr);
  PressPanelKey(program);
  ASSERT_TRUE(panel->activeSelf());
  ASSERT_TRUE(
      program.SettleUntil([&] { return apptest::StandinProgram::TextOf(panel, "Country/Value") == "MY"; }));
  program.Settle(10);
  apptest::StandinProgram::Shot("BG_DEVTOOLS_PANEL_SHOT");
  PressPanelKey(program);
  EXPECT_FALSE(panel->activeSelf());

  // The daily tasks: the stand-in's plan.
  SceneChild("DevTools", "Canvas/DailyTaskButton")->GetComponent<platform::Button>()->onClick.Invoke();
  ASSERT_TRUE(
      program.SettleUntil([] { return Shown<reward::QnDailyTaskView>(ExtendsSceneType::DailyTask); }));
  program.Settle(20);
  reward::QnDailyTaskView* tasks = Shown<reward::QnDailyTaskView>(ExtendsSceneType::DailyTask);
  ASSERT_NE(tasks, nullptr);
  EXPECT_EQ(tasks->remainDaysText->text(), "5");
  EXPECT_EQ(tasks->taskInfo().tasks.size(), 11u);
  EXPECT_EQ(tasks->lineItemContent->childCount(), 5) << "the template and four markers";
  const float before = tasks->progress->fillAmount;
  EXPECT_NEAR(before, 0.55f, 1e-4);
  apptest::StandinProgram::Shot("BG_DAILY_TASK_SHOT");

  // A claim moves the bar.
  reward::TaskItem* level = Row(*tasks, "pass_level");
  ASSERT_NE(level, nullptr);
  level->claimBtn->onClick.Invoke();
  ASSERT_TRUE(program.SettleUntil([&] { return tasks->progress->fillAmount > before; }));
  EXPECT_NEAR(tasks->progress->fillAmount, 0.65f, 1e-4);
  EXPECT_EQ(Row(*tasks, "pass_level")->claimBtnBg->sprite(), Row(*tasks, "pass_level")->doneSprite);
  program.session.engine.Step(2);  // the redrawn markers start

  // A reached step cashes out through the withdrawal screen.
  reward::LineItem* step = Marker(*tasks, 202);
  ASSERT_NE(step, nullptr);
  ASSERT_TRUE(step->btn->gameObject().activeSelf());
  step->btn->onClick.Invoke();
  auto* withdraw = [&]() -> reward::cashout::QnWithdrawView* {
    program.Settle(20);
    platform::GameObject* go =
        reward::SDKUIManager::Instance().GetCommonView(reward::SceneCommonType::Withdraw);
    return go && go->activeInHierarchy() ? go->GetComponent<reward::cashout::QnWithdrawView>() : nullptr;
  }();
  ASSERT_NE(withdraw, nullptr) << "the e-mail withdrawal screen of the profile's currency";
  withdraw->emailInput->SetText("new.player@example.com");
  withdraw->btn_ok->onClick.Invoke();
  program.session.engine.Step(5);
  apptest::StandinProgram::Keep("BG_DAILY_TASK_CASHOUT_SHOT");
  withdraw->btn_send->onClick.Invoke();
  ASSERT_TRUE(program.SettleUntil([&] { return tasks->taskInfo().withdrawAmounts[1].status == 2; }));
  program.Settle(10);
  EXPECT_FALSE(Marker(*tasks, 202)->btn->gameObject().activeSelf());
  EXPECT_EQ(program.backend->RequestsTo("/main/withdraw/apply").size(), 1u);

  // The invitation kind's go opens the invite task; the daily tasks close under it.
  Row(*tasks, "invitation")->claimBtn->onClick.Invoke();
  ASSERT_TRUE(
      program.SettleUntil([] { return Shown<reward::QnInviteTaskView>(ExtendsSceneType::InviteTask); }));
  program.Settle(20);
  EXPECT_EQ(Shown<reward::QnDailyTaskView>(ExtendsSceneType::DailyTask), nullptr);
  reward::QnInviteTaskView* invite = Shown<reward::QnInviteTaskView>(ExtendsSceneType::InviteTask);
  ASSERT_NE(invite, nullptr);
  EXPECT_TRUE(invite->isCanWithDraw) << "12 completed of 5 with 1 taken";
  EXPECT_EQ(invite->inviteds.size(), 10u);
  program.session.engine.Step(240);  // the close button grows in after 3 s
  apptest::StandinProgram::Shot("BG_INVITE_TASK_SHOT");

  // The friends page on drag: each drag to the end asks for the next page.
  for (int drag = 0; drag < 4 && invite->inviteds.size() < 23; ++drag) {
    DragUp(program, *invite->InviteItemContent.Get(), 2500);
    program.Settle(30);
  }
  EXPECT_EQ(invite->inviteds.size(), 23u);
  EXPECT_FALSE(invite->_hasNextPage);

  // The close brings the daily tasks back from a fresh request.
  const std::size_t plans = program.Requests("/dailyTask/info");
  invite->closeBtn->onClick.Invoke();
  ASSERT_TRUE(
      program.SettleUntil([] { return Shown<reward::QnDailyTaskView>(ExtendsSceneType::DailyTask); }));
  EXPECT_EQ(program.Requests("/dailyTask/info"), plans + 1);
  program.Settle(10);
  tasks = Shown<reward::QnDailyTaskView>(ExtendsSceneType::DailyTask);
  ASSERT_NE(tasks, nullptr);
  ASSERT_EQ(tasks->taskInfo().withdrawAmounts.size(), 4u);
  EXPECT_EQ(tasks->taskInfo().withdrawAmounts[1].status, 2) << "the server marked the step withdrawn";
}

}  // namespace

// In the game the bar's own invite-task entrance opens the screen too: its switch is on in the
// stand-in's login record. The daily-task entrance stays closed by the feature gate.
TEST(DailyTasksViews, TheGameScreensInviteTaskEntranceOpensTheInviteTask) {
  apptest::StandinProgram program;
  ASSERT_TRUE(program.session.started);
  platform::Texture before;
  ASSERT_TRUE(program.session.ReachMain(before));
  program.UseStandin();
  ASSERT_TRUE(program.session.PlayFromMain(0, 0));
  program.Settle();
  reward::SDKUIManager::Instance().DestroyView(ExtendsSceneType::OnlineShopGiftSelection);
  program.Settle(10);

  platform::GameObject* invite = platform::GameObject::Find("InviteTaskEntrance");
  ASSERT_NE(invite, nullptr);
  platform::Transform* daily = invite->transform().parent()->Find("DailyTaskEntrance");
  ASSERT_NE(daily, nullptr);
  EXPECT_FALSE(daily->gameObject().activeSelf());
  // The first-time balance guide's cover lies over the bar, so the button is pressed directly.
  invite->GetComponent<platform::Button>()->onClick.Invoke();
  ASSERT_TRUE(
      program.SettleUntil([] { return Shown<reward::QnInviteTaskView>(ExtendsSceneType::InviteTask); }));
}
