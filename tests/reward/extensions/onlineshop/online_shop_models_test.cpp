#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "reward/core/sdk_ui_manager.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/onlineshop/install.h"
#include "reward/extensions/onlineshop/online_shop_fixture.h"
#include "reward/extensions/onlineshop/qn_online_shop_gift_selection_model.h"
#include "reward/extensions/onlineshop/qn_online_shop_gift_task_model.h"

namespace {

using reward::ExtendsSceneType;
using reward::QnOnlineShopGiftSelectionModel;
using reward::QnOnlineShopGiftTaskModel;

class OnlineShopModelsTest : public shoptest::OnlineShopTest {
 protected:
  OnlineShopModelsTest() {
    reward::onlineshop::Install();
    Switches({&reward::GameScenesMap::online_shop});
    ExtendsRow(ExtendsSceneType::OnlineShopGiftSelection,
               WriteView("reward/extends/Selection", "SelectionView", "QnExtendsView"));
    ExtendsRow(ExtendsSceneType::OnlineShopGiftTaskView,
               WriteView("reward/extends/Task", "TaskView", "QnExtendsView"));
  }
  static QnOnlineShopGiftSelectionModel& Selection() { return QnOnlineShopGiftSelectionModel::Instance(); }
  static QnOnlineShopGiftTaskModel& Task() { return QnOnlineShopGiftTaskModel::Instance(); }
  void Choose(int id) {
    backend->WithState(
        [id](standin::State& state) { state["online_shop"]["users"]["dev-1"]["choice"] = id; });
  }
  std::size_t Lists() const { return Requests(MainPath(shoptest::shop::kGoodsListPath)); }
  std::size_t States() const { return Requests(MainPath(shoptest::shop::kShopInfoPath)); }
  bool Shown(ExtendsSceneType type) { return Manager().IsShow(type); }
  std::size_t Count(const std::string& line) const { return std::count(trace.begin(), trace.end(), line); }
  // The rfind call with position 0 is a prefix test. The page name is searched with its quotes, so
  // a page whose name merely contains this one is not counted.
  std::size_t PageShows(const std::string& page) const {
    std::size_t n = 0;
    for (const std::string& line : trace)
      n += line.rfind("report page_show", 0) == 0 && line.find("\"" + page + "\"") != std::string::npos;
    return n;
  }
};

TEST_F(OnlineShopModelsTest, BothModelsRefuseWhileGatedOffOrWhileTheGiftTaskScreenIsOpen) {
  Switches({});
  Selection().Show(Listener("s"));
  Task().Show(Listener("t"));
  Settle();
  EXPECT_EQ(Calls(), (viewtest::Trace{"s OnFail ", "t OnFail "}));
  EXPECT_EQ(Lists() + States(), 0u);

  Switches({&reward::GameScenesMap::online_shop});
  // Without a chosen gift the task model would open the selection screen, and the assertion on the
  // open gift-task screen would not hold.
  Choose(12);
  Task().Show(Listener("t"));
  Settle();
  ASSERT_TRUE(Shown(ExtendsSceneType::OnlineShopGiftTaskView));
  // Drops the lines of the successful Show, so that Calls() holds the two refusals alone.
  trace.clear();
  Selection().Show(Listener("s"));
  Task().Show(Listener("t2"));
  Settle();
  EXPECT_EQ(Calls(), (viewtest::Trace{"s OnFail ", "t2 OnFail "}));
  EXPECT_EQ(Lists(), 0u);
  // The single state request belongs to the Show that opened the screen. Neither refused call
  // reached the backend.
  EXPECT_EQ(States(), 1u);
}

TEST_F(OnlineShopModelsTest, TheGiftListIsFetchedOnceUnderTheOverlayAndTheOpenScreenIsShownAgain) {
  Selection().Show(Listener("s"));
  // Checked before Settle: the overlay has to be up as soon as Show returns, not when the reply
  // arrives.
  EXPECT_TRUE(LoadingShown());
  Settle();
  EXPECT_FALSE(LoadingShown());
  ASSERT_TRUE(Shown(ExtendsSceneType::OnlineShopGiftSelection));
  ASSERT_TRUE(Selection().List());
  EXPECT_EQ(Selection().List()->goodsList.size(), 6u);

  // The list is already held and the screen already open, so no overlay appears and the request
  // count stays at one. The page show is still reported a second time.
  Selection().Show(Listener("s2"));
  EXPECT_FALSE(LoadingShown());
  Settle();
  EXPECT_EQ(Lists(), 1u);
  EXPECT_EQ(PageShows("OnlineShopGiftSelection"), 2u);
  // The first listener must not hear about the second Show.
  EXPECT_EQ(Count("s OnShow"), 1u);
  EXPECT_TRUE(Shown(ExtendsSceneType::OnlineShopGiftSelection));
}

TEST_F(OnlineShopModelsTest, AFailedFetchHidesTheOverlayAndFailsWithTheDefaultText) {
  standin::FaultStep down;
  down.status = 500;
  for (std::string_view path : {shoptest::shop::kGoodsListPath, shoptest::shop::kShopInfoPath}) {
    // Two kinds of failure on two paths make four passes: a reply with a non-zero code, and a
    // reply with status 500.
    for (bool refused : {true, false}) {
      SCOPED_TRACE(std::string(path) + (refused ? " refused" : " lost"));
      if (refused) {
        Script(path, {{"code", 4}, {"msg", "closed"}});
      } else {
        backend->SetFault(MainPath(path), down);
      }
      trace.clear();
      if (path == shoptest::shop::kGoodsListPath) {
        Selection().Show(Listener("l"));
      } else {
        Task().Show(Listener("l"));
      }
      Settle();
      backend->ClearFaults();
      EXPECT_FALSE(LoadingShown());
      EXPECT_EQ(Calls(), viewtest::Trace{"l OnFail "});
      EXPECT_FALSE(Shown(ExtendsSceneType::OnlineShopGiftSelection));
      EXPECT_FALSE(Shown(ExtendsSceneType::OnlineShopGiftTaskView));
    }
  }
  // Read after all four passes: no failed reply may leave data behind in either model.
  EXPECT_FALSE(Selection().List());
  EXPECT_FALSE(Task().Shop());
}

TEST_F(OnlineShopModelsTest, TheTaskModelFetchesEveryTimeAtThePlayersLevel) {
  reward::UserScoreInfo::SetGameLevel(17);
  Choose(13);
  Task().Show(Listener("a"));
  EXPECT_FALSE(LoadingShown());
  // Sent before the first reply is in, so the screen is not open yet and this call is not refused.
  // Both calls fetch, which gives two state requests and two page shows.
  Task().Show(Listener("b"));
  Settle();
  EXPECT_EQ(States(), 2u);
  EXPECT_EQ(LastBody(shoptest::shop::kShopInfoPath), R"({"param":{"gameLevel":17}})");
  EXPECT_TRUE(Shown(ExtendsSceneType::OnlineShopGiftTaskView));
  EXPECT_EQ(PageShows("OnlineShopGiftTaskView"), 2u);
  // The state and its gift are both optional, so each is tested before the id is read.
  ASSERT_TRUE(Task().Shop() && Task().Shop()->goods);
  EXPECT_EQ(Task().Shop()->goods->id, 13);
}

// A state without a gift (the server reset it) must not reach the gift-task screen.
TEST_F(OnlineShopModelsTest, AStateWithoutAGiftOpensTheSelectionScreenInstead) {
  // Choose is not called here, so the state of dev-1 carries no gift. The fallback goes through
  // the selection model, hence the one list request, and the caller's listener still hears OnShow
  // once.
  Task().Show(Listener("t"));
  Settle();
  EXPECT_FALSE(Shown(ExtendsSceneType::OnlineShopGiftTaskView));
  EXPECT_TRUE(Shown(ExtendsSceneType::OnlineShopGiftSelection));
  EXPECT_EQ(Lists(), 1u);
  EXPECT_EQ(Count("t OnShow"), 1u);
  EXPECT_FALSE(LoadingShown());
}

}  // namespace
