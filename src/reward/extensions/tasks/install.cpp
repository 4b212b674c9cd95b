#include "reward/extensions/tasks/install.h"

#include <any>
#include <memory>
#include <optional>
#include <utility>

#include "platform/data/template.h"
#include "reward/cashout/ports.h"
#include "reward/core/ports.h"
#include "reward/extensions/tasks/novice_task_model.h"
#include "reward/extensions/tasks/qn_bonus_pool_entrance.h"
#include "reward/extensions/tasks/qn_bonus_pool_model.h"
#include "reward/extensions/tasks/qn_bonus_pool_record_model.h"
#include "reward/extensions/tasks/qn_bonus_pool_rule_model.h"
#include "reward/extensions/tasks/qn_new_wheel_model.h"

// The task features' components register themselves in their own sources; this runs them all.
BG_REGISTRARS(reward_extensions_tasks);

namespace reward::tasks {

void Install() {
  bg_registrars_reward_extensions_tasks();
  ports::ReqNewUserEnvelope.Set([](std::function<void(const QnNewUserAmount&)> success,
                                   std::function<void(std::int32_t, const std::string&)> fail) {
    NoviceTaskModel::ReqNewUserEnvelope(std::move(success), std::move(fail));
  });
  cashout::ports::NoviceTaskCommonData.Set([]() -> std::optional<QnNewUserAmount> {
    const auto* offer = std::any_cast<QnNewUserAmount>(&NoviceTaskModel::Instance().commonData);
    if (!offer) return std::nullopt;
    return *offer;
  });

  // The balance loads after login through the pool's record.
  ports::ReqBonusPool.Set([](std::function<void(const QnAdRebateCoinInfo&)> done) {
    QnBonusPoolModel::ReqConfig(std::move(done), {});
  });
  ports::ExtendsModelShow(ExtendsSceneType::BonusPool).Set([](std::shared_ptr<SDKViewLifeListener> listener) {
    QnBonusPoolModel::Instance().Show(std::move(listener));
  });
  ports::ExtendsModelShow(ExtendsSceneType::BonusPoolRecord)
      .Set([](std::shared_ptr<SDKViewLifeListener> listener) {
        QnBonusPoolRecordModel::Instance().Show(std::move(listener));
      });
  ports::ExtendsModelShow(ExtendsSceneType::BonusPoolRule)
      .Set([](std::shared_ptr<SDKViewLifeListener> listener) {
        QnBonusPoolRuleModel::Instance().Show(std::move(listener));
      });
  ports::ExtendsModelShow(ExtendsSceneType::NewLuckyWheel)
      .Set([](std::shared_ptr<SDKViewLifeListener> listener) {
        QnNewWheelModel::Instance().Show(std::move(listener));
      });
  // Only the daily reset clears today's spins; one handler however often Install runs.
  static const int kWheelReset = 0;
  ports::DailyReset.Remove(&kWheelReset);
  ports::DailyReset.Add([] { QnNewWheelModel::Instance().SetCurrentLevel(0); }, &kWheelReset);
  ports::BonusPoolEntranceFlushUI.Set(
      [](platform::GameObject& entrance) { QnBonusPoolEntrance::Of(entrance).FlushUI(); });
  ports::BonusPoolEntranceDiamondCurrencyUpdate.Set(
      [](platform::GameObject& entrance, double coin, double bonus) {
        QnBonusPoolEntrance::Of(entrance).DiamondCurrencyUpdate(coin, bonus);
      });
}

}  // namespace reward::tasks
