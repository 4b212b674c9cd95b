#pragma once
// Sets (or, with a null value, unsets) an environment variable for the scope and restores it after.
// A change of TZ is applied to libc's zone at once, and again when restored.
#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

namespace testsupport {

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = ::getenv(name)) old_ = old;
    Apply(value);
  }
  ~ScopedEnv() { Apply(old_ ? old_->c_str() : nullptr); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Apply(const char* value) {
    if (value) {
      ::setenv(name_.c_str(), value, 1);
    } else {
      ::unsetenv(name_.c_str());
    }
    if (name_ == "TZ") ::tzset();
  }
  std::string name_;
  std::optional<std::string> old_;
};

// The time zone for the scope.
class ScopedTz : public ScopedEnv {
 public:
  explicit ScopedTz(const char* zone) : ScopedEnv("TZ", zone) {}
};

}  // namespace testsupport
