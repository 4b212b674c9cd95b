/*
 * Reads valid and malformed byte sequences with ReadUtf8 under three policies and compares the
 * outcome, written as short words by Sequences. The same bytes then go through DecodeUtf8, which
 * must give the code points of ReadUtf8 with its default policy.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/text/utf8.h"

namespace {
using platform::text::DecodeUtf8;
using platform::text::ReadUtf8;
using platform::text::Utf8Policy;

// The sequences the decoder reads, one word each: "E9/2" is U+00E9 from two bytes, "!3" an invalid
// sequence of three bytes.
std::string Sequences(std::string_view s, Utf8Policy policy) {
  std::string out;
  // The position moves only by the reported length, so every sequence, invalid ones included, must
  // cover at least one byte or the loop would not end.
  for (std::size_t i = 0; i < s.size();) {
    auto seq = ReadUtf8(s, i, policy);
    char word[24];
    if (seq.valid) {
      std::snprintf(word, sizeof word, "%X/%zu", static_cast<unsigned>(seq.codePoint), seq.length);
    } else {
      // Whatever the policy, an invalid sequence has to report the replacement character.
      EXPECT_EQ(seq.codePoint, U'\uFFFD');
      std::snprintf(word, sizeof word, "!%zu", seq.length);
    }
    if (!out.empty()) out += ' ';
    out += word;
    i += seq.length;
  }
  return out;
}

TEST(TextUtf8, DecoderTableOfValidAndMalformedSequences) {
  struct Case {
    const char* what;
    std::string_view bytes;
    const char* strict;
    const char* perByte;
    const char* structural;
  };
  // The strict policy takes a cut-off prefix as one unit, so E2 82 before a letter is !2, where
  // the other two give !1 !1. The structural policy checks only the bit layout: C0 AF yields 2F,
  // and F5 80 80 80 yields 5 << 18, or 140000. F8 fails everywhere, since no sequence here is
  // longer than four bytes.
  const Case cases[] = {
      {"ascii", "A", "41/1", "41/1", "41/1"},
      {"two bytes", "\xC3\xA9", "E9/2", "E9/2", "E9/2"},
      {"three bytes", "\xE2\x82\xAC", "20AC/3", "20AC/3", "20AC/3"},
      {"four bytes", "\xF0\x9F\x98\x80", "1F600/4", "1F600/4", "1F600/4"},
      {"last code point", "\xF4\x8F\xBF\xBF", "10FFFF/4", "10FFFF/4", "10FFFF/4"},
      {"an encoded U+FFFD is valid", "\xEF\xBF\xBD", "FFFD/3", "FFFD/3", "FFFD/3"},
      {"overlong two bytes", "\xC0\xAF", "!1 !1", "!1 !1", "2F/2"},
      {"overlong three bytes", "\xE0\x80\xAF", "!1 !1 !1", "!1 !1 !1", "2F/3"},
      {"overlong four bytes", "\xF0\x80\x80\xAF", "!1 !1 !1 !1", "!1 !1 !1 !1", "2F/4"},
      {"high surrogate", "\xED\xA0\x80", "!1 !1 !1", "!1 !1 !1", "D800/3"},
      {"low surrogate", "\xED\xBF\xBF", "!1 !1 !1", "!1 !1 !1", "DFFF/3"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", "!1 !1 !1 !1", "!1 !1 !1 !1", "110000/4"},
      {"lead byte past F4", "\xF5\x80\x80\x80", "!1 !1 !1 !1", "!1 !1 !1 !1", "140000/4"},
      {"lead byte F8", "\xF8\x88\x80\x80\x80", "!1 !1 !1 !1 !1", "!1 !1 !1 !1 !1", "!1 !1 !1 !1 !1"},
      {"truncated before a letter", "\xE2\x82\x41", "!2 41/1", "!1 !1 41/1", "!1 !1 41/1"},
      {"truncated at the end", "a\xF0\x9F\x98", "61/1 !3", "61/1 !1 !1 !1", "61/1 !1 !1 !1"},
      {"lone continuation byte", "\x80\x62", "!1 62/1", "!1 62/1", "!1 62/1"},
      {"FF", "\xFF", "!1", "!1", "!1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Sequences(c.bytes, Utf8Policy::Strict), c.strict);
    EXPECT_EQ(Sequences(c.bytes, Utf8Policy::StrictPerByte), c.perByte);
    EXPECT_EQ(Sequences(c.bytes, Utf8Policy::Structural), c.structural);
    // DecodeUtf8 is the strict reader.
    std::u32string viaDecode, viaRead;
    // DecodeUtf8 advances i itself, whereas ReadUtf8 leaves the position to the caller; hence the
    // two loop shapes.
    for (std::size_t i = 0; i < c.bytes.size();) viaDecode += DecodeUtf8(c.bytes, i);
    for (std::size_t i = 0; i < c.bytes.size();) {
      auto seq = ReadUtf8(c.bytes, i);
      viaRead += seq.codePoint;
      i += seq.length;
    }
    EXPECT_EQ(viaDecode, viaRead);
  }
}

}  // namespace
