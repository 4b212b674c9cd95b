/*
 * Keeps a map as one text: an entry write rebuilds text_, saves it whole and then announces the
 * entry, while a read parses the number out of text_ on demand. Add is a Get followed by a Set, so
 * it saves and announces too.
 */
#include "game/screens/kept_list.h"

#include <charconv>
#include <optional>
#include <string>
#include <type_traits>

#include "frame/common_ext.h"
#include "platform/core/log.h"

namespace game {

template <class V>
KeptList<V>::KeptList(std::string_view key, std::string_view initialText, Announce& changed)
    : stored_(std::string(key), std::string(initialText)), text_(initialText), changed_(changed) {}

template <class V>
void KeptList<V>::SetText(std::string_view text) {
  if (text_ == text) return;
  text_ = std::string(text);
  Save();
}

template <class V>
V KeptList<V>::Get(std::string_view key, V defVal) const {
  std::optional<std::string> text = frame::CommonExt::GetVal(text_, key);
  if (!text) return defVal;
  V value = 0;
  // Trailing characters or a number too large for V fail the test below: "12x" and, for int,
  // "3000000000" both give defVal.
  auto [ptr, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  // The lists only ever hold decimal integers; anything else reads as the default.
  if (ec != std::errc() || ptr != text->data() + text->size() || text->empty()) {
    platform::Log::Warning("PlayerData: the entry '" + std::string(key) + "' of " + stored_.Key() +
                           " is not a decimal integer of its type; reading the default");
    return defVal;
  }
  return value;
}

template <class V>
void KeptList<V>::Set(std::string_view key, V val) {
  std::string entryKey(key);  // the key may point into the text being replaced
  text_ = frame::CommonExt::AddVal(text_, entryKey, std::to_string(val));
  Save();
  if (!changed_.Empty()) changed_.Invoke(entryKey, val);
}

template <class V>
void KeptList<V>::Add(std::string_view key, V val) {
  using U = std::make_unsigned_t<V>;
  // Unsigned sums wrap by definition where signed overflow is undefined: int 2147483647 plus 1
  // stores -2147483648.
  Set(key, static_cast<V>(static_cast<U>(val) + static_cast<U>(Get(key, 0))));
}

template <class V>
void KeptList<V>::Clear() {
  text_ = stored_.Default();
  Save();
}

// The member bodies are visible only here, so another V needs its own instantiation.
template class KeptList<int>;
template class KeptList<std::int64_t>;

}  // namespace game
