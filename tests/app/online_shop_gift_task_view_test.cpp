// The gift-task screen, the we-media pop-up and the pop-up advertisement in the program on the
// shipped assets, against the stand-in seeded from tools/data: with a gift chosen the entrance
// opens the gift-task screen with the seeded event and a claim flies its sprites; the second
// game-screen set-up of a day opens the we-media pop-up and the third does not; the pop-up
// advertisement opens through its model once its picture is cached.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "frame/ports.h"
#include "game/screens/player_data.h"
#include "game_session.h"
#include "platform/media/image_codec.h"
#include "platform/media/texture.h"
#include "platform/net/http.h"
#include "platform/render/render.h"
#include "platform/system/open_url.h"
#include "platform/ui/graphic.h"
#include "reward/core/frame_const.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/extensions/malls/qn_pop_up_ad_model.h"
#include "reward/extensions/malls/qn_pop_up_ad_view.h"
#include "reward/extensions/malls/qn_we_media_ad_view.h"
#include "reward/extensions/onlineshop/online_shop_protocol.h"
#include "reward/extensions/onlineshop/qn_online_shop_entrance.h"
#include "reward/extensions/onlineshop/qn_online_shop_gift_task_model.h"
#include "reward/extensions/onlineshop/qn_online_shop_gift_task_view.h"
#include "standin/backend.h"
#include "standin/reward_endpoints.h"
#include "standin_program.h"
#include "support/standin_fixture.h"
#include "support/temp_dir.h"

namespace {

// Test program for these screens: the base start-up runs first, then URL recording stays on for as
// long as the object lives. Its UseStandin and Requests hide the base's functions of the same
// name, so a call through Program gets these versions.
struct Program : apptest::StandinProgram {
  explicit Program(const std::filesystem::path& dataDir = {}) : StandinProgram(dataDir) {
    // The switch is static, shared by the whole process, so the destructor turns it off again;
    // otherwise a later test in the same run would still be recording.
    platform::UrlOpener::SetRecording(true);
  }
  ~Program() { platform::UrlOpener::SetRecording(false); }
  // The stand-in as the servers and a login with the switches of these screens.
  void UseStandin() {
    // The base call comes first and the switches are written after it into the login's scene map,
    // so nothing in the base call can overwrite them.
    StandinProgram::UseStandin();
    auto& switches = reward::FrameConst::loginInfo->configDto.gameScenesMap;
    switches.online_shop = 1;
    switches.Balance = 1;
    switches.pop_up_ad = 1;
  }
  // The path goes to the backend as it stands, so callers pass it whole, with the "/main" prefix
  // in front.
  std::size_t Requests(std::string_view path) const { return backend->RequestsTo(path).size(); }
  template <class T>
  static T* View(reward::ExtendsSceneType type) {
    // Null covers three cases: no such view, a view that is hidden in the hierarchy, and an object
    // without the component T. The tests therefore use null to mean "not on screen".
    platform::GameObject* go = reward::SDKUIManager::Instance().GetExtendsView(type);
    return go && go->activeInHierarchy() ? go->GetComponent<T>() : nullptr;
  }
};

namespace shop = reward::onlineshop;
using reward::ExtendsSceneType;
using reward::QnOnlineShopEntrance;
using reward::QnOnlineShopGiftTaskView;

TEST(OnlineShopGiftTaskViews, TheEntranceOpensTheGiftTaskScreenAndAClaimRaisesTheBar) {
  Program program;
  ASSERT_TRUE(program.session.started);
  ASSERT_TRUE(program.started);
  platform::Texture before;
  ASSERT_TRUE(program.session.ReachMain(before));
  program.UseStandin();
  // The gift was chosen before; the stand-in knows it.
  QnOnlineShopEntrance::SetOnlineShopGiftSelection(12);
  // The choice is set on both sides with the same id, 12, and before the game screen is entered,
  // because the entrance bar arrives with that screen.
  program.backend->WithState([](standin::State& s) { s["online_shop"]["users"]["desktop"]["choice"] = 12; });
  ASSERT_TRUE(program.session.PlayFromMain(0, 0));
  program.Settle();
  QnOnlineShopEntrance* entrance = QnOnlineShopEntrance::instance.Get();
  ASSERT_NE(entrance, nullptr);
  ASSERT_TRUE(entrance->gameObject().activeSelf());

  entrance->OnClick();
  program.Settle();
  auto* view = Program::View<QnOnlineShopGiftTaskView>(ExtendsSceneType::OnlineShopGiftTaskView);
  ASSERT_NE(view, nullptr) << "the entrance opens the gift-task screen";
  EXPECT_EQ(view->giftName->text(), "Smart Watch");
  EXPECT_TRUE(view->giftIcons[0]->sprite());
  EXPECT_EQ(view->dess[1]->text(), "Sign in for 7 days");
  EXPECT_EQ(view->dess[2]->text(), "Reach level 10");
  EXPECT_EQ(view->dess[3]->text(), "Watch 3 videos");
  EXPECT_FALSE(view->rows[0]->activeSelf()) << "the invitation row waits for the other kinds";
  EXPECT_EQ(view->barValue->text(), "0%");
  EXPECT_FALSE(view->countDown->text().empty());
  // One index means one task in dess and claimBtns: 3 is the "Watch 3 videos" task claimed below.
  ASSERT_TRUE(view->claimBtns[3]->gameObject().activeSelf());

  view->claimBtns[3]->onClick.Invoke();
  program.Settle(10);
  EXPECT_EQ(program.Requests("/main" + std::string(shop::kUpdateTaskPath)), 1u);
  // The same open view is read again after the claim: the bar goes from 0% to 15% and row 3 moves
  // from 3 videos to the next goal of 10.
  EXPECT_EQ(view->barValue->text(), "15%");
  EXPECT_EQ(view->dess[3]->text(), "Watch 10 videos");
  // The engine runs 60 frames to a second, so this gives the sprites one second to fly.
  program.session.engine.Step(60);
  EXPECT_EQ(view->greens.size(), 6u) << "the sprites reached the head";
  // The event countdown runs while the entrance shows.
  const std::string countdown = view->countDown->text();
  // Checked before stepping, so that an unchanged text below cannot be put down to a countdown
  // that was not running.
  ASSERT_TRUE(reward::QnOnlineShopGiftTaskModel::Instance().isStar) << entrance->gameObject().activeSelf();
  // One second and one frame, enough for a text that counts in seconds to change at least once.
  program.session.engine.Step(61);
  EXPECT_NE(view->countDown->text(), countdown);
  Program::Keep("BG_ONLINE_SHOP_TASK_SHOT");

  view->closeBtn->onClick.Invoke();
  program.Settle();
  EXPECT_EQ(Program::View<QnOnlineShopGiftTaskView>(ExtendsSceneType::OnlineShopGiftTaskView), nullptr);
  EXPECT_TRUE(entrance->gameObject().activeSelf());
}

TEST(OnlineShopGiftTaskViews, TheSecondGameScreenOfADayOpensTheWeMediaPopUpAndTheThirdDoesNot) {
  // The three starts share this folder, which is how one start's saved state reaches the next. It
  // is declared first, so it is destroyed after the programs that use it.
  testsupport::ScopedTempDir data;
  {
    // The very first game screen on the phone: no pop-up.
    Program first(data.path());
    ASSERT_TRUE(first.session.started);
    ASSERT_TRUE(first.started);
    platform::Texture before;
    ASSERT_TRUE(first.session.ReachMain(before));
    first.UseStandin();
    ASSERT_TRUE(first.session.PlayFromMain(0, 0));
    first.Settle();
    EXPECT_EQ(Program::View<reward::QnWeMediaAdView>(ExtendsSceneType::WeMedia), nullptr);
    EXPECT_EQ(first.Requests("/main/client/config"), 0u);
    // The first set-up is counted although no pop-up came and no configuration was asked for.
    EXPECT_EQ(game::PlayerData::I().MediaShow(), 1);
    // Ends the game while the program is still alive; the closing brace then destroys it before
    // the next start opens the same folder.
    app::EndGame();
  }
  {
    // The next start, the same day: the game screen's set-up opens it.
    Program program(data.path());
    ASSERT_TRUE(program.session.started);
    ASSERT_TRUE(program.started);
    platform::Texture before;
    ASSERT_TRUE(program.session.ReachMain(before));
    program.UseStandin();
    ASSERT_TRUE(program.session.PlayFromMain(0, 0));
    program.Settle();
    auto* media = Program::View<reward::QnWeMediaAdView>(ExtendsSceneType::WeMedia);
    ASSERT_NE(media, nullptr) << "the second set-up opens it";
    EXPECT_EQ(program.Requests("/main/client/config"), 1u);
    EXPECT_TRUE(media->img->sprite());
    Program::Keep("BG_WE_MEDIA_SHOT");
    media->OnClose();
    program.Settle();
    EXPECT_EQ(Program::View<reward::QnWeMediaAdView>(ExtendsSceneType::WeMedia), nullptr);
    app::EndGame();
  }
  // A third start that day: once a day, so nothing is asked.
  Program third(data.path());
  ASSERT_TRUE(third.session.started);
  platform::Texture before;
  ASSERT_TRUE(third.session.ReachMain(before));
  third.UseStandin();
  ASSERT_TRUE(third.session.PlayFromMain(0, 0));
  third.Settle();
  EXPECT_EQ(Program::View<reward::QnWeMediaAdView>(ExtendsSceneType::WeMedia), nullptr);
  // A missing view alone could also mean a slow or failed fetch; zero requests shows that none was
  // tried. The second start's request is not counted here.
  EXPECT_EQ(third.Requests("/main/client/config"), 0u);
  app::EndGame();
}

TEST(OnlineShopGiftTaskViews, ThePopUpAdvertisementOpensThroughItsModelOnceItsPictureIsCached) {
  Program program;
  ASSERT_TRUE(program.session.started);
  ASSERT_TRUE(program.started);
  platform::Texture before;
  ASSERT_TRUE(program.session.ReachMain(before));
  program.UseStandin();
  // Show is called twice on purpose: this call finds no cached picture and opens nothing, and the
  // settling after it lets the download finish for the second call.
  reward::QnPopUpAdModel::Instance().Show(nullptr);
  program.Settle();
  EXPECT_EQ(Program::View<reward::QnPopUpAdView>(ExtendsSceneType::PopUpAd), nullptr)
      << "the first attempt only starts the download";
  reward::QnPopUpAdModel::Instance().Show(nullptr);
  program.Settle(240);
  auto* popUp = Program::View<reward::QnPopUpAdView>(ExtendsSceneType::PopUpAd);
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(reward::QnPopUpAdModel::Instance().popUpAdConfig.prdId, "bubble_mania");
  EXPECT_TRUE(popUp->img->sprite());
  // Read after the longer settling of 240, when the close button has to stand at full size.
  EXPECT_FLOAT_EQ(popUp->close->transform().localScale().x, 1);
  Program::Keep("BG_POP_UP_AD_SHOT");
  popUp->OnOpenClick();
  program.Settle();
  EXPECT_EQ(Program::View<reward::QnPopUpAdView>(ExtendsSceneType::PopUpAd), nullptr);
  // Exactly one address is recorded, so a single tap opens a single link.
  ASSERT_EQ(platform::UrlOpener::Recorded().size(), 1u);
  // rfind with position 0 can match only at the very start, so a result of 0 means "begins with";
  // whatever follows "c=" is left unchecked.
  EXPECT_EQ(
      platform::UrlOpener::Recorded()[0].rfind("https://go.example.com/bubble-mania?pid=bubble_cross&c=", 0),
      0u);
}

}  // namespace
