#include "platform/core/process_state.h"

#include <exception>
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
  while (!entries.empty()) {
    Entry e = std::move(entries.back());
    entries.pop_back();
    try {
      if (e.reset) e.reset();
    } catch (const std::exception& ex) {
      Log::Exception(ex);
    }
  }
}

}  // namespace platform
