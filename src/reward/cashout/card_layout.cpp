/*
 * Fills a scratch card's grid with random symbols and drives the flash of its winning cells.
 * Layout stores the winning symbol, has SetCardData draw cell and symbol pairs into cardDic, then
 * hands each pair to the CardItem at that cell. PlayAwardCardAni reads the same pairs, so it does
 * nothing until a layout has been drawn.
 */
#include "reward/cashout/card_layout.h"

#include <utility>

#include "platform/anim/animation.h"
#include "platform/data/random.h"
#include "platform/data/template.h"
#include "platform/ui/graphic.h"

namespace reward::cashout {

void CardItem::Bind(platform::Binding<CardItem>& b) {
  b.Field("cardIcon", &CardItem::cardIcon).Field("ani", &CardItem::ani);
}
BG_REGISTER_COMPONENT(CardItem);

platform::Image* CardItem::Icon() {
  // The flag is set before the search, so a cell without the child or its Image is searched only
  // once. An icon bound in advance skips the search.
  if (!cardIcon && !iconLooked_) {
    iconLooked_ = true;
    if (platform::Transform* child = transform().Find(std::string(kIconChild)))
      cardIcon = child->gameObject().GetComponent<platform::Image>();
  }
  return cardIcon.Get();
}

platform::Animation* CardItem::Ani() {
  if (!ani && !aniLooked_) {
    aniLooked_ = true;
    ani = GetComponent<platform::Animation>();
  }
  return ani.Get();
}

void CardItem::SetIcon(int id, std::shared_ptr<platform::Sprite> sprite,
                       std::shared_ptr<platform::Material> mat) {
  cardId = id;
  if (platform::Image* icon = Icon()) {
    icon->SetSprite(std::move(sprite));
    icon->material = std::move(mat);
  }
}

void CardItem::PlayAni() {
  if (platform::Animation* a = Ani()) a->Play();
}

void CardItem::StopAni() {
  if (platform::Animation* a = Ani()) a->Stop();
}

void CardLayout::Bind(platform::Binding<CardLayout>& b) {
  b.Field("randomImages", &CardLayout::randomImages)
      .Field("items", &CardLayout::items)
      .Field("grayMat", &CardLayout::grayMat);
}
BG_REGISTER_COMPONENT(CardLayout);

void CardLayout::Layout(int award) {
  awardId = award;
  SetCardData();
  for (const auto& [cell, symbol] : cardDic) {
    if (cell < 0 || cell >= static_cast<int>(items.size())) continue;
    CardItem* item = items[static_cast<std::size_t>(cell)].Get();
    if (!item) continue;
    // A symbol without a picture yields a null sprite, and the cell is still updated, so the
    // previous card's picture does not stay.
    std::shared_ptr<platform::Sprite> sprite = symbol >= 0 && symbol < static_cast<int>(randomImages.size())
                                                   ? randomImages[static_cast<std::size_t>(symbol)]
                                                   : nullptr;
    item->SetIcon(symbol, std::move(sprite), symbol == awardId ? nullptr : grayMat);
  }
}

void CardLayout::SetCardData() {
  tempIndexList.clear();
  tempIdList.clear();
  cardDic.clear();
  for (int i = 0; i < kCells; ++i) tempIndexList.push_back(i);
  // With awardId 3 the pool is 0, 1, 2, 4, 5, 6 and 7: seven symbols for the six other cells.
  for (int s = 0; s < kSymbols; ++s)
    if (s != awardId) tempIdList.push_back(s);
  platform::Random& random = platform::Random::Current();
  for (int draw = 0; draw < kCells; ++draw) {
    const int at = random.Range(0, static_cast<int>(tempIndexList.size()));
    const int cell = tempIndexList[static_cast<std::size_t>(at)];
    int symbol = awardId;
    // The size of cardDic is the number of draws made, so draws 0 to 2 keep the winning symbol.
    // Later draws remove what they pick, which keeps the other symbols from repeating.
    if (static_cast<int>(cardDic.size()) >= kWinningCells && !tempIdList.empty()) {
      const int pick = random.Range(0, static_cast<int>(tempIdList.size()));
      symbol = tempIdList[static_cast<std::size_t>(pick)];
      tempIdList.erase(tempIdList.begin() + pick);
    }
    cardDic.emplace_back(cell, symbol);
    // Removing the drawn cell gives each cell exactly one draw: after position 4 yields cell 4,
    // position 4 holds cell 5.
    tempIndexList.erase(tempIndexList.begin() + at);
  }
}

void CardLayout::PlayAwardCardAni() {
  for (const auto& [cell, symbol] : cardDic) {
    if (cell < 0 || cell >= static_cast<int>(items.size())) continue;
    if (CardItem* item = items[static_cast<std::size_t>(cell)].Get()) {
      if (symbol == awardId)
        item->PlayAni();
      else
        item->StopAni();
    }
  }
}

void CardLayout::ResetLayout() {
  for (const platform::Ref<CardItem>& item : items)
    if (CardItem* i = item.Get()) i->StopAni();
}

}  // namespace reward::cashout
