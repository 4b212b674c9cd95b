#pragma once
// The regular-expression search the localisation needs, kept in one translation unit.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace frame {

class TextPattern {
 public:
  // Position and length of the first match, or nullopt.
  static std::optional<std::pair<std::size_t, std::size_t>> FindFirst(const std::string& text,
                                                                      std::string_view pattern);
};

}  // namespace frame
