#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/color.h"
#include "reward/core/string_to_color.h"
#include "reward/extensions/tasks/qn_bonus_pool_record_model.h"
#include "reward/extensions/tasks/qn_bonus_pool_record_view.h"
#include "reward/extensions/tasks/qn_bonus_pool_rule_model.h"
#include "reward/extensions/tasks/qn_bonus_pool_rule_view.h"
#include "reward/extensions/tasks/tasks_fixture.h"

namespace {

using reward::ExtendsSceneType;
using reward::QnBonusPoolRecordModel;
using reward::QnBonusPoolRecordView;
using reward::QnInvitationAdWithdrawRecord;
using reward::QnInvitationAdWithdrawRecord_beanList;

// Sets just the fields the rows show and leaves the rest at their defaults. The amount is plain
// text without sign or symbol; the page adds both, so "2.5" under symbol P is shown as "+P2.5".
QnInvitationAdWithdrawRecord_beanList Line(const std::string& ctime, const std::string& amount, int status) {
  QnInvitationAdWithdrawRecord_beanList line;
  line.ctime = ctime;
  line.amount = amount;
  line.transferStatus = status;
  return line;
}

class RecordPageTest : public taskstest::TasksTest {
 protected:
  // Null when the page was not opened and also when it is inactive, so a false result covers both
  // cases.
  QnBonusPoolRecordView* Page(ExtendsSceneType type) { return Shown<QnBonusPoolRecordView>(type); }
  // Each shown row as "time|amount|status".
  static std::vector<std::string> Rows(QnBonusPoolRecordView& page) {
    std::vector<std::string> rows;
    platform::Transform& content = *page.RecordItemContent;
    // Starts at 1 to pass over the template row.
    for (int i = 1; i < content.childCount(); ++i) {
      platform::Transform& row = *content.GetChild(i);
      // childCount also counts inactive children, so hidden rows have to be skipped here.
      if (!row.gameObject().activeSelf()) continue;
      auto text = [&row](const char* child) {
        return row.Find(child)->gameObject().GetComponent<platform::Text>()->text();
      };
      rows.push_back(text("time") + "|" + text("amount") + "|" + text("status"));
    }
    return rows;
  }
  // Records of one device's history as the stand-in keeps them.
  void Records(nlohmann::json lines) {
    // Replaces the whole entry of dev-1: a second call does not add to the first, and accounts and
    // email become empty again. Call it before the page requests its history.
    backend->WithState([&](standin::State& state) {
      state["withdraw"]["users"]["dev-1"] = {
          {"records", std::move(lines)}, {"accounts", nlohmann::json::array()}, {"email", ""}};
    });
  }
  // The amount is the same for each stored line, so rows differ by time, source and status. The
  // page shows it as "+$1.5": the trailing zero is dropped, and the symbol is not the P of the
  // login.
  static nlohmann::json Stored(const char* ctime, int source, int status) {
    return {{"amount", "1.50"},
            {"ctime", ctime},
            {"rewardType", source},
            {"transferStatus", status},
            {"withdrawType", "PayPal"}};
  }
};

TEST_F(RecordPageTest, EachTransferStatusHasItsTextAndColour) {
  struct Case {
    int status;
    const char* text;
    platform::Color color;
  };
  // The expected colours go through the same conversion as the page's constants, so this checks
  // which constant belongs to which status, not the constants' values.
  const platform::Color a = reward::String2Color(QnBonusPoolRecordView::kColorA);
  const platform::Color b = reward::String2Color(QnBonusPoolRecordView::kColorB);
  const platform::Color c = reward::String2Color(QnBonusPoolRecordView::kColorC);
  const platform::Color white(1, 1, 1, 1);
  // Statuses 6 and -1 have no text of their own: the row still appears, with an empty status in
  // white.
  const std::vector<Case> cases = {{0, "Reviewing", a}, {1, "Reviewing", a}, {5, "Reviewing", a},
                                   {2, "Paid", b},      {3, "Refused", c},   {4, "Refused", c},
                                   {6, "", white},      {-1, "", white}};
  QnInvitationAdWithdrawRecord record;
  record.symbol = "P";
  // One record holds all cases in order, so case i is shown by child i + 1.
  for (const Case& k : cases) record.beanList.push_back(Line("t" + std::to_string(k.status), "2", k.status));
  QnBonusPoolRecordModel::Instance().Show(record);
  Step(2);
  QnBonusPoolRecordView* page = Page(ExtendsSceneType::DailyBonusRecord);
  ASSERT_TRUE(page);
  platform::Transform& content = *page->RecordItemContent;
  // Eight cases and the template row make nine children.
  ASSERT_EQ(content.childCount(), static_cast<int>(cases.size()) + 1);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("status " + std::to_string(cases[i].status));
    platform::Transform& row = *content.GetChild(static_cast<int>(i) + 1);
    auto* status = row.Find(QnBonusPoolRecordView::kStatusChild)->gameObject().GetComponent<platform::Text>();
    EXPECT_EQ(status->text(), cases[i].text);
    EXPECT_EQ(status->color, cases[i].color);
    EXPECT_EQ(
        row.Find(QnBonusPoolRecordView::kAmountChild)->gameObject().GetComponent<platform::Text>()->text(),
        "+P2");
  }
  // Text that is not a colour gives a default-constructed Color.
  EXPECT_EQ(reward::String2Color("no colour"), platform::Color());
}

TEST_F(RecordPageTest, RowsFollowTheListAndReopeningRebuildsThem) {
  QnInvitationAdWithdrawRecord first;
  first.symbol = "P";
  first.beanList = {Line("b", "1", 2), Line("a", "2.5", 0)};
  QnBonusPoolRecordModel::Instance().Show(first);
  Step(2);
  QnBonusPoolRecordView* page = Page(ExtendsSceneType::DailyBonusRecord);
  ASSERT_TRUE(page);
  EXPECT_EQ(Rows(*page), (std::vector<std::string>{"b|+P1|Paid", "a|+P2.5|Reviewing"}));
  // Replaces the list inside the page's own record and keeps its symbol, which is why the new row
  // still reads "+P3". Getting one row back, not three, shows that RefreshView rebuilds the rows
  // and does not append.
  page->_withdrawRecord.beanList = {Line("c", "3", 3)};
  page->RefreshView();
  Step();
  EXPECT_EQ(Rows(*page), (std::vector<std::string>{"c|+P3|Refused"}));
  page->_withdrawRecord.beanList.clear();
  page->RefreshView();
  Step();
  // Counts children directly because Rows() skips inactive ones; old rows must be gone, not just
  // hidden.
  EXPECT_EQ(page->RecordItemContent->childCount(), 1) << "only the template row stays";
}

TEST_F(RecordPageTest, ThePoolsHistoryIsGatedTheOthersAreNot) {
  Records(nlohmann::json::array({Stored("2026-12-01 10:00:00", 4, 2), Stored("2026-12-02 10:00:00", 8, 0)}));
  // Replaces the fixture's login, which has bonus_pool switched on, by one without switches.
  Login({});
  QnBonusPoolRecordModel::Instance().Show(Listener("pool"));
  QnBonusPoolRecordModel::Instance().ShowDailyBonus();
  Settle();
  // Only the pool's request was given a listener, so the trace holds a single entry.
  EXPECT_EQ(Calls(), (viewtest::Trace{"pool OnFail "}));
  EXPECT_FALSE(Page(ExtendsSceneType::BonusPoolRecord));
  EXPECT_FALSE(Page(ExtendsSceneType::DailyBonusRecord));
  // On the same login the wheel's history does open. It uses the daily bonus scene type and shows
  // the source 8 line alone, leaving out source 4.
  QnBonusPoolRecordModel::Instance().Show(reward::QnWithdrawType::new_lucky_wheel);
  Settle();
  QnBonusPoolRecordView* page = Page(ExtendsSceneType::DailyBonusRecord);
  ASSERT_TRUE(page);
  EXPECT_EQ(Rows(*page), (std::vector<std::string>{"2026-12-02 10:00:00|+$1.5|Reviewing"}));
  Manager().DestroyView(ExtendsSceneType::DailyBonusRecord);
  Step();
  Login({&reward::GameScenesMap::bonus_pool});
  // A null listener is accepted. With the switch on, the pool's history has its own scene type and
  // shows just the source 4 line.
  QnBonusPoolRecordModel::Instance().Show(nullptr);
  Settle();
  page = Page(ExtendsSceneType::BonusPoolRecord);
  ASSERT_TRUE(page);
  EXPECT_EQ(Rows(*page), (std::vector<std::string>{"2026-12-01 10:00:00|+$1.5|Paid"}));
}

TEST_F(RecordPageTest, TheDailyBonusHistoryMergesBothSourcesNewestFirst) {
  // Sources 2 and 6 belong to the daily bonus and are stored out of order. The source 4 line is
  // the newest of all, so it would come first if it were not filtered out.
  Records(nlohmann::json::array({Stored("2026-12-01 10:00:00", 2, 2), Stored("2026-12-03 10:00:00", 6, 0),
                                 Stored("2026-12-02 10:00:00", 2, 3), Stored("2026-12-04 10:00:00", 4, 2)}));
  Login({&reward::GameScenesMap::daily_bonus});
  QnBonusPoolRecordModel::Instance().ShowDailyBonus();
  Settle();
  QnBonusPoolRecordView* page = Page(ExtendsSceneType::DailyBonusRecord);
  ASSERT_TRUE(page);
  const std::vector<std::string> rows = Rows(*page);
  ASSERT_EQ(rows.size(), 3u);
  // The first ten characters are the date, which is enough to check the order.
  EXPECT_EQ(rows[0].substr(0, 10), "2026-12-03");
  EXPECT_EQ(rows[1].substr(0, 10), "2026-12-02");
  EXPECT_EQ(rows[2].substr(0, 10), "2026-12-01");
}

TEST_F(RecordPageTest, TheRulePageQuotesTheMinimum) {
  // The minimum is passed in here; the P before it in the expected sentence is the symbol set by
  // the fixture's login.
  reward::QnBonusPoolRuleModel::Instance().Show(2.5, Listener("rules"));
  Step(2);
  auto* rules = Shown<reward::QnBonusPoolRuleView>(ExtendsSceneType::BonusPoolRule);
  ASSERT_TRUE(rules);
  EXPECT_EQ(TextOf(rules->bonusPoolRule2),
            "2. Yesterday's bonus can be cashed out once it is worth at least P2.5.");
  Login({});
  Manager().DestroyView(ExtendsSceneType::BonusPoolRule);
  Step();
  // This overload takes no minimum and, with the switch off, reports failure to its listener.
  reward::QnBonusPoolRuleModel::Instance().Show(Listener("off"));
  EXPECT_EQ(Calls().back(), "off OnFail ");
}

}  // namespace
