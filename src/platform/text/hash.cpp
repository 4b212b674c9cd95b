/*
 * Computes digests with algorithm objects that are fetched from OpenSSL on first use and then
 * shared by later calls. Md5 and HmacSha256 return raw bytes or nothing; the Hex forms pass those
 * bytes through ToHex and turn a failure into an empty text. Each HMAC call makes its own context,
 * so calls share just the algorithm.
 */
#include "platform/text/hash.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>

#include <memory>

#include "platform/core/log.h"

namespace platform::text {
namespace {

// One deleter serves three OpenSSL handle types; overload resolution picks the matching free
// function.
struct MacDeleter {
  void operator()(EVP_MAC* m) const { EVP_MAC_free(m); }
  void operator()(EVP_MAC_CTX* c) const { EVP_MAC_CTX_free(c); }
  void operator()(EVP_MD* m) const { EVP_MD_free(m); }
};

// Fetched once; fetching is the slow part of a digest.
const EVP_MD* Md5Algorithm() {
  // A failed fetch is kept as a null pointer as well, so MD5 then stays unavailable until the
  // process restarts.
  static const std::unique_ptr<EVP_MD, MacDeleter> md(EVP_MD_fetch(nullptr, "MD5", nullptr));
  return md.get();
}

EVP_MAC* HmacAlgorithm() {
  static const std::unique_ptr<EVP_MAC, MacDeleter> mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr));
  return mac.get();
}

}  // namespace

std::optional<std::array<std::uint8_t, 16>> Md5(std::string_view data) {
  std::array<std::uint8_t, 16> out{};
  unsigned int length = 0;
  const EVP_MD* md = Md5Algorithm();
  if (!md || EVP_Digest(data.data(), data.size(), out.data(), &length, md, nullptr) != 1 ||
      length != out.size()) {
    Log::Error("Hash: MD5 is not available");
    return std::nullopt;
  }
  return out;
}

std::optional<std::array<std::uint8_t, 32>> HmacSha256(std::string_view key, std::string_view data) {
  std::array<std::uint8_t, 32> out{};
  EVP_MAC* mac = HmacAlgorithm();
  std::unique_ptr<EVP_MAC_CTX, MacDeleter> ctx(mac ? EVP_MAC_CTX_new(mac) : nullptr);
  // The parameter takes a non-const buffer, hence the local array; with length 0 OpenSSL measures
  // the string itself.
  char digest[] = "SHA256";
  OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                         OSSL_PARAM_construct_end()};
  // An empty key still needs a valid pointer.
  static const unsigned char kEmpty = 0;
  const auto* keyBytes = key.empty() ? &kEmpty : reinterpret_cast<const unsigned char*>(key.data());
  std::size_t length = 0;
  // The null test comes first, since ctx is null when the fetch or the allocation failed.
  if (!ctx || EVP_MAC_init(ctx.get(), keyBytes, key.size(), params) != 1 ||
      EVP_MAC_update(ctx.get(), reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1 ||
      EVP_MAC_final(ctx.get(), out.data(), &length, out.size()) != 1 || length != out.size()) {
    Log::Error("Hash: HMAC-SHA256 is not available");
    return std::nullopt;
  }
  return out;
}

std::string ToHex(std::span<const std::uint8_t> bytes, bool upperCase) {
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 0xF]);
  }
  return out;
}

// A real digest gives 32 digits, so an empty text can only mean failure.
std::string Md5Hex(std::string_view data) {
  auto d = Md5(data);
  return d ? ToHex(*d) : std::string();
}

std::string HmacSha256Hex(std::string_view key, std::string_view data) {
  auto d = HmacSha256(key, data);
  return d ? ToHex(*d) : std::string();
}

}  // namespace platform::text
