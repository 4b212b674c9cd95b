#include "standin/backend.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <csignal>
#include <map>
#include <mutex>
#include <thread>

#include "platform/core/log.h"
#include "platform/data/files.h"
#include "platform/data/json.h"
#include "standin/health_endpoint.h"

// Control endpoints (Options::controlEndpoints), neither recorded nor subject to faults:
//   GET    /_standin/requests              the record, as a JSON list
//   DELETE /_standin/requests              clears the record
//   GET    /_standin/state                 the state document
//   PUT    /_standin/faults?path=P         sets P's fault script (body: the script's JSON form)
//   DELETE /_standin/faults[?path=P]       clears P's script, or all of them
//   POST   /_standin/release[?path=P]      lets go P's hanging requests, or all of them

namespace standin {
namespace {

constexpr std::string_view kControlPrefix = "/_standin/";

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string DecodeQueryPart(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> ParseQuery(std::string_view query) {
  std::vector<std::pair<std::string, std::string>> out;
  std::size_t start = 0;
  while (start < query.size()) {
    std::size_t amp = query.find('&', start);
    std::string_view pair =
        query.substr(start, amp == std::string_view::npos ? std::string_view::npos : amp - start);
    if (!pair.empty()) {
      std::size_t eq = pair.find('=');
      out.emplace_back(DecodeQueryPart(pair.substr(0, eq)),
                       eq == std::string_view::npos ? std::string() : DecodeQueryPart(pair.substr(eq + 1)));
    }
    if (amp == std::string_view::npos) break;
    start = amp + 1;
  }
  return out;
}

bool IsPseudoHeader(const std::string& name) {
  // cpp-httplib adds the connection's addresses as headers; the client never sent them.
  return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
}

bool PathMatches(std::string_view pattern, std::string_view path) {
  if (!pattern.empty() && pattern.back() == '*') {
    pattern.remove_suffix(1);
    return path.substr(0, pattern.size()) == pattern;
  }
  return pattern == path;
}

// Finds the best entry for the path: an exact key, else the longest matching prefix key.
template <class Map>
auto FindBest(Map& map, std::string_view path) -> decltype(map.begin()) {
  auto exact = map.find(std::string(path));
  if (exact != map.end()) return exact;
  auto best = map.end();
  std::size_t bestLength = 0;
  for (auto it = map.begin(); it != map.end(); ++it) {
    const std::string& key = it->first;
    if (key.empty() || key.back() != '*') continue;
    if (PathMatches(key, path) && key.size() >= bestLength) {
      best = it;
      bestLength = key.size();
    }
  }
  return best;
}

void DropMember(nlohmann::json& doc, std::string_view dotted) {
  nlohmann::json* node = &doc;
  while (true) {
    std::size_t dot = dotted.find('.');
    std::string key(dotted.substr(0, dot));
    if (!node->is_object()) return;
    if (dot == std::string_view::npos) {
      node->erase(key);
      return;
    }
    auto it = node->find(key);
    if (it == node->end()) return;
    node = &*it;
    dotted.remove_prefix(dot + 1);
  }
}

// Cut in the middle and followed by a character JSON never allows outside a text.
std::string Malform(const std::string& body) {
  return body.substr(0, body.size() / 2) + "<malformed";
}

std::string ContentTypeOf(const std::string& body) {
  return ParseJson(body) ? "application/json" : "text/plain; charset=utf-8";
}

nlohmann::json RequestToJson(const Request& r) {
  nlohmann::json headers = nlohmann::json::array();
  for (const Header& h : r.headers) headers.push_back({{"name", h.name}, {"value", h.value}});
  return {{"sequence", r.sequence}, {"method", r.method}, {"path", r.path},
          {"query", r.query},       {"headers", headers}, {"body", r.body}};
}

}  // namespace

// ---- Request, Reply ----

std::optional<std::string> Request::HeaderValue(std::string_view name) const {
  for (const Header& h : headers) {
    if (EqualsNoCase(h.name, name)) return h.value;
  }
  return std::nullopt;
}

std::optional<std::string> Request::Param(std::string_view name) const {
  for (const auto& [k, v] : params) {
    if (k == name) return v;
  }
  return std::nullopt;
}

std::optional<nlohmann::json> Request::Json() const {
  return ParseJson(body);
}

std::optional<nlohmann::json> ParseJson(std::string_view text) {
  auto doc = platform::json::Parse(text);
  if (!doc) return std::nullopt;
  return nlohmann::json(*doc);
}

std::string DeviceOf(const Request& request) {
  const std::optional<std::string> raw = request.HeaderValue("X-Ad-Header");
  if (!raw) return "-";
  const nlohmann::json header = ParseJson(*raw).value_or(nlohmann::json());
  auto it = header.is_object() ? header.find("deviceId") : header.end();
  return it != header.end() && it->is_string() && !it->get<std::string>().empty() ? it->get<std::string>()
                                                                                  : "-";
}

nlohmann::json Envelope(int code, std::optional<std::string> message, nlohmann::json data) {
  nlohmann::json j = nlohmann::json::object();
  j[std::string(kCodeKey)] = code;
  if (message) j[std::string(kMessageKey)] = *message;
  j[std::string(kDataKey)] = std::move(data);
  return j;
}

Reply Reply::Ok(nlohmann::json data) {
  return Json(200, Envelope(0, "success", std::move(data)));
}

Reply Reply::Error(int code, std::string message, nlohmann::json data) {
  return Json(200, Envelope(code, std::move(message), std::move(data)));
}

Reply Reply::Json(int status, const nlohmann::json& body) {
  Reply r;
  r.status = status;
  r.body = body.dump();
  return r;
}

Reply Reply::Text(int status, std::string body, std::string contentType) {
  Reply r;
  r.status = status;
  r.body = std::move(body);
  r.contentType = std::move(contentType);
  return r;
}

// ---- Backend ----

struct Backend::Impl {
  Options options;

  std::unique_ptr<httplib::Server> server;
  std::thread thread;
  int port = 0;

  mutable std::mutex routeMutex;
  std::map<std::string, std::map<std::string, Handler>> routes;  // method -> path -> handler

  mutable std::mutex stateMutex;
  State state = State::object();

  mutable std::mutex faultMutex;
  mutable std::condition_variable faultCv;
  std::map<std::string, FaultScript> faults;
  std::vector<std::string> releases;  // every Release pattern so far ("*" for all)
  std::size_t hanging = 0;
  bool stopping = false;

  mutable std::mutex recordMutex;
  mutable std::condition_variable recordCv;
  std::vector<Request> records;
  std::uint64_t sequence = 0;

  bool LoadData() {
    State fresh = State::object();
    if (!options.dataDir.empty()) {
      std::error_code ec;
      if (!std::filesystem::is_directory(options.dataDir, ec)) {
        platform::Log::Error("stand-in: data folder not found: " + options.dataDir.string());
        return false;
      }
      std::vector<std::filesystem::path> files;
      for (const auto& entry : std::filesystem::directory_iterator(options.dataDir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
      }
      std::sort(files.begin(), files.end());
      for (const auto& file : files) {
        std::optional<std::string> text = platform::Files::ReadText(file);
        std::optional<State> doc = text ? ParseJson(*text) : std::nullopt;
        if (!doc) {
          platform::Log::Error("stand-in: data file is not valid JSON: " + file.string());
          return false;
        }
        fresh[file.stem().string()] = std::move(*doc);
      }
    }
    if (options.seed.is_object()) {
      for (auto it = options.seed.begin(); it != options.seed.end(); ++it) fresh[it.key()] = it.value();
    }
    std::lock_guard lock(stateMutex);
    state = std::move(fresh);
    return true;
  }

  Request Convert(const httplib::Request& in) {
    Request r;
    r.method = in.method;
    r.path = in.path;
    if (std::size_t q = in.target.find('?'); q != std::string::npos) r.query = in.target.substr(q + 1);
    r.params = ParseQuery(r.query);
    for (const auto& [name, value] : in.headers) {
      if (!IsPseudoHeader(name)) r.headers.push_back({name, value});
    }
    r.body = in.body;
    return r;
  }

  void Record(Request& r) {
    std::lock_guard lock(recordMutex);
    r.sequence = ++sequence;
    records.push_back(r);
    recordCv.notify_all();
  }

  std::optional<FaultStep> TakeFault(const std::string& path) {
    std::lock_guard lock(faultMutex);
    auto it = FindBest(faults, path);
    if (it == faults.end()) return std::nullopt;
    return it->second.Next();
  }

  // Holds the calling worker until the path (or everything) is released or the server stops.
  void Hang(const std::string& path) {
    std::unique_lock lock(faultMutex);
    std::size_t seen = releases.size();
    ++hanging;
    faultCv.notify_all();
    faultCv.wait(lock, [&] {
      if (stopping) return true;
      for (std::size_t i = seen; i < releases.size(); ++i) {
        if (PathMatches(releases[i], path)) return true;
      }
      return false;
    });
    --hanging;
    faultCv.notify_all();
  }

  void Sleep(std::chrono::milliseconds span) {
    std::unique_lock lock(faultMutex);
    faultCv.wait_for(lock, span, [&] { return stopping; });
  }

  Reply Dispatch(const Request& r) {
    Handler handler;
    {
      std::lock_guard lock(routeMutex);
      auto byMethod = routes.find(r.method);
      if (byMethod != routes.end()) {
        auto it = FindBest(byMethod->second, r.path);
        if (it != byMethod->second.end()) handler = it->second;
      }
    }
    if (!handler) return Reply::Json(404, Envelope(404, "no such endpoint: " + r.method + " " + r.path, {}));
    try {
      std::lock_guard lock(stateMutex);
      return handler(r, state);
    } catch (const std::exception& e) {
      return Reply::Json(500, Envelope(500, std::string("handler failed: ") + e.what(), {}));
    }
  }

  void Write(httplib::Response& out, const Reply& reply, std::chrono::milliseconds stall) {
    out.status = reply.status;
    for (const Header& h : reply.headers) out.set_header(h.name, h.value);
    if (stall.count() <= 0 || reply.body.size() < 2) {
      out.set_content(reply.body, reply.contentType);
      return;
    }
    auto body = std::make_shared<std::string>(reply.body);
    std::size_t half = body->size() / 2;
    out.set_content_provider(body->size(), reply.contentType,
                             [this, body, half, stall](size_t offset, size_t, httplib::DataSink& sink) {
                               if (offset < half) return sink.write(body->data() + offset, half - offset);
                               if (offset == half) Sleep(stall);
                               return sink.write(body->data() + offset, body->size() - offset);
                             });
  }

  void Serve(const httplib::Request& in, httplib::Response& out) {
    if (options.controlEndpoints &&
        std::string_view(in.path).substr(0, kControlPrefix.size()) == kControlPrefix) {
      Control(in, out);
      return;
    }
    Request request = Convert(in);
    Record(request);
    std::optional<FaultStep> step = TakeFault(request.path);
    if (!step) {
      Write(out, Dispatch(request), {});
      return;
    }
    if (step->hang) Hang(request.path);
    if (step->delay.count() > 0) Sleep(step->delay);
    Reply reply;
    if (step->body) {
      reply = Reply::Text(step->status.value_or(200), *step->body, ContentTypeOf(*step->body));
    } else {
      reply = Dispatch(request);
      if (step->status) reply.status = *step->status;
    }
    if (!step->drop.empty()) {
      if (std::optional<nlohmann::json> doc = ParseJson(reply.body)) {
        for (const std::string& member : step->drop) DropMember(*doc, member);
        reply.body = doc->dump();
      }
    }
    if (step->malformed) reply.body = Malform(reply.body);
    Write(out, reply, step->stall);
  }

  void Control(const httplib::Request& in, httplib::Response& out) {
    std::string what = in.path.substr(kControlPrefix.size());
    std::string path = in.has_param("path") ? in.get_param_value("path") : "";
    auto ok = [&](nlohmann::json data) {
      out.set_content(Envelope(0, "success", std::move(data)).dump(), "application/json");
    };
    if (what == "requests" && in.method == "GET") {
      nlohmann::json list = nlohmann::json::array();
      std::lock_guard lock(recordMutex);
      for (const Request& r : records) list.push_back(RequestToJson(r));
      ok(list);
    } else if (what == "requests" && in.method == "DELETE") {
      std::lock_guard lock(recordMutex);
      records.clear();
      ok({});
    } else if (what == "state" && in.method == "GET") {
      std::lock_guard lock(stateMutex);
      ok(state);
    } else if (what == "faults" && in.method == "PUT" && !path.empty()) {
      std::string error;
      std::optional<nlohmann::json> body = ParseJson(in.body);
      std::optional<FaultScript> script = body ? FaultScript::FromJson(*body, &error) : std::nullopt;
      if (!script) {
        out.status = 400;
        out.set_content(Envelope(400, body ? error : "body is not JSON", {}).dump(), "application/json");
        return;
      }
      std::lock_guard lock(faultMutex);
      faults[path] = std::move(*script);
      ok({});
    } else if (what == "faults" && in.method == "DELETE") {
      std::lock_guard lock(faultMutex);
      if (path.empty()) {
        faults.clear();
      } else {
        faults.erase(path);
      }
      ok({});
    } else if (what == "release" && in.method == "POST") {
      std::lock_guard lock(faultMutex);
      releases.push_back(path.empty() ? "*" : path);
      faultCv.notify_all();
      ok({});
    } else {
      out.status = 404;
      out.set_content(Envelope(404, "no such control endpoint", {}).dump(), "application/json");
    }
  }
};

Backend::Backend(Options options) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
  InstallHealthEndpoint(*this);
}

Backend::~Backend() {
  Stop();
}

bool Backend::Start(int port) {
  if (Running()) return true;
  if (!impl_->LoadData()) return false;
  // A peer that closes early must not end the process through SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);

  auto server = std::make_unique<httplib::Server>();
  int threads = std::max(2, impl_->options.threads);
  // cpp-httplib takes ownership of the queue it gets from this factory.
  server->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  // One request per connection: an idle kept-alive connection would hold a worker for seconds.
  server->set_keep_alive_max_count(1);
  server->set_read_timeout(2, 0);
  server->set_write_timeout(2, 0);
  server->set_payload_max_length(64 * 1024 * 1024);
  // cpp-httplib's default also sets SO_REUSEPORT, which would let a second server share the port
  // (and the kernel split requests between them).
  server->set_socket_options([](socket_t sock) {
    int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  auto serve = [this](const httplib::Request& in, httplib::Response& out) { impl_->Serve(in, out); };
  server->Get(".*", serve);
  server->Post(".*", serve);
  server->Put(".*", serve);
  server->Patch(".*", serve);
  server->Delete(".*", serve);
  server->Options(".*", serve);

  int bound = port == 0 ? server->bind_to_any_port("127.0.0.1")
                        : (server->bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound <= 0) {
    platform::Log::Error("stand-in: cannot bind 127.0.0.1:" + std::to_string(port));
    return false;
  }
  {
    std::lock_guard lock(impl_->faultMutex);
    impl_->stopping = false;
  }
  impl_->port = bound;
  impl_->server = std::move(server);
  httplib::Server* raw = impl_->server.get();
  impl_->thread = std::thread([raw] { raw->listen_after_bind(); });
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!raw->is_running()) {
    if (std::chrono::steady_clock::now() > deadline) {
      platform::Log::Error("stand-in: server did not start");
      Stop();
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void Backend::Stop() {
  if (!impl_->server) return;
  {
    std::lock_guard lock(impl_->faultMutex);
    impl_->stopping = true;
  }
  impl_->faultCv.notify_all();
  impl_->server->stop();
  if (impl_->thread.joinable()) impl_->thread.join();
  impl_->server.reset();
  impl_->port = 0;
}

bool Backend::Running() const {
  return impl_->server && impl_->server->is_running();
}
int Backend::Port() const {
  return impl_->port;
}
std::string Backend::BaseUrl() const {
  return "http://127.0.0.1:" + std::to_string(impl_->port);
}
std::string Backend::Url(std::string_view path) const {
  return BaseUrl() + std::string(path);
}
std::string Backend::Url(Service service, std::string_view subpath) const {
  return BaseUrl() + std::string(Prefix(service)) + std::string(subpath);
}

void Backend::On(std::string_view method, std::string path, Handler handler) {
  std::lock_guard lock(impl_->routeMutex);
  impl_->routes[std::string(method)][std::move(path)] = std::move(handler);
}

void Backend::On(std::string_view method, Service service, std::string_view subpath, Handler handler) {
  On(method, std::string(Prefix(service)) + std::string(subpath), std::move(handler));
}

void Backend::WithState(const std::function<void(State&)>& fn) {
  std::lock_guard lock(impl_->stateMutex);
  fn(impl_->state);
}

State Backend::StateCopy() const {
  std::lock_guard lock(impl_->stateMutex);
  return impl_->state;
}

void Backend::SetFault(std::string path, FaultScript script) {
  std::lock_guard lock(impl_->faultMutex);
  impl_->faults[std::move(path)] = std::move(script);
}

void Backend::ClearFault(std::string_view path) {
  std::lock_guard lock(impl_->faultMutex);
  impl_->faults.erase(std::string(path));
}

void Backend::ClearFaults() {
  std::lock_guard lock(impl_->faultMutex);
  impl_->faults.clear();
}

void Backend::Release(std::string_view path) {
  std::lock_guard lock(impl_->faultMutex);
  impl_->releases.emplace_back(path);
  impl_->faultCv.notify_all();
}

void Backend::ReleaseAll() {
  std::lock_guard lock(impl_->faultMutex);
  impl_->releases.emplace_back("*");
  impl_->faultCv.notify_all();
}

std::size_t Backend::Hanging() const {
  std::lock_guard lock(impl_->faultMutex);
  return impl_->hanging;
}

bool Backend::WaitForHanging(std::size_t count, std::chrono::milliseconds limit) const {
  std::unique_lock lock(impl_->faultMutex);
  return impl_->faultCv.wait_for(lock, limit, [&] { return impl_->hanging >= count; });
}

std::vector<Request> Backend::Requests() const {
  std::lock_guard lock(impl_->recordMutex);
  return impl_->records;
}

std::vector<Request> Backend::RequestsTo(std::string_view path) const {
  std::lock_guard lock(impl_->recordMutex);
  std::vector<Request> out;
  for (const Request& r : impl_->records) {
    if (PathMatches(path, r.path)) out.push_back(r);
  }
  return out;
}

void Backend::ClearRequests() {
  std::lock_guard lock(impl_->recordMutex);
  impl_->records.clear();
}

bool Backend::WaitForRequests(std::string_view path, std::size_t count,
                              std::chrono::milliseconds limit) const {
  std::unique_lock lock(impl_->recordMutex);
  return impl_->recordCv.wait_for(lock, limit, [&] {
    return static_cast<std::size_t>(
               std::count_if(impl_->records.begin(), impl_->records.end(),
                             [&](const Request& r) { return PathMatches(path, r.path); })) >= count;
  });
}

}  // namespace standin
