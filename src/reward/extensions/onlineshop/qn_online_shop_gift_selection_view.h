#pragma once
// The gift event's selection screen: the gifts side by side, each with its picture, name and a
// fixed popularity number. A gift the server accepts becomes the player's choice, and the gift-task
// screen follows.
#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/core/scene.h"
#include "reward/core/qn_extends_view.h"
#include "reward/extensions/onlineshop/online_shop_records.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Image;
class Text;
}  // namespace platform

namespace reward {

class QnOnlineShopGiftSelectionView : public QnExtendsView {
 public:
  static void Bind(platform::Binding<QnOnlineShopGiftSelectionView>& b);

  // A cell's number text: its number, the separator, then the language text of the key.
  static constexpr std::array<int, 6> nums = {532, 367, 699, 106, 235, 164};
  static constexpr std::string_view kNumSeparator = " ";
  static constexpr std::string_view kNumLanguageKey = "online_shop_chosen_by";

  std::vector<platform::Ref<platform::Button>> buttons;
  std::vector<platform::Ref<platform::Image>> icons;
  std::vector<platform::Ref<platform::Text>> scnts;
  std::vector<platform::Ref<platform::Text>> names;
  std::vector<platform::Ref<platform::GameObject>> loads;
  platform::Ref<platform::Button> closeBtn;

  // Reports the page, stores that it was shown, fills the cells.
  void Start() override;
  // Sends the choice of `gift`; an accepted one runs to the gift-task screen.
  void Choose(const OnlineShopGoods& gift);
  void CloseView() override;
};

}  // namespace reward
