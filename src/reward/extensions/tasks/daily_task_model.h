#pragma once
// The daily tasks' model: fetches the plan and opens the daily-task screen on it, opens the guide
// overlay that leads there, and sends a task's claim.
#include <functional>
#include <memory>
#include <string>

#include "reward/core/extends_view_model.h"
#include "reward/extensions/tasks/daily_task_records.h"

namespace reward {

class DailyTaskModel : public extends::ViewModel<DailyTaskModel> {
 public:
  using Fail = std::function<void(const std::string&)>;

  DailyTaskModel() { sceneType = ExtendsSceneType::DailyTask; }

  // Fails while the screen is open; no feature switch is read here (the entrance decides).
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
  void ReqStar(Action success, Action fail) override;
  // Follows the feature gate of the guide; no request.
  void ShowGuideView(std::shared_ptr<SDKViewLifeListener> listener);

  // The claim of one task by its kind; no overlay. `fail` gets the server's message or the
  // transport's error text.
  static void ReqClaim(const std::string& gameCode, std::function<void()> success, Fail fail);
  // The claim's body: the request wrapper holding the kind.
  static std::string ClaimBody(const std::string& gameCode);

  // The plan shown, when one is held.
  OvData_DailyTask* Record();
};

}  // namespace reward
