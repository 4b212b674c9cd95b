/*
 * Finds the UTC offset of a named time zone at a given instant, from compiled TZif zone files. A
 * lookup checks the id, then a mutex-guarded cache shared by the process, and on a miss decodes
 * the file into sorted transitions, a type index for each, the offset of each type and, if
 * present, a POSIX rule text from the file's end. An offset query binary-searches the transitions
 * and hands instants from the last one onward to that rule. The conversions to local time add the
 * resulting offset to a UTC value.
 */
#include "platform/data/time_zone.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/core/log.h"
#include "platform/data/files.h"

namespace platform {
namespace {

constexpr std::int64_t kUnixEpochSeconds = DateTime::UnixEpochTicks / TimeSpan::TicksPerSecond;

// Both tick counts fall on midnight, so the division is exact even before 1970, where the result
// is negative.
std::int64_t DaysFromCivil(int year, int month, int day) {
  // Days since 1970-01-01.
  return (DateTime(year, month, day).Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerDay;
}

// The id is appended to the database folder to form a path, so it must stay a plain relative name.
// No dot is accepted: "../x" fails at its first character.
bool ValidId(std::string_view id) {
  if (id.empty() || id.size() > 128 || id.front() == '/' || id.back() == '/') return false;
  char prev = '/';
  for (char c : id) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == '+' || c == '/';
    if (!ok || (c == '/' && prev == '/')) return false;
    prev = c;
  }
  return true;
}

// Forward-only reader for the rule text. A failed Name, Number or Time may already have moved the
// position, so callers give up on false instead of trying another reading. Peek yields '\0' at the
// end, which lets Eat fail there without a separate check.
class Cursor {
 public:
  explicit Cursor(std::string_view s) : s_(s) {}
  bool AtEnd() const { return pos_ >= s_.size(); }
  char Peek() const { return AtEnd() ? '\0' : s_[pos_]; }
  bool Eat(char c) {
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }
  // Stops after maxDigits, which keeps the value small and leaves further digits for the next
  // check to reject: "1234" reads as 123 with "4" remaining.
  bool Number(int& out, int maxDigits = 3) {
    int digits = 0;
    out = 0;
    while (digits < maxDigits && Peek() >= '0' && Peek() <= '9') {
      out = out * 10 + (s_[pos_++] - '0');
      ++digits;
    }
    return digits > 0;
  }
  // A zone abbreviation: <...> or three or more letters.
  bool Name() {
    if (Eat('<')) {
      while (!AtEnd() && Peek() != '>') ++pos_;
      return Eat('>');
    }
    std::size_t start = pos_;
    while ((Peek() >= 'A' && Peek() <= 'Z') || (Peek() >= 'a' && Peek() <= 'z')) ++pos_;
    return pos_ - start >= 3;
  }
  // [+-]hh[:mm[:ss]] in seconds.
  bool Time(std::int32_t& out, int maxHours) {
    // The sign covers the whole time, not just the hours: "-3:30" gives -(10800 + 1800) = -12600.
    int sign = 1;
    if (Eat('-')) {
      sign = -1;
    } else {
      Eat('+');
    }
    int h = 0, m = 0, sec = 0;
    if (!Number(h) || h > maxHours) return false;
    if (Eat(':')) {
      if (!Number(m, 2) || m > 59) return false;
      if (Eat(':') && (!Number(sec, 2) || sec > 59)) return false;
    }
    out = sign * (h * 3600 + m * 60 + sec);
    return true;
  }

 private:
  std::string_view s_;
  std::size_t pos_ = 0;
};

}  // namespace

// A yearly repeating rule in POSIX TZ form, such as "EST5EDT,M3.2.0,M11.1.0".
struct TimeZone::Rule {
  struct When {
    char kind = 'M';  // 'J': day 1..365 without Feb 29; 'N': day 0..365; 'M': month.week.weekday
    // For 'J' and 'N' only a is used, as the day; for 'M' they are month, week 1..5 (5 meaning the
    // last) and weekday with Sunday as 0.
    int a = 0, b = 0, c = 0;
    // Seconds after local midnight, 02:00 by default. It may be negative or exceed a day, moving
    // the change to another date.
    std::int32_t time = 7200;
  };
  std::int32_t stdOffset = 0;  // seconds east of UTC
  bool hasDst = false;
  std::int32_t dstOffset = 0;
  When start, end;

  static std::shared_ptr<const Rule> Parse(std::string_view text) {
    auto rule = std::make_shared<Rule>();
    Cursor c(text);
    std::int32_t west = 0;
    if (!c.Name() || !c.Time(west, 24)) return nullptr;
    // POSIX offsets count westward, so the sign flips: "EST5" reads 18000 and stores -18000.
    rule->stdOffset = -west;
    if (c.AtEnd()) return rule;
    if (!c.Name()) return nullptr;
    rule->hasDst = true;
    // Daylight time without its own offset is one hour ahead of standard: "EST5EDT" gives -14400.
    rule->dstOffset = rule->stdOffset + 3600;
    if (c.Peek() != ',' && !c.AtEnd()) {
      if (!c.Time(west, 24)) return nullptr;
      rule->dstOffset = -west;
    }
    if (c.AtEnd()) {
      // No dates: the POSIX default of the United States rules.
      rule->start = {'M', 3, 2, 0, 7200};
      rule->end = {'M', 11, 1, 0, 7200};
      return rule;
    }
    if (!c.Eat(',') || !ParseWhen(c, rule->start) || !c.Eat(',') || !ParseWhen(c, rule->end) || !c.AtEnd()) {
      return nullptr;
    }
    return rule;
  }

  static bool ParseWhen(Cursor& c, When& w) {
    if (c.Eat('J')) {
      w.kind = 'J';
      if (!c.Number(w.a) || w.a < 1 || w.a > 365) return false;
    } else if (c.Eat('M')) {
      w.kind = 'M';
      if (!c.Number(w.a, 2) || w.a < 1 || w.a > 12 || !c.Eat('.') || !c.Number(w.b, 1) || w.b < 1 ||
          w.b > 5 || !c.Eat('.') || !c.Number(w.c, 1) || w.c > 6) {
        return false;
      }
    } else {
      w.kind = 'N';
      if (!c.Number(w.a) || w.a > 365) return false;
    }
    w.time = 7200;
    // A "/time" suffix replaces the default and may reach 167 hours either way: "/-1" means 23:00
    // on the day before.
    if (c.Eat('/') && !c.Time(w.time, 167)) return false;
    return true;
  }

  // Local seconds since 1970 at which the change happens in `year`, on the clock in force before it.
  static std::int64_t LocalSeconds(const When& w, int year) {
    std::int64_t day;
    if (w.kind == 'J') {
      // Day 60 must be March 1 in every year. In a common year it is 59 days after January 1; a
      // leap year needs one more to step over February 29.
      day = DaysFromCivil(year, 1, 1) + w.a - 1 + (DateTime::IsLeapYear(year) && w.a >= 60 ? 1 : 0);
    } else if (w.kind == 'N') {
      day = DaysFromCivil(year, 1, 1) + w.a;
    } else {
      std::int64_t first = DaysFromCivil(year, w.a, 1);
      // The remainder is negative before 1970, hence the added 7. Adding 4 makes Sunday 0: day 0
      // gives 4, Thursday.
      int firstWeekday = static_cast<int>(((first % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
      // For M3.2.0 in 2024, March 1 is a Friday (5), so the first Sunday is 1 + 2 = 3 and the
      // second is 10. Week 5 can run past the month's end and is then pulled back: M10.5.0 in 2024
      // gives 34, then 27.
      int dom = 1 + (w.c - firstWeekday + 7) % 7 + (w.b - 1) * 7;
      while (dom > DateTime::DaysInMonth(year, w.a)) dom -= 7;
      day = first + dom - 1;
    }
    return day * 86400 + w.time;
  }

  std::int32_t OffsetAt(std::int64_t t) const {
    if (!hasDst) return stdOffset;
    DateTime local = DateTime::FromUnixSeconds(t + stdOffset);
    int year = local.Year();
    // The start is written in standard time and the end in daylight time, so each is turned into
    // UTC with a different offset.
    std::int64_t s = LocalSeconds(start, year) - stdOffset;
    std::int64_t e = LocalSeconds(end, year) - dstOffset;
    // Where daylight time spans the new year, as in the southern hemisphere, the start falls after
    // the end, and daylight time is everything outside [e, s).
    bool dst = s < e ? (t >= s && t < e) : !(t >= e && t < s);
    return dst ? dstOffset : stdOffset;
  }
};

namespace {

// The mutex guards both the folder and the cache. A null cache entry records an id that could not
// be loaded, so the file isn't tried again.
struct Database {
  std::mutex mutex;
  std::optional<std::filesystem::path> folder;
  std::map<std::string, std::shared_ptr<const TimeZone>, std::less<>> cache;
};

Database& Db() {
  static Database db;
  return db;
}

// Reads db.folder, so the caller must hold the mutex. An explicit folder wins over TZDIR, and a
// relative TZDIR is ignored.
std::filesystem::path DatabaseFolder(const Database& db) {
  if (db.folder) return *db.folder;
  const char* env = std::getenv("TZDIR");
  if (env && *env && std::filesystem::path(env).is_absolute()) return env;
  return "/usr/share/zoneinfo";
}

// Big-endian reader. Signed and Byte don't check bounds, so Has must first confirm the bytes about
// to be read.
class Bytes {
 public:
  explicit Bytes(std::string_view data) : data_(data) {}
  // The position is compared first because the unsigned subtraction would wrap if it were past the
  // end.
  bool Has(std::size_t n) const { return pos_ <= data_.size() && data_.size() - pos_ >= n; }
  std::int64_t Signed(int size) {
    std::uint64_t v = 0;
    for (int i = 0; i < size; ++i) v = (v << 8) | static_cast<unsigned char>(data_[pos_++]);
    // Narrowing to 32 bits first extends the sign: FF FF FF FF becomes -1, not 4294967295.
    if (size == 4) return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return static_cast<std::int64_t>(v);
  }
  unsigned Byte() { return static_cast<unsigned char>(data_[pos_++]); }
  void Skip(std::size_t n) { pos_ += n; }
  std::size_t Pos() const { return pos_; }
  std::string_view Rest() const { return pos_ < data_.size() ? data_.substr(pos_) : std::string_view(); }

 private:
  std::string_view data_;
  std::size_t pos_ = 0;
};

struct Counts {
  std::size_t isut, isstd, leap, time, type, chars;
};

bool ReadHeader(Bytes& b, char& version, Counts& n) {
  // The header is 4 magic bytes, 1 version byte, 15 skipped bytes and six 4-byte counts: 44 in
  // all.
  if (!b.Has(44)) return false;
  std::string magic;
  for (int i = 0; i < 4; ++i) magic.push_back(static_cast<char>(b.Byte()));
  if (magic != "TZif") return false;
  version = static_cast<char>(b.Byte());
  b.Skip(15);
  n.isut = static_cast<std::size_t>(b.Signed(4));
  n.isstd = static_cast<std::size_t>(b.Signed(4));
  n.leap = static_cast<std::size_t>(b.Signed(4));
  n.time = static_cast<std::size_t>(b.Signed(4));
  n.type = static_cast<std::size_t>(b.Signed(4));
  n.chars = static_cast<std::size_t>(b.Signed(4));
  // A negative count turns into a huge unsigned value and fails here. The limits also keep the
  // size sums in Load small, and at least one type guarantees that offsets[0] exists.
  return n.type >= 1 && n.type <= 256 && n.time <= 100000 && n.leap <= 100000 && n.chars <= 100000 &&
         n.isut <= 256 && n.isstd <= 256;
}

std::shared_ptr<const TimeZone> Load(const std::string& id, const std::string& data) {
  Bytes b(data);
  char version;
  Counts n{};
  if (!ReadHeader(b, version, n)) return nullptr;
  int timeSize = 4;
  if (version >= '2') {
    // Skip the 32-bit block; the 64-bit one follows with its own header.
    std::size_t v1 = n.time * 4 + n.time + n.type * 6 + n.chars + n.leap * 8 + n.isstd + n.isut;
    if (!b.Has(v1)) return nullptr;
    b.Skip(v1);
    if (!ReadHeader(b, version, n)) return nullptr;
    timeSize = 8;
  }
  std::size_t block = n.time * static_cast<std::size_t>(timeSize) + n.time + n.type * 6 + n.chars +
                      n.leap * static_cast<std::size_t>(timeSize + 4) + n.isstd + n.isut;
  // One check covers the whole block, so the loops below read without testing bounds.
  if (!b.Has(block)) return nullptr;
  std::vector<std::int64_t> transitions(n.time);
  for (auto& t : transitions) t = b.Signed(timeSize);
  std::vector<int> types(n.time);
  for (auto& t : types) {
    t = static_cast<int>(b.Byte());
    // Later lookups index offsets with these values unchecked.
    if (static_cast<std::size_t>(t) >= n.type) return nullptr;
  }
  std::vector<std::int32_t> offsets(n.type);
  for (auto& o : offsets) {
    o = static_cast<std::int32_t>(b.Signed(4));
    b.Skip(2);  // is-dst flag and abbreviation index
  }
  b.Skip(n.chars + n.leap * static_cast<std::size_t>(timeSize + 4) + n.isstd + n.isut);
  // The binary search in OffsetAtUnixSeconds depends on ascending order.
  if (!std::is_sorted(transitions.begin(), transitions.end())) return nullptr;
  std::shared_ptr<const TimeZone::Rule> footer;
  if (timeSize == 8) {
    std::string_view rest = b.Rest();
    if (rest.size() >= 2 && rest[0] == '\n') {
      std::size_t end = rest.find('\n', 1);
      // The rule sits between two newlines. An empty one leaves footer null, and an unreadable one
      // only logs a warning; the zone then keeps its last transition's offset.
      if (end != std::string_view::npos && end > 1) {
        footer = TimeZone::Rule::Parse(rest.substr(1, end - 1));
        if (!footer) Log::Warning("TimeZone: unreadable rule in zone " + id);
      }
    }
  }
  return std::make_shared<TimeZone>(id, std::move(transitions), std::move(types), std::move(offsets),
                                    std::move(footer));
}

}  // namespace

TimeZone::TimeZone(std::string id, std::vector<std::int64_t> transitions, std::vector<int> typeOfTransition,
                   std::vector<std::int32_t> offsets, std::shared_ptr<const Rule> footer)
    : id_(std::move(id)),
      transitions_(std::move(transitions)),
      typeOfTransition_(std::move(typeOfTransition)),
      offsets_(std::move(offsets)),
      footer_(std::move(footer)) {}

// Returns null for a malformed id or a zone that can't be loaded. The lock is held while the file
// is read, so simultaneous requests for one id load it once.
std::shared_ptr<const TimeZone> TimeZone::Find(std::string_view ianaId) {
  if (!ValidId(ianaId)) return nullptr;
  auto& db = Db();
  std::lock_guard lock(db.mutex);
  auto it = db.cache.find(ianaId);
  if (it != db.cache.end()) return it->second;
  std::string id(ianaId);
  std::shared_ptr<const TimeZone> zone;
  auto path = DatabaseFolder(db) / id;
  if (Files::FileExists(path)) {
    if (auto data = Files::ReadText(path); data && data->size() < (1u << 20)) zone = Load(id, *data);
    if (!zone) Log::Warning("TimeZone: cannot read zone file " + path.string());
  }
  // Ids can come from outside; unknown ones are remembered only up to a bound.
  if (zone || db.cache.size() < 1024) db.cache.emplace(id, zone);
  return zone;
}

void TimeZone::SetDatabaseFolder(const std::filesystem::path& folder) {
  auto& db = Db();
  std::lock_guard lock(db.mutex);
  db.folder = folder;
  // Entries, including remembered failures, belong to the previous folder. Zones already handed
  // out live on through their shared pointers.
  db.cache.clear();
}

std::int32_t TimeZone::OffsetAtUnixSeconds(std::int64_t t) const {
  if (transitions_.empty()) return footer_ ? footer_->OffsetAt(t) : offsets_[0];
  if (t < transitions_.front()) return offsets_[0];
  // Finds the last transition at or before t. With transitions 100, 200 and 300, both t = 100 and
  // t = 150 give index 0, while t = 300 gives index 2, where the footer rule takes over if there
  // is one.
  auto it = std::upper_bound(transitions_.begin(), transitions_.end(), t);
  std::size_t i = static_cast<std::size_t>(it - transitions_.begin()) - 1;
  if (i + 1 == transitions_.size() && footer_) return footer_->OffsetAt(t);
  return offsets_[static_cast<std::size_t>(typeOfTransition_[i])];
}

TimeSpan TimeZone::OffsetAt(DateTime utc) const {
  std::int64_t t = utc.Ticks() / TimeSpan::TicksPerSecond - kUnixEpochSeconds;
  return TimeSpan(OffsetAtUnixSeconds(t) * TimeSpan::TicksPerSecond);
}

DateTime TimeZone::FromUtc(DateTime utc) const {
  // The kind is Unspecified because the result is a clock reading in this zone, neither UTC nor
  // the machine's local time.
  return DateTime(utc.Ticks() + OffsetAt(utc).Ticks(), DateTimeKind::Unspecified);
}

// Gives nullopt when Find has no zone for the id. The value is brought to UTC first, as FromUtc
// takes its argument to be UTC.
std::optional<DateTime> ConvertTimeToZone(DateTime value, std::string_view ianaId) {
  auto zone = TimeZone::Find(ianaId);
  if (!zone) return std::nullopt;
  return zone->FromUtc(value.ToUniversalTime());
}

}  // namespace platform
