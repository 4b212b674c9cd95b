/*
 * Builds the world a daily task or invite task test runs in: art and templates are copied into the
 * test's own asset folder, each screen gets its row, and a login is set up, all in the constructor
 * and before a view can open. The helpers then let a test change the currency, make an endpoint
 * fail, and read the visible screen or toast.
 */
#pragma once
// The daily tasks and the invite task on their shipped templates against the in-process stand-in
// (their endpoints, the withdrawal's and the configuration's), with the toast and a login in a
// currency that is not the card's.
#include <filesystem>
#include <string>

#include "platform/data/files.h"
#include "platform/data/settings.h"
#include "platform/ui/graphic.h"
#include "reward/core/qn_toast_view.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/extensions/extension_fixture.h"
#include "reward/extensions/tasks/install.h"
#include "reward/extensions/tasks/task_constants.h"
#include "standin/config_endpoints.h"
#include "standin/daily_task_endpoints.h"
#include "standin/invite_task_endpoints.h"
#include "standin/withdraw_endpoints.h"

namespace taskstest {

inline constexpr const char* kPlanPath = "/main/dailyTask/info";
inline constexpr const char* kClaimPath = "/main/dailyTask/claim";
inline constexpr const char* kInvitePath = "/main/inviteTask/info";

class DailyTaskTest : public exttest::ExtensionTest {
 protected:
  DailyTaskTest()
      : ExtensionTest({standin::InstallConfigEndpoints, standin::InstallDailyTaskEndpoints,
                       standin::InstallInviteTaskEndpoints, standin::InstallWithdrawEndpoints}) {
    reward::tasks::Install();
    for (const char* dir : {"reward/art", "reward/anim"}) {
      for (const auto& file : std::filesystem::directory_iterator(viewtest::Shipped(dir))) {
        const std::string path = std::string(dir) + "/" + file.path().filename().string();
        // Images are copied as files, while the rest goes through Copy as text. copy_file does not
        // create folders, so the target folder has to exist first.
        if (file.path().extension() == ".png") {
          std::filesystem::create_directories(assets.path() / dir);
          std::filesystem::copy_file(file.path(), assets.path() / path,
                                     std::filesystem::copy_options::overwrite_existing);
        } else {
          Copy(path);
        }
      }
    }
    for (const char* path :
         {"reward/extends/QnDailyTaskView.json", "reward/extends/QnDailyTaskGuideView.json",
          "reward/extends/QnInviteTaskView.json", "reward/views/QnToastView.json", "locale/OvLanguages.json"})
      Copy(path);
    ExtendsRow(reward::ExtendsSceneType::DailyTask, "reward/extends/QnDailyTaskView");
    ExtendsRow(reward::ExtendsSceneType::DailyTaskGuide, "reward/extends/QnDailyTaskGuideView");
    ExtendsRow(reward::ExtendsSceneType::InviteTask, "reward/extends/QnInviteTaskView");
    SceneRow(reward::SceneType::Toast, "reward/views/QnToastView", reward::ShowType::Top);
    Login("PHP");
    // The stored flags are removed so that a credit guide shown in an earlier test does not count
    // as seen in the next one.
    platform::Settings::Current().DeleteKey(reward::tasks::kDailyTaskCreditGuideKey);
    platform::Settings::Current().DeleteKey(reward::tasks::kInviteTaskCreditGuideKey);
  }
  void Copy(const std::string& path) {
    // A file that cannot be read is written as empty text, so a wrong path shows up later, when
    // the asset is used, and not here.
    assets.Write(path, platform::Files::ReadText(viewtest::Shipped(path)).value_or(""));
  }
  void Login(const std::string& currency) {
    Switches({&reward::GameScenesMap::invitation});
    reward::FrameConst::loginInfo->accountDto.currency = currency;
    // The symbol stays P whatever the currency, so expected amounts such as "P1" hold for each
    // login.
    reward::FrameConst::loginInfo->accountDto.symbol = "P";
  }
  template <class View>
  View* Shown(reward::ExtendsSceneType type) {
    platform::GameObject* go = Manager().GetExtendsView(type);
    // Null covers a screen that was never made as well as one that exists but is inactive, so a
    // hidden screen counts as not shown.
    return go && go->activeInHierarchy() ? go->GetComponent<View>() : nullptr;
  }
  void Fault(const char* path, const std::string& kind, int times = 0) {
    standin::FaultStep step;
    step.times = times;
    if (kind == "500") step.status = 500;
    if (kind == "malformed") step.malformed = true;
    // Unlike the other two kinds, a refusal is well-formed JSON whose code reports the failure,
    // and the status is left alone.
    if (kind == "refused") step.body = R"({"code":7,"msg":"busy"})";
    backend->SetFault(path, step);
  }
  static std::string ToastText() {
    reward::QnToastView* toast = reward::QnToastView::Instance();
    return toast && toast->gameObject().activeInHierarchy() ? toast->contentText->text() : "<none>";
  }
  // Counts 60 frames to a second; adding 0.5 before the cast rounds to the nearest frame where
  // truncation could lose one.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }
};

}  // namespace taskstest
