#include "reward/cashout/scratcher_card.h"

#include <utility>

#include "platform/data/template.h"
#include "platform/media/texture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/layout_types.h"
#include "reward/cashout/card_layout.h"
#include "reward/cashout/erase_mask.h"

namespace reward::cashout {

void ScratcherCard::Bind(platform::Binding<ScratcherCard>& b) {
  b.Field("cardLayout", &ScratcherCard::cardLayout)
      .Field("scratchers", &ScratcherCard::scratchers)
      .Field("winLayout", &ScratcherCard::winLayout)
      .Field("coinIcon", &ScratcherCard::coinIcon)
      .Field("leftCount", &ScratcherCard::leftCount)
      .Field("cards", &ScratcherCard::cards)
      .Method("SetSpacing", &ScratcherCard::SetSpacing);
}
BG_REGISTER_COMPONENT(ScratcherCard);

void ScratcherCard::Layout(int cardIndex, bool isCurrentCard) {
  cardId = cardIndex;
  isAwardCard = isCurrentCard;
  EraseMask* cover = scratchers.Get();
  if (cover && !cards.empty()) {
    // Past the last picture the index wraps; the winning symbol wraps the same way.
    cover->EraseInit(cards[static_cast<std::size_t>(cardId) % cards.size()]);
  }
  if (isAwardCard) {
    UpdateWinlayout();
    UpdateCardLayout();
  }
  if (CardLayout* grid = cardLayout.Get()) grid->ResetLayout();
  if (cover) cover->gameObject().SetActive(true);
}

void ScratcherCard::SetCurCardEraseLock(bool isLock) {
  if (EraseMask* cover = scratchers.Get()) cover->SetLock(isLock);
}

void ScratcherCard::BindEraseEvent(std::function<void()> easerStart, std::function<void()> easerEnd,
                                   std::function<void(double)> easerProgressUpdate) {
  EraseMask* cover = scratchers.Get();
  if (!cover) return;
  cover->eraserStartEvent.Add(std::move(easerStart));
  cover->eraserEndEvent.Add(std::move(easerEnd));
  cover->eraserProgressEvent.Add(std::move(easerProgressUpdate));
}

void ScratcherCard::PlayCardAwardAni() {
  if (CardLayout* grid = cardLayout.Get()) grid->PlayAwardCardAni();
}

void ScratcherCard::UpdateWinlayout() {
  if (platform::RectTransform* row = winLayout.Get())
    platform::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
  CancelInvoke("SetSpacing");
  Invoke("SetSpacing", kSpacingDelay);
}

void ScratcherCard::UpdateCardLayout() {
  if (CardLayout* grid = cardLayout.Get()) grid->Layout(cardId % CardLayout::kSymbols);
}

void ScratcherCard::SetSpacing() {
  platform::RectTransform* row = winLayout.Get();
  auto* group = row ? row->gameObject().GetComponent<platform::HorizontalLayoutGroup>() : nullptr;
  if (group) group->SetSpacing(kWinSpacing);
}

}  // namespace reward::cashout
