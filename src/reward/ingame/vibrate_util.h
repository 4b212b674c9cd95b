#pragma once
// The game's vibration: Apple phones and desktops have only the plain handset vibration, whose
// length is fixed; elsewhere the haptics vibrate for the asked length.

namespace reward {

class VibrateUtil {
 public:
  static constexpr int kHandheldMilliseconds = 400;

  static void Vibrate(int duration);
};

}  // namespace reward
