#pragma once
// MD5 and HMAC-SHA256 through OpenSSL 3 EVP, and hex text of bytes. A digest that OpenSSL cannot
// make (a provider without MD5, say) logs an error and gives nothing / an empty text.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::text {

std::optional<std::array<std::uint8_t, 16>> Md5(std::string_view data);
std::optional<std::array<std::uint8_t, 32>> HmacSha256(std::string_view key, std::string_view data);

// Lower-case hex of the digest, or "" on failure.
std::string Md5Hex(std::string_view data);
std::string HmacSha256Hex(std::string_view key, std::string_view data);

std::string ToHex(std::span<const std::uint8_t> bytes, bool upperCase = false);

}  // namespace platform::text
