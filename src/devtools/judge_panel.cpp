/*
 * Turns a login record into plain row values first and writes them to the widgets second. OnEnable
 * requests the record, its callback passes it to Reset, and Reset pairs the results of Texts and
 * Rows with the bound objects by index. OnDisable blanks the same widgets, so the next showing
 * starts empty until its answer arrives.
 */
#include "devtools/judge_panel.h"

#include "platform/data/template.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/qn_sdk.h"
#include "reward/core/sdk_config.h"

namespace devtools {

namespace {

// Both 1 and 2 count as on; 0, negative and larger values are off.
bool On(std::int32_t value) {
  return value == 1 || value == 2;
}

JudgePanel::Row SwitchRow(std::int32_t value) {
  return {On(value), std::string(value == 1 ? JudgePanel::kSwitchOn : JudgePanel::kSwitchOff)};
}

platform::Text* FirstChildText(platform::GameObject& row) {
  if (row.transform().childCount() == 0) return nullptr;
  return row.transform().GetChild(0)->gameObject().GetComponent<platform::Text>();
}

platform::Toggle* ToggleOf(platform::GameObject& row) {
  return row.GetComponentInChildren<platform::Toggle>(true);
}

platform::Text* LabelOf(platform::Toggle& toggle) {
  return toggle.gameObject().GetComponentInChildren<platform::Text>(true);
}

}  // namespace

void JudgePanel::Bind(platform::Binding<JudgePanel>& b) {
  b.Field("texts", &JudgePanel::texts).Field("selects", &JudgePanel::selects);
}
BG_REGISTER_COMPONENT(JudgePanel);

// The order must match the bound text rows. The third value is left empty, and the version is read
// from the local login config, not from the record.
std::array<std::string, 5> JudgePanel::Texts(const reward::LoginInfo& info) {
  return {std::string(kProductName), info.accountDto.countryCode, std::string(),
          reward::SDKConfig::Instance().loginConfig.cversion, info.accountDto.ctime};
}

std::array<JudgePanel::Row, 9> JudgePanel::Rows(const reward::LoginInfo& info) {
  const reward::GameScenesMap& s = info.configDto.gameScenesMap;
  const bool review = info.configDto.mstatus;
  // The label tells apart more cases than the toggle: 2 gives an on toggle and 3 an off one, both
  // labelled as other.
  std::string balance(s.Balance == 1 ? kBalanceOn : s.Balance == 0 ? kBalanceOff : kBalanceOther);
  return {Row{review, std::string(review ? kReviewOn : kReviewOff)},
          SwitchRow(s.Checkin),
          SwitchRow(s.LuckyScratch),
          SwitchRow(s.LuckyWheel),
          SwitchRow(s.Slot),
          SwitchRow(s.Openbox__popup),
          SwitchRow(s.Openbox__bubble),
          SwitchRow(s.Openbox__offline),
          Row{On(s.Balance), std::move(balance)}};
}

void JudgePanel::OnEnable() {
  // The answer may come after this component is gone, so the callback holds a reference it can
  // test instead of the bare pointer.
  platform::Ref<JudgePanel> self(this);
  reward::QnSDK::LoginAgain(
      [self](const reward::LoginInfo& info) {
        // An answer after the panel was closed would fill it behind its emptied rows.
        JudgePanel* panel = self.Get();
        if (panel && panel->isActiveAndEnabled()) panel->Reset(info);
      },
      {});
}

void JudgePanel::Reset(const std::optional<reward::LoginInfo>& info) {
  if (!info) return;
  const std::array<std::string, 5> values = Texts(*info);
  // Stops at the shorter list, so three bound rows take the first three values.
  for (std::size_t i = 0; i < texts.size() && i < values.size(); ++i) {
    platform::GameObject* row = texts[i].Get();
    if (platform::Text* text = row ? FirstChildText(*row) : nullptr) text->SetText(values[i]);
  }
  const std::array<Row, 9> rows = Rows(*info);
  for (std::size_t i = 0; i < selects.size() && i < rows.size(); ++i) {
    platform::GameObject* row = selects[i].Get();
    platform::Toggle* toggle = row ? ToggleOf(*row) : nullptr;
    // A row without a toggle is skipped but still uses up its index, so the rows after it keep
    // their own values.
    if (!toggle) continue;
    toggle->SetInteractable(false);
    if (platform::Text* label = LabelOf(*toggle)) label->SetText(rows[i].label);
    // Set without notifying, so filling the row does not run the toggle's change handlers.
    toggle->SetIsOnWithoutNotify(rows[i].on);
  }
}

void JudgePanel::OnDisable() {
  for (const auto& ref : texts) {
    platform::GameObject* row = ref.Get();
    if (platform::Text* text = row ? FirstChildText(*row) : nullptr) text->SetText("");
  }
  for (const auto& ref : selects) {
    platform::GameObject* row = ref.Get();
    platform::Toggle* toggle = row ? ToggleOf(*row) : nullptr;
    if (!toggle) continue;
    toggle->SetInteractable(false);
    toggle->SetIsOnWithoutNotify(false);
    if (platform::Text* label = LabelOf(*toggle)) label->SetText("");
  }
}

}  // namespace devtools
