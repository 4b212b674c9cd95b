#include "reward/extensions/malls/mall_texts.h"

#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"

namespace reward::mall {

std::string MoneyText(double amount) {
  const std::string symbol = FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.symbol : std::string();
  return symbol + DoubleExtensions::ToCurrencyString(amount, true);
}

}  // namespace reward::mall
