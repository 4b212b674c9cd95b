/*
 * Writes and reads dates by pattern and writes time spans. FormatDate and ParseDateExact both
 * expand a one-letter standard format through StandardPattern, then walk the pattern in runs of
 * equal characters, so "yyyy" is one token in either direction. Reading moves a Reader cursor over
 * the text and fills a Parts record, which Compose completes, checks and turns into a DateTime.
 * ParseDate fills the same record without a pattern, guided by the culture's order of day, month
 * and year. Text that does not fit gives nullopt. Month and day names are English for every
 * culture.
 */
#include "platform/text/date_format.h"

#include <array>

#include "platform/text/ascii.h"

namespace platform::text {
namespace {

constexpr std::array<std::string_view, 12> kMonths = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 12> kMonthsShort = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// The order has to match the numbering of WeekDay(), which serves as the index here and is
// compared with the index that was read.
constexpr std::array<std::string_view, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 7> kDaysShort = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Drops the sign, which callers write themselves. The width is a minimum: Pad(7, 2) is "07",
// Pad(123, 2) stays "123".
std::string Pad(std::int64_t v, int width) {
  std::string s = std::to_string(v < 0 ? -v : v);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
  return s;
}

// Writes the literal that starts at f[i] (a quoted run, an escaped character, or the '%' that marks
// a one-letter custom pattern) and moves i past it.
void AppendLiteral(std::string_view f, std::size_t& i, std::string& out) {
  char c = f[i];
  if (c == '\'' || c == '"') {
    std::size_t end = f.find(c, i + 1);
    // An unclosed quote runs to the end of the pattern. i then lands beyond size(), which is why
    // the callers loop on i < size().
    if (end == std::string_view::npos) end = f.size();
    out.append(f.substr(i + 1, end - i - 1));
    i = end + 1;
  } else if (c == '\\') {
    if (i + 1 < f.size()) out.push_back(f[i + 1]);
    i += 2;
  } else {
    i += 1;
  }
}

// Length of the run of equal characters starting at i, at least 1: at index 3 of "dd/MM/yyyy" it
// is 2.
int RepeatCount(std::string_view f, std::size_t i) {
  int n = 1;
  while (i + static_cast<std::size_t>(n) < f.size() && f[i + static_cast<std::size_t>(n)] == f[i]) ++n;
  return n;
}

// The width is the number of z letters: -210 minutes gives "-3", "-03" or "-03:30" for 1, 2 and 3.
std::string OffsetText(TimeSpan offset, int width) {
  std::int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
  std::string out = minutes < 0 ? "-" : "+";
  // The sign is taken off before dividing; otherwise -30 minutes would lose it, since its hour
  // part is 0.
  if (minutes < 0) minutes = -minutes;
  if (width == 1) return out + std::to_string(minutes / 60);
  out += Pad(minutes / 60, 2);
  if (width >= 3) out += ":" + Pad(minutes % 60, 2);
  return out;
}

// The pattern of a standard format letter, or "" when the letter is not one. `invariant` is set for
// the formats that ignore the culture.
std::string StandardPattern(char c, const Culture& cu, bool& invariant) {
  invariant = false;
  const std::string longDate = "dddd, dd MMMM yyyy";
  switch (c) {
    case 'd':
      return cu.shortDatePattern;
    case 'D':
      return longDate;
    case 'f':
      return longDate + " " + cu.shortTimePattern;
    case 'F':
      return longDate + " " + cu.longTimePattern;
    case 'g':
      return cu.shortDatePattern + " " + cu.shortTimePattern;
    case 'G':
      return cu.shortDatePattern + " " + cu.longTimePattern;
    case 'M':
    case 'm':
      return "MMMM dd";
    case 't':
      return cu.shortTimePattern;
    case 'T':
      return cu.longTimePattern;
    case 'Y':
    case 'y':
      return "yyyy MMMM";
    case 'o':
    case 'O':
      invariant = true;
      // Quoted punctuation is copied as it stands. K adds "Z" for UTC, an offset for local time
      // and nothing for an unspecified kind.
      return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 'r':
    case 'R':
      invariant = true;
      // GMT here and Z in the 'u' pattern are literal text; FormatCustom writes the value's own
      // hour beside them without converting it.
      return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's':
      invariant = true;
      return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 'u':
      invariant = true;
      return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    default:
      return "";
  }
}

// The length of a run picks the form: for Tuesday the 5th, d, dd, ddd and dddd give 5, 05, Tue and
// Tuesday. The literal cases advance i themselves and continue, which skips the common step at the
// end of the loop.
std::string FormatCustom(DateTime v, std::string_view f, const Culture& cu) {
  std::string out;
  const int year = v.Year() + cu.yearOffset;
  const std::int64_t fraction = v.Ticks() % TimeSpan::TicksPerSecond;
  for (std::size_t i = 0; i < f.size();) {
    const char c = f[i];
    const int n = RepeatCount(f, i);
    switch (c) {
      case 'y':
        // For 2005, y gives "5" and yy gives "05"; longer runs write the whole year, padded to the
        // run's length.
        out += n <= 2 ? Pad(year % 100, n) : Pad(year, n);
        break;
      case 'M':
        if (n <= 2)
          out += Pad(v.Month(), n);
        else
          out += (n == 3 ? kMonthsShort : kMonths)[static_cast<std::size_t>(v.Month() - 1)];
        break;
      case 'd':
        if (n <= 2)
          out += Pad(v.Day(), n);
        else
          out += (n == 3 ? kDaysShort : kDays)[static_cast<std::size_t>(v.WeekDay())];
        break;
      case 'h': {
        int h = v.Hour() % 12;
        // Hours 0 and 12 are both written as 12, and 15 becomes 3.
        out += Pad(h == 0 ? 12 : h, std::min(n, 2));
        break;
      }
      case 'H':
        out += Pad(v.Hour(), std::min(n, 2));
        break;
      case 'm':
        out += Pad(v.Minute(), std::min(n, 2));
        break;
      case 's':
        out += Pad(v.Second(), std::min(n, 2));
        break;
      case 'f':
      case 'F': {
        // A second has seven digits of ticks. They are cut, not rounded: 1200000 ticks give "120"
        // for fff and "12" for FFF.
        std::string digits = Pad(fraction, 7).substr(0, static_cast<std::size_t>(std::min(n, 7)));
        if (c == 'F') {
          while (!digits.empty() && digits.back() == '0') digits.pop_back();
          // With "ss.FFF" a whole second leaves no digits, so the point already written is taken
          // back: "07", not "07.".
          if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
        }
        out += digits;
        break;
      }
      case 't': {
        const std::string& d = v.Hour() < 12 ? cu.amDesignator : cu.pmDesignator;
        out += n == 1 ? d.substr(0, 1) : d;
        break;
      }
      case 'g':
        out += "A.D.";
        break;
      case 'K':
        if (v.Kind() == DateTimeKind::Utc)
          out += "Z";
        else if (v.Kind() == DateTimeKind::Local)
          out += OffsetText(v.LocalUtcOffset(), 3);
        break;
      case 'z':
        // Unlike K, z writes an offset for every kind: zero for UTC, otherwise LocalUtcOffset().
        out += OffsetText(v.Kind() == DateTimeKind::Utc ? TimeSpan() : v.LocalUtcOffset(), std::min(n, 3));
        break;
      case ':':
        out += cu.timeSeparator;
        break;
      case '/':
        out += cu.dateSeparator;
        break;
      case '\'':
      case '"':
      case '\\':
      case '%':
        AppendLiteral(f, i, out);
        continue;
      default:
        out.append(f.substr(i, static_cast<std::size_t>(n)));
        break;
    }
    i += static_cast<std::size_t>(n);
  }
  return out;
}

// ---- Reading ----------------------------------------------------------------------------------

class Reader {
 public:
  // Only a view is kept, so the text must outlive the reader. Eat and EatIgnoreCase move only on a
  // match. Number stays behind the digits it took even when they were too few, so a caller with
  // another way to read the text must Seek back.
  explicit Reader(std::string_view s) : s_(s) {}
  bool AtEnd() const { return i_ >= s_.size(); }
  char Peek() const { return AtEnd() ? '\0' : s_[i_]; }
  std::size_t Pos() const { return i_; }
  void Seek(std::size_t p) { i_ = p; }
  bool Eat(std::string_view lit) {
    // An empty literal counts as no match. substr throws for a start beyond the end, so the cursor
    // must not be set past the size.
    if (lit.empty() || s_.substr(i_, lit.size()) != lit) return false;
    i_ += lit.size();
    return true;
  }
  bool EatIgnoreCase(std::string_view lit) {
    if (lit.empty() || !EqualsIgnoreCase(s_.substr(i_, lit.size()), lit)) return false;
    i_ += lit.size();
    return true;
  }
  // Between minDigits and maxDigits decimal digits.
  bool Number(int minDigits, int maxDigits, int& out, int* digitsRead = nullptr) {
    int n = 0;
    std::int64_t v = 0;
    while (n < maxDigits && !AtEnd() && Peek() >= '0' && Peek() <= '9') {
      v = v * 10 + (s_[i_++] - '0');
      ++n;
    }
    // On failure out keeps its earlier value, which lets callers preset a default.
    if (n < minDigits) return false;
    out = static_cast<int>(v);
    if (digitsRead) *digitsRead = n;
    return true;
  }
  void SkipSpaces() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t')) ++i_;
  }

 private:
  std::string_view s_;
  std::size_t i_ = 0;
};

// The pivot lies between 49 and 50: 49 becomes 2049, 50 becomes 1950.
int TwoDigitYear(int y) {
  return y <= 49 ? 2000 + y : 1900 + y;
}

// What has been read so far. -1 marks a field the text did not give, which Compose fills in or
// ignores; the time fields start at 0, so a date alone means midnight.
struct Parts {
  int year = -1, month = -1, day = -1;
  int hour = 0, minute = 0, second = 0;
  std::int64_t fraction = 0;  // ticks
  int pm = -1;                // -1 none, 0 am, 1 pm
  // Set by an h run. Compose then refuses "15 PM", which it accepts for H and from ParseDate.
  bool hour12 = false;
  int weekday = -1;
  bool hasOffset = false;
  int offsetMinutes = 0;
};

// Reads "+05:30" and "+0530" as 330 minutes, "+5" as 300 and "-03:30" as -210. Without a sign, or
// a Z where allowed, it returns false and consumes nothing.
bool ReadOffset(Reader& r, Parts& p, bool allowZ) {
  if (allowZ && (r.Eat("Z") || r.Eat("z"))) {
    p.hasOffset = true;
    p.offsetMinutes = 0;
    return true;
  }
  int sign = r.Eat("+") ? 1 : (r.Eat("-") ? -1 : 0);
  if (sign == 0) return false;
  int h = 0, m = 0;
  if (!r.Number(1, 2, h)) return false;
  if (r.Eat(":")) {
    if (!r.Number(2, 2, m)) return false;
  } else {
    // Minutes are optional without a colon, so the result is ignored and m keeps its 0.
    r.Number(2, 2, m);
  }
  if (h > 14 || m > 59) return false;
  p.hasOffset = true;
  p.offsetMinutes = sign * (h * 60 + m);
  return true;
}

bool ReadFraction(Reader& r, int minDigits, int maxDigits, Parts& p) {
  int digits = 0, v = 0;
  if (!r.Number(minDigits, maxDigits, v, &digits)) return false;
  std::int64_t ticks = v;
  // Scales to ticks by the number of digits read: "25" is multiplied by ten five times and gives
  // 2500000, a quarter of a second.
  for (int k = digits; k < 7; ++k) ticks *= 10;
  p.fraction = ticks;
  return true;
}

// Tries the culture's own word and then the English one, for am before pm. Case is ignored for
// ASCII letters only.
bool ReadDesignator(Reader& r, const Culture& cu, int n, Parts& p) {
  for (int pm = 0; pm < 2; ++pm) {
    std::string_view names[] = {pm ? std::string_view(cu.pmDesignator) : std::string_view(cu.amDesignator),
                                pm ? "PM" : "AM"};
    for (std::string_view d : names) {
      if (n == 1 && !d.empty()) d = d.substr(0, 1);
      if (r.EatIgnoreCase(d)) {
        p.pm = pm;
        return true;
      }
    }
  }
  return false;
}

// Turns the fields into a date in a fixed order: 12-hour clock, missing date parts, range check,
// weekday check, offset.
std::optional<DateTime> Compose(Parts p, const Culture& cu, DateTimeKind kind, bool fourDigitYear) {
  if (p.pm >= 0) {
    if (p.hour >= 1 && p.hour <= 12) {
      // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
      p.hour = p.hour % 12 + (p.pm == 1 ? 12 : 0);
    } else if (!(p.hour == 0 && p.pm == 0) && !(p.hour > 12 && p.pm == 1 && !p.hour12)) {
      return std::nullopt;
    }
  }
  // A time without any date means that time today.
  if (p.year < 0 && p.month < 0 && p.day < 0) {
    DateTime today = DateTime::Now();
    p.year = today.Year();
    p.month = today.Month();
    p.day = today.Day();
  } else {
    // With a partial date the missing year is the current one, and a missing month or day is 1. A
    // year read in full loses the culture's offset: 2567 - 543 = 2024.
    if (p.year < 0)
      p.year = DateTime::Now().Year();
    else if (fourDigitYear)
      p.year -= cu.yearOffset;
    if (p.month < 0) p.month = 1;
    if (p.day < 0) p.day = 1;
  }
  // The readers limit only the number of digits, so month 13 or 30 February get as far as this
  // check.
  if (!DateTime::IsValid(p.year, p.month, p.day, p.hour, p.minute, p.second)) return std::nullopt;
  DateTime v(p.year, p.month, p.day, p.hour, p.minute, p.second, 0, kind);
  v = v.AddTicks(p.fraction);
  // A weekday in the text does not choose the date; it only has to agree with it.
  if (p.weekday >= 0 && static_cast<int>(v.WeekDay()) != p.weekday) return std::nullopt;
  if (p.hasOffset) {
    // 10:00 at +02:00 is 08:00 UTC, which is then converted to local time. The kind argument plays
    // no part on this path.
    DateTime utc(v.Ticks() - p.offsetMinutes * TimeSpan::TicksPerMinute, DateTimeKind::Utc);
    return utc.ToLocalTime();
  }
  return v;
}

// Tries each name from the same start and keeps the longest match. The cursor ends behind it, or
// back at the start with index -1 when none fits.
bool ReadName(Reader& r, const auto& names, int& index) {
  // Longest names first so "June" is not read as "Jun" plus garbage.
  int best = -1;
  std::size_t bestLength = 0;
  std::size_t start = r.Pos();
  for (std::size_t k = 0; k < names.size(); ++k) {
    r.Seek(start);
    if (r.EatIgnoreCase(names[k]) && names[k].size() > bestLength) {
      best = static_cast<int>(k);
      bestLength = names[k].size();
    }
  }
  r.Seek(start + bestLength);
  index = best;
  return best >= 0;
}

}  // namespace

std::string FormatDate(DateTime value, std::string_view format, const Culture& culture) {
  if (format.empty()) format = "G";
  // One letter is first taken as a standard format: "d" is the short date, whereas "%d" has two
  // characters and gives the day number. A letter without a standard pattern, such as "H", goes on
  // as a custom one.
  if (format.size() == 1) {
    bool invariant = false;
    std::string pattern = StandardPattern(format[0], culture, invariant);
    if (!pattern.empty()) return FormatCustom(value, pattern, invariant ? Culture::Invariant() : culture);
  }
  return FormatCustom(value, format, culture);
}

std::optional<DateTime> ParseDateExact(std::string_view text, std::string_view format, const Culture& culture,
                                       DateTimeKind kind) {
  const Culture* cu = &culture;
  // Has to live as long as the loop below, because format becomes a view into it.
  std::string expanded;
  if (format.size() == 1) {
    bool invariant = false;
    expanded = StandardPattern(format[0], culture, invariant);
    if (!expanded.empty()) {
      format = expanded;
      // The separators and year offset must then come from the invariant culture too, as they do
      // in FormatDate.
      if (invariant) cu = &Culture::Invariant();
    }
  }
  Reader r(text);
  Parts p;
  bool fourDigitYear = false;
  for (std::size_t i = 0; i < format.size();) {
    const char c = format[i];
    const int n = RepeatCount(format, i);
    bool ok = true;
    switch (c) {
      case 'y': {
        int y = 0, digits = 0;
        if (n <= 2) {
          // y takes one or two digits, yy exactly two.
          ok = r.Number(n == 1 ? 1 : 2, 2, y, &digits);
          p.year = TwoDigitYear(y);
        } else {
          // yyyy takes exactly four digits and yyy three or four; the flag makes Compose subtract
          // the year offset.
          ok = r.Number(n, std::max(n, 4), y, &digits);
          p.year = y;
          fourDigitYear = true;
        }
        break;
      }
      case 'M':
        if (n <= 2) {
          // A single letter takes one or two digits, a double one needs both; d, h, H, m and s
          // work alike.
          ok = r.Number(n, 2, p.month);
        } else {
          int m = -1;
          ok = n == 3 ? ReadName(r, kMonthsShort, m) : ReadName(r, kMonths, m);
          // ReadName counts from 0, months from 1.
          p.month = m + 1;
        }
        break;
      case 'd':
        if (n <= 2) {
          ok = r.Number(n, 2, p.day);
        } else {
          ok = n == 3 ? ReadName(r, kDaysShort, p.weekday) : ReadName(r, kDays, p.weekday);
        }
        break;
      case 'h':
        p.hour12 = true;
        [[fallthrough]];
      case 'H':
        ok = r.Number(std::min(n, 2), 2, p.hour);
        break;
      case 'm':
        ok = r.Number(std::min(n, 2), 2, p.minute);
        break;
      case 's':
        ok = r.Number(std::min(n, 2), 2, p.second);
        break;
      case 'f':
        // f needs exactly as many digits as the run has letters, up to seven; F below takes up to
        // that many and is content with none.
        ok = ReadFraction(r, std::min(n, 7), std::min(n, 7), p);
        break;
      case 'F': {
        std::size_t before = r.Pos();
        if (!ReadFraction(r, 0, std::min(n, 7), p)) r.Seek(before);
        break;
      }
      case 't':
        ok = ReadDesignator(r, *cu, n, p);
        break;
      case 'K':
        // The zone is optional for K: a text without one still parses and keeps the kind passed
        // in.
        ReadOffset(r, p, true);
        break;
      case 'z':
        ok = ReadOffset(r, p, false);
        break;
      case 'g':
        ok = r.Eat("A.D.") || r.Eat("AD");
        break;
      case ':':
        ok = r.Eat(cu->timeSeparator);
        break;
      case '/':
        ok = r.Eat(cu->dateSeparator);
        break;
      case '\'':
      case '"': {
        std::size_t end = format.find(c, i + 1);
        if (end == std::string_view::npos) end = format.size();
        // An empty pair of quotes stands for no text and has to be tested separately, since Eat
        // refuses an empty literal.
        ok = format.substr(i + 1, end - i - 1).empty() || r.Eat(format.substr(i + 1, end - i - 1));
        // The closing quote sets the next position, not n: an empty pair of quotes is itself a run
        // of two.
        i = end + 1;
        if (!ok) return std::nullopt;
        continue;
      }
      case '\\':
        ok = i + 1 < format.size() && r.Eat(format.substr(i + 1, 1));
        i += 2;
        if (!ok) return std::nullopt;
        continue;
      case '%':
        i += 1;
        continue;
      default:
        ok = r.Eat(format.substr(i, static_cast<std::size_t>(n)));
        break;
    }
    if (!ok) return std::nullopt;
    i += static_cast<std::size_t>(n);
  }
  // The pattern has to account for the whole text; anything left over refuses it.
  if (!r.AtEnd()) return std::nullopt;
  return Compose(p, *cu, kind, fourDigitYear);
}

// Reads a date, a time or both. The date is three numbers with separators, the time needs hour and
// minute, and seconds, fraction, designator and offset may follow.
std::optional<DateTime> ParseDate(std::string_view text, const Culture& culture) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  Reader r(text);
  Parts p;
  bool fourDigitYear = false;
  // The three common separators work in every culture, next to the culture's own.
  auto dateSeparator = [&]() {
    return r.Eat("/") || r.Eat("-") || r.Eat(".") || r.Eat(culture.dateSeparator);
  };
  auto timeSeparator = [&]() { return r.Eat(":") || r.Eat(culture.timeSeparator); };

  // Date part, unless the text starts with a time.
  std::size_t start = r.Pos();
  int a = 0, b = 0, c = 0, aDigits = 0, cDigits = 0;
  bool hasDate = false;
  if (r.Number(1, 4, a, &aDigits) && dateSeparator() && r.Number(1, 2, b) && dateSeparator() &&
      r.Number(1, 4, c, &cDigits)) {
    hasDate = true;
  } else {
    // The attempt may already have consumed digits: "10:30" gives up 10 before the missing date
    // separator shows, so the time has to be read from the start again.
    r.Seek(start);
  }
  if (hasDate) {
    int year, month, day, yearDigits;
    // Three or four leading digits can only be a year, whatever the culture's order, so the last
    // number must be a day of at most two digits.
    if (aDigits >= 3) {
      year = a, month = b, day = c, yearDigits = aDigits;
      if (cDigits > 2) return std::nullopt;
    } else {
      // The culture's order of day and month; the year comes last.
      const std::string& pattern = culture.shortDatePattern;
      // "03/04/2024" is 3 April under "dd/MM/yyyy" and 4 March under "M/d/yyyy".
      const bool dayFirst = pattern.find('d') < pattern.find('M');
      const bool yearFirst = pattern.find('y') < std::min(pattern.find('d'), pattern.find('M'));
      if (yearFirst) {
        // Reached with a short first number: under "yyyy/M/d", "24/3/5" is 5 March 2024.
        year = a, month = b, day = c, yearDigits = aDigits;
      } else {
        day = dayFirst ? a : b;
        month = dayFirst ? b : a;
        year = c;
        yearDigits = cDigits;
      }
    }
    if (yearDigits <= 2) {
      year = TwoDigitYear(year);
    } else {
      fourDigitYear = true;
    }
    p.year = year;
    p.month = month;
    p.day = day;
    // A date may end the text; otherwise a T or at least one blank must part it from the time.
    if (!r.AtEnd() && !r.Eat("T")) {
      if (r.Peek() != ' ' && r.Peek() != '\t') return std::nullopt;
      r.SkipSpaces();
    }
  }
  if (!r.AtEnd()) {
    if (!r.Number(1, 2, p.hour) || !timeSeparator() || !r.Number(2, 2, p.minute)) return std::nullopt;
    if (timeSeparator()) {
      if (!r.Number(2, 2, p.second)) return std::nullopt;
      if ((r.Eat(".") || r.Eat(",")) && !ReadFraction(r, 1, 7, p)) return std::nullopt;
    }
    r.SkipSpaces();
    // Designator and offset are both optional, so their results are not looked at; text that
    // neither consumes fails the AtEnd test below.
    ReadDesignator(r, culture, 2, p);
    r.SkipSpaces();
    ReadOffset(r, p, true);
  }
  if (!r.AtEnd()) return std::nullopt;
  return Compose(p, culture, DateTimeKind::Unspecified, fourDigitYear);
}

std::optional<DateTime> Culture::ReadDate(std::string_view text) const {
  return ParseDate(text, *this);
}

// Empty, "c", "t" and "T" give the culture-independent form, "g" and "G" the short and long forms
// with the culture's decimal separator; anything else is a custom pattern.
std::string FormatTimeSpan(TimeSpan value, std::string_view format, const Culture& culture) {
  const bool negative = value.Ticks() < 0;
  // The magnitude, in unsigned arithmetic so that the minimum value has one too.
  const std::uint64_t ticks =
      negative ? ~static_cast<std::uint64_t>(value.Ticks()) + 1 : static_cast<std::uint64_t>(value.Ticks());
  // Days are the whole quotient and the smaller units are remainders: 93784 seconds are 1 day, 2
  // hours, 3 minutes and 4 seconds.
  const std::uint64_t days = ticks / TimeSpan::TicksPerDay;
  const auto hours = static_cast<std::int64_t>(ticks / TimeSpan::TicksPerHour % 24);
  const auto minutes = static_cast<std::int64_t>(ticks / TimeSpan::TicksPerMinute % 60);
  const auto seconds = static_cast<std::int64_t>(ticks / TimeSpan::TicksPerSecond % 60);
  const auto fraction = static_cast<std::int64_t>(ticks % TimeSpan::TicksPerSecond);
  const std::string sign = negative ? "-" : "";
  const std::string daysText = std::to_string(days);

  if (format.empty() || format == "c" || format == "t" || format == "T") {
    std::string out = sign;
    // That span is written "1.02:03:04"; without a full day the first part is left out. Half a
    // second more adds ".5000000".
    if (days > 0) out += daysText + ".";
    out += Pad(hours, 2) + ":" + Pad(minutes, 2) + ":" + Pad(seconds, 2);
    if (fraction > 0) out += "." + Pad(fraction, 7);
    return out;
  }
  if (format == "g") {
    std::string out = sign;
    if (days > 0) out += daysText + ":";
    out += std::to_string(hours) + ":" + Pad(minutes, 2) + ":" + Pad(seconds, 2);
    if (fraction > 0) {
      // The fraction is above 0 here, so some digit is not '0' and the loop stops before the text
      // is empty.
      std::string digits = Pad(fraction, 7);
      while (digits.back() == '0') digits.pop_back();
      out += culture.decimalSeparator + digits;
    }
    return out;
  }
  if (format == "G") {
    // Days and all seven fraction digits are written even when they are 0.
    return sign + daysText + ":" + Pad(hours, 2) + ":" + Pad(minutes, 2) + ":" + Pad(seconds, 2) +
           culture.decimalSeparator + Pad(fraction, 7);
  }
  // A custom pattern writes the magnitude only: minus 90 minutes with "hh:mm" gives "01:30". The
  // colon is copied as it stands, not replaced by the culture's separator.
  std::string out;
  for (std::size_t i = 0; i < format.size();) {
    const char c = format[i];
    const int n = RepeatCount(format, i);
    switch (c) {
      case 'd': {
        std::string d = daysText;
        // Pads to the run's length, at most eight, and does not cut: 5 days with ddd give "005",
        // 1234 days with d give "1234".
        if (static_cast<int>(d.size()) < std::min(n, 8))
          d.insert(0, static_cast<std::size_t>(std::min(n, 8)) - d.size(), '0');
        out += d;
        break;
      }
      case 'h':
        out += Pad(hours, std::min(n, 2));
        break;
      case 'm':
        out += Pad(minutes, std::min(n, 2));
        break;
      case 's':
        out += Pad(seconds, std::min(n, 2));
        break;
      case 'f':
      case 'F': {
        // Cut, not rounded, as in FormatCustom; a point written before an F run stays even when no
        // digits follow.
        std::string digits = Pad(fraction, 7).substr(0, static_cast<std::size_t>(std::min(n, 7)));
        if (c == 'F') {
          while (!digits.empty() && digits.back() == '0') digits.pop_back();
        }
        out += digits;
        break;
      }
      case '\'':
      case '"':
      case '\\':
      case '%':
        AppendLiteral(format, i, out);
        continue;
      default:
        out.append(format.substr(i, static_cast<std::size_t>(n)));
        break;
    }
    i += static_cast<std::size_t>(n);
  }
  return out;
}

}  // namespace platform::text
