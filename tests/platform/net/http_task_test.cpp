/*
 * Checks that a coroutine task waiting on an HTTP request resumes once the reply is in, and that
 * stopping the task gives the request up. The fixture ties the HTTP pump to the engine, so
 * stepping a frame drives transfers and tasks together. Results leave the coroutines through
 * shared pointers, which the tests read between frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/task.h"
#include "platform/net/http_task.h"
#include "support/standin_fixture.h"

using namespace platform;

namespace {

class Host : public Component {};

class NetTaskTest : public bgtest::StandinTest {
 protected:
  void SetUp() override {
    Log::SetEchoToStderr(false);
    bgtest::StandinTest::SetUp();
    InstallHttpPump(engine);
    host = GameObject::Create("host")->AddComponent<Host>();
  }
  void StepFrame() override { engine.Step(); }

  Engine engine;
  Host* host = nullptr;
};

// The url is taken by value because a coroutine keeps its parameters in its frame; a reference
// could dangle after the first suspension.
Task Fetch(std::string url, std::shared_ptr<std::string> out, std::shared_ptr<int> status) {
  HttpHandle req = Http::Current().Send(HttpRequest::Get(url, 10));
  // Nothing suspends after this wait, so a test that sees the status change finds the text set as
  // well.
  const HttpReply& reply = co_await WaitFor(req);
  *status = reply.status;
  *out = reply.Text();
}

TEST_F(NetTaskTest, TaskResumesWithTheReply) {
  auto body = std::make_shared<std::string>();
  // -1 is no HTTP status, so it marks a task that has not resumed.
  auto status = std::make_shared<int>(-1);
  StartTask(*host, Fetch(Url("/health"), body, status));
  EXPECT_EQ(*status, -1);
  ASSERT_TRUE(PumpUntil([&] { return *status != -1; }));
  EXPECT_EQ(*status, 200);
  EXPECT_NE(body->find("\"up\""), std::string::npos);
}

Task FetchAndKeep(std::string url, std::shared_ptr<HttpHandle> keep, std::shared_ptr<bool> resumed) {
  *keep = Http::Current().Send(HttpRequest::Get(url, 10));
  co_await WaitFor(*keep);
  *resumed = true;
}

TEST_F(NetTaskTest, StoppedTaskAbandonsItsRequest) {
  standin::FaultStep hang;
  hang.hang = true;
  Backend().SetFault("/main/slow", hang);
  auto req = std::make_shared<HttpHandle>();
  auto resumed = std::make_shared<bool>(false);
  TaskHandle t = StartTask(*host, FetchAndKeep(Url("/main/slow"), req, resumed));
  // Wait until the server holds the request, so that Stop meets a transfer in flight and not one
  // still unsent.
  ASSERT_TRUE(PumpUntil([&] { return Backend().Hanging() > 0; }));
  t.Stop();
  EXPECT_TRUE(req->IsAbandoned());
  // Once released, the server can answer; the frames that follow would resume the task if it were
  // still waiting.
  Backend().ReleaseAll();
  PumpFrames(3);
  EXPECT_FALSE(*resumed);
}

}  // namespace
