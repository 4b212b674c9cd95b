/*
 * Keeps two lists of reset callbacks, both searched by key to refuse duplicates. ResetAll empties
 * the first from the back, then runs the permanent ones in the order they were registered and
 * keeps them.
 */
#include "platform/core/process_state.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace platform {
namespace {

struct Entry {
  const void* key;
  std::function<void()> reset;
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

std::vector<Entry>& Permanent() {
  static std::vector<Entry> entries;
  return entries;
}

void Run(const Entry& e) {
  try {
    // An empty function is skipped, and a standard exception is logged so that the resets after it
    // still run.
    if (e.reset) e.reset();
  } catch (const std::exception& ex) {
    Log::Exception(ex);
  }
}

}  // namespace

void ProcessState::OnReset(const void* key, std::function<void()> reset) {
  if (IsRegistered(key)) return;
  Entries().push_back({key, std::move(reset)});
}

bool ProcessState::IsRegistered(const void* key) {
  for (const auto& e : Entries()) {
    if (e.key == key) return true;
  }
  return false;
}

void ProcessState::ResetAll() {
  auto& entries = Entries();
  // Two resets that keep registering each other would never end: stop and say so.
  constexpr int kMaxRuns = 100000;
  int runs = 0;
  while (!entries.empty()) {
    if (++runs > kMaxRuns) {
      Log::Error("ProcessState: resets keep registering each other; " + std::to_string(entries.size()) +
                 " left");
      entries.clear();
      break;
    }
    // Taken out of the list before it runs, so the reset may register new state, even under its
    // own key, while the vector grows.
    Entry e = std::move(entries.back());
    entries.pop_back();
    Run(e);
  }
  for (const Entry& e : Permanent()) Run(e);
}

void ProcessState::OnEveryReset(const void* key, std::function<void()> reset) {
  for (const auto& e : Permanent()) {
    if (e.key == key) return;
  }
  Permanent().push_back({key, std::move(reset)});
}

}  // namespace platform
