#pragma once
// The phone lottery's rule page: the activity's first and last day and three rules that name the
// two prizes. The last day is the day before the stored end date, on which the next activity
// starts; without a stored end date the date text stays empty.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/scene.h"
#include "reward/core/qn_extends_view.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Text;
}  // namespace platform

namespace reward {

class QnLuckyDrawRuleView : public QnExtendsView {
 public:
  static constexpr std::string_view kDateSeparator = "/";
  // The same text the coupon's event id loses from its GUID.
  static constexpr std::string_view kRangeSeparator = "-";
  static constexpr std::string_view kRule1Key = "lucky_draw_rule_1";
  static constexpr std::string_view kRule2Key = "lucky_draw_rule_2";
  static constexpr std::string_view kRule3Key = "lucky_draw_rule_3";

  static void Bind(platform::Binding<QnLuckyDrawRuleView>& b);

  platform::Ref<platform::Text> data;
  platform::Ref<platform::Button> close;
  platform::Ref<platform::Text> rule1;
  platform::Ref<platform::Text> rule2;
  platform::Ref<platform::Text> rule3;

  void Start() override;

  // "start - last" of the stored dates; empty (with one warning) without a valid end date.
  static std::string DatesText(std::int32_t startYear, std::int32_t startMonth, std::int32_t startDay,
                               std::int32_t overYear, std::int32_t overMonth, std::int32_t overDay);
};

}  // namespace reward
