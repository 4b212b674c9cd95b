#pragma once
// Dates and time spans as text, and dates read back.
//
// Date formats: the standard letters d (short date), D, f, F, g, G (the default: short date and
// long time; MM/dd/yyyy HH:mm:ss in the invariant culture), M/m, o/O, r/R, s, t, T, u, Y/y, or a
// custom pattern of yyyy yy y MMMM MMM MM M dddd ddd dd d HH H hh h mm m ss s f..fffffff
// F..FFFFFFF tt t K z zz zzz, ':' and '/' (the culture's separators), '...' "..." quotes, \c and %c.
// Month and day names are the invariant English ones in every culture; a culture's year offset
// (th-TH) applies to its years.
//
// Time-span formats: c (the default, [-][d.]hh:mm:ss[.fffffff]), g, G, or a custom pattern of
// d..dddddddd h hh m mm s ss f..fffffff F..FFFFFFF with literals quoted or escaped ("hh\:mm\:ss").
// Custom patterns show the components without the sign; other characters are copied as they are.
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/date_time.h"
#include "platform/text/culture.h"

namespace platform::text {

std::string FormatDate(DateTime value, std::string_view format = {},
                       const Culture& culture = Culture::Invariant());

// Reads a text that matches the pattern exactly (same tokens as FormatDate; a missing year is the
// current one, a missing month or day is 1, a text without any date part is today). A zone offset
// or Z in the text gives the local time of that instant, kind local; otherwise the result has
// `kind`. Nothing when the text does not match or names an invalid date.
std::optional<DateTime> ParseDateExact(std::string_view text, std::string_view format,
                                       const Culture& culture = Culture::Invariant(),
                                       DateTimeKind kind = DateTimeKind::Unspecified);

// The culture's lenient date reader: day, month and year as numbers in the order of the culture's
// short-date pattern (a four-digit first number means year first), separated by '/', '-', '.' or
// the culture's separator, optionally followed by a time h:mm[:ss[.fff]] with an optional AM/PM
// designator; or ISO 8601 (2024-05-31T13:45:00.123Z). A time alone is today at that time; two-digit
// years mean 1950..2049. Nothing when the text cannot be read, so callers fall back themselves.
std::optional<DateTime> ParseDate(std::string_view text, const Culture& culture = Culture::Invariant());

std::string FormatTimeSpan(TimeSpan value, std::string_view format = {},
                           const Culture& culture = Culture::Invariant());

}  // namespace platform::text
