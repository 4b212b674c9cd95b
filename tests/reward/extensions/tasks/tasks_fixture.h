#pragma once
// The bonus pool and the new lucky wheel on their shipped templates against the in-process
// stand-in: the pool's, the wheel's, the withdrawal's and the rebate's endpoints, the task
// features installed, an account in a currency that is not the card's, and helpers that open and
// find the screens.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/files.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/extensions/extension_fixture.h"
#include "reward/extensions/tasks/install.h"
#include "standin/bonus_pool_endpoints.h"
#include "standin/config_endpoints.h"
#include "standin/new_wheel_endpoints.h"
#include "standin/rebate_endpoints.h"
#include "standin/withdraw_endpoints.h"

namespace taskstest {

class TasksTest : public exttest::ExtensionTest {
 protected:
  TasksTest()
      : ExtensionTest({standin::InstallConfigEndpoints, standin::InstallBonusPoolEndpoints,
                       standin::InstallNewWheelEndpoints, standin::InstallWithdrawEndpoints,
                       standin::InstallRebateEndpoints}) {
    reward::tasks::Install();
    for (const char* dir : {"reward/art", "reward/anim"}) {
      for (const auto& file : std::filesystem::directory_iterator(viewtest::Shipped(dir)))
        Copy(std::string(dir) + "/" + file.path().filename().string());
    }
    for (const char* path :
         {"reward/extends/QnBonusPoolView.json", "reward/extends/QnBonusPoolRecordView.json",
          "reward/extends/QnBonusPoolRuleView.json", "reward/extends/QnNewWheelView.json",
          "locale/OvLanguages.json"})
      Copy(path);
    ExtendsRow(reward::ExtendsSceneType::BonusPool, "reward/extends/QnBonusPoolView");
    ExtendsRow(reward::ExtendsSceneType::BonusPoolRecord, "reward/extends/QnBonusPoolRecordView");
    ExtendsRow(reward::ExtendsSceneType::DailyBonusRecord, "reward/extends/QnBonusPoolRecordView");
    ExtendsRow(reward::ExtendsSceneType::BonusPoolRule, "reward/extends/QnBonusPoolRuleView");
    ExtendsRow(reward::ExtendsSceneType::NewLuckyWheel, "reward/extends/QnNewWheelView");
    Login({&reward::GameScenesMap::bonus_pool});
  }
  void Copy(const std::string& path) {
    assets.Write(path, platform::Files::ReadText(viewtest::Shipped(path)).value_or(""));
  }
  // A login with these switches, in a currency whose records open the record page.
  void Login(std::initializer_list<std::int32_t reward::GameScenesMap::*> on, std::int32_t balance = 1) {
    Switches(on);
    reward::FrameConst::loginInfo->configDto.gameScenesMap.Balance = balance;
    reward::FrameConst::loginInfo->accountDto.currency = "PHP";
    reward::FrameConst::loginInfo->accountDto.symbol = "P";
  }
  // The pool's record as the stand-in serves it (coin comes from the rebate's balance).
  void Pool(nlohmann::json record) {
    SetState("bonus_pool", {{"record", std::move(record)}, {"users", nlohmann::json::object()}});
  }
  template <class View>
  View* Shown(reward::ExtendsSceneType type) {
    platform::GameObject* go = Manager().GetExtendsView(type);
    return go && go->activeInHierarchy() ? go->GetComponent<View>() : nullptr;
  }
  static std::string TextOf(const platform::Ref<platform::Text>& text) {
    return text ? text->text() : "<none>";
  }
  static bool Active(const platform::Ref<platform::Button>& b) { return b && b->gameObject().activeSelf(); }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }
};

}  // namespace taskstest
