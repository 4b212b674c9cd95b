#pragma once
// The invite task's model: fetches page 1 of the invited friends with the counters and the award,
// and opens the invite screen on it. The screen asks for later pages with the same request.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "reward/core/extends_view_model.h"
#include "reward/extensions/tasks/daily_task_records.h"

namespace reward {

class InviteTaskModel : public extends::ViewModel<InviteTaskModel> {
 public:
  using PageSuccess = std::function<void(const OvData_Invite&)>;
  using Fail = std::function<void(const std::string&)>;

  InviteTaskModel() { sceneType = ExtendsSceneType::InviteTask; }

  // Fails while the screen is open; the invitation switch is the entrance's to apply.
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
  void ReqStar(Action success, Action fail) override;

  // One page (from 1) of the page size; no overlay. `fail` gets the server's message or the
  // transport's error text.
  static void ReqPage(std::int32_t page, PageSuccess success, Fail fail);
  static std::string PageBody(std::int32_t page);

  // Page 1 as shown, when one is held.
  OvData_Invite* Record();
};

}  // namespace reward
