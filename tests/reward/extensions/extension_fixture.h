#pragma once
// The extension features against the in-process stand-in: the reward views' fixture with the
// back-end seeded from tools/data on a free port, the HTTP pump, a login record with chosen
// switches and an advertisement header, a request host, and the loading overlay's row.
#include <chrono>
#include <memory>
#include <string>

#include "frame/ports.h"
#include "platform/net/http.h"
#include "platform/net/http_task.h"
#include "reward/core/frame_const.h"
#include "reward/core/login_info.h"
#include "reward/core/sdk_config.h"
#include "reward/core/views_fixture.h"
#include "standin/backend.h"

namespace exttest {

class Host : public platform::Component {};

class ExtensionTest : public viewtest::ViewsTest {
 protected:
  using Install = void (*)(standin::Backend&);

  explicit ExtensionTest(std::initializer_list<Install> endpoints) {
    platform::Http& http = platform::Http::Current();
    http.AbandonAll();
    http.Settings() = platform::HttpSettings{};
    standin::Options options;
    options.dataDir = bgtest::SourceDir() / "tools" / "data";
    backend = std::make_unique<standin::Backend>(options);
    for (Install install : endpoints) install(*backend);
    EXPECT_TRUE(backend->Start(0));
    platform::InstallHttpPump(engine);
    assets.Write("config/SDKConfig.json",
                 R"({"loginConfig": {"isDebug": false, "customHost": ")" + backend->BaseUrl() + R"("}})");
    reward::SDKConfig::Reset();
    reward::FrameConst::loginInfo.emplace();
    reward::FrameConst::AdHeader = R"({"deviceId":"dev-1","sign":"abc","timestamp":"1"})";
    host = platform::GameObject::Create("host")->AddComponent<Host>();
    frame::ports::RequestHost.Set([this]() -> platform::Component* { return host; });
    SceneRow(reward::SceneType::Loading, "reward/views/Good");
  }
  ~ExtensionTest() override {
    platform::Http::Current().AbandonAll();
    backend->Stop();
  }

  void Switches(std::initializer_list<std::int32_t reward::GameScenesMap::*> on) {
    reward::FrameConst::loginInfo.emplace();
    for (auto flag : on) reward::FrameConst::loginInfo->configDto.gameScenesMap.*flag = 1;
  }
  // Steps frames until no request has been in flight for a few frames in a row.
  void Settle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int quiet = 0;
    while (quiet < 3 && std::chrono::steady_clock::now() < deadline) {
      Step();
      if (platform::Http::Current().InFlight() > 0) {
        quiet = 0;
        platform::Http::Current().Wait(std::chrono::milliseconds(2));
      } else {
        ++quiet;
      }
    }
  }
  // The trace without the views' probes, banners and reports: what listeners and handlers wrote.
  viewtest::Trace Calls() const {
    viewtest::Trace calls;
    for (const std::string& line : trace) {
      bool noise = false;
      for (const char* prefix : {"show ", "hide ", "report ", "banner ", "native "})
        noise = noise || line.rfind(prefix, 0) == 0;
      if (!noise) calls.push_back(line);
    }
    return calls;
  }
  std::size_t Requests(const std::string& path) const { return backend->RequestsTo(path).size(); }
  bool LoadingShown() { return Manager().IsShow(reward::SceneType::Loading); }
  // Replaces a member of the stand-in's state.
  void SetState(const std::string& member, nlohmann::json value) {
    backend->WithState([&](standin::State& state) { state[member] = std::move(value); });
  }

  std::unique_ptr<standin::Backend> backend;
  Host* host = nullptr;
};

}  // namespace exttest
