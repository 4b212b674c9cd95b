#include "bridge/platform_util.h"

#include "bridge/android/platform_util_android.h"
#include "bridge/offdevice/platform_util_default.h"
#include "platform/core/process_wide.h"
#include "platform/data/settings.h"

namespace bridge {

namespace {
std::shared_ptr<PlatformUtil>& Slot() {
  static auto* slot = new std::shared_ptr<PlatformUtil>();
  static platform::ResetOnUse reset;
  reset.Use([] { PlatformUtil::SetInstance(nullptr); });
  return *slot;
}
std::optional<bool>& OffDeviceChoice() {
  static auto* choice = new std::optional<bool>();
  return *choice;
}
}  // namespace

PlatformUtil& PlatformUtil::GetInstance() {
  auto& slot = Slot();
  if (slot) return *slot;
  auto& offDevice = OffDeviceChoice();
  if (!offDevice) offDevice = platform::Settings::Current().GetInt(kOffDeviceSettingKey, 0) != 0;
  std::shared_ptr<PlatformUtil> made;
  if (*offDevice)
    made = std::make_shared<PlatformUtilDefault>();
  else
    made = std::make_shared<PlatformUtilAndroid>();  // may throw: nothing is stored then
  slot = made;
  frame::PlatformUtil::SetInstance(made);
  return *slot;
}

void PlatformUtil::SetInstance(std::shared_ptr<PlatformUtil> instance) {
  if (!instance) OffDeviceChoice().reset();
  Slot() = instance;
  frame::PlatformUtil::SetInstance(std::move(instance));
}

}  // namespace bridge
