#pragma once
// UTF-8 text helpers: the one UTF-8 decoder, code-point length and substrings that never cut a
// character, and the UTF-16 code units of a text (the units the engine's text hash runs over).
// Unless a reader asks for another policy, invalid UTF-8 decodes as U+FFFD, one per maximal invalid
// subpart.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::text {

// What the decoder takes for one sequence.
enum class Utf8Policy {
  // Well-formed UTF-8 only. An ill-formed sequence is its maximal invalid subpart: the lead byte and
  // the continuation bytes that could still have begun a well-formed sequence (1 to 3 bytes).
  Strict,
  // Well-formed UTF-8 only; an ill-formed sequence is its first byte, the next byte starts anew.
  StrictPerByte,
  // A lead byte (C0-DF, E0-EF, F0-F7) and the continuation bytes it announces, whatever value they
  // spell: overlong forms, surrogates and values up to 0x1FFFFF pass. Anything else is one byte.
  Structural,
};

struct Utf8Sequence {
  char32_t codePoint = 0xFFFD;  // U+FFFD when not valid
  std::size_t length = 1;       // bytes taken, at least 1
  bool valid = false;
};

// Reads the sequence that starts at s[i]. i must be < s.size().
Utf8Sequence ReadUtf8(std::string_view s, std::size_t i, Utf8Policy policy = Utf8Policy::Strict);
// Decodes the code point at s[i] (strict) and moves i past it. i must be < s.size().
char32_t DecodeUtf8(std::string_view s, std::size_t& i);
// Surrogates and values above U+10FFFF are written as U+FFFD.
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
