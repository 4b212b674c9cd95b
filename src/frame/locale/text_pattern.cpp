// g++ 12 reports a false "may be used uninitialized" inside <regex> when optimising with the
// sanitizers; nothing else lives in this file, so the silence covers only the library's code.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

#include "frame/locale/text_pattern.h"

#include <map>
#include <regex>

namespace frame {

namespace {
// Patterns are a handful of fixed texts: compile each once.
const std::regex& Compiled(std::string_view pattern) {
  static auto* cache = new std::map<std::string, std::regex, std::less<>>();
  auto it = cache->find(pattern);
  if (it == cache->end()) it = cache->emplace(std::string(pattern), std::regex(std::string(pattern))).first;
  return it->second;
}
}  // namespace

std::optional<std::pair<std::size_t, std::size_t>> TextPattern::FindFirst(const std::string& text,
                                                                          std::string_view pattern) {
  std::smatch m;
  if (!std::regex_search(text, m, Compiled(pattern))) return std::nullopt;
  return std::make_pair(static_cast<std::size_t>(m.position(0)), static_cast<std::size_t>(m.length(0)));
}

}  // namespace frame
