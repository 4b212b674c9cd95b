#pragma once
// The virtual card as the payment server issued it: the reply's data, every member text.
#include <string>

namespace reward::cashout {

struct QnCreditCardInfo {
  // The card balance, shown as it comes.
  std::string amount;
  std::string cardNumber;
  std::string cvc;
  // A date text.
  std::string expiry;
  std::string ppCardId;
};

}  // namespace reward::cashout
