/*
 * Reports that the rule page was shown, then wires the close button to CloseView; the report goes
 * out even when no button is bound.
 */
#include "reward/extensions/malls/qn_points_mall_rule_view.h"

#include "platform/data/template.h"
#include "platform/ui/selectable.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_report.h"

namespace reward {

void QnPointsMallRuleView::Bind(platform::Binding<QnPointsMallRuleView>& b) {
  b.Field("close", &QnPointsMallRuleView::close);
}
BG_REGISTER_COMPONENT(QnPointsMallRuleView);

void QnPointsMallRuleView::Start() {
  SDKExtendsReport::Report(SDKExtendsReportEvent::Points_Mall_rule_page_show);
  if (platform::Button* button = close.Get()) {
    // Tested before use in the listener, so a late click on a destroyed view is ignored.
    platform::Ref<QnPointsMallRuleView> self(this);
    button->onClick.AddListener([self] {
      if (self) self->CloseView();
    });
  }
}

}  // namespace reward
