/*
 * Shows one withdrawal step and passes a tap on its button to the action given with it.
 * ShowContent stores the step and the action, and the handler added once in Start reads them at
 * tap time, so refilling a marker needs no new handler.
 */
#include "reward/extensions/tasks/line_item.h"

#include <string>
#include <utility>

#include "platform/data/template.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"

namespace reward {

void LineItem::Bind(platform::Binding<LineItem>& b) {
  b.Field("Line", &LineItem::Line)
      .Field("moneyText", &LineItem::moneyText)
      .Field("btn", &LineItem::btn)
      .Field("icon", &LineItem::icon);
}
BG_REGISTER_COMPONENT(LineItem);

void LineItem::Start() {
  platform::Button* button = btn.Get();
  if (!button) return;
  platform::Ref<LineItem> self(this);
  button->onClick.AddListener([self] {
    LineItem* item = self.Get();
    if (item && item->_action) item->_action(item->_withdrawAmount);
  });
}

void LineItem::ShowContent(const cashout::WithdrawAmount& withdrawAmount, bool showLine, Action action) {
  _withdrawAmount = withdrawAmount;
  _action = std::move(action);
  // Status 1 shows the button and hides the lock; any other status does the reverse, so the two
  // are not shown together.
  const bool withdrawable = withdrawAmount.status == 1;
  if (platform::Button* button = btn.Get()) button->gameObject().SetActive(withdrawable);
  if (platform::GameObject* lock = icon.Get()) lock->SetActive(!withdrawable);
  if (platform::Image* line = Line.Get()) line->gameObject().SetActive(showLine);
  // Without login info the amount is shown with no currency symbol.
  const std::string symbol = FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.symbol : std::string();
  if (platform::Text* text = moneyText.Get())
    text->SetText(symbol + DoubleExtensions::ToCurrencyString(withdrawAmount.amount, true));
}

}  // namespace reward
