#pragma once
// One of the player's key=value list texts, kept in memory like a KeptValue. The text changes
// through frame::CommonExt::AddVal and is read through GetVal; entries hold decimal integers of type
// V. Writing an entry always writes and announces it, even when the key already holds the value;
// setting or clearing the whole text announces nothing.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/action.h"
#include "platform/data/stored.h"

namespace game {

template <class V>
class KeptList {
 public:
  using Announce = platform::Action<const std::string&, V>;

  // `initialText` is the default, the cleared text, and a map without entries.
  KeptList(std::string_view key, std::string_view initialText, Announce& changed);
  KeptList(const KeptList&) = delete;
  KeptList& operator=(const KeptList&) = delete;

  const std::string& Text() const { return text_; }
  // Writes a different text; an equal one writes nothing.
  void SetText(std::string_view text);
  // The entry under `key`, or `defVal` when absent or not a decimal V.
  V Get(std::string_view key, V defVal) const;
  void Set(std::string_view key, V val);
  // Adds to the entry (an absent entry counts as 0); wraps instead of overflowing.
  void Add(std::string_view key, V val);
  // Writes the initial text without comparing.
  void Clear();
  void Load() { text_ = stored_.Get(); }
  void Save() { stored_.Set(text_); }

 private:
  platform::Stored<std::string> stored_;
  std::string text_;
  Announce& changed_;
};

extern template class KeptList<int>;
extern template class KeptList<std::int64_t>;

}  // namespace game
