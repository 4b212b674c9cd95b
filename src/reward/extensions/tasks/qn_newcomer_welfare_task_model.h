#pragma once
// The newcomer task model: fetches the plan (publishing it on infoSyncListener), takes one task's
// reward, and opens the task screen on a plan fetched anew at every opening. NewcomerWelfareDataListener
// carries every counter addition of the balance store.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/action.h"
#include "reward/core/extends_view_model.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/tasks/qn_newcomer_task.h"

namespace reward {

class QnNewcomerWelfareTaskModel : public extends::ViewModel<QnNewcomerWelfareTaskModel> {
 public:
  using Success = std::function<void(const QnnewcomerTask&)>;
  using Fail = std::function<void(const std::string&)>;

  QnNewcomerWelfareTaskModel() { sceneType = ExtendsSceneType::NewcomerWelfareTask; }

  static platform::Action<const QnnewcomerTask&> infoSyncListener;
  static platform::Action<UserScoreInfo::NewcomerWelfareTaskType, std::int32_t> NewcomerWelfareDataListener;

  // No overlay. A reply whose leftTime is not a 64-bit decimal integer is a failure with an empty
  // message; code 100 also ends the plan on the device.
  static void ReqConfig(Success success, Fail fail);
  static void TakeNewcomerTask(std::int32_t id, std::function<void()> success, Fail fail);

  void ReqStar(Action success, Action fail) override;
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;

  // The plan held, when one is.
  QnnewcomerTask* Record();
};

}  // namespace reward
