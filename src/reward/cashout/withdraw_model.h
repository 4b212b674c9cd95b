#pragma once
// The cash-out on the device side's own withdrawal page.
#include <functional>
#include <string>

namespace reward::cashout {

class WithdrawModel {
 public:
  // Every answer refreshes the coin balances before `callback` gets the answer text.
  static void OpenWithdraw(const std::string& sysCode, std::function<void(const std::string&)> callback = {});
};

}  // namespace reward::cashout
