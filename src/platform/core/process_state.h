#pragma once
// Process-wide state that must start fresh: each static facade registers how to forget its state
// the first time it is used, and ResetAll forgets everything (tests do this around every case).
// Resets run newest first, so state built on other state is dropped before what it stands on.
#include <functional>

namespace platform {

class ProcessState {
 public:
  // Registers `reset` under `key` (usually the address of the state); a key already registered is
  // not registered twice. Main thread only.
  static void OnReset(const void* key, std::function<void()> reset);
  // Runs every registered reset once, newest first, and forgets them; state used again registers
  // anew. A reset that registers further state is run in the same pass.
  static void ResetAll();
  static bool IsRegistered(const void* key);
  // For plain static fields that have no first use to hook: `reset` runs at every ResetAll, after
  // the rest, and stays registered. Call it from a static initialiser.
  static void OnEveryReset(const void* key, std::function<void()> reset);
};

}  // namespace platform
