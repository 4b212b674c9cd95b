// What the shipped game scene brings beyond the board: the audio manager the buttons and the
// settings reach, the game manager's music and end-of-level banner, and the pop tiers' sounds.
#include <gtest/gtest.h>

#include "frame/audio/au_manager.h"
#include "game_session.h"
#include "platform/media/audio_source.h"

namespace {

TEST(SceneContent, TheSceneCarriesItsSoundsAndTheSoundSwitchReachesTheAudioManager) {
  apptest::GameSession session;
  ASSERT_TRUE(session.started);
  ASSERT_TRUE(session.StepUntil(
      [] { return apptest::GameSession::ButtonAt("Canvas/UIRoot/UIMain(Clone)/Setting"); }, 600));
  frame::AuManager* au = frame::AuManager::Instance();
  ASSERT_NE(au, nullptr) << "the scene has the audio manager";
  EXPECT_NE(au->musicSource.Get(), nullptr);
  game::GameManager& gm = apptest::GameSession::Manager();
  EXPECT_NE(gm.bgm, nullptr) << "background music";
  ASSERT_NE(gm.victory.Get(), nullptr) << "the banner at the end of a level";
  EXPECT_FALSE(gm.victory->activeSelf());

  // The settings' sound switch turns the audio manager's sound off and on again.
  session.engine.Step(2);
  apptest::GameSession::ButtonAt("Canvas/UIRoot/UIMain(Clone)/Setting")->onClick.Invoke();
  ASSERT_TRUE(session.StepUntil(
      [] { return apptest::GameSession::Shown("Canvas/UIRoot/UISet(Clone)/Panel/Music"); }, 60));
  session.engine.Step(2);
  auto* music =
      platform::GameObject::Find("Canvas/UIRoot/UISet(Clone)/Panel/Music")->GetComponent<platform::Toggle>();
  ASSERT_NE(music, nullptr);
  ASSERT_TRUE(music->isOn());
  ASSERT_FALSE(frame::AuManager::IsSoundMuted());
  music->SetIsOn(false);
  EXPECT_TRUE(frame::AuManager::IsSoundMuted());
  EXPECT_FALSE(gm.gameData.soundOn);
  music->SetIsOn(true);
  EXPECT_FALSE(frame::AuManager::IsSoundMuted());
  apptest::GameSession::ButtonAt("Canvas/UIRoot/UISet(Clone)/Panel/Close")->onClick.Invoke();

  ASSERT_TRUE(session.PlayFromMain(0, 0));
  game::UIGame* screen = game::UIGame::I();
  ASSERT_NE(screen, nullptr);
  for (const game::BubbleEffect& tier : screen->bubbleEffects) {
    SCOPED_TRACE(tier.tierName);
    if (tier.canPop) {
      EXPECT_NE(tier.burstClip, nullptr) << "each popped bubble sounds";
    }
    if (tier.banner) {
      EXPECT_NE(tier.tierClip, nullptr) << "a praised tier sounds";
    }
  }
}

}  // namespace
