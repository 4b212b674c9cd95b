/*
 * Fills the rule paragraphs with localized text when the page starts, and closes it on a click
 * unless isLockView is set. The advertisement count is read once, in Start, so a later change in
 * the friend-rebate model does not reach an open page.
 */
#include "reward/extensions/tasks/qn_friend_rebate_rule_view.h"

#include <string>

#include "frame/locale/language_manager.h"
#include "platform/data/template.h"
#include "platform/text/string_format.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/extensions/tasks/qn_friend_rebate_model.h"

namespace reward {

void QnFriendRebateRuleView::Bind(platform::Binding<QnFriendRebateRuleView>& b) {
  b.Field("des0", &QnFriendRebateRuleView::des0)
      .Field("des1", &QnFriendRebateRuleView::des1)
      .Field("des2", &QnFriendRebateRuleView::des2)
      .Field("des3", &QnFriendRebateRuleView::des3)
      .Field("des4", &QnFriendRebateRuleView::des4)
      .Field("des5", &QnFriendRebateRuleView::des5)
      .Field("close", &QnFriendRebateRuleView::close);
}
BG_REGISTER_COMPONENT(QnFriendRebateRuleView);

void QnFriendRebateRuleView::Start() {
  const frame::LanguageManager& language = frame::LanguageManager::Ins();
  // Must stay in the order of kRuleKeys, since `i` picks both the field and its key.
  const std::array<platform::Ref<platform::Text>*, 6> texts = {&des0, &des1, &des2, &des3, &des4, &des5};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    platform::Text* text = texts[i]->Get();
    if (!text) continue;
    // Index 2 alone passes through StringFormat; a placeholder in another paragraph would be shown
    // as written. Without a state the count reads 0.
    if (i == 2) {
      const FriendRebate* state = QnFriendRebateModel::Instance().Record();
      text->SetText(
          platform::text::StringFormat(language.GetTextByKey(kRuleKeys[i]), state ? state->needAdNum : 0));
    } else {
      text->SetText(language.GetTextByKey(kRuleKeys[i]));
    }
  }
  platform::WireClick(close, *this, &QnFriendRebateRuleView::OnClose);
}

void QnFriendRebateRuleView::OnClose() {
  if (isLockView) return;
  Destroy();
}

}  // namespace reward
