#pragma once
// The game's advertisement entry: rewarded videos for the reward blocks and panels, the count of
// declined videos that asks for an interstitial, and the banner calls of the panel framework. Videos
// play through the game's advertisement port (the reward bridge once installed). Main thread only;
// the counters live for the run.
#include <string>

#include "platform/core/promise.h"

namespace reward {

class AdHelper {
 public:
  // Seconds that must pass since lastAdTime before declined videos ask for an interstitial.
  static constexpr double kIntersSpacing = 60;
  static constexpr double kNoAdTime = -999;
  static constexpr int kSkipsRedeemed = 4;
  static constexpr int kSkips = 8;

  // True when the video was shown and closed (closed early too), false when it could not load.
  static platform::Promise<bool> ShowVideo(const std::string& type);
  // One more declined video; enough of them, 60 s after the last advertisement, request an
  // interstitial and start counting again.
  static void VideoSkipped(bool hasBeenRedeed);
  // No interstitial plays on the game side: a log line and true.
  static platform::Promise<bool> ShowInters(const std::string& type);
  static void ShowBanner();
  static void HideBanner();

  // Seconds since the application started, of the last video or interstitial request.
  static double LastAdTime();
  static int SkipCount();
};

}  // namespace reward
