/*
 * Runs the screens between games through whole player paths: main screen, settings, level intro,
 * win, revival, pause and restart. A test shows a screen, steps so that it can start, clicks its
 * buttons and checks which screens, game objects and saved values result. Times are counted in
 * frames at 60 a second, with a small tolerance where a transition is awaited. Game screens are
 * followed by weak references and instance ids, which tell a replaced screen from a kept one.
 */
#include "game/screens/flow_screens.h"

#include <gtest/gtest.h>

#include "frame/audio/au_manager.h"
#include "game/board/ui_game.h"
#include "game/screens/flow_fixture.h"
#include "game/screens/popup_guide.h"
#include "game/screens/popup_pause.h"
#include "game/screens/popup_restart.h"
#include "game/screens/ui_archivement.h"
#include "game/screens/ui_load.h"
#include "game/screens/ui_main.h"
#include "game/screens/ui_mask.h"
#include "game/screens/ui_new_level.h"
#include "game/screens/ui_revival.h"
#include "game/screens/ui_set.h"
#include "game/screens/ui_win.h"
#include "platform/ui/graphic.h"

namespace {

using flowtest::FlowTest;
using game::PlayerData;
using game::UIGame;
using game::UIMain;
using game::UIMask;
using game::UINewLevel;
using game::UIRevival;
using game::UISet;
using game::UIWin;

// Shows the screen and returns its current instance. The reference is good only while that object
// lives, so a test that destroys the screen must fetch it again.
template <class T>
T& Shown() {
  T::Show();
  T* s = T::I();
  EXPECT_NE(s, nullptr);
  return *s;
}

// Errors count as well as warnings, and the message of each offending record is printed.
void ExpectNoWarnings(const platform::LogCapture& logs) {
  for (const auto& r : logs.Records()) {
    EXPECT_NE(r.type, platform::LogType::Warning) << r.message;
    EXPECT_NE(r.type, platform::LogType::Error) << r.message;
  }
}

TEST_F(FlowTest, ShippedTemplatesBindEveryFieldInsideTheirScreen) {
  // A field passes only when it is bound and sits under its own screen, so a binding that reached
  // into another screen's objects fails too.
  auto inside = [](platform::Component* field, platform::Component& screen) {
    return field && field->transform().IsChildOf(&screen.transform());
  };
  UIMain& main = Shown<UIMain>();
  EXPECT_TRUE(inside(main.play.Get(), main) && inside(main.setting.Get(), main));
  UISet& set = Shown<UISet>();
  for (platform::Component* c : std::initializer_list<platform::Component*>{
           set.music.Get(), set.shake.Get(), set.BtnPrivacy.Get(), set.BtnTerms.Get(), set.close.Get()})
    EXPECT_TRUE(inside(c, set));
  UIWin& win = Shown<UIWin>();
  EXPECT_TRUE(inside(win.remainingGems.Get(), win) && inside(win.rewardScore.Get(), win) &&
              inside(win.nextBtn.Get(), win));
  ASSERT_NE(win.transform().Find(UIWin::kRewardTextName), nullptr);
  UIRevival& rev = Shown<UIRevival>();
  EXPECT_TRUE(inside(rev.image.Get(), rev) && inside(rev.text.Get(), rev) &&
              inside(rev.btnContinue.Get(), rev) && inside(rev.btnSkip.Get(), rev));
  UIMask& mask = Shown<UIMask>();
  EXPECT_NE(mask.mask.Get(), nullptr);
  game::PopupPause& pause = Shown<game::PopupPause>();
  for (platform::Component* c : std::initializer_list<platform::Component*>{
           pause.btnAgain.Get(), pause.btnContinue.Get(), pause.btnMain.Get(), pause.btnClose.Get(),
           pause.btnShake.Get(), pause.btnMusic.Get()})
    EXPECT_TRUE(inside(c, pause));
  game::PopupRestart& restart = Shown<game::PopupRestart>();
  EXPECT_TRUE(inside(restart.goal.Get(), restart) && inside(restart.now.Get(), restart) &&
              inside(restart.again.Get(), restart) && inside(restart.close.Get(), restart));
  game::PopupGuide& guide = Shown<game::PopupGuide>();
  EXPECT_TRUE(inside(guide.OK.Get(), guide));
  // The texts are checked without a step in between, so the call itself has to fill them in.
  UINewLevel::ShowNewLevel(3, 4500);
  ASSERT_NE(UINewLevel::I(), nullptr);
  EXPECT_EQ(UINewLevel::I()->level.Get()->text(), "3");
  EXPECT_EQ(UINewLevel::I()->score.Get()->text(), "4500");
  // Two frames let the screens start and update, so warnings from that work are caught as well.
  Step(2);
  ExpectNoWarnings(logs);
}

TEST_F(FlowTest, TheScreensSoundClipsShipWithTheAssets) {
  // Removes the fixture's loader. Its tones would otherwise answer for these same paths and hide a
  // missing asset.
  frame::GameGlobals::SetLoader({});
  for (std::string_view clip :
       {game::flow::kWinClip, game::flow::kRevivalClip, game::flow::kRestartClip, game::flow::kBoxClip}) {
    EXPECT_NE(frame::GameGlobals::LoadRes<platform::AudioClip>(clip), nullptr) << clip;
  }
  ExpectNoWarnings(logs);
}

TEST_F(FlowTest, MainScreenGuidesThePlayButtonOnlyOnTheFirstStart) {
  UIMain& main = Shown<UIMain>();
  Step();
  // The request comes from the screen's start, hence the step before this check. It also moves the
  // stored guide value to 1, which is what keeps the second main screen below from asking again.
  ASSERT_EQ(util->guides.size(), 1u);
  EXPECT_EQ(util->guides[0].target, main.play.Get()->gameObject().name());
  EXPECT_EQ(util->guides[0].name, UIMain::kPlayGuide);
  EXPECT_EQ(util->guides[0].delay, 0.0f);
  EXPECT_FALSE(util->guides[0].key.empty());
  EXPECT_EQ(PlayerData::I().Guide(), 1);

  // a new main screen object starts again, but the guide was shown
  platform::DestroyImmediate(&main.gameObject());
  Shown<UIMain>();
  Step();
  EXPECT_EQ(util->guides.size(), 1u);
}

TEST_F(FlowTest, PlayReplacesTheGameScreenAndBringsBurstsAndExplosionsToTheFront) {
  UIMain& main = Shown<UIMain>();
  Step();
  // The first pass starts with no game screen; the second uses the screen left by the first and
  // checks that it is replaced.
  for (bool withScreen : {false, true}) {
    SCOPED_TRACE(withScreen);
    if (withScreen) {
      ASSERT_NE(UIGame::I(), nullptr);  // the first round's
      Step();
    } else {
      ASSERT_EQ(UIGame::I(), nullptr);
    }
    const int old = GameScreenId();
    // The reference turns empty when its object is destroyed, so it can be tested safely after the
    // click.
    platform::Ref<platform::GameObject> oldScreen(withScreen ? &UIGame::I()->gameObject() : nullptr);
    // Play hid the main screen in the first pass. Showing it again reuses the same object, so main
    // stays valid.
    UIMain::Show();
    Click(main.play.Get());
    EXPECT_FALSE(main.gameObject().activeSelf());
    EXPECT_FALSE(oldScreen);  // destroyed at once
    ASSERT_NE(UIGame::I(), nullptr);
    EXPECT_NE(GameScreenId(), old);
    // Later siblings are drawn on top, so the bomb parent has to be second to last and the
    // explosion parent last, both above the new game screen.
    const int n = canvasGo->transform().childCount();
    EXPECT_EQ(canvasGo->transform().GetChild(n - 2), &bombParent->transform());
    EXPECT_EQ(canvasGo->transform().GetChild(n - 1), &explosionParent->transform());
  }
  // One request to hide the guide for each of the two presses of play.
  EXPECT_EQ(util->hides, 2);
}

TEST_F(FlowTest, SettingButtonOpensTheSettingsAndCloseHidesThem) {
  UIMain& main = Shown<UIMain>();
  Step();
  Click(main.setting.Get());
  ASSERT_NE(UISet::I(), nullptr);
  EXPECT_TRUE(UISet::I()->gameObject().activeSelf());
  Step();
  Click(UISet::I()->close.Get());
  EXPECT_FALSE(UISet::I()->gameObject().activeSelf());
}

TEST_F(FlowTest, SettingsTakeTheSwitchesOnceAndApplyChanges) {
  // The two switches get opposite values, so mixed-up toggles would show.
  gm->gameData.soundOn = false;
  gm->gameData.vibrateOn = true;
  UISet& set = Shown<UISet>();
  Step();
  EXPECT_FALSE(set.music.Get()->isOn());
  EXPECT_TRUE(set.shake.Get()->isOn());
  EXPECT_FALSE(gm->gameData.soundOn);  // setting the toggles ran no handler

  // later changes made elsewhere are not shown on the same object
  UISet::Hide();
  gm->gameData.soundOn = true;
  UISet::Show();
  Step();
  EXPECT_FALSE(set.music.Get()->isOn());

  // Unlike the first fill, a change of the toggle after the start has to reach the game data at
  // once, in both directions.
  set.shake.Get()->SetIsOn(false);
  EXPECT_FALSE(gm->gameData.vibrateOn);
  set.shake.Get()->SetIsOn(true);
  EXPECT_TRUE(gm->gameData.vibrateOn);
}

struct MusicCase {
  const char* name;
  bool sourceKept;  // a pooled source still holds the music
};

TEST_F(FlowTest, MusicSwitchStopsAndResumesTheSameSourceOrStartsTheMusicAnew) {
  // Its Sound() value shows the volume side of the switch: 0 when the music is off, 1 when it is
  // on.
  auto* au = platform::GameObject::Create("Audio")->AddComponent<frame::AuManager>();
  UISet& set = Shown<UISet>();
  Step();
  platform::AudioSource* first = BgmSource();
  ASSERT_NE(first, nullptr);  // the game manager started it
  ASSERT_TRUE(first->isPlaying());
  ASSERT_TRUE(set.music.Get()->isOn());

  for (MusicCase c : {MusicCase{"same source", true}, MusicCase{"no source holds it", false}}) {
    SCOPED_TRACE(c.name);
    set.music.Get()->SetIsOn(false);
    EXPECT_FALSE(gm->gameData.soundOn);
    EXPECT_EQ(au->Sound(), 0.0f);
    // Switching off stops the source but leaves the clip on it, so the lookup by clip still finds
    // it.
    platform::AudioSource* held = BgmSource();
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(held->isPlaying());
    // The flag is written directly and then put back, so the toggle stays off and its handler does
    // not run. The box sound is played in between and takes the stopped source, leaving none that
    // holds the music.
    if (!c.sourceKept) {
      // another sound takes the idle source over
      gm->gameData.soundOn = true;
      frame::GameAudioManager::Play(clips["audio/box"]);
      gm->gameData.soundOn = false;
      ASSERT_EQ(BgmSource(), nullptr);
    }
    set.music.Get()->SetIsOn(true);
    EXPECT_TRUE(gm->gameData.soundOn);
    EXPECT_EQ(au->Sound(), 1.0f);
    platform::AudioSource* now = BgmSource();
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(now->isPlaying());
    // Checked in both cases, because music started on a fresh source has to be set to loop again.
    EXPECT_TRUE(now->loop);
    if (c.sourceKept) {
      EXPECT_EQ(now, held);
    }
    Step(3);
  }
}

TEST_F(FlowTest, DocumentButtonsOpenTheConfiguredLinkOnlyWhenItIsHttp) {
  UISet& set = Shown<UISet>();
  Step();
  // No link is stored yet, so both buttons fall back to the same default.
  Click(set.BtnPrivacy.Get());
  Click(set.BtnTerms.Get());
  EXPECT_EQ(platform::UrlOpener::Recorded(),
            (std::vector<std::string>{std::string(game::flow::kDefaultDocumentLink),
                                      std::string(game::flow::kDefaultDocumentLink)}));
  platform::UrlOpener::ClearRecorded();
  // The scheme is matched without regard to case, and the link is opened exactly as it was stored.
  // Both buttons read the same key.
  for (const char* link : {"http://docs.example.org/terms", "HTTPS://docs.example.org/a"}) {
    platform::Settings::Current().SetString(game::flow::kDocumentLinkKey, link);
    Click(set.BtnTerms.Get());
  }
  // Links that do not begin with an http or https scheme are dropped without opening anything, so
  // the recorded list still holds just the two from above.
  for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "market://details?id=x", ""}) {
    platform::Settings::Current().SetString(game::flow::kDocumentLinkKey, link);
    Click(set.BtnPrivacy.Get());
  }
  EXPECT_EQ(platform::UrlOpener::Recorded(),
            (std::vector<std::string>{"http://docs.example.org/terms", "HTTPS://docs.example.org/a"}));
}

TEST_F(FlowTest, LevelIntroHoldsTapsForOneAndAHalfSecondsAndIsReusedMeanwhile) {
  // Set to true first, so the false seen after the step must come from the intro.
  gm->canTap = true;
  UINewLevel::ShowNewLevel(1, 1000);
  UINewLevel* intro = UINewLevel::I();
  ASSERT_NE(intro, nullptr);
  platform::Ref<UINewLevel> first(intro);
  Step();
  EXPECT_FALSE(gm->canTap);
  Step(29);  // 0.5 s
  // Half a second in, the second call keeps the object and only replaces its texts. Of the 1.5 s,
  // 1.0 s is left, which is the 60 frames expected below; a restarted timer would need about 90.
  UINewLevel::ShowNewLevel(2, 2500);
  EXPECT_EQ(UINewLevel::I(), intro);
  EXPECT_EQ(intro->level.Get()->text(), "2");
  EXPECT_EQ(intro->score.Get()->text(), "2500");
  // the destruction keeps the time set when the first intro started
  const int frames = StepUntil([&] { return !first.Get(); }, 200);
  EXPECT_NEAR(frames, 60, 2);
  EXPECT_TRUE(gm->canTap);

  // The first intro is gone, so this call makes a new one, which holds the taps again.
  UINewLevel::ShowNewLevel(3, 4000);
  ASSERT_NE(UINewLevel::I(), nullptr);
  EXPECT_EQ(UINewLevel::I()->level.Get()->text(), "3");
  Step();
  EXPECT_FALSE(gm->canTap);
}

TEST_F(FlowTest, WinScreenPaysTheNextLevelsMoneyAtOnceAndRollsIt) {
  std::vector<std::int32_t> levels;
  // A fixed amount replaces the varying one, and the list shows for which level each showing
  // asked.
  game::ports::GetWinMoney.Set([&levels](std::int32_t level) {
    levels.push_back(level);
    return 2345;
  });
  // The win screen takes the remaining count and the end bonus from the current game screen, so
  // one has to exist and be filled before the win screen is shown.
  game::flow::StartGameScreen();
  ASSERT_NE(UIGame::I(), nullptr);
  UIGame::I()->remainCount = 3;
  UIGame::I()->endBonus = 1000;
  PlayerData::I().SetCurLevel(2);
  PlayerData::I().SetGold(100);
  UIWin& win = Shown<UIWin>();
  EXPECT_EQ(levels, std::vector<std::int32_t>{2});
  // The gold is credited before any frame has passed, 100 + 2345 = 2445, so leaving during the
  // roll loses nothing.
  EXPECT_FLOAT_EQ(PlayerData::I().Gold(), 100 + 2345);
  EXPECT_EQ(win.remainingGems.Get()->text(), "3");
  EXPECT_EQ(win.rewardScore.Get()->text(), "1000");
  EXPECT_TRUE(Playing("audio/win"));
  platform::Transform* group = win.transform().Find(UIWin::kRewardGroupName);
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->gameObject().activeSelf());
  auto* roll = win.transform().Find(UIWin::kRewardTextName)->gameObject().GetComponent<platform::Text>();
  Step(2);
  EXPECT_NE(roll->text(), "2,345");  // still rolling
  // 42 frames, or 0.7 s, after the showing the roll has ended on the full amount, written with a
  // thousands separator.
  Step(40);
  EXPECT_EQ(roll->text(), "2,345");

  // each showing pays again, from the level it reads then
  UIWin::Hide();
  PlayerData::I().SetCurLevel(3);
  UIWin::Show();
  EXPECT_EQ(levels, (std::vector<std::int32_t>{2, 3}));
  // The second showing adds the same amount again: 100 + 4690 = 4790.
  EXPECT_FLOAT_EQ(PlayerData::I().Gold(), 100 + 2 * 2345);
  EXPECT_TRUE(Playing("audio/win"));
}

TEST_F(FlowTest, DefaultWinMoneyFollowsTheLevelBands) {
  struct Band {
    int level, low;
  };
  // The levels sit on both sides of each band edge. Level 19 pays 2000 to 2999, while level 20
  // pays 1000 to 1999. The fixture leaves GetWinMoney unset, so the built-in answer is the one
  // tested.
  for (Band b : {Band{0, 5000}, Band{1, 5000}, Band{2, 3000}, Band{4, 3000}, Band{5, 2000}, Band{19, 2000},
                 Band{20, 1000}, Band{500, 1000}}) {
    // The amount varies from call to call, so each level is drawn 50 times.
    for (int i = 0; i < 50; ++i) {
      const int m = game::GetWinMoney(b.level);
      EXPECT_GE(m, b.low) << b.level;
      EXPECT_LE(m, b.low + 999) << b.level;
    }
  }
}

TEST_F(FlowTest, NextCoversTheChangeWithTheMaskAndStartsTheNextGameScreenAfterAMoment) {
  game::flow::StartGameScreen();
  ASSERT_NE(UIGame::I(), nullptr);
  // Watches the old screen's object, whose destruction is deferred here, unlike the immediate one
  // behind the play button.
  platform::Ref<platform::GameObject> old(&UIGame::I()->gameObject());
  UIWin& win = Shown<UIWin>();
  Step();
  Click(win.nextBtn.Get());
  EXPECT_NE(old.Get(), nullptr);  // gone only at the end of the frame
  EXPECT_FALSE(win.gameObject().activeSelf());
  ASSERT_NE(UIMask::I(), nullptr);
  EXPECT_TRUE(UIMask::I()->gameObject().activeSelf());
  // The mask must be the last sibling to be drawn over the screens that change beneath it.
  EXPECT_EQ(UIMask::I()->transform().parent()->GetChild(UIMask::I()->transform().parent()->childCount() - 1),
            &UIMask::I()->transform());
  Step();
  EXPECT_EQ(old.Get(), nullptr);
  EXPECT_EQ(UIGame::I(), nullptr);
  // 18 frames is 0.3 s. During this gap there is no game screen at all, and the mask stays up.
  const int frames = StepUntil([&] { return UIGame::I() != nullptr; }, 60);
  EXPECT_NEAR(frames, 18, 2);
  EXPECT_TRUE(UIMask::I()->gameObject().activeSelf());
  // the new game screen hides the mask when it starts
  Step();
  EXPECT_FALSE(UIMask::I()->gameObject().activeSelf());
}

TEST_F(FlowTest, RevivalCountsDownFiveSecondsAndThenOffersTheRestart) {
  UIRevival& rev = Shown<UIRevival>();
  EXPECT_EQ(rev.text.Get()->text(), "5");
  EXPECT_EQ(rev.image.Get()->fillAmount, 1.0f);
  EXPECT_TRUE(Playing("audio/revival"));
  // A wrong fill is planted on purpose. The countdown has to overwrite it from the time left: 2.5
  // of 5 s gives 0.5.
  rev.image.Get()->fillAmount = 0.3f;
  Step(150);  // 2.5 s
  EXPECT_NEAR(rev.image.Get()->fillAmount, 0.5f, 0.01f);
  // 2.5 s left is shown as the whole number 3.
  EXPECT_EQ(rev.text.Get()->text(), "3");
  EXPECT_EQ(game::PopupRestart::I(), nullptr);
  const int frames = StepUntil([] { return game::PopupRestart::I() != nullptr; }, 200);
  // The other 2.5 s of the countdown are 150 frames.
  EXPECT_NEAR(frames, 150, 2);
  EXPECT_FALSE(rev.gameObject().activeSelf());
  EXPECT_TRUE(game::PopupRestart::I()->gameObject().activeSelf());

  // a second showing counts from 5 again
  UIRevival::Show();
  // The same object is shown again, so its time, number and fill all have to be reset by the
  // showing and not by its start.
  EXPECT_FLOAT_EQ(rev.Remaining(), 5.0f);
  EXPECT_EQ(rev.text.Get()->text(), "5");
  EXPECT_EQ(rev.image.Get()->fillAmount, 1.0f);
  Step(30);
  Click(rev.btnSkip.Get());
  EXPECT_FALSE(rev.gameObject().activeSelf());
  EXPECT_TRUE(game::PopupRestart::I()->gameObject().activeSelf());
}

TEST_F(FlowTest, RevivalAdReplaysTheLevelOnlyWhenItWasShown) {
  game::flow::StartGameScreen();
  ASSERT_NE(UIGame::I(), nullptr);
  platform::Ref<platform::GameObject> first(&UIGame::I()->gameObject());
  UIRevival& rev = Shown<UIRevival>();
  Step();
  // a failed ad: nothing happens and the countdown goes on
  Click(rev.btnContinue.Get());
  ASSERT_EQ(bridge->ads.size(), 1u);
  EXPECT_EQ(bridge->ads[0].placement, UIRevival::kAdPlacement);
  EXPECT_EQ(bridge->ads[0].type, 0);
  Step(30);
  bridge->ads[0].fail();
  // Read only after the failure, so the check covers the countdown from then on and says nothing
  // about the 30 frames while the ad was out.
  const float left = rev.Remaining();
  Step(30);
  EXPECT_NEAR(rev.Remaining(), left - 0.5f, 0.02f);
  EXPECT_TRUE(rev.gameObject().activeSelf());
  ASSERT_TRUE(first);
  // The original game screen is still the current one, so a failed ad replaced nothing.
  EXPECT_EQ(UIGame::I(), first->GetComponent<UIGame>());

  // a shown ad: the same level from its start on a new game screen
  Click(rev.btnContinue.Get());
  Click(rev.btnContinue.Get());  // a second press while the ad is out asks for nothing
  ASSERT_EQ(bridge->ads.size(), 2u);
  bridge->ads[1].success();
  EXPECT_FALSE(first);  // destroyed at once
  ASSERT_NE(UIGame::I(), nullptr);
  const int second = GameScreenId();
  EXPECT_FALSE(rev.gameObject().activeSelf());
  // 400 frames is more than 6 s, longer than a full countdown, so a countdown still running behind
  // the hidden screen would have opened the restart popup.
  Step(400);
  EXPECT_EQ(game::PopupRestart::I(), nullptr);
  // Without a guard the second answer would build yet another game screen, and the id would
  // change.
  bridge->ads[1].success();  // a repeated answer does nothing
  EXPECT_EQ(GameScreenId(), second);
}

// Leaves the ports unset, so the screens meet the built-in answers instead of the fixture's hooks.
class UnlinkedFlowTest : public FlowTest {
 protected:
  UnlinkedFlowTest() : FlowTest(false) {}
};

TEST_F(UnlinkedFlowTest, WithoutTheRewardGlueTheRevivalAdFailsAndTheCountdownEndsTheRun) {
  game::flow::StartGameScreen();
  const int screen = GameScreenId();
  ASSERT_NE(screen, 0);
  UIRevival& rev = Shown<UIRevival>();
  Step();
  Click(rev.btnContinue.Get());
  // The failure arrives during the click itself, so the pending mark is already gone here and the
  // countdown can go on.
  EXPECT_FALSE(rev.AdPending());
  EXPECT_TRUE(logs.Contains("no reward glue to play the ad " + std::string(UIRevival::kAdPlacement)));
  EXPECT_EQ(GameScreenId(), screen);
  // A result of 0 or more means that the popup came within the limit; 400 frames leave room for
  // the 300 of the full countdown.
  EXPECT_GE(StepUntil([] { return game::PopupRestart::I() != nullptr; }, 400), 0);
}

TEST_F(FlowTest, PauseBeforeTheResultKeepsTheOldAttemptsResultOffTheNextScreen) {
  ASSERT_GE(gm->levels.size(), 2u);
  for (const bool again : {true, false}) {
    SCOPED_TRACE(again ? "lost, then Again" : "won, then Main");
    gm->gameData.levelIndex = 0;
    game::flow::StartGameScreen();
    Step();
    game::UIGame* s = game::UIGame::I();
    ASSERT_NE(s, nullptr);
    // A score of 0 stays below the goal and loses; a score equal to the goal is enough to win.
    gm->gameData.curScore = again ? 0 : s->levelData.goal;
    s->FinishLevel();
    // 30 frames is 0.5 s, so the level has finished but its result, due after 2 s, is still
    // outstanding when the player leaves.
    Step(30);
    game::PopupPause& pause = Shown<game::PopupPause>();
    Step();
    Click(again ? pause.btnAgain.Get() : pause.btnMain.Get());
    Step(200);  // past the result's 2 s
    // A result screen may be absent or hidden; either shows that the old attempt's result did not
    // come through.
    if (UIRevival* rev = UIRevival::I()) {
      EXPECT_FALSE(rev->gameObject().activeSelf());
    }
    if (UIWin* win = UIWin::I()) {
      EXPECT_FALSE(win->gameObject().activeSelf());
    }
    EXPECT_EQ(game::PopupRestart::I(), nullptr);
    // Again leaves a new game screen running, while Main leaves none.
    EXPECT_EQ(game::UIGame::I() != nullptr, again);
    game::flow::DestroyGameScreen(false);
  }
}

TEST_F(FlowTest, TheGameScreenOpensTheScreensBetweenGames) {
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    // The index counts from 0 and the intro from 1, so index 3 is shown as level 4 with the goal
    // of levels[3].
    gm->gameData.levelIndex = 3;
    game::flow::StartGameScreen();
    Step();
    UIGame* s = UIGame::I();
    ASSERT_NE(s, nullptr);
    // The intro names the level and its goal; with no mask up there is none to hide.
    ASSERT_TRUE(Active(UINewLevel::I()));
    EXPECT_EQ(UINewLevel::I()->level.Get()->text(), "4");
    EXPECT_EQ(UINewLevel::I()->score.Get()->text(), std::to_string(gm->levels[3].goal));
    EXPECT_EQ(UIMask::I(), nullptr);
    // The pause popup is left open on purpose: the result has to close it when it arrives.
    Click(s->btnPause.Get());
    ASSERT_TRUE(Active(game::PopupPause::I()));

    gm->gameData.curScore = won ? s->levelData.goal : 0;
    s->FinishLevel();
    Step(130);  // past the result's 2 s
    EXPECT_FALSE(Active(game::PopupPause::I()));
    EXPECT_EQ(Active(UIWin::I()), won);
    EXPECT_EQ(Active(UIRevival::I()), !won);
    // Both are hidden because either may be up; a win screen left from the first pass would break
    // the check of the lost one.
    UIWin::Hide();
    UIRevival::Hide();
    game::flow::DestroyGameScreen(false);
  }
  ExpectNoWarnings(logs);
}

}  // namespace
