/*
 * Registers the loading overlay's component, whose behaviour all comes from QnView.
 */
#include "reward/core/qn_loading_view.h"

#include "platform/data/template.h"

namespace reward {

BG_REGISTER_COMPONENT(QnLoadingView);

}  // namespace reward
