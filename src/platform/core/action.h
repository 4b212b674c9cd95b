#pragma once
// A multicast action: handlers called in the order added. Safe against handlers that add or remove
// handlers while it is invoked (added ones are first called by the next invoke; removed ones are not
// called again). A handler is known by the token Add returns, or by an owner key given when adding;
// removing by owner takes the last entry added with that owner. Connect returns a connection that
// removes its handler when destroyed, for listeners whose owner may die before the action.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace platform {

using ActionToken = std::uint64_t;

// Removes one handler from its action when destroyed or disconnected; harmless when the action is
// already gone. Move-only.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  explicit ScopedConnection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
  ScopedConnection(ScopedConnection&& o) noexcept : disconnect_(std::exchange(o.disconnect_, nullptr)) {}
  ScopedConnection& operator=(ScopedConnection&& o) noexcept {
    if (this != &o) {
      Disconnect();
      disconnect_ = std::exchange(o.disconnect_, nullptr);
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { Disconnect(); }

  void Disconnect() {
    if (auto d = std::exchange(disconnect_, nullptr)) d();
  }
  // Keeps the handler for the action's lifetime.
  void Release() { disconnect_ = nullptr; }
  bool Connected() const { return static_cast<bool>(disconnect_); }

 private:
  std::function<void()> disconnect_;
};

template <class... Args>
class Action {
 public:
  using Handler = std::function<void(Args...)>;

  Action() = default;
  // A copy has the handlers but not the connections: those still belong to the original.
  Action(const Action& o) : entries_(o.entries_), next_(o.next_) {}
  Action& operator=(const Action& o) {
    if (this != &o) {
      entries_ = o.entries_;
      next_ = o.next_;
    }
    return *this;
  }
  Action(Action&& o) noexcept : entries_(std::move(o.entries_)), next_(o.next_), self_(std::move(o.self_)) {
    if (self_) *self_ = this;
  }
  Action& operator=(Action&& o) noexcept {
    if (this != &o) {
      entries_ = std::move(o.entries_);
      next_ = o.next_;
      self_ = std::move(o.self_);
      if (self_) *self_ = this;
    }
    return *this;
  }
  ~Action() = default;

  // Adds a handler that stays until the returned connection is destroyed or disconnected.
  [[nodiscard]] ScopedConnection Connect(Handler h) {
    ActionToken t = Add(std::move(h));
    if (!self_) self_ = std::make_shared<Action*>(this);
    std::weak_ptr<Action*> self = self_;
    return ScopedConnection([self, t] {
      if (auto s = self.lock()) (*s)->Remove(t);
    });
  }

  ActionToken Add(Handler h, const void* owner = nullptr, std::uintptr_t member = 0) {
    ActionToken t = next_++;
    entries_.push_back(Entry{t, owner, member, std::move(h), true});
    return t;
  }
  // Removes the handler with this token; false when it was not there.
  bool Remove(ActionToken t) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->live && it->token == t) return Drop(it);
    }
    return false;
  }
  // Removes the last handler added with this owner (and member key, when given).
  bool Remove(const void* owner, std::uintptr_t member = 0) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->live && it->owner == owner && (member == 0 || it->member == member)) return Drop(it);
    }
    return false;
  }
  void Clear() {
    for (auto& e : entries_) e.live = false;
    if (depth_ == 0) entries_.clear();
  }
  bool Empty() const {
    return std::none_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.live; });
  }
  std::size_t Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.live; }));
  }

  // Calls every handler; an exception in one is logged and the rest still run.
  void Invoke(Args... args) {
    std::size_t n = entries_.size();
    ++depth_;
    for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
      if (!entries_[i].live) continue;
      Handler h = entries_[i].fn;  // a copy: the handler may remove itself
      try {
        h(args...);
      } catch (const std::exception& e) {
        Log::Exception(e);
      }
    }
    if (--depth_ == 0) Sweep();
  }
  void operator()(Args... args) { Invoke(args...); }

 private:
  struct Entry {
    ActionToken token;
    const void* owner;
    std::uintptr_t member;
    Handler fn;
    bool live;
  };
  template <class It>
  bool Drop(It it) {
    it->live = false;
    if (depth_ == 0) Sweep();
    return true;
  }
  void Sweep() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.live; }),
                   entries_.end());
  }

  std::vector<Entry> entries_;
  ActionToken next_ = 1;
  int depth_ = 0;
  std::shared_ptr<Action*> self_;  // what connections hold to find this action while it lives
};

}  // namespace platform
