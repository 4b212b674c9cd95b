// The online shop in the program on the shipped assets, against the stand-in seeded from
// tools/data: once the event state arrives the entrance shows on the entrance bar; with
// nothing chosen the selection screen opens by itself with the seeded gifts; a tapped gift reaches
// the stand-in, the entrance shows its picture, the event state is fetched again and the gift-task
// screen opens.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/media/texture.h"
#include "platform/ui/graphic.h"
#include "reward/core/frame_const.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/extensions/onlineshop/online_shop_protocol.h"
#include "reward/extensions/onlineshop/qn_online_shop_entrance.h"
#include "reward/extensions/onlineshop/qn_online_shop_gift_selection_view.h"
#include "standin_program.h"

namespace {

struct Program : apptest::StandinProgram {
  // The stand-in as the servers and a login with the online shop's switch.
  void UseStandin() {
    StandinProgram::UseStandin();
    reward::FrameConst::loginInfo->configDto.gameScenesMap.online_shop = 1;
  }
};

namespace shop = reward::onlineshop;
using reward::ExtendsSceneType;
using reward::QnOnlineShopEntrance;

TEST(OnlineShopViews, TheEntranceAndTheGiftSelectionWorkInTheProgram) {
  Program program;
  ASSERT_TRUE(program.session.started);
  ASSERT_TRUE(program.started);
  platform::Texture before;
  ASSERT_TRUE(program.session.ReachMain(before));
  EXPECT_EQ(QnOnlineShopEntrance::instance.Get(), nullptr);

  // Logged in; the entrance bar comes with the game screen.
  program.UseStandin();
  ASSERT_TRUE(program.session.PlayFromMain(0, 0));
  program.Settle();
  QnOnlineShopEntrance* entrance = QnOnlineShopEntrance::instance.Get();
  ASSERT_NE(entrance, nullptr) << "the entrance sits on the entrance bar";
  EXPECT_TRUE(entrance->gameObject().activeSelf());
  EXPECT_EQ(program.Requests(shop::kShopInfoPath), 1u);
  EXPECT_EQ(program.Requests(shop::kGoodsListPath), 1u);
  platform::GameObject* page =
      reward::SDKUIManager::Instance().GetExtendsView(ExtendsSceneType::OnlineShopGiftSelection);
  ASSERT_NE(page, nullptr) << "a first start opens the selection by itself";
  auto* view = page->GetComponent<reward::QnOnlineShopGiftSelectionView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(QnOnlineShopEntrance::OnlineShopGiftSelection(), 1);
  ASSERT_EQ(view->buttons.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(view->buttons[i]->gameObject().activeInHierarchy());
    EXPECT_TRUE(view->icons[i]->sprite());
    EXPECT_TRUE(view->icons[i]->gameObject().activeSelf());
    EXPECT_FALSE(view->loads[i]->activeSelf());
    EXPECT_FALSE(view->names[i]->text().empty());
    EXPECT_EQ(
        view->scnts[i]->text().rfind(std::to_string(reward::QnOnlineShopGiftSelectionView::nums[i]) + " ", 0),
        0u);
  }
  Program::Keep("BG_ONLINE_SHOP_SELECTION_SHOT");

  view->buttons[1]->onClick.Invoke();
  program.Settle();
  const auto choices = program.backend->RequestsTo("/main" + std::string(shop::kChooseGoodsPath));
  ASSERT_EQ(choices.size(), 1u);
  EXPECT_EQ(choices[0].body, R"({"param":{"goodsId":12}})");
  EXPECT_EQ(QnOnlineShopEntrance::OnlineShopGiftSelection(), 12);
  EXPECT_EQ(reward::SDKUIManager::Instance().GetExtendsView(ExtendsSceneType::OnlineShopGiftSelection),
            nullptr);
  // The entrance's refresh and the task model's show.
  EXPECT_EQ(program.Requests(shop::kShopInfoPath), 3u);
  EXPECT_TRUE(entrance->gameObject().activeSelf());
  ASSERT_TRUE(entrance->icon.Get());
  EXPECT_TRUE(entrance->icon->sprite()) << "the entrance shows the gift's picture";
  EXPECT_TRUE(reward::SDKUIManager::Instance().IsShow(ExtendsSceneType::OnlineShopGiftTaskView))
      << "the gift-task screen follows the choice";
  Program::Keep("BG_ONLINE_SHOP_ENTRANCE_SHOT");
}

}  // namespace
