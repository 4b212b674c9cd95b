#pragma once
// Haptic feedback behind an interface, and the process-wide current backend. The phone build's
// vibrator is not available here: the desktop backend logs each request, the recording backend keeps
// them for tests. Non-positive durations request nothing.
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  HapticsBackend() = default;
  HapticsBackend(const HapticsBackend&) = delete;
  HapticsBackend& operator=(const HapticsBackend&) = delete;

  virtual void Setup() = 0;
  virtual void Release() = 0;
  virtual void Vibrate(int milliseconds) = 0;
  virtual void LightImpact() = 0;
};

class LoggingHaptics : public HapticsBackend {
 public:
  void Setup() override;
  void Release() override;
  void Vibrate(int milliseconds) override;
  void LightImpact() override;
};

class RecordingHaptics : public HapticsBackend {
 public:
  enum class Kind { Setup, Release, Vibrate, LightImpact };
  struct Event {
    Kind kind = Kind::Vibrate;
    int milliseconds = 0;  // Vibrate only

    friend bool operator==(const Event&, const Event&) = default;
  };

  void Setup() override { events_.push_back({Kind::Setup, 0}); }
  void Release() override { events_.push_back({Kind::Release, 0}); }
  void Vibrate(int milliseconds) override;
  void LightImpact() override { events_.push_back({Kind::LightImpact, 0}); }

  const std::vector<Event>& Events() const { return events_; }
  void Clear() { events_.clear(); }

 private:
  std::vector<Event> events_;
};

// A logging backend until one is set.
HapticsBackend& CurrentHaptics();
// Installs a backend (null restores a fresh logging one) and returns the previous one (null when
// none was in use yet).
std::unique_ptr<HapticsBackend> SetCurrentHaptics(std::unique_ptr<HapticsBackend> backend);

}  // namespace platform
