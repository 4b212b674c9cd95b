#include "reward/core/header_utils.h"

#include <atomic>
#include <cstdint>

#include "platform/core/log.h"
#include "platform/data/date_time.h"
#include "platform/data/json.h"
#include "platform/text/hash.h"
#include "platform/text/number_format.h"
#include "platform/text/url.h"
#include "reward/core/frame_const.h"
#include "reward/core/sdk_config.h"

namespace reward {

namespace {

// A member that is missing or holds anything but a text signs as "".
std::string TextMember(const platform::json::Value& header, std::string_view key) {
  auto it = header.find(std::string(key));
  if (it == header.end() || !it->is_string()) return {};
  return it->get<std::string>();
}

std::int64_t UnixSeconds(platform::DateTime utc) {
  return (utc.Ticks() - platform::DateTime::UnixEpochTicks) / platform::TimeSpan::TicksPerSecond;
}

const std::string& SigningSecret() {
  const std::string& secret = SDKConfig::Instance().headerSignSecret;
  static std::atomic<bool> warned{false};
  if (secret.empty() && !warned.exchange(true)) {
    platform::Log::Warning(
        "HeaderUtils: no header signing secret configured; the server will reject signatures");
  }
  return secret;
}

}  // namespace

void HeaderUtils::ChangeHeader() {
  if (!FrameConst::AdHeader) return;
  platform::json::Parsed<platform::json::Value> parsed = platform::json::Parse(*FrameConst::AdHeader);
  if (!parsed || !parsed->is_object()) {
    // The header's content is not logged: it carries the device's identifiers.
    platform::Log::Warning("HeaderUtils: advertisement header is not a JSON object; left unsigned");
    return;
  }
  platform::json::Value& header = *parsed;
  const std::string first = TextMember(header, kFirstSignedField);
  const std::string second = TextMember(header, kSecondSignedField);
  // The device clock, not the synchronised one: the server compares with its own wall clock.
  const std::string time = std::to_string(UnixSeconds(platform::DateTime::UtcNow()));

  std::string signedText;
  signedText.append(kLabel1).append(first).append(kLabel2).append(second);
  signedText.append(kLabel3).append(time).append(kLabel4).append(SigningSecret());

  // operator[] keeps an existing member's place and appends a new one.
  header[std::string(kTimeStampField)] = time;
  header[std::string(kSignatureField)] = ToMD5(signedText);
  FrameConst::AdHeader = platform::json::Write(header);
}

std::string HeaderUtils::ToMD5(std::string_view text) {
  const auto digest = platform::text::Md5(UrlEncode(text));
  if (!digest) return {};
  std::string out;
  out.reserve(digest->size() * 2);
  for (std::uint8_t byte : *digest) out += platform::text::FormatNumber(byte, kDigestByteFormat);
  return out;
}

std::string HeaderUtils::UrlEncode(std::string_view text) {
  return platform::text::EscapeForSigning(text);
}

}  // namespace reward
