/*
 * Puts the stored name before each event word, so a view named Shop logs "Shop open" when it
 * opens; only a failure adds its message.
 */
#include "devtools/logging_view_listener.h"

#include "platform/core/log.h"

namespace devtools {

void LoggingViewListener::OnShow() {
  platform::Log::Info(name_ + " show");
}

void LoggingViewListener::OnOpen() {
  platform::Log::Info(name_ + " open");
}

void LoggingViewListener::OnFail(const std::string& message) {
  platform::Log::Info(name_ + " fail: " + message);
}

void LoggingViewListener::OnHide() {
  platform::Log::Info(name_ + " hide");
}

void LoggingViewListener::OnDestroy() {
  platform::Log::Info(name_ + " destroy");
}

}  // namespace devtools
