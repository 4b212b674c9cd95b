/*
 * Turns a colour text into four channels by one of two routes: text without a leading '#' is
 * looked up in a table of names, the rest is read as hex digits. Both routes use Channel to map a
 * byte to 0..1.
 */
#include "platform/text/html_color.h"

#include <array>
#include <cstdint>

#include "platform/text/ascii.h"

namespace platform {
namespace {

struct NamedColor {
  std::string_view name;
  std::uint32_t rgb;
};

// HTML values; these differ from the engine constants of the same name (yellow here is #FFFF00).
constexpr std::array<NamedColor, 22> kNames{{
    {"aqua", 0x00FFFF},   {"black", 0x000000},     {"blue", 0x0000FF},    {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},   {"darkblue", 0x0000A0},  {"fuchsia", 0xFF00FF}, {"green", 0x008000},
    {"grey", 0x808080},   {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},    {"magenta", 0xFF00FF},
    {"maroon", 0x800000}, {"navy", 0x000080},      {"olive", 0x808000},   {"orange", 0xFFA500},
    {"purple", 0x800080}, {"red", 0xFF0000},       {"silver", 0xC0C0C0},  {"teal", 0x008080},
    {"white", 0xFFFFFF},  {"yellow", 0xFFFF00},
}};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

float Channel(int byte) {
  return static_cast<float>(byte) / 255.0f;
}

}  // namespace

bool TryParseHtmlColor(std::string_view text, Color& out) {
  // Set first, so that each early return below leaves the failure value in out.
  out = Color::clear;
  if (text.empty()) return false;
  if (text[0] != '#') {
    for (const auto& n : kNames) {
      // The parameter text does not hide the namespace here, because a name before :: is looked up
      // among namespaces and types only.
      if (text::EqualsIgnoreCase(text, n.name)) {
        out = Color(Channel((n.rgb >> 16) & 0xFF), Channel((n.rgb >> 8) & 0xFF), Channel(n.rgb & 0xFF), 1);
        return true;
      }
    }
    return false;
  }
  std::string_view hex = text.substr(1);
  if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
  std::array<int, 8> d{};
  for (std::size_t i = 0; i < hex.size(); ++i) {
    d[i] = HexDigit(hex[i]);
    if (d[i] < 0) return false;
  }
  // Alpha starts at 255 and is overwritten only when a fourth channel is given.
  std::array<int, 4> bytes{0, 0, 0, 255};
  const bool isShort = hex.size() <= 4;
  const std::size_t channels = isShort ? hex.size() : hex.size() / 2;
  for (std::size_t c = 0; c < channels; ++c) {
    // Times 17 repeats a digit: 8 becomes 136, which is 0x88. The long pair F8 gives 15 * 16 + 8 =
    // 248.
    bytes[c] = isShort ? d[c] * 17 : d[2 * c] * 16 + d[2 * c + 1];
  }
  out = Color(Channel(bytes[0]), Channel(bytes[1]), Channel(bytes[2]), Channel(bytes[3]));
  return true;
}

}  // namespace platform
