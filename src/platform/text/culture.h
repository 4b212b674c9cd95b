#pragma once
// Cultures: the separators and patterns with which numbers and dates are written and read. The
// invariant culture is the default everywhere; named cultures come from a fixed table, and the
// current (device) culture is chosen from the device's language and country.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/date_time.h"

namespace platform::text {

struct Culture {
  std::string name;  // "" for the invariant culture, else e.g. "pt-BR"
  std::string decimalSeparator = ".";
  std::string groupSeparator = ",";
  std::vector<int> groupSizes{3};  // from the decimal point outwards; the last one repeats
  std::string negativeSign = "-";
  std::string percentSymbol = "%";
  // Where the percent sign goes: 0 "n %", 1 "n%", 2 "%n", 3 "% n"; the gap is percentSpace.
  int percentPattern = 0;
  std::string percentSpace = " ";
  std::string nanSymbol = "NaN";
  std::string positiveInfinity = "Infinity";
  std::string negativeInfinity = "-Infinity";
  // Date patterns (custom format texts) and separators.
  std::string shortDatePattern = "MM/dd/yyyy";
  std::string longTimePattern = "HH:mm:ss";
  std::string shortTimePattern = "HH:mm";
  std::string dateSeparator = "/";
  std::string timeSeparator = ":";
  std::string amDesignator = "AM";
  std::string pmDesignator = "PM";
  // Added to the year when writing and subtracted when reading (543 for the Thai Buddhist era).
  int yearOffset = 0;

  // The culture's lenient date reader (ParseDate in date_format.h); nothing when the text is not a
  // date, so callers pick their own fallback such as the minimum date.
  std::optional<DateTime> ReadDate(std::string_view text) const;

  static const Culture& Invariant();
  // A culture by name, "en-US" or "en_us"; nullptr when it is not in the table.
  static const Culture* Find(std::string_view name);
  // The names in the table.
  static std::vector<std::string> Names();

  // The culture for a device language and country (ISO 639 / ISO 3166 codes, any case): the exact
  // pair when the table has it, else the language's main culture, else the invariant culture.
  static const Culture& ForDevice(std::string_view language, std::string_view country);
  // The current culture; unless set, the one for the device locale read from LC_ALL, LC_MESSAGES
  // or LANG ("pt_BR.UTF-8").
  static const Culture& Current();
  static void SetDevice(std::string_view language, std::string_view country);
  static void SetCurrent(const Culture& culture);
};

}  // namespace platform::text
