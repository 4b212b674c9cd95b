#pragma once
// Fonts and text: real metrics from SDL2_ttf, layout (wrapping, alignment, overflow, colour tags)
// and rasterising a laid-out block into a texture that drawing code shows as a quad.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/media/texture.h"

namespace platform {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Font;

struct TextSettings {
  std::shared_ptr<Font> font;  // null: the default font
  std::string text;
  int fontSize = 14;
  FontStyle style = FontStyle::Normal;
  Color color{0, 0, 0, 1};
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1.0f;
  bool richText = true;  // <color=#rrggbb>..</color>, <b>, <i>, <size=n>
  float scale = 1.0f;    // canvas scale factor: rasterise at fontSize * scale for sharp text
};

// A laid-out, rasterised block of text for a box of the given size (in canvas units).
struct RenderedText {
  std::shared_ptr<Texture> texture;  // null when there is nothing to draw
  Rect rect;                         // where the texture goes, in the box's local space (pivot-relative)
};

class Font {
 public:
  // A font by file path, by resource path (.ttf, .otf or .ttc under the assets folder, written
  // without extension), by family name (looked up with fontconfig's fc-match, run without a shell;
  // accepted only when the family it finds is the one asked for), or the default (DejaVu Sans) when
  // empty or not found. Fonts are cached by name.
  //
  // Every font falls back per code point to the fallback chain, in order: DejaVu Sans (Latin,
  // Cyrillic, Greek, Vietnamese, the currency signs), Thai (fonts-tlwg-loma-ttf), Devanagari
  // (fonts-lohit-deva), Chinese, Japanese and Korean (fonts-wqy-microhei, else
  // fonts-droid-fallback), each found at its Debian path or else through fontconfig by language.
  static std::shared_ptr<Font> Load(const std::string& nameOrPath);
  static std::shared_ptr<Font> Default();
  virtual ~Font() = default;
  virtual const std::string& name() const = 0;
  // True when the font or its fallback chain has a glyph for the code point.
  virtual bool HasGlyph(char32_t codePoint) const = 0;
  // The font file of the font itself, and of the face that draws the code point (empty when none).
  virtual std::string File() const = 0;
  virtual std::string FileFor(char32_t codePoint) const = 0;
};

// The fallback chain's font files, in the order they are tried.
std::vector<std::string> FallbackFontFiles();

// Text layout (the block of a UI text):
//  - sizes are canvas units; glyphs are measured and drawn at fontSize * scale pixels (at least 1);
//  - the line height is the font's line skip at the largest size used on the line; lines after the
//    first advance by line height * lineSpacing; the block's height is the sum of those advances;
//  - wrapping breaks after spaces and hyphens and around CJK ideographs and kana, and inside a
//    word only when the word alone is wider than the box (never before a combining mark);
//  - trailing spaces do not count towards a line's width; "\n" is a hard break;
//  - Truncate drops the lines that do not fit the box's height entirely; Overflow keeps them;
//  - rich text: <b>, <i>, <size=n>, <color=#rgb|#rrggbb|#rrggbbaa|name>, each closed by its end
//    tag; a tag without its partner, or one that does not parse, is drawn as text.
//
// (These were first declared in a namespace `Text`; the UI's Text component has that name in this
// namespace, so they live in TextLayout.)
namespace TextLayout {
// Preferred size of the text: width unconstrained (one line per hard break) or wrapped at
// `wrapWidth` when above 0; in canvas units.
Vector2 PreferredSize(const TextSettings& s, float wrapWidth = 0);
// Lays out and rasterises the text into a box of `size` with the given pivot. The result is
// cached: the same settings, box and pivot give back the same texture without drawing it again.
RenderedText Render(const TextSettings& s, Vector2 size, Vector2 pivot);
// Rasterisations done so far in the process (to check the cache).
std::uint64_t RasterCount();
void ClearCache();
}  // namespace TextLayout

}  // namespace platform
