/*
 * Writes numbers as text and reads them back. For most formats a number first becomes a Decimal, a
 * string of digits with a power of ten, and rounding and layout then work on that text instead of
 * on binary arithmetic. The detail functions choose the route: ParseStandard recognises a letter
 * with up to two digits for FormatStandard, hexadecimal of integers works on the bits, and other
 * formats go through Tokenize, Analyze and FormatCustom. ParseDouble goes the other way and
 * rewrites culture text in a plain form for std::from_chars.
 */
#include "platform/text/number_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace platform::text {
namespace {

// A decimal value: 0.d1d2d3... x 10^scale, digits without leading or trailing zeros (none for 0).
struct Decimal {
  // Kept apart from the digits, so it survives when rounding leaves zero; WithSign then ignores
  // it.
  bool negative = false;
  std::string digits;
  int scale = 0;

  bool IsZero() const { return digits.empty(); }
  // Positions outside the stored digits read as '0'. This supplies the zeros at the end of 1200
  // (digits 12, scale 4) and those in front of 0.05 (digit 5, scale -1).
  char DigitAt(int i) const { return i >= 0 && i < static_cast<int>(digits.size()) ? digits[i] : '0'; }
};

// Restores the digit rule after an edit. Each leading zero removed lowers the scale by one, while
// trailing zeros go without touching it: 0050 with scale 2 becomes 5 with scale 0.
void Normalize(Decimal& d) {
  std::size_t first = d.digits.find_first_not_of('0');
  if (first == std::string::npos) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  d.digits.erase(0, first);
  d.scale -= static_cast<int>(first);
  d.digits.resize(d.digits.find_last_not_of('0') + 1);
}

// From "123.4500" style text (no sign).
Decimal FromFixedText(std::string_view text, bool negative) {
  // For 0.05 the digits are 005 with scale 1, and Normalize turns them into 5 with scale -1.
  Decimal d;
  d.negative = negative;
  std::size_t dot = text.find('.');
  std::string_view whole = text.substr(0, dot);
  d.digits.assign(whole);
  if (dot != std::string_view::npos) d.digits.append(text.substr(dot + 1));
  d.scale = static_cast<int>(whole.size());
  Normalize(d);
  return d;
}

// Every digit of the binary value.
Decimal Exact(double v) {
  bool negative = std::signbit(v);
  v = std::fabs(v);
  if (v == 0) return Decimal{negative, "", 0};
  int e = 0;
  double m = std::frexp(v, &e);
  // m is in [0.5, 1), so times 2^53 it is a whole number that holds all mantissa bits.
  auto mantissa = static_cast<std::uint64_t>(std::ldexp(m, 53));
  // The lowest set bit has the weight 2^lowest, and a lowest bit of 2^-n needs exactly n decimal
  // places. For 0.75, e is 0, the mantissa is 3 * 2^51 and lowest is -2, so two places.
  int lowest = e - 53 + std::countr_zero(mantissa);
  int fractionDigits = lowest < 0 ? -lowest : 0;
  // The largest double has 309 digits before the point, so 330 leaves room for them and the point.
  std::string buf(static_cast<std::size_t>(330 + fractionDigits), '\0');
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, fractionDigits);
  return FromFixedText(std::string_view(buf.data(), static_cast<std::size_t>(r.ptr - buf.data())), negative);
}

// The shortest digits that read back to the same value.
template <class F>
Decimal Shortest(F v) {
  // The template matters for float: 0.1f needs one digit as a float, but 17 when widened to
  // double.
  bool negative = std::signbit(v);
  v = std::fabs(v);
  if (v == 0) return Decimal{negative, "", 0};
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string_view s(buf, static_cast<std::size_t>(r.ptr - buf));
  std::size_t ePos = s.find('e');
  Decimal d;
  d.negative = negative;
  for (char c : s.substr(0, ePos)) {
    if (c != '.') d.digits.push_back(c);
  }
  int exponent = 0;
  std::string_view expText = s.substr(ePos + 1);
  // std::from_chars does not accept a leading plus sign.
  if (!expText.empty() && expText[0] == '+') expText.remove_prefix(1);
  std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
  // Scientific text has one digit before the point while scale counts from 0.d1, hence the extra
  // one: 1.25e+02 becomes 125 with scale 3.
  d.scale = exponent + 1;
  Normalize(d);
  return d;
}

// Normalize drops the trailing zeros, so 1200 is stored as 12 with scale 4, and 0 as no digits.
Decimal FromInteger(std::uint64_t magnitude, bool negative) {
  Decimal d;
  d.negative = negative;
  d.digits = std::to_string(magnitude);
  d.scale = static_cast<int>(d.digits.size());
  Normalize(d);
  return d;
}

// Keeps the first `keep` digits, rounding halves away from zero.
void RoundDigits(Decimal& d, int keep) {
  if (d.IsZero()) return;
  // The first digit lies beyond the rounding place, so the value is less than a tenth of the last
  // unit: 0.04 with no decimals has keep -1 and becomes zero.
  if (keep < 0) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  if (keep >= static_cast<int>(d.digits.size())) return;
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') --i;
    // Nothing but nines was kept, or no digit at all: 9.96 to one decimal becomes 1 with scale 2,
    // and 0.7 to none becomes 1 with scale 1.
    if (i < 0) {
      d.digits = "1";
      d.scale += 1;
    } else {
      // The nines behind the raised digit would turn into zeros, so they are cut off: 1996 cut to
      // three digits becomes 2.
      d.digits.resize(static_cast<std::size_t>(i) + 1);
      ++d.digits[static_cast<std::size_t>(i)];
    }
  }
  Normalize(d);
}

// Empty when the scale is zero or less, so callers add the leading zero they need.
std::string IntegerDigits(const Decimal& d) {
  std::string out;
  for (int i = 0; i < d.scale; ++i) out.push_back(d.DigitAt(i));
  return out;
}

// Starts at index scale, the first place after the point. With 0.05 that is -1 and reads as '0';
// the next index gives 5.
std::string FractionDigits(const Decimal& d, int count) {
  std::string out;
  for (int k = 0; k < count; ++k) out.push_back(d.DigitAt(d.scale + k));
  return out;
}

// True when a group separator goes between digit positions p and p - 1 (positions count from 1 at
// the decimal point leftwards).
bool GroupBoundary(int p, const std::vector<int>& sizes) {
  if (sizes.empty() || p <= 1) return false;
  int boundary = 0;
  std::size_t i = 0;
  while (true) {
    // The last size repeats, so 3 alone separates after 3, 6 and 9 digits, and 3 then 2 after 3, 5
    // and 7. A size of 0 ends the grouping there.
    int size = sizes[std::min(i, sizes.size() - 1)];
    if (size <= 0) return false;
    boundary += size;
    if (boundary == p - 1) return true;
    if (boundary > p - 1) return false;
    if (i < sizes.size()) ++i;
  }
}

// digits[k] is at position n - k; in 1234567 the separator follows positions 7 and 4.
std::string Grouped(const std::string& digits, const Culture& c) {
  std::string out;
  const int n = static_cast<int>(digits.size());
  for (int k = 0; k < n; ++k) {
    out.push_back(digits[static_cast<std::size_t>(k)]);
    if (GroupBoundary(n - k, c.groupSizes)) out.append(c.groupSeparator);
  }
  return out;
}

// minDigits pads with zeros and does not cut: 5 with three digits and a sign is +005.
std::string ExponentText(int exponent, int minDigits, bool alwaysSign) {
  std::string out;
  if (exponent < 0) {
    out.push_back('-');
  } else if (alwaysSign) {
    out.push_back('+');
  }
  std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
  if (static_cast<int>(digits.size()) < minDigits)
    out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
  return out + digits;
}

// Tells FormatStandard whether D may pad digits and where G turns to scientific notation.
enum class Source { Double, Float, Integer };

struct Standard {
  char letter = 0;
  int precision = -1;  // -1 when not given
};

// No result means that the format is a custom pattern. A letter with at most two digits is tried
// as standard first, so E0 is precision 0 here and not an exponent token.
std::optional<Standard> ParseStandard(std::string_view format) {
  if (format.empty()) return Standard{'G', -1};
  char c = format[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::nullopt;
  if (format.size() > 3) return std::nullopt;
  int precision = -1;
  if (format.size() > 1) {
    precision = 0;
    for (char d : format.substr(1)) {
      if (d < '0' || d > '9') return std::nullopt;
      precision = precision * 10 + (d - '0');
    }
  }
  switch (c) {
    case 'F':
    case 'f':
    case 'N':
    case 'n':
    case 'P':
    case 'p':
    case 'E':
    case 'e':
    case 'G':
    case 'g':
    case 'D':
    case 'd':
    case 'X':
    case 'x':
    case 'R':
    case 'r':
      return Standard{c, precision};
    default:
      return std::nullopt;
  }
}

// Has to see the rounded value, so that -0.001 with two decimals becomes 0.00 without a sign.
std::string WithSign(const Decimal& d, std::string body, const Culture& c) {
  if (d.negative && !d.IsZero()) return c.negativeSign + body;
  return body;
}

// Rounds the caller's d in place; the sign check that follows depends on that.
std::string FixedBody(Decimal& d, int decimals, bool group, const Culture& c) {
  RoundDigits(d, d.scale + decimals);
  std::string whole = IntegerDigits(d);
  if (whole.empty()) whole = "0";
  std::string out = group ? Grouped(whole, c) : whole;
  if (decimals > 0) out += c.decimalSeparator + FractionDigits(d, decimals);
  return out;
}

// d is a copy that the cases scale and round freely. Where FixedBody rounds it inside the argument
// list, WithSign still sees the result, because both take d by reference.
std::string FormatStandard(Decimal d, Standard f, Source source, const Culture& c) {
  const char upper = static_cast<char>(f.letter >= 'a' ? f.letter - 'a' + 'A' : f.letter);
  switch (upper) {
    case 'F':
      return WithSign(d, FixedBody(d, f.precision < 0 ? 2 : f.precision, false, c), c);
    case 'N':
      return WithSign(d, FixedBody(d, f.precision < 0 ? 2 : f.precision, true, c), c);
    case 'P': {
      d.scale += 2;
      std::string n = FixedBody(d, f.precision < 0 ? 2 : f.precision, true, c);
      std::string body;
      switch (c.percentPattern) {
        case 1:
          body = n + c.percentSymbol;
          break;
        case 2:
          body = c.percentSymbol + n;
          break;
        case 3:
          body = c.percentSymbol + c.percentSpace + n;
          break;
        default:
          body = n + c.percentSpace + c.percentSymbol;
          break;
      }
      return WithSign(d, body, c);
    }
    case 'E': {
      const int decimals = f.precision < 0 ? 6 : f.precision;
      // One digit goes before the point, hence the extra one. 1234.5 with two decimals keeps 123
      // at scale 4 and prints as 1.23E+003.
      RoundDigits(d, decimals + 1);
      const int exponent = d.IsZero() ? 0 : d.scale - 1;
      std::string body(1, d.DigitAt(0));
      if (decimals > 0) {
        body += c.decimalSeparator;
        for (int k = 1; k <= decimals; ++k) body.push_back(d.DigitAt(k));
      }
      body.push_back(f.letter == 'e' ? 'e' : 'E');
      body += ExponentText(exponent, 3, true);
      return WithSign(d, body, c);
    }
    case 'D':
      if (source == Source::Integer) {
        std::string digits = IntegerDigits(d);
        if (digits.empty()) digits = "0";
        // 42 with precision 5 becomes 00042; the sign is added afterwards and does not count.
        if (f.precision > static_cast<int>(digits.size())) {
          digits.insert(0, static_cast<std::size_t>(f.precision) - digits.size(), '0');
        }
        return WithSign(d, digits, c);
      }
      f.precision = -1;
      [[fallthrough]];
    default: {  // G, R, and D/X on floating-point values
      int maxDigits;
      if (upper == 'G' && f.precision > 0) {
        RoundDigits(d, f.precision);
        maxDigits = f.precision;
      } else if (source == Source::Integer) {
        maxDigits = std::max(static_cast<int>(d.digits.size()), d.scale);  // never scientific
      } else {
        // Up to 15 integer digits for double and 7 for float stay in plain notation, more if the
        // value itself has more digits. So 1E+14 prints in full and 1E+15 does not.
        maxDigits = std::max(static_cast<int>(d.digits.size()), source == Source::Float ? 7 : 15);
      }
      // Zero has no digits, and the code below reads digits[0].
      if (d.IsZero()) return "0";
      std::string body;
      // 0.0001 has scale -3 and stays plain; 0.00001 has scale -4 and becomes 1E-05.
      if (d.scale > maxDigits || d.scale < -3) {
        body.push_back(d.digits[0]);
        if (d.digits.size() > 1) body += c.decimalSeparator + d.digits.substr(1);
        body.push_back(f.letter == 'g' ? 'e' : 'E');
        body += ExponentText(d.scale - 1, 2, true);
      } else {
        body = IntegerDigits(d);
        if (body.empty()) body = "0";
        // Stored digits after the point: 12.5 has three digits and scale 2, so one. For 1200 it is
        // negative and no separator is written.
        int fraction = static_cast<int>(d.digits.size()) - d.scale;
        if (fraction > 0) body += c.decimalSeparator + FractionDigits(d, fraction);
      }
      return WithSign(d, body, c);
    }
  }
}

// ---- Custom patterns ----------------------------------------------------------------------

enum class Tok { Zero, Hash, Point, Comma, Percent, Permille, Exponent, Literal, Separator };

struct Token {
  Tok kind;
  std::string text;  // literal text, or the exponent letter
  bool plus = false;
  int digits = 0;
};

// Splits a pattern into tokens, so that quoted or escaped characters reach the later steps as
// literals and are not taken for placeholders. Neighbouring literals merge, which also rejoins the
// bytes of a UTF-8 character that were added one at a time.
std::vector<Token> Tokenize(std::string_view f) {
  std::vector<Token> out;
  auto literal = [&](std::string_view s) {
    if (!out.empty() && out.back().kind == Tok::Literal) {
      out.back().text.append(s);
    } else {
      out.push_back({Tok::Literal, std::string(s)});
    }
  };
  for (std::size_t i = 0; i < f.size(); ++i) {
    char ch = f[i];
    switch (ch) {
      case '0':
        out.push_back({Tok::Zero, ""});
        break;
      case '#':
        out.push_back({Tok::Hash, ""});
        break;
      case '.':
        out.push_back({Tok::Point, ""});
        break;
      case ',':
        out.push_back({Tok::Comma, ""});
        break;
      case '%':
        out.push_back({Tok::Percent, ""});
        break;
      case ';':
        out.push_back({Tok::Separator, ""});
        break;
      case '\\':
        // A backslash at the very end has nothing to escape and is dropped.
        if (i + 1 < f.size()) literal(f.substr(++i, 1));
        break;
      case '\'':
      case '"': {
        std::size_t end = f.find(ch, i + 1);
        // Without a closing quote the rest of the pattern is literal.
        if (end == std::string_view::npos) end = f.size();
        literal(f.substr(i + 1, end - i - 1));
        i = end;
        break;
      }
      case 'E':
      case 'e': {
        std::size_t j = i + 1;
        bool plus = false;
        // A minus is accepted but not recorded; positive exponents then get no sign.
        if (j < f.size() && (f[j] == '+' || f[j] == '-')) plus = f[j++] == '+';
        int zeros = 0;
        while (j < f.size() && f[j] == '0') ++zeros, ++j;
        // Without a zero the letter is plain text, and the scan resumes right behind it, so a sign
        // there is read again as its own character.
        if (zeros == 0) {
          literal(f.substr(i, 1));
        } else {
          out.push_back({Tok::Exponent, std::string(1, ch), plus, zeros});
          i = j - 1;
        }
        break;
      }
      default:
        if (f.substr(i, 3) == "\xE2\x80\xB0") {  // per mille sign
          out.push_back({Tok::Permille, ""});
          i += 2;
        } else {
          literal(f.substr(i, 1));
        }
        break;
    }
  }
  return out;
}

// What one section asks for: intPlaces and fracPlaces count its placeholders, minInt and minFrac
// the digits to write even when they are zeros, and scaleCommas the commas that divide by 1000.
struct Layout {
  int intPlaces = 0, minInt = 0, fracPlaces = 0, minFrac = 0;
  bool grouping = false;
  int scaleCommas = 0, percent = 0, permille = 0;
  bool scientific = false;
};

Layout Analyze(const std::vector<Token>& tokens) {
  Layout l;
  bool beforePoint = true;
  bool seenPoint = false;
  int firstZero = -1;
  int pendingCommas = 0;
  for (const auto& t : tokens) {
    switch (t.kind) {
      case Tok::Zero:
      case Tok::Hash:
        if (l.scientific) break;
        if (beforePoint) {
          // A comma means grouping only if another integer placeholder follows it. Otherwise it
          // stays pending and becomes a scaling comma at the point, the exponent or the end. So
          // #,##0 groups, and 0,, shows 12345678 as 12.
          if (pendingCommas > 0 && l.intPlaces > 0) l.grouping = true;
          pendingCommas = 0;
          if (t.kind == Tok::Zero && firstZero < 0) firstZero = l.intPlaces;
          ++l.intPlaces;
        } else {
          ++l.fracPlaces;
          // The last zero decides: 0.0#0 gives three fixed decimals.
          if (t.kind == Tok::Zero) l.minFrac = l.fracPlaces;
        }
        break;
      case Tok::Comma:
        // Commas before the first placeholder or after the point have no effect.
        if (beforePoint && l.intPlaces > 0) ++pendingCommas;
        break;
      case Tok::Point:
        if (!seenPoint && !l.scientific) {
          seenPoint = true;
          beforePoint = false;
          l.scaleCommas += pendingCommas;
          pendingCommas = 0;
        }
        break;
      case Tok::Percent:
        ++l.percent;
        break;
      case Tok::Permille:
        ++l.permille;
        break;
      case Tok::Exponent:
        if (!l.scientific) {
          l.scientific = true;
          if (beforePoint) {
            l.scaleCommas += pendingCommas;
            pendingCommas = 0;
            beforePoint = false;
          }
        }
        break;
      default:
        break;
    }
  }
  if (beforePoint) l.scaleCommas += pendingCommas;
  // Counts from the first zero to the point: #,##0 has four places with the zero at index 3, so
  // minInt is 1, while 0## gives 3.
  l.minInt = firstZero < 0 ? 0 : l.intPlaces - firstZero;
  return l;
}

// Picks a section by the sign of the value (positive, negative, zero), rounds the value to that
// section's layout and then walks its tokens to write the text.
std::string FormatCustom(Decimal value, std::string_view format, const Culture& c) {
  auto all = Tokenize(format);
  std::vector<std::vector<Token>> sections(1);
  for (auto& t : all) {
    if (t.kind == Tok::Separator) {
      if (sections.size() < 3) sections.emplace_back();
      continue;
    }
    sections.back().push_back(std::move(t));
  }
  // An absent or empty section falls back to the first.
  auto pick = [&](std::size_t wanted) -> std::size_t {
    return wanted < sections.size() && !sections[wanted].empty() ? wanted : 0;
  };
  std::size_t section = pick(value.IsZero() ? 2 : (value.negative ? 1 : 0));
  Decimal d;
  Layout l;
  int exponent = 0;
  // Rounding can leave zero, which selects the section again: -0.4 with 0;(0) starts in the second
  // section, rounds to 0 and ends in the first. Two passes are enough, since the second already
  // uses the section that pick(2) names.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Starts again from value, because the pass before has scaled and rounded d.
    d = value;
    l = Analyze(sections[section]);
    d.scale += 2 * l.percent + 3 * l.permille - 3 * l.scaleCommas;
    if (l.scientific) {
      RoundDigits(d, std::max(1, l.intPlaces + l.fracPlaces));
      // 12345 with 0.00E+00 is rounded to 123 at scale 5; one integer place leaves exponent 4 and
      // 1.23 in front. Rounding goes first, as a carry can raise the scale.
      exponent = d.IsZero() ? 0 : d.scale - l.intPlaces;
      if (!d.IsZero()) d.scale = l.intPlaces;
    } else {
      RoundDigits(d, d.scale + l.fracPlaces);
    }
    if (d.IsZero() && section != 2) {
      std::size_t zero = pick(2);
      if (zero != section) {
        section = zero;
        continue;
      }
    }
    break;
  }

  std::string whole = IntegerDigits(d);
  if (static_cast<int>(whole.size()) < l.minInt) {
    whole.insert(0, static_cast<std::size_t>(l.minInt) - whole.size(), '0');
  }
  std::string fraction = FractionDigits(d, l.fracPlaces);
  while (static_cast<int>(fraction.size()) > l.minFrac && fraction.back() == '0') fraction.pop_back();

  std::string out;
  // The first section alone gets an automatic sign; a section for negative values writes its own,
  // so -5 with 0;(0) is (5).
  if (section == 0 && value.negative && !d.IsZero()) out += c.negativeSign;
  const int wholeLen = static_cast<int>(whole.size());
  // The position has to lie in 1..wholeLen, or the index leaves whole.
  auto emitDigit = [&](int position) {  // position counts from 1 at the decimal point
    out.push_back(whole[static_cast<std::size_t>(wholeLen - position)]);
    if (l.grouping && GroupBoundary(position, c.groupSizes)) out.append(c.groupSeparator);
  };
  int intSeen = 0, fracSeen = 0;
  bool wholeWritten = false;
  bool inExponent = false;
  for (const auto& t : sections[section]) {
    switch (t.kind) {
      case Tok::Zero:
      case Tok::Hash:
        if (inExponent) break;
        // Placeholders match digits by their position from the point, so literals may stand
        // between them: 5551234 with 000-0000 gives 555-1234.
        if (intSeen < l.intPlaces && fracSeen == 0 && !wholeWritten) {
          const int position = l.intPlaces - intSeen;
          // Digits without a placeholder of their own go in front of the first one; 1234 with a
          // single 0 prints in full.
          if (intSeen == 0) {
            for (int p = wholeLen; p > l.intPlaces; --p) emitDigit(p);
          }
          if (position <= wholeLen) emitDigit(position);
          if (++intSeen == l.intPlaces) wholeWritten = true;
        } else {
          ++fracSeen;
          if (fracSeen <= static_cast<int>(fraction.size()))
            out.push_back(fraction[static_cast<std::size_t>(fracSeen - 1)]);
        }
        break;
      case Tok::Point:
        // No integer placeholder came before the point, so the integer digits go here: 12.5 with
        // .00 is 12.50.
        if (!wholeWritten) {
          for (int p = wholeLen; p > 0; --p) emitDigit(p);
          wholeWritten = true;
        }
        // 5 with 0.## has no fraction left, so the separator is omitted too.
        if (!fraction.empty() && fracSeen == 0) out += c.decimalSeparator;
        break;
      case Tok::Percent:
        out += c.percentSymbol;
        break;
      case Tok::Permille:
        out += "\xE2\x80\xB0";
        break;
      case Tok::Exponent:
        if (!wholeWritten) {
          for (int p = wholeLen; p > 0; --p) emitDigit(p);
          wholeWritten = true;
        }
        // The first exponent token is the one written; after it, placeholders are skipped.
        if (!inExponent) {
          out += t.text;
          out += ExponentText(exponent, t.digits, t.plus);
          inExponent = true;
        }
        break;
      case Tok::Literal:
        out += t.text;
        break;
      default:
        break;
    }
  }
  return out;
}

std::string NonFinite(double v, const Culture& c) {
  if (std::isnan(v)) return c.nanSymbol;
  return v > 0 ? c.positiveInfinity : c.negativeInfinity;
}

// Works from the lowest four bits upwards. The body runs once even for 0, which gives one digit.
std::string FormatHexDigits(std::uint64_t bits, bool upper, int precision) {
  std::string out;
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  do {
    out.insert(out.begin(), digits[bits & 0xF]);
    bits >>= 4;
  } while (bits != 0);
  if (precision > static_cast<int>(out.size()))
    out.insert(0, static_cast<std::size_t>(precision) - out.size(), '0');
  return out;
}

}  // namespace

namespace detail {

// The source of the digits decides how halves round. F2 takes all digits of the binary value, and
// 2.675 is stored slightly lower, so it gives 2.67.
std::string FormatDouble(double value, std::string_view format, const Culture& culture) {
  if (!std::isfinite(value)) return NonFinite(value, culture);
  if (auto f = ParseStandard(format)) {
    const bool shortest = (f->letter == 'G' || f->letter == 'g' || f->letter == 'R' || f->letter == 'r' ||
                           f->letter == 'D' || f->letter == 'd' || f->letter == 'X' || f->letter == 'x') &&
                          f->precision <= 0;
    return FormatStandard(shortest ? Shortest(value) : Exact(value), *f, Source::Double, culture);
  }
  Decimal d = Exact(value);
  // Rounding to 15 digits first hides the binary remainder: 2.675 is exact again, and the pattern
  // 0.00 gives 2.68.
  RoundDigits(d, 15);
  return FormatCustom(std::move(d), format, culture);
}

std::string FormatFloat(float value, std::string_view format, const Culture& culture) {
  if (!std::isfinite(value)) return NonFinite(value, culture);
  if (auto f = ParseStandard(format)) {
    const bool shortest = (f->letter == 'G' || f->letter == 'g' || f->letter == 'R' || f->letter == 'r' ||
                           f->letter == 'D' || f->letter == 'd' || f->letter == 'X' || f->letter == 'x') &&
                          f->precision <= 0;
    return FormatStandard(shortest ? Shortest(value) : Exact(value), *f, Source::Float, culture);
  }
  Decimal d = Exact(value);
  // The same with 7 digits for float: 0.1f, stored as 0.10000000149..., becomes 0.1.
  RoundDigits(d, 7);
  return FormatCustom(std::move(d), format, culture);
}

std::string FormatUInt(std::uint64_t value, std::string_view format, const Culture& culture) {
  if (auto f = ParseStandard(format)) {
    // Hexadecimal needs the bits, so it branches off before the value becomes a Decimal.
    if (f->letter == 'X' || f->letter == 'x') return FormatHexDigits(value, f->letter == 'X', f->precision);
    return FormatStandard(FromInteger(value, false), *f, Source::Integer, culture);
  }
  return FormatCustom(FromInteger(value, false), format, culture);
}

std::string FormatInt(std::int64_t value, std::string_view format, const Culture& culture) {
  const bool negative = value < 0;
  // Negating the lowest int64 value as signed would overflow; the unsigned complement plus one
  // gives its magnitude, 2^63.
  const std::uint64_t magnitude =
      negative ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
  if (auto f = ParseStandard(format)) {
    if (f->letter == 'X' || f->letter == 'x') {
      // Shows the two's complement pattern at 64 bits: -1 gives sixteen F digits.
      return FormatHexDigits(static_cast<std::uint64_t>(value), f->letter == 'X', f->precision);
    }
    return FormatStandard(FromInteger(magnitude, negative), *f, Source::Integer, culture);
  }
  return FormatCustom(FromInteger(magnitude, negative), format, culture);
}

// Upper case is for X alone; a format that is not standard gives lower case without padding.
std::string FormatHex(std::uint64_t bits, std::string_view format) {
  auto f = ParseStandard(format);
  return FormatHexDigits(bits, f && f->letter == 'X', f ? f->precision : -1);
}

}  // namespace detail

// Reads the whole trimmed text or gives nothing. The culture's sign and separators are rewritten
// into canonical, the plain form that std::from_chars accepts.
std::optional<double> ParseDouble(std::string_view text, const Culture& culture) {
  // Returns the byte length of the space at i, or 0; i has to be inside s.
  auto isSpace = [](std::string_view s, std::size_t i) -> std::size_t {
    if (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r') return 1;
    if (s.substr(i, 2) == "\xC2\xA0") return 2;
    if (s.substr(i, 3) == "\xE2\x80\xAF") return 3;
    return 0;
  };
  while (!text.empty() && isSpace(text, 0)) text.remove_prefix(isSpace(text, 0));
  while (!text.empty()) {
    std::size_t n = 0;
    // A space takes one, two or three bytes, so each length is tried from the end.
    for (std::size_t k = 1; k <= 3 && k <= text.size(); ++k) {
      if (isSpace(text, text.size() - k) == k) n = k;
    }
    if (n == 0) break;
    text.remove_suffix(n);
  }
  if (text.empty()) return std::nullopt;
  if (text == culture.nanSymbol) return std::nan("");
  if (text == culture.positiveInfinity) return HUGE_VAL;
  if (text == culture.negativeInfinity) return -HUGE_VAL;

  std::string canonical;
  std::size_t i = 0;
  auto eat = [&](std::string_view s) {
    // An empty separator must not match: the digit loop below would take it again and again
    // without moving on.
    if (!s.empty() && text.substr(i, s.size()) == s) {
      i += s.size();
      return true;
    }
    return false;
  };
  if (eat(culture.negativeSign) || eat("-")) {
    canonical.push_back('-');
  } else {
    eat("+");
  }
  // A group separator that is a no-break space also matches an ordinary space.
  const bool spaceGroups = culture.groupSeparator == "\xC2\xA0" || culture.groupSeparator == "\xE2\x80\xAF";
  int digits = 0;
  while (i < text.size()) {
    char ch = text[i];
    if (ch >= '0' && ch <= '9') {
      canonical.push_back(ch);
      ++digits;
      ++i;
    } else if (digits > 0 && (eat(culture.groupSeparator) || (spaceGroups && eat(" ")))) {
      // Group sizes are not checked, so with a comma as separator 1,2,3 reads as 123.
      continue;
    } else {
      break;
    }
  }
  if (eat(culture.decimalSeparator)) {
    canonical.push_back('.');
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      canonical.push_back(text[i++]);
      ++digits;
    }
  }
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t start = i++;
    std::string exp = "e";
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) exp.push_back(text[i++]);
    std::size_t expDigits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      exp.push_back(text[i++]);
      ++expDigits;
    }
    // An e without digits is given back, and the length check below then rejects the text.
    if (expDigits == 0)
      i = start;
    else
      canonical += exp;
  }
  if (i != text.size()) return std::nullopt;
  double v = 0;
  auto r = std::from_chars(canonical.data(), canonical.data() + canonical.size(), v);
  if (r.ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: infinity or zero, by the decimal exponent.
    std::size_t e = canonical.find('e');
    long exponent = e == std::string::npos ? 0 : std::strtol(canonical.c_str() + e + 1, nullptr, 10);
    std::string_view mantissa = std::string_view(canonical).substr(0, e);
    std::size_t first = mantissa.find_first_of("123456789");
    std::size_t dot = mantissa.find('.');
    if (dot == std::string_view::npos) dot = mantissa.size();
    // The place of the first nonzero digit decides: 1e400 gives 400 + 1 - 0 = 401 and infinity,
    // 0.001e-400 gives -400 + 1 - 4 = -403 and zero.
    long magnitude = exponent + static_cast<long>(dot) - static_cast<long>(first);
    const bool negative = canonical[0] == '-';
    return magnitude > 0 ? (negative ? -HUGE_VAL : HUGE_VAL) : (negative ? -0.0 : 0.0);
  }
  if (r.ec != std::errc() || r.ptr != canonical.data() + canonical.size()) return std::nullopt;
  return v;
}

}  // namespace platform::text
