// The rate dialog and the plain guide in the program on the shipped assets, against the stand-in
// seeded from tools/data: the device's rating guide opens the dialog over the main screen with the
// seeded texts, four stars open the store, and a confirmed dialog asks the server no more.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/texture.h"
#include "platform/system/open_url.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_guide_view.h"
#include "reward/core/qn_rate_view.h"
#include "reward/core/sdk_ui_manager.h"
#include "standin_program.h"

namespace {

constexpr const char* kRatePath = "/common/app/rate/config";

struct Program : apptest::StandinProgram {
  Program() {
    UseStandin(R"({"sign":"abc","ts":1})");
    platform::UrlOpener::SetRecording(true);
    platform::UrlOpener::ClearRecorded();
  }
  ~Program() { platform::UrlOpener::SetRecording(false); }
  static reward::QnRateView* Dialog() {
    platform::GameObject* go =
        reward::SDKUIManager::Instance().GetCommonView(reward::SceneCommonType::RateView);
    return go ? go->GetComponent<reward::QnRateView>() : nullptr;
  }
};

using apptest::Brightness;

TEST(RateGuideViews, TheRatingGuideOpensTheSeededDialogOverTheMainScreen) {
  Program program;
  ASSERT_TRUE(program.session.started);
  ASSERT_TRUE(program.started);
  platform::Texture before;
  ASSERT_TRUE(program.session.ReachMain(before));

  reward::RateGuideModel::OpenRateGuide();
  program.Settle();
  reward::QnRateView* dialog = Program::Dialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->gameObject().name(), "QnRateView");
  EXPECT_EQ(dialog->titleText->text(), "Enjoying the game?");
  EXPECT_EQ(dialog->contentText->text(), "Tap a star to rate us. Your rating helps us make the game better!");
  EXPECT_EQ(dialog->GetComponent<platform::Canvas>()->sortingLayerName, "Reward");
  platform::Texture shown;
  ASSERT_TRUE(platform::Renderer::Backend().Screenshot(shown));
  EXPECT_LT(Brightness(shown, 30, 60), Brightness(before, 30, 60));  // the cover dims the screen
  Program::Keep("BG_RATE_VIEW_SHOT");

  dialog->OnStarTapped("4");
  dialog->btn_ok->onClick.Invoke();
  program.session.engine.Step(2);
  EXPECT_EQ(Program::Dialog(), nullptr);
  EXPECT_EQ(
      platform::UrlOpener::Recorded(),
      std::vector<std::string>{std::string(reward::QnRateView::kStoreLinkPrefix) + "com.bubblegame.app"});
  std::size_t asked = program.backend->RequestsTo(kRatePath).size();
  EXPECT_EQ(asked, 1u);
  reward::RateGuideModel::OpenRateGuide();
  program.Settle();
  EXPECT_EQ(program.backend->RequestsTo(kRatePath).size(), asked);
  EXPECT_EQ(Program::Dialog(), nullptr);

  // The plain guide over the main screen, its hand on the lifted play button.
  platform::Button* play = apptest::GameSession::ButtonAt("Canvas/UIRoot/UIMain(Clone)/Play");
  ASSERT_NE(play, nullptr);
  reward::QnGuideView* guide = reward::QnGuideView::ShowView(20);
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->gameObject().name(), "QnGuideCanvas");
  guide->ShowButton(play);
  program.session.engine.Step(30);
  EXPECT_EQ(play->GetComponent<platform::Canvas>()->sortingOrder, 21);
  Program::Keep("BG_GUIDE_VIEW_SHOT");
  play->onClick.Invoke();
  program.session.engine.Step(2);
  EXPECT_EQ(reward::SDKUIManager::Instance().GetCommonView(reward::SceneCommonType::GuideView), nullptr);
  EXPECT_EQ(play->GetComponent<platform::Canvas>(), nullptr);
  EXPECT_FALSE(program.session.Logs().Contains("SDKUIManager: cannot open"));
}

}  // namespace
