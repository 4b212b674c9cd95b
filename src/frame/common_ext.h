/*
 * Gathers static functions in one class, so there is no object to make, and holds the template
 * bodies that callers need to see. List texts come in two forms: keyed entries such as ";a=1;b=2",
 * written by AddVal and read by GetVal, and bare members such as "|x||y|", written by SetVal and
 * tested by HasVal. Fmt picks a number format by a short type text. Log2 and Join share the
 * private Text overloads, which turn a value into text.
 */
#pragma once
// Small helpers the game side and the reward glue share: list texts kept inside one text, number,
// money and countdown texts, view shortcuts on scene nodes, and collection functions. Main thread
// only; the one shared state is the time of the last double click, shared by every binding.
//
// Number patterns use the invariant culture, halves away from zero. Caller errors (an empty text
// to Capitalize, Lowerize or A2One; CurrencySymbol without the currency manager) write one error
// line and give a neutral value.
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/ports.h"
#include "platform/core/color.h"
#include "platform/core/math.h"
#include "platform/core/ordered_map.h"
#include "platform/core/scene.h"

namespace platform {
class Animator;
class Graphic;
}  // namespace platform

namespace frame {

class CommonExt {
 public:
  // List texts.
  static constexpr std::string_view kEntryPrefix = ";";
  // The marks are not escaped, so a value that holds ";" is cut there when it is read back.
  static constexpr std::string_view kKeyValueSeparator = "=";
  // Stands on both sides of a member, so that looking for 1 does not match 11.
  static constexpr std::string_view kValueMarker = "|";
  // Format types of Fmt.
  static constexpr std::string_view kTypePlain = "d";
  static constexpr std::string_view kTypePlain2 = "int";
  static constexpr std::string_view kTypeGrouped = "c";
  // The number itself is not scaled for this type: 5 gives 5%, not 500%.
  static constexpr std::string_view kTypeUnit = "u";
  static constexpr std::string_view kTypeFineUnit = "uf";
  static constexpr std::string_view kTypeMoney = "m";
  static constexpr std::string_view kUnitSuffix = "%";
  static constexpr std::string_view kNoManagerText = "--";
  static constexpr std::string_view kFill = "0";
  static constexpr std::string_view kFieldSeparator = ":";
  static constexpr std::string_view kOneDaySuffix = " day ";
  static constexpr std::string_view kDaysSuffix = " days ";

  static std::string AddVal(std::string_view str, std::string_view key, std::string_view val);
  template <class V>
  requires std::is_arithmetic_v<V>
  static std::string AddVal(std::string_view str, std::string_view key, V val) {
    // The temporary text lives until the call has returned its own string, so no view outlives it.
    // Floating values are stored with six decimals: 1.5 becomes 1.500000.
    return AddVal(str, key, std::string_view(std::to_string(val)));
  }
  // nullopt means the key is absent; a key with nothing after its "=" gives an empty text.
  static std::optional<std::string> GetVal(std::string_view str, std::string_view key);
  static std::optional<std::string> GetVal(std::string_view str, std::int64_t key) {
    return GetVal(str, std::string_view(std::to_string(key)));
  }
  // Appends without looking for the member first, so adding x twice stores it twice.
  static std::string SetVal(std::string_view str, std::string_view val);
  static bool HasVal(std::string_view str, std::string_view val);

  // Numbers and money.
  static std::string UFmt(std::int64_t i) { return std::to_string(i); }
  static std::string VFmt(std::int64_t i) { return std::to_string(i); }
  static std::string UUFmt(std::int64_t i);
  static std::string CFmt(std::int64_t i);
  static std::string Fmt(std::int64_t i, std::string_view type);
  static std::string Fmt(float i, std::string_view type);
  static std::string Trim000(std::string s);
  static std::string padding(std::int64_t i, int num);
  static float Currency(std::int64_t i);
  static std::string CurrencyFmt(std::int64_t i);
  static std::string CurrencySymbol(std::int64_t i);
  // i is in seconds. shortest gives the bare seconds and wins over days.
  static std::string CDFmt(std::int64_t i, bool shortest = false, bool days = false);

  // Texts.
  static std::string Capitalize(std::string s);
  static std::string Lowerize(std::string s);
  static std::string Camelize(std::string_view s);
  static std::string One2A(int i);
  static int A2One(std::string_view str);
  template <class... V>
  static void Log2(const V&... v);

  // View shortcuts. A null node does nothing.
  static void SetX(platform::Transform* t, float v);
  static void SetY(platform::Transform* t, float v);
  static void SetZ(platform::Transform* t, float v);
  static void SetLocalX(platform::Transform* t, float v);
  static void SetLocalY(platform::Transform* t, float v);
  static void SetLocalZ(platform::Transform* t, float v);
  static void SetLocalScaleX(platform::Transform* t, float v);
  static void SetLocalScaleY(platform::Transform* t, float v);
  static void SetLocalScaleZ(platform::Transform* t, float v);
  static void MoveLocalX(platform::Transform* t, float d);
  static void MoveLocalY(platform::Transform* t, float d);
  static void MoveLocalZ(platform::Transform* t, float d);
  static void MoveLocalXYZ(platform::Transform* t, float dx, float dy, float dz);
  static void SetPosition2D(platform::Transform* t, platform::Vector2 target);
  static float GetLookAt2D(const platform::Transform& t, platform::Vector2 target, float angle);
  static void LookAt2D(platform::Transform* t, platform::Vector2 target, float angle);
  static void LookAt2D(platform::Transform* t, const platform::Transform* target, float angle);
  static void SetActive(platform::Transform* trans, bool isShow);
  static void SetActive(platform::GameObject* obj, bool isShow);
  static void SetText(platform::Transform* trans, std::string_view str);
  static void SetText(platform::GameObject* obj, std::string_view str);
  static void SetColorAlpha(platform::Graphic* graphic, float a);
  // True enables; false puts the default pose back (time 0) and disables.
  static void SetEnable(platform::Animator* anim, bool isEnable);
  // name is looked up from trans; an empty name binds trans itself. Each call adds a listener and
  // removes none, so binding one button twice runs both actions.
  static void OnClick(platform::Transform* trans, std::function<void()> act, std::string_view name = {},
                      bool noSound = false);
  static void OnClick(platform::GameObject* obj, std::function<void()> act, std::string_view name = {},
                      bool noSound = false);
  static void OnDoubleClick(platform::Transform* trans, std::function<void()> act,
                            std::string_view name = {});
  static void OnDoubleClick(platform::GameObject* obj, std::function<void()> act, std::string_view name = {});
  static void Times(int count, const std::function<void()>& action);
  static float Delta(float number, float delta);
  // percent is a fraction of number: DeltaPercent(100, 0.1) gives 90 to 110.
  static float DeltaPercent(float number, float percent);

  // Collections.
  template <class T>
  static std::string Join(const std::vector<T>& arr, std::string_view sep);
  // The values in the map's order. An empty map gives nullopt, not an empty vector, so callers
  // must test before reading.
  template <class K, class V>
  static std::optional<std::vector<V>> ToArray(const platform::OrderedMap<K, V>& dict);
  // The second argument is the seed, not a length: Shuffle(list, 5) mixes the whole list with seed
  // 5.
  template <class T>
  static void Shuffle(std::vector<T>& list, std::optional<std::uint32_t> seed = std::nullopt) {
    Shuffle(list, -1, seed);
  }
  // Mixes the first maxLen elements among themselves; the rest keep their places. A negative
  // maxLen takes the whole list, and one past the end is cut to the list's size.
  template <class T>
  static void Shuffle(std::vector<T>& arr, int maxLen, std::optional<std::uint32_t> seed);

  // The player's country code from the currency manager (frame::ports::Currency); nullopt while
  // there is none.
  static std::optional<std::string> CountryCode();
  // The button tap of the audio manager (nothing while there is none).
  static void PlaySoundTap();
  // In game time, set by a click on a double-click binding whether or not it completed a pair.
  static float LastClickTime();
  // Last click time back to 0 (tests).
  static void Reset();

 private:
  static std::string Text(const std::string& s) { return s; }
  static std::string Text(std::string_view s) { return std::string(s); }
  // Making a std::string from a null pointer is undefined, so null is written as a word.
  static std::string Text(const char* s) { return s ? std::string(s) : std::string("null"); }
  template <class T>
  requires std::is_arithmetic_v<T>
  static std::string Text(T v) { return std::to_string(v); }
  // Keeps the log call in the source file, so this header does not have to include the log.
  static void WriteLog(const std::string& line);
  static std::mt19937 Generator(std::optional<std::uint32_t> seed);
};

template <class... V>
void CommonExt::Log2(const V&... v) {
  std::string line;
  // Holds the separator back before the first value. The fold below runs left to right, so the
  // values keep their order; with no values an empty line is written.
  bool first = true;
  ((line += (first ? "" : ", ") + Text(v), first = false), ...);
  WriteLog(line);
}

template <class T>
std::string CommonExt::Join(const std::vector<T>& arr, std::string_view sep) {
  std::string out;
  for (std::size_t i = 0; i < arr.size(); ++i) {
    if (i) out += sep;
    out += Text(arr[i]);
  }
  return out;
}

template <class K, class V>
std::optional<std::vector<V>> CommonExt::ToArray(const platform::OrderedMap<K, V>& dict) {
  if (dict.empty()) return std::nullopt;
  std::vector<V> out;
  for (const auto& entry : dict) out.push_back(entry.second);
  return out;
}

template <class T>
void CommonExt::Shuffle(std::vector<T>& arr, int maxLen, std::optional<std::uint32_t> seed) {
  std::size_t n =
      maxLen < 0 ? arr.size() : std::min<std::size_t>(static_cast<std::size_t>(maxLen), arr.size());
  std::mt19937 gen = Generator(seed);
  // Works down from the end: each pass swaps a random one of the first n elements into place n -
  // 1, which is final from then on. Stopping at 2 means an empty or one-element range draws
  // nothing.
  for (; n >= 2; --n) {
    std::uniform_int_distribution<std::size_t> pick(0, n - 1);
    std::swap(arr[pick(gen)], arr[n - 1]);
  }
}

}  // namespace frame
