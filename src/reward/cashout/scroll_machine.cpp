#include "reward/cashout/scroll_machine.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/template.h"
#include "platform/ui/graphic.h"
#include "reward/cashout/cashout_support.h"
#include "reward/cashout/slot_model.h"

namespace reward::cashout {

void MachineItem::Bind(platform::Binding<MachineItem>&) {}
BG_REGISTER_COMPONENT(MachineItem);

void MachineItem::Layout(const OvAward& award, std::shared_ptr<platform::Sprite> sprite) {
  data = award;
  if (auto* image = GetComponent<platform::Image>()) image->SetSprite(std::move(sprite));
}

float MachineItem::Height() const {
  if (const platform::RectTransform* rect = gameObject().rectTransform()) return rect->anchoredPosition.y;
  return transform().localPosition().y;
}

void MachineItem::SetHeight(float y) {
  if (platform::RectTransform* rect = gameObject().rectTransform()) {
    rect->anchoredPosition.y = y;
    return;
  }
  platform::Vector3 p = transform().localPosition();
  transform().SetLocalPosition({p.x, y, 0});
}

void ScrollMachine::Bind(platform::Binding<ScrollMachine>& b) {
  b.Field("matchineItem", &ScrollMachine::matchineItem)
      .Field("randomSprites", &ScrollMachine::randomSprites)
      .Field("itemSize", &ScrollMachine::itemSize)
      .Field("interval", &ScrollMachine::interval)
      .Field("curve", &ScrollMachine::curve)
      .Field("turns", &ScrollMachine::turns)
      .Field("scrollTime", &ScrollMachine::scrollTime);
}
BG_REGISTER_COMPONENT(ScrollMachine);

void ScrollMachine::Layout(int index) {
  LayoutAwards(index, SlotModel::Instance().slotConfig.awards);
}

void ScrollMachine::LayoutAwards(int index, const std::vector<OvAward>& awards) {
  curIndex = index;
  const int n = std::min(static_cast<int>(awards.size()), kMaxItems);
  const float p = itemSize.y + static_cast<float>(interval);
  itemHeightDis = p;
  topPos_y = 2 * p;
  itemCount = n;
  bottomPos_y = -(p * static_cast<float>(n - 2));
  frameDis = p * static_cast<float>(n);
  AddMachineItem(awards);
}

void ScrollMachine::AddMachineItem(const std::vector<OvAward>& awards) {
  const platform::GameObject* original = matchineItem.Get();
  if (!original) return;
  const float p = itemHeightDis;
  for (int i = 0; i < itemCount; ++i) {
    platform::GameObject* copy = platform::Instantiate(*original, &transform());
    copy->SetName(std::string(kItemNamePrefix) + std::to_string(i));
    copy->SetActive(true);
    copy->transform().SetLocalScale(platform::Vector3::one());
    auto* item = copy->GetComponent<MachineItem>();
    if (!item) item = copy->AddComponent<MachineItem>();
    if (platform::RectTransform* rect = copy->rectTransform())
      rect->anchoredPosition = {0, p - p * static_cast<float>(i)};
    machineItemList.emplace_back(item);
    std::shared_ptr<platform::Sprite> sprite =
        i < static_cast<int>(randomSprites.size()) ? randomSprites[static_cast<std::size_t>(i)] : nullptr;
    item->Layout(awards[static_cast<std::size_t>(i)], std::move(sprite));
  }
}

void ScrollMachine::StartScroll(int id, std::function<void()> action) {
  stopId = id;
  finishCallback = std::move(action);
  if (!GetAwardItem()) {
    platform::Log::Error("ScrollMachine: reel " + std::to_string(curIndex) + " has no symbol " +
                         std::to_string(id));
    Stop();
    return;
  }
  runDis = GetTotalDis();
  SetItemStartPos();
  curTime = 0;
  platform::StartTask(*this, Scroll());
}

MachineItem* ScrollMachine::GetAwardItem() const {
  const std::string wanted = std::to_string(stopId);
  for (const platform::Ref<MachineItem>& ref : machineItemList)
    if (MachineItem* item = ref.Get(); item && item->data.id == wanted) return item;
  return nullptr;
}

float ScrollMachine::GetTotalDis() const {
  const MachineItem* stop = GetAwardItem();
  const float y = stop ? stop->Height() : 0;
  const float base = frameDis * static_cast<float>(turns - 1);
  if (y >= 0) return base + y;
  return base + std::fabs(y - bottomPos_y) + 2 * itemHeightDis;
}

void ScrollMachine::SetItemStartPos() {
  for (const platform::Ref<MachineItem>& ref : machineItemList) {
    if (MachineItem* item = ref.Get())
      item->startPos = {item->transform().localPosition().x, item->Height(), 0};
  }
}

void ScrollMachine::SetPosition(float timePercent) {
  const float d = curve.Evaluate(timePercent) * runDis;
  for (const platform::Ref<MachineItem>& ref : machineItemList) {
    MachineItem* item = ref.Get();
    if (!item) continue;
    const float c = std::fabs(item->startPos.y - bottomPos_y);
    if (d >= c)
      item->SetHeight(topPos_y - std::fmod(d - c, frameDis));
    else
      item->SetHeight(item->startPos.y - d);
  }
}

platform::Task ScrollMachine::Scroll() {
  const float delay = static_cast<float>(curIndex - 1) * kReelStagger;
  if (delay > 0) co_await platform::WaitForSeconds(delay);
  while (curTime / scrollTime <= 1) {
    curTime += platform::Time::deltaTime();
    SetPosition(curTime / scrollTime);
    co_await platform::EndOfFrame();
  }
  Stop();
}

void ScrollMachine::Stop() {
  PlaySound(SoundName::GameSlotStop);
  if (finishCallback) finishCallback();
}

}  // namespace reward::cashout
