/*
 * Keeps the platform, playing and focus flags in one static state, and passes the target frame
 * rate straight through to the current engine's clock.
 */
#include "platform/system/application.h"

#include "platform/core/engine.h"
#include "platform/core/process_wide.h"

namespace platform {
namespace {

struct AppState {
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  bool playing = false;
  bool focused = true;
};

// The accessors come through here on each call, so the reset hook runs before a value is read or
// written.
AppState& State() {
  static AppState state;
  static ResetOnUse reset;
  reset.Use([] { state = AppState{}; });
  return state;
}

}  // namespace

std::string_view PlatformName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::LinuxPlayer:
      return "LinuxPlayer";
    case RuntimePlatform::WindowsPlayer:
      return "WindowsPlayer";
    case RuntimePlatform::OSXPlayer:
      return "OSXPlayer";
    case RuntimePlatform::IPhonePlayer:
      return "IPhonePlayer";
    case RuntimePlatform::Android:
      return "Android";
    case RuntimePlatform::WebGLPlayer:
      return "WebGLPlayer";
  }
  // Reached only by a value outside the enum; it gets the name of the default platform.
  return "LinuxPlayer";
}

RuntimePlatform Application::Platform() {
  return State().platform;
}
void Application::SetPlatformForTests(RuntimePlatform platform) {
  State().platform = platform;
}

bool Application::IsApplePlatform() {
  RuntimePlatform p = State().platform;
  return p == RuntimePlatform::IPhonePlayer || p == RuntimePlatform::OSXPlayer;
}

bool Application::IsMobilePlatform() {
  RuntimePlatform p = State().platform;
  return p == RuntimePlatform::IPhonePlayer || p == RuntimePlatform::Android;
}

bool Application::IsPlaying() {
  return State().playing;
}
void Application::SetPlaying(bool playing) {
  State().playing = playing;
}
bool Application::IsFocused() {
  return State().focused;
}
void Application::SetFocused(bool focused) {
  State().focused = focused;
}

// The value lives in the engine, so 60 is the answer while there is none.
int Application::TargetFrameRate() {
  return Engine::HasCurrent() ? Engine::Current().time().targetFrameRate : 60;
}

// Without a current engine the value is dropped: setting 30 then still reads back as 60.
void Application::SetTargetFrameRate(int fps) {
  if (Engine::HasCurrent()) Engine::Current().time().targetFrameRate = fps;
}

}  // namespace platform
