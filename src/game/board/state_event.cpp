/*
 * Keeps a process-wide list of timed events and the one component that walks it every frame. The
 * AddEvent overloads differ in which callback they fill; all go through Add, which makes the host
 * if needed, turns the delay into an absolute time on the game clock and hands out the id. Update
 * runs what is due and then drops it, unless its condition answered false.
 */
#include "game/board/state_event.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/engine.h"
#include "platform/core/process_wide.h"

namespace game {

namespace {

struct Events {
  platform::Ref<StateEvent> host;
  std::int32_t nextId = 0;
  // Shared so that a walk can find an event again after callbacks changed the list.
  std::vector<std::shared_ptr<TimedEvent>> list;
};

Events& S() {
  static Events s;
  static platform::ResetOnUse reset;
  reset.Use([] { StateEvent::Reset(); });
  return s;
}

}  // namespace

StateEvent* StateEvent::Host() {
  return S().host.Get();
}

void StateEvent::Reset() {
  Events& s = S();
  // The host has to go while the state still refers to it; with the state cleared first, nothing
  // here could reach the object.
  if (s.host) platform::DestroyImmediate(&s.host->gameObject());
  s = Events{};
}

std::size_t StateEvent::PendingCount() {
  return S().list.size();
}

std::int32_t StateEvent::Add(std::shared_ptr<TimedEvent> e, float time) {
  Events& s = S();
  if (!s.host) {
    platform::GameObject* go = platform::GameObject::Create(std::string(kHostName));
    s.host = platform::Ref<StateEvent>(go->AddComponent<StateEvent>());
    platform::DontDestroyOnLoad(go);
  }
  // Ids count up from 0 until Reset, so callers can keep -1 for "no event".
  e->id = s.nextId++;
  e->time = platform::Time::time() + time;
  s.list.push_back(std::move(e));
  // `e` was moved from, so the id is read back through the list.
  return s.list.back()->id;
}

std::int32_t StateEvent::AddEvent(float time, std::function<void()> action) {
  auto e = std::make_shared<TimedEvent>();
  e->action = std::move(action);
  return Add(std::move(e), time);
}

std::int32_t StateEvent::AddEvent(float time, std::function<bool()> condition) {
  auto e = std::make_shared<TimedEvent>();
  e->condition = std::move(condition);
  return Add(std::move(e), time);
}

std::int32_t StateEvent::AddEvent(float time, std::function<void(std::any)> action, std::any obj) {
  auto e = std::make_shared<TimedEvent>();
  e->actionObj = std::move(action);
  e->arg = std::move(obj);
  return Add(std::move(e), time);
}

std::int32_t StateEvent::AddEvent(std::string name, float time, std::function<void()> action) {
  auto e = std::make_shared<TimedEvent>();
  e->name = std::move(name);
  e->action = std::move(action);
  return Add(std::move(e), time);
}

void StateEvent::RemoveEvent(std::int32_t id) {
  auto& list = S().list;
  auto it = std::find_if(list.begin(), list.end(), [id](const auto& e) { return e->id == id; });
  if (it != list.end()) list.erase(it);
}

void StateEvent::CleanEvent(std::string_view name) {
  auto& list = S().list;
  // Unnamed events never match, not even an empty name.
  std::erase_if(list, [name](const auto& e) { return e->name && *e->name == name; });
}

void StateEvent::RemoveAllEvent() {
  S().list.clear();
}

void StateEvent::Update() {
  // Another component of this type must not walk the list a second time in the same frame.
  if (S().host.Get() != this) return;
  const float now = platform::Time::time();
  auto& list = S().list;
  // Each step takes the first event, in list order, not yet seen in this walk: callbacks may add or
  // remove events, and the walk must neither skip nor rerun another one. Seen events are held so
  // that their addresses stay unique for the walk.
  std::vector<std::shared_ptr<TimedEvent>> seenHold;
  std::unordered_set<const TimedEvent*> seen;
  for (;;) {
    // An event added by a callback with no delay is already due and runs in this same walk, so a
    // callback must not keep re-adding itself with a delay of 0.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return !seen.count(e.get()); });
    if (it == list.end()) break;
    std::shared_ptr<TimedEvent> e = *it;
    seen.insert(e.get());
    seenHold.push_back(e);
    if (now < e->time) continue;
    if (e->action) e->action();
    if (e->actionObj) e->actionObj(e->arg);
    if (e->condition && !e->condition()) continue;
    // Looked up again because the callback may have removed this event or changed the list, which
    // makes the earlier iterator unusable.
    auto at = std::find(list.begin(), list.end(), e);
    if (at != list.end()) list.erase(at);
  }
}

}  // namespace game
