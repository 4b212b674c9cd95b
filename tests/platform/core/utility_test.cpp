/*
 * Checks the basic helpers of the platform core: action dispatch and its connections, a map that
 * keeps insertion order, float and vector maths, and the hiding of secrets in text. The action
 * tests record calls in captured counters and a list of names, so both the number and the order of
 * calls are compared. The test of a throwing handler turns the shared log echo off, captures the
 * output and turns the echo on again at its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/action.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/ordered_map.h"

using namespace platform;

namespace {

TEST(CoreAction, ScopedConnectionEndsWithItsOwnerAndOutlivesTheAction) {
  int calls = 0;
  auto a = std::make_unique<Action<>>();
  {
    ScopedConnection c = a->Connect([&] { ++calls; });
    a->Invoke();
  }
  a->Invoke();  // the owner is gone: not called again
  EXPECT_EQ(calls, 1);

  ScopedConnection kept = a->Connect([&] { ++calls; });
  Action<> moved = std::move(*a);  // the connection follows the action it was made on
  moved.Invoke();
  EXPECT_EQ(calls, 2);
  kept.Disconnect();
  moved.Invoke();
  EXPECT_EQ(calls, 2);

  ScopedConnection late = moved.Connect([&] { ++calls; });
  a.reset();
  { Action<> dying = std::move(moved); }
  late.Disconnect();  // the action died first: nothing to do, nothing touched
  EXPECT_FALSE(late.Connected());
}

TEST(CoreAction, OrderAndChangesDuringInvoke) {
  Action<int> a;
  std::vector<std::string> seen;
  // Captured by reference, because the first handler is added before the token it removes exists.
  // The next Add fills it in before Invoke reads it.
  ActionToken second = 0;
  int owner = 0;
  a.Add([&](int v) {
    seen.push_back("one" + std::to_string(v));
    a.Remove(second);                             // removed before it runs
    a.Add([&](int) { seen.push_back("late"); });  // first called next time
  });
  second = a.Add([&](int) { seen.push_back("two"); });
  a.Add([&](int) { seen.push_back("owned1"); }, &owner, 1);
  a.Add([&](int) { seen.push_back("owned2"); }, &owner, 1);
  a.Invoke(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"one1", "owned1", "owned2"}));
  seen.clear();
  // Two handlers share this owner and number; the later one goes, so owned1 still runs. The second
  // Invoke adds another late handler, but just the one added during the first call runs in it.
  EXPECT_TRUE(a.Remove(&owner, 1));  // the last one added with that owner
  a.Invoke(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"one2", "owned1", "late"}));
}

TEST(CoreAction, ThrowingHandlerIsLoggedOthersRun) {
  Log::SetEchoToStderr(false);
  LogCapture logs;
  Action<> a;
  int ran = 0;
  a.Add([] { throw std::runtime_error("handler failed"); });
  a.Add([&] { ++ran; });
  a.Invoke();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(logs.Count(LogType::Exception, "handler failed"), 1u);
  Log::SetEchoToStderr(true);
}

TEST(CoreOrderedMap, InsertionOrderAfterRemovals) {
  OrderedMap<std::string, int> m;
  m["b"] = 1;
  m["a"] = 2;
  m["c"] = 3;
  m["a"] = 20;  // keeps its place
  m.Erase("b");
  m["b"] = 4;  // back at the end
  std::vector<std::string> keys;
  for (auto& [k, v] : m) keys.push_back(k + "=" + std::to_string(v));
  EXPECT_EQ(keys, (std::vector<std::string>{"a=20", "c=3", "b=4"}));
  OrderedMap<std::string, int> copy = m;
  copy.Erase("a");
  EXPECT_EQ(m.size(), 3u);
  EXPECT_EQ(copy.begin()->first, "c");
  EXPECT_FALSE(m.TryAdd("c", 9));
}

TEST(CoreMath, ApproximatelyAndRounding) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
  // 1e-45f becomes the smallest subnormal float. Near zero the tolerance is therefore tiny but not
  // zero, while 1e-30f already counts as different.
  EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-45f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
  // Halves go to the even neighbour: 1.5 and 2.5 both give 2, and 0.5 gives 0.
  struct {
    float in;
    int out;
  } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.6f, 3}};
  for (auto c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
  EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 360.0f), 359.0f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2), 10);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
}

TEST(CoreMath, VectorsAndAngles) {
  EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, 1}), 90.0f, 1e-4);
  EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, -1}), -90.0f, 1e-4);
  // The turn from x to y is positive around +z, so measuring it around -z flips the sign.
  EXPECT_NEAR(Vector3::SignedAngle({1, 0, 0}, {0, 1, 0}, {0, 0, -1}), -90.0f, 1e-4);
  EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 10), Vector2(3, 4));
  // The target is 5 away, so a step of 2.5 covers half of each coordinate; the step of 10 above
  // stops at the target.
  EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 2.5f), Vector2(1.5f, 2));
  EXPECT_EQ(Vector3(1, 2, 3).normalized() * Vector3(1, 2, 3).magnitude(), Vector3(1, 2, 3));
}

TEST(CoreMath, SmoothDampApproachesWithoutOvershoot) {
  float v = 0;
  float x = 0;
  float last = 0;
  for (int i = 0; i < 120; ++i) {
    // The velocity v is carried from call to call. The loop covers 2 seconds, several times the
    // 0.3 s smoothing time.
    x = Mathf::SmoothDamp(x, 10, v, 0.3f, Mathf::Infinity, 1.0f / 60);
    EXPECT_GE(x, last);
    EXPECT_LE(x, 10.0f);
    last = x;
  }
  EXPECT_NEAR(x, 10.0f, 0.05f);
  // The maximum speed caps the motion.
  v = 0;
  // At 60 units a second, one step of 1/60 s may cover at most 1 unit, however far the target is.
  x = Mathf::SmoothDamp(0, 1000, v, 0.1f, 60, 1.0f / 60);
  EXPECT_LE(x, 1.0f + 1e-3f);
}

TEST(CoreLog, RedactAndMask) {
  EXPECT_EQ(Redact("token=abc123&x=abc123", {"abc123", ""}), "token=***&x=***");
  // Two characters stay at each end and the length is kept: 11 characters give 7 stars. A value of
  // three is starred completely.
  EXPECT_EQ(MaskSecret("secretvalue"), "se*******ue");
  EXPECT_EQ(MaskSecret("abc"), "***");
}

}  // namespace
