/*
 * Delivers notifications to the handlers registered under a key, an integer id or a text. Both
 * buses are thin fronts over one BusTable template, which keeps a chain of shared handles per key
 * in order of registration. Notify walks a copy of the chain, so handlers may register, unregister
 * or clear while it runs, and handlers whose target is gone are dropped on the way.
 */
#include "frame/lattix/message_bus.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/core/process_wide.h"

namespace frame {

namespace {

using HandlerPtr = std::shared_ptr<const EventHandle>;
using Chain = std::vector<HandlerPtr>;

constexpr std::string_view kMismatchText =
    "bus handler refused: its parameter list differs from the chain of key ";
constexpr std::string_view kDeadText = "bus handler dropped: its target was destroyed; key ";

// Lets a string_view be looked up in a map keyed by std::string without a temporary string.
struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

std::string KeyText(std::int32_t id) {
  return std::to_string(id);
}
std::string KeyText(std::string_view id) {
  return std::string(id);
}

// The table of one bus; Key is what callers pass, Map stores the chains.
template <class Key, class Map>
class BusTable {
 public:
  void Register(Key id, EventHandle handle) {
    // Tests only that a target was given; one destroyed since then is dropped by Notify.
    if (!handle.HasTarget()) {
      platform::Log::Error("bus handler refused: it has no target; key " + KeyText(id));
      return;
    }
    auto it = map_.find(id);
    if (it == map_.end()) {
      map_.emplace(Stored(id), Chain{std::make_shared<const EventHandle>(std::move(handle))});
      return;
    }
    Chain& chain = it->second;
    // The first handler fixes the parameter list of the key; once the chain is emptied, a
    // different list is accepted. An equal handle is not refused and is called once per
    // registration.
    if (!chain.empty() && chain.front()->signature() != handle.signature()) {
      platform::Log::Error(std::string(kMismatchText) + KeyText(id));
      return;
    }
    chain.push_back(std::make_shared<const EventHandle>(std::move(handle)));
  }

  void Notify(Key id, const BusArgs& args) {
    auto it = map_.find(id);
    if (it == map_.end() || it->second.empty()) return;
    // Copies pointers, not handles. A handler unregistered during the round is still called in it
    // while its target lives, and one added waits for the next Notify. An exception from Invoke
    // ends the round for the handlers after it.
    const Chain working = it->second;
    for (const HandlerPtr& h : working) {
      if (!h->TargetAlive()) {
        Drop(id, h);
        continue;
      }
      h->Invoke(args);
    }
  }

  void Unregister(Key id, const EventHandle& handle) {
    auto it = map_.find(id);
    if (it == map_.end()) return;
    Chain& chain = it->second;
    // Searches backwards to take the latest equal registration. For A, B, A it stops at the last
    // A; base() points one past a reverse iterator's element, hence the std::next before the
    // erase, and A, B remain.
    auto last =
        std::find_if(chain.rbegin(), chain.rend(), [&](const HandlerPtr& h) { return h->SameAs(handle); });
    if (last != chain.rend()) chain.erase(std::next(last).base());
  }

  void Clear() { map_.clear(); }

  // Includes handlers whose target is destroyed but which no Notify has dropped yet.
  std::size_t Count(Key id) const {
    auto it = map_.find(id);
    return it == map_.end() ? 0 : it->second.size();
  }

 private:
  // The map must own its text, since a caller's string_view may not outlive the call.
  static auto Stored(Key id) {
    if constexpr (std::is_same_v<Key, std::string_view>) {
      return std::string(id);
    } else {
      return id;
    }
  }

  // Removes this registration from the current chain; what others changed meanwhile stays.
  void Drop(Key id, const HandlerPtr& h) {
    // Looked up again because a handler called earlier in the round may have cleared the table or
    // changed the chain.
    auto it = map_.find(id);
    if (it != map_.end()) {
      Chain& chain = it->second;
      auto pos = std::find(chain.begin(), chain.end(), h);
      if (pos != chain.end()) chain.erase(pos);
    }
    platform::Log::Warning(std::string(kDeadText) + KeyText(id));
  }

  Map map_;
};

using IdTable = BusTable<std::int32_t, std::unordered_map<std::int32_t, Chain>>;
using NamedTable =
    BusTable<std::string_view, std::unordered_map<std::string, Chain, TextHash, std::equal_to<>>>;

IdTable& Ids() {
  // Built on first use, so registering during static initialization elsewhere finds a ready table.
  static IdTable table;
  static platform::ResetOnUse reset;
  reset.Use([] { table.Clear(); });
  return table;
}
NamedTable& Names() {
  static NamedTable table;
  static platform::ResetOnUse reset;
  reset.Use([] { table.Clear(); });
  return table;
}

}  // namespace

void IdMessageBus::Register(std::int32_t id, EventHandle eventHandle) {
  Ids().Register(id, std::move(eventHandle));
}
void IdMessageBus::NotifyMain(std::int32_t id, const BusArgs& args) {
  Ids().Notify(id, args);
}
void IdMessageBus::UnregisterMain(std::int32_t id, const EventHandle& eventHandle) {
  Ids().Unregister(id, eventHandle);
}
void IdMessageBus::Clear() {
  Ids().Clear();
}
std::size_t IdMessageBus::HandlerCount(std::int32_t id) {
  return Ids().Count(id);
}
const BusArgs& IdMessageBus::NoArgs() {
  static const BusArgs none;
  return none;
}

void NamedMessageBus::Register(std::string_view id, EventHandle eventHandle) {
  Names().Register(id, std::move(eventHandle));
}
void NamedMessageBus::NotifyMain(std::string_view id, const BusArgs& args) {
  Names().Notify(id, args);
}
void NamedMessageBus::UnregisterMain(std::string_view id, const EventHandle& eventHandle) {
  Names().Unregister(id, eventHandle);
}
void NamedMessageBus::ClearAll() {
  Names().Clear();
}
std::size_t NamedMessageBus::HandlerCount(std::string_view id) {
  return Names().Count(id);
}
const BusArgs& NamedMessageBus::NoArgs() {
  static const BusArgs none;
  return none;
}

}  // namespace frame
