/*
 * Start takes the remaining seconds from the synchronised clock once; Update then lowers them by
 * frame time alone. The button and the expiry both end in OnClose, which drops the view together
 * with the native advertisement that Start requested under the object's name.
 */
#include "reward/core/qn_ad_limit_view.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/core/engine.h"
#include "platform/data/template.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/ad_model.h"
#include "reward/core/enter_sdk_config_manager.h"
#include "reward/core/sdk_report.h"
#include "reward/core/time_mgr.h"

namespace reward {

void QnAdLimitView::Bind(platform::Binding<QnAdLimitView>& b) {
  b.Field("close", &QnAdLimitView::close)
      .Field("timeTex", &QnAdLimitView::timeTex)
      .Field("targetTime", &QnAdLimitView::targetTime)
      .Method("OnClose", &QnAdLimitView::OnClose);
}
BG_REGISTER_COMPONENT(QnAdLimitView);

std::string QnAdLimitView::TimeText(double seconds) {
  // Hours are not wrapped at a day: 3661.9 gives 01:01:01, and a full 86400 gives 24:00:00.
  const auto whole = seconds > 0 ? static_cast<std::int64_t>(std::floor(seconds)) : std::int64_t{0};
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(whole / 3600),
                static_cast<long long>(whole / 60 % 60), static_cast<long long>(whole % 60));
  return text;
}

void QnAdLimitView::Start() {
  if (close) {
    platform::Ref<QnAdLimitView> self(this);
    close->onClick.AddListener([self] {
      if (self) self->OnClose();
    });
  }
  const platform::DateTime now = TimeMgr::Instance().NowTime();
  _updateTime = (now.NextDate() - now).TotalSeconds();
  if (timeTex) timeTex->SetText(TimeText(_updateTime));
  SDKReport::Report(kShowEvent,
                    bridge::TextMap{{std::string(kLimitKey),
                                     std::to_string(EnterSDKConfigManager::Instance().GetDailyAdLimit())}});
  AdModel::ShowNative(gameObject().name(), gameObject().GetComponent<platform::GraphicRaycaster>());
}

void QnAdLimitView::Update() {
  if (_updateTime <= 0) return;
  if (_time < targetTime) {
    _time += platform::Time::deltaTime();
    return;
  }
  _time = 0;
  _updateTime -= targetTime;
  if (timeTex) timeTex->SetText(TimeText(_updateTime));
  if (_updateTime <= 0) {
    // A locked view ignores OnClose and stays open. The new day's worth of seconds keeps its
    // countdown running, since the guard at the top would otherwise stop it at zero.
    _updateTime = kDaySeconds;
    OnClose();
  }
}

void QnAdLimitView::OnClose() {
  if (isLockView) return;
  // The name is copied while the object is still there, because HideNative must get the one that
  // ShowNative was given.
  const std::string name = gameObject().name();
  Destroy();
  AdModel::HideNative(name);
}

}  // namespace reward
