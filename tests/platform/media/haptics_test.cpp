/*
 * Checks two haptics backends: one that records requests as events and one that writes them to the
 * log, which the test reads back through a capture. The last test swaps the shared current backend
 * and finally puts the default back, so later tests do not find the recorder installed.
 */
#include "platform/media/haptics.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace platform {
namespace {

using Kind = RecordingHaptics::Kind;

TEST(MediaHaptics, RecordingKeepsRequestsInOrder) {
  RecordingHaptics haptics;
  haptics.Setup();
  haptics.Vibrate(40);
  haptics.Vibrate(0);
  haptics.Vibrate(-5);
  haptics.LightImpact();
  haptics.Release();
  // Four events from six calls: the durations 0 and -5 leave no entry, and requests without a
  // duration carry 0.
  const std::vector<RecordingHaptics::Event> expected = {
      {Kind::Setup, 0}, {Kind::Vibrate, 40}, {Kind::LightImpact, 0}, {Kind::Release, 0}};
  EXPECT_EQ(haptics.Events(), expected);
  haptics.Clear();
  EXPECT_TRUE(haptics.Events().empty());
}

TEST(MediaHaptics, DesktopLogsEachRequest) {
  Log::SetEchoToStderr(false);
  LogCapture capture;
  LoggingHaptics haptics;
  haptics.Vibrate(120);
  haptics.Vibrate(0);
  haptics.LightImpact();
  EXPECT_EQ(capture.Count(LogType::Log, "vibrate 120 ms"), 1u);
  EXPECT_EQ(capture.Count(LogType::Log, "vibrate"), 1u);
  EXPECT_EQ(capture.Count(LogType::Log, "light impact"), 1u);
}

TEST(MediaHaptics, CurrentBackendCanBeReplaced) {
  Log::SetEchoToStderr(false);
  CurrentHaptics().LightImpact();  // the default comes into being on first use
  auto recording = std::make_unique<RecordingHaptics>();
  // Ownership moves away on the next line, so this pointer is good only until the recorder is
  // replaced below.
  RecordingHaptics* raw = recording.get();
  std::unique_ptr<HapticsBackend> previous = SetCurrentHaptics(std::move(recording));
  ASSERT_NE(previous, nullptr);
  EXPECT_NE(dynamic_cast<LoggingHaptics*>(previous.get()), nullptr) << "the desktop default logs";
  CurrentHaptics().Vibrate(15);
  ASSERT_EQ(raw->Events().size(), 1u);
  EXPECT_EQ(raw->Events()[0].milliseconds, 15);
  SetCurrentHaptics(nullptr);
  EXPECT_NE(dynamic_cast<LoggingHaptics*>(&CurrentHaptics()), nullptr);
}

}  // namespace
}  // namespace platform
