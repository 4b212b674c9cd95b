#include "reward/extensions/tasks/christmas_install.h"

#include <memory>
#include <utility>

#include "reward/core/ports.h"
#include "reward/extensions/tasks/qn_christmas_box_model.h"
#include "reward/extensions/tasks/qn_christmas_task_model.h"
#include "reward/extensions/tasks/qn_guess_color_model.h"

namespace reward::tasks {

void InstallSeasonalGames() {
  using Listener = std::shared_ptr<SDKViewLifeListener>;
  ports::ChristmasTaskAddLevel.Set([] { QnChristmasTaskModel::Instance().AddChristmasTaskLevel(); });
  ports::ExtendsModelShow(ExtendsSceneType::ChristmasTask).Set([](Listener listener) {
    QnChristmasTaskModel::Instance().Show(std::move(listener));
  });
  ports::ExtendsModelShow(ExtendsSceneType::ChristmasReward).Set([](Listener listener) {
    QnChristmasBoxModel::Instance().Show(std::move(listener));
  });
  ports::ExtendsModelShow(ExtendsSceneType::GuessColor).Set([](Listener listener) {
    QnGuessColorModel::Instance().Show(std::move(listener));
  });
}

}  // namespace reward::tasks
