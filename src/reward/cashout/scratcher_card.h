#pragma once
// One scratch card: its erasable cover, its symbol grid and its win row. The front card shows the
// cover picture of its index and draws its grid with that index as the winning symbol.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/scene.h"

namespace platform {
template <class T>
class Binding;
class Image;
class RectTransform;
class Text;
class Texture;
}  // namespace platform

namespace reward::cashout {

class CardLayout;
class EraseMask;

class ScratcherCard : public platform::Component {
 public:
  static void Bind(platform::Binding<ScratcherCard>& b);
  static constexpr float kWinSpacing = 20;
  static constexpr float kSpacingDelay = 0.1f;

  platform::Ref<CardLayout> cardLayout;
  platform::Ref<EraseMask> scratchers;
  platform::Ref<platform::RectTransform> winLayout;
  platform::Ref<platform::Image> coinIcon;
  platform::Ref<platform::Text> leftCount;
  std::vector<std::shared_ptr<platform::Texture>> cards;
  int cardId = 0;
  bool isAwardCard = false;

  // Shows the cover of `cardIndex` whole; the front card also redraws its grid.
  void Layout(int cardIndex, bool isCurrentCard);
  void SetCurCardEraseLock(bool isLock);
  void BindEraseEvent(std::function<void()> easerStart, std::function<void()> easerEnd,
                      std::function<void(double)> easerProgressUpdate);
  void PlayCardAwardAni();
  void UpdateWinlayout();
  void UpdateCardLayout();
  void SetSpacing();
};

}  // namespace reward::cashout
