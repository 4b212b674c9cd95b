#pragma once
// UTF-8 text helpers: code-point length and substrings that never cut a character, and the UTF-16
// code units of a text (the units the engine's text hash runs over). Invalid UTF-8 decodes as
// U+FFFD, one per maximal invalid subsequence.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::text {

// Decodes the code point at s[i] and moves i past it. i must be < s.size().
char32_t DecodeUtf8(std::string_view s, std::size_t& i);
void AppendUtf8(std::string& out, char32_t codePoint);
bool IsValidUtf8(std::string_view s);

// Length in code points.
std::size_t Utf8Length(std::string_view s);
// Up to `count` code points from code point `start`; clamped to the text.
std::string_view Utf8Substring(std::string_view s, std::size_t start,
                               std::size_t count = std::string_view::npos);

std::u16string ToUtf16(std::string_view s);
// Unpaired surrogates become U+FFFD.
std::string FromUtf16(std::u16string_view s);

// The UTF-16 code units of a UTF-8 text, without building the converted text:
//   for (char16_t unit : Utf16Units(text)) hash = hash * 31 + unit;
class Utf16Units {
 public:
  explicit Utf16Units(std::string_view text) : text_(text) {}

  class iterator {
   public:
    using value_type = char16_t;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    iterator(std::string_view text, std::size_t pos) : text_(text), pos_(pos) { Load(); }
    char16_t operator*() const { return unit_; }
    iterator& operator++() {
      if (pendingLow_) {
        unit_ = pendingLow_;
        pendingLow_ = 0;
      } else {
        Load();
      }
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const iterator& o) const {
      return pos_ == o.pos_ && done_ == o.done_ && pendingLow_ == o.pendingLow_;
    }

   private:
    void Load();
    std::string_view text_;
    std::size_t pos_ = 0;
    char16_t unit_ = 0;
    char16_t pendingLow_ = 0;
    bool done_ = true;
  };

  iterator begin() const { return iterator(text_, 0); }
  iterator end() const { return iterator(text_, text_.size()); }

 private:
  std::string_view text_;
};

}  // namespace platform::text
