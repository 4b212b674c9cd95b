#pragma once
// Internal glue between the font files (font.cpp) and the layout engine (text_layout.cpp).
#include <string>

#include "platform/render/font.h"

struct _TTF_Font;

namespace platform::text_detail {

// Marks that attach to the character before them (Thai vowels and tones above and below,
// Devanagari signs, combining diacritics, joiners, variation selectors): never split from it.
bool IsCombiningMark(char32_t c);
// Index of the face in the font's chain that draws `cp` (-1 when none); `previous` is the face of
// the character before, which a combining mark keeps.
int FaceFor(const Font& font, char32_t cp, int previous);
// The face at a pixel size and style; null when it cannot be opened.
_TTF_Font* Sized(const Font& font, int face, int pixels, bool bold, bool italic);

}  // namespace platform::text_detail
