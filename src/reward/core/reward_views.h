#pragma once
// Views of the reward layer that the bridge and the host object reach before the view layer is
// built: the home offer-wall banner.
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace reward {

// The home offer-wall banner: the banner widget sets `Instance` to its object when it is created.
// Activating the object makes it check the home placement again and show or hide itself.
struct QnBannerItem {
  static platform::Ref<platform::GameObject> Instance;
};

}  // namespace reward
