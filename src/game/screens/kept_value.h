#pragma once
// One of the player's values: a stored value whose copy is read from the store at Load and kept in
// memory, so that it answers without reading and does not follow edits made to the store behind its
// back. Set writes a change through to the store and announces it on the owner's action; an equal
// value writes and announces nothing.
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/core/action.h"
#include "platform/data/stored.h"

namespace game {

template <class T>
class KeptValue {
 public:
  // Numbers are announced by value, texts by reference.
  using Announce = platform::Action<std::conditional_t<std::is_arithmetic_v<T>, T, const T&>>;

  KeptValue(std::string_view key, T defaultValue, Announce& changed)
      : stored_(std::string(key), defaultValue), value_(std::move(defaultValue)), changed_(changed) {}
  KeptValue(const KeptValue&) = delete;
  KeptValue& operator=(const KeptValue&) = delete;

  const T& Get() const { return value_; }
  void Set(const T& value) {
    if (value_ == value) return;
    value_ = value;
    Save();
    // A copy: a subscriber may set the value again while the others are still to be called.
    const T now = value_;
    if (!changed_.Empty()) changed_.Invoke(now);
  }
  // Back to the default through Set: written, not removed, and announced only as a change.
  void Clear() { Set(stored_.Default()); }
  // Reads the store (an absent key gives the default); announces nothing.
  void Load() { value_ = stored_.Get(); }
  // Writes the kept copy; announces nothing.
  void Save() { stored_.Set(value_); }

 private:
  platform::Stored<T> stored_;
  T value_;
  Announce& changed_;
};

}  // namespace game
