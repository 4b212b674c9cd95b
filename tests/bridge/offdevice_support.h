/*
 * Gives each test a PlatformUtilDefault whose store, host and clocks belong to the fixture, and
 * takes the clock and the store away again afterwards. The local and the synced clock are
 * separate: AdvanceLocal moves only the local one.
 */
#pragma once
// A fresh engine, settings store in a temporary folder, host object and bridge links for the
// off-device implementation, with a hand-set local clock.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bridge/bridge_host.h"
#include "bridge/offdevice/platform_util_default.h"
#include "bridge/ports.h"
#include "platform/core/scene.h"
#include "platform/data/settings.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace bridge {

class OffDeviceTest : public testsupport::EngineTest {
 protected:
  OffDeviceTest() {
    platform::Settings::SetCurrent(std::make_shared<platform::Settings>(dir / "settings.db"));
    host = platform::GameObject::Create("SDKGaming")->AddComponent<platform::Component>();
    ports::Host.Set([this] { return host; });
    ports::NowMs.Set([this] { return syncedMs; });
    PlatformUtilDefault::SetLocalClock([this] { return localNow; });
  }
  ~OffDeviceTest() override {
    // The clock's lambda captures this fixture, so it must not outlive it.
    PlatformUtilDefault::SetLocalClock({});
    // Lets go of the store while its folder still exists, as `dir` is removed only after this
    // body.
    platform::Settings::SetCurrent(nullptr);
  }

  platform::Settings& Store() { return platform::Settings::Current(); }
  // Keeps a reference, so `into` must outlive every callback.
  TextAction Recorder(std::vector<std::string>& into) {
    return [&into](const std::string& s) { into.push_back(s); };
  }
  void AdvanceLocal(double seconds) {
    localNow += std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(seconds));
  }

  testsupport::ScopedTempDir dir;
  platform::Component* host = nullptr;
  // 20000 whole days after the epoch, which is midnight UTC.
  std::chrono::system_clock::time_point localNow =
      std::chrono::system_clock::time_point(std::chrono::hours(24 * 20000));
  std::int64_t syncedMs = 1'767'225'600'000;  // 2026-01-01 00:00 UTC
  PlatformUtilDefault util;
};

}  // namespace bridge
