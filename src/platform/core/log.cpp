/*
 * Sends each log message to stderr, when echo is on, and then to the subscribers. The level
 * helpers funnel into Write, which builds one record and hands it to a snapshot of the subscriber
 * list, kept in one process-wide state. LogCapture is itself a subscriber that stores what it
 * receives, and two text helpers star out sensitive values.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>

namespace platform {
namespace {

struct Subscriber {
  LogToken token;
  std::function<void(const LogRecord&)> handler;
};

struct LogState {
  std::vector<Subscriber> subscribers;
  LogToken next = 1;
  bool echo = true;
  int depth = 0;  // guards against a subscriber that logs in turn
};

// Built on first use, so logging from another static object's constructor finds the state ready.
LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogType type) {
  switch (type) {
    case LogType::Error:
      return "error";
    case LogType::Assert:
      return "assert";
    case LogType::Warning:
      return "warning";
    case LogType::Log:
      return "log";
    case LogType::Exception:
      return "exception";
  }
  return "log";
}

}  // namespace

void Log::Write(LogType type, std::string_view message) {
  LogState& s = State();
  if (s.echo) {
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(type), static_cast<int>(message.size()), message.data());
  }
  // A handler that logs re-enters Write. Depths 0 to 4 are delivered, so the sixth message of such
  // a chain is echoed but goes no further, which ends the recursion.
  if (s.depth > 4) return;
  ++s.depth;
  LogRecord record{type, std::string(message), {}};
  // Copy so that a subscriber may unsubscribe (itself or others) while being called.
  std::vector<Subscriber> subs = s.subscribers;
  for (const Subscriber& sub : subs) {
    // The snapshot may hold a handler removed during this call: if handler 1 unsubscribes 2, token
    // 2 is gone from the live list and is skipped. One added meanwhile waits for the next message.
    bool still = std::any_of(s.subscribers.begin(), s.subscribers.end(),
                             [&](const Subscriber& x) { return x.token == sub.token; });
    if (!still) continue;
    try {
      sub.handler(record);
    } catch (...) {
      // A failing subscriber must not take the log down with it.
    }
  }
  --s.depth;
}

void Log::Info(std::string_view m) {
  Write(LogType::Log, m);
}
void Log::Warning(std::string_view m) {
  Write(LogType::Warning, m);
}
void Log::Error(std::string_view m) {
  Write(LogType::Error, m);
}
void Log::Assert(std::string_view m) {
  Write(LogType::Assert, m);
}
void Log::Exception(const std::exception& e) {
  Write(LogType::Exception, e.what());
}
void Log::Exception(std::string_view what) {
  Write(LogType::Exception, what);
}

LogToken Log::Subscribe(std::function<void(const LogRecord&)> handler) {
  LogState& s = State();
  // Tokens count up from 1 and are not reused, so an old token can't remove a later subscriber.
  LogToken t = s.next++;
  s.subscribers.push_back({t, std::move(handler)});
  return t;
}

void Log::Unsubscribe(LogToken token) {
  auto& subs = State().subscribers;
  subs.erase(std::remove_if(subs.begin(), subs.end(), [&](const Subscriber& x) { return x.token == token; }),
             subs.end());
}

void Log::SetEchoToStderr(bool on) {
  State().echo = on;
}
bool Log::EchoToStderr() {
  return State().echo;
}

std::string Redact(std::string_view text, const std::vector<std::string>& secrets) {
  std::string out(text);
  for (const std::string& secret : secrets) {
    if (secret.empty()) continue;
    std::size_t pos = 0;
    while ((pos = out.find(secret, pos)) != std::string::npos) {
      out.replace(pos, secret.size(), "***");
      // Steps over the three stars just written; otherwise a secret made of stars would match its
      // own replacement forever.
      pos += 3;
    }
  }
  return out;
}

std::string MaskSecret(std::string_view secret, std::size_t keep) {
  // Too short to keep both ends apart: with keep 2, abcd becomes all stars, while abcdef becomes
  // ab**ef.
  if (secret.size() <= keep * 2) return std::string(secret.size(), '*');
  std::string out(secret);
  std::fill(out.begin() + static_cast<long>(keep), out.end() - static_cast<long>(keep), '*');
  return out;
}

LogCapture::LogCapture() {
  // The handler holds this object's address, so the destructor must unsubscribe before the object
  // goes away.
  token_ = Log::Subscribe([this](const LogRecord& r) { records_.push_back(r); });
}
LogCapture::~LogCapture() {
  Log::Unsubscribe(token_);
}

std::size_t LogCapture::Count(LogType type) const {
  return static_cast<std::size_t>(
      std::count_if(records_.begin(), records_.end(), [&](const LogRecord& r) { return r.type == type; }));
}

std::size_t LogCapture::Count(LogType type, std::string_view contains) const {
  return static_cast<std::size_t>(std::count_if(records_.begin(), records_.end(), [&](const LogRecord& r) {
    return r.type == type && r.message.find(contains) != std::string::npos;
  }));
}

bool LogCapture::Contains(std::string_view text) const {
  return std::any_of(records_.begin(), records_.end(),
                     [&](const LogRecord& r) { return r.message.find(text) != std::string::npos; });
}

}  // namespace platform
