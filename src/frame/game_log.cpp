/*
 * Holds the parts of the log helpers that need the engine: object naming, the two output levels
 * and the game clock.
 */
#include "frame/game_log.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace frame {

std::string detail::ObjectText(const platform::Object* o) {
  // Tested before the casts, so a destroyed object is never asked for its name.
  if (!o || !o->IsAlive()) return std::string(kLogNothing);
  if (auto* go = dynamic_cast<const platform::GameObject*>(o)) return go->name();
  if (auto* c = dynamic_cast<const platform::Component*>(o)) return c->name();
  return "object " + std::to_string(o->GetInstanceID());
}

void GameLog::Info(const std::string& line) {
  platform::Log::Info(line);
}

void GameLog::Error(const std::string& line) {
  platform::Log::Error(line);
}

float GameLog::GameTime() {
  return platform::Engine::HasCurrent() ? platform::Time::time() : 0.0f;
}

}  // namespace frame
