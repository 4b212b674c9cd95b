#include "reward/extensions/tasks/install.h"

#include <any>
#include <optional>
#include <utility>

#include "reward/cashout/ports.h"
#include "reward/core/ports.h"
#include "reward/extensions/tasks/novice_task_model.h"

namespace reward::tasks {

void Install() {
  ports::ReqNewUserEnvelope.Set([](std::function<void(const QnNewUserAmount&)> success,
                                   std::function<void(std::int32_t, const std::string&)> fail) {
    NoviceTaskModel::ReqNewUserEnvelope(std::move(success), std::move(fail));
  });
  cashout::ports::NoviceTaskCommonData.Set([]() -> std::optional<QnNewUserAmount> {
    const auto* offer = std::any_cast<QnNewUserAmount>(&NoviceTaskModel::Instance().commonData);
    if (!offer) return std::nullopt;
    return *offer;
  });
}

}  // namespace reward::tasks
