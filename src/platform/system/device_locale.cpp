/*
 * Works out the device's language and country from a locale string. DeviceLocale picks the string,
 * from an override or else the environment, and ParseLocale takes it apart and looks its language
 * code up in kCodes. A second table, kNames, converts between language values and their names in
 * both directions. Nothing but the override is stored, so each call to Current parses afresh.
 */
#include "platform/system/device_locale.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "platform/text/ascii.h"

namespace platform {
namespace {

// The stated size must match the rows: an extra row does not compile, and a missing one leaves a
// last pair with an empty name that LanguageFromName would match.
constexpr std::array<std::pair<SystemLanguage, std::string_view>, 43> kNames{{
    {SystemLanguage::Afrikaans, "Afrikaans"},
    {SystemLanguage::Arabic, "Arabic"},
    {SystemLanguage::Basque, "Basque"},
    {SystemLanguage::Belarusian, "Belarusian"},
    {SystemLanguage::Bulgarian, "Bulgarian"},
    {SystemLanguage::Catalan, "Catalan"},
    {SystemLanguage::Chinese, "Chinese"},
    {SystemLanguage::Czech, "Czech"},
    {SystemLanguage::Danish, "Danish"},
    {SystemLanguage::Dutch, "Dutch"},
    {SystemLanguage::English, "English"},
    {SystemLanguage::Estonian, "Estonian"},
    {SystemLanguage::Faroese, "Faroese"},
    {SystemLanguage::Finnish, "Finnish"},
    {SystemLanguage::French, "French"},
    {SystemLanguage::German, "German"},
    {SystemLanguage::Greek, "Greek"},
    {SystemLanguage::Hebrew, "Hebrew"},
    {SystemLanguage::Hungarian, "Hungarian"},
    {SystemLanguage::Icelandic, "Icelandic"},
    {SystemLanguage::Indonesian, "Indonesian"},
    {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::Latvian, "Latvian"},
    {SystemLanguage::Lithuanian, "Lithuanian"},
    {SystemLanguage::Norwegian, "Norwegian"},
    {SystemLanguage::Polish, "Polish"},
    {SystemLanguage::Portuguese, "Portuguese"},
    {SystemLanguage::Romanian, "Romanian"},
    {SystemLanguage::Russian, "Russian"},
    {SystemLanguage::SerboCroatian, "SerboCroatian"},
    {SystemLanguage::Slovak, "Slovak"},
    {SystemLanguage::Slovenian, "Slovenian"},
    {SystemLanguage::Spanish, "Spanish"},
    {SystemLanguage::Swedish, "Swedish"},
    {SystemLanguage::Thai, "Thai"},
    {SystemLanguage::Turkish, "Turkish"},
    {SystemLanguage::Ukrainian, "Ukrainian"},
    {SystemLanguage::Vietnamese, "Vietnamese"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {SystemLanguage::Unknown, "Unknown"},
}};

// ISO 639-1 codes (and the old ones some systems still use) to the engine's values.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 47> kCodes{{
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},       {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"no", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
    {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
}};

// Empty optional: use the environment. A set but empty string is still an override, and parses as
// no locale.
std::optional<std::string>& Override() {
  static std::optional<std::string> value;
  return value;
}

// False for an empty string, on which all_of alone would be true. The unsigned char parameter
// matters because isalpha is undefined for negative values.
bool AllAlpha(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

}  // namespace

std::string_view LanguageName(SystemLanguage language) {
  for (const auto& [value, name] : kNames) {
    if (value == language) return name;
  }
  return "Unknown";
}

// Matches exactly, case included; unlike LanguageName it reports a miss as nullopt instead of
// falling back to Unknown.
std::optional<SystemLanguage> LanguageFromName(std::string_view name) {
  for (const auto& [value, n] : kNames) {
    if (n == name) return value;
  }
  if (name == "Hugarian") return SystemLanguage::Hungarian;  // the engine's old misspelt alias
  return std::nullopt;
}

// Accepts both POSIX and BCP 47 spellings. "zh_TW.UTF-8" loses its encoding, splits into zh and TW
// and gives ChineseTraditional; "zh-Hant-HK" gets there through its script. Input without a usable
// language returns a default LocaleInfo.
LocaleInfo ParseLocale(std::string_view locale) {
  LocaleInfo info;
  std::string_view modifier;
  // The modifier comes off first, because it follows the encoding: "de_DE.UTF-8@euro" becomes
  // "de_DE.UTF-8" and then "de_DE".
  if (std::size_t at = locale.find('@'); at != std::string_view::npos) {
    modifier = locale.substr(at + 1);
    locale = locale.substr(0, at);
  }
  if (std::size_t dot = locale.find('.'); dot != std::string_view::npos) locale = locale.substr(0, dot);
  if (locale.empty() || locale == "C" || locale == "POSIX") return info;

  // language, then optional script (4 letters, BCP 47 only) and territory (2 letters or 3 digits).
  std::string_view parts[3];
  int count = 0;
  std::size_t start = 0;
  // At most three parts are kept, and anything after them is ignored. A trailing separator yields
  // an empty part, which matches no case below.
  while (count < 3 && start <= locale.size()) {
    std::size_t sep = locale.find_first_of("_-", start);
    parts[count++] =
        locale.substr(start, sep == std::string_view::npos ? std::string_view::npos : sep - start);
    if (sep == std::string_view::npos) break;
    start = sep + 1;
  }
  std::string code = text::ToLowerAscii(parts[0]);
  // Two or three letters are required. This return comes before the country is read, so a bad
  // language leaves the whole result at its defaults.
  if (!AllAlpha(code) || code.size() < 2 || code.size() > 3) return info;
  // The modifier serves as the script until a four-letter part replaces it.
  std::string script = text::ToLowerAscii(modifier);
  for (int i = 1; i < count; ++i) {
    // Parts are told apart by length, not position. A three-digit region as in "es-419" fits
    // neither case, so the country stays unset.
    if (parts[i].size() == 4 && AllAlpha(parts[i])) {
      script = text::ToLowerAscii(parts[i]);
    } else if (parts[i].size() == 2 && AllAlpha(parts[i])) {
      info.country = text::ToUpperAscii(parts[i]);
    }
  }

  // The code is kept even when the table lacks it: "cy" is reported as languageCode while
  // `language` keeps its default.
  info.languageCode = code;
  for (const auto& [c, value] : kCodes) {
    if (c == code) info.language = value;
  }
  if (info.language == SystemLanguage::Chinese) {
    // The script outranks the country: "zh-Hans-HK" is Simplified, although HK alone would mean
    // Traditional. With neither to go by, the value stays plain Chinese.
    if (script == "hans") {
      info.language = SystemLanguage::ChineseSimplified;
    } else if (script == "hant") {
      info.language = SystemLanguage::ChineseTraditional;
    } else if (info.country == "CN" || info.country == "SG") {
      info.language = SystemLanguage::ChineseSimplified;
    } else if (info.country == "TW" || info.country == "HK" || info.country == "MO") {
      info.language = SystemLanguage::ChineseTraditional;
    }
  }
  return info;
}

std::string DeviceLocale::LocaleText() {
  if (Override()) return *Override();
  // Checked in POSIX order of precedence, LC_ALL first. A variable set to an empty string counts
  // as unset, so the search goes on to the next.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return {};
}

LocaleInfo DeviceLocale::Current() {
  return ParseLocale(LocaleText());
}

// Passing nullopt removes the override and brings the environment back into use.
void DeviceLocale::SetOverride(std::optional<std::string> locale) {
  Override() = std::move(locale);
}

}  // namespace platform
