#pragma once
// Newcomer welfare on its shipped templates against the in-process stand-in: the plan's, the
// withdrawal's and the configuration's endpoints, the task features installed, a login with the
// newcomer switch on in pesos, and a plan of the test's own making.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/data/files.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/double_extensions.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/extensions/extension_fixture.h"
#include "reward/extensions/tasks/install.h"
#include "reward/extensions/tasks/qn_newcomer_welfare_entrance.h"
#include "reward/extensions/tasks/qn_newcomer_welfare_model.h"
#include "reward/extensions/tasks/qn_newcomer_welfare_task_model.h"
#include "reward/extensions/tasks/qn_newcomer_welfare_task_view.h"
#include "reward/extensions/tasks/qn_newcomer_welfare_view.h"
#include "reward/extensions/tasks/task_constants.h"
#include "standin/config_endpoints.h"
#include "standin/newcomer_endpoints.h"
#include "standin/withdraw_endpoints.h"

namespace newcomertest {

using reward::ExtendsSceneType;
using reward::QnNewcomerWelfareEntrance;
using reward::QnNewcomerWelfareTaskModel;
using reward::QnNewcomerWelfareTaskView;
using reward::UserScoreInfo;

inline std::string Money(double amount) {
  return "P" + reward::DoubleExtensions::ToCurrencyString(amount, true);
}

// One task of a plan.
inline nlohmann::json Task(int id, int day, const std::string& kind, int levels, double amount, int taked = 0,
                           int currentLevel = 0) {
  // Progress towards levels comes from two places: for "invite" it is currentLevel, sent with the
  // plan, while "game_level", "ad_num" and "install" have counters kept on the client. An ad task
  // given currentLevel 99 therefore still shows the local ad count.
  return {{"id", id},
          {"day", day},
          {"gameCode", kind},
          {"levels", levels},
          {"amount", amount},
          {"taked", taked},
          {"currentLevel", currentLevel},
          {"title", kind},
          {"video", 0}};
}

class NewcomerTest : public exttest::ExtensionTest {
 protected:
  NewcomerTest()
      : ExtensionTest({standin::InstallConfigEndpoints, standin::InstallNewcomerEndpoints,
                       standin::InstallWithdrawEndpoints}) {
    reward::tasks::Install();
    for (const char* dir : {"reward/art"}) {
      for (const auto& file : std::filesystem::directory_iterator(viewtest::Shipped(dir)))
        Copy(std::string(dir) + "/" + file.path().filename().string());
    }
    for (const char* path : {"reward/extends/QnNewcomerWelfareView.json",
                             "reward/extends/QnNewcomerWelfareTaskView.json", "locale/OvLanguages.json"})
      Copy(path);
    // The rows name the templates without ".json", while the copies above need the full file name.
    ExtendsRow(ExtendsSceneType::NewcomerWelfare, "reward/extends/QnNewcomerWelfareView");
    ExtendsRow(ExtendsSceneType::NewcomerWelfareTask, "reward/extends/QnNewcomerWelfareTaskView");
    Switches({&reward::GameScenesMap::newcomer_task});
    reward::FrameConst::loginInfo->accountDto.currency = "PHP";
    reward::FrameConst::loginInfo->accountDto.symbol = "P";
  }
  void Copy(const std::string& path) {
    // A file that cannot be read is written as empty text, so a wrong path shows up only later,
    // when the template or table is used.
    assets.Write(path, platform::Files::ReadText(viewtest::Shipped(path)).value_or(""));
  }
  // The stand-in's plan.
  void Plan(const std::string& leftTime, std::vector<nlohmann::json> tasks, double amount = 2,
            double withdrawAmount = 10, int duration = 7) {
    backend->WithState([&](standin::State& s) {
      s["newcomer"]["plan"] = {{"amount", amount},     {"initAmount", 3}, {"leftTime", leftTime},
                               {"duration", duration}, {"withdraw", 0},   {"withdrawAmount", withdrawAmount},
                               {"taskList", tasks}};
      s["newcomer"]["invite"] = nullptr;
    });
  }
  // Fetches the plan into the task model; whether it arrived.
  bool Fetch() {
    // The callback writes to a local by reference, so Settle has to run before the return. With no
    // failure callback, a refused plan simply leaves ok false.
    bool ok = false;
    QnNewcomerWelfareTaskModel::ReqConfig([&ok](const reward::QnnewcomerTask&) { ok = true; }, nullptr);
    Settle();
    return ok;
  }
  std::size_t PlanRequests() const {
    return Requests("/main" + std::string(reward::tasks::kNewcomerPlanPath));
  }
  std::size_t TakeRequests() const {
    return Requests("/main" + std::string(reward::tasks::kNewcomerTakePath));
  }
  static QnNewcomerWelfareTaskView* Screen() {
    // Null also covers a view that exists but is inactive, so tests use it both to reach the
    // screen and to tell that it has closed.
    platform::GameObject* go = Manager().GetExtendsView(ExtendsSceneType::NewcomerWelfareTask);
    return go && go->activeInHierarchy() ? go->GetComponent<QnNewcomerWelfareTaskView>() : nullptr;
  }
  // Opens the task screen on the stand-in's plan.
  QnNewcomerWelfareTaskView* Open() {
    QnNewcomerWelfareTaskModel::Instance().Show(nullptr);
    Settle();
    Step(2);
    return Screen();
  }
  // An entrance on a button of its own, made active.
  QnNewcomerWelfareEntrance& MakeEntrance() {
    platform::GameObject* button = platform::GameObject::Create("NewcomerEntrance");
    button->AddComponent<platform::Button>();
    auto& entrance = *button->AddComponent<QnNewcomerWelfareEntrance>();
    // Day and Des come first because the loop below looks them up as parents.
    for (const char* child : {"Day", "Des"}) platform::GameObject::Create(child, &button->transform());
    entrance.day =
        platform::Ref<platform::Transform>(&button->transform().Find("Day")->gameObject().transform());
    entrance.des =
        platform::Ref<platform::Transform>(&button->transform().Find("Des")->gameObject().transform());
    for (const char* child : {"Day/DayTxt", "Money", "Des/DesTxt"}) {
      // "Day/DayTxt" splits at index 3 into the parent "Day" and the new child "DayTxt"; "Money"
      // has no slash and goes directly under the button.
      const std::string path(child);
      const auto slash = path.find('/');
      platform::Transform* parent =
          slash == std::string::npos ? &button->transform() : button->transform().Find(path.substr(0, slash));
      platform::GameObject::Create(slash == std::string::npos ? path : path.substr(slash + 1), parent)
          ->AddComponent<platform::Text>();
    }
    entrance.dayTxt = platform::Ref<platform::Text>(
        button->transform().Find("Day/DayTxt")->gameObject().GetComponent<platform::Text>());
    entrance.moneyTxt = platform::Ref<platform::Text>(
        button->transform().Find("Money")->gameObject().GetComponent<platform::Text>());
    entrance.desTxt = platform::Ref<platform::Text>(
        button->transform().Find("Des/DesTxt")->gameObject().GetComponent<platform::Text>());
    Step(1);
    return entrance;
  }
  // Counts 60 frames to a second and rounds to the nearest: 1.2 seconds makes 72 frames.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }
  // Looks at the object's own flag, not its parents', so a tip can count as shown inside a hidden
  // entrance.
  static bool Shown(const platform::Ref<platform::Transform>& t) { return t && t->gameObject().activeSelf(); }
  static std::int32_t Guide() { return QnNewcomerWelfareEntrance::NewcomerWelfareGuide(); }
  std::size_t Count(const std::string& line) const { return std::count(trace.begin(), trace.end(), line); }
  // Matches the start of a line, for reports whose parameters do not matter; Count needs the whole
  // line to be equal.
  bool Reported(const std::string& prefix) const {
    return std::any_of(trace.begin(), trace.end(),
                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }
};

}  // namespace newcomertest
