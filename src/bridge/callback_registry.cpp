#include "bridge/callback_registry.h"

#include <vector>

#include "platform/core/log.h"

namespace bridge {

std::string CallbackRegistry::Bind(TextAction action) {
  ++callBackIndex;
  std::string id = std::to_string(callBackIndex);
  callBackDic.emplace(id, std::move(action));
  return id;
}

std::vector<std::string> SplitBars(std::string_view text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = text.find(kSeparator, start);
    if (bar == std::string_view::npos) {
      parts.emplace_back(text.substr(start));
      return parts;
    }
    parts.emplace_back(text.substr(start, bar - start));
    start = bar + kSeparator.size();
  }
}

void CallbackRegistry::Dispatch(std::string_view message) {
  // The id is up to the first bar; the payload is all the rest, so a bar inside a device's JSON
  // payload does not cut it.
  const std::size_t bar = message.find(kSeparator);
  const std::string id(message.substr(0, bar));
  const std::string payload = bar == std::string_view::npos
                                  ? std::string(kDefaultText)
                                  : std::string(message.substr(bar + kSeparator.size()));
  const std::vector<std::string> parts = SplitBars(payload);
  platform::Log::Info("SDKCallBack id=" + id + " first=" + (bar == std::string_view::npos ? "" : parts[0]) +
                      " length=" + std::to_string(payload.size()));
  auto it = callBackDic.find(id);
  if (it == callBackDic.end()) {
    platform::Log::Error("SDKCallBack unknown id: " + id);
    return;
  }
  TextAction action = it->second;  // the action may register more entries
  if (action) action(payload);
}

}  // namespace bridge

namespace bridge {

void OnOkSpinReady(std::string_view placementId, const std::optional<std::string>& homePlacement,
                   const std::function<void()>& activateBanner) {
  if (!activateBanner || !homePlacement) return;
  if (placementId == *homePlacement) activateBanner();
}

}  // namespace bridge
