#pragma once
// The device's language and country, read from the POSIX locale environment (LC_ALL, then
// LC_MESSAGES, then LANG; the first one set and not empty wins) or from an injected locale text.
// A locale text has the form language[_TERRITORY][.codeset][@modifier]; "-" is accepted in place of
// "_". "C", "POSIX" and an unset environment give Unknown and no country.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The engine's language enumeration; the numbers are the engine's and may be stored.
enum class SystemLanguage {
  Afrikaans = 0,
  Arabic = 1,
  Basque = 2,
  Belarusian = 3,
  Bulgarian = 4,
  Catalan = 5,
  Chinese = 6,
  Czech = 7,
  Danish = 8,
  Dutch = 9,
  English = 10,
  Estonian = 11,
  Faroese = 12,
  Finnish = 13,
  French = 14,
  German = 15,
  Greek = 16,
  Hebrew = 17,
  Hungarian = 18,
  Icelandic = 19,
  Indonesian = 20,
  Italian = 21,
  Japanese = 22,
  Korean = 23,
  Latvian = 24,
  Lithuanian = 25,
  Norwegian = 26,
  Polish = 27,
  Portuguese = 28,
  Romanian = 29,
  Russian = 30,
  SerboCroatian = 31,
  Slovak = 32,
  Slovenian = 33,
  Spanish = 34,
  Swedish = 35,
  Thai = 36,
  Turkish = 37,
  Ukrainian = 38,
  Vietnamese = 39,
  ChineseSimplified = 40,
  ChineseTraditional = 41,
  Unknown = 42,
};

// The value's name, e.g. "ChineseSimplified"; what the engine prints for the enumeration.
std::string_view LanguageName(SystemLanguage language);
std::optional<SystemLanguage> LanguageFromName(std::string_view name);

struct LocaleInfo {
  SystemLanguage language = SystemLanguage::Unknown;
  std::string languageCode{};  // lower case ISO 639 code, e.g. "pt"; empty when unknown
  std::string country{};       // upper case territory, e.g. "BR"; empty when none
};

// Chinese picks its script from the territory: CN and SG simplified, TW, HK and MO traditional,
// anything else plain Chinese. A script modifier (@Hans, @Hant) or a BCP 47 script subtag wins.
LocaleInfo ParseLocale(std::string_view locale);

class DeviceLocale {
 public:
  static LocaleInfo Current();
  static SystemLanguage Language() { return Current().language; }
  static std::string Country() { return Current().country; }

  // Replaces the environment by a fixed locale text (tests, a command-line option); nullopt
  // returns to the environment.
  static void SetOverride(std::optional<std::string> locale);
  // The locale text in use: the override, else the environment's.
  static std::string LocaleText();
};

}  // namespace platform
