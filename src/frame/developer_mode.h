#pragma once
// Whether the program runs its developer entry (the --devtools switch): developer keys answer only
// then. Set once by the start-up; off in a fresh process state.
namespace frame {

class DeveloperMode {
 public:
  static bool Enabled();
  static void SetEnabled(bool enabled);
};

}  // namespace frame
