#pragma once
// Opening an address in the desktop's browser. Only well-formed http and https addresses are
// accepted; anything else is logged and dropped. Accepted ones start `xdg-open` directly through
// posix_spawn (never a shell), or are only recorded when recording is on (tests, headless runs).
//
// The accepted character set is narrower than what RFC 3986 allows: xdg-open is itself a shell
// script, so quotes, `$`, backslashes, backticks, pipes, angle brackets, braces, `^`, spaces and
// anything non-ASCII are refused, and so are user names in the authority (`user@host`), which
// serve mostly to disguise the real host.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class UrlOpener {
 public:
  // Returns whether the address was accepted (launched or recorded).
  static bool Open(std::string_view url);
  static bool IsAcceptable(std::string_view url);

  static void SetRecording(bool on);
  static bool Recording();
  static std::vector<std::string> Recorded();
  static void ClearRecorded();

  // Replaces the launcher that runs accepted addresses when not recording; an empty function
  // restores xdg-open. The launcher returns whether the start succeeded.
  static void SetLauncher(std::function<bool(const std::string&)> launcher);
};

}  // namespace platform
