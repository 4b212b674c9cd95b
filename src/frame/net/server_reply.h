#pragma once
// The back-end's reply envelope {"code", "msg", "data"}: code 0 carries the record in `data`, any
// other code is a refusal with its message. ReadServerReply never throws; `data` is read with the
// platform's lenient record reading (unknown keys ignored, a mistyped field keeps its default).
//
// The reply gives no record when the text is not a JSON object, `code` is not an integer, the code
// is not 0, or `data` is missing, null, of the wrong kind (a list where a record belongs) or does
// not convert to T at all (a text where a number belongs).
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/ordered_map.h"
#include "platform/data/json.h"

namespace frame {

// Failure codes that no server gives: the request got no usable reply (refused before sending,
// cannot connect, timed out, a status other than 200), or the reply was not a usable envelope.
inline constexpr std::int64_t kNoReplyCode = std::numeric_limits<std::int64_t>::min();
inline constexpr std::int64_t kUnreadableReplyCode = kNoReplyCode + 1;

template <class T>
struct ServerReply {
  // The server's code, or kUnreadableReplyCode when the text has none.
  std::int64_t code = kUnreadableReplyCode;
  std::string msg;
  std::optional<T> data;
  // Why there is no record ("" exactly when `data` holds one).
  std::string error;

  explicit operator bool() const { return data.has_value(); }
  // The message a failure action gets: the server's for a refusal, else the reason.
  const std::string& FailureMessage() const { return code == kUnreadableReplyCode ? error : msg; }
};

namespace envelope {

// The envelope's parts; `error` is set when the text is not an envelope.
struct Parts {
  std::int64_t code = kUnreadableReplyCode;
  std::string msg;
  std::optional<platform::json::Value> data;  // none when missing or null
  std::string error;
};
Parts Split(std::string_view text);

// What `data` must be for a T, as the failure reason names it.
enum class Kind { Object, Array, Value };
template <class T>
struct KindOf {
  static constexpr Kind value = platform::json::Record<T> ? Kind::Object : Kind::Value;
};
template <class E, class A>
struct KindOf<std::vector<E, A>> {
  static constexpr Kind value = Kind::Array;
};
template <class K, class V, class C, class A>
struct KindOf<std::map<K, V, C, A>> {
  static constexpr Kind value = Kind::Object;
};
template <class K, class V, class H, class E, class A>
struct KindOf<std::unordered_map<K, V, H, E, A>> {
  static constexpr Kind value = Kind::Object;
};
template <class K, class V, class H>
struct KindOf<platform::OrderedMap<K, V, H>> {
  static constexpr Kind value = Kind::Object;
};

// "reply has no data object" and the like.
std::string NoData(Kind kind);
bool IsKind(const platform::json::Value& value, Kind kind);

}  // namespace envelope

template <class T>
ServerReply<T> ReadServerReply(std::string_view text) {
  envelope::Parts parts = envelope::Split(text);
  ServerReply<T> reply;
  reply.code = parts.code;
  reply.msg = std::move(parts.msg);
  if (!parts.error.empty()) {
    reply.error = std::move(parts.error);
    return reply;
  }
  if (reply.code != 0) {
    reply.error = "refused with code " + std::to_string(reply.code);
    return reply;
  }
  constexpr envelope::Kind kind = envelope::KindOf<T>::value;
  T value{};
  // The kind is checked first so that a wrong kind is this reply's failure, not a reading warning.
  if (!parts.data || !envelope::IsKind(*parts.data, kind) || !platform::json::FromValue(*parts.data, value)) {
    reply.code = kUnreadableReplyCode;
    reply.error = envelope::NoData(kind);
    return reply;
  }
  reply.data = std::move(value);
  return reply;
}

}  // namespace frame
