#include "reward/cashout/offline_box_model.h"

#include <optional>
#include <string>
#include <utility>

#include "platform/core/log.h"
#include "platform/data/settings.h"
#include "reward/core/frame_const.h"

namespace reward::cashout {

void OfflineBoxModel::Show(std::shared_ptr<SDKViewLifeListener> newListener) {
  if (Admit(std::move(newListener))) Request();
}

void OfflineBoxModel::AutoShow(std::shared_ptr<SDKViewLifeListener> newListener) {
  Show(std::move(newListener));
}

double OfflineBoxModel::GetOfflineTime() {
  platform::Settings& settings = platform::Settings::Current();
  const std::string leaveText = settings.GetString(FrameConst::SDK_GAME_PAUSE_TIME);
  auto storeLeaveNow = [&settings] {
    settings.SetString(FrameConst::SDK_GAME_PAUSE_TIME,
                       FrameConst::WriteInvariantDate(platform::DateTime::Now()));
    return 0.0;
  };
  if (leaveText.empty()) return storeLeaveNow();
  const std::string startText = settings.GetString(FrameConst::SDK_GAME_START_TIME);
  std::optional<platform::DateTime> leave = FrameConst::ReadInvariantDate(leaveText);
  std::optional<platform::DateTime> start = FrameConst::ReadInvariantDate(startText);
  if (!leave || !start) {
    // A damaged store must not open the box on every launch.
    platform::Log::Warning("OfflineBoxModel: unreadable " + std::string(leave ? "start" : "leave") +
                           " time, the leave time is stored anew");
    return storeLeaveNow();
  }
  return (*start - *leave).TotalSeconds();
}

bool OfflineBoxModel::MayOpen() {
  const double away = GetOfflineTime();
  const double interval = sceneConfig ? sceneConfig->lockInterval : 0;
  if (away < interval) {
    platform::Log::Info("OfflineBoxModel: away " + std::to_string(away) + " s, below the interval of " +
                        std::to_string(interval) + " s");
    return false;
  }
  return true;
}

void OfflineBoxModel::Install() {
  Register();
  reward::ports::OfflineBoxModelAutoShow.Set(
      [](std::shared_ptr<SDKViewLifeListener> listener) { Instance().AutoShow(std::move(listener)); });
}

}  // namespace reward::cashout
