#pragma once
// Follow-ups on the game clock: actions run once when due, conditions retried every frame until
// they hold. One host object, made on first use, runs them and survives scene changes; events
// outlive whoever scheduled them.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace game {

struct TimedEvent {
  std::optional<std::string> name;
  std::int32_t id = 0;
  float time = 0;
  std::function<void()> action;
  std::function<void(std::any)> actionObj;
  std::function<bool()> condition;
  std::any arg;
};

class StateEvent : public platform::Component {
 public:
  static constexpr std::string_view kHostName = "StateEvent";

  static std::int32_t AddEvent(float time, std::function<void()> action);
  static std::int32_t AddEvent(float time, std::function<bool()> condition);
  static std::int32_t AddEvent(float time, std::function<void(std::any)> action, std::any obj);
  static std::int32_t AddEvent(std::string name, float time, std::function<void()> action);
  static void RemoveEvent(std::int32_t id);
  static void CleanEvent(std::string_view name);
  static void RemoveAllEvent();

  static std::size_t PendingCount();
  static StateEvent* Host();
  // Forgets the host, the ids and the events (tests).
  static void Reset();

  void Update() override;

 private:
  static std::int32_t Add(std::shared_ptr<TimedEvent> e, float time);
};

}  // namespace game
