// The phone lottery's rule page on its shipped template and language table: the activity's dates
// across month and year ends, the three rules with the prize names, the close button and the gate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/files.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/extensions/malls/lottery/lottery_fixture.h"
#include "reward/extensions/malls/lottery/qn_lucky_draw_phone_model.h"
#include "reward/extensions/malls/lottery/qn_lucky_draw_phone_rule_model.h"
#include "reward/extensions/malls/lottery/qn_lucky_draw_rule_view.h"

namespace {

using reward::ExtendsSceneType;
using reward::QnLuckyDrawPhoneModel;
using reward::QnLuckyDrawPhoneRuleModel;
using reward::QnLuckyDrawRuleView;

class RulePageTest : public lotterytest::LotteryTest {
 protected:
  RulePageTest() {
    for (const char* path :
         {"reward/extends/QnLuckyDrawRuleView.json", "locale/OvLanguages.json", "reward/art/mall_panel.json",
          "reward/art/mall_title.json", "reward/art/mall_row.json", "reward/art/mall_close.json"}) {
      assets.Write(path, platform::Files::ReadText(viewtest::Shipped(path)).value_or(""));
    }
    ExtendsRow(ExtendsSceneType::LuckyDrawPhoneRule, "reward/extends/QnLuckyDrawRuleView");
  }
  QnLuckyDrawRuleView* Page() {
    platform::GameObject* go = Manager().GetExtendsView(ExtendsSceneType::LuckyDrawPhoneRule);
    return go ? go->GetComponent<QnLuckyDrawRuleView>() : nullptr;
  }
  static void StoreActivity(int year, int month, int day, int overYear, int overMonth, int overDay) {
    QnLuckyDrawPhoneModel::SetActivityStartYear(year);
    QnLuckyDrawPhoneModel::SetActivityStartMonth(month);
    QnLuckyDrawPhoneModel::SetActivityStartDay(day);
    QnLuckyDrawPhoneModel::SetActivityOverYear(overYear);
    QnLuckyDrawPhoneModel::SetActivityOverMonth(overMonth);
    QnLuckyDrawPhoneModel::SetActivityOverDay(overDay);
  }
};

TEST_F(RulePageTest, ShowsTheFirstAndLastDayWithoutLeadingZeros) {
  struct Case {
    int start[3];
    int over[3];
    const char* shown;
  };
  const std::vector<Case> cases = {
      {{2027, 1, 30}, {2027, 2, 6}, "2027/1/30-2027/2/5"},
      {{2026, 12, 28}, {2027, 1, 4}, "2026/12/28-2027/1/3"},
      {{2028, 2, 25}, {2028, 3, 3}, "2028/2/25-2028/3/2"},  // a leap year's 29 February
      {{2027, 2, 25}, {2027, 3, 4}, "2027/2/25-2027/3/3"},
      {{2027, 3, 1}, {2027, 3, 8}, "2027/3/1-2027/3/7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    StoreActivity(c.start[0], c.start[1], c.start[2], c.over[0], c.over[1], c.over[2]);
    QnLuckyDrawPhoneRuleModel::Instance().Show(nullptr);
    Step(2);
    ASSERT_NE(Page(), nullptr);
    EXPECT_EQ(Page()->data->text(), c.shown);
    Page()->close->onClick.Invoke();
    Step(2);
    EXPECT_EQ(Page(), nullptr);
  }
}

TEST_F(RulePageTest, NamesThePrizesInItsRules) {
  StoreActivity(2027, 1, 30, 2027, 2, 6);
  QnLuckyDrawPhoneModel::Instance().title1 = "Nova X5";
  QnLuckyDrawPhoneModel::Instance().title2 = "RM50 coupon";
  QnLuckyDrawPhoneRuleModel::Instance().Show(Listener("rule"));
  Step(2);
  ASSERT_NE(Page(), nullptr);
  const std::string rule1 = Page()->rule1->text();
  const std::string rule2 = Page()->rule2->text();
  const std::string rule3 = Page()->rule3->text();
  EXPECT_NE(rule1.find("Nova X5"), std::string::npos) << rule1;
  EXPECT_EQ(rule1.find("{0}"), std::string::npos);
  EXPECT_NE(rule2.find("RM50 coupon"), std::string::npos) << rule2;
  EXPECT_NE(rule3.find("Nova X5"), std::string::npos) << rule3;
  EXPECT_NE(rule3.find("RM50 coupon"), std::string::npos) << rule3;
  // A second Show while it is open is refused.
  QnLuckyDrawPhoneRuleModel::Instance().Show(Listener("again"));
  EXPECT_EQ(Calls(), (viewtest::Trace{"rule OnShow", "rule OnOpen", "again OnFail "}));
}

TEST_F(RulePageTest, WithoutAStoredEndDateTheDatesStayEmptyWithOneWarning) {
  StoreActivity(0, 0, 0, 0, 0, 0);
  logs.Clear();
  QnLuckyDrawPhoneRuleModel::Instance().Show(nullptr);
  Step(2);
  ASSERT_NE(Page(), nullptr);
  EXPECT_EQ(Page()->data->text(), "");
  EXPECT_EQ(logs.Count(platform::LogType::Warning, "no activity end date"), 1u);
}

TEST_F(RulePageTest, TheGateOffRefusesAndOpensNothing) {
  Switches({});
  QnLuckyDrawPhoneRuleModel::Instance().Show(Listener("rule"));
  Step(2);
  EXPECT_EQ(Page(), nullptr);
  EXPECT_EQ(Calls(), (viewtest::Trace{"rule OnFail "}));
}

}  // namespace
