// The offer wall in the program on the shipped assets, against the stand-in seeded from
// tools/data, tried as a new player would on a later day: the entrance bar carries the offer-wall
// entrance and the sliding banner, the home pop-up is offered once, a tap on the entrance opens
// the wall with the stand-in's offers, other walls and a playing GIF, a claim pays, and help opens
// the rules.
#include <gtest/gtest.h>

#include <string>

#include "platform/data/date_time.h"
#include "platform/data/settings.h"
#include "platform/ui/gif_player.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/config_manager.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/extensions/tasks/offer_wall_constants.h"
#include "reward/extensions/tasks/qn_banner_item.h"
#include "reward/extensions/tasks/qn_integral_wall_home_view.h"
#include "reward/extensions/tasks/qn_integral_wall_item.h"
#include "reward/extensions/tasks/qn_integral_wall_view.h"
#include "standin_program.h"

namespace {

using reward::ExtendsSceneType;
namespace ow = reward::offerwall;

TEST(OfferWallViews, TheWallItsPopUpAndTheBannerWorkInTheProgram) {
  apptest::StandinProgram program;
  ASSERT_TRUE(program.session.started);
  ASSERT_TRUE(program.started);
  platform::Texture before;
  ASSERT_TRUE(program.session.ReachMain(before));
  program.UseStandin();
  auto& switches = reward::FrameConst::loginInfo->configDto.gameScenesMap;
  switches.coin_wall = 1;
  switches.client_json = 1;
  // The app was first started yesterday: today the home pop-up may come.
  const int today = platform::DateTime::Now().DayOfYear();
  platform::Settings::Current().SetInt(std::string(reward::QnSDK::kFirstLaunchDayKey),
                                       today == 1 ? 2 : today - 1);
  reward::ConfigManager::Instance().GetConfig({}, {});
  program.Settle();

  ASSERT_TRUE(program.session.PlayFromMain(0, 0));
  // Well inside the banner's first 3 s, before it slides.
  program.Settle(10);
  reward::QnBannerItem* banner = reward::QnBannerItem::Instance.Get();
  ASSERT_NE(banner, nullptr) << "the banner sits on the entrance bar";
  EXPECT_TRUE(banner->gameObject().activeInHierarchy()) << "the home placement is ready on the desktop";
  EXPECT_EQ(banner->bannerItem->images.size(), 3u);
  ASSERT_EQ(banner->items.size(), 2u);
  ASSERT_TRUE(banner->items[0]);
  auto* still = banner->items[0]->Find("Still")->gameObject().GetComponent<platform::Image>();
  program.SettleUntil([still] { return still->sprite() && still->color.a == 1.0F; });
  EXPECT_TRUE(still->sprite()) << "the first picture is in view";
  EXPECT_EQ(still->color.a, 1.0F);
  EXPECT_TRUE(still->gameObject().activeInHierarchy());

  auto& views = reward::SDKUIManager::Instance();
  // The online shop's first-start pop-up would cover the shots.
  views.DestroyView(ExtendsSceneType::OnlineShopGiftSelection);
  program.Settle(10);
  ASSERT_TRUE(views.IsShow(ExtendsSceneType::IntegralWallHome)) << "a later day offers the home pop-up";
  platform::GameObject* home = views.GetExtendsView(ExtendsSceneType::IntegralWallHome);
  ASSERT_NE(home, nullptr);
  program.Settle(30);
  apptest::StandinProgram::Keep("BG_OFFER_WALL_HOME_SHOT");
  home->GetComponent<reward::QnIntegralWallHomeView>()->OnClose();
  program.Settle(30);
  apptest::StandinProgram::Keep("BG_OFFER_WALL_BANNER_SHOT");

  platform::GameObject* entrance = platform::GameObject::Find("IntegralWallEntrance");
  ASSERT_NE(entrance, nullptr);
  ASSERT_TRUE(entrance->activeInHierarchy());
  const std::size_t fetches = program.Requests(ow::kConfigPath);
  entrance->GetComponent<platform::Button>()->onClick.Invoke();
  program.Settle(60);
  EXPECT_EQ(program.Requests(ow::kConfigPath), fetches + 1);
  platform::GameObject* page = views.GetExtendsView(ExtendsSceneType::IntegralWall);
  ASSERT_NE(page, nullptr);
  auto* wall = page->GetComponent<reward::QnIntegralWallView>();
  platform::Transform* content = wall->GameItemContent.Get();
  // The animated wall plays once its picture has come.
  auto playingGifs = [content] {
    int playing = 0;
    for (int i = 1; i < content->childCount(); ++i)
      for (auto* gif : content->GetChild(i)->gameObject().GetComponentsInChildren<platform::GifPlayer>())
        playing += gif->IsPlaying() ? 1 : 0;
    return playing;
  };
  program.SettleUntil([&] { return playingGifs() > 0; });
  int offers = 0, others = 0;
  for (int i = 1; i < content->childCount(); ++i) {
    platform::GameObject& row = content->GetChild(i)->gameObject();
    if (row.GetComponent<reward::QnIntegralWallItem>()) ++offers;
    if (row.name().find(reward::QnIntegralWallView::kOtherItemName) != std::string::npos) ++others;
  }
  EXPECT_EQ(offers, 4);
  EXPECT_EQ(others, 3) << "the outside service's placement and two web walls";
  EXPECT_EQ(playingGifs(), 1) << "the animated wall plays";
  apptest::StandinProgram::Keep("BG_OFFER_WALL_SHOT");

  // The first offer's finished level task pays its coins.
  platform::GameObject* first = nullptr;
  for (int i = 1; i < content->childCount() && !first; ++i) {
    if (content->GetChild(i)->gameObject().GetComponent<reward::QnIntegralWallItem>())
      first = &content->GetChild(i)->gameObject();
  }
  ASSERT_NE(first, nullptr);
  platform::Transform* taskRow = first->transform().GetChild(reward::QnIntegralWallItem::kFixedChildren + 1);
  taskRow->Find("Button")->gameObject().GetComponent<platform::Button>()->onClick.Invoke();
  program.Settle(60);
  EXPECT_EQ(program.Requests(ow::kPointTakePath), 1u);
  EXPECT_EQ(taskRow->Find("Button/Label")->gameObject().GetComponent<platform::Text>()->text(), "Received");
  apptest::StandinProgram::Keep("BG_OFFER_WALL_CLAIM_SHOT");

  wall->helpBtn.Get()->onClick.Invoke();
  program.Settle(30);
  EXPECT_TRUE(views.IsShow(ExtendsSceneType::IntegralWallRule));
  apptest::StandinProgram::Keep("BG_OFFER_WALL_RULE_SHOT");
}

}  // namespace
