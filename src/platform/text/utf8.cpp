/*
 * Converts between UTF-8 bytes, code points and UTF-16 units. ReadUtf8 decodes one sequence under
 * a policy; DecodeUtf8 wraps it and moves the caller's index on. Validation, length, substring and
 * the UTF-16 iterator all step with DecodeUtf8, so they agree on where characters end, malformed
 * bytes included. AppendUtf8 is the way back, used by FromUtf16. Reading at an index needs it to
 * be inside the text, which the loops test first.
 */
#include "platform/text/utf8.h"

namespace platform::text {

namespace {

// Checks only the bit patterns of lead and continuation bytes, not the value they make, so C0 80
// reads as U+0000 with length 2.
Utf8Sequence ReadStructural(std::string_view s, std::size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  std::size_t length;
  char32_t cp;
  if (lead < 0x80) return {lead, 1, true};
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07;
  } else {
    return {};
  }
  if (i + length > s.size()) return {};
  for (std::size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return {};
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (b & 0x3F);
  }
  return {cp, length, true};
}

}  // namespace

Utf8Sequence ReadUtf8(std::string_view s, std::size_t i, Utf8Policy policy) {
  if (policy == Utf8Policy::Structural) return ReadStructural(s, i);
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t length;
  char32_t cp;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  // C0 and C1 are left out because they could only begin overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
    if (lead == 0xE0) lo = 0xA0;  // no overlong forms
    if (lead == 0xED) hi = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
  } else {
    return {};
  }
  // After the loop k is the number of bytes that fitted, the lead included.
  std::size_t k = 1;
  for (; k < length; ++k) {
    if (i + k >= s.size()) break;
    const unsigned char b = byte(i + k);
    if (k == 1 ? (b < lo || b > hi) : (b & 0xC0) != 0x80) break;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (k == length) return {cp, length, true};
  // Strict skips the whole broken prefix, other policies one byte. For E2 82 41 Strict reports
  // length 2, so the next read starts at the 'A'.
  return {0xFFFD, policy == Utf8Policy::Strict ? k : 1, false};
}

char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
  Utf8Sequence seq = ReadUtf8(s, i);
  i += seq.length;
  return seq.codePoint;
}

// Surrogates and values above U+10FFFF are written as U+FFFD, so the bytes appended always form a
// valid sequence.
void AppendUtf8(std::string& out, char32_t cp) {
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

bool IsValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    std::size_t start = i;
    // U+FFFD may also stand in the text itself, as EF BF BD; only when it came from other bytes is
    // the text invalid.
    if (DecodeUtf8(s, i) == 0xFFFD && s.substr(start, i - start) != "\xEF\xBF\xBD") return false;
  }
  return true;
}

std::size_t Utf8Length(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); ++n) DecodeUtf8(s, i);
  return n;
}

// Start and count are in code points. A start past the end gives an empty view, and the result
// points into s, so it must not outlive that text.
std::string_view Utf8Substring(std::string_view s, std::size_t start, std::size_t count) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < start && i < s.size(); ++n) DecodeUtf8(s, i);
  std::size_t from = i;
  for (std::size_t n = 0; n < count && i < s.size(); ++n) DecodeUtf8(s, i);
  return s.substr(from, i - from);
}

std::u16string ToUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (char16_t unit : Utf16Units(s)) out.push_back(unit);
  return out;
}

std::string FromUtf16(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t u = s[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      // Joins the two halves: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      u = 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    AppendUtf8(out, u);  // a lone surrogate becomes U+FFFD there
  }
  return out;
}

// Decodes the next code point and leaves pos_ after its whole sequence, even when only the first
// of two units has been put in unit_.
void Utf16Units::iterator::Load() {
  if (pos_ >= text_.size()) {
    pos_ = text_.size();
    done_ = true;
    return;
  }
  done_ = false;
  char32_t cp = DecodeUtf8(text_, pos_);
  if (cp >= 0x10000) {
    // Ten bits go to each half: 0x1F600 leaves 0xF600, which splits into D83D and DE00.
    cp -= 0x10000;
    unit_ = static_cast<char16_t>(0xD800 + (cp >> 10));
    pendingLow_ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  } else {
    unit_ = static_cast<char16_t>(cp);
  }
}

}  // namespace platform::text
