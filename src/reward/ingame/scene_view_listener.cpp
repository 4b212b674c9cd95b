/*
 * Both handlers append the scene's value name to a fixed prefix, producing one log line per call.
 */
#include "reward/ingame/scene_view_listener.h"

#include <string>

#include "frame/game_log.h"

namespace reward {

void SceneViewListener::OnOpen() {
  frame::GameLog::Log(std::string(kOpenLog) + ValueName(sceneType));
}

void SceneViewListener::OnDestroy() {
  frame::GameLog::Log(std::string(kDestroyLog) + ValueName(sceneType));
}

}  // namespace reward
