/*
 * Keeps one process-wide table from method name to a list of entries, each pairing a class test
 * with a type-erased caller. Has and Call both go through Lookup, so they agree on which entry a
 * component gets.
 */
#include "platform/core/methods.h"

#include <exception>

#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace platform {
namespace {

struct Entry {
  bool (*matches)(const Component&);
  std::function<void(Component&, const std::string*)> call;
  bool takesArg;
};

std::unordered_map<std::string, std::vector<Entry>>& Table() {
  static std::unordered_map<std::string, std::vector<Entry>> table;
  return table;
}

const Entry* Lookup(const Component& c, std::string_view name) {
  auto& t = Table();
  auto it = t.find(std::string(name));
  if (it == t.end()) return nullptr;
  // The last registration wins for a class that re-registers a name its base registered.
  for (auto e = it->second.rbegin(); e != it->second.rend(); ++e) {
    // The pointer leads into the vector, so it holds only until the next Add under the same name.
    if (e->matches(c)) return &*e;
  }
  return nullptr;
}

}  // namespace

void Methods::Add(std::string name, bool (*matches)(const Component&), Caller call, bool takesArg) {
  Table()[std::move(name)].push_back(Entry{matches, std::move(call), takesArg});
}

bool Methods::Has(const Component& c, std::string_view name) {
  return Lookup(c, name) != nullptr;
}

bool Methods::Call(Component& c, std::string_view name, const std::string* arg) {
  const Entry* e = Lookup(c, name);
  if (!e) return false;
  try {
    e->call(c, arg);
  } catch (const std::exception& ex) {
    Log::Exception(ex);
  } catch (...) {
    Log::Exception(std::string_view("unknown exception"));
  }
  // True means a method was found, even when it threw and the exception was logged.
  return true;
}

}  // namespace platform
