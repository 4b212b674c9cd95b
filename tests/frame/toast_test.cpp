#include "frame/toast.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frame/delay_scheduler.h"
#include "frame/frame_harness.h"
#include "frame/game_globals.h"
#include "frame/object_pool.h"
#include "platform/ui/graphic.h"

namespace {

using frame::Toast;
using frame::ToastChannel;
using platform::GameObject;

constexpr float kHeight = 80;

GameObject* MakeTemplate(const char* name) {
  GameObject* root = GameObject::Create(name, nullptr, true);
  static_cast<platform::RectTransform&>(root->transform()).sizeDelta = {600, kHeight};
  GameObject* bg = GameObject::Create("Bg", &root->transform(), true);
  bg->AddComponent<platform::Image>();
  GameObject* label = GameObject::Create("Label", &bg->transform(), true);
  label->AddComponent<platform::Text>();
  root->SetActive(false);
  return root;
}

platform::Image* Bg(GameObject* toast) {
  return toast->transform().GetChild(0)->gameObject().GetComponent<platform::Image>();
}
platform::Text* Label(GameObject* toast) {
  return toast->transform().GetChild(0)->GetChild(0)->gameObject().GetComponent<platform::Text>();
}

class ToastTest : public frametest::FrameTest {
 protected:
  ToastTest() {
    frame::DelayScheduler::Init(*host);
    tmpl = MakeTemplate("ToastTemplate");
    parent = &GameObject::Create("canvas", nullptr, true)->transform();
  }
  double Now() const { return engine.time().time; }
  // Steps until `done` holds; the game time when it first did, or -1.
  double StepUntil(const std::function<bool()>& done, double limit = 5) {
    while (Now() < limit) {
      Step();
      if (done()) return Now();
    }
    return -1;
  }
  int Pooled() const { return frame::ObjectPoolManager::GetStackCount(tmpl); }

  GameObject* tmpl = nullptr;
  platform::Transform* parent = nullptr;
};

TEST_F(ToastTest, ALoneToastFadesAtItsTimeAndIsPooledAgainAfterTheFade) {
  ToastChannel* channel = Toast::Init(tmpl, parent, "main");
  EXPECT_EQ(Pooled(), 1) << "one instance is preloaded";
  channel->ShowToast("hello", 1.3f);
  ASSERT_EQ(channel->Queue().size(), 1u);
  GameObject* toast = channel->Queue().front();
  EXPECT_EQ(Label(toast)->text(), "hello");
  EXPECT_EQ(toast->transform().parent(), parent);
  EXPECT_EQ(Pooled(), 0);

  double risen = StepUntil([&] { return toast->transform().localPosition().y >= 100 - 1e-3; });
  EXPECT_NEAR(risen, 0.2, 1.0 / 60 + 1e-6);
  double fadedIn = StepUntil([&] { return Bg(toast)->color.a >= 0.75f - 1e-4; });
  EXPECT_NEAR(fadedIn, 0.5, 1.0 / 60 + 1e-6);
  EXPECT_NEAR(Label(toast)->color.a, 1, 1e-3);
  double fading = StepUntil([&] { return Bg(toast)->color.a < 0.75f - 1e-4; });
  EXPECT_NEAR(fading, 1.3, 2.0 / 60);
  double pooled = StepUntil([&] { return Pooled() == 1; });
  EXPECT_NEAR(pooled, 1.7, 2.0 / 60);
  EXPECT_TRUE(channel->Queue().empty());
  EXPECT_FALSE(toast->activeSelf());
}

TEST_F(ToastTest, QueuedToastsWaitLongerAndPushOlderOnesUp) {
  ToastChannel* channel = Toast::Init(tmpl, parent, "main");
  for (int i = 0; i < 5; ++i) channel->ShowToast("t" + std::to_string(i), 1.0f);
  auto queue = channel->Queue();
  ASSERT_EQ(queue.size(), 5u);
  const double expected[] = {1.0, 1.3, 1.6, 1.9, 1.9};
  std::vector<double> fadeAt(5, -1);
  while (Now() < 3) {
    Step();
    for (int i = 0; i < 5; ++i) {
      if (fadeAt[i] < 0 && Now() > 0.6 && Bg(queue[i])->color.a < 0.75f - 1e-4) fadeAt[i] = Now();
    }
  }
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(fadeAt[i], expected[i], 2.0 / 60) << i;
}

TEST_F(ToastTest, EachPushMovesOnlyTheOlderToastsByTheirHeight) {
  ToastChannel* channel = Toast::Init(tmpl, parent, "main");
  channel->ShowToast("old", 5);
  StepUntil([&] { return Now() >= 0.5; });
  GameObject* old = channel->Queue().front();
  EXPECT_FLOAT_EQ(old->transform().localPosition().y, 100);
  channel->ShowToast("new", 5);
  GameObject* fresh = channel->Queue().back();
  double pushStart = Now();
  StepUntil([&] { return Now() >= pushStart + 0.09; });
  EXPECT_FLOAT_EQ(old->transform().localPosition().y, 100) << "the push waits 0.1 s";
  StepUntil([&] { return Now() >= pushStart + 0.25; });
  EXPECT_FLOAT_EQ(old->transform().localPosition().y, 100 + kHeight);
  EXPECT_FLOAT_EQ(fresh->transform().localPosition().y, 100) << "the new toast is not pushed";
}

TEST_F(ToastTest, AToastWithAShorterTimeLeavesTheQueueItself) {
  ToastChannel* channel = Toast::Init(tmpl, parent, "main");
  channel->ShowToast("long", 3.0f);
  channel->ShowToast("short", 0.5f);  // fades at 0.8, pooled at 1.2
  GameObject* longToast = channel->Queue().front();
  GameObject* shortToast = channel->Queue().back();
  StepUntil([&] { return Now() >= 1.25; });
  EXPECT_FALSE(shortToast->activeSelf());
  ASSERT_EQ(channel->Queue().size(), 1u);
  EXPECT_EQ(channel->Queue().front(), longToast) << "the shown toast stays queued";
  EXPECT_TRUE(longToast->activeSelf());
  channel->ShowToast("third", 1.0f);
  EXPECT_EQ(channel->Queue().size(), 2u);
  StepUntil([&] { return Now() >= 3.0 + 0.45; });
  EXPECT_FALSE(longToast->activeSelf());
}

TEST_F(ToastTest, ClearDuringAFadeReturnsTheToastAndNothingOfItRunsLater) {
  ToastChannel* channel = Toast::Init(tmpl, parent, "main");
  channel->ShowToast("bye", 0.5f);
  GameObject* toast = channel->Queue().front();
  StepUntil([&] { return Now() >= 0.7; });  // fading
  float alpha = Bg(toast)->color.a;
  ASSERT_LT(alpha, 0.75f);
  channel->Clear();
  EXPECT_TRUE(channel->Queue().empty());
  EXPECT_EQ(Pooled(), 1);
  StepUntil([&] { return Now() >= 2; });
  EXPECT_FLOAT_EQ(Bg(toast)->color.a, alpha) << "its tweens ended when it went back to the pool";
  EXPECT_EQ(Pooled(), 1) << "no removal task handed it back twice";
  EXPECT_EQ(logs.Count(platform::LogType::Warning), 0u);
}

TEST_F(ToastTest, ChannelsAreMadeOnceAndTheDefaultLoadsItsOwnTemplate) {
  GameObject* defaultTmpl = MakeTemplate("DefaultToast");
  std::string loaded;
  frame::GameGlobals::SetLoader({nullptr, [&](std::string_view path) -> const GameObject* {
                                   loaded = std::string(path);
                                   return defaultTmpl;
                                 }});
  EXPECT_EQ(Toast::ShowToast("nobody", 1), nullptr) << "no default channel yet";
  ToastChannel* def = Toast::Init(tmpl, parent, std::string(Toast::kDefaultChannel));
  EXPECT_EQ(loaded, Toast::kDefaultTemplate);
  EXPECT_EQ(def->Template(), defaultTmpl);
  ToastChannel* other = Toast::Init(tmpl, parent, "main");
  EXPECT_EQ(Toast::Init(defaultTmpl, nullptr, "main"), other);
  EXPECT_EQ(other->Template(), tmpl);
  EXPECT_EQ(Toast::ShowToast("hi", 1.3f), def);
  EXPECT_EQ(def->Queue().size(), 1u);
}

TEST_F(ToastTest, TheFixedChannelDoesNotRiseAndMarkersAreNotQueued) {
  ToastChannel* fixed = Toast::Init(tmpl, parent, std::string(Toast::kFixedChannel));
  fixed->ShowToast("here", 1);
  GameObject* toast = fixed->Queue().front();
  StepUntil([&] { return Now() >= 0.4; });
  EXPECT_FLOAT_EQ(toast->transform().localPosition().y, 0);

  ToastChannel* markers = Toast::Init(tmpl, parent, "markers");
  markers->ShowToast(platform::Vector3{5, 10, 0}, true, 0.4f, 50);
  EXPECT_TRUE(markers->Queue().empty());
  StepUntil([&] { return Now() >= 0.4 + 0.45 + 0.4; });
  EXPECT_EQ(Pooled(), 1) << "the marker went back after rising and drifting on";
}

}  // namespace
