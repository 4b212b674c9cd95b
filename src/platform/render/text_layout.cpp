/*
 * Lays out styled text, measures it and draws it into a texture. PreferredSize and Render each
 * build a LayoutEngine, whose constructor turns the string into Char records carrying style and
 * face indices; Layout then cuts these into Lines. Render goes on to rasterise the runs as
 * surfaces, blend them into one texture and place it relative to the pivot. Sizes come in as
 * canvas units while layout works in whole pixels, so results are divided by the engine's scale on
 * the way out. One static RenderCache keeps both kinds of result, under keys built from the
 * settings and the box or wrap width.
 */
#include "platform/render/text_layout.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/text/html_color.h"
#include "platform/text/utf8.h"

namespace platform {

namespace {

using text_detail::FaceFor;
using text_detail::Sized;

// ---------------------------------------------------------------------------------------------
// UTF-8

std::u32string DecodeUtf8(const std::string& s) {
  std::u32string out;
  // The byte count is an upper bound, as a code point takes at least one byte. The decoder moves i
  // itself, so the loop has no step of its own.
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) out.push_back(text::DecodeUtf8(s, i));
  return out;
}

// ---------------------------------------------------------------------------------------------
// Rich text

struct Style {
  Color color;
  bool bold = false;
  bool italic = false;
  float size = 14;  // canvas units
  friend bool operator==(const Style&, const Style&) = default;
};

// One visible character or line break. `style` indexes the styles list filled by Styled, and
// `face` the font's chain of faces, set later by LayoutEngine.
struct Char {
  char32_t cp;
  int style;
  int face = 0;
};

struct Tag {
  std::size_t begin = 0, end = 0;  // code point range of the tag text, end exclusive
  std::string name;
  std::string value;
  bool closing = false;
  // Set once a tag has found its partner; a tag without one is printed as ordinary text.
  bool matched = false;
};

// Empty when any code point in [a, b) is outside ASCII, which ParseTag then treats like an empty
// body: no tag.
std::string ToAscii(const std::u32string& s, std::size_t a, std::size_t b) {
  std::string out;
  for (std::size_t i = a; i < b; ++i) {
    if (s[i] >= 0x80) return {};
    out.push_back(static_cast<char>(s[i]));
  }
  return out;
}

// Reads the text between '<' at `open` and '>' at `close`. On false, `tag` may be half filled and
// must be dropped. Opening tags have their values checked here, so Styled can parse them again
// without testing for failure.
bool ParseTag(const std::u32string& text, std::size_t open, std::size_t close, Tag& tag) {
  std::string body = ToAscii(text, open + 1, close);
  if (body.empty()) return false;
  tag.begin = open;
  tag.end = close + 1;
  if (body[0] == '/') {
    tag.closing = true;
    tag.name = body.substr(1);
    return tag.name == "b" || tag.name == "i" || tag.name == "size" || tag.name == "color";
  }
  std::size_t eq = body.find('=');
  tag.name = body.substr(0, eq);
  if (eq != std::string::npos) {
    tag.value = body.substr(eq + 1);
    // Quotes go only when the same kind stands at both ends: "red" and 'red' both give red. The
    // size test keeps a lone quote from counting as both ends.
    if (tag.value.size() >= 2 && (tag.value.front() == '"' || tag.value.front() == '\'') &&
        tag.value.back() == tag.value.front())
      tag.value = tag.value.substr(1, tag.value.size() - 2);
  }
  if (tag.name == "b" || tag.name == "i") return eq == std::string::npos;
  if (tag.name == "size") {
    if (tag.value.empty()) return false;
    char* endp = nullptr;
    double v = std::strtod(tag.value.c_str(), &endp);
    // The whole value must be a number: 20 passes, 20px stops at 'p' and is rejected, as are zero,
    // negatives and 10000 or more.
    return endp && *endp == '\0' && v > 0 && v < 10000;
  }
  if (tag.name == "color") {
    Color c;
    return TryParseHtmlColor(tag.value, c);
  }
  return false;
}

// Splits the text into styled characters, applying the tags that have partners.
std::vector<Char> Styled(const TextSettings& s, std::vector<Style>& styles) {
  std::u32string text = DecodeUtf8(s.text);
  Style base{s.color, s.style == FontStyle::Bold || s.style == FontStyle::BoldAndItalic,
             s.style == FontStyle::Italic || s.style == FontStyle::BoldAndItalic,
             static_cast<float>(std::max(1, s.fontSize))};
  styles.assign(1, base);
  std::vector<Tag> tags;
  if (s.richText) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '<') continue;
      std::size_t j = i + 1;
      while (j < text.size() && text[j] != '>' && text[j] != '<' && j - i < 64) ++j;
      // No '>' within reach, so this '<' is plain text. i stays put, which lets a second '<' that
      // ended the search be tried as a tag start itself: in "a < <b>" the <b> is still found.
      if (j >= text.size() || text[j] != '>') continue;
      Tag tag;
      if (ParseTag(text, i, j, tag)) {
        tags.push_back(std::move(tag));
        // Continue behind the '>', so tags are gathered in text order without overlap; the loop
        // further down depends on that order.
        i = j;
      }
    }
    // Pair opening and closing tags, innermost first; the rest are shown as text.
    std::vector<std::size_t> stack;
    for (std::size_t t = 0; t < tags.size(); ++t) {
      if (!tags[t].closing) {
        stack.push_back(t);
      } else if (!stack.empty() && tags[stack.back()].name == tags[t].name) {
        tags[stack.back()].matched = tags[t].matched = true;
        stack.pop_back();
      }
    }
  }
  std::vector<Char> out;
  out.reserve(text.size());
  std::vector<Style> stack{base};
  // `next` walks the tag list alongside i. Tags that end at or before i are passed over, so an
  // unmatched tag is copied character by character and then left behind.
  std::size_t next = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    while (next < tags.size() && tags[next].end <= i) ++next;
    if (next < tags.size() && tags[next].begin == i && tags[next].matched) {
      const Tag& tag = tags[next];
      if (tag.closing) {
        if (stack.size() > 1) stack.pop_back();
      } else {
        // A nested tag starts from the style around it, so <b> inside <i> gives both, and popping
        // the stack restores the outer style.
        Style st = stack.back();
        if (tag.name == "b") st.bold = true;
        if (tag.name == "i") st.italic = true;
        if (tag.name == "size") st.size = static_cast<float>(std::strtod(tag.value.c_str(), nullptr));
        if (tag.name == "color") {
          Color c;
          TryParseHtmlColor(tag.value, c);
          // The text's own alpha still applies, so fading a text fades its coloured words too.
          st.color = Color{c.r, c.g, c.b, c.a * base.color.a};
        }
        stack.push_back(st);
      }
      // Jump to the '>'; the loop's own increment then lands on the first character after the tag.
      i = tag.end - 1;
      continue;
    }
    char32_t cp = text[i];
    // Dropping '\r' makes "\r\n" a single line break, since only '\n' ends a paragraph.
    if (cp == '\r') continue;
    if (cp == '\t') cp = ' ';
    const Style& st = stack.back();
    // Equal styles share one index. ForRuns compares indices alone, so text whose style returns to
    // an earlier one, as after an empty <b></b>, is not split into more runs.
    int id = -1;
    for (std::size_t k = 0; k < styles.size(); ++k)
      if (styles[k] == st) id = static_cast<int>(k);
    if (id < 0) {
      id = static_cast<int>(styles.size());
      styles.push_back(st);
    }
    out.push_back({cp, id, 0});
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Layout

bool IsSpace(char32_t c) {
  return c == ' ' || c == 0x3000 || c == 0x00A0 || c == 0x2009 || c == 0x200B;
}

// Scripts in which a line may break between two characters without a space. The ranges take in
// kana and Hangul syllables as well as Han, and the full-width forms.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

// CJK punctuation that must not start a line.
bool NoBreakBefore(char32_t c) {
  static const std::u32string kClosers = U"、。，．：；？！）」』】〕》〉ー…・";
  return kClosers.find(c) != std::u32string::npos || c == ',' || c == '.' || c == '!' || c == '?' || c == ')';
}

// The script of a run for HarfBuzz's shaping (Devanagari conjuncts, Thai mark placement): that of
// its first letter in a script with shaping rules of its own, else the common script.
const char* ScriptOf(const std::vector<Char>& chars, std::size_t a, std::size_t b) {
  for (std::size_t k = a; k < b; ++k) {
    char32_t c = chars[k].cp;
    if (c >= 0x0900 && c <= 0x097F) return "Deva";
    if (c >= 0x0E00 && c <= 0x0E7F) return "Thai";
    if (c >= 0x0400 && c <= 0x04FF) return "Cyrl";
    if (c >= 0xAC00 && c <= 0xD7AF) return "Hang";
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x00C0 && c <= 0x024F) ||
        (c >= 0x1E00 && c <= 0x1EFF))
      return "Latn";
  }
  return "Zyyy";
}

// The state of one layout pass. It holds the settings by reference, so they must outlive it, while
// the shared pointer keeps the font alive for the same time.
struct LayoutEngine {
  const TextSettings& s;
  std::shared_ptr<Font> font;
  float scale;
  std::vector<Style> styles;
  std::vector<Char> chars;

  explicit LayoutEngine(const TextSettings& settings)
      : s(settings), font(settings.font ? settings.font : Font::Default()) {
    // Zero, negative, infinite and NaN scales become 1; the callers divide by this value to get
    // back to canvas units.
    scale = settings.scale > 0 && std::isfinite(settings.scale) ? settings.scale : 1.0f;
    chars = Styled(settings, styles);
    int prev = -1;
    for (Char& c : chars) {
      if (c.cp == '\n') {
        // A mark at the start of a line has no character before it whose face it could keep.
        prev = -1;
        continue;
      }
      int f = FaceFor(*font, c.cp, prev);
      // A character no face can draw falls back to the first face, and that face also counts as
      // the previous one for the next character.
      c.face = f < 0 ? 0 : f;
      prev = c.face;
    }
  }

  // Font size in whole pixels: 14 units at scale 1.5 give 21. The clamp keeps tiny sizes at 1 and
  // huge ones at 512.
  int Pixels(int style) const {
    return std::clamp(static_cast<int>(std::lround(styles[static_cast<std::size_t>(style)].size * scale)), 1,
                      512);
  }
  TTF_Font* FontOf(int style, int face) const {
    const Style& st = styles[static_cast<std::size_t>(style)];
    return Sized(*font, face, Pixels(style), st.bold, st.italic);
  }
  // The run's font, told the run's script (the font objects are shared between runs).
  TTF_Font* RunFont(std::size_t a, std::size_t b) const {
    TTF_Font* f = FontOf(chars[a].style, chars[a].face);
    if (f) TTF_SetFontScriptName(f, ScriptOf(chars, a, b));
    return f;
  }
  // The primary face's metrics decide line heights, whatever face draws the glyphs.
  TTF_Font* Primary(int style) const { return FontOf(style, 0); }

  // Runs of one style and face within [a, b).
  template <class F>
  void ForRuns(std::size_t a, std::size_t b, F&& f) const {
    std::size_t i = a;
    while (i < b) {
      // Calls f(begin, end, utf8) for each stretch that a single font can draw, left to right.
      // Render relies on that order to advance its pen.
      std::size_t j = i + 1;
      while (j < b && chars[j].style == chars[i].style && chars[j].face == chars[i].face) ++j;
      std::string utf8;
      for (std::size_t k = i; k < j; ++k) text::AppendUtf8(utf8, chars[k].cp);
      f(i, j, utf8);
      i = j;
    }
  }

  // Width in pixels of [a, b), each run shaped on its own.
  int Measure(std::size_t a, std::size_t b) const {
    int total = 0;
    ForRuns(a, b, [&](std::size_t i, std::size_t, const std::string& utf8) {
      // A run whose font cannot be opened or measured adds nothing to the width.
      int w = 0, h = 0;
      if (TTF_Font* f = FontOf(chars[i].style, chars[i].face);
          f && TTF_SizeUTF8(f, utf8.c_str(), &w, &h) == 0)
        total += w;
    });
    return total;
  }

  // One laid-out line. begin and end index `chars`; the pixel fields are filled in by Layout after
  // wrapping.
  struct Line {
    std::size_t begin = 0, end = 0;  // characters drawn (trailing spaces excluded)
    int width = 0;                   // pixels
    int skip = 0;                    // line height
    int ascent = 0;
    int top = 0;  // from the block's top
  };

  std::size_t TrimEnd(std::size_t a, std::size_t b) const {
    while (b > a && IsSpace(chars[b - 1].cp)) --b;
    return b;
  }

  // Whether a line may end after character i. The order of tests matters: marks and closing
  // punctuation are refused first, so they stay with what precedes them even in CJK text. Within
  // several spaces only the last allows a break, so a new line does not begin with the leftover
  // ones.
  bool BreakAfter(std::size_t i) const {
    if (i + 1 >= chars.size()) return true;
    char32_t c = chars[i].cp, n = chars[i + 1].cp;
    if (text_detail::IsCombiningMark(n) || NoBreakBefore(n)) return false;
    if (IsSpace(c) && !IsSpace(n)) return true;
    if (c == '-' && !IsSpace(n)) return true;
    if (IsCjk(c) || IsCjk(n)) return !IsSpace(n);
    return false;
  }

  // Lines of the paragraph [a, b) wrapped at maxWidth pixels (0: no wrapping).
  void WrapParagraph(std::size_t a, std::size_t b, int maxWidth, std::vector<Line>& lines) const {
    if (a == b) {
      // An empty paragraph still yields a line, which keeps the height of a blank row between two
      // line breaks.
      lines.push_back({a, a});
      return;
    }
    std::size_t lineStart = a;
    std::size_t lineEnd = a;  // end of the words accepted so far
    std::size_t w = a;
    // Greedy wrapping. [lineStart, lineEnd) is what fits so far and [w, we) the next word with its
    // trailing spaces.
    while (w < b) {
      std::size_t we = w;
      while (we < b && !BreakAfter(we)) ++we;
      we = std::min(we + 1, b);
      if (maxWidth <= 0) {
        lineEnd = we;
        w = we;
        continue;
      }
      // Measured from the line's start each time, because a run is shaped as a whole and its width
      // need not be the sum of its words. Trailing spaces do not count, so they cannot push a word
      // down.
      int width = Measure(lineStart, TrimEnd(lineStart, we));
      if (width <= maxWidth) {
        lineEnd = we;
        w = we;
        continue;
      }
      // Close the line before this word and try the same word again at the start of the next one.
      if (lineEnd > lineStart) {
        lines.push_back({lineStart, lineEnd});
        lineStart = lineEnd = w;
        continue;
      }
      // The word alone is too wide: break inside it, keeping marks on their base character.
      std::size_t cut = w + 1;
      while (cut < we && text_detail::IsCombiningMark(chars[cut].cp)) ++cut;
      for (std::size_t next = cut; next < we;) {
        std::size_t n = next + 1;
        while (n < we && text_detail::IsCombiningMark(chars[n].cp)) ++n;
        if (Measure(lineStart, TrimEnd(lineStart, n)) > maxWidth) break;
        cut = next = n;
      }
      // Nothing was left over, so the word stays on the line whole.
      if (cut >= we) {
        lineEnd = we;
        w = we;
        continue;
      }
      // Close the line inside the word; the remainder is then treated as a new word.
      lines.push_back({lineStart, cut});
      lineStart = lineEnd = w = cut;
    }
    if (lineStart < b) lines.push_back({lineStart, b});
  }

  std::vector<Line> Layout(int maxWidth) const {
    std::vector<Line> lines;
    std::size_t start = 0;
    // Running one step past the end closes the last paragraph. "a\n" therefore gives two lines,
    // the second empty, and text without characters gives one.
    for (std::size_t i = 0; i <= chars.size(); ++i) {
      if (i == chars.size() || chars[i].cp == '\n') {
        WrapParagraph(start, i, maxWidth, lines);
        start = i + 1;
      }
    }
    float spacing = std::isfinite(s.lineSpacing) ? std::max(0.0f, s.lineSpacing) : 1.0f;
    float y = 0;
    // Only the gap above a line is stretched, never the first line's. With a skip of 20 and
    // spacing 1.5 the tops are 0, 30 and 60, and the block is 60 + 20 = 80 high.
    for (std::size_t li = 0; li < lines.size(); ++li) {
      Line& l = lines[li];
      l.end = TrimEnd(l.begin, l.end);
      // Metrics from the largest style on the line; an empty line uses the style it sits in.
      int styleFor = l.begin < chars.size() ? chars[l.begin].style : (chars.empty() ? 0 : chars.back().style);
      // Trailing spaces are already trimmed, so a large style on them alone does not raise the
      // line. Among equal sizes the first style wins.
      int best = -1;
      for (std::size_t k = l.begin; k < l.end; ++k)
        if (best < 0 || Pixels(chars[k].style) > Pixels(best)) best = chars[k].style;
      if (best < 0) best = styleFor;
      if (TTF_Font* f = Primary(best)) {
        l.skip = TTF_FontLineSkip(f);
        l.ascent = TTF_FontAscent(f);
      }
      l.width = Measure(l.begin, l.end);
      if (li > 0) y += static_cast<float>(l.skip) * spacing - static_cast<float>(l.skip);
      l.top = static_cast<int>(std::lround(y));
      y += static_cast<float>(l.skip);
    }
    return lines;
  }

  static int BlockHeight(const std::vector<Line>& lines) {
    return lines.empty() ? 0 : lines.back().top + lines.back().skip;
  }
};

// ---------------------------------------------------------------------------------------------
// Caches

std::string CacheKey(const TextSettings& s) {
  std::string k;
  k.reserve(s.text.size() + 96);
  const Font* f = s.font ? s.font.get() : Font::Default().get();
  char buf[256];
  std::snprintf(buf, sizeof buf, "%p|%d|%d|%.6g,%.6g,%.6g,%.6g|%d|%d|%d|%.6g|%d|%.6g|",
                static_cast<const void*>(f), s.fontSize, static_cast<int>(s.style), s.color.r, s.color.g,
                s.color.b, s.color.a, static_cast<int>(s.alignment), static_cast<int>(s.horizontalOverflow),
                static_cast<int>(s.verticalOverflow), s.lineSpacing, s.richText ? 1 : 0, s.scale);
  k += buf;
  k += f->name();
  k += '|';
  k += s.text;
  return k;
}

// Rendered texts in order of use, newest first, with `index` pointing into the list. Eviction is
// by entry count and by texture bytes; `preferred` is a separate map whose size PreferredSize
// limits.
struct RenderCache {
  static constexpr std::size_t kMaxEntries = 512;
  static constexpr std::size_t kMaxBytes = std::size_t{96} << 20;
  struct Entry {
    std::string key;
    RenderedText value;
    std::size_t bytes;
  };
  std::list<Entry> lru;
  std::unordered_map<std::string, std::list<Entry>::iterator> index;
  std::size_t bytes = 0;
  std::unordered_map<std::string, Vector2> preferred;
  std::uint64_t rasterised = 0;

  const RenderedText* Find(const std::string& key) {
    auto it = index.find(key);
    if (it == index.end()) return nullptr;
    // splice relinks the node without moving it, so the iterators in `index` stay valid. The
    // returned pointer lasts until the entry is evicted or the cache cleared.
    lru.splice(lru.begin(), lru, it->second);
    return &it->second->value;
  }
  // The key must not be present yet; Render makes sure by calling Find first.
  void Put(std::string key, const RenderedText& value) {
    std::size_t b =
        value.texture ? static_cast<std::size_t>(value.texture->Width()) * value.texture->Height() * 4 : 0;
    lru.push_front({key, value, b});
    index[std::move(key)] = lru.begin();
    bytes += b;
    // Oldest entries go until both limits hold. A 1024 x 1024 texture counts as 4 MiB, so 24 of
    // them fill the budget. A value over the budget by itself is evicted at once, which is why
    // Render returns its own copy.
    while (!lru.empty() && (lru.size() > kMaxEntries || bytes > kMaxBytes)) {
      bytes -= lru.back().bytes;
      index.erase(lru.back().key);
      lru.pop_back();
    }
  }
  void Clear() {
    lru.clear();
    index.clear();
    preferred.clear();
    bytes = 0;
  }
};

RenderCache& Cache() {
  static RenderCache cache;
  return cache;
}

// Composites a run surface (white glyphs with coverage in alpha) into the texture in `color`.
void Composite(SDL_Surface* src, Texture& dst, int left, int top, const Color& color) {
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ABGR8888, 0);  // RGBA bytes
  if (!conv) return;
  SDL_LockSurface(conv);
  auto pixels = dst.MutablePixels();
  int W = dst.Width(), H = dst.Height();
  const auto* base = static_cast<const std::uint8_t*>(conv->pixels);
  for (int y = 0; y < conv->h; ++y) {
    int ty = top + y;
    if (ty < 0 || ty >= H) continue;
    const std::uint8_t* row = base + static_cast<std::size_t>(y) * static_cast<std::size_t>(conv->pitch);
    // Surface rows run downwards and texture rows upwards, so row 0 of the surface side lands in
    // the texture's last row.
    Rgba* out = pixels.data() + static_cast<std::size_t>(H - 1 - ty) * static_cast<std::size_t>(W);
    for (int x = 0; x < conv->w; ++x) {
      int tx = left + x;
      if (tx < 0 || tx >= W) continue;
      float cov = row[x * 4 + 3] / 255.0f * Mathf::Clamp01(color.a);
      // Skipping zero coverage also keeps the division by `oa` below from dividing by zero.
      if (cov <= 0) continue;
      Rgba& d = out[tx];
      float da = d.a / 255.0f;
      // Source-over blending with colour not premultiplied. On an empty pixel the result is the
      // pure text colour with the coverage as alpha; at coverage 0.5, white over opaque black
      // gives 128 and stays opaque.
      float oa = cov + da * (1 - cov);
      auto mix = [&](float s, std::uint8_t dv) {
        float o = (Mathf::Clamp01(s) * cov + dv / 255.0f * da * (1 - cov)) / oa;
        return static_cast<std::uint8_t>(std::lround(o * 255.0f));
      };
      d = Rgba{mix(color.r, d.r), mix(color.g, d.g), mix(color.b, d.b),
               static_cast<std::uint8_t>(std::lround(oa * 255.0f))};
    }
  }
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
}

}  // namespace

namespace TextLayout {

// Size in canvas units that the text needs. A wrapWidth of zero or less means no wrapping,
// whatever horizontalOverflow says.
Vector2 PreferredSize(const TextSettings& s, float wrapWidth) {
  if (s.text.empty()) return {0, 0};
  std::string key = CacheKey(s);
  char buf[32];
  std::snprintf(buf, sizeof buf, "|w%.6g", wrapWidth > 0 ? wrapWidth : 0.0f);
  key += buf;
  auto& cache = Cache();
  if (auto it = cache.preferred.find(key); it != cache.preferred.end()) return it->second;
  LayoutEngine e(s);
  // The small addition absorbs rounding: 121 pixels at scale 1.5 are returned as 80.6667 units,
  // and passing that width back must give 121 again, not 120 and an extra line.
  int maxWidth = wrapWidth > 0 ? std::max(1, static_cast<int>(std::floor(wrapWidth * e.scale + 0.001f))) : 0;
  auto lines = e.Layout(maxWidth);
  int w = 0;
  for (auto& l : lines) w = std::max(w, l.width);
  Vector2 size{static_cast<float>(w) / e.scale,
               static_cast<float>(LayoutEngine::BlockHeight(lines)) / e.scale};
  if (cache.preferred.size() > 8192) cache.preferred.clear();
  cache.preferred[key] = size;
  return size;
}

// Draws the text for a box of `size` canvas units. The texture covers just the drawn runs and may
// reach outside the box, with result.rect saying where it goes.
RenderedText Render(const TextSettings& s, Vector2 size, Vector2 pivot) {
  RenderedText result;
  if (s.text.empty()) return result;
  std::string key = CacheKey(s);
  char buf[96];
  std::snprintf(buf, sizeof buf, "|%.6g,%.6g,%.6g,%.6g", size.x, size.y, pivot.x, pivot.y);
  key += buf;
  auto& cache = Cache();
  if (const RenderedText* hit = cache.Find(key)) return *hit;

  LayoutEngine e(s);
  float boxW = std::max(0.0f, size.x) * e.scale, boxH = std::max(0.0f, size.y) * e.scale;
  bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap && boxW >= 1;
  auto lines = e.Layout(wrap ? std::max(1, static_cast<int>(std::floor(boxW + 0.001f))) : 0);
  if (s.verticalOverflow == VerticalWrapMode::Truncate) {
    // Lines are dropped whole, from the first whose bottom lies more than half a pixel below the
    // box. If none fits, the result has no texture.
    std::size_t keep = 0;
    while (keep < lines.size() && static_cast<float>(lines[keep].top + lines[keep].skip) <= boxH + 0.5f)
      ++keep;
    lines.resize(keep);
  }
  int blockH = LayoutEngine::BlockHeight(lines);
  // The alignment value is read as a 3 x 3 grid: 5 gives row 1 and column 2, centred vertically
  // and flush right.
  int col = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
  float offY = row == 0   ? 0.0f
               : row == 1 ? (boxH - static_cast<float>(blockH)) / 2
                          : boxH - static_cast<float>(blockH);
  // When the text is taller than the box the offset is negative: -2.5 becomes -3, and centred text
  // overflows at both ends.
  int y0 = static_cast<int>(std::floor(offY));

  struct Piece {
    SDL_Surface* surface;
    int x, y;
    Color color;
  };
  // Runs are rasterised first and blended later, since the texture's size is known only once the
  // bounds of them all are.
  std::vector<Piece> pieces;
  int minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
  for (const auto& l : lines) {
    if (l.begin >= l.end) continue;
    float offX = col == 0   ? 0.0f
                 : col == 1 ? (boxW - static_cast<float>(l.width)) / 2
                            : boxW - static_cast<float>(l.width);
    int x = static_cast<int>(std::floor(offX));
    int baseline = y0 + l.top + l.ascent;
    e.ForRuns(l.begin, l.end, [&](std::size_t i, std::size_t j, const std::string& utf8) {
      TTF_Font* f = e.RunFont(i, j);
      if (!f) return;
      int w = 0, h = 0;
      TTF_SizeUTF8(f, utf8.c_str(), &w, &h);
      bool blank = std::all_of(utf8.begin(), utf8.end(), [](char c) { return c == ' '; });
      if (!blank) {
        if (SDL_Surface* surf = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255})) {
          // Each run hangs from the shared baseline by its own ascent, so different sizes and
          // faces line up at the foot of the letters.
          int top = baseline - TTF_FontAscent(f);
          pieces.push_back({surf, x, top, e.styles[static_cast<std::size_t>(e.chars[i].style)].color});
          minX = std::min(minX, x);
          minY = std::min(minY, top);
          maxX = std::max(maxX, x + surf->w);
          maxY = std::max(maxY, top + surf->h);
        }
      }
      // Blank runs are not drawn but still move the pen.
      x += w;
    });
  }
  if (!pieces.empty()) {
    // A side is capped at the largest texture size; Composite drops the pixels beyond it.
    int texW = std::min(maxX - minX, Texture::kMaxSide), texH = std::min(maxY - minY, Texture::kMaxSide);
    auto tex = std::make_shared<Texture>(texW, texH);
    for (auto& p : pieces) Composite(p.surface, *tex, p.x - minX, p.y - minY, p.color);
    // Box pixels (y down from the top) to the box's pivot-relative local space (y up).
    float left = -pivot.x * size.x, top = (1 - pivot.y) * size.y;
    result.texture = std::move(tex);
    // With size 200 x 100, pivot (0.5, 0.5) and scale 2, left is -100 and top 50. Bounds starting
    // at (10, 20) with height 40 then give x = -95 and y = 50 - 60 / 2 = 20.
    result.rect =
        Rect{left + static_cast<float>(minX) / e.scale, top - static_cast<float>(minY + texH) / e.scale,
             static_cast<float>(texW) / e.scale, static_cast<float>(texH) / e.scale};
    ++cache.rasterised;
  }
  for (auto& p : pieces) SDL_FreeSurface(p.surface);
  // Results without a texture are stored too, so blank text is not laid out again on each call.
  cache.Put(std::move(key), result);
  return result;
}

// Counts textures drawn, not cache hits; ClearCache leaves it running.
std::uint64_t RasterCount() {
  return Cache().rasterised;
}

void ClearCache() {
  Cache().Clear();
}

}  // namespace TextLayout

}  // namespace platform
