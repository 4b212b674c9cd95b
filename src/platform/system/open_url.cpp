/*
 * Checks an address against a narrow http/https grammar and passes an accepted one to the
 * recorder, an injected launcher or xdg-open. Open first collects finished children, then runs
 * IsAcceptable, which splits the text into scheme, host, port and tail and has each piece checked
 * in turn. The settings, the recorded list and the pids of started children share one
 * function-local state. No lock guards that state here, so callers on several threads have to
 * order their calls.
 */
#include "platform/system/open_url.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/text/ascii.h"

// POSIX leaves this declaration to the program; it is handed to the child so that xdg-open runs
// with the same environment.
extern char** environ;

namespace platform {
namespace {

struct OpenUrlState {
  bool recording = false;
  std::vector<std::string> recorded;
  std::function<bool(const std::string&)> launcher;
  // Pids of started children that have not been collected yet; an entry leaves only through
  // ReapChildren.
  std::vector<pid_t> children;
};

OpenUrlState& State() {
  static OpenUrlState state;
  static ResetOnUse reset;
  // The children stay: they are still reaped.
  reset.Use([] {
    state.recording = false;
    state.recorded.clear();
    state.launcher = nullptr;
  });
  return state;
}

constexpr std::size_t kMaxLength = 8192;

bool IsAlnum(char c) {
  // Passing a negative char to isalnum is undefined behaviour, so bytes from 0x80 up are made
  // unsigned first.
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}
bool IsHex(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Characters allowed after the authority: RFC 3986 unreserved and most delimiters, without the ones
// that mean something to a shell script.
bool IsPathChar(char c) {
  return IsAlnum(c) || std::strchr("-._~:/?#@!&()*+,;=%", c) != nullptr;
}

// Accepts a bracketed IPv6 literal or a dotted name; 253 and 63 are the DNS limits for a name and
// a label. For a literal only the shape is checked: "[::1]" passes, "[12]" fails for want of a
// colon.
bool ValidHost(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  if (host.front() == '[') {
    if (host.size() < 4 || host.back() != ']') return false;
    std::string_view inner = host.substr(1, host.size() - 2);
    return std::all_of(inner.begin(), inner.end(), [](char c) { return IsHex(c) || c == ':' || c == '.'; }) &&
           inner.find(':') != std::string_view::npos;
  }
  std::size_t start = 0;
  // The bound includes size() so that a final dot yields an empty last label: "example.com." is
  // refused just like "a..b".
  while (start <= host.size()) {
    std::size_t dot = host.find('.', start);
    std::string_view label =
        host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    if (!std::all_of(label.begin(), label.end(), [](char c) { return IsAlnum(c) || c == '-'; })) return false;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return true;
}

bool ValidPort(std::string_view port) {
  if (port.empty() || port.size() > 5) return false;
  if (!std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  // At most five digits reach stoi, so the value is 99999 or less and the conversion cannot throw.
  int value = std::stoi(std::string(port));
  return value >= 1 && value <= 65535;
}

// Makes a refused address fit for one log line: control and non-ASCII bytes become '?', and the
// text is cut after 120 bytes.
std::string Printable(std::string_view url) {
  std::string out;
  for (char c : url.substr(0, 120)) {
    out += (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F) ? c : '?';
  }
  if (url.size() > 120) out += "...";
  return out;
}

void ReapChildren() {
  auto& children = State().children;
  children.erase(std::remove_if(children.begin(), children.end(),
                                [](pid_t pid) {
                                  int status = 0;
                                  // WNOHANG gives 0 while the child still runs, which keeps its
                                  // entry. Its pid (finished) or -1 (nothing to wait for) drops
                                  // it.
                                  return waitpid(pid, &status, WNOHANG) != 0;
                                }),
                 children.end());
}

// True means that the process was started, not that a browser opened. The address travels as a
// single argv element, so no word splitting happens on the way to the program.
bool SpawnXdgOpen(const std::string& url) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::string program = "xdg-open";
  std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    // posix_spawnp returns the error number itself, hence strerror(rc) and not errno.
    Log::Warning(std::string("OpenURL: could not start xdg-open: ") + std::strerror(rc));
    return false;
  }
  State().children.push_back(pid);
  return true;
}

std::string HostPart(std::string_view url) {
  std::size_t start = url.find("://") + 3;
  std::size_t end = url.find_first_of("/?#", start);
  return std::string(url.substr(0, end));
}

}  // namespace

bool UrlOpener::IsAcceptable(std::string_view url) {
  if (url.empty() || url.size() > kMaxLength) return false;
  std::size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos) return false;
  std::string scheme = text::ToLowerAscii(url.substr(0, schemeEnd));
  if (scheme != "http" && scheme != "https") return false;

  std::string_view rest = url.substr(schemeEnd + 3);
  std::size_t authorityEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, authorityEnd);
  std::string_view tail =
      authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);

  if (authority.find('@') != std::string_view::npos) return false;
  std::string_view host = authority;
  std::string_view port;
  std::size_t colon = authority.rfind(':');
  // A colon with "]" after it belongs to an IPv6 literal. "[::1]" therefore has no port, while
  // "[::1]:8080" splits into "[::1]" and "8080".
  if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
    if (!ValidPort(port)) return false;
  }
  if (!ValidHost(host)) return false;

  bool seenFragment = false;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    char c = tail[i];
    if (!IsPathChar(c)) return false;
    if (c == '%') {
      // An escape needs two more characters: a tail ending in "%4" is refused before tail[i + 2]
      // is read.
      if (i + 2 >= tail.size()) return false;
      if (!IsHex(tail[i + 1]) || !IsHex(tail[i + 2])) return false;
      i += 2;
    } else if (c == '#') {
      if (seenFragment) return false;
      seenFragment = true;
    }
  }
  return true;
}

bool UrlOpener::Open(std::string_view url) {
  // Children are collected only here, so one that has exited stays a zombie until the next call.
  ReapChildren();
  if (!IsAcceptable(url)) {
    Log::Warning("OpenURL: refused an address that is not a well-formed http or https address: " +
                 Printable(url));
    return false;
  }
  OpenUrlState& s = State();
  std::string text(url);
  if (s.recording) {
    s.recorded.push_back(text);
    Log::Info("OpenURL (recorded): " + HostPart(text));
    return true;
  }
  Log::Info("OpenURL: " + HostPart(text));
  return s.launcher ? s.launcher(text) : SpawnXdgOpen(text);
}

void UrlOpener::SetRecording(bool on) {
  State().recording = on;
}
bool UrlOpener::Recording() {
  return State().recording;
}
std::vector<std::string> UrlOpener::Recorded() {
  return State().recorded;
}
void UrlOpener::ClearRecorded() {
  State().recorded.clear();
}
void UrlOpener::SetLauncher(std::function<bool(const std::string&)> launcher) {
  State().launcher = std::move(launcher);
}

}  // namespace platform
