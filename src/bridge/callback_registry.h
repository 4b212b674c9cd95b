#pragma once
// Routes the device side's callback messages ("<id>|<payload parts>") to the actions filed under
// their ids. Entries are never removed: one ad call gets several events under one id.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/platform_util.h"

namespace bridge {

// The parts of a device message or answer at every "|", empty parts kept.
std::vector<std::string> SplitBars(std::string_view text);

class CallbackRegistry {
 public:
  // Files the action under the next id ("1", "2", ...) and returns it.
  std::string Bind(TextAction action);
  // Delivers one message. Only the prefix, id, first payload part and length are logged: login
  // replies carry the access token and the signed header.
  void Dispatch(std::string_view message);

  std::map<std::string, TextAction> callBackDic;
  std::int32_t callBackIndex = 0;
};

// The offer wall's readiness message: activates the home banner only when the ready placement is
// the home placement. No banner (empty action) or no home placement: nothing happens.
void OnOkSpinReady(std::string_view placementId, const std::optional<std::string>& homePlacement,
                   const std::function<void()>& activateBanner);

}  // namespace bridge
