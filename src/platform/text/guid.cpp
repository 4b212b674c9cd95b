/*
 * Draws 16 random bytes, from OpenSSL or from std::random_device when RAND_bytes fails, fixes the
 * version and variant bits and writes the bytes as hex.
 */
#include "platform/text/guid.h"

#include <openssl/rand.h>

#include <array>
#include <cstdint>
#include <random>

#include "platform/text/hash.h"

namespace platform::text {

std::string NewGuid(bool hyphens) {
  std::array<std::uint8_t, 16> b{};
  if (RAND_bytes(b.data(), static_cast<int>(b.size())) != 1) {
    std::random_device device;
    for (auto& x : b) x = static_cast<std::uint8_t>(device());
  }
  // Has to come before ToHex: the 13th digit becomes 4 and the 17th one of 8, 9, a, b.
  b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  std::string hex = ToHex(b);
  if (!hyphens) return hex;
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}

}  // namespace platform::text
