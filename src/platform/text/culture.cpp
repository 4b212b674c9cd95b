/*
 * Holds a fixed table of cultures, finds entries by name or by device language and country, and
 * keeps one current culture for the process. Names are compared after Lower has folded case and
 * separator. Current takes its culture from the environment on first use unless SetDevice or
 * SetCurrent came earlier, and the choice stays until one of those replaces it. The current
 * pointer is read and written under a mutex, while the table is constant once built.
 */
#include "platform/text/culture.h"

#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>

namespace platform::text {
namespace {

// Brings a name to the form used for comparing: "en_US" and "EN-us" both become "en-us". Non-ASCII
// bytes are kept.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '_') c = '-';
  }
  return out;
}

constexpr const char* kNbsp = "\xC2\xA0";            // U+00A0
constexpr const char* kNarrowNbsp = "\xE2\x80\xAF";  // U+202F

// One table row. The last two members have defaults, so a row names them only when it differs from
// groups of three and the common year count.
struct Spec {
  const char* name;
  const char* decimal;
  const char* group;
  int percentPattern;
  const char* shortDate;
  const char* longTime;
  const char* shortTime;
  const char* dateSep;
  const char* am;
  const char* pm;
  std::vector<int> groupSizes = {3};
  int yearOffset = 0;
};

// The first culture listed for a language is that language's main culture.
std::vector<Culture> BuildTable() {
  const std::vector<Spec> specs = {
      {"en-US", ".", ",", 1, "M/d/yyyy", "h:mm:ss tt", "h:mm tt", "/", "AM", "PM"},
      {"en-GB", ".", ",", 1, "dd/MM/yyyy", "HH:mm:ss", "HH:mm", "/", "am", "pm"},
      {"en-IN", ".", ",", 1, "dd-MM-yyyy", "HH:mm:ss", "HH:mm", "-", "AM", "PM", {3, 2}},
      {"en-PH", ".", ",", 1, "M/d/yyyy", "h:mm:ss tt", "h:mm tt", "/", "AM", "PM"},
      {"id-ID", ",", ".", 1, "dd/MM/yyyy", "HH.mm.ss", "HH.mm", "/", "AM", "PM"},
      {"pt-BR", ",", ".", 1, "dd/MM/yyyy", "HH:mm:ss", "HH:mm", "/", "AM", "PM"},
      {"pt-PT", ",", kNbsp, 1, "dd/MM/yyyy", "HH:mm:ss", "HH:mm", "/", "AM", "PM"},
      {"es-MX", ".", ",", 1, "dd/MM/yyyy", "HH:mm:ss", "HH:mm", "/", "a. m.", "p. m."},
      {"es-ES", ",", ".", 0, "dd/MM/yyyy", "H:mm:ss", "H:mm", "/", "a. m.", "p. m."},
      {"ru-RU", ",", kNbsp, 0, "dd.MM.yyyy", "H:mm:ss", "H:mm", ".", "AM", "PM"},
      {"tr-TR", ",", ".", 2, "d.MM.yyyy", "HH:mm:ss", "HH:mm", ".", "ÖÖ", "ÖS"},
      {"vi-VN", ",", ".", 1, "dd/MM/yyyy", "HH:mm:ss", "HH:mm", "/", "SA", "CH"},
      {"th-TH", ".", ",", 1, "d/M/yyyy", "H:mm:ss", "H:mm", "/", "AM", "PM", {3}, 543},
      {"ja-JP", ".", ",", 1, "yyyy/MM/dd", "H:mm:ss", "H:mm", "/", "午前", "午後"},
      {"ko-KR", ".", ",", 1, "yyyy-MM-dd", "tt h:mm:ss", "tt h:mm", "-", "오전", "오후"},
      {"zh-CN", ".", ",", 1, "yyyy/M/d", "H:mm:ss", "H:mm", "/", "上午", "下午"},
      {"zh-TW", ".", ",", 1, "yyyy/M/d", "tt hh:mm:ss", "tt hh:mm", "/", "上午", "下午"},
      {"de-DE", ",", ".", 0, "dd.MM.yyyy", "HH:mm:ss", "HH:mm", ".", "AM", "PM"},
      {"fr-FR", ",", kNarrowNbsp, 0, "dd/MM/yyyy", "HH:mm:ss", "HH:mm", "/", "AM", "PM"},
      {"it-IT", ",", ".", 1, "dd/MM/yyyy", "HH:mm:ss", "HH:mm", "/", "AM", "PM"},
      {"ms-MY", ".", ",", 1, "d/MM/yyyy", "h:mm:ss tt", "h:mm tt", "/", "PG", "PTG"},
  };
  std::vector<Culture> table;
  for (const auto& s : specs) {
    Culture c;
    c.name = s.name;
    c.decimalSeparator = s.decimal;
    c.groupSeparator = s.group;
    c.groupSizes = s.groupSizes;
    c.percentPattern = s.percentPattern;
    c.shortDatePattern = s.shortDate;
    c.longTimePattern = s.longTime;
    c.shortTimePattern = s.shortTime;
    c.dateSeparator = s.dateSep;
    // Derived from the time pattern, so the two cannot disagree: "HH.mm.ss" gives ".", the other
    // rows ":".
    c.timeSeparator = std::string(s.longTime).find('.') != std::string::npos ? "." : ":";
    c.amDesignator = s.am;
    c.pmDesignator = s.pm;
    c.yearOffset = s.yearOffset;
    // Cultures that set the sign apart keep it on the number's line.
    if (c.percentPattern == 0 || c.percentPattern == 3) c.percentSpace = kNbsp;
    table.push_back(std::move(c));
  }
  return table;
}

// Built on first use and not changed afterwards, so pointers and references to its entries stay
// valid while the program runs.
const std::vector<Culture>& Table() {
  static const std::vector<Culture> table = BuildTable();
  return table;
}

struct CurrentCulture {
  std::mutex mutex;
  // Null until the first Current, SetDevice or SetCurrent.
  const Culture* current = nullptr;
  std::deque<Culture> owned;  // cultures set by value; kept alive for references handed out
};

CurrentCulture& State() {
  static CurrentCulture state;
  return state;
}

// Runs while Current holds the state's mutex. It must not call Current, SetDevice or SetCurrent,
// because std::mutex cannot be locked twice by one thread.
const Culture& FromEnvironment() {
  const char* locale = nullptr;
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) {
      locale = v;
      break;
    }
  }
  if (!locale) return Culture::Invariant();
  std::string_view l(locale);
  // "pt_BR.UTF-8" is cut to "pt_BR" and then split into "pt" and "BR". "C" matches no row and ends
  // as the invariant culture.
  l = l.substr(0, l.find_first_of(".@"));
  std::size_t sep = l.find_first_of("_-");
  return Culture::ForDevice(l.substr(0, sep), sep == std::string_view::npos ? "" : l.substr(sep + 1));
}

}  // namespace

const Culture& Culture::Invariant() {
  static const Culture invariant;
  return invariant;
}

const Culture* Culture::Find(std::string_view name) {
  std::string wanted = Lower(name);
  if (wanted.empty()) return &Invariant();
  for (const auto& c : Table()) {
    if (Lower(c.name) == wanted) return &c;
  }
  return nullptr;
}

// The invariant culture is not a table row, so its empty name is not listed although Find("")
// returns it.
std::vector<std::string> Culture::Names() {
  std::vector<std::string> names;
  for (const auto& c : Table()) names.push_back(c.name);
  return names;
}

const Culture& Culture::ForDevice(std::string_view language, std::string_view country) {
  std::string lang = Lower(language);
  // Old codes some devices still report.
  if (lang == "in") lang = "id";
  if (lang == "iw") lang = "he";
  if (lang.empty()) return Invariant();
  if (!country.empty()) {
    if (const Culture* exact = Find(lang + "-" + Lower(country))) return *exact;
  }
  for (const auto& c : Table()) {
    // The first row of the language wins: "en" with the unlisted country "AU" gives en-US. The
    // hyphen stops a shorter code from matching the start of a longer one.
    if (Lower(c.name).starts_with(lang + "-")) return c;
  }
  return Invariant();
}

const Culture& Culture::Current() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // The environment is read once; later changes to its variables have no effect on the stored
  // choice.
  if (!s.current) s.current = &FromEnvironment();
  return *s.current;
}

void Culture::SetDevice(std::string_view language, std::string_view country) {
  // ForDevice returns a table entry or the invariant culture, both static, so keeping the address
  // is enough.
  const Culture& c = ForDevice(language, country);
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.current = &c;
}

void Culture::SetCurrent(const Culture& culture) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // The argument may be a temporary, so a copy is stored. push_back on a deque leaves existing
  // elements in place, which keeps earlier references valid; entries are not removed, so each call
  // adds one.
  s.owned.push_back(culture);
  s.current = &s.owned.back();
}

}  // namespace platform::text
