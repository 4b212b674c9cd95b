/*
 * Fills the core's newcomer-welfare hooks with small forwarding functions, so the core can reach
 * these models and the entrance without including them. The functions capture nothing and look up
 * the model, listener or entrance when called, so installing creates none of them. A call made
 * through a hook before this has run does not reach this code.
 */
#include "reward/extensions/tasks/newcomer_welfare_install.h"

#include <memory>
#include <utility>

#include "reward/core/ports.h"
#include "reward/extensions/tasks/qn_newcomer_welfare_entrance.h"
#include "reward/extensions/tasks/qn_newcomer_welfare_model.h"
#include "reward/extensions/tasks/qn_newcomer_welfare_task_model.h"

namespace reward::tasks {

void InstallNewcomerWelfare() {
  using Listener = std::shared_ptr<SDKViewLifeListener>;
  ports::NewcomerWelfareGuide.Set([] { return QnNewcomerWelfareEntrance::NewcomerWelfareGuide(); });
  ports::NewcomerWelfareData.Set([](UserScoreInfo::NewcomerWelfareTaskType type, std::int32_t count) {
    QnNewcomerWelfareTaskModel::NewcomerWelfareDataListener.Invoke(type, count);
  });
  ports::ExtendsModelShow(ExtendsSceneType::NewcomerWelfare).Set([](Listener listener) {
    QnNewcomerWelfareModel::Instance().Show(std::move(listener));
  });
  ports::ExtendsModelShow(ExtendsSceneType::NewcomerWelfareTask).Set([](Listener listener) {
    QnNewcomerWelfareTaskModel::Instance().Show(std::move(listener));
  });
  ports::NewcomerWelfareEntranceFlushUI.Set(
      [](platform::GameObject& entrance) { QnNewcomerWelfareEntrance::Of(entrance).FlushUI(); });
}

}  // namespace reward::tasks
