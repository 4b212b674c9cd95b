/*
 * Runs one share attempt under a loading overlay that two callbacks may take down, the share's
 * answer and a timer. Both work through one shared flag, so HideLoading is called once for each
 * ShowLoading, whichever comes first.
 */
#include "reward/extensions/tasks/invite_share.h"

#include <exception>
#include <memory>
#include <string>

#include "bridge/platform_util.h"
#include "frame/net/net_utils.h"
#include "frame/net/server_request.h"
#include "platform/core/log.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/sdk_report.h"

namespace reward::tasks {

namespace {
constexpr const char* kLogPrefix = "InviteShare: ";
}

void ShareInvite() {
  QnSDKExtends::ShowLoading();
  // Held by shared pointer because the callbacks outlive this function and must see the same
  // value; a plain copy would let each hide the overlay.
  auto overlayUp = std::make_shared<bool>(true);
  auto hideOnce = [overlayUp] {
    if (*overlayUp) {
      *overlayUp = false;
      QnSDKExtends::HideLoading();
    }
  };
  // Started ahead of the share, so the overlay still comes down when Invite throws: the catch
  // below only logs and leaves the hiding to this timer.
  frame::StartRequest(frame::NetUtils::Invoke(kInviteOverlayTimeoutSeconds,
                                              [overlayUp, hideOnce] {
                                                if (*overlayUp) {
                                                  platform::Log::Warning(std::string(kLogPrefix) +
                                                                         "no answer from the share");
                                                }
                                                hideOnce();
                                              }),
                      kLogPrefix);
  try {
    bridge::PlatformUtil::GetInstance().Invite([hideOnce](const std::string&) {
      SDKExtendsReport::TrackInviteClick();
      hideOnce();
    });
  } catch (const std::exception& e) {
    platform::Log::Warning(std::string(kLogPrefix) + "share not started: " + e.what());
  }
}

}  // namespace reward::tasks
