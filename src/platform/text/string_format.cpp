/*
 * Fills patterns such as "{0,-8:F2}" with arguments, one scan from left to right. StringFormatList
 * copies plain bytes, undoes doubled braces and cuts each placeholder into index, alignment and
 * format, then asks the matching FormatArg for its text and pads it. A placeholder it can't use is
 * copied unchanged and reported through WarnOnce, so a bad pattern still gives a result. The set
 * of patterns already reported is shared by all callers and guarded by a mutex.
 */
#include "platform/text/string_format.h"

#include <mutex>
#include <unordered_set>

#include "platform/core/log.h"
#include "platform/text/number_format.h"
#include "platform/text/utf8.h"

namespace platform::text {
namespace {

// Keyed by pattern alone, so a second, different problem in the same pattern is not logged. Once
// the set holds 513 patterns nothing more is logged, which bounds its memory.
void WarnOnce(std::string_view pattern, std::string_view problem) {
  static std::mutex mutex;
  static std::unordered_set<std::string> seen;
  {
    // The lock covers only the set and is released before the log call.
    std::lock_guard lock(mutex);
    if (seen.size() > 512 || !seen.insert(std::string(pattern)).second) return;
  }
  Log::Warning("Text format: " + std::string(problem) + " in \"" + std::string(pattern) + "\"");
}

}  // namespace

std::string FormatArg::Text(std::string_view format, const Culture& culture) const {
  return std::visit(
      [&](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        // The format is ignored for bools and texts; only numbers use it.
        if constexpr (std::is_same_v<T, bool>) {
          return v ? "True" : "False";
        } else if constexpr (std::is_same_v<T, std::string_view>) {
          return std::string(v);
        } else {
          return FormatNumber(v, format, culture);
        }
      },
      value_);
}

std::string StringFormatList(const Culture& culture, std::string_view pattern,
                             std::initializer_list<FormatArg> args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i];
    if (c == '}') {
      // For "}}" the index moves once here and once below, so the pair yields one brace.
      if (i + 1 < pattern.size() && pattern[i + 1] == '}')
        ++i;
      else
        WarnOnce(pattern, "a lone '}'");
      out.push_back('}');
      ++i;
      continue;
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    // Tested before the search for a placeholder, so "{{0}}" gives "{0}" and uses no argument.
    if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    // {index[,alignment][:format]}
    const std::size_t close = pattern.find('}', i);
    const std::size_t start = i;
    // Copies the raw placeholder and moves i past it, or to the end of the pattern if nothing
    // closes it. Each caller must continue straight after, as i no longer points at the
    // placeholder.
    auto literal = [&](std::string_view problem) {
      WarnOnce(pattern, problem);
      std::size_t end = close == std::string_view::npos ? pattern.size() : close + 1;
      out.append(pattern.substr(start, end - start));
      i = end;
    };
    if (close == std::string_view::npos) {
      literal("an unclosed '{'");
      continue;
    }
    std::string_view item = pattern.substr(i + 1, close - i - 1);
    std::string_view format;
    // The format is cut off before the comma is looked for, since it may hold commas itself:
    // "1,8:#,##0" gives format "#,##0", alignment 8 and index 1.
    if (std::size_t colon = item.find(':'); colon != std::string_view::npos) {
      format = item.substr(colon + 1);
      item = item.substr(0, colon);
    }
    int alignment = 0;
    if (std::size_t comma = item.find(','); comma != std::string_view::npos) {
      std::string_view a = item.substr(comma + 1);
      while (!a.empty() && a.front() == ' ') a.remove_prefix(1);
      while (!a.empty() && a.back() == ' ') a.remove_suffix(1);
      bool negative = !a.empty() && a.front() == '-';
      if (negative) a.remove_prefix(1);
      // At most four digits get through, so std::stoi below can neither throw nor overflow.
      if (a.empty() || a.size() > 4 || a.find_first_not_of("0123456789") != std::string_view::npos) {
        literal("a bad alignment");
        continue;
      }
      alignment = std::stoi(std::string(a)) * (negative ? -1 : 1);
      item = item.substr(0, comma);
    }
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    if (item.empty() || item.size() > 3 || item.find_first_not_of("0123456789") != std::string_view::npos) {
      literal("a bad placeholder");
      continue;
    }
    const std::size_t index = static_cast<std::size_t>(std::stoi(std::string(item)));
    if (index >= args.size()) {
      literal("a placeholder without an argument");
      continue;
    }
    std::string text = args.begin()[index].Text(format, culture);
    const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    // Width counts code points, not bytes: "é" is two bytes but gets two spaces in a width of 3.
    const std::size_t length = Utf8Length(text);
    // Longer text is never cut. The length test also keeps the unsigned subtraction from wrapping.
    if (alignment > 0 && length < width) out.append(width - length, ' ');
    out += text;
    if (alignment < 0 && length < width) out.append(width - length, ' ');
    i = close + 1;
  }
  return out;
}

}  // namespace platform::text
