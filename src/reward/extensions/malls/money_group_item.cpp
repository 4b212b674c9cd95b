#include "reward/extensions/malls/money_group_item.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/data/template.h"
#include "platform/ui/graphic.h"
#include "reward/extensions/malls/mall_texts.h"

namespace reward {

namespace {
void Show(const platform::Ref<platform::Text>& text, bool on) {
  if (platform::Text* t = text.Get()) t->gameObject().SetActive(on);
}
}  // namespace

void MoneyGroupItem::Bind(platform::Binding<MoneyGroupItem>& b) {
  b.Field("des", &MoneyGroupItem::des)
      .Field("des1", &MoneyGroupItem::des1)
      .Field("count", &MoneyGroupItem::count)
      .Field("cash", &MoneyGroupItem::cash)
      .Field("bgIcon", &MoneyGroupItem::bgIcon)
      .Field("newRewardBg", &MoneyGroupItem::newRewardBg)
      .Field("normalRewardBg", &MoneyGroupItem::normalRewardBg)
      .Field("normalCountColor", &MoneyGroupItem::normalCountColor);
}
BG_REGISTER_COMPONENT(MoneyGroupItem);

void MoneyGroupItem::Init(Action _clickAction) {
  BaseMallTaskGroupItem::Init(std::move(_clickAction));
}

void MoneyGroupItem::InitData() {
  BaseMallTaskGroupItem::InitData();
  const bool newUser = data.IsNewUser();
  if (platform::Image* icon = bgIcon.Get()) icon->SetSprite(newUser ? newRewardBg : normalRewardBg);
  Show(des, !newUser);
  Show(des1, newUser);
  Show(count, !newUser);
  const std::int32_t left = data.maxWithdrawTimes - data.withdrawTimes;
  if (platform::Text* t = count.Get()) {
    t->SetText(std::to_string(std::max(0, left)));
    t->color = String2Color(left < 1 ? kExhaustedCountColor : std::string_view(normalCountColor));
  }
  if (platform::Text* t = cash.Get()) t->SetText(mall::MoneyText(data.amount));
}

}  // namespace reward
