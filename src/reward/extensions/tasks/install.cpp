#include "reward/extensions/tasks/install.h"

#include <utility>

#include "reward/core/ports.h"
#include "reward/extensions/tasks/novice_task_model.h"

namespace reward::tasks {

void Install() {
  ports::ReqNewUserEnvelope.Set([](std::function<void(const QnNewUserAmount&)> success,
                                   std::function<void(std::int32_t, const std::string&)> fail) {
    NoviceTaskModel::ReqNewUserEnvelope(std::move(success), std::move(fail));
  });
}

}  // namespace reward::tasks
