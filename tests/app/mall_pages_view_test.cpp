// The points mall's model and its record and rule pages in the program on the shipped assets,
// against the stand-in seeded from tools/data: the game's glue has stored the custom-coin rate, the
// mall's page raises the balance, and the record page lists the seeded records.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/settings.h"
#include "platform/media/texture.h"
#include "platform/ui/graphic.h"
#include "reward/core/frame_const.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/malls/qn_currency_mall_model.h"
#include "reward/extensions/malls/qn_points_mall_model.h"
#include "reward/extensions/malls/qn_points_mall_record_model.h"
#include "reward/extensions/malls/qn_points_mall_record_view.h"
#include "reward/extensions/malls/qn_points_mall_rule_view_model.h"
#include "standin_program.h"

namespace {

struct Program : apptest::StandinProgram {
  // The stand-in as the servers, a login with the points mall's switch and the account's symbol.
  void UseStandin() {
    StandinProgram::UseStandin();
    reward::FrameConst::loginInfo->configDto.gameScenesMap.ad_rebate = 1;
    reward::FrameConst::loginInfo->accountDto.symbol = "$";
  }
  static void Keep(const char* env) {
    if (std::getenv(env)) Shot(env);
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
  reward::UserScoreInfo::balanceListener.Add([&balances](double coin, double) { balances.push_back(coin); });
  reward::QnPointsMallModel::Instance().Show(nullptr);
  program.Settle();
  EXPECT_EQ(balances, std::vector<double>({36500}));
  EXPECT_TRUE(program.session.Logs().Contains("SDKUIManager: no extension view row for PointsMall"));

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

}  // namespace
