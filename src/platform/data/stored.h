#pragma once
// One value in the settings store, by key, with its default: Get reads the current store (whose
// mirror makes that cheap), Set writes at once, Clear removes the key. `changed` fires after Set or
// Clear only when the value read afterwards differs from the one before.
//
// Formats: int and bool as ints (bool 0 or 1), float as a float, text as text, 64-bit integers and
// doubles as decimal text (so no precision is lost). A stored value of another type, or a text that
// does not read as the number, reads as the default.
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>

#include "platform/core/action.h"
#include "platform/data/settings.h"

namespace platform {

template <class T>
struct StoredFormat;

template <>
struct StoredFormat<int> {
  static int Read(const Settings& s, std::string_view key, int def) { return s.GetInt(key, def); }
  static void Write(Settings& s, std::string_view key, int v) { s.SetInt(key, v); }
};

template <>
struct StoredFormat<bool> {
  static bool Read(const Settings& s, std::string_view key, bool def) {
    return s.GetInt(key, def ? 1 : 0) != 0;
  }
  static void Write(Settings& s, std::string_view key, bool v) { s.SetInt(key, v ? 1 : 0); }
};

template <>
struct StoredFormat<float> {
  static float Read(const Settings& s, std::string_view key, float def) { return s.GetFloat(key, def); }
  static void Write(Settings& s, std::string_view key, float v) { s.SetFloat(key, v); }
};

template <>
struct StoredFormat<std::string> {
  static std::string Read(const Settings& s, std::string_view key, const std::string& def) {
    return s.GetString(key, def);
  }
  static void Write(Settings& s, std::string_view key, const std::string& v) { s.SetString(key, v); }
};

// Numbers kept as decimal text.
template <class N>
struct StoredDecimalText {
  static N Read(const Settings& s, std::string_view key, N def) {
    if (!s.HasKey(key)) return def;
    const std::string text = s.GetString(key, {});
    N v{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return def;
    return v;
  }
  static void Write(Settings& s, std::string_view key, N v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    s.SetString(key, std::string_view(buf, static_cast<std::size_t>(end - buf)));
  }
};
template <>
struct StoredFormat<std::int64_t> : StoredDecimalText<std::int64_t> {};
template <>
struct StoredFormat<double> : StoredDecimalText<double> {};

template <class T>
class Stored {
 public:
  Stored(std::string key, T defaultValue) : key_(std::move(key)), default_(std::move(defaultValue)) {}
  Stored(const Stored&) = delete;
  Stored& operator=(const Stored&) = delete;

  T Get() const { return StoredFormat<T>::Read(Settings::Current(), key_, default_); }
  void Set(const T& value) {
    T before = Get();
    StoredFormat<T>::Write(Settings::Current(), key_, value);
    Announce(before);
  }
  void Clear() {
    T before = Get();
    Settings::Current().DeleteKey(key_);
    Announce(before);
  }
  bool Exists() const { return Settings::Current().HasKey(key_); }

  const std::string& Key() const { return key_; }
  const T& Default() const { return default_; }

  Action<const T&> changed;

 private:
  void Announce(const T& before) {
    T after = Get();
    if (!(after == before)) changed.Invoke(after);
  }

  std::string key_;
  T default_;
};

}  // namespace platform
