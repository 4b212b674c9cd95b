#pragma once
// The newcomer button of the entrance bar: shown while the plan runs (state 1, switch on, time
// left) with the cash-out amount, a days-left tip in the last days and the money that can be taken
// today; it counts the plan down and ends it on the device at 0. It also copies the server's
// invitation progress into the device's invite counter.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/action.h"
#include "platform/core/scene.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/tasks/qn_newcomer_task.h"

namespace platform {
template <class T>
class Binding;
class Text;
}  // namespace platform

namespace reward {

class QnNewcomerWelfareEntrance : public platform::Component {
 public:
  static void Bind(platform::Binding<QnNewcomerWelfareEntrance>& b);

  static constexpr std::string_view kDayTipKey = "newcomer_days_left";
  static constexpr std::string_view kTaskTipKey = "newcomer_reward_tip";
  static constexpr std::string_view kTaskTipSuffix = " {0}{1}";

  // The entrance on screen; absent once it is destroyed.
  static platform::Ref<QnNewcomerWelfareEntrance> instance;

  // The stored newcomer state: 0 before the introduction, 1 while the plan runs, -1 once it ended.
  static std::int32_t NewcomerWelfareGuide();
  static void SetNewcomerWelfareGuide(std::int32_t value);

  // The button's entrance: its component, or one added when the button has none.
  static QnNewcomerWelfareEntrance& Of(platform::GameObject& button);

  platform::Ref<platform::Transform> day;
  platform::Ref<platform::Transform> des;
  platform::Ref<platform::Text> dayTxt;
  platform::Ref<platform::Text> moneyTxt;
  platform::Ref<platform::Text> desTxt;
  std::string moneyStr = "{0}{1}";
  std::int32_t tipsDay = 3;
  float _time = 0;
  float tragetTime = 0.5F;
  double updateTime = 0;
  std::int64_t dayCount = 0;
  std::optional<QnnewcomerTask> task;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void OnCloned(const platform::CloneMap&) override {
    infoToken_ = 0;
    dataToken_ = 0;
  }

  void Init() {}
  void FlushUI();
  void CheckEntrance(const QnnewcomerTask& newcomerTask);
  void RefreshData(const QnnewcomerTask& items);
  void CheckDayTips();
  void CheckTaskTips(const QnnewcomerTask& items);
  void AddData(UserScoreInfo::NewcomerWelfareTaskType taskType, std::int32_t addCount);
  // Opens the newcomer task screen.
  void OpenBonusPool();

  // The money of untaken, met tasks of the plan's days up to today.
  static double TakeableSum(const QnnewcomerTask& plan);

 private:
  void SetButtonShown(bool shown);

  platform::ActionToken infoToken_ = 0;
  platform::ActionToken dataToken_ = 0;
};

}  // namespace reward
