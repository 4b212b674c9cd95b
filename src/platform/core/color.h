/*
 * Plain value type whose constructors and named constants all work at compile time; nothing here
 * clamps a channel, so a value outside the range is stored as given.
 */
#pragma once
// RGBA colour with float channels in [0, 1] and the engine's named colours.

namespace platform {

struct Color {
  float r = 0, g = 0, b = 0, a = 0;
  // The default is fully transparent and compares equal to clear, while leaving out the fourth
  // argument below gives an opaque colour.
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  friend constexpr bool operator==(const Color&, const Color&) = default;

  // The engine's named colours.
  static const Color black;
  static const Color blue;
  static const Color clear;
  static const Color cyan;
  static const Color gray;
  static const Color green;
  static const Color grey;
  static const Color magenta;
  static const Color red;
  static const Color white;
  static const Color yellow;
};

// Defined outside the struct because Color is still incomplete inside its own body; inline lets
// many source files include these definitions.
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::yellow{1, 0.92f, 0.016f, 1};

}  // namespace platform
