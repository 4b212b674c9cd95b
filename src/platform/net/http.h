#pragma once
// HTTP requests on one curl multi handle, driven by Pump() once a frame.
//
// Everything runs on the main thread. Curl does its work only inside Pump() (and Wait()); replies and
// completion callbacks are delivered by Pump() after curl has returned, never from inside a curl
// callback, so a callback may send, cancel or abandon requests freely.
//
// Engine behaviours callers rely on:
// - The reply's error text is set only on a transport failure (no connection, time-out, TLS, abort,
//   unreadable file) or when the status is 400 or more. Any other status, 201 included, has no error.
// - The reply arrives in a Pump() after the one that sent it, at the earliest; never inside Send().
// - A time-out of 0 means none. Time-outs are multiplied by Settings().timeoutScale (tests shorten them).
// - TLS peer and host verification are always on. Loopback addresses never go through a proxy.
//   "Expect: 100-continue" is never sent. SIGPIPE is ignored process-wide once a client exists.
// - file:// addresses are read from disk, but only below Settings().fileRoot (the persistent data
//   folder); they report progress, bytes and errors like a download, with status 200 on success and
//   a transport error for a missing or unreadable file.
// - A reply body longer than the request's cap (else Settings().maxReplyBytes) is not kept: the
//   transfer stops and the reply is a transport failure whose error starts with kTooLarge.
// - Redirects (HttpRedirects) never take a request's headers or body to another host, nor from https
//   to http; a redirect that is not followed is a transport failure whose error starts with
//   kRedirectRefused.
// - Download progress runs from 0 to 1; it is 0 while the length is unknown and becomes 1 when the
//   transfer succeeded. A failed transfer keeps its last value.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class HttpMethod { Get, Post, Put, Delete, Head };

enum class HttpRedirects {
  // Followed to the same host (an upgrade from http to https included), never from https to http.
  // A request without headers of its own may also go to another host; a POST or PUT is never
  // redirected, since its body would go too.
  Checked,
  // As Checked, but never to another host: for requests whose address carries a key.
  SameHost,
  // Never followed: for requests whose headers must reach no one but the addressed server.
  Never,
};

struct HttpHeader {
  std::string name{};
  std::string value{};
};

struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url{};
  // Sent as is for POST and PUT; an empty body sends Content-Length: 0.
  std::string body{};
  std::vector<HttpHeader> headers{};
  // Nominal time-out in seconds before scaling; 0 = none.
  double timeoutSeconds = 0;
  HttpRedirects redirects = HttpRedirects::Checked;
  // Longest reply body kept; 0 = the client's setting. The smaller of the two applies.
  std::size_t maxReplyBytes = 0;

  static HttpRequest Get(std::string url, double timeoutSeconds = 0);
  static HttpRequest Post(std::string url, std::string body, double timeoutSeconds = 0);
  HttpRequest& Header(std::string name, std::string value);
};

enum class HttpOutcome {
  Success,          // a reply below 400 (or a file read)
  ConnectionError,  // transport failure: refused, time-out, TLS, unreadable file
  ProtocolError,    // the server answered with 400 or more
  Aborted,          // cancelled by handle
};

struct HttpReply {
  HttpOutcome outcome = HttpOutcome::Success;
  // HTTP status of the last response; 0 when none arrived.
  long status = 0;
  // Set only on a transport failure or a status of 400 or more.
  std::optional<std::string> error{};
  // The body as received, bytes unchanged (also kept for error statuses).
  std::string body{};
  // Response headers of the last response (after redirects), in arrival order.
  std::vector<HttpHeader> headers{};

  std::span<const std::uint8_t> Bytes() const;
  // The body decoded as UTF-8: invalid sequences become U+FFFD; empty when no body arrived.
  std::string Text() const;
  // First response header of that name, compared without case.
  std::optional<std::string> HeaderValue(std::string_view name) const;
};

using HttpCallback = std::function<void(const HttpReply&)>;
// Says whether the request's owner is still alive. Checked at every pump; once it answers false the
// transfer ends and no callback runs. An empty function means "owned by nobody" (never dies).
using HttpLiveness = std::function<bool()>;

// A liveness check from a handle that tests true while its object lives (a scene object's Ref<T>).
template <class Handle>
HttpLiveness AliveWhile(Handle handle) {
  return [h = std::move(handle)] { return static_cast<bool>(h); };
}

class Http;
namespace detail {
struct HttpJob;
}

// A handle on one request. Cheap to copy; an empty handle reads as done with an aborted reply.
class HttpHandle {
 public:
  HttpHandle() = default;

  bool Valid() const { return job_ != nullptr; }
  std::uint64_t Id() const;
  // True once the reply has been delivered by a pump, or at once after Cancel() or Abandon().
  bool IsDone() const;
  // True when the request was abandoned or its owner died: no callback ran or will run.
  bool IsAbandoned() const;
  float Progress() const;
  // The reply; meaningful once IsDone().
  const HttpReply& Reply() const;
  // The request as sent (nominal time-out before scaling, headers, body).
  const HttpRequest& Request() const;

  // Adds a completion callback. Runs in the pump that delivers the reply, after earlier ones; when
  // the reply was already delivered it runs at once; on an abandoned request it never runs.
  void OnDone(HttpCallback callback) const;

  // Ends the transfer now. IsDone() becomes true with an aborted reply (status 0, error text set),
  // and the completion callbacks run in the next pump, so a waiting task learns of it.
  void Cancel() const;
  // Ends the transfer now and drops its callbacks without running them (owner gone, task stopped).
  void Abandon() const;

 private:
  friend class Http;
  explicit HttpHandle(std::shared_ptr<detail::HttpJob> job) : job_(std::move(job)) {}
  std::shared_ptr<detail::HttpJob> job_;
};

struct HttpSettings {
  // Multiplies every non-zero time-out; tests set e.g. 0.01.
  double timeoutScale = 1.0;
  // Root below which file:// addresses may be read; empty refuses every file:// address.
  std::filesystem::path fileRoot{};
  // Proxy for non-loopback addresses; empty leaves curl's default (the *_proxy environment).
  std::string proxy{};
  std::string userAgent = "bubblegame/1.0 (Linux)";
  // Extra CA bundle file (PEM); empty uses the system store. Verification stays on either way.
  std::string caFile{};
  // Longest reply body any request keeps (downloads included); 0 = no cap.
  std::size_t maxReplyBytes = 64u << 20;
};

class Http {
 public:
  Http();
  ~Http();
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  // The process-wide client that the frame loop pumps in its network phase.
  static Http& Current();

  // Starts a request; curl sees it at the next pump. `owner` ties it to a liveness check.
  HttpHandle Send(HttpRequest request, HttpLiveness owner = {}, HttpCallback onDone = {});

  // Does curl's work without blocking, then delivers finished replies and runs their callbacks.
  // Safe to call from a callback (the nested call does nothing).
  void Pump();
  // Blocks up to `limit` until a transfer has something to do; for loops that run in real time.
  void Wait(std::chrono::milliseconds limit);

  // Abandons every request (callbacks dropped).
  void AbandonAll();
  // Requests sent and not yet delivered or abandoned.
  std::size_t InFlight() const;

  HttpSettings& Settings() { return settings_; }
  const HttpSettings& Settings() const { return settings_; }

 private:
  friend class HttpHandle;
  struct Impl;
  void Cancel(detail::HttpJob& job);
  void Abandon(detail::HttpJob& job);

  HttpSettings settings_;
  std::unique_ptr<Impl> impl_;
};

// Engine-style error texts, for callers and tests that compare them.
namespace http_errors {
inline constexpr std::string_view kCannotConnect = "Cannot connect to destination host";
inline constexpr std::string_view kCannotResolve = "Cannot resolve destination host";
inline constexpr std::string_view kTimeout = "Request timeout";
inline constexpr std::string_view kAborted = "Request aborted";
inline constexpr std::string_view kSsl = "Unable to complete SSL connection";
inline constexpr std::string_view kFile = "Cannot read file";
inline constexpr std::string_view kMalformedUrl = "Malformed URL";
inline constexpr std::string_view kUnknown = "Unknown Error";
inline constexpr std::string_view kTooLarge = "Reply too large";
inline constexpr std::string_view kRedirectRefused = "Redirect refused";
}  // namespace http_errors

}  // namespace platform
