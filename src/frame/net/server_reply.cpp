/*
 * Takes a reply text apart into code, message and data and names what is wrong with it, leaving
 * the typed reading to the template in the header. Nothing here judges whether the code means
 * success.
 */
#include "frame/net/server_reply.h"

namespace frame::envelope {

namespace {

constexpr std::string_view kCodeMember = "code";
constexpr std::string_view kMessageMember = "msg";
constexpr std::string_view kDataMember = "data";

}  // namespace

Parts Split(std::string_view text) {
  Parts parts;
  auto root = platform::json::Parse(text);
  if (!root || !root->is_object()) {
    parts.error = "reply is not a JSON object";
    return parts;
  }
  // The code is taken as the server writes it: a whole number, never a text or a fraction.
  auto code = root->find(kCodeMember);
  // The upper bound matters for unsigned values: 9223372036854775808 is one above the largest
  // signed value and would not survive the conversion below.
  if (code == root->end() || !(code->is_number_integer() || code->is_number_unsigned()) ||
      (code->is_number_unsigned() &&
       code->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
    parts.error = "reply has no integer status code";
    return parts;
  }
  parts.code = code->get<std::int64_t>();
  // The result is not checked, so a missing or mistyped message does not make the envelope
  // unreadable.
  if (auto msg = root->find(kMessageMember); msg != root->end()) platform::json::FromValue(*msg, parts.msg);
  if (auto data = root->find(kDataMember); data != root->end() && !data->is_null())
    parts.data = std::move(*data);
  return parts;
}

std::string NoData(Kind kind) {
  switch (kind) {
    case Kind::Object:
      return "reply has no data object";
    case Kind::Array:
      return "reply has no data array";
    case Kind::Value:
      break;
  }
  return "reply has no readable data";
}

// Value accepts everything here; the conversion to T decides later.
bool IsKind(const platform::json::Value& value, Kind kind) {
  switch (kind) {
    case Kind::Object:
      return value.is_object();
    case Kind::Array:
      return value.is_array();
    case Kind::Value:
      break;
  }
  return true;
}

}  // namespace frame::envelope
