#pragma once
// Requests to the reward layer's servers, and small helpers its views share.
//
// SendPostRequest and SendGetRequest return a task that has not started; the caller starts it on
// the reward layer's host object. The first step runs inside the start call, so a refusal (no login
// record or no advertisement header) reaches `fail` before StartTask returns; the reply step runs
// in a later frame. Exactly one of the two actions runs; either may be empty.
//
// - POST: UTF-8 body (none when empty), 20 s. Success is status 200 without an error; `success`
//   gets the reply text, `fail` the reply text too ("" when no body came: refused, timed out).
// - GET: query pairs in the caller's order, keys and values percent-encoded, 10 s. `success` gets
//   the reply with the substitution applied; `fail` gets the error description, never the body.
// - Log lines carry method, address, status and lengths; bodies and replies only when the reward
//   link allows verbose logs.
// A request whose reply is the back-end's {code, msg, data} envelope goes through
// SendServerRequest (server_request.h), which reads the envelope once for every caller.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/net/config_model.h"
#include "platform/core/color.h"
#include "platform/core/task.h"
#include "platform/net/http.h"

namespace platform {
class Image;
class Transform;
}  // namespace platform

namespace frame {

using TextAction = std::function<void(const std::string&)>;
// Query pairs in the order they are sent; values already as text.
using QueryPairs = std::vector<std::pair<std::string, std::string>>;

class NetUtils {
 public:
  static constexpr double kPostTimeoutSeconds = 20;
  static constexpr double kGetTimeoutSeconds = 10;
  // The longest reply an API call keeps; a longer one fails.
  static constexpr std::size_t kMaxReplyBytes = 4u << 20;
  static constexpr std::string_view kAdHeaderName = "X-Ad-Header";
  static constexpr std::string_view kSecondHeaderName = "Content-Type";
  static constexpr std::string_view kSecondHeaderValue = "application/json;charset=utf-8";
  static constexpr std::string_view kPostRefusal = "request refused: not logged in";
  static constexpr std::string_view kGetRefusal = "GET refused: not logged in";
  static constexpr std::string_view kConfigPath = "/client/config";
  static constexpr std::string_view kConfigParseError = "client configuration unreadable";
  // Every occurrence of the first text in a GET reply becomes the second.
  static constexpr std::string_view kReplyFind = "\\/";
  static constexpr std::string_view kReplySubstitute = "/";

  static platform::Task SendPostRequest(std::string url, std::string bodyStr, TextAction success,
                                        TextAction fail);
  // No `data`: the address as given. An empty list still adds the query separator.
  static platform::Task SendGetRequest(std::string url, std::optional<QueryPairs> data, TextAction success,
                                       TextAction fail);
  // The same with another time-out than the method's own. A sensitive request never logs its
  // body or reply.
  static platform::Task SendPostRequest(std::string url, std::string bodyStr, double timeoutSeconds,
                                        TextAction success, TextAction fail, bool sensitive = false);
  static platform::Task SendGetRequest(std::string url, std::optional<QueryPairs> data, double timeoutSeconds,
                                       TextAction success, TextAction fail);
  // Logs the outcome only; no login test, no headers.
  static void PingUrl(std::string fullUrl);
  // A body or reply text as log lines show it: the text with verbose logs on, else only its size.
  static std::string LoggedText(std::string_view text);
  static void GetConfig(std::function<void(const ConfigModel&)> success, TextAction fail);
  // Runs `action` after `delayTime` seconds of game time.
  static platform::Task Invoke(float delayTime, std::function<void()> action);

  static void SetCurrencyIcon(platform::Image* image, std::string_view sysCode, std::string_view url);
  // RRGGBBAA, either case. Anything shorter or not hex: one error line and opaque white.
  static platform::Color HexToColor(std::string_view hex);
  static bool IsPhone();
  static void SetParticleLayer(platform::Transform* particalRoot, std::string_view sortingLayerName,
                               std::int32_t sortingOrder);
  static bool DeleteADirectory(const std::string& strPath);

  // Sees every request as it is sent (tests).
  static void SetRequestObserver(std::function<void(const platform::HttpRequest&)> observer);
};

}  // namespace frame
