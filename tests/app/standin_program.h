#pragma once
// The program on the shipped assets at 540x960 with the stand-in, seeded from tools/data, running
// beside it on a free loopback port: what the app tests that open reward screens share.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frame/ports.h"
#include "game_session.h"
#include "platform/media/image_codec.h"
#include "platform/media/texture.h"
#include "platform/net/http.h"
#include "platform/render/render.h"
#include "platform/ui/graphic.h"
#include "reward/core/frame_const.h"
#include "reward/core/sdk_config.h"
#include "standin/backend.h"
#include "standin/reward_endpoints.h"
#include "support/standin_fixture.h"

namespace apptest {

class StandinProgram {
 public:
  // `dataDir`: the program's data folder, a fresh temporary one when empty (a second program over
  // the same folder is the next start). `desktopProfile`: the simulated device's profile (the
  // assets' one when none). `scene`: the one the start-up loads.
  explicit StandinProgram(const std::filesystem::path& dataDir = {},
                          const std::optional<std::filesystem::path>& desktopProfile = std::nullopt,
                          app::StartScene scene = app::StartScene::Game)
      : session(540, 960, 7, dataDir, desktopProfile, scene) {
    standin::Options options;
    options.dataDir = bgtest::SourceDir() / "tools" / "data";
    backend = std::make_unique<standin::Backend>(options);
    standin::InstallRewardEndpoints(*backend);
    started = backend->Start(0);
  }
  ~StandinProgram() {
    platform::Http::Current().AbandonAll();
    backend->Stop();
  }
  StandinProgram(const StandinProgram&) = delete;
  StandinProgram& operator=(const StandinProgram&) = delete;

  // The stand-in as the servers, a login (kept when start-up made one) and the device header; a
  // request host when start-up set none.
  void UseStandin(std::string adHeader = R"({"deviceId":"desktop","sign":"abc","timestamp":"1"})") {
    reward::SDKConfig::Instance().loginConfig.customHost = backend->BaseUrl();
    if (!reward::FrameConst::loginInfo) reward::FrameConst::loginInfo.emplace();
    reward::FrameConst::AdHeader = std::move(adHeader);
    if (!frame::ports::RequestHost()) {
      platform::Component* host = platform::GameObject::Create("RequestHost")->AddComponent<Host>();
      frame::ports::RequestHost.Set([host] { return host; });
    }
  }

  // Steps while requests are out, until three frames in a row had none, then `after` frames more
  // (by default past a panel's opening).
  void Settle(int after = 40) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int quiet = 0;
    while (quiet < 3 && std::chrono::steady_clock::now() < deadline) {
      session.engine.Step(1);
      if (platform::Http::Current().InFlight() > 0) {
        quiet = 0;
        platform::Http::Current().Wait(std::chrono::milliseconds(2));
      } else {
        ++quiet;
      }
    }
    session.engine.Step(after);
  }

  // Frames, waiting on the loopback replies between them, until `done` holds or 10 s have passed
  // (a loaded machine may answer a picture's download many frames late); whether it held.
  bool SettleUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      session.engine.Step(1);
      // Waiting here rather than stepping keeps the game's clock from running ahead of the replies.
      if (platform::Http::Current().InFlight() > 0)
        platform::Http::Current().Wait(std::chrono::milliseconds(50));
    }
    return true;
  }

  // The picture of the screen now, kept as a PNG where the variable `env` says.
  static platform::Texture Shot(const char* env) {
    platform::Texture shot;
    EXPECT_TRUE(platform::Renderer::Backend().Screenshot(shot));
    if (const char* path = std::getenv(env)) platform::SavePng(shot, path);
    return shot;
  }

  // The picture of the screen now, taken only when the variable `env` names where to keep it.
  static void Keep(const char* env) {
    if (std::getenv(env)) Shot(env);
  }

  // The shown text of a child of `view`, "" when either is missing or the child is hidden.
  static std::string TextOf(platform::GameObject* view, const std::string& path) {
    platform::Transform* t = view ? view->transform().Find(path) : nullptr;
    if (!t || !t->gameObject().activeInHierarchy()) return "";
    platform::Text* text = t->gameObject().GetComponent<platform::Text>();
    return text ? text->text() : "";
  }

  // The requests the stand-in had under /main + `path`.
  std::size_t Requests(std::string_view path) const {
    return backend->RequestsTo("/main" + std::string(path)).size();
  }

  GameSession session;
  std::unique_ptr<standin::Backend> backend;
  bool started = false;

 private:
  class Host : public platform::Component {};
};

}  // namespace apptest
