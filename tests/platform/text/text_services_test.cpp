/*
 * Tests the text helpers for URL escaping, query value removal, digests, random identifiers and
 * conversion between UTF-8 and UTF-16. Most of it is tables of input and expected output, with
 * published vectors for the digests. Where two functions are inverses or should agree, one row
 * checks both. The tests share no state, and IsVersion4 serves only the identifier test.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/text/guid.h"
#include "platform/text/hash.h"
#include "platform/text/url.h"
#include "platform/text/utf8.h"

namespace {
using namespace platform::text;

// Letters, digits and the four marks - _ . ~ stay; other bytes are escaped one at a time with
// upper-case hex. So é, the bytes C3 A9, becomes %C3%A9, and a byte that is not valid UTF-8 is
// escaped like the rest.
TEST(TextUrl, EscapingTable) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (const Case& c :
       {Case{"/", "%2F"}, Case{"é", "%C3%A9"}, Case{" ", "%20"}, Case{"+", "%2B"}, Case{"~", "~"},
        Case{"AZaz09-_.~", "AZaz09-_.~"}, Case{"a=b&c", "a%3Db%26c"}, Case{"%", "%25"},
        Case{"?#[]@!$'()*,;:", "%3F%23%5B%5D%40%21%24%27%28%29%2A%2C%3B%3A"},
        Case{"\x01\x7f\xff", "%01%7F%FF"}, Case{"日本", "%E6%97%A5%E6%9C%AC"}, Case{"😀", "%F0%9F%98%80"},
        Case{"", ""}}) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(EscapeUrl(c.in), c.out);
    EXPECT_EQ(UnescapeUrl(c.out), c.in);
  }
  // Unescaping is lenient: lower-case hex is accepted, %e9 yields the bare byte E9, and the
  // malformed %zz and the cut-off %4 pass through unchanged. A plus stays a plus unless the second
  // argument is true.
  EXPECT_EQ(UnescapeUrl("a+b%2b%e9%zz%4"), "a+b+\xe9%zz%4");
  EXPECT_EQ(UnescapeUrl("a+b", true), "a b");
}

TEST(TextUrl, LoggedAddressesKeepQueryNamesButNoValues) {
  struct Case {
    const char* in;
    const char* out;
  };
  // A value runs from the first equals sign to the next ampersand, so k=v=w leaves k= and nothing
  // of w. Names without a value and empty pairs keep their place, and the fragment is dropped
  // whole.
  for (const Case& c : {
           Case{"https://h/p", "https://h/p"},
           Case{"https://h/p?appKey=abc123&sig=9f", "https://h/p?appKey=&sig="},
           Case{"https://h/p?", "https://h/p?"},
           Case{"https://h/p?flag&k=v=w&&x=", "https://h/p?flag&k=&&x="},
           Case{"https://h/p?t=1#frag=secret", "https://h/p?t="},
           Case{"https://h/p#only", "https://h/p"},
       }) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(WithoutQueryValues(c.in), c.out);
  }
}

TEST(TextHash, Md5Rfc1321Vectors) {
  struct Case {
    const char* in;
    const char* hex;
  };
  // The last two rows need more than one 64-byte block: 62 characters leave no room for the
  // padding and the 8-byte length, and 80 characters overrun the block by themselves.
  for (const Case& c : {
           Case{"", "d41d8cd98f00b204e9800998ecf8427e"},
           Case{"a", "0cc175b9c0f1b6a831c399e269772661"},
           Case{"abc", "900150983cd24fb0d6963f7d28e17f72"},
           Case{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
           Case{"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
           Case{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                "d174ab98d277d9f5a5611c2c9f419d9f"},
           Case{"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
                "57edf4a22be3c955ac49da2e2107b67a"},
       }) {
    EXPECT_EQ(Md5Hex(c.in), c.hex) << c.in;
  }
  auto bytes = Md5("abc");
  // The result can be empty, so the test stops here rather than dereference it.
  ASSERT_TRUE(bytes);
  EXPECT_EQ(ToHex(*bytes, true), "900150983CD24FB0D6963F7D28E17F72");
}

TEST(TextHash, HmacSha256Rfc4231Vectors) {
  std::string key4;
  // The bytes 0x01 to 0x19 in order.
  for (int i = 1; i <= 25; ++i) key4.push_back(static_cast<char>(i));
  // Longer than the 64-byte block of SHA-256, so HMAC must hash the key before using it.
  const std::string aa131(131, '\xaa');
  struct Case {
    std::string key, data, hex;
  };
  const std::vector<Case> cases = {
      {std::string(20, '\x0b'), "Hi There",
       "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"Jefe", "what do ya want for nothing?",
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {std::string(20, '\xaa'), std::string(50, '\xdd'),
       "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
      {key4, std::string(50, '\xcd'), "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
      {aa131, "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
      {aa131,
       "This is a test using a larger than block-size key and a larger than block-size data. The key needs "
       "to be "
       "hashed before being used by the HMAC algorithm.",
       "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // The number in the message is the position in this table. After the fourth row it runs one
    // behind the standard's numbering, because case 5 is checked separately below.
    EXPECT_EQ(HmacSha256Hex(cases[i].key, cases[i].data), cases[i].hex) << "case " << i + 1;
  }
  // Test case 5 is truncated to 128 bits.
  EXPECT_EQ(HmacSha256Hex(std::string(20, '\x0c'), "Test With Truncation").substr(0, 32),
            "a3b6167473100ee06e0c796c2955552b");
  EXPECT_EQ(HmacSha256Hex("", "").size(), 64u);
}

// xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx with lower-case hex and y one of 8, 9, a, b.
bool IsVersion4(const std::string& g) {
  // 32 hex digits and four dashes. Leaving early also keeps the fixed indexes below within the
  // string.
  if (g.size() != 36) return false;
  for (std::size_t i = 0; i < g.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    const char c = g[i];
    // Rejects both a dash among the digits and another character where a dash belongs.
    if (dash != (c == '-')) return false;
    if (!dash && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  // Index 14 opens the third group (8 + 1 + 4 + 1) and index 19 the fourth: the version and the
  // variant digit.
  return g[14] == '4' && std::string_view("89ab").find(g[19]) != std::string_view::npos;
}

TEST(TextGuid, RandomVersion4) {
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    std::string g = NewGuid();
    ASSERT_TRUE(IsVersion4(g)) << g;
    seen.insert(g);
  }
  // A repeated identifier would collapse in the set and make it smaller.
  EXPECT_EQ(seen.size(), 1000u);
  std::string plain = NewGuid(false);
  EXPECT_EQ(plain.size(), 32u);
  EXPECT_EQ(plain.find('-'), std::string::npos);
}

TEST(TextUtf8, Utf16UnitsOfUtf8Text) {
  struct Case {
    std::string in;
    std::u16string units;
  };
  // U+1F600 lies above the 16-bit range and takes two units, D83D DE00. The literal with the stray
  // byte is split because the b after \xff would be read as another hex digit.
  const std::vector<Case> cases = {
      {"", u""},
      {"abc", u"abc"},
      {"é", u"\u00e9"},
      {"€", u"\u20ac"},
      {"😀x", u"\U0001F600x"},  // a surrogate pair
      {"a\xff"
       "b",
       u"a\uFFFDb"},                            // a stray byte
      {"\xe2\x82", u"\uFFFD"},                  // a cut sequence counts once
      {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate is not text
      {"\xc0\xaf", u"\uFFFD\uFFFD"},            // overlong
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    std::u16string units;
    // Iterating the units lazily must give the same result as the whole conversion checked below.
    for (char16_t u : Utf16Units(c.in)) units.push_back(u);
    EXPECT_EQ(units, c.units);
    EXPECT_EQ(ToUtf16(c.in), c.units);
  }
  EXPECT_EQ(FromUtf16(u"h\u00e9\U0001F600"), "hé😀");
  // A high surrogate without its partner has no UTF-8 form and becomes U+FFFD, the bytes EF BF BD.
  EXPECT_EQ(FromUtf16(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
  // An encoded U+FFFD is valid text, so validity cannot be judged by looking for that character
  // after decoding.
  EXPECT_TRUE(IsValidUtf8("hé😀\xEF\xBF\xBD"));
  EXPECT_FALSE(IsValidUtf8("a\xff"));
}

TEST(TextUtf8, LengthAndSubstringByCodePoint) {
  // Eleven bytes but five code points; start and count below are in code points. A count past the
  // end is cut short, and a start past the end gives an empty string.
  const std::string s = "aé😀日b";
  EXPECT_EQ(Utf8Length(s), 5u);
  EXPECT_EQ(Utf8Substring(s, 1, 2), "é😀");
  EXPECT_EQ(Utf8Substring(s, 3), "日b");
  EXPECT_EQ(Utf8Substring(s, 0, 0), "");
  EXPECT_EQ(Utf8Substring(s, 4, 100), "b");
  EXPECT_EQ(Utf8Substring(s, 9, 1), "");
  EXPECT_EQ(Utf8Length("\xe2\x82"), 1u);
  EXPECT_EQ(Utf8Substring("x\xe2\x82y", 1, 1), "\xe2\x82");  // invalid bytes stay as they were
}

}  // namespace
