/*
 * Runs view tests on the templates from the source tree: the fixture's constructor copies the JSON
 * files into the test's assets, registers a scene row for each, and swaps in a device that writes
 * to the fixture's own trace. All of this is done before the test body starts, so a test can show
 * a view at once.
 */
#pragma once
// The view fixture with the shipped templates of the log panel and the advertisement limit and
// loading views, and a device that also records clipboard and debugger calls.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "bridge/platform_util.h"
#include "reward/core/scene_type.h"
#include "reward/core/sdk_config.h"
#include "views_fixture.h"

namespace viewtest {

class RecordingDevice : public FakeDevice {
 public:
  explicit RecordingDevice(Trace& trace) : FakeDevice(trace), trace_(trace) {}
  void CopyToClipBoard(const std::string& content) override {
    clipboard = content;
    trace_.push_back("clipboard");
  }
  void ShowMediationDebugger() override { trace_.push_back("debugger"); }
  std::string clipboard;

 private:
  // Held by reference, so the trace must outlive the device; device calls land in it in the order
  // they happen.
  Trace& trace_;
};

class ShippedViewsTest : public ViewsTest {
 protected:
  ShippedViewsTest() {
    bridge::PlatformUtil::SetInstance(recording);
    const char* source = std::getenv("BG_SOURCE_DIR");
    // A path cannot be built from a null pointer, so an unset variable skips the copy here and
    // SetUp then fails the test.
    if (source) {
      for (const char* name : {"QnLog", "QnAdLimitView", "QnAdLoadView"}) {
        std::ifstream in(std::filesystem::path(source) / "assets/reward/views" /
                         (std::string(name) + ".json"));
        assets.Write(std::string("reward/views/") + name + ".json",
                     std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
      }
    }
    SceneRow(reward::SceneType::Log, "reward/views/QnLog", reward::ShowType::Top);
    SceneRow(reward::SceneType::AdLimit, "reward/views/QnAdLimitView", reward::ShowType::Top);
    SceneRow(reward::SceneType::AdLoad, "reward/views/QnAdLoadView", reward::ShowType::Top);
    reward::SDKConfig::Instance().loginConfig.topOnConfig = reward::TopOnConfig{};
    reward::SDKConfig::Instance().loginConfig.topOnConfig->nativeUnitId = "native-unit";
  }
  void SetUp() override { ASSERT_NE(std::getenv("BG_SOURCE_DIR"), nullptr) << "run through ctest"; }

  // Built after the base fixture, so trace already exists, and before the constructor body, which
  // installs it.
  std::shared_ptr<RecordingDevice> recording = std::make_shared<RecordingDevice>(trace);
};

}  // namespace viewtest
