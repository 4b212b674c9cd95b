/*
 * Ties the life of an extension view to the lucky wheel and the guides, with viewName alone
 * deciding what happens. OnShow pauses the wheel for three views; OnDestroy and OnFail both end in
 * GuideOnAndResume, so the wheel resumes whether the view closed or failed.
 */
#include "reward/ingame/guide_view_listener.h"

#include "frame/game_log.h"
#include "reward/ingame/ingame_const.h"
#include "reward/ingame/reward_bridge.h"
#include "reward/ingame/sdk_manager.h"

namespace reward {

namespace {
constexpr std::string_view kFailSeparator = " : ";
}  // namespace

bool GuideViewListener::PausesWheel() const {
  return viewName == ingame::kPointsMallViewName || viewName == ingame::kCurrencyMallViewName ||
         viewName == ingame::kNewcomerViewName;
}

void GuideViewListener::GuideOnAndResume() const {
  SDKManager* manager = SDKManager::Instance();
  if (!manager) return;
  // The guide request goes out before the wheel resumes. The points mall gets both steps, the
  // newcomer view and the currency mall only the second, other views neither.
  if (viewName == ingame::kPointsMallViewName) manager->GuideGame(ingame::kGuideFromPointsMall);
  if (PausesWheel()) manager->ResumeWheel();
}

void GuideViewListener::OnShow() {
  if (!PausesWheel()) return;
  if (SDKManager* manager = SDKManager::Instance()) manager->PauseWheel();
}

void GuideViewListener::OnDestroy() {
  if (viewName == ingame::kNewcomerViewName) {
    if (SDKManager* manager = SDKManager::Instance()) manager->GuideNewcomer();
  }
  GuideOnAndResume();
}

void GuideViewListener::OnFail(const std::string& message) {
  frame::GameLog::Log(viewName + std::string(kFailSeparator) + message);
  // For the novice-task view this is the whole reaction, as GuideOnAndResume does nothing for that
  // name.
  if (viewName == ingame::kNoviceTaskViewName) RewardBridge::OpenPopupBox();
  GuideOnAndResume();
}

}  // namespace reward
