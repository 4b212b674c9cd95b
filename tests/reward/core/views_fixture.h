/*
 * Backs the view tests with throwaway assets and a single shared trace. A test adds rows through
 * SceneRow, CommonRow or ExtendsRow; these rewrite the JSON tables and drop what was cached, so
 * views opened afterwards through Manager() see the new rows. Listeners, the fake device and the
 * probe inside the templates push lines into the same vector, so a test can check the order of
 * events across all three sources. They refer to that vector without owning it, which makes the
 * order of construction and teardown in ViewsTest matter.
 */
#pragma once
// The reward views on a fresh engine with the UI: temporary assets with the three view tables and
// small templates (good ones, one without its view component, one without a root canvas), the
// scene's QnSDKUI with QnUICamera and QnUIRoot, the sorting layers Default and Reward, a fake wall
// clock, a recording listener and a fake device that writes the banner, native and report calls
// into the same trace.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bridge/offdevice/platform_util_default.h"
#include "bridge/platform_util.h"
#include "platform/core/scene.h"
#include "platform/data/date_time.h"
#include "platform/data/files.h"
#include "platform/data/json.h"
#include "platform/data/resources.h"
#include "platform/data/settings.h"
#include "platform/data/template.h"
#include "platform/input/input_install.h"
#include "platform/platform.h"
#include "platform/render/camera.h"
#include "platform/render/render.h"
#include "platform/system/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui.h"
#include "reward/core/ad_model.h"
#include "reward/core/install.h"
#include "reward/core/scene_type.h"
#include "reward/core/sdk_common_res_config.h"
#include "reward/core/sdk_extends_res_config.h"
#include "reward/core/sdk_res_config.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/core/sdk_view_life_listener.h"
#include "support/engine_fixture.h"
#include "support/standin_fixture.h"
#include "support/temp_dir.h"

namespace viewtest {

// A file of the shipped assets.
inline std::filesystem::path Shipped(const std::string& path) {
  // Points into the source tree, while Files is set to the temporary directory; a test that wants
  // a shipped file has to copy it across first.
  return bgtest::SourceDir() / "assets" / path;
}

using Trace = std::vector<std::string>;

// Writes "<tag> OnShow", "<tag> OnFail <message>", ... into a trace.
class RecordingListener : public reward::SDKViewLifeListener {
 public:
  // Keeps a reference to the trace but its own copy of the tag, so the trace has to outlive the
  // listener.
  RecordingListener(Trace& trace, std::string tag) : trace_(trace), tag_(std::move(tag)) {}
  void OnShow() override { trace_.push_back(tag_ + " OnShow"); }
  void OnOpen() override { trace_.push_back(tag_ + " OnOpen"); }
  // The message follows a space, so an empty one leaves "<tag> OnFail " with a trailing blank that
  // an expected trace must contain.
  void OnFail(const std::string& message) override { trace_.push_back(tag_ + " OnFail " + message); }
  void OnHide() override { trace_.push_back(tag_ + " OnHide"); }
  void OnDestroy() override { trace_.push_back(tag_ + " OnDestroy"); }

 private:
  Trace& trace_;
  std::string tag_;
};

// The device side as far as views reach it: banner, native advertisements and reports.
class FakeDevice : public bridge::PlatformUtilDefault {
 public:
  explicit FakeDevice(Trace& trace) : trace_(trace) {}
  void ShowBanner() override { trace_.push_back("banner show"); }
  void HideBanner() override { trace_.push_back("banner hide"); }
  bool ShowNativeAd(const std::string& pageName) override {
    // The quotes keep an empty page name visible, as in native show ''.
    trace_.push_back("native show '" + pageName + "'");
    return true;
  }
  void HideNativeAd(bool isReload) override {
    trace_.push_back(std::string("native hide ") + (isReload ? "reload" : "covered"));
  }
  void ReportEvent(const std::string& eventName, const bridge::TextMap& values,
                   bridge::TextAction callback) override {
    // The line is written before the callback runs, so whatever the callback adds to the trace
    // comes after its report.
    trace_.push_back("report " + eventName + " " + platform::json::Write(values));
    // Success is answered inside the call itself, without waiting for a frame; a caller that
    // passes no callback is left alone.
    if (callback) callback(std::string(bridge::kSuccessStatus));
  }

 private:
  Trace& trace_;
};

// Beside a view's base component: writes "show <root>" and "hide <root>" when its object is
// enabled and disabled.
class ViewProbe : public platform::Component {
 public:
  // Static because the probes are created from templates by their registered type name, which
  // leaves no place to hand them a trace. Null mutes them.
  static inline Trace* sink = nullptr;
  void OnEnable() override {
    if (sink) sink->push_back("show " + gameObject().name());
  }
  void OnDisable() override {
    if (sink) sink->push_back("hide " + gameObject().name());
  }
};

class ViewsTest : public testsupport::EngineTest {
 protected:
  // What WriteView leaves out of a template: nothing, the view's own component, or the root
  // canvas.
  enum class Shape { Good, NoComponent, NoCanvas };

  ViewsTest() {
    platform::RegisterPlatformTypes();
    platform::InstallInput(engine);
    platform::Ui::Install(engine);
    platform::Screen::SetSize(1080, 1920);
    platform::SortingLayers::SetTable({"Default", "Reward"});
    // The name has to match the "type" that WriteView puts into its templates.
    platform::ComponentRegistry::Register<ViewProbe>("ViewProbe");
    platform::Files::SetAssetsPath(assets.path());
    // The cache is shared by the whole process, so entries loaded by an earlier test have to go
    // once the assets path has changed.
    platform::Resources::ClearCache();
    platform::Settings::SetCurrent(std::make_shared<platform::Settings>(data / "settings.db"));
    platform::WallClock::SetCurrent(clock);
    // An empty object gives the configuration a file to read; derived fixtures overwrite it with
    // their own settings.
    assets.Write("config/SDKConfig.json", "{}");
    bridge::PlatformUtil::SetInstance(device);
    reward::Install();
    ViewProbe::sink = &trace;

    platform::GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
    sdkUi = platform::GameObject::Create("QnSDKUI");
    platform::GameObject* cameraGo = platform::GameObject::Create("QnUICamera", &sdkUi->transform());
    uiCamera = cameraGo->AddComponent<platform::Camera>();
    uiCamera->depth = 1;
    // The camera draws the UI layer alone, which is the layer WriteView gives its template roots.
    uiCamera->cullingMask = platform::Layers::Mask(platform::Layers::NameToLayer("UI"));
    uiRoot = &platform::GameObject::Create("QnUIRoot", &sdkUi->transform(), true)->transform();

    // These three paths are the default views of SceneRow, CommonRow and ExtendsRow, so a row
    // added without a view gets a working template.
    WriteView("reward/views/Good", "GoodView", "QnView");
    WriteView("reward/common/Good", "GoodCommon", "QnCommonView");
    WriteView("reward/extends/Good", "GoodExtends", "QnExtendsView");
    WriteView("reward/views/NoComponent", "NoComponent", "QnView", Shape::NoComponent);
    WriteView("reward/views/NoCanvas", "NoCanvas", "QnView", Shape::NoCanvas);
  }
  ~ViewsTest() override {
    // The trace is destroyed before the base fixture is, so a probe disabled during later teardown
    // must no longer find a sink.
    ViewProbe::sink = nullptr;
    // Lets go of the settings whose database lies in the temporary data directory, before that
    // directory's owner is destroyed.
    platform::Settings::SetCurrent(nullptr);
  }

  static reward::SDKUIManager& Manager() { return reward::SDKUIManager::Instance(); }

  // A view template: a stretched UI rectangle with a camera canvas, scaler, raycaster, the probe
  // and `component`, and one full-size image child; `extraComponents` are JSON objects appended.
  std::string WriteView(const std::string& path, const std::string& rootName, const std::string& component,
                        Shape shape = Shape::Good, const std::vector<std::string>& extraComponents = {}) {
    std::string components;
    // Puts the separator before every entry but the first, so the list stays valid JSON whichever
    // components are left out.
    auto add = [&components](const std::string& c) { components += (components.empty() ? "" : ", ") + c; };
    if (shape != Shape::NoCanvas) add(R"({"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera"}})");
    add(R"({"type": "CanvasScaler", "fields": {"referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5}})");
    add(R"({"type": "GraphicRaycaster"})");
    if (shape != Shape::NoComponent) add(R"({"type": ")" + component + R"("})");
    add(R"({"type": "ViewProbe"})");
    for (const std::string& c : extraComponents) add(c);
    assets.Write(path + ".json", R"({"name": ")" + rootName + R"(", "rect": true, "layer": "UI",
      "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "components": [)" + components +
                                     R"(],
      "children": [{"name": "Cover", "rect": true,
        "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "Image", "fields": {"color": "#00000080"}}]}]})");
    // The path comes back without ".json", ready to serve as a row's view: "reward/views/Good" is
    // written to "reward/views/Good.json".
    return path;
  }

  void SceneRow(reward::SceneType type, const std::string& view = "reward/views/Good",
                reward::ShowType showType = reward::ShowType::Free) {
    reward::SDKUIConfig row;
    row.type = type;
    row.view = view;
    row.showType = showType;
    // Rows pile up over a test; a second call with the same type appends another row and does not
    // replace the first.
    sceneRows.push_back(row);
    WriteTables();
  }
  void CommonRow(reward::SceneCommonType type, const std::string& view = "reward/common/Good") {
    reward::SDKCommonUIConfig row;
    row.type = type;
    row.view = view;
    commonRows.push_back(row);
    WriteTables();
  }
  void ExtendsRow(reward::ExtendsSceneType type, const std::string& view = "reward/extends/Good") {
    reward::SDKExtendsUIConfig row;
    row.type = type;
    row.view = view;
    extendsRows.push_back(row);
    WriteTables();
  }
  // Writes the three tables from the rows and has the next use read them again.
  void WriteTables() {
    platform::json::Value scene = platform::json::Value::object();
    scene["uiConfig"] = platform::json::ToValue(sceneRows);
    scene["audioConfig"] = platform::json::Value::array();
    assets.Write("config/SDKResConfig.json", scene.dump());
    platform::json::Value common = platform::json::Value::object();
    common["uiConfig"] = platform::json::ToValue(commonRows);
    assets.Write("config/SDKCommonResConfig.json", common.dump());
    platform::json::Value extends = platform::json::Value::object();
    extends["uiConfig"] = platform::json::ToValue(extendsRows);
    assets.Write("config/SDKExtendsResConfig.json", extends.dump());
    // The order matters: new files first, then the resource cache, then the parsed tables. A table
    // read again while the old text was still cached would bring back the old rows.
    platform::Resources::ClearCache();
    reward::SDKResConfig::Reset();
    reward::SDKCommonResConfig::Reset();
    reward::SDKExtendsResConfig::Reset();
  }

  std::shared_ptr<RecordingListener> Listener(const std::string& tag) {
    return std::make_shared<RecordingListener>(trace, tag);
  }
  void AdvanceClock(std::int64_t milliseconds) {
    // Counts from the fake clock's present time, so calls add up: from 12:00:00, two calls with
    // 30000 end at 12:01:00.
    clock->Set(platform::DateTime::UtcNow().AddMilliseconds(static_cast<double>(milliseconds)));
  }
  static int OrderOf(platform::GameObject* view) {
    // A null view and a view without a canvas both give -1, so a test can compare orders without
    // checking for null first.
    auto* canvas = view ? view->GetComponent<platform::Canvas>() : nullptr;
    return canvas ? canvas->sortingOrder : -1;
  }

  testsupport::ScopedTempDir assets;
  testsupport::ScopedTempDir data;
  // Declared before the device, whose initializer takes it by reference; members are destroyed in
  // reverse, so it also outlives this fixture's own hold on the device.
  Trace trace;
  std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>(trace);
  std::shared_ptr<platform::FakeWallClock> clock = std::make_shared<platform::FakeWallClock>(
      platform::DateTime(2024, 3, 1, 12, 0, 0, 0, platform::DateTimeKind::Utc));
  // The row lists are the source of the tables, and WriteTables writes all three each time. A
  // derived fixture may clear a list and add different rows.
  std::vector<reward::SDKUIConfig> sceneRows;
  std::vector<reward::SDKCommonUIConfig> commonRows;
  std::vector<reward::SDKExtendsUIConfig> extendsRows;
  platform::GameObject* sdkUi = nullptr;
  platform::Camera* uiCamera = nullptr;
  platform::Transform* uiRoot = nullptr;
};

}  // namespace viewtest
