/*
 * Checks the game's outward calls in both states of their ports. With no hook set, each call has a
 * built-in answer, which may be a real effect, a warning or an immediate callback. Once a hook is
 * set, the call goes to it and the built-in answer must stay out, which the recorded haptics, the
 * scheduler and the log make visible.
 */
#include "game/ports.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/delay_scheduler.h"
#include "platform/media/haptics.h"
#include "support/engine_fixture.h"

namespace {

using platform::LogType;

class GamePortsTest : public testsupport::EngineTest {
 protected:
  GamePortsTest() {
    // The recording backend replaces the current one, which is kept and put back by the destructor
    // so that later tests find it again. The raw pointer below does not own the recorder, and the
    // cast holds because the recorder was installed just before.
    previousHaptics = platform::SetCurrentHaptics(std::make_unique<platform::RecordingHaptics>());
    haptics = static_cast<platform::RecordingHaptics*>(&platform::CurrentHaptics());
    frame::DelayScheduler::Init(*platform::GameObject::Create("host")->AddComponent<platform::Component>());
  }
  ~GamePortsTest() override { platform::SetCurrentHaptics(std::move(previousHaptics)); }

  std::unique_ptr<platform::HapticsBackend> previousHaptics;
  platform::RecordingHaptics* haptics = nullptr;
};

TEST_F(GamePortsTest, UnsetTheCallsAnswerAsAnAbsentRewardLayerWould) {
  game::Vibrate(40);
  ASSERT_EQ(haptics->Events().size(), 1u);
  EXPECT_EQ(haptics->Events()[0].milliseconds, 40);

  int delayed = 0;
  game::Delay(0.5f, [&] { ++delayed; });
  // At 60 frames a second 0.5 s is 30 frames: 27 stay short of it, and 6 more make 33 and pass it.
  Step(27);
  EXPECT_EQ(delayed, 0);
  Step(6);
  EXPECT_EQ(delayed, 1);

  // Level 3 pays a base of 3000 plus a varying part of at most 999, so a range is checked instead
  // of one value.
  const std::int32_t money = game::GetWinMoney(3);
  EXPECT_GE(money, 3000);
  EXPECT_LE(money, 3999);

  int successes = 0, fails = 0;
  game::AdPlay(
      "item_bomb", 0, [&] { ++successes; }, [&] { ++fails; });
  // The failure action has already run when AdPlay returns, so a caller that waits for an answer
  // is not left hanging.
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(logs.Count(LogType::Warning, "no reward glue to play the ad item_bomb"), 1u);
  game::AdPlay("item_bomb", 0, nullptr, nullptr);  // empty actions are fine

  bool confirmed = false;
  game::ShowModal(
      "Network error", [&] { confirmed = true; }, false);
  Step(5);
  EXPECT_FALSE(confirmed);
  EXPECT_EQ(logs.Count(LogType::Warning, "no reward glue for the modal: Network error"), 1u);

  // Both calls answer at once: the achievement data as a single 0, and the reward by running its
  // action.
  std::vector<std::int32_t> taken;
  game::GetAchieveData([&](std::int32_t n) { taken.push_back(n); });
  EXPECT_EQ(taken, std::vector<std::int32_t>{0});
  int paid = 0;
  game::ShowAchieveReward([&] { ++paid; });
  EXPECT_EQ(paid, 1);
}

TEST_F(GamePortsTest, SetTheCallsGoToTheGlueAlone) {
  std::vector<std::string> calls;
  game::ports::Vibrate.Set([&](int ms) { calls.push_back("vibrate " + std::to_string(ms)); });
  game::ports::Delay.Set([&](float, std::function<void()>) { calls.push_back("delay"); });
  game::ports::GetWinMoney.Set([&](std::int32_t level) {
    calls.push_back("money " + std::to_string(level));
    return 7;
  });
  game::ports::AdPlay.Set(
      [&](const std::string& placement, int type, std::function<void()> success, std::function<void()>) {
        calls.push_back("ad " + placement + " " + std::to_string(type));
        // Only the success action is called, so the fails counter has to stay at 0.
        success();
      });
  game::ports::ShowModal.Set([&](const std::string& content, std::function<void()> confirm, bool cancel) {
    calls.push_back("modal " + content + (cancel ? " with cancel" : ""));
    confirm();
  });
  game::ports::GetAchieveData.Set([&](std::function<void(std::int32_t)> cb) { cb(3); });
  game::ports::ShowAchieveReward.Set([&](std::function<void()>) { calls.push_back("reward"); });

  int delayed = 0, successes = 0, fails = 0, confirmed = 0, paid = 0;
  std::int32_t taken = -1;
  game::Vibrate(25);
  game::Delay(0.1f, [&] { ++delayed; });
  EXPECT_EQ(game::GetWinMoney(4), 7);
  game::AdPlay(
      "revival", 2, [&] { ++successes; }, [&] { ++fails; });
  game::ShowModal(
      "retry?", [&] { ++confirmed; }, true);
  game::GetAchieveData([&](std::int32_t n) { taken = n; });
  game::ShowAchieveReward([&] { ++paid; });
  // 30 frames is 0.5 s, well past the 0.1 s asked for, so a built-in delay running beside the hook
  // would have raised the counter by now.
  Step(30);

  // The achievement data call is missing from this list because its hook records nothing; the
  // value 3 in taken proves that it ran.
  EXPECT_EQ(calls, (std::vector<std::string>{"vibrate 25", "delay", "money 4", "ad revival 2",
                                             "modal retry? with cancel", "reward"}));
  EXPECT_TRUE(haptics->Events().empty());
  EXPECT_EQ(delayed, 0);  // the glue's delay holds it
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(fails, 0);
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(taken, 3);
  EXPECT_EQ(paid, 0);  // the glue answers when it has paid
  EXPECT_EQ(logs.Count(LogType::Warning), 0u);
}

}  // namespace
