/*
 * Starts rewarded videos and decides when declined ones lead to an interstitial request. ShowVideo
 * and VideoSkipped share the time of the last advertisement and the number of declines since, so
 * starting a video also restarts that count.
 */
#include "reward/ingame/ad_helper.h"

#include <string_view>

#include "frame/game_clock.h"
#include "frame/game_log.h"
#include "game/ports.h"
#include "platform/core/process_wide.h"
#include "reward/core/ad_model.h"

namespace reward {

namespace {

constexpr std::string_view kSkipPlacement = "video_skipped";

struct AdCounters {
  double lastAdTime = AdHelper::kNoAdTime;
  int skipCount = 0;
};

AdCounters& Counters() {
  static platform::ProcessWide<AdCounters> counters;
  return *counters;
}

double Now() {
  return frame::GameClock::GetRealtimeSinceStartup();
}

}  // namespace

platform::Promise<bool> AdHelper::ShowVideo(const std::string& type) {
  // Stamped at the request, before the outcome is known, so a video that fails to load restarts
  // the spacing too.
  Counters().lastAdTime = Now();
  Counters().skipCount = 0;
  platform::Promise<bool> result;
  game::AdPlay(
      type, static_cast<int>(AdType::reward),
      [result, type] {
        frame::GameLog::Log("AdHelper: video closed " + type);
        // Keeps a second report from the port from settling the promise again.
        if (result.IsPending()) result.Resolve(true);
      },
      [result, type] {
        frame::GameLog::Log("AdHelper: video failed to load " + type);
        if (result.IsPending()) result.Resolve(false);
      });
  return result;
}

void AdHelper::VideoSkipped(bool hasBeenRedeed) {
  AdCounters& c = Counters();
  ++c.skipCount;
  if (c.skipCount < (hasBeenRedeed ? kSkipsRedeemed : kSkips)) return;
  const double now = Now();
  // The count is kept on this return: with a limit of 8, an eighth decline 45 s after the last
  // advertisement asks for nothing, and a ninth at 61 s does.
  if (now - c.lastAdTime < kIntersSpacing) return;
  c.lastAdTime = now;
  c.skipCount = 0;
  ShowInters(std::string(kSkipPlacement));
}

platform::Promise<bool> AdHelper::ShowInters(const std::string& type) {
  frame::GameLog::Log("AdHelper: interstitial " + type);
  return platform::Promise<bool>::Resolved(true);
}

void AdHelper::ShowBanner() {
  frame::GameLog::Log("AdHelper: show banner");
}

void AdHelper::HideBanner() {
  frame::GameLog::Log("AdHelper: hide banner");
}

double AdHelper::LastAdTime() {
  return Counters().lastAdTime;
}

int AdHelper::SkipCount() {
  return Counters().skipCount;
}

}  // namespace reward
