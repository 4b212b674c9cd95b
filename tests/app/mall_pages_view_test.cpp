// The points mall's model and its record and rule pages in the program on the shipped assets,
// against the stand-in seeded from tools/data: the game's glue has stored the custom-coin rate, the
// mall's page raises the balance, and the record page lists the seeded records.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/settings.h"
#include "platform/media/texture.h"
#include "platform/ui/graphic.h"
#include "reward/core/frame_const.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/malls/qn_confirm_information_view.h"
#include "reward/extensions/malls/qn_currency_mall_model.h"
#include "reward/extensions/malls/qn_currency_mall_view.h"
#include "reward/extensions/malls/qn_points_mall_model.h"
#include "reward/extensions/malls/qn_points_mall_record_model.h"
#include "reward/extensions/malls/qn_points_mall_record_view.h"
#include "reward/extensions/malls/qn_points_mall_rule_view_model.h"
#include "reward/extensions/malls/qn_points_mall_view.h"
#include "standin_program.h"

namespace {

struct Program : apptest::StandinProgram {
  // The stand-in as the servers, a login with the points mall's switch and the account's symbol.
  void UseStandin() {
    StandinProgram::UseStandin();
    reward::FrameConst::loginInfo->configDto.gameScenesMap.ad_rebate = 1;
    reward::FrameConst::loginInfo->accountDto.symbol = "$";
  }
};

using apptest::Brightness;

TEST(MallPagesViews, TheMallModelAndItsPagesWorkInTheProgram) {
  Program program;
  ASSERT_TRUE(program.session.started);
  ASSERT_TRUE(program.started);
  platform::Texture before;
  ASSERT_TRUE(program.session.ReachMain(before));
  EXPECT_EQ(platform::Settings::Current().GetString(reward::QnCurrencyMallModel::kGameCoinRateKey), "10000")
      << "the game's glue stores the rate through the core's port";
  program.UseStandin();

  std::vector<double> balances;
  reward::UserScoreInfo::balanceChanged.Add([&balances](double coin, double) { balances.push_back(coin); });
  reward::QnPointsMallModel::Instance().Show(nullptr);
  program.Settle();
  EXPECT_EQ(balances, std::vector<double>({36500}));
  ASSERT_NE(reward::SDKUIManager::Instance().GetExtendsView(reward::ExtendsSceneType::PointsMall), nullptr);
  reward::SDKUIManager::Instance()
      .GetExtendsView(reward::ExtendsSceneType::PointsMall)
      ->GetComponent<reward::QnPointsMallView>()
      ->CloseView();
  program.session.engine.Step(2);

  reward::QnPointsMallRecordModel::Instance().Show(nullptr);
  program.Settle();
  platform::GameObject* page =
      reward::SDKUIManager::Instance().GetExtendsView(reward::ExtendsSceneType::PointsMallRecord);
  ASSERT_NE(page, nullptr);
  auto* view = page->GetComponent<reward::QnPointsMallRecordView>();
  ASSERT_NE(view, nullptr);
  platform::Transform& content = *view->RecordItemContent.Get();
  ASSERT_GE(content.childCount(), 4);
  platform::Transform& first = *content.GetChild(1);
  EXPECT_FALSE(first.Find("time")->gameObject().GetComponent<platform::Text>()->text().empty());
  EXPECT_EQ(first.Find("amount")->gameObject().GetComponent<platform::Text>()->text().rfind("-$", 0), 0u);
  platform::Texture shown;
  ASSERT_TRUE(platform::Renderer::Backend().Screenshot(shown));
  EXPECT_LT(Brightness(shown, 10, 10), Brightness(before, 10, 10));  // the cover dims the screen
  EXPECT_GT(Brightness(shown, 270, 480), 400);                       // the light panel in the middle
  Program::Keep("BG_MALL_RECORD_SHOT");
  view->close->onClick.Invoke();
  program.session.engine.Step(2);
  EXPECT_EQ(reward::SDKUIManager::Instance().GetExtendsView(reward::ExtendsSceneType::PointsMallRecord),
            nullptr);

  reward::QnPointsMallRuleViewModel::Instance().Show(nullptr);
  program.Settle();
  ASSERT_NE(reward::SDKUIManager::Instance().GetExtendsView(reward::ExtendsSceneType::PointsMallRule),
            nullptr);
  Program::Keep("BG_MALL_RULE_SHOT");
  EXPECT_FALSE(program.session.Logs().Contains("SDKUIManager: cannot open"));
}

// The malls' screens as the player reaches them: the entrances on the main screen's bar open the
// seeded malls, whose record and rule buttons open their pages; a booked exchange shows at the next
// opening.
TEST(MallPagesViews, TheEntrancesOpenBothMallsOnTheSeededPages) {
  Program program;
  ASSERT_TRUE(program.session.started);
  ASSERT_TRUE(program.started);
  platform::Texture before;
  ASSERT_TRUE(program.session.ReachMain(before));
  program.UseStandin();
  reward::FrameConst::loginInfo->configDto.gameScenesMap.custom_withdraw = 1;
  // The entrance bar stands on the game screen.
  ASSERT_TRUE(program.session.PlayFromMain(0, 0));
  reward::FrameConst::loginInfo->accountDto.currency = "PHP";
  auto& ui = reward::SDKUIManager::Instance();
  // The bar decided its entrances at start-up, before the stand-in's switches: the button is
  // tapped wherever it stands.
  std::function<platform::GameObject*(platform::GameObject&, std::string_view)> under =
      [&under](platform::GameObject& go, std::string_view name) -> platform::GameObject* {
    if (go.name() == name) return &go;
    for (const auto& child : go.children())
      if (platform::GameObject* found = under(*child, name)) return found;
    return nullptr;
  };
  auto tap = [&program, &under](const char* name) {
    platform::GameObject* canvas = platform::GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    platform::GameObject* entrance = under(*canvas, name);
    ASSERT_NE(entrance, nullptr) << name;
    entrance->GetComponent<platform::Button>()->onClick.Invoke();
    program.Settle();
  };
  // A new player's cash envelope stands at the top; its button guide was seen before.
  platform::Settings::Current().SetInt(reward::MallScreen::kNoviceGuideKey, 1);
  reward::QnPointsMallModel::Instance().newUserAmount.emplace();
  reward::QnPointsMallModel::Instance().newUserAmount->rewardType = 1;
  reward::QnPointsMallModel::Instance().newUserAmount->cash = 0.5;
  tap("PointsMallEntrance");
  platform::GameObject* mall = ui.GetExtendsView(reward::ExtendsSceneType::PointsMall);
  ASSERT_NE(mall, nullptr);
  auto* points = mall->GetComponent<reward::QnPointsMallView>();
  ASSERT_NE(points, nullptr);
  EXPECT_FALSE(points->GroupItemList.empty());
  EXPECT_FALSE(points->money->text().empty());
  EXPECT_EQ(points->cash->text().rfind("$", 0), 0u);
  EXPECT_TRUE(points->noviceObj->activeSelf());
  EXPECT_EQ(points->amountText->text(), "$0.5");
  Program::Keep("BG_POINTS_MALL_SHOT");
  if (points->GiftBtn->gameObject().activeSelf()) {
    points->GiftBtn->onClick.Invoke();
    program.session.engine.Step(5);
    Program::Keep("BG_POINTS_MALL_GIFT_SHOT");
    points->MoneyBtn->onClick.Invoke();
  }
  points->recordBtn->onClick.Invoke();
  program.Settle();
  EXPECT_NE(ui.GetExtendsView(reward::ExtendsSceneType::PointsMallRecord), nullptr);
  ui.GetExtendsView(reward::ExtendsSceneType::PointsMallRecord)
      ->GetComponent<reward::QnPointsMallRecordView>()
      ->CloseView();
  points->question->onClick.Invoke();
  program.Settle();
  EXPECT_NE(ui.GetExtendsView(reward::ExtendsSceneType::PointsMallRule), nullptr);
  ui.GetExtendsView(reward::ExtendsSceneType::PointsMallRule)
      ->GetComponent<reward::QnExtendsView>()
      ->Destroy();
  program.session.engine.Step(2);

  // A goods item goes through the delivery form.
  if (points->GoodsBtn->gameObject().activeSelf()) {
    points->GoodsBtn->onClick.Invoke();
    program.session.engine.Step(2);
    points->Page()->amount = 1000;
    for (auto& item : points->goodsDatas) {
      item.tasks.clear();
      item.unCheck = 1;
    }
    points->convertBtn->onClick.Invoke();
    program.Settle();
    platform::GameObject* form = ui.GetExtendsView(reward::ExtendsSceneType::ConfirmInformation);
    ASSERT_NE(form, nullptr);
    Program::Keep("BG_MALL_FORM_SHOT");
    form->GetComponent<reward::QnConfirmInformationView>()->CloseView();
    program.session.engine.Step(2);
  }
  points->CloseView();
  program.session.engine.Step(2);
  EXPECT_EQ(ui.GetExtendsView(reward::ExtendsSceneType::PointsMall), nullptr);

  tap("CurrencyMallEntrance");
  platform::GameObject* currency = ui.GetExtendsView(reward::ExtendsSceneType::CurrencyMall);
  ASSERT_NE(currency, nullptr);
  auto* coins = currency->GetComponent<reward::QnCurrencyMallView>();
  ASSERT_NE(coins, nullptr);
  EXPECT_FALSE(coins->GroupItemList.empty());
  Program::Keep("BG_CURRENCY_MALL_SHOT");
  EXPECT_FALSE(program.session.Logs().Contains("SDKUIManager: cannot open"));
}

}  // namespace
