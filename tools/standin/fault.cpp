/*
 * Reads fault scripts from JSON, writes them back and hands out their steps one request at a time.
 * Each step goes through the same strict reader, and the first error rejects the whole script.
 * Handing out a step moves the script's position forward, and nothing here moves it back.
 */
#include "standin/fault.h"

namespace standin {
namespace {

// Returns false so that a check can report and leave in one statement; with a null error pointer
// the text is simply lost.
bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

// Members are stored as they are read, so on false the step may be half filled; FromJson then
// discards it.
bool ReadStep(const nlohmann::json& j, FaultStep& step, std::string* error) {
  if (!j.is_object()) return Fail(error, "a fault step must be an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const nlohmann::json& v = it.value();
    if (key == "times") {
      if (!v.is_number_integer() || v.get<int>() < 0) return Fail(error, "times must be a whole number >= 0");
      step.times = v.get<int>();
    } else if (key == "status") {
      if (!v.is_number_integer() || v.get<int>() < 100 || v.get<int>() > 599) {
        return Fail(error, "status must be an HTTP status from 100 to 599");
      }
      step.status = v.get<int>();
    } else if (key == "body") {
      step.body = v.is_string() ? v.get<std::string>() : v.dump();
    } else if (key == "delayMs" || key == "stallMs") {
      if (!v.is_number_integer() || v.get<int>() < 0)
        return Fail(error, key + " must be a whole number >= 0");
      (key == "delayMs" ? step.delay : step.stall) = std::chrono::milliseconds(v.get<int>());
    } else if (key == "hang" || key == "malformed") {
      if (!v.is_boolean()) return Fail(error, key + " must be true or false");
      (key == "hang" ? step.hang : step.malformed) = v.get<bool>();
    } else if (key == "drop") {
      if (!v.is_array()) return Fail(error, "drop must be a list of member paths");
      for (const auto& m : v) {
        if (!m.is_string() || m.get<std::string>().empty()) return Fail(error, "drop entries must be texts");
        step.drop.push_back(m.get<std::string>());
      }
    } else {
      return Fail(error, "unknown fault member: " + key);
    }
  }
  return true;
}

}  // namespace

// Leaves out members that hold their defaults. ReadStep keeps the same defaults for missing
// members, so the result reads back as an equal step.
nlohmann::json FaultStep::ToJson() const {
  nlohmann::json j = nlohmann::json::object();
  if (times) j["times"] = times;
  if (status) j["status"] = *status;
  if (body) j["body"] = *body;
  if (delay.count()) j["delayMs"] = delay.count();
  if (hang) j["hang"] = true;
  if (malformed) j["malformed"] = true;
  if (!drop.empty()) j["drop"] = drop;
  if (stall.count()) j["stallMs"] = stall.count();
  return j;
}

// A single object becomes a script of one step; an empty list becomes a script that is used up
// from the start.
std::optional<FaultScript> FaultScript::FromJson(const nlohmann::json& json, std::string* error) {
  std::vector<FaultStep> steps;
  if (json.is_array()) {
    for (const auto& s : json) {
      FaultStep step;
      if (!ReadStep(s, step, error)) return std::nullopt;
      steps.push_back(std::move(step));
    }
  } else {
    FaultStep step;
    if (!ReadStep(json, step, error)) return std::nullopt;
    steps.push_back(std::move(step));
  }
  return FaultScript(std::move(steps));
}

nlohmann::json FaultScript::ToJson() const {
  nlohmann::json j = nlohmann::json::array();
  for (const FaultStep& s : steps_) j.push_back(s.ToJson());
  return j;
}

std::optional<FaultStep> FaultScript::Next() {
  if (index_ >= steps_.size()) return std::nullopt;
  FaultStep step = steps_[index_];
  // With times 2 the first call leaves the count at 1, and the second reaches 2 and moves on to
  // the next step. With times 0 the count is never touched and the index stays, so steps after it
  // are never reached. The step was copied above, so the last use still returns it.
  if (step.times > 0 && ++usedInStep_ >= step.times) {
    ++index_;
    usedInStep_ = 0;
  }
  return step;
}

}  // namespace standin
