#pragma once
// The currency mall: the game's own coins valued in money, exchanged as custom withdrawals; no
// new-user block, guides or record guide, and the detail panel takes its height over two frames.
#include <string_view>

#include "reward/extensions/malls/mall_screen.h"

namespace reward {

class QnCurrencyMallView : public MallScreen {
 public:
  static void Bind(platform::Binding<QnCurrencyMallView>& b);

  static constexpr std::string_view kSafeAreaChild = "CurrencyMallTop";

  static Variant CurrencyVariant();

  QnCurrencyMallView() : MallScreen(CurrencyVariant()) {}
};

}  // namespace reward
