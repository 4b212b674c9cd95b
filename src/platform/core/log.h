#pragma once
// Engine log: three levels to stderr and to subscribers. Records carry the engine's log type, the
// message and a stack-trace text (empty here: no unwinder is linked).
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogType { Error, Assert, Warning, Log, Exception };

struct LogRecord {
  LogType type = LogType::Log;
  std::string message;
  std::string stackTrace;
};

using LogToken = std::uint64_t;

class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Assert(std::string_view message);
  // An exception caught at a call boundary (lifecycle call, handler, task, tween): logged with its what().
  static void Exception(const std::exception& e);
  static void Exception(std::string_view what);
  static void Write(LogType type, std::string_view message);

  // Subscribers are called in registration order; one may unsubscribe itself or others while called.
  static LogToken Subscribe(std::function<void(const LogRecord&)> handler);
  static void Unsubscribe(LogToken token);

  // stderr output on or off (tests turn it off to keep their output short; subscribers still run).
  static void SetEchoToStderr(bool on);
  static bool EchoToStderr();
};

// Replaces every occurrence of each secret with "***". Empty secrets are ignored.
std::string Redact(std::string_view text, const std::vector<std::string>& secrets);
// Keeps the first and last `keep` characters of a secret and stars the rest, for showing that a
// value is present without showing it.
std::string MaskSecret(std::string_view secret, std::size_t keep = 2);

// Collects log records while alive; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogRecord>& Records() const { return records_; }
  std::size_t Count(LogType type) const;
  // Records of the type whose message contains the text.
  std::size_t Count(LogType type, std::string_view contains) const;
  bool Contains(std::string_view text) const;
  void Clear() { records_.clear(); }

 private:
  std::vector<LogRecord> records_;
  LogToken token_ = 0;
};

}  // namespace platform
