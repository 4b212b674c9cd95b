#pragma once
// A fresh engine with the Java bridge's frame hook, an empty message queue, a fake Java side made
// current, and a receiver object whose method records what reaches it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/methods.h"
#include "platform/core/scene.h"
#include "platform/java/fake_java_side.h"
#include "platform/java/java_messages.h"
#include "platform/java/java_side.h"
#include "support/engine_fixture.h"

namespace javatest {

using namespace platform;

// Shared between a test and its components: what happened, in order.
struct Journal {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
};

class Receiver : public Component {
 public:
  Journal* journal = nullptr;
  std::vector<std::string> got;
  std::vector<std::int64_t> frames;
  std::vector<std::thread::id> threads;

  void OnJavaMessage(const std::string& text) {
    got.push_back(text);
    frames.push_back(Engine::Current().time().frameCount);
    threads.push_back(std::this_thread::get_id());
    if (journal) journal->Add("message:" + text);
  }
  void Update() override {
    if (journal) journal->Add("update");
  }

  static void RegisterMethods() {
    static bool done = [] {
      Methods::Register("OnJavaMessage", &Receiver::OnJavaMessage);
      return true;
    }();
    (void)done;
  }
};

class JavaTest : public testsupport::EngineTest {
 protected:
  JavaTest() : use_(fake) {
    Receiver::RegisterMethods();
    JavaMessageQueue::Current().Clear();
    InstallJavaBridge(engine);
  }
  ~JavaTest() override { JavaMessageQueue::Current().Clear(); }

  Receiver* MakeReceiver(const std::string& name) {
    GameObject* g = GameObject::Create(name);
    auto* r = g->AddComponent<Receiver>();
    r->journal = &journal;
    return r;
  }

  Journal journal;
  std::shared_ptr<FakeJavaSide> fake = std::make_shared<FakeJavaSide>();

 private:
  ScopedJavaSide use_;
};

}  // namespace javatest
