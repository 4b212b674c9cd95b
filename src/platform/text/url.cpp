/*
 * Escapes and unescapes URL text byte by byte, and strips query values from an address. Both
 * escaping functions share PercentEscape and differ only in the test for bytes to keep, so UTF-8
 * characters outside ASCII become one %XX per byte.
 */
#include "platform/text/url.h"

namespace platform::text {
namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

// Returns -1 for a character that is not a hex digit, which UnescapeUrl uses to tell a real escape
// from a plain '%'.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Every byte that `keep` refuses becomes %XX with upper-case hex digits.
template <class Keep>
std::string PercentEscape(std::string_view text, Keep keep) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3 / 2);
  for (char ch : text) {
    // Unsigned, because a negative char would index outside kHex after the shift. Byte 0xC3 gives
    // "%C3".
    auto c = static_cast<unsigned char>(ch);
    if (keep(c)) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    }
  }
  return out;
}

}  // namespace

// Not interchangeable with EscapeUrl: "a b~" becomes "a b%7E" here but "a%20b~" there.
std::string EscapeForSigning(std::string_view text) {
  return PercentEscape(text, [](unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
           c == '-' || c == '.' || c == '_' || c == ' ';
  });
}

std::string EscapeUrl(std::string_view text) {
  return PercentEscape(text, Unreserved);
}

std::string UnescapeUrl(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Both digits must lie inside the text, so a trailing "%4" is copied as it is. Decoded bytes
    // are not looked at again: "%2541" gives "%41", and "%2B" stays '+' even with plusIsSpace.
    if (c == '%' && i + 2 < text.size()) {
      int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(plusIsSpace && c == '+' ? ' ' : c);
  }
  return out;
}

std::string WithoutQueryValues(std::string_view url) {
  // The fragment goes first, so that a '?' inside it is not taken for the start of the query.
  const std::size_t fragment = url.find('#');
  if (fragment != std::string_view::npos) url = url.substr(0, fragment);
  const std::size_t query = url.find('?');
  if (query == std::string_view::npos) return std::string(url);
  std::string out(url.substr(0, query + 1));
  std::string_view rest = url.substr(query + 1);
  bool first = true;
  while (true) {
    const std::size_t amp = rest.find('&');
    const std::string_view pair = rest.substr(0, amp);
    if (!first) out += '&';
    first = false;
    const std::size_t eq = pair.find('=');
    out += pair.substr(0, eq);
    // The '=' is written only where the pair had one: "?a=1&b&c=2" becomes "?a=&b&c=".
    if (eq != std::string_view::npos) out += '=';
    if (amp == std::string_view::npos) return out;
    rest = rest.substr(amp + 1);
  }
}

}  // namespace platform::text
