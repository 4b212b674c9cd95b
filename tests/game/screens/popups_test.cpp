/*
 * Drives the pause, restart and guide pop-ups as a player would: show one, step some frames, click
 * a button, then check the tap flag, the game data and the screens left standing. Showing and
 * hiding are static calls, and I() gives the current instance. Showing the pause or guide pop-up
 * turns canTap off, and closing it brings taps back. Where a test expects an effect at once, it
 * checks straight after the click without stepping a frame.
 */
#include "game/screens/popup_pause.h"

#include <gtest/gtest.h>

#include "frame/audio/au_manager.h"
#include "game/board/state_event.h"
#include "game/screens/flow_fixture.h"
#include "game/screens/flow_screens.h"
#include "game/screens/popup_guide.h"
#include "game/screens/popup_restart.h"
#include "game/screens/ui_main.h"
#include "game/screens/ui_new_level.h"
#include "game/screens/ui_revival.h"
#include "platform/ui/graphic.h"

namespace {

using flowtest::FlowTest;
using game::PlayerData;
using game::PopupGuide;
using game::PopupPause;
using game::PopupRestart;

PopupPause& ShowPause() {
  PopupPause::Show();
  return *PopupPause::I();
}

// Both timers are due after 0.5 s, about 30 frames at 60 a second, so 40 steps under the pop-up
// are enough for each to fire once. The three ways of closing, continue, close and Hide, must all
// give taps back.
TEST_F(FlowTest, PauseBlocksTapsButTheGameTimeRunsOn) {
  gm->canTap = true;
  int fired = 0;
  game::StateEvent::AddEvent(0.5f, std::function<void()>([&] { ++fired; }));
  frame::DelayScheduler::Schedule(0.5f, [&] { ++fired; });
  PopupPause& pause = ShowPause();
  EXPECT_FALSE(gm->canTap);
  Step(40);
  EXPECT_EQ(fired, 2);
  EXPECT_TRUE(pause.gameObject().activeSelf());
  Click(pause.btnContinue.Get());
  EXPECT_FALSE(pause.gameObject().activeSelf());
  EXPECT_TRUE(gm->canTap);

  PopupPause::Show();
  EXPECT_FALSE(gm->canTap);
  Click(pause.btnClose.Get());
  EXPECT_TRUE(gm->canTap);
  // the game screen hides it at a level's end
  PopupPause::Show();
  PopupPause::Hide();
  EXPECT_TRUE(gm->canTap);
}

// The music switch sets soundOn and stops or starts the music source, while the volume reported by
// AuManager stays at 1.
TEST_F(FlowTest, PauseMusicSwitchStopsTheMusicButLeavesTheRewardLayersSwitch) {
  auto* au = platform::GameObject::Create("Audio")->AddComponent<frame::AuManager>();
  PopupPause& pause = ShowPause();
  Step();
  ASSERT_TRUE(pause.btnMusic.Get()->isOn());
  ASSERT_NE(BgmSource(), nullptr);
  pause.btnMusic.Get()->SetIsOn(false);
  EXPECT_FALSE(gm->gameData.soundOn);
  EXPECT_FALSE(BgmSource()->isPlaying());
  EXPECT_EQ(au->Sound(), 1.0f);
  pause.btnMusic.Get()->SetIsOn(true);
  EXPECT_TRUE(BgmSource()->isPlaying());
  pause.btnShake.Get()->SetIsOn(false);
  EXPECT_FALSE(gm->gameData.vibrateOn);
  EXPECT_EQ(au->Sound(), 1.0f);
}

TEST_F(FlowTest, PauseShowsTheSwitchesAtEveryShowingAndAppliesThemAgain) {
  gm->gameData.soundOn = false;
  gm->gameData.vibrateOn = false;
  PopupPause& pause = ShowPause();
  Step();
  EXPECT_FALSE(pause.btnMusic.Get()->isOn());
  EXPECT_FALSE(pause.btnShake.Get()->isOn());
  ASSERT_NE(BgmSource(), nullptr);
  // With soundOn off the switch is drawn as off, yet the music plays on, because setting up the
  // first showing does not count as a switch change.
  EXPECT_TRUE(BgmSource()->isPlaying());  // the first showing ran no handler
  PopupPause::Hide();

  // changed elsewhere (the settings screen): the next showing runs the handlers with the new state
  gm->gameData.soundOn = true;
  gm->gameData.vibrateOn = true;
  // Stopped by hand so that the playing music below can only come from the handler run by the
  // second showing.
  BgmSource()->Stop();
  PopupPause::Show();
  EXPECT_TRUE(pause.btnMusic.Get()->isOn());
  EXPECT_TRUE(pause.btnShake.Get()->isOn());
  EXPECT_TRUE(BgmSource()->isPlaying());
  EXPECT_TRUE(gm->gameData.soundOn && gm->gameData.vibrateOn);
}

// A Ref reads as empty once its object is destroyed, which shows that the old screen is really
// gone and not just hidden. Replay puts a new screen with another id in its place; the main button
// leaves none.
TEST_F(FlowTest, PauseReplayAndMainScreenDropTheGameScreenAtOnce) {
  game::flow::StartGameScreen();
  ASSERT_NE(game::UIGame::I(), nullptr);
  platform::Ref<platform::GameObject> first(&game::UIGame::I()->gameObject());
  const int firstId = GameScreenId();
  PopupPause& pause = ShowPause();
  Step();
  Click(pause.btnAgain.Get());
  EXPECT_FALSE(first);  // destroyed at once
  ASSERT_NE(game::UIGame::I(), nullptr);
  EXPECT_NE(GameScreenId(), firstId);
  platform::Ref<platform::GameObject> second(&game::UIGame::I()->gameObject());
  EXPECT_FALSE(pause.gameObject().activeSelf());
  EXPECT_TRUE(gm->canTap);

  PopupPause::Show();
  Click(pause.btnMain.Get());
  EXPECT_FALSE(second);  // destroyed at once, and no other made
  EXPECT_EQ(game::UIGame::I(), nullptr);
  ASSERT_NE(game::UIMain::I(), nullptr);
  EXPECT_TRUE(game::UIMain::I()->gameObject().activeSelf());
}

// Both ways out of the pop-up must do the same: the running game falls back to level index 0 and
// score 0, while the player's CurLevel stays at 7.
TEST_F(FlowTest, RestartAfterASkippedRevivalGoesBackToTheFirstLevel) {
  for (bool viaAgain : {true, false}) {
    SCOPED_TRACE(viaAgain);
    gm->gameData.levelIndex = 6;
    gm->gameData.score = 8000;
    gm->gameData.curScore = 900;
    PlayerData::I().SetCurLevel(7);
    // A game screen whose level has ended, its intro long gone.
    game::flow::StartGameScreen();
    // Waits at most 200 frames for the intro to go; the check needs a result of zero or more to go
    // on.
    ASSERT_GE(StepUntil([] { return game::UINewLevel::I() == nullptr; }, 200), 0);
    ASSERT_NE(game::UIGame::I(), nullptr);
    platform::Ref<platform::GameObject> screen(&game::UIGame::I()->gameObject());
    game::UIGame::I()->levelData.goal = 12000;
    // Set again after the game screen has started, so the 900 shown below does not depend on what
    // the start does to the score.
    gm->gameData.curScore = 900;
    gm->canTap = false;
    game::UIRevival::Show();
    Step();
    Click(game::UIRevival::I()->btnSkip.Get());
    PopupRestart* restart = PopupRestart::I();
    ASSERT_NE(restart, nullptr);
    EXPECT_EQ(restart->goal.Get()->text(), "12000");
    EXPECT_EQ(restart->now.Get()->text(), "900");
    Step();
    Click(viaAgain ? restart->again.Get() : restart->close.Get());
    EXPECT_EQ(gm->gameData.levelIndex, 0);
    EXPECT_EQ(gm->gameData.score, 0);
    EXPECT_EQ(PlayerData::I().CurLevel(), 7);
    EXPECT_FALSE(gm->canTap);  // the level had ended; taps stay as they were
    EXPECT_FALSE(restart->gameObject().activeSelf());
    EXPECT_FALSE(screen);  // destroyed at once
    EXPECT_EQ(game::UIGame::I(), nullptr);
    ASSERT_NE(game::UIMain::I(), nullptr);
    EXPECT_TRUE(game::UIMain::I()->gameObject().activeSelf());
    // Hides the main screen again, so the second pass has to show it by itself.
    game::UIMain::Hide();
  }
  EXPECT_TRUE(Playing("audio/restart"));
  // the next play starts at the first level with a score of 0
  game::GameManager::Save();
  auto saved = platform::Files::ReadText(game::GameManager::SavePath());
  ASSERT_TRUE(saved);
  // Searches the raw text, so it relies on the two fields being written side by side in this order
  // and without spaces.
  EXPECT_NE(saved->find("\"levelIndex\":0,\"score\":0"), std::string::npos) << *saved;
}

// The bridge notes the frame of each wheel opening, so an equal frame number proves there was no
// delay. The pop-up is hidden in that same frame but destroyed only about 60 frames later, and its
// removal must not open the wheel a second time.
TEST_F(FlowTest, GuideOkOpensTheWheelAtOnceAndRemovesThePopUpASecondLater) {
  gm->canTap = true;
  PopupGuide::Show();
  platform::Ref<PopupGuide> guide(PopupGuide::I());
  ASSERT_NE(guide.Get(), nullptr);
  EXPECT_FALSE(gm->canTap);
  Step();
  const std::int64_t frame = platform::Time::frameCount();
  Click(guide.Get()->OK.Get());
  EXPECT_EQ(bridge->slotFrames, std::vector<std::int64_t>{frame});
  EXPECT_FALSE(guide.Get()->gameObject().activeSelf());
  EXPECT_TRUE(gm->canTap);
  const int frames = StepUntil([&] { return !guide.Get(); }, 120);
  EXPECT_NEAR(frames, 60, 2);
  EXPECT_EQ(bridge->slotFrames.size(), 1u);

  // a later showing builds a new one; hiding it also hands over to the wheel
  PopupGuide::Show();
  ASSERT_NE(PopupGuide::I(), nullptr);
  EXPECT_FALSE(gm->canTap);
  PopupGuide::Hide();
  EXPECT_EQ(bridge->slotFrames.size(), 2u);
}

}  // namespace
