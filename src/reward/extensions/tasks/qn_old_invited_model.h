#pragma once
// The returning invitee's model: fetches the cash earned from invitations, opens the screen on it,
// and keeps the two flags that decide when the entrance opens the screen by itself.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "reward/core/extends_view_model.h"
#include "reward/core/old_invited_config.h"

namespace reward {

class QnOldInvitedModel : public extends::ViewModel<QnOldInvitedModel> {
 public:
  using Success = std::function<void(const OldInvitedConfig&)>;
  using Fail = std::function<void(const std::string&)>;

  QnOldInvitedModel() { sceneType = ExtendsSceneType::OldInvited; }

  // The screen was opened in this run.
  bool isShowPage = false;
  // Unread by the requests.
  bool isLoading = true;

  // No overlay. `fail` gets the server's message ("" without one) or the transport's error text.
  static void ReqConfig(Success success, Fail fail);
  void ReqStar(Action success, Action fail) override;
  void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
  // Opens the screen on `info` without a request.
  void Show(const OldInvitedConfig& info, std::shared_ptr<SDKViewLifeListener> listener);
  void ShowWithLoading(std::shared_ptr<SDKViewLifeListener> listener);
  void ShowWithoutLoading(std::shared_ptr<SDKViewLifeListener> listener);

  // 1 once the screen was opened on this device.
  static std::int32_t HasShown();
  static void SetHasShown(std::int32_t value);

  // The record shown, when one is held.
  OldInvitedConfig* Record();
};

}  // namespace reward
