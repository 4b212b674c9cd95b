#pragma once
// The two regular-expression operations the localisation needs, kept in one translation unit.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace frame {

class TextPattern {
 public:
  // The parts before, between and after the matches of `pattern`, empty ones included.
  static std::vector<std::string> Split(const std::string& text, std::string_view pattern);
  // Position and length of the first match, or nullopt.
  static std::optional<std::pair<std::size_t, std::size_t>> FindFirst(const std::string& text,
                                                                      std::string_view pattern);
};

}  // namespace frame
