/*
 * Writes one log line for each view event, built from the listener's tag and the event's text; a
 * failure also appends its message.
 */
#include "reward/ingame/ad_life_logger.h"

#include <string>

#include "frame/game_log.h"

namespace reward {

void AdLifeLogger::OnShow() {
  frame::GameLog::Log(tag + std::string(kShow));
}
void AdLifeLogger::OnOpen() {
  frame::GameLog::Log(tag + std::string(kOpen));
}
void AdLifeLogger::OnFail(const std::string& message) {
  frame::GameLog::Log(tag + std::string(kFail) + message);
}
void AdLifeLogger::OnHide() {
  frame::GameLog::Log(tag + std::string(kHide));
}
void AdLifeLogger::OnDestroy() {
  frame::GameLog::Log(tag + std::string(kDestroy));
}

}  // namespace reward
