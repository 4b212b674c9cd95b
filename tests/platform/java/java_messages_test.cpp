/*
 * Checks how messages from the Java side reach a named method on a named object through the shared
 * message queue. Posting only stores a message; delivery happens once a frame on the main thread,
 * between the input phase and the components' update. The tests post directly, from worker threads
 * or through replies scripted on the fake side, then step the engine and compare what the
 * receivers recorded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "java_fixture.h"

using namespace platform;
using javatest::JavaTest;
using javatest::Receiver;

namespace {

const std::string kUtils = "com.example.game.Utils";

class JavaMessagesTest : public JavaTest {};

TEST_F(JavaMessagesTest, ScriptedReplyReachesTheNamedMethodAfterItsFrames) {
  Receiver* host = MakeReceiver("SDKHost");
  // Builds a reply maker: the message text is the call's last text argument, a bar and the
  // payload. PlayAd with "2" as its last argument therefore answers "2|loadShow".
  auto callback = [](std::string payload) {
    return [payload](const JavaStaticCall& c) {
      return std::optional<JavaMessage>(
          JavaMessage{"SDKHost", "OnJavaMessage", FakeJavaSide::LastText(c) + "|" + payload});
    };
  };
  fake->On(kUtils, "LoginAgain").Reply(callback("ok"), 1);
  // Both delays count from the call and not from each other, so the replies arrive in frames f + 1
  // and f + 3.
  fake->On(kUtils, "PlayAd").Reply(callback("loadShow"), 1).Reply(callback("close"), 3);
  // Never() also cancels the reply scripted just before it.
  fake->On(kUtils, "GetCoinConfigList").Reply(callback("never"), 1).Never();
  Step();
  const std::int64_t f = engine.time().frameCount;

  JavaClass utils(kUtils);
  ASSERT_TRUE(utils.CallStatic("LoginAgain", {"1"}));
  ASSERT_TRUE(utils.CallStatic("PlayAd", {"home", "0", "Banner", "2"}));
  ASSERT_TRUE(utils.CallStatic("GetCoinConfigList", {"3"}));
  EXPECT_TRUE(host->got.empty()) << "never inside the call";

  Step(5);
  EXPECT_EQ(host->got, (std::vector<std::string>{"1|ok", "2|loadShow", "2|close"}));
  EXPECT_EQ(host->frames, (std::vector<std::int64_t>{f + 1, f + 1, f + 3}));
  EXPECT_EQ(fake->Calls()[0].frame, f);
  EXPECT_EQ(JavaMessageQueue::Current().Pending(), 0u);
  Step(60);
  EXPECT_EQ(host->got.size(), 3u) << "a call scripted to never answer gets nothing";
}

TEST_F(JavaMessagesTest, MessagesFromOtherThreadsArriveOnTheMainThreadInTheNetworkPhase) {
  Receiver* host = MakeReceiver("SDKHost");
  engine.AddHook(FramePhase::Input, [this] { journal.Add("input"); });
  Step();
  // Drops the lines of the warm-up step, so that the journal holds exactly one frame when its
  // first and last lines are checked.
  journal.lines.clear();

  constexpr int kThreads = 4, kEach = 50;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kEach; ++i)
        JavaMessageQueue::Current().Post(
            {"SDKHost", "OnJavaMessage", std::to_string(t) + ":" + std::to_string(i)});
    });
  }
  // All threads must be done before the pending count is read and the frame runs; only then are
  // all 200 messages known to be in the queue.
  for (auto& th : threads) th.join();
  EXPECT_TRUE(host->got.empty()) << "posting delivers nothing by itself";
  EXPECT_EQ(JavaMessageQueue::Current().Pending(), std::size_t{kThreads * kEach});

  Step();
  ASSERT_EQ(host->got.size(), std::size_t{kThreads * kEach});
  for (std::thread::id id : host->threads) EXPECT_EQ(id, std::this_thread::get_id());
  // Each thread's messages keep their order.
  std::vector<int> next(kThreads, 0);
  // Threads may interleave freely, so one counter per thread is kept: "2:17" is right only if 17
  // is the next number expected from thread 2.
  for (const std::string& m : host->got) {
    int t = std::stoi(m.substr(0, m.find(':')));
    EXPECT_EQ(m, std::to_string(t) + ":" + std::to_string(next[t]++));
  }
  // After the input phase, before the components' update.
  ASSERT_GE(journal.lines.size(), 3u);
  EXPECT_EQ(journal.lines.front(), "input");
  EXPECT_EQ(journal.lines[1].rfind("message:", 0), 0u);
  EXPECT_EQ(journal.lines.back(), "update");
}

// Posts another message while one is delivered.
class Echo : public Component {
 public:
  std::vector<std::string> got;
  void OnJavaMessage(const std::string& text) {
    got.push_back(text);
    // Only "first" triggers a new post, so the exchange ends after two messages.
    if (text == "first") JavaMessageQueue::Current().Post({"Echo", "OnJavaMessage", "second"});
  }
};

TEST_F(JavaMessagesTest, MessagePostedDuringDeliveryWaitsForTheNextFrame) {
  // The static initialiser registers the method once per process, even if the test is repeated.
  // The fixture registers the same method name for Receiver.
  static bool registered = [] {
    Methods::Register("OnJavaMessage", &Echo::OnJavaMessage);
    return true;
  }();
  (void)registered;
  auto* echo = GameObject::Create("Echo")->AddComponent<Echo>();
  // If delivery also took messages posted while it runs, "second" would arrive in the same frame,
  // and a receiver that always answers could keep a frame from ending.
  JavaMessageQueue::Current().Post({"Echo", "OnJavaMessage", "first"});
  Step();
  EXPECT_EQ(echo->got, (std::vector<std::string>{"first"}));
  Step();
  EXPECT_EQ(echo->got, (std::vector<std::string>{"first", "second"}));
}

TEST_F(JavaMessagesTest, MessageToAnAbsentObjectIsDroppedWithOneLogLine) {
  Receiver* kept = MakeReceiver("Kept");
  Receiver* gone = MakeReceiver("Gone");
  Receiver* dying = MakeReceiver("Dying");
  Receiver* hidden = MakeReceiver("Hidden");
  Receiver* child = MakeReceiver("Child");
  // Puts the object below a parent, so that it is addressed by the path "Parent/Child".
  child->transform().SetParent(&GameObject::Create("Parent")->transform());
  GameObject::Create("Mute");  // no component with the method
  Destroy(&gone->gameObject());
  Step();  // "Gone" is destroyed at the end of this frame

  // The object still exists but is inactive, which is enough for its message to be dropped.
  hidden->gameObject().SetActive(false);
  // Requested this frame: gone for the receiver, though the object lives until the frame ends.
  Destroy(&dying->gameObject());
  Destroy(&child->gameObject());
  auto& q = JavaMessageQueue::Current();
  const char* secret = "7|{\"token\":\"s3cr3t\"}";
  // "Kept" comes last, so its message arrives only if the six dropped ones before it do not stop
  // the delivery.
  for (const char* name : {"Gone", "Dying", "Parent/Child", "Hidden", "Mute", "Nobody", "Kept"})
    q.Post({name, "OnJavaMessage", secret});
  logs.Clear();
  Step();

  EXPECT_EQ(kept->got, (std::vector<std::string>{secret}));
  EXPECT_TRUE(hidden->got.empty());
  // Destroyed receivers are freed by now: count what reached any receiver in the journal.
  EXPECT_EQ(std::count_if(journal.lines.begin(), journal.lines.end(),
                          [](const std::string& l) { return l.rfind("message:", 0) == 0; }),
            1);
  EXPECT_EQ(logs.Count(LogType::Warning), 6u);
  for (const char* name : {"Gone", "Dying", "Parent/Child", "Hidden", "Mute", "Nobody"})
    EXPECT_EQ(logs.Count(LogType::Warning, std::string("'") + name + "'"), 1u) << name;
  EXPECT_FALSE(logs.Contains("s3cr3t")) << "message texts are not logged";
  EXPECT_EQ(q.Pending(), 0u);
}

}  // namespace
