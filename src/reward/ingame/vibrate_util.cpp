/*
 * Apple platforms ignore the asked duration: the haptics get the constant 400 ms there and the
 * caller's value elsewhere.
 */
#include "reward/ingame/vibrate_util.h"

#include "platform/media/haptics.h"
#include "platform/system/application.h"

namespace reward {

void VibrateUtil::Vibrate(int duration) {
  platform::CurrentHaptics().Vibrate(platform::Application::IsApplePlatform() ? kHandheldMilliseconds
                                                                              : duration);
}

}  // namespace reward
