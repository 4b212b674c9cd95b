/*
 * Opens the points mall's record page and rule page through their models' Show calls and checks
 * the page objects that the view manager then holds. The fixture copies the shipped templates into
 * the test assets and registers a scene row for each page before a test body runs. A test either
 * hands a record to Show or seeds the lines the backend will answer with, advances frames with
 * Settle or Step, and reads the rows back from the page's content transform. Where no page is
 * expected, the outcome is read from the listener calls and the shared trace, which also holds the
 * reports.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/data/files.h"
#include "platform/data/resources.h"
#include "platform/text/html_color.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/extensions/malls/mall_constants.h"
#include "reward/extensions/malls/mall_fixture.h"
#include "reward/extensions/malls/qn_points_mall_record_model.h"
#include "reward/extensions/malls/qn_points_mall_record_view.h"
#include "reward/extensions/malls/qn_points_mall_rule_view_model.h"

namespace {

using reward::ExtendsSceneType;
using reward::QnInvitationAdWithdrawRecord;
using reward::QnInvitationAdWithdrawRecord_beanList;
using reward::QnPointsMallRecordModel;
using reward::QnPointsMallRecordView;

// Page looks the view up afresh on each call, so the fixture keeps no pointer across a close.
// Content and Rows dereference what Page returns, so a test must know that the page is open before
// it calls them.
class MallPagesTest : public malltest::MallTest {
 protected:
  MallPagesTest() {
    for (const char* path : {"reward/extends/QnPointsMallRecordView.json",
                             "reward/extends/QnPointsMallRuleView.json", "locale/OvLanguages.json"}) {
      Copy(path);
    }
    for (const char* art : {"mall_panel", "mall_title", "mall_row", "mall_header", "mall_close"}) {
      Copy(std::string("reward/art/") + art + ".json");
    }
    ExtendsRow(ExtendsSceneType::PointsMallRecord, "reward/extends/QnPointsMallRecordView");
    ExtendsRow(ExtendsSceneType::PointsMallRule, "reward/extends/QnPointsMallRuleView");
    reward::FrameConst::loginInfo->accountDto.currency = "USD";
  }
  void Copy(const std::string& path) {
    // A template that cannot be read is written as empty text and Copy raises no failure of its
    // own, so a wrong path shows up later, when the page is opened or read.
    assets.Write(path, platform::Files::ReadText(viewtest::Shipped(path)).value_or(""));
  }
  QnPointsMallRecordView* Page() {
    platform::GameObject* go = Manager().GetExtendsView(ExtendsSceneType::PointsMallRecord);
    return go ? go->GetComponent<QnPointsMallRecordView>() : nullptr;
  }
  platform::Transform& Content() { return *Page()->RecordItemContent.Get(); }
  struct Row {
    std::string time, amount, kind, status;
    platform::Color color;
  };
  std::vector<Row> Rows() {
    std::vector<Row> rows;
    platform::Transform& content = Content();
    // Child 0 is the header that the page keeps across rebuilds, so rows start at 1 and an empty
    // list has a child count of 1, not 0.
    for (int i = 1; i < content.childCount(); ++i) {
      platform::Transform& row = *content.GetChild(i);
      // The result of Find is dereferenced unchecked, so a row needs all four named children. The
      // row's colour is taken from its status text alone.
      auto text = [&row](const char* name) {
        return row.Find(name)->gameObject().GetComponent<platform::Text>();
      };
      rows.push_back({text("time")->text(), text("amount")->text(), text("kind")->text(),
                      text("status")->text(), text("status")->color});
    }
    return rows;
  }
  // The amount is a bare number as text. The page adds the minus sign and the record's symbol, so
  // "1.5" with "$" is expected to read "-$1.5".
  static QnInvitationAdWithdrawRecord_beanList Entry(std::string method, int status, std::string ctime = "t",
                                                     std::string amount = "1.5") {
    QnInvitationAdWithdrawRecord_beanList e;
    e.withdrawType = std::move(method);
    e.transferStatus = status;
    e.ctime = std::move(ctime);
    e.amount = std::move(amount);
    return e;
  }
  static platform::Color Html(const char* text) {
    platform::Color c;
    platform::TryParseHtmlColor(text, c);
    return c;
  }
  // The space after the event name makes the match cover the whole name: an event that merely
  // starts with the same letters is not counted.
  bool Reported(const std::string& event) const {
    for (const std::string& line : trace)
      if (line.rfind("report " + event + " ", 0) == 0) return true;
    return false;
  }
};

TEST_F(MallPagesTest, EachLineShowsItsKindAndStatusInItsColour) {
  struct Case {
    std::string method;
    int status;
    const char* kind;
    const char* text;
    const char* color;
  };
  const std::string card(reward::mall::kGiftCardMethod);
  const std::string goods(reward::mall::kGoodsMethod);
  const char* P = "#F39C12";
  const char* Q = "#27AE60";
  const char* R = "#E74C3C";
  // The same status reads differently by method: 1 is "Sending card" for a gift card, "Shipping"
  // for goods and "Reviewing" for cash. "PayPal" and the empty method both land in the cash
  // branch. Statuses without a meaning, 7 and -1 here, give an empty text in white.
  const std::vector<Case> cases = {
      {card, 0, "Gift card", "Reviewing", P},    {card, 1, "Gift card", "Sending card", P},
      {card, 5, "Gift card", "Sending card", P}, {card, 2, "Gift card", "Card sent", Q},
      {card, 3, "Gift card", "Failed", R},       {card, 7, "Gift card", "", "#FFFFFF"},
      {goods, 1, "Goods", "Shipping", P},        {goods, 2, "Goods", "Delivered", Q},
      {goods, 4, "Goods", "Failed", R},          {"PayPal", 0, "Cash", "Reviewing", P},
      {"PayPal", 1, "Cash", "Reviewing", P},     {"PayPal", 5, "Cash", "Reviewing", P},
      {"PayPal", 2, "Cash", "Paid", Q},          {"PayPal", 4, "Cash", "Failed", R},
      {"PayPal", 7, "Cash", "", "#FFFFFF"},      {"", -1, "Cash", "", "#FFFFFF"},
  };
  QnInvitationAdWithdrawRecord record;
  record.symbol = "$";
  // Adding 2 keeps the day valid for the lowest status: -1 gives 2026-12-01 and 7 gives
  // 2026-12-09. The dates come out unsorted, and row i is later compared with entry i, so this
  // also shows that a record passed in keeps its order.
  for (const Case& c : cases)
    record.beanList.push_back(Entry(c.method, c.status, "2026-12-0" + std::to_string(c.status + 2)));
  QnPointsMallRecordModel::Instance().Show(record, Listener("l"));
  Step(2);
  EXPECT_EQ(Requests(malltest::kRecordPath), 0u) << "a record in hand is shown without asking";
  ASSERT_TRUE(Page());
  const std::vector<Row> rows = Rows();
  ASSERT_EQ(rows.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].method + " " + std::to_string(cases[i].status));
    EXPECT_EQ(rows[i].kind, cases[i].kind);
    EXPECT_EQ(rows[i].status, cases[i].text);
    EXPECT_EQ(rows[i].color, Html(cases[i].color));
    EXPECT_EQ(rows[i].amount, "-$1.5");
    EXPECT_EQ(rows[i].time, record.beanList[i].ctime);
  }
  EXPECT_TRUE(Reported("Points_Mall_record_page_show"));
  // The last two digits are the alpha: hex 80 is 128, hence 128/255.
  EXPECT_EQ(QnPointsMallRecordView::String2Color("#00FF0080"), platform::Color(0, 1, 0, 128.0f / 255));
  // The log is cleared so that the count below covers this one bad parse, which must fall back to
  // a default colour and log exactly one error.
  logs.Clear();
  EXPECT_EQ(QnPointsMallRecordView::String2Color("not a colour"), platform::Color());
  EXPECT_EQ(logs.Count(platform::LogType::Error), 1u);
}

TEST_F(MallPagesTest, TheServerRecordComesNewestFirstAndReopeningRebuilds) {
  // The line built with 1 is the one that must be left out. It also has the latest time, so if it
  // slipped through it would take row 0. The other three arrive as 1, 3 and 2 December and must
  // come out as 3, 2, 1.
  Records(nlohmann::json::array({Line(3, 2, "2026-12-01 08:00:00", "GiftCard", "10"),
                                 Line(2, 2, "2026-12-03 09:00:00", "PayPal", "0.3"),
                                 Line(1, 2, "2026-12-04 09:00:00", "PayPal", "9"),
                                 Line(3, 0, "2026-12-02 10:00:00", "Goods", "60")}));
  QnPointsMallRecordModel::Instance().Show(Listener("l"));
  Settle();
  Step(2);
  const auto sent = backend->RequestsTo(malltest::kRecordPath);
  ASSERT_EQ(sent.size(), 1u);
  // Both withdrawal types go out in a single request, which is why exactly one is expected.
  EXPECT_NE(sent[0].body.find("ad_rebate,new_user_envelope"), std::string::npos);
  EXPECT_FALSE(LoadingShown());
  std::vector<Row> rows = Rows();
  ASSERT_EQ(rows.size(), 3u) << "another feature's line stays out";
  EXPECT_EQ(rows[0].time, "2026-12-03 09:00:00");
  EXPECT_EQ(rows[1].time, "2026-12-02 10:00:00");
  EXPECT_EQ(rows[2].time, "2026-12-01 08:00:00");
  EXPECT_EQ(rows[2].amount, "-$10");

  Page()->close->onClick.Invoke();
  Step(2);
  EXPECT_EQ(Page(), nullptr);
  // With no lines on the backend, a row left from the first opening would push the child count
  // above 1.
  Records(nlohmann::json::array());
  QnPointsMallRecordModel::Instance().Show(Listener("again"));
  Settle();
  Step(2);
  ASSERT_TRUE(Page());
  EXPECT_EQ(Content().childCount(), 1) << "only the kept first child";
  EXPECT_EQ(Content().GetChild(0)->gameObject().name(), "Header");

  // Two entries refreshed twice would make four rows if RefreshView appended instead of replacing.
  Page()->_withdrawRecord.beanList = {Entry("PayPal", 2), Entry("PayPal", 0)};
  Page()->RefreshView();
  Step();
  Page()->RefreshView();
  Step();
  EXPECT_EQ(Rows().size(), 2u) << "a refresh replaces the rows";
}

TEST_F(MallPagesTest, TheRecordPageFailsClosedWhenGatedOffOrTheQueryFails) {
  // With only the other mall's switch on, both forms of Show must fail, even the one that already
  // has its record. The rebate switch is then turned on, so the third failure can come only from
  // the 500 answer.
  Switches({&reward::GameScenesMap::custom_withdraw});
  QnPointsMallRecordModel::Instance().Show(Listener("off"));
  QnPointsMallRecordModel::Instance().Show(QnInvitationAdWithdrawRecord{}, Listener("off2"));
  Settle();
  Switches({&reward::GameScenesMap::ad_rebate});
  backend->SetFault(malltest::kRecordPath, standin::FaultStep{.status = 500});
  QnPointsMallRecordModel::Instance().Show(Listener("down"));
  Settle();
  // The whole call list is compared, so each listener hears one OnFail and nothing else.
  EXPECT_EQ(Calls(), viewtest::Trace({"off OnFail ", "off2 OnFail ", "down OnFail "}));
  EXPECT_FALSE(LoadingShown());
  EXPECT_EQ(Page(), nullptr);
}

TEST_F(MallPagesTest, TheRulePageReportsAndCloses) {
  reward::QnPointsMallRuleViewModel::Instance().Show(Listener("rule"));
  Step(2);
  platform::GameObject* go = Manager().GetExtendsView(ExtendsSceneType::PointsMallRule);
  ASSERT_TRUE(go);
  EXPECT_TRUE(Reported("Points_Mall_rule_page_show"));
  // A second Show while the page is open is refused, and the first listener keeps the page.
  reward::QnPointsMallRuleViewModel::Instance().Show(Listener("twice"));
  go->transform().Find("Panel/close")->gameObject().GetComponent<platform::Button>()->onClick.Invoke();
  Step(2);
  EXPECT_EQ(Manager().GetExtendsView(ExtendsSceneType::PointsMallRule), nullptr);
  EXPECT_EQ(Calls().back(), "rule OnDestroy");
  bool refused = false;
  // The refusal came before the close, so the last call cannot show it and the trace is searched
  // instead.
  for (const std::string& line : trace) refused = refused || line == "twice OnFail ";
  EXPECT_TRUE(refused);
}

}  // namespace
