#pragma once
// Fault scripts: what the stand-in does to the requests of one path instead of (or on top of) the
// normal reply. A script is a list of steps taken in order; each step covers `times` requests
// (0 = every request from then on), and once the steps are used up the path is served normally.
//
// JSON form (the control endpoint and data files use it), one step or a list of steps:
//   {"times": 2, "status": 500, "body": "down"}   two replies of 500 with that body
//   {"delayMs": 300}                              the normal reply, 300 ms late
//   {"hang": true}                                no reply until released (or the server stops)
//   {"malformed": true}                           the normal body cut so it no longer parses
//   {"drop": ["data.balance", "msg"]}             members removed from the JSON reply
//   {"stallMs": 200}                              half the body, a pause, then the rest
//   {"status": 404}                               the normal body with another status
// A "body" that is a JSON object or list is sent as its JSON text. Members combine: delay and hang
// happen first, then the reply is made (status, body), then members are dropped, then it is cut.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace standin {

struct FaultStep {
  int times = 0;
  std::optional<int> status{};
  std::optional<std::string> body{};
  std::chrono::milliseconds delay{0};
  bool hang = false;
  bool malformed = false;
  std::vector<std::string> drop{};
  std::chrono::milliseconds stall{0};

  nlohmann::json ToJson() const;
};

class FaultScript {
 public:
  FaultScript() = default;
  explicit FaultScript(std::vector<FaultStep> steps) : steps_(std::move(steps)) {}

  // Reads the JSON form; a member of the wrong type or an unknown member is an error (so a typo in
  // a test's script does not silently do nothing).
  static std::optional<FaultScript> FromJson(const nlohmann::json& json, std::string* error = nullptr);
  nlohmann::json ToJson() const;

  // The step that applies to the next request, consuming one use of it; nullopt once used up.
  std::optional<FaultStep> Next();
  bool UsedUp() const { return index_ >= steps_.size(); }

 private:
  std::vector<FaultStep> steps_;
  std::size_t index_ = 0;
  int usedInStep_ = 0;
};

}  // namespace standin
