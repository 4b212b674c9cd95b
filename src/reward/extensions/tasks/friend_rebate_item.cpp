#include "reward/extensions/tasks/friend_rebate_item.h"

#include <string>

#include "frame/locale/language_manager.h"
#include "platform/data/template.h"
#include "platform/ui/graphic.h"
#include "reward/core/double_extensions.h"
#include "reward/core/sdk_config.h"
#include "reward/extensions/tasks/invitation_look.h"

namespace reward {

void FriendRebateItem::Bind(platform::Binding<FriendRebateItem>& b) {
  b.Field("Id", &FriendRebateItem::Id)
      .Field("Number", &FriendRebateItem::Number)
      .Field("CountTxt", &FriendRebateItem::CountTxt);
}
BG_REGISTER_COMPONENT(FriendRebateItem);

void FriendRebateItem::ShowIdAndCount(const std::string& userId, std::int32_t num, bool closing) {
  const frame::LanguageManager& language = frame::LanguageManager::Ins();
  if (platform::Text* text = Id.Get())
    text->SetText(language.GetTextByKey(tasks::kUserIdLabelKey) + std::string(tasks::kInvitationSeparator) +
                  userId);
  if (platform::Text* text = Number.Get())
    text->SetText(language.GetTextByKey(tasks::kAdCountLabelKey) + std::string(kCountLead) +
                  std::to_string(num) + (closing ? std::string(kCountClosing) : std::string()));
}

void FriendRebateItem::ShowContent(const InvitedAdRebates& info) {
  ShowIdAndCount(info.userId, info.num, true);
  if (platform::Text* text = CountTxt.Get())
    text->SetText(DoubleExtensions::ToCurrencyString(info.coin, true));
  gameObject().SetActive(true);
}

void FriendRebateItem::ShowContent(const OldInvitedAdRebates& info) {
  ShowIdAndCount(info.userId, info.num, false);
  if (platform::Text* text = CountTxt.Get()) text->SetText(std::string(LoginConfig::kCommonDefault));
  gameObject().SetActive(true);
}

}  // namespace reward
