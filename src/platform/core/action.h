#pragma once
// A multicast action: handlers called in the order added. Safe against handlers that add or remove
// handlers while it is invoked (added ones are first called by the next invoke; removed ones are not
// called again). A handler is known by the token Add returns, or by an owner key given when adding;
// removing by owner takes the last entry added with that owner.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "platform/core/log.h"

namespace platform {

using ActionToken = std::uint64_t;

template <class... Args>
class Action {
 public:
  using Handler = std::function<void(Args...)>;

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
};

}  // namespace platform
