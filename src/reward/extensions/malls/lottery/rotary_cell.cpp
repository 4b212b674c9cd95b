/*
 * Switches a board cell's running-light and landing effects on or off, entry by entry.
 */
#include "reward/extensions/malls/lottery/rotary_cell.h"

#include "platform/data/template.h"

namespace reward {

namespace {

void SetShown(const std::vector<platform::Ref<platform::Transform>>& list, std::size_t i, bool isShow) {
  if (i >= list.size()) return;
  if (platform::Transform* t = list[i].Get()) t->gameObject().SetActive(isShow);
}

}  // namespace

void RotaryCell::Bind(platform::Binding<RotaryCell>& b) {
  b.Field("turnEff", &RotaryCell::turnEff).Field("seletEff", &RotaryCell::seletEff);
}
BG_REGISTER_COMPONENT(RotaryCell);

// Each test rules out only the other list's type, so all passes both. With two light entries and
// one landing entry, index 1 falls out of range in SetShown and is ignored.
void RotaryCell::ShowEff(EffType efftype, bool isShow) {
  for (std::size_t i = 0; i < turnEff.size(); ++i) {
    if (efftype != EffType::select) SetShown(turnEff, i, isShow);
    if (efftype != EffType::turn) SetShown(seletEff, i, isShow);
  }
}

void RotaryCell::HideAllEff() {
  ShowEff(EffType::turn, false);
  ShowEff(EffType::select, false);
}

}  // namespace reward
