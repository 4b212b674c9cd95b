#pragma once
// The card entrance's model: the guide action that the game's reward manager fills before it opens
// the gift view, run when a guide-marked gift or mask view is destroyed. Lives for the whole run.
#include "platform/core/action.h"

namespace reward::cashout {

class QnCreaditCardEntranceModle {
 public:
  static QnCreaditCardEntranceModle& Instance();

  platform::Action<> QnCreaditCardEntranceGuide;
};

}  // namespace reward::cashout
