/*
 * Keeps one process-wide device-side object in a slot and splits its answer at dashes. An empty
 * slot is filled with the off-device object on demand.
 */
#include "frame/locale/platform_util.h"

#include "platform/core/log.h"
#include "platform/core/process_wide.h"

namespace frame {

namespace {
std::shared_ptr<PlatformUtil>& Slot() {
  static std::shared_ptr<PlatformUtil>* slot = new std::shared_ptr<PlatformUtil>();
  static platform::ResetOnUse reset;
  reset.Use([] { slot->reset(); });
  return *slot;
}
}  // namespace

PlatformUtil& PlatformUtil::GetInstance() {
  auto& slot = Slot();
  // Tested on each call, so a null from SetInstance takes effect at the next one.
  if (!slot) slot = std::make_shared<PlatformUtilOffDevice>();
  return *slot;
}

void PlatformUtil::SetInstance(std::shared_ptr<PlatformUtil> instance) {
  Slot() = std::move(instance);
}

void PlatformUtilOffDevice::GetLanguagesAndCountry(StringCallback callback) {
  (void)callback;
  platform::Log::Info("PlatformUtil: no device side; the languages and country never come");
}

// "ms-MY" gives {"ms", "MY"} and "a-" gives {"a", ""}. Text without a dash comes back whole, so
// the result has at least one part.
std::vector<std::string> SplitDash(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t dash = text.find('-', start);
    parts.push_back(text.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
    if (dash == std::string::npos) break;
    start = dash + 1;
  }
  return parts;
}

}  // namespace frame
