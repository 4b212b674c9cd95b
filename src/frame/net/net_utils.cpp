/*
 * Sends HTTP requests as coroutine tasks and hands the outcome to callbacks, beside small helpers
 * for icons, colours, particles, delays and folders. An API call first asks the ports for a login
 * and an advertisement header, and without both it ends before anything is sent. Otherwise the
 * request gets its headers and limits, passes the observer, is awaited, logged, and answered
 * through one of the two actions. The configuration call stands on the envelope reader instead and
 * parses a second JSON text out of the reply's data. The only state held here is the process-wide
 * observer.
 */
#include "frame/net/net_utils.h"

#include <filesystem>
#include <system_error>

#include "frame/net/download_cache.h"
#include "frame/net/server_request.h"
#include "frame/ports.h"
#include "platform/anim/particle_system.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/net/http_task.h"
#include "platform/system/screen.h"
#include "platform/text/url.h"
#include "platform/ui/graphic.h"

namespace frame {

namespace {

// A function-local static, so the observer exists from its first use, whatever order other static
// objects are built in. Assigning an empty function switches it off.
std::function<void(const platform::HttpRequest&)>& Observer() {
  static std::function<void(const platform::HttpRequest&)> observer;
  return observer;
}

constexpr std::string_view kConfigBody = "{}";
constexpr std::string_view kConfigFailPrefix = "client configuration failed: ";

// API calls carry the advertisement header, which must reach no other server: no redirect is
// followed.
platform::HttpRequest ApiRequest(platform::HttpRequest request, const std::string& adHeader) {
  request.Header(std::string(NetUtils::kAdHeaderName), adHeader);
  request.Header(std::string(NetUtils::kSecondHeaderName), std::string(NetUtils::kSecondHeaderValue));
  // With no redirect followed, a 3xx answer fails the status test in Succeeded.
  request.redirects = platform::HttpRedirects::Never;
  request.maxReplyBytes = NetUtils::kMaxReplyBytes;
  return request;
}

// The single way out for API calls and pings alike. The observer must run before the move, which
// gives the request away; for API calls it already sees the added headers.
platform::HttpHandle Send(platform::HttpRequest request) {
  if (Observer()) Observer()(request);
  return platform::Http::Current().Send(std::move(request));
}

// Removes the escaping backslash before slashes: the four characters a\/b become a/b. The search
// resumes behind each replacement, so replaced text is not scanned again.
std::string Substituted(std::string text) {
  std::size_t at = 0;
  while ((at = text.find(NetUtils::kReplyFind, at)) != std::string::npos) {
    text.replace(at, NetUtils::kReplyFind.size(), NetUtils::kReplySubstitute);
    at += NetUtils::kReplySubstitute.size();
  }
  return text;
}

// Method, address, status and sizes always; the texts themselves only when verbose logs are on,
// because bodies carry e-mail and payment accounts.
void LogTransfer(std::string_view method, std::string_view url, const platform::HttpReply& reply,
                 const std::string* body, const std::string& replyText, bool sensitive = false) {
  std::string line = std::string(method) + " " + platform::text::WithoutQueryValues(url) +
                     " status=" + std::to_string(reply.status);
  if (reply.error) line += " error=" + *reply.error;
  // A null body, as GET passes, leaves the body part out, while an empty POST body still shows as
  // 0B.
  if (body) line += " body=" + std::to_string(body->size()) + "B";
  line += " reply=" + std::to_string(replyText.size()) + "B";
  if (!sensitive && ports::VerboseLog()) {
    if (body) line += "\nbody: " + *body;
    line += "\nreply: " + replyText;
  }
  platform::Log::Info(line);
}

}  // namespace

std::string NetUtils::LoggedText(std::string_view text) {
  if (ports::VerboseLog()) return std::string(text);
  return "(" + std::to_string(text.size()) + " bytes)";
}

namespace {

// Both tests are needed: a reply with status 200 that also carries an error fails, and so does any
// other 2xx status such as 204.
bool Succeeded(const platform::HttpReply& reply) {
  return !reply.error && reply.status == 200;
}

// The strings are taken by value because they must live in the coroutine's own frame: the task
// starts later and resumes in another frame, when a reference or view to the caller's text could
// be gone.
platform::Task PostTask(std::string url, std::string bodyStr, double timeoutSeconds, TextAction success,
                        TextAction fail, bool sensitive = false) {
  // Login and header are read when the task starts, not when it is made, so a task kept for a
  // while uses the values of its start.
  std::optional<std::string> header = ports::AdHeader();
  if (!ports::HasLoginInfo() || !header) {
    if (fail) fail(std::string(NetUtils::kPostRefusal));
    co_return;
  }
  platform::HttpHandle handle =
      Send(ApiRequest(platform::HttpRequest::Post(url, bodyStr, timeoutSeconds), *header));
  co_await platform::WaitFor(handle);
  const platform::HttpReply& reply = handle.Reply();
  std::string text = reply.Text();
  LogTransfer("POST", url, reply, &bodyStr, text, sensitive);
  if (Succeeded(reply)) {
    if (success) success(text);
  } else if (fail) {
    // The caller gets the body of a failed reply, so a server's explanation sent with status 500
    // still arrives. GetTask passes the error description instead.
    fail(text);
  }
}

// The pairs {a, 1} and {b, 2} give url?a=1&b=2. Escaping keys and values keeps an & or = inside a
// value from splitting the query.
std::string BuildAddress(const std::string& url, const std::optional<QueryPairs>& data) {
  if (!data) return url;
  std::string query;
  for (const auto& [key, value] : *data) {
    if (!query.empty()) query += '&';
    query += platform::text::EscapeUrl(key) + "=" + platform::text::EscapeUrl(value);
  }
  return url + "?" + query;
}

platform::Task GetTask(std::string url, std::optional<QueryPairs> data, double timeoutSeconds,
                       TextAction success, TextAction fail) {
  std::optional<std::string> header = ports::AdHeader();
  if (!ports::HasLoginInfo() || !header) {
    // Unlike a refused POST, a refused GET is also logged as an error.
    platform::Log::Error(NetUtils::kGetRefusal);
    if (fail) fail(std::string(NetUtils::kGetRefusal));
    co_return;
  }
  std::string address = BuildAddress(url, data);
  platform::Log::Info("GET " + platform::text::WithoutQueryValues(address));
  platform::HttpHandle handle =
      Send(ApiRequest(platform::HttpRequest::Get(address, timeoutSeconds), *header));
  co_await platform::WaitFor(handle);
  const platform::HttpReply& reply = handle.Reply();
  if (Succeeded(reply)) {
    std::string text = Substituted(reply.Text());
    LogTransfer("GET", address, reply, nullptr, text);
    if (success) success(text);
  } else {
    // The description is empty when the server answered with another status and no transport
    // error. The status is then found only in the log line.
    std::string error = reply.error.value_or("");
    LogTransfer("GET", address, reply, nullptr, error);
    if (fail) fail(error);
  }
}

// Bypasses ApiRequest, so the advertisement header does not go to the pinged address and the API
// reply limit and redirect rule are not set.
platform::Task PingTask(std::string fullUrl) {
  platform::HttpHandle handle = Send(platform::HttpRequest::Get(fullUrl, NetUtils::kGetTimeoutSeconds));
  co_await platform::WaitFor(handle);
  const platform::HttpReply& reply = handle.Reply();
  std::string text = Succeeded(reply) ? Substituted(reply.Text()) : reply.error.value_or("");
  LogTransfer("GET", fullUrl, reply, nullptr, text);
}

platform::Task InvokeTask(float delayTime, std::function<void()> action) {
  co_await platform::WaitForSeconds(delayTime);
  if (action) action();
}

// The `data` of the configuration reply: the configuration as a JSON text.
struct ConfigData {
  std::optional<std::string> config;
  BG_RECORD(ConfigData, config)
};

// The detailed reason goes to the log only; the caller gets one fixed text for every unreadable
// configuration.
void ConfigFailure(std::string_view why, const TextAction& fail) {
  platform::Log::Error(std::string(kConfigFailPrefix) + std::string(why));
  if (fail) fail(std::string(NetUtils::kConfigParseError));
}

}  // namespace

platform::Task NetUtils::SendPostRequest(std::string url, std::string bodyStr, TextAction success,
                                         TextAction fail) {
  return PostTask(std::move(url), std::move(bodyStr), kPostTimeoutSeconds, std::move(success),
                  std::move(fail));
}

platform::Task NetUtils::SendPostRequest(std::string url, std::string bodyStr, double timeoutSeconds,
                                         TextAction success, TextAction fail, bool sensitive) {
  return PostTask(std::move(url), std::move(bodyStr), timeoutSeconds, std::move(success), std::move(fail),
                  sensitive);
}

platform::Task NetUtils::SendGetRequest(std::string url, std::optional<QueryPairs> data, TextAction success,
                                        TextAction fail) {
  return GetTask(std::move(url), std::move(data), kGetTimeoutSeconds, std::move(success), std::move(fail));
}

platform::Task NetUtils::SendGetRequest(std::string url, std::optional<QueryPairs> data,
                                        double timeoutSeconds, TextAction success, TextAction fail) {
  return GetTask(std::move(url), std::move(data), timeoutSeconds, std::move(success), std::move(fail));
}

void NetUtils::PingUrl(std::string fullUrl) {
  // The log prefix is built first, because the next statement moves the address away.
  const std::string logged = "ping of " + platform::text::WithoutQueryValues(fullUrl) + ": ";
  StartRequest(PingTask(std::move(fullUrl)), logged);
}

// The configuration is wrapped twice: the envelope's data holds a member that is itself JSON text,
// so it is parsed again here. Both handlers hold their own copy of `fail`, since either may be the
// one that runs.
void NetUtils::GetConfig(std::function<void(const ConfigModel&)> success, TextAction fail) {
  std::string address = ports::ServerHost() + std::string(kConfigPath);
  ReplySuccess<ConfigData> onData = [success, fail](const ConfigData& data) {
    if (!data.config) return ConfigFailure("no configuration member", fail);
    std::string error;
    ConfigModel model;
    if (!platform::json::ReadInto(*data.config, model, &error)) return ConfigFailure(error, fail);
    if (success) success(model);
  };
  ReplyFail onFail = [fail](std::int64_t code, const std::string& msg) {
    if (code == kUnreadableReplyCode) return ConfigFailure(msg, fail);
    // Without a usable reply the message may be a raw reply body, so it is shortened to its size
    // unless verbose logs are on. A refusal message from the server is logged in full.
    platform::Log::Info(std::string(kConfigFailPrefix) +
                        (code == kNoReplyCode ? NetUtils::LoggedText(msg) : msg));
    if (fail) fail(msg);
  };
  if (!StartRequest(SendServerRequest<ConfigData>(address, std::string(kConfigBody), std::move(onData),
                                                  std::move(onFail)),
                    "client configuration: ")) {
    // When the request could not be started, the caller is told here with the same text as for an
    // unreadable configuration.
    if (fail) fail(std::string(kConfigParseError));
  }
}

platform::Task NetUtils::Invoke(float delayTime, std::function<void()> action) {
  return InvokeTask(delayTime, std::move(action));
}

// The configured picture wins and the address is only the fallback. With neither, the image keeps
// what it shows.
void NetUtils::SetCurrencyIcon(platform::Image* image, std::string_view sysCode, std::string_view url) {
  if (!image) return;
  std::shared_ptr<platform::Sprite> icon = ports::CurrencyIcon(sysCode);
  if (icon) {
    image->SetSprite(icon);
    image->preserveAspect = true;
  } else if (!url.empty()) {
    RemoteImageLoader::SetImage(std::string(url), image, RemoteImageLoader::kDefaultPrefix, nullptr);
  }
}

platform::Color NetUtils::HexToColor(std::string_view hex) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  float channels[4];
  for (int i = 0; i < 4; ++i) {
    // The length test guards the indexing, as the last round reads positions 6 and 7. Characters
    // after the eighth are ignored, while a leading # fails as a non-digit.
    int hi = hex.size() >= 8 ? digit(hex[2 * i]) : -1;
    int lo = hex.size() >= 8 ? digit(hex[2 * i + 1]) : -1;
    if (hi < 0 || lo < 0) {
      platform::Log::Error("HexToColor needs eight hex digits, got \"" + std::string(hex) + "\"");
      return platform::Color::white;
    }
    // Two digits make 0 to 255, scaled to 0 to 1: FF800040 gives 1, about 0.502, 0 and about 0.251
    // for alpha.
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return platform::Color(channels[0], channels[1], channels[2], channels[3]);
}

// Height 1920 by width 1080 gives 1.78 and counts as a phone; 2048 by 1536 gives 1.33 and does
// not, nor does any screen wider than high.
bool NetUtils::IsPhone() {
  return static_cast<float>(platform::Screen::Height()) / static_cast<float>(platform::Screen::Width()) >
         1.5f;
}

void NetUtils::SetParticleLayer(platform::Transform* particalRoot, std::string_view sortingLayerName,
                                std::int32_t sortingOrder) {
  if (!particalRoot) return;
  for (platform::ParticleSystem* ps :
       particalRoot->gameObject().GetComponentsInChildren<platform::ParticleSystem>(true)) {
    ps->sortingLayerName = std::string(sortingLayerName);
    // A negative order leaves each system's own order in place; the layer name is set regardless.
    if (sortingOrder >= 0) ps->sortingOrder = sortingOrder;
  }
}

// The error-code overloads report trouble without throwing. False means the path is missing, is no
// directory, or could not be removed completely, in which case part of its content may already be
// gone.
bool NetUtils::DeleteADirectory(const std::string& strPath) {
  std::error_code ec;
  if (!std::filesystem::is_directory(strPath, ec)) return false;
  std::filesystem::remove_all(strPath, ec);
  return !ec;
}

void NetUtils::SetRequestObserver(std::function<void(const platform::HttpRequest&)> observer) {
  Observer() = std::move(observer);
}

}  // namespace frame
