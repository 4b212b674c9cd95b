#pragma once
// The online shop's report events, sent straight to the device's analytics: every report carries
// the same five parameters (action, element, value, spare, gift).
#include <cstdint>
#include <string>
#include <string_view>

#include "bridge/platform_util.h"

namespace reward {

class OnlineShopReport {
 public:
  // Event names.
  static constexpr std::string_view kEntranceEvent = "online_shop_entrance";
  static constexpr std::string_view kGiftEvent = "online_shop_gift";
  // Parameter keys.
  static constexpr std::string_view kActionKey = "action";
  static constexpr std::string_view kElementKey = "element";
  static constexpr std::string_view kValueKey = "value";
  static constexpr std::string_view kSpareKey = "spare";
  static constexpr std::string_view kGiftKey = "goods_id";
  // Actions.
  static constexpr std::string_view kShow = "show";
  static constexpr std::string_view kClick = "click";
  // Elements.
  static constexpr std::string_view kEntrance = "entrance";
  static constexpr std::string_view kSelectionPage = "selection_page";
  static constexpr std::string_view kTaskPage = "task_page";
  static constexpr std::string_view kRewardPanel = "reward_panel";
  static constexpr std::string_view kAddressForm = "address_form";
  static constexpr std::string_view kRulePanel = "rule_panel";
  static constexpr std::string_view kRuleButton = "rule_button";
  static constexpr std::string_view kInfoButton = "info_button";
  // The claim and go buttons' element of a task kind: this prefix and the kind.
  static constexpr std::string_view kTaskElementPrefix = "task_";
  // Values.
  static constexpr std::string_view kRedPointOn = "red_on";
  static constexpr std::string_view kRedPointOff = "red_off";
  static constexpr std::string_view kClaim = "claim";
  static constexpr std::string_view kGo = "go";
  // What a delivered report's log line starts with.
  static constexpr std::string_view kLogPrefix = "OnlineShopReport: ";

  // The five parameters; the spare is always the common default text.
  static bridge::TextMap Values(std::string_view action, std::string_view element, std::string_view value,
                                std::string_view gift);
  // The delivered report is logged as JSON behind kLogPrefix; a failed one does nothing.
  static void Report(std::string_view eventName, std::string_view action, std::string_view element,
                     std::string_view value, std::string_view gift);
  // A gift parameter: the id as decimal text.
  static std::string Gift(std::int32_t id);
  static std::string TaskElement(std::string_view gameCode);
  static std::string_view RedPoint(bool on) { return on ? kRedPointOn : kRedPointOff; }
};

}  // namespace reward
