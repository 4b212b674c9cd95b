#pragma once
// What the engine tells the game about the running application: the platform it runs on, whether
// the frame loop is running, and whether the application has the focus. The frame loop sets the
// playing flag while it runs; the window and the Java side's stand-in report focus changes.
#include <string_view>

namespace platform {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, IPhonePlayer, Android, WebGLPlayer };

std::string_view PlatformName(RuntimePlatform platform);

class Application {
 public:
  // Always the Linux desktop player here; tests may pretend otherwise.
  static RuntimePlatform Platform();
  static void SetPlatformForTests(RuntimePlatform platform);
  // Apple platforms (iOS and macOS) take their own branches in the game; this desktop never does.
  static bool IsApplePlatform();
  static bool IsMobilePlatform();

  static bool IsPlaying();
  static void SetPlaying(bool playing);

  static bool IsFocused();
  static void SetFocused(bool focused);

  // The frame rate the window build paces to (60 unless set).
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace platform
