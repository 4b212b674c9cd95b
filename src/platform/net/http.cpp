/*
 * Runs HTTP transfers on curl's multi interface, and reads of file: addresses, as shared jobs that
 * move forward when Pump is called. Send builds a job and puts it in the running, files or ready
 * list. Pump reads the files, steps curl, decides on redirects, moves what has ended to the ready
 * list and runs the callbacks last. Handles and lists share ownership of a job, so a held handle
 * can still read its reply after the transfer, or the client itself, is gone.
 */
#include "platform/net/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <csignal>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

#include "platform/core/log.h"
#include "platform/text/ascii.h"
#include "platform/text/utf8.h"

namespace platform {

namespace detail {

// One request from Send to delivery. Curl keeps raw pointers to the job, its buffers and its
// request body, so it must stay at one address, with the body unchanged, until ReleaseCurl. Cancel
// needs shared_from_this to move the job between lists without losing it.
struct HttpJob : std::enable_shared_from_this<HttpJob> {
  // Running goes to Ready when there is a reply, then to Delivered just before the callbacks run.
  // Abandoned can be reached from Running or Ready and means that no callback will run. Delivered
  // and Abandoned are final.
  enum class State { Running, Ready, Delivered, Abandoned };

  std::uint64_t id = 0;
  HttpRequest request;
  // Optional. When it is set and returns false, Pump abandons the job instead of delivering it.
  HttpLiveness owner;
  std::vector<HttpCallback> callbacks;
  // Filled while the transfer runs, so before the job is done it may hold part of a body or the
  // headers of a redirect.
  HttpReply reply;
  State state = State::Running;
  bool cancelled = false;  // done at once, callbacks still to run
  Http* client = nullptr;  // back pointer for Cancel/Abandon; null once the client is gone
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  float progress = 0;
  std::array<char, CURL_ERROR_SIZE> errorBuffer{};
  std::size_t maxBody = 0;  // the reply body's cap
  bool tooLarge = false;    // the body passed the cap and the transfer was stopped
  int redirects = 0;        // followed so far
  // Set only when the request has a timeout. It covers the whole chain of redirects, as curl's own
  // timer starts again with each transfer.
  std::optional<std::chrono::steady_clock::time_point> deadline;

  // No multi handle is passed, because a job still in one is also held by the running list and
  // cannot be destroyed yet.
  ~HttpJob() { ReleaseCurl(nullptr); }

  // Can be called repeatedly, as both pointers are nulled. The order matters: the easy handle
  // leaves the multi handle before its cleanup, and the header list is freed after the handle that
  // refers to it. Pass null when the handle was never added.
  void ReleaseCurl(CURLM* multi) {
    if (easy) {
      if (multi) curl_multi_remove_handle(multi, easy);
      curl_easy_cleanup(easy);
      easy = nullptr;
    }
    if (headerList) {
      curl_slist_free_all(headerList);
      headerList = nullptr;
    }
  }
};

}  // namespace detail

using detail::HttpJob;

namespace {

// What a handle without a job returns. It is static because Reply() hands out a reference.
const HttpReply& EmptyReply() {
  static const HttpReply reply{HttpOutcome::Aborted, 0, std::string(http_errors::kAborted), {}, {}};
  return reply;
}

const HttpRequest& EmptyRequest() {
  static const HttpRequest request;
  return request;
}

HttpReply AbortedReply() {
  HttpReply r;
  r.outcome = HttpOutcome::Aborted;
  r.error = std::string(http_errors::kAborted);
  return r;
}

HttpReply TransportFailure(std::string_view text) {
  HttpReply r;
  r.outcome = HttpOutcome::ConnectionError;
  r.error = std::string(text);
  return r;
}

// Builds a fresh reply, so the part of the body already received is dropped and only the status
// survives. With a cap of 1000 the text ends in ": over 1000 bytes".
HttpReply TooLarge(long status, std::size_t cap) {
  HttpReply r = TransportFailure(http_errors::kTooLarge);
  r.status = status;
  *r.error += ": over " + std::to_string(cap) + " bytes";
  return r;
}

// Redirects 1 to 16 are followed; the 17th finds the counter at 16 and is refused.
constexpr int kMaxRedirects = 16;

struct UrlParts {
  std::string scheme;
  std::string host;
  std::string port;
};

// Splits an address with curl's own parser, so that the check sees the same host and port that
// curl would connect to. Nothing is returned when the address does not parse or lacks one of the
// three parts.
std::optional<UrlParts> PartsOf(const char* url) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), &curl_url_cleanup);
  if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url, 0) != CURLUE_OK) return std::nullopt;
  UrlParts parts;
  for (auto [what, out] : {std::pair{CURLUPART_SCHEME, &parts.scheme}, std::pair{CURLUPART_HOST, &parts.host},
                           std::pair{CURLUPART_PORT, &parts.port}}) {
    char* part = nullptr;
    if (curl_url_get(handle.get(), what, &part, CURLU_DEFAULT_PORT) != CURLUE_OK || !part)
      return std::nullopt;
    *out = text::ToLowerAscii(part);
    // The string was allocated by curl and must go back through curl_free.
    curl_free(part);
  }
  return parts;
}

// Why the redirect from `from` to `to` is not followed; empty when it is.
std::string RedirectRefusal(const HttpJob& job, const char* from, const char* to) {
  // The checks on the request come first and need no parsing; the addresses are compared after
  // that. Pump treats any text returned here as the job's error.
  const HttpRequest& req = job.request;
  auto refused = [](std::string_view why) {
    return std::string(http_errors::kRedirectRefused) + ": " + std::string(why);
  };
  if (req.redirects == HttpRedirects::Never) return refused("the request follows none");
  // Every request that is followed therefore has no body, and Follow never has to send one again.
  if (req.method == HttpMethod::Post || req.method == HttpMethod::Put)
    return refused("the request has a body");
  if (job.redirects >= kMaxRedirects) return refused("too many redirects");
  std::optional<UrlParts> a = PartsOf(from);
  std::optional<UrlParts> b = PartsOf(to);
  if (!a || !b || (b->scheme != "http" && b->scheme != "https")) return refused("not an http address");
  if (a->scheme == "https" && b->scheme == "http") return refused("from https to http");
  const bool upgrade = a->scheme == "http" && b->scheme == "https" && a->port == "80" && b->port == "443";
  const bool sameHost = a->host == b->host && (a->port == b->port || upgrade);
  // Follow reuses the handle with its header list, so the caller's headers would reach the new
  // host as well. A request with headers therefore stays on its host, whatever its redirect
  // setting is.
  if (!sameHost && (!req.headers.empty() || req.redirects == HttpRedirects::SameHost))
    return refused("to another host");
  return {};
}

bool IsRedirectStatus(long status) {
  // Other 3xx codes, such as 304, are not redirects here and end as Success in Pump.
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

void GlobalInit() {
  // Runs once per process, however many clients are made.
  static std::once_flag once;
  std::call_once(once, [] {
    // OpenSSL may write to a socket the peer has closed; the default action would end the process.
    std::signal(SIGPIPE, SIG_IGN);
    curl_global_init(CURL_GLOBAL_DEFAULT);
  });
}

bool IsTokenChar(char c) {
  if (std::isalnum(static_cast<unsigned char>(c))) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// A header that could split the request (line breaks, NUL) or has no valid name is dropped.
bool HeaderIsSafe(const HttpHeader& h) {
  // The empty name needs its own test, since all_of is true for an empty range.
  if (h.name.empty() || !std::all_of(h.name.begin(), h.name.end(), IsTokenChar)) return false;
  // The length 3 is spelled out because the set contains a NUL, which would otherwise end the
  // literal before it is counted.
  return h.value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

// A fixed phrase for each listed code, not the one the server sent. Codes not in the list give an
// empty text, and ProtocolErrorText then shows the number alone, as in "HTTP/1.1 418".
std::string_view ReasonPhrase(long status) {
  switch (status) {
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 402:
      return "Payment Required";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 406:
      return "Not Acceptable";
    case 408:
      return "Request Timeout";
    case 409:
      return "Conflict";
    case 410:
      return "Gone";
    case 411:
      return "Length Required";
    case 413:
      return "Payload Too Large";
    case 414:
      return "URI Too Long";
    case 415:
      return "Unsupported Media Type";
    case 422:
      return "Unprocessable Entity";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    default:
      return "";
  }
}

std::string ProtocolErrorText(long status) {
  std::string text = "HTTP/1.1 " + std::to_string(status);
  std::string_view reason = ReasonPhrase(status);
  if (!reason.empty()) {
    text += ' ';
    text += reason;
  }
  return text;
}

// Folds curl's many codes into the few texts of http_errors; a code without an entry keeps curl's
// own description.
std::string TransportErrorText(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_CONNECT:
      return std::string(http_errors::kCannotConnect);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return std::string(http_errors::kCannotResolve);
    case CURLE_OPERATION_TIMEDOUT:
      return std::string(http_errors::kTimeout);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
      return std::string(http_errors::kSsl);
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
      return std::string(http_errors::kMalformedUrl);
    default:
      return curl_easy_strerror(code);
  }
}

// Curl callbacks only store data; nothing of the caller's runs here.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* job = static_cast<HttpJob*>(user);
  const size_t n = size * count;
  // The body never grows past maxBody, so the subtraction cannot wrap, whereas adding n to the
  // size could when there is no cap. With a cap of 10 and 8 bytes held, a chunk of 3 is over the 2
  // left and stops the transfer.
  if (n > job->maxBody - job->reply.body.size()) {
    // Returning less than given makes curl end the transfer.
    job->tooLarge = true;
    return 0;
  }
  job->reply.body.append(data, n);
  return n;
}

// Curl calls this once per header line, with the line break included and no terminating NUL.
// "Content-Type: text/html" becomes a name and a value without the leading blanks; repeated names
// stay separate entries. The blank line that ends the headers has no colon and is skipped.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* job = static_cast<HttpJob*>(user);
  std::string_view line(data, size * count);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (text::StartsWithIgnoreCase(line, "HTTP/")) {
    // A new response (after a redirect or an interim reply): its headers replace the earlier ones.
    job->reply.headers.clear();
  } else if (auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    job->reply.headers.push_back({std::string(line.substr(0, colon)), std::string(value)});
  }
  // Must be the full count even for lines that were ignored, or curl ends the transfer.
  return size * count;
}

int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
  auto* job = static_cast<HttpJob*>(user);
  // The total is 0 while the length is unknown; progress then stays where it is until Pump sets it
  // to 1 on success.
  if (dlTotal > 0) {
    job->progress =
        std::clamp(static_cast<float>(static_cast<double>(dlNow) / static_cast<double>(dlTotal)), 0.0f, 1.0f);
  }
  // Any other value but curl's own continue code would abort the transfer.
  return 0;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Turns "%2F" into '/' (2 * 16 + 15 = 47) and leaves '+' as it is. A '%' without two hex digits
// after it, as in "%4", fails the whole text.
std::optional<std::string> PercentDecode(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%') {
      int hi = i + 1 < s.size() ? HexValue(s[i + 1]) : -1;
      int lo = i + 2 < s.size() ? HexValue(s[i + 2]) : -1;
      if (hi < 0 || lo < 0) return std::nullopt;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

bool IsFileUrl(std::string_view url) {
  return text::StartsWithIgnoreCase(url, "file:");
}

// Compares whole path components, so /data/files2 is not under /data/files. Both paths must be
// canonical already: a ".." or a symbolic link left in them would be compared by name only.
bool IsUnder(const std::filesystem::path& path, const std::filesystem::path& root) {
  auto [rootEnd, pathIt] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  return rootEnd == root.end();
}

// Reads a file:// address below the root. Anything else (another host, a path outside the root,
// a folder, a missing file) is a transport error, as a failed download would be.
HttpReply ReadFileUrl(std::string_view url, const std::filesystem::path& rootSetting, std::size_t cap) {
  std::string_view rest = url.substr(5);  // after "file:"
  if (rest.substr(0, 2) != "//") return TransportFailure(http_errors::kMalformedUrl);
  rest.remove_prefix(2);
  std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return TransportFailure(http_errors::kMalformedUrl);
  std::string_view host = rest.substr(0, slash);
  if (!host.empty() && !text::EqualsIgnoreCase(host, "localhost"))
    return TransportFailure(http_errors::kMalformedUrl);
  std::string_view encoded = rest.substr(slash);
  // Cut before decoding, so that an encoded "%3F" stays a question mark in the file name.
  if (std::size_t cut = encoded.find_first_of("?#"); cut != std::string_view::npos)
    encoded = encoded.substr(0, cut);
  std::optional<std::string> decoded = PercentDecode(encoded);
  // A NUL is refused because the system's file calls would take the path to end there.
  if (!decoded || decoded->find('\0') != std::string::npos)
    return TransportFailure(http_errors::kMalformedUrl);

  if (rootSetting.empty()) {
    Log::Warning("HTTP: file address refused, no data folder is set");
    return TransportFailure(http_errors::kFile);
  }
  std::error_code ec;
  std::filesystem::path root = std::filesystem::canonical(rootSetting, ec);
  if (ec) return TransportFailure(http_errors::kFile);
  // Resolves ".." and symbolic links before the comparison, so a link inside the root that points
  // elsewhere is judged by its target. A missing file fails here too.
  std::filesystem::path path = std::filesystem::canonical(std::filesystem::path(*decoded), ec);
  if (ec) return TransportFailure(http_errors::kFile);
  if (!IsUnder(path, root)) {
    Log::Warning("HTTP: file address outside the data folder refused");
    return TransportFailure(http_errors::kFile);
  }
  if (!std::filesystem::is_regular_file(path, ec)) return TransportFailure(http_errors::kFile);
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return TransportFailure(http_errors::kFile);
  // Checked before reading, so an oversized file is not loaded into memory. The status is 0, as no
  // server answered.
  if (size > cap) return TooLarge(0, cap);
  std::ifstream in(path, std::ios::binary);
  if (!in) return TransportFailure(http_errors::kFile);
  HttpReply reply;
  reply.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return TransportFailure(http_errors::kFile);
  // Files have no HTTP status; 200 lets callers treat the reply like a successful download.
  reply.status = 200;
  return reply;
}

// Sends the job again to `target` with the time it has left; the error text when it cannot.
std::string_view Follow(CURLM* multi, HttpJob& job, const char* target) {
  std::string next(target);  // the text belongs to the handle, which the next calls reset
  // A finished handle must leave the multi handle before it can be added again for another
  // transfer.
  curl_multi_remove_handle(multi, job.easy);
  if (job.deadline) {
    // Rounded up, because curl takes a timeout of 0 to mean no limit: 0.3 ms left becomes 1 ms.
    // Nothing left gives 0 or less and ends as a timeout here.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(*job.deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return http_errors::kTimeout;
    curl_easy_setopt(job.easy, CURLOPT_TIMEOUT_MS, static_cast<long>(left.count()));
  }
  if (curl_easy_setopt(job.easy, CURLOPT_URL, next.c_str()) != CURLE_OK) return http_errors::kMalformedUrl;
  // The body and headers of the redirect are dropped, so the size cap counts from zero for the new
  // transfer.
  job.reply.body.clear();
  job.reply.headers.clear();
  job.progress = 0;
  ++job.redirects;
  return curl_multi_add_handle(multi, job.easy) == CURLM_OK ? std::string_view() : http_errors::kUnknown;
}

}  // namespace

// ---- HttpRequest, HttpReply ----

HttpRequest HttpRequest::Get(std::string url, double timeoutSeconds) {
  HttpRequest r;
  r.method = HttpMethod::Get;
  r.url = std::move(url);
  r.timeoutSeconds = timeoutSeconds;
  return r;
}

HttpRequest HttpRequest::Post(std::string url, std::string body, double timeoutSeconds) {
  HttpRequest r;
  r.method = HttpMethod::Post;
  r.url = std::move(url);
  r.body = std::move(body);
  r.timeoutSeconds = timeoutSeconds;
  return r;
}

HttpRequest& HttpRequest::Header(std::string name, std::string value) {
  headers.push_back({std::move(name), std::move(value)});
  return *this;
}

std::span<const std::uint8_t> HttpReply::Bytes() const {
  // A view into body, valid only as long as the reply lives and its body is unchanged.
  return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
}

std::string HttpReply::Text() const {
  std::string out;
  out.reserve(body.size());
  std::size_t i = 0;
  // Copies valid sequences and puts U+FFFD in place of each invalid one, so the result is valid
  // UTF-8 whatever the server sent. The loop needs a length of at least 1 for invalid input too,
  // or it would not advance.
  while (i < body.size()) {
    text::Utf8Sequence seq = text::ReadUtf8(body, i);
    if (seq.valid) {
      out.append(body, i, seq.length);
    } else {
      text::AppendUtf8(out, U'\uFFFD');
    }
    i += seq.length;
  }
  return out;
}

// The first match wins when a header was sent more than once.
std::optional<std::string> HttpReply::HeaderValue(std::string_view name) const {
  for (const HttpHeader& h : headers) {
    if (text::EqualsIgnoreCase(h.name, name)) return h.value;
  }
  return std::nullopt;
}

// ---- HttpHandle ----

std::uint64_t HttpHandle::Id() const {
  // Jobs count from 1, so 0 means a handle without a job.
  return job_ ? job_->id : 0;
}

bool HttpHandle::IsDone() const {
  if (!job_) return true;
  // A finished transfer that still waits for delivery is not done yet, but a cancelled one is at
  // once, before its callbacks have run.
  return job_->cancelled || job_->state == HttpJob::State::Delivered ||
         job_->state == HttpJob::State::Abandoned;
}

bool HttpHandle::IsAbandoned() const {
  return !job_ || job_->state == HttpJob::State::Abandoned;
}

float HttpHandle::Progress() const {
  return job_ ? job_->progress : 0.0f;
}

const HttpReply& HttpHandle::Reply() const {
  // The reference points into the job, so it is valid while some handle or list still holds that
  // job.
  return job_ ? job_->reply : EmptyReply();
}

const HttpRequest& HttpHandle::Request() const {
  return job_ ? job_->request : EmptyRequest();
}

void HttpHandle::OnDone(HttpCallback callback) const {
  if (!job_ || !callback) return;
  // A callback added after delivery runs right here, and what it throws reaches the caller. While
  // the job is Running or Ready, cancelled ones included, it is queued for Pump.
  switch (job_->state) {
    case HttpJob::State::Abandoned:
      return;
    case HttpJob::State::Delivered:
      callback(job_->reply);
      return;
    default:
      job_->callbacks.push_back(std::move(callback));
  }
}

void HttpHandle::Cancel() const {
  if (job_ && job_->client) job_->client->Cancel(*job_);
}

void HttpHandle::Abandon() const {
  if (!job_) return;
  // Delivery clears the client before it runs the callbacks, so abandoning from inside a callback
  // takes the second branch and leaves the Delivered job as it is.
  if (job_->client) {
    job_->client->Abandon(*job_);
  } else if (job_->state != HttpJob::State::Delivered) {
    job_->state = HttpJob::State::Abandoned;
    job_->callbacks.clear();
  }
}

// ---- Http ----

struct Http::Impl {
  CURLM* multi = nullptr;
  std::vector<std::shared_ptr<HttpJob>> running;  // in curl's hands
  std::vector<std::shared_ptr<HttpJob>> files;    // file reads, done at the next pump
  std::vector<std::shared_ptr<HttpJob>> ready;    // finished, to deliver at the end of a pump
  // Set for the length of a pump, so that a callback calling Pump again returns at once.
  bool pumping = false;
  std::uint64_t nextId = 1;

  void Remove(std::vector<std::shared_ptr<HttpJob>>& list, const HttpJob& job) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &job; }),
               list.end());
  }
};

Http::Http() : impl_(std::make_unique<Impl>()) {
  GlobalInit();
  impl_->multi = curl_multi_init();
}

// Callbacks that have not run are dropped, not called. Each job loses its back pointer so that
// handles outliving the client do not call into it, and every easy handle is released before the
// multi handle is cleaned up.
Http::~Http() {
  for (auto* list : {&impl_->running, &impl_->files, &impl_->ready}) {
    for (const auto& job : *list) {
      job->ReleaseCurl(impl_->multi);
      job->client = nullptr;
      if (job->state != HttpJob::State::Delivered) {
        job->state = HttpJob::State::Abandoned;
        job->callbacks.clear();
      }
    }
  }
  if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

Http& Http::Current() {
  // Created on first use and shared by all callers.
  static Http instance;
  return instance;
}

// Returns a handle in every case and never runs the callback itself. Even a request that cannot
// start becomes a Ready job with an error, which the next delivery reports.
HttpHandle Http::Send(HttpRequest request, HttpLiveness owner, HttpCallback onDone) {
  auto job = std::make_shared<HttpJob>();
  job->id = impl_->nextId++;
  job->request = std::move(request);
  job->owner = std::move(owner);
  if (onDone) job->callbacks.push_back(std::move(onDone));
  job->client = this;
  job->maxBody = std::numeric_limits<std::size_t>::max();
  // The smaller of the two caps applies and 0 means none: 5000 and 1000 give 1000, 0 and 1000 give
  // 1000, and two zeros leave the largest size_t.
  for (std::size_t cap : {settings_.maxReplyBytes, job->request.maxReplyBytes}) {
    if (cap > 0) job->maxBody = std::min(job->maxBody, cap);
  }

  // File reads use no curl handle; the method, headers and timeout of the request play no part in
  // them.
  if (IsFileUrl(job->request.url)) {
    impl_->files.push_back(job);
    return HttpHandle(job);
  }

  const HttpRequest& req = job->request;
  CURL* easy = curl_easy_init();
  job->easy = easy;
  // Lets Pump find the job again from the easy handle that a finished message names.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, job.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job->errorBuffer.data());
  // Keeps curl from using signals or changing their handlers, which leaves SIGPIPE as GlobalInit
  // set it.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, job.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, job.get());
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, job.get());
  // Curl calls the progress function only when this is switched off.
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  // Certificate checks are never switched off.
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings_.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, settings_.caFile.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are followed by Pump, which checks each target first.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  // Makes curl refuse a reply whose announced length is over the cap; OnBody catches those that
  // announce none. The comparison keeps a cap too large for curl_off_t out of the cast.
  if (job->maxBody < static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max()))
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job->maxBody));
  curl_easy_setopt(easy, CURLOPT_USERAGENT, settings_.userAgent.c_str());
  if (!settings_.proxy.empty()) curl_easy_setopt(easy, CURLOPT_PROXY, settings_.proxy.c_str());
  // Loopback (the stand-in back-end, local tools) never goes through a proxy.
  curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.0/8,::1");
  if (req.timeoutSeconds > 0) {
    // At least 1 ms, as 0 would switch the limit off. 0.5 seconds with a scale of 2 gives 1000 ms,
    // while 0.0001 seconds with a scale of 1 rounds to 0 and is raised to 1.
    const long ms =
        std::max(1L, static_cast<long>(std::llround(req.timeoutSeconds * 1000.0 * settings_.timeoutScale)));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms);
    job->deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  }

  switch (req.method) {
    case HttpMethod::Get:
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
      break;
    case HttpMethod::Head:
      curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
      break;
    case HttpMethod::Post:
    case HttpMethod::Put:
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      // The explicit size lets the body contain NUL bytes. Curl does not copy what POSTFIELDS
      // points to, so it must be the job's own body and not a local copy.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, req.body.data());
      // Changes only the method word; the body is still sent the way a POST sends it.
      if (req.method == HttpMethod::Put) curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
      break;
    case HttpMethod::Delete:
      curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
      break;
  }

  for (const HttpHeader& h : req.headers) {
    if (!HeaderIsSafe(h)) {
      Log::Warning("HTTP: a request header with an invalid name or a line break was dropped");
      continue;
    }
    // Left out because the empty "Expect:" added below must be the only one.
    if (text::EqualsIgnoreCase(h.name, "Expect")) continue;
    // Curl's notation: "Name;" sends a header with an empty value, while "Name:" with nothing
    // after it would remove the header.
    std::string line = h.name + (h.value.empty() ? ";" : ": " + h.value);
    job->headerList = curl_slist_append(job->headerList, line.c_str());
  }
  // Curl would otherwise wait for "100 Continue" before sending larger bodies.
  job->headerList = curl_slist_append(job->headerList, "Expect:");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, job->headerList);

  if (curl_easy_setopt(easy, CURLOPT_URL, req.url.c_str()) != CURLE_OK ||
      curl_multi_add_handle(impl_->multi, easy) != CURLM_OK) {
    // The handle is not in the multi handle on this path, so there is nothing to remove it from.
    job->ReleaseCurl(nullptr);
    job->reply = TransportFailure(http_errors::kMalformedUrl);
    job->state = HttpJob::State::Ready;
    impl_->ready.push_back(job);
    return HttpHandle(job);
  }
  impl_->running.push_back(job);
  return HttpHandle(job);
}

// Works in a fixed order: dead owners, file reads, curl, delivery. It does not wait for the
// network, so the caller repeats it, with Wait in between if it wants to sleep.
void Http::Pump() {
  Impl& s = *impl_;
  if (s.pumping) return;
  s.pumping = true;

  // Owners that died since the last pump take their transfers with them.
  for (std::size_t i = 0; i < s.running.size();) {
    // The copy keeps the job alive while Abandon takes it off the list. That removal moves the
    // next job to index i, which is why i advances only in the other branch.
    std::shared_ptr<HttpJob> job = s.running[i];
    if (job->owner && !job->owner()) {
      Abandon(*job);
    } else {
      ++i;
    }
  }

  std::vector<std::shared_ptr<HttpJob>> files;
  files.swap(s.files);
  for (const auto& job : files) {
    job->reply = ReadFileUrl(job->request.url, settings_.fileRoot, job->maxBody);
    if (!job->reply.error) job->progress = 1.0f;
    job->state = HttpJob::State::Ready;
    s.ready.push_back(job);
  }

  if (!s.running.empty()) {
    int stillRunning = 0;
    curl_multi_perform(s.multi, &stillRunning);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(s.multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      HttpJob* raw = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
      // The raw pointer is only compared, never followed, until a job in the running list is found
      // to match it.
      auto it =
          std::find_if(s.running.begin(), s.running.end(), [&](const auto& p) { return p.get() == raw; });
      if (it == s.running.end()) continue;
      std::shared_ptr<HttpJob> job = *it;
      s.running.erase(it);
      // Read before the handle is removed or released, since the message does not survive that.
      CURLcode code = msg->data.result;
      long status = 0;
      curl_easy_getinfo(job->easy, CURLINFO_RESPONSE_CODE, &status);
      job->reply.status = status;
      char* target = nullptr;
      // Stays null when the redirect names no location; such a reply then ends as Success with its
      // 3xx status.
      if (code == CURLE_OK && IsRedirectStatus(status))
        curl_easy_getinfo(job->easy, CURLINFO_REDIRECT_URL, &target);
      // Tested first, because curl reports the transfer stopped by OnBody as a plain write error,
      // which would hide the real reason.
      if (job->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        job->reply = TooLarge(status, job->maxBody);
      } else if (code != CURLE_OK) {
        job->reply.outcome = HttpOutcome::ConnectionError;
        job->reply.error = TransportErrorText(code);
      } else if (target) {
        // Like target, this text belongs to the easy handle and is gone after ReleaseCurl.
        char* from = nullptr;
        curl_easy_getinfo(job->easy, CURLINFO_EFFECTIVE_URL, &from);
        std::string refusal = RedirectRefusal(*job, from ? from : "", target);
        if (refusal.empty()) {
          std::string_view failed = Follow(s.multi, *job, target);
          if (failed.empty()) {
            // Back in the running list and not yet Ready, so the caller sees nothing of the step
            // but the progress going back to 0.
            s.running.push_back(job);
            continue;
          }
          refusal = std::string(failed);
        }
        // When a redirect is refused, the reply keeps the status, headers and body that came with
        // it.
        job->reply.outcome = HttpOutcome::ConnectionError;
        job->reply.error = std::move(refusal);
      } else if (status >= 400) {
        job->reply.outcome = HttpOutcome::ProtocolError;
        job->reply.error = ProtocolErrorText(status);
      } else {
        job->reply.outcome = HttpOutcome::Success;
        job->progress = 1.0f;
      }
      job->ReleaseCurl(s.multi);
      job->state = HttpJob::State::Ready;
      s.ready.push_back(job);
    }
  }

  // Delivery comes last, outside curl, so callbacks may use this client freely. Requests they send
  // are delivered in a later pump.
  std::vector<std::shared_ptr<HttpJob>> ready;
  // Swapped out first, so that callbacks can add to the ready list without disturbing this loop.
  ready.swap(s.ready);
  for (const auto& job : ready) {
    // An earlier callback in the same loop may have abandoned this job.
    if (job->state != HttpJob::State::Ready) continue;
    // Asked again here because the owner may have gone since the first check, which does not cover
    // file reads at all.
    if (job->owner && !job->owner()) {
      job->state = HttpJob::State::Abandoned;
      job->callbacks.clear();
      continue;
    }
    // Set before the callbacks run, so one that calls OnDone on the same job is answered directly
    // and not added to a list nobody reads again.
    job->state = HttpJob::State::Delivered;
    job->client = nullptr;
    std::vector<HttpCallback> callbacks;
    callbacks.swap(job->callbacks);
    for (const HttpCallback& cb : callbacks) {
      // Caught one by one, so a callback that throws a standard exception does not keep the others
      // from running.
      try {
        cb(job->reply);
      } catch (const std::exception& e) {
        Log::Exception(e);
      }
    }
  }
  s.pumping = false;
}

void Http::Wait(std::chrono::milliseconds limit) {
  // Returns at once when the next pump already has work, and also when nothing is running, so it
  // cannot serve as a plain delay. Otherwise it sleeps until a socket is ready or the limit
  // passes; curl may wake earlier for its own timers.
  if (!impl_->files.empty() || !impl_->ready.empty()) return;
  if (impl_->running.empty()) return;
  int fds = 0;
  curl_multi_poll(impl_->multi, nullptr, 0, static_cast<int>(std::max<long long>(0, limit.count())), &fds);
}

void Http::AbandonAll() {
  for (auto* list : {&impl_->running, &impl_->files, &impl_->ready}) {
    // Abandon erases from the list it is called for, so the loop goes over a copy, which also
    // keeps each job alive.
    std::vector<std::shared_ptr<HttpJob>> copy = *list;
    for (const auto& job : copy) Abandon(*job);
  }
}

std::size_t Http::InFlight() const {
  std::size_t n = impl_->running.size() + impl_->files.size();
  for (const auto& job : impl_->ready) {
    if (job->state == HttpJob::State::Ready) ++n;
  }
  return n;
}

// Ends the transfer now but leaves the callbacks to the next delivery, which hands them an aborted
// reply. A job that is already Ready keeps the reply it has.
void Http::Cancel(HttpJob& job) {
  if (job.state != HttpJob::State::Running) return;
  // Taken before the removals, which may drop the last other reference to the job.
  std::shared_ptr<HttpJob> keep = job.shared_from_this();
  job.ReleaseCurl(impl_->multi);
  impl_->Remove(impl_->running, job);
  impl_->Remove(impl_->files, job);
  job.reply = AbortedReply();
  job.cancelled = true;
  job.state = HttpJob::State::Ready;
  impl_->ready.push_back(std::move(keep));
}

// Ends the job without running its callbacks, and frees what they captured. The caller must hold a
// shared pointer, as the removals at the end may drop the lists' last one; Pump and AbandonAll use
// a copy, and a handle has its own.
void Http::Abandon(HttpJob& job) {
  if (job.state == HttpJob::State::Delivered || job.state == HttpJob::State::Abandoned) return;
  job.ReleaseCurl(impl_->multi);
  job.state = HttpJob::State::Abandoned;
  job.callbacks.clear();
  job.client = nullptr;
  // A reply that shows no error would look like a success to whoever still holds a handle, so it
  // becomes an aborted one. A failure already recorded is kept.
  if (job.reply.outcome == HttpOutcome::Success && !job.reply.error) job.reply = AbortedReply();
  impl_->Remove(impl_->running, job);
  impl_->Remove(impl_->files, job);
  impl_->Remove(impl_->ready, job);
}

}  // namespace platform
