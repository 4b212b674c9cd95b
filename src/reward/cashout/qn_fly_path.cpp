/*
 * Binds the template's points, which QnFloatBoxView::Fly uses when the model has none.
 */
#include "reward/cashout/qn_fly_path.h"

#include "platform/data/template.h"

namespace reward::cashout {

void QnFlyPath::Bind(platform::Binding<QnFlyPath>& b) {
  b.Field("nodes", &QnFlyPath::nodes);
}
BG_REGISTER_COMPONENT(QnFlyPath);

}  // namespace reward::cashout
