#pragma once
// The loading overlay, scene view Loading: a dim cover that takes the taps while a request runs.
#include "reward/core/qn_view.h"

namespace reward {

class QnLoadingView : public QnView {};

}  // namespace reward
