#pragma once
// The stand-in back-end: one loopback HTTP server that plays every server the game talks to, each
// under its own path prefix (see services.h), on one port.
//
// - Replies use the system's envelope: {"code": int (0 = success), "msg": text (optional),
//   "data": object}.
// - State lives in memory, one JSON document seeded from the data folder: each `NAME.json` file
//   becomes the member NAME. Handlers read and change it; nothing is written back to disk.
// - Features add endpoints with On(). Handlers run on the server's worker threads, one at a time
//   (they hold the state lock), so they need no locking of their own.
// - Every request is recorded (method, path, query, headers, body) when it arrives, before any
//   fault applies, so a test can see a request that is still hanging.
// - A fault script per path (fault.h) changes what that path answers.
// - GET /health answers {"code":0,"data":{"status":"up",...}} (health_endpoint.h).
// - Each feature area registers its endpoints from its own source file (reward_endpoints.h).
// - With Options::controlEndpoints (the standalone program), /_standin/ offers the record, the
//   state and the fault scripts over HTTP; see backend.cpp.
//
// The server binds 127.0.0.1 only. Start() binds first (port 0 picks a free one), listens on its
// own thread and returns once the server runs; Stop() releases hanging requests and joins.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "standin/fault.h"
#include "standin/services.h"

namespace standin {

inline constexpr std::string_view kCodeKey = "code";
inline constexpr std::string_view kMessageKey = "msg";
inline constexpr std::string_view kDataKey = "data";

struct Header {
  std::string name{};
  std::string value{};
};

struct Request {
  std::uint64_t sequence = 0;  // 1 for the first request the server received
  std::string method;
  std::string path;                                         // decoded, without the query
  std::string query;                                        // as sent, after "?"
  std::vector<std::pair<std::string, std::string>> params;  // decoded query pairs
  std::vector<Header> headers;
  std::string body;

  std::optional<Service> service() const { return ServiceOfPath(path); }
  std::optional<std::string> HeaderValue(std::string_view name) const;
  std::optional<std::string> Param(std::string_view name) const;
  // The body as JSON; nullopt when it is not JSON.
  std::optional<nlohmann::json> Json() const;
};

struct Reply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  std::vector<Header> headers;

  // 200 with {"code":0,"msg":"success","data":data}.
  static Reply Ok(nlohmann::json data = nlohmann::json::object());
  // 200 with an envelope whose code is not 0 (the servers report their own errors this way).
  static Reply Error(int code, std::string message, nlohmann::json data = nlohmann::json::object());
  static Reply Json(int status, const nlohmann::json& body);
  static Reply Text(int status, std::string body, std::string contentType = "text/plain; charset=utf-8");
};

nlohmann::json Envelope(int code, std::optional<std::string> message, nlohmann::json data);

// The text as JSON, read by the platform's parser (so nesting is bounded as in the game); nullopt
// when it does not parse.
std::optional<nlohmann::json> ParseJson(std::string_view text);

// The player's device as the signed ad header names it; "-" when the header, its JSON or a
// non-empty deviceId is missing.
std::string DeviceOf(const Request& request);

using State = nlohmann::json;
using Handler = std::function<Reply(const Request& request, State& state)>;

struct Options {
  // Seed folder; empty starts with an empty state.
  std::filesystem::path dataDir{};
  // Merged over the seed files' data (member by member at the top level); for tests.
  nlohmann::json seed = nlohmann::json::object();
  // Worker threads; each hanging or delayed request holds one.
  int threads = 24;
  bool controlEndpoints = false;
};

class Backend {
 public:
  explicit Backend(Options options = {});
  ~Backend();
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  // Loads the seed data and starts serving; false (with a log line) when the data does not load or
  // the port cannot be bound. Port 0 picks a free port.
  bool Start(int port = 0);
  void Stop();
  bool Running() const;
  int Port() const;
  // "http://127.0.0.1:PORT"
  std::string BaseUrl() const;
  std::string Url(std::string_view path) const;
  std::string Url(Service service, std::string_view subpath) const;

  // Registers a handler for a method ("GET", "POST", ...) and a full path; a path ending in "*"
  // matches every path with that prefix (the longest prefix wins; exact paths win over prefixes).
  // A later registration of the same method and path replaces the earlier one.
  void On(std::string_view method, std::string path, Handler handler);
  void On(std::string_view method, Service service, std::string_view subpath, Handler handler);

  // Runs `fn` with the state locked.
  void WithState(const std::function<void(State&)>& fn);
  State StateCopy() const;

  // Fault scripts are keyed by path; a path ending in "*" covers a prefix, as for routes.
  void SetFault(std::string path, FaultScript script);
  void SetFault(std::string path, FaultStep step) {
    SetFault(std::move(path), FaultScript({std::move(step)}));
  }
  void ClearFault(std::string_view path);
  void ClearFaults();
  // Lets go the requests now hanging on a path the pattern matches ("*" suffix as above), or all of
  // them; later requests hang again while the script says so.
  void Release(std::string_view path);
  void ReleaseAll();
  std::size_t Hanging() const;
  bool WaitForHanging(std::size_t count, std::chrono::milliseconds limit) const;

  std::vector<Request> Requests() const;
  std::vector<Request> RequestsTo(std::string_view path) const;
  void ClearRequests();
  bool WaitForRequests(std::string_view path, std::size_t count, std::chrono::milliseconds limit) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace standin
