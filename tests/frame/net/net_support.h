/*
 * Lets a test steer the network code by assigning plain fields. SetUp fills the ports with lambdas
 * that read those fields at each call, so a change to the login state, header or verbosity works
 * at once, even in the middle of a test. Requests travel the other way: the observer copies them
 * into `sent`, and the callbacks fill an Outcome.
 */
#pragma once
// A stand-in back-end with an engine that pumps HTTP each frame, a host for request tasks and a
// fake reward link whose login state and header a test changes.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/net/net_utils.h"
#include "frame/ports.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/net/http_task.h"
#include "support/engine_fixture.h"
#include "support/standin_fixture.h"

namespace nettest {

class Host : public platform::Component {};

// What reached the caller's actions.
struct Outcome {
  int calls = 0;
  std::optional<std::string> success;
  std::optional<std::string> fail;
  frame::TextAction OnSuccess() {
    // The action keeps a pointer to this Outcome, which must stay in place until the request ends.
    return [this](const std::string& s) {
      ++calls;
      success = s;
    };
  }
  frame::TextAction OnFail() {
    return [this](const std::string& s) {
      ++calls;
      fail = s;
    };
  }
  bool Done() const { return calls > 0; }
};

class NetTest : public bgtest::StandinTest {
 protected:
  void SetUp() override {
    platform::Log::SetEchoToStderr(false);
    bgtest::StandinTest::SetUp();
    platform::InstallHttpPump(engine);
    host = platform::GameObject::Create("host")->AddComponent<Host>();
    frame::ports::HasLoginInfo.Set([this] { return loggedIn; });
    frame::ports::AdHeader.Set([this] { return header; });
    frame::ports::ServerHost.Set([this] { return Url("/main"); });
    frame::ports::VerboseLog.Set([this] { return verbose; });
    frame::ports::RequestHost.Set([this]() -> platform::Component* { return host; });
    frame::NetUtils::SetRequestObserver([this](const platform::HttpRequest& r) { sent.push_back(r); });
  }
  void TearDown() override {
    // The observer captures the fixture, so it is removed before the fixture goes away.
    frame::NetUtils::SetRequestObserver(nullptr);
    bgtest::StandinTest::TearDown();
    platform::Log::SetEchoToStderr(true);
  }
  void StepFrame() override { engine.Step(); }

  bool loggedIn = true;
  std::optional<std::string> header = std::string(R"({"sign":"abc","ts":1})");
  bool verbose = false;
  std::vector<platform::HttpRequest> sent;
  // Declared before the capture and the engine, so it is built before them and destroyed after
  // them.
  testsupport::FreshProcessState fresh;
  platform::LogCapture logs;
  platform::Engine engine;
  Host* host = nullptr;
};

}  // namespace nettest
