// The withdrawal screens in the program on the shipped assets, against the stand-in seeded from
// tools/data: the e-mail screen's input and send pages, the BRL enter page and the IDR input page
// open over the main screen with their texts laid out. BG_WITHDRAW_SHOT_<PAGE> keeps a picture.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/media/texture.h"
#include "platform/ui/graphic.h"
#include "reward/cashout/qn_withdraw_info.h"
#include "reward/cashout/qn_withdraw_view.h"
#include "reward/core/frame_const.h"
#include "reward/core/sdk_ui_manager.h"
#include "standin_program.h"

namespace {

using reward::SceneCommonType;

// Open sets the currency first and then shows the view, because the currency picks the screen: MYR
// lands in Withdraw, BRL in Withdraw_BRL and IDR in Withdraw_IDR.
struct Program : apptest::StandinProgram {
  // Runs before any Open, since UseStandin fills loginInfo when start-up left it empty and Open
  // dereferences it without a check.
  Program() { UseStandin(R"({"deviceId":"shots-1"})"); }
  void Open(const std::string& currency) {
    reward::FrameConst::loginInfo->accountDto.currency = currency;
    auto info = std::make_shared<reward::cashout::QnWithdrawInfo>();
    info->amount = 1;
    info->type = reward::QnWithdrawType::daily_task;
    reward::cashout::QnWithdrawView::ShowView(info);
    // Waits until the requests are quiet and then 40 frames more, so the texts are read from a
    // panel that has finished opening.
    Settle();
  }
  static platform::GameObject* View(SceneCommonType type) {
    return reward::SDKUIManager::Instance().GetCommonView(type);
  }
  // Hides the base class's TextOf, so the base one has to be named in full here. A view that is
  // not open gives "" rather than a crash.
  static std::string TextOf(SceneCommonType type, const std::string& path) {
    return StandinProgram::TextOf(View(type), path);
  }
};

TEST(WithdrawScreenShots, TheEmailBrlAndIdrPagesOpenOverTheMainScreenWithTheirTexts) {
  Program program;
  ASSERT_TRUE(program.session.started);
  ASSERT_TRUE(program.started);
  platform::Texture main;
  ASSERT_TRUE(program.session.ReachMain(main));

  program.Open("MYR");
  ASSERT_NE(Program::View(SceneCommonType::Withdraw), nullptr);
  EXPECT_EQ(Program::TextOf(SceneCommonType::Withdraw, "Content/InputBg/Title"), "Withdraw to e-mail");
  EXPECT_EQ(Program::TextOf(SceneCommonType::Withdraw, "Content/InputBg/BtnOk/Label"), "Confirm");
  // `main` was taken before any view opened, so it is the undimmed picture to compare with.
  const platform::Texture input = program.Shot("BG_WITHDRAW_SHOT_EMAIL_INPUT");
  EXPECT_LT(apptest::Brightness(input, 30, 60),
            apptest::Brightness(main, 30, 60));  // the cover dims the screen
  // The next Open uses the same scene type, so this view has to go first or the lookup could find
  // the old page.
  reward::SDKUIManager::Instance().DestroyView(SceneCommonType::Withdraw);

  // The e-mail on the account is what moves the second MYR run from the input page to the send
  // page.
  reward::FrameConst::loginInfo->accountDto.email = "player@example.com";
  program.Open("MYR");
  EXPECT_EQ(Program::TextOf(SceneCommonType::Withdraw, "Content/SendBg/AccountBg/EmailText"),
            "player@example.com");
  EXPECT_EQ(Program::TextOf(SceneCommonType::Withdraw, "Content/SendBg/BtnSend/Label"), "Withdraw");
  program.Shot("BG_WITHDRAW_SHOT_EMAIL_SEND");
  reward::SDKUIManager::Instance().DestroyView(SceneCommonType::Withdraw);

  program.Open("BRL");
  ASSERT_NE(Program::View(SceneCommonType::Withdraw_BRL), nullptr);
  EXPECT_EQ(Program::TextOf(SceneCommonType::Withdraw_BRL, "Content/EnterBg/Title"), "Get the wallet app");
  // TextOf gives "" for a hidden child, so this says the input page is not showing while the enter
  // page is.
  EXPECT_EQ(Program::TextOf(SceneCommonType::Withdraw_BRL, "Content/InputBg/Title"), "");
  program.Shot("BG_WITHDRAW_SHOT_BRL_ENTER");
  reward::SDKUIManager::Instance().DestroyView(SceneCommonType::Withdraw_BRL);

  program.Open("IDR");
  ASSERT_NE(Program::View(SceneCommonType::Withdraw_IDR), nullptr);
  EXPECT_EQ(Program::TextOf(SceneCommonType::Withdraw_IDR, "Content/AccountInputBg/Title"),
            "Withdraw to e-wallet");
  EXPECT_EQ(Program::TextOf(SceneCommonType::Withdraw_IDR, "Content/AccountInputBg/Choice/Dana/Label"),
            "DANA");
  program.Shot("BG_WITHDRAW_SHOT_IDR_INPUT");
  // Looked at once at the end, after all four openings.
  EXPECT_FALSE(program.session.Logs().Contains("SDKUIManager: cannot open"));
}

}  // namespace
