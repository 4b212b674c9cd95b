#pragma once
// The malls' money texts: the account's currency symbol before the amount.
#include <string>

namespace reward::mall {

std::string MoneyText(double amount);

}  // namespace reward::mall
