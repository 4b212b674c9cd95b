// The friend rebate's rank and coin history pages on their shipped templates against the
// in-process stand-in: drawing, paging on the fake game clock, failed pages and closed pages.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/files.h"
#include "platform/net/http.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "reward/core/qn_scroll_rect_control.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/extensions/extension_fixture.h"
#include "reward/extensions/tasks/install.h"
#include "reward/extensions/tasks/qn_friend_rebate_rank_model.h"
#include "reward/extensions/tasks/qn_friend_rebate_rank_view.h"
#include "reward/extensions/tasks/qn_friend_rebate_record_model.h"
#include "reward/extensions/tasks/qn_friend_rebate_record_view.h"
#include "reward/extensions/tasks/task_constants.h"
#include "standin/config_endpoints.h"
#include "standin/friend_rebate_endpoints.h"

namespace {

using reward::ExtendsSceneType;
using reward::QnFriendRebateRankModel;
using reward::QnFriendRebateRankView;
using reward::QnFriendRebateRecordModel;
using reward::QnFriendRebateRecordView;

constexpr const char* kRankPath = "/main/friendRebate/rank";
constexpr const char* kHistoryPath = "/main/friendRebate/record";

// Sets up both pages with their real templates and art. A test first shapes the backend's lists or
// faults, then opens a page, moves it with one of the scrolling helpers and compares the drawn
// rows with the page numbers requested.
class RebatePagesTest : public exttest::ExtensionTest {
 protected:
  RebatePagesTest()
      : ExtensionTest({standin::InstallConfigEndpoints, standin::InstallFriendRebateEndpoints}) {
    reward::tasks::Install();
    // Copies each art file of the folder by name, so new pictures need no change here. Subfolders
    // aren't descended into.
    for (const char* dir : {"reward/art"}) {
      for (const auto& file : std::filesystem::directory_iterator(viewtest::Shipped(dir)))
        Copy(std::string(dir) + "/" + file.path().filename().string());
    }
    for (const char* path : {"reward/extends/QnFriendRebateRankView.json",
                             "reward/extends/QnFriendRebateRecordView.json", "locale/OvLanguages.json"})
      Copy(path);
    ExtendsRow(ExtendsSceneType::FriendRebateRank, "reward/extends/QnFriendRebateRankView");
    ExtendsRow(ExtendsSceneType::FriendRebateRecord, "reward/extends/QnFriendRebateRecordView");
    Switches({&reward::GameScenesMap::invitation_ad_rebate});
  }
  void Copy(const std::string& path) {
    // A shipped file that can't be read becomes an empty asset instead of stopping the setup, so
    // the fault appears only when a page needs it.
    assets.Write(path, platform::Files::ReadText(viewtest::Shipped(path)).value_or(""));
  }
  template <class View>
  View* Shown(ExtendsSceneType type) {
    platform::GameObject* go = Manager().GetExtendsView(type);
    // Null also when the page exists but is hidden, itself or through a parent. Tests therefore
    // assert on the result before using it.
    return go && go->activeInHierarchy() ? go->GetComponent<View>() : nullptr;
  }
  // `n` ranked users R1, R2, ... with falling counts.
  void Ranked(int n) {
    nlohmann::json list = nlohmann::json::array();
    // The count is 1000 minus the user's number, so a row tells which entry it came from: R20 has
    // 980 and R41 has 959. The list replaces the seeded one.
    for (int i = 1; i <= n; ++i) list.push_back({{"userId", "R" + std::to_string(i)}, {"num", 1000 - i}});
    backend->WithState([&](standin::State& state) { state["friend_rebate"]["rank"] = list; });
  }
  // `n` coin changes H1, H2, ... alternating between the two kinds.
  void History(int n) {
    nlohmann::json list = nlohmann::json::array();
    // Odd entries are of the advertisement kind and even ones of the invitation kind. The time
    // field holds "H" and the number, which lets a test recognise a row by its time text.
    for (int i = 1; i <= n; ++i)
      list.push_back({{"userId", "U" + std::to_string(i)},
                      {"changeCoin", i},
                      {"ctime", "H" + std::to_string(i)},
                      {"operate", i % 2 ? reward::tasks::kAdCoinType : reward::tasks::kInviteCoinType}});
    backend->WithState([&](standin::State& state) { state["friend_rebate"]["history"] = list; });
  }
  // The page numbers the stand-in was asked for on `path`.
  std::vector<std::string> PagesAsked(const char* path) const {
    std::vector<std::string> pages;
    for (const standin::Request& r : backend->RequestsTo(path))
      pages.push_back(r.Param(reward::tasks::kPageNumKey).value_or("-"));
    return pages;
  }
  // Whether the stand-in has seen `n` requests on `path` within 10 s (a hanging one included).
  bool WaitForRequests(const char* path, std::size_t n) {
    // Uses the real clock and moves only the network, not the game. That allows waiting for a
    // request whose reply is held back, without any frame passing on the page.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (backend->RequestsTo(path).size() < n) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      platform::Http::Current().Wait(std::chrono::milliseconds(5));
      platform::Http::Current().Pump();
    }
    return true;
  }
  // One frame, then every reply that is out delivered before the next.
  void StepDelivered() {
    Step();
    platform::Http& http = platform::Http::Current();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // With replies delivered inside the frame, the number of requests depends on game time alone
    // and not on how fast the machine answers. The limit of 10 s keeps a reply that never comes
    // from blocking the test.
    while (http.InFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
      http.Wait(std::chrono::milliseconds(5));
      http.Pump();
    }
  }
  // Frames of game time with the rank list held at its end.
  void HoldAtEnd(QnFriendRebateRankView& page, int frames) {
    for (int i = 0; i < frames; ++i) {
      // Set again in each frame, since newly added rows make the content longer and the old
      // position is then no longer the end. Position 0 is the bottom and 1 the top.
      if (platform::ScrollRect* scroll = page.scroll.Get()) scroll->SetVerticalNormalizedPosition(0);
      StepDelivered();
    }
  }
  QnFriendRebateRankView* OpenRank() {
    QnFriendRebateRankModel::Instance().Show(Listener("rank"));
    Settle();
    // Settle brings the first page's reply, and the two further frames let the page draw it before
    // it is looked up.
    Step(2);
    return Shown<QnFriendRebateRankView>(ExtendsSceneType::FriendRebateRank);
  }
  QnFriendRebateRecordView* OpenHistory() {
    QnFriendRebateRecordModel::Instance().Show(Listener("history"));
    Settle();
    Step(2);
    return Shown<QnFriendRebateRecordView>(ExtendsSceneType::FriendRebateRecord);
  }
  // A drag on the history list that ends at its bottom.
  void DragToEnd(QnFriendRebateRecordView& page) {
    reward::QnScrollRectControl* control = page.ScrollRectControl.Get();
    // A failed assertion leaves only this helper; the calling test runs on.
    ASSERT_NE(control, nullptr);
    ASSERT_NE(control->billItemScrollRect.Get(), nullptr) << "the control sits on the list's scroll view";
    control->billItemScrollRect->SetVerticalNormalizedPosition(0);
    platform::PointerEventData drag;
    // Moving the list isn't enough by itself: the control asks for the next page when a drag ends
    // while the list is at its bottom.
    control->OnEndDrag(drag);
    Settle();
  }
  bool Failed() const {
    // Looks through the whole trace, so an earlier failure of any listener in the same test counts
    // as well.
    for (const std::string& line : trace)
      if (line.find("OnFail") != std::string::npos) return true;
    return false;
  }
  static std::string TextAt(platform::Transform& row, std::string_view child) {
    platform::Transform* t = row.Find(child);
    platform::Text* text = t ? t->gameObject().GetComponent<platform::Text>() : nullptr;
    return text ? text->text() : "<none>";
  }
  static bool ActiveAt(platform::Transform& row, std::string_view child) {
    platform::Transform* t = row.Find(child);
    // Reads the child's own flag, not whether its parents are shown.
    return t && t->gameObject().activeSelf();
  }
  // Each drawn rank row as "name:badge-or-place:user:count".
  static std::vector<std::string> RankRows(QnFriendRebateRankView& page) {
    std::vector<std::string> rows;
    platform::Transform& parent = *page.itemParent;
    for (int i = 0; i < parent.childCount(); ++i) {
      platform::Transform& row = *parent.GetChild(i);
      if (!row.gameObject().activeSelf()) continue;
      // Collects every mark that is switched on instead of stopping at the first. A row showing
      // both badge 1 and the place number 1 would read "badge11" and fail the comparison.
      std::string mark;
      for (std::size_t b = 0; b < 3; ++b)
        if (ActiveAt(row, QnFriendRebateRankView::kBadgeChildren[b])) mark += "badge" + std::to_string(b + 1);
      if (ActiveAt(row, QnFriendRebateRankView::kPlaceChild))
        mark += TextAt(row, QnFriendRebateRankView::kPlaceChild);
      rows.push_back(row.gameObject().name() + ":" + mark + ":" +
                     TextAt(row, QnFriendRebateRankView::kNameChild) + ":" +
                     TextAt(row, QnFriendRebateRankView::kCountChild));
    }
    return rows;
  }
  // Each shown history row as "time|amount|kind".
  static std::vector<std::string> HistoryRows(QnFriendRebateRecordView& page) {
    std::vector<std::string> rows;
    platform::Transform& content = *page.RecordItemContent;
    // Child 0 is passed over, so the history rows begin at index 1, unlike the rank rows, which
    // begin at 0.
    for (int i = 1; i < content.childCount(); ++i) {
      platform::Transform& row = *content.GetChild(i);
      if (!row.gameObject().activeSelf()) continue;
      rows.push_back(TextAt(row, "time") + "|" + TextAt(row, "amount") + "|" + TextAt(row, "kind"));
    }
    return rows;
  }
};

TEST_F(RebatePagesTest, TheRankPageBadgesTheFirstThreePlacesAndNumbersTheRest) {
  QnFriendRebateRankView* page = OpenRank();
  ASSERT_NE(page, nullptr);
  const std::vector<std::string> rows = RankRows(*page);
  ASSERT_EQ(rows.size(), 20u) << "the seeded first page of 20";
  EXPECT_EQ(rows[0], "Rank1:badge1:R20043:77");
  // The first 13 characters are just "Rank2:badge2:", so the test fixes name and badge but leaves
  // user and count open.
  EXPECT_EQ(rows[1].substr(0, 13), "Rank2:badge2:");
  EXPECT_EQ(rows[2].substr(0, 13), "Rank3:badge3:");
  // From the fourth place on, the number replaces the badge, so the mark is plain "4".
  EXPECT_EQ(rows[3].substr(0, 8), "Rank4:4:");
  EXPECT_EQ(rows[19].substr(0, 10), "Rank20:20:");
  // The three texts from the language table, and both page-show reports.
  EXPECT_EQ(TextAt(page->transform(), QnFriendRebateRankView::kTitleChild), "Ranking");
  EXPECT_EQ(TextAt(page->transform(), QnFriendRebateRankView::kUserHeadChild), "Player");
  EXPECT_EQ(TextAt(page->transform(), QnFriendRebateRankView::kNumHeadChild), "Ads");
  int pageShows = 0;
  for (const std::string& line : trace)
    pageShows += line.find("ad_leaderboard_page_show") != std::string::npos;
  EXPECT_EQ(pageShows, 1);
  EXPECT_FALSE(Failed()) << "no failure reached the listener";

  // Closes through the button's own click, which also proves that the button is connected. The
  // closing gets two frames before the manager is asked.
  page->closeBtn->onClick.Invoke();
  Step(2);
  EXPECT_FALSE(Manager().IsShow(ExtendsSceneType::FriendRebateRank));
}

TEST_F(RebatePagesTest, TheRankPageAsksForMoreOnlyAfterAFullFirstPage) {
  struct Case {
    int seeded;
    std::vector<std::string> asked;  // after 2.5 s held at the end
    std::size_t rows;
  };
  // 20 entries: pages 2 and 3 come back empty and only log, and it goes on asking.
  const std::vector<Case> cases = {{0, {"1"}, 0},   {1, {"1"}, 1},   {9, {"1"}, 9},
                                   {10, {"1"}, 10}, {19, {"1"}, 19}, {20, {"1", "2", "3"}, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE("first page of " + std::to_string(c.seeded));
    // The backend's record of requests outlasts a case, so without clearing it the pages of
    // earlier cases would be counted too.
    backend->ClearRequests();
    Ranked(c.seeded);
    QnFriendRebateRankView* page = OpenRank();
    ASSERT_NE(page, nullptr);
    // 150 frames are 2.5 s. At one request a second that leaves room for two further pages, which
    // is why the full first page ends with "1", "2", "3".
    HoldAtEnd(*page, 150);
    EXPECT_EQ(PagesAsked(kRankPath), c.asked);
    EXPECT_EQ(RankRows(*page).size(), c.rows);
    // The model's list and the drawn rows must agree; the empty pages of the last case add to
    // neither.
    EXPECT_EQ(QnFriendRebateRankModel::Instance().Record()->size(), c.rows);
    page->CloseView();
    Step(2);
  }
}

TEST_F(RebatePagesTest, TheRankPageIsThrottledToOneRequestASecondAndStopsPastFortyNine) {
  QnFriendRebateRankView* page = OpenRank();
  // The seeded list has 55 entries, which come as pages of 20, 20 and 15.
  ASSERT_NE(page, nullptr);
  // Not at its end: nothing, however long.
  if (platform::ScrollRect* scroll = page->scroll.Get()) scroll->SetVerticalNormalizedPosition(1);
  Step(150);
  EXPECT_EQ(PagesAsked(kRankPath), (std::vector<std::string>{"1"}));

  // Starts the one-second wait at this very frame. After 57 frames 0.95 s have passed and after 63
  // frames 1.05 s, so the request has to fall within the six frames between the two checks.
  page->lastTimer = platform::Time::time();
  HoldAtEnd(*page, 57);
  EXPECT_EQ(PagesAsked(kRankPath).size(), 1u) << "no request within a second of the last";
  HoldAtEnd(*page, 6);
  EXPECT_EQ(PagesAsked(kRankPath), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(QnFriendRebateRankModel::Instance().Record()->size(), 40u) << "pages reach the model's list";
  // The second wait counts from the request just made, not from a fixed beat, so the same 57 and 6
  // frames fit again.
  HoldAtEnd(*page, 57);
  EXPECT_EQ(PagesAsked(kRankPath).size(), 2u);
  HoldAtEnd(*page, 6);
  EXPECT_EQ(PagesAsked(kRankPath), (std::vector<std::string>{"1", "2", "3"}));
  // 55 entries now: no more.
  HoldAtEnd(*page, 180);
  // Held at its end for 3 s more, the list would have had time for further requests, but with more
  // than 49 entries it asks for none.
  EXPECT_EQ(PagesAsked(kRankPath).size(), 3u);
  const std::vector<std::string> rows = RankRows(*page);
  ASSERT_EQ(rows.size(), 55u);
  EXPECT_EQ(rows[54].substr(0, 10), "Rank55:55:");
  for (const standin::Request& r : backend->RequestsTo(kRankPath))
    EXPECT_EQ(r.Param(reward::tasks::kPageSizeKey).value_or("-"), "20");
  EXPECT_FALSE(LoadingShown());
}

TEST_F(RebatePagesTest, AFailedMiddlePageIsSkippedAndTheNextIsDrawnInItsPlace) {
  Ranked(70);
  // Page 1 as usual, then one failure.
  standin::FaultStep normal;
  // Each step of the script serves one request. One with nothing set but its count lets the
  // request through unchanged, so the failure hits page 2.
  normal.times = 1;
  standin::FaultStep down;
  down.times = 1;
  down.status = 500;
  backend->SetFault(kRankPath, standin::FaultScript({normal, down}));
  QnFriendRebateRankView* page = OpenRank();
  ASSERT_NE(page, nullptr);
  // 200 frames are about 3.3 s, enough for three requests after the first page: the failing page
  // 2, then 3 and 4.
  HoldAtEnd(*page, 200);
  EXPECT_EQ(PagesAsked(kRankPath), (std::vector<std::string>{"1", "2", "3", "4"}));
  const std::vector<std::string> rows = RankRows(*page);
  // Pages 3 and 4 follow the first page at places 21 to 50; page 2's users never came, and 50
  // entries end the paging.
  ASSERT_EQ(rows.size(), 50u);
  EXPECT_EQ(rows[19], "Rank20:20:R20:980");
  // The place follows the row's position in the list, while user and count come from the entry.
  // With R21 to R40 lost, place 21 goes to R41, whose count is 1000 - 41 = 959.
  EXPECT_EQ(rows[20], "Rank21:21:R41:959");
  EXPECT_EQ(rows[39], "Rank40:40:R60:940");
  EXPECT_EQ(rows[40], "Rank41:41:R61:939");
  EXPECT_EQ(rows[49], "Rank50:50:R70:930");
  EXPECT_EQ(QnFriendRebateRankModel::Instance().Record()->size(), 50u);
  EXPECT_FALSE(Failed()) << "a further page's failure is only logged";
  EXPECT_FALSE(LoadingShown());
}

TEST_F(RebatePagesTest, ARankPageClosedWhileItsPageFliesIgnoresTheReply) {
  standin::FaultStep normal;
  normal.times = 1;
  standin::FaultStep late;
  late.times = 1;
  // The request reaches the backend but gets no reply until Release is called for its path.
  late.hang = true;
  backend->SetFault(kRankPath, standin::FaultScript({normal, late}));
  QnFriendRebateRankView* page = OpenRank();
  ASSERT_NE(page, nullptr);
  // Steps plainly instead of using HoldAtEnd, which would wait up to 10 s in a frame for the reply
  // that is being held back. The limit of 200 frames ends the loop if no request goes out.
  for (int i = 0; i < 200 && platform::Http::Current().InFlight() == 0; ++i) {
    page->scroll->SetVerticalNormalizedPosition(0);
    Step();
  }
  // A request in flight on the client's side may not have reached the backend yet, so its arrival
  // is awaited before the page closes.
  ASSERT_TRUE(WaitForRequests(kRankPath, 2));
  page->CloseView();
  Step(2);
  // Must hold before the reply is released, or the test would show an open page receiving it.
  ASSERT_FALSE(Manager().IsShow(ExtendsSceneType::FriendRebateRank));
  backend->Release(kRankPath);
  Settle();
  Step(5);
  EXPECT_EQ(QnFriendRebateRankModel::Instance().Record()->size(), 20u) << "the late page is dropped";
  EXPECT_FALSE(Failed());
}

TEST_F(RebatePagesTest, HistoryRowsShowTimeAmountAndKind) {
  backend->WithState([](standin::State& state) {
    // The four entries cover the kinds: the advertisement kind, "invite_user", none at all and
    // "INVITE_AD". Only the first is drawn as "Ad rebate"; the others, the missing kind included,
    // fall to "Invite bonus".
    state["friend_rebate"]["history"] = {
        {{"userId", "a"},
         {"changeCoin", 9},
         {"ctime", "2026-12-30 08:00:00"},
         {"operate", reward::tasks::kAdCoinType}},
        {{"userId", "b"}, {"changeCoin", 48.5}, {"ctime", "2026-12-30 09:00:00"}, {"operate", "invite_user"}},
        {{"userId", "c"}, {"changeCoin", 0}, {"ctime", "2026-12-30 10:00:00"}},
        {{"userId", "d"}, {"changeCoin", 3}, {"ctime", "2026-12-30 11:00:00"}, {"operate", "INVITE_AD"}}};
  });
  QnFriendRebateRecordView* page = OpenHistory();
  ASSERT_NE(page, nullptr);
  // Amounts get a plus sign, 0 included, and decimals only where there are some: 9 gives "+9" and
  // 48.5 gives "+48.5".
  EXPECT_EQ(HistoryRows(*page),
            (std::vector<std::string>{
                "2026-12-30 08:00:00|+9|Ad rebate", "2026-12-30 09:00:00|+48.5|Invite bonus",
                "2026-12-30 10:00:00|+0|Invite bonus", "2026-12-30 11:00:00|+3|Invite bonus"}));
  int shows = 0;
  for (const std::string& line : trace) shows += line.find("friend_rebate_record_show") != std::string::npos;
  EXPECT_EQ(shows, 1);
  page->close->onClick.Invoke();
  Step(2);
  EXPECT_FALSE(Manager().IsShow(ExtendsSceneType::FriendRebateRecord));
  // Closing this page must not write a quit report; the offending line is printed if one turns up.
  for (const std::string& line : trace) EXPECT_EQ(line.find("page_quit"), std::string::npos) << line;
}

TEST_F(RebatePagesTest, HistoryPagingContinuesAfterMoreThanNineEntries) {
  struct Case {
    int second;  // entries on page 2
    bool hasNext;
    int nextPage;
  };
  // The list goes on only after a page of more than nine entries. An empty page 2 leaves the next
  // page at 2, while one with 1 to 9 entries moves it to 3 and still ends the list.
  const std::vector<Case> cases = {{0, false, 2}, {1, false, 3}, {9, false, 3},
                                   {10, true, 3}, {19, true, 3}, {20, true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("second page of " + std::to_string(c.second));
    backend->ClearRequests();
    // The first page is full in each case, so it is the size of page 2 that decides what happens
    // next.
    History(20 + c.second);
    QnFriendRebateRecordView* page = OpenHistory();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(HistoryRows(*page).size(), 20u);
    DragToEnd(*page);
    EXPECT_EQ(page->_hasNextPage, c.hasNext);
    EXPECT_EQ(page->_friendsPage, c.nextPage);
    const std::vector<std::string> rows = HistoryRows(*page);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(20 + c.second));
    // Three characters are enough, because the last entry's number runs from 20 to 40.
    EXPECT_EQ(rows.back().substr(0, 3), "H" + std::to_string(20 + c.second));
    // Once more: a continuing list asks for page 3 (empty here) and ends; an ended one asks nothing.
    DragToEnd(*page);
    const std::vector<std::string> asked =
        c.hasNext ? std::vector<std::string>{"1", "2", "3"} : std::vector<std::string>{"1", "2"};
    EXPECT_EQ(PagesAsked(kHistoryPath), asked);
    // Ended in all cases by now, either by the short second page or by the empty third one.
    EXPECT_FALSE(page->_hasNextPage);
    EXPECT_EQ(HistoryRows(*page).size(), static_cast<std::size_t>(20 + c.second));
    EXPECT_FALSE(LoadingShown());
    page->CloseView();
    Step(2);
  }
}

TEST_F(RebatePagesTest, AFailedHistoryPageIsAskedForAgain) {
  standin::FaultStep normal;
  normal.times = 1;
  standin::FaultStep down;
  down.times = 1;
  down.status = 500;
  backend->SetFault(kHistoryPath, standin::FaultScript({normal, down}));
  QnFriendRebateRecordView* page = OpenHistory();
  ASSERT_NE(page, nullptr);
  DragToEnd(*page);
  // A failure leaves both the flag and the page number as they were, so the next drag asks for
  // page 2 again. The rank page differs: it skips a failed page and goes on.
  EXPECT_TRUE(page->_hasNextPage);
  EXPECT_EQ(page->_friendsPage, 2);
  EXPECT_FALSE(LoadingShown());
  EXPECT_EQ(HistoryRows(*page).size(), 20u);
  DragToEnd(*page);
  // The failure was good for one request, so the repeated page 2 is answered normally and
  // completes the list without a gap or duplicate.
  EXPECT_EQ(PagesAsked(kHistoryPath), (std::vector<std::string>{"1", "2", "2"}));
  EXPECT_EQ(HistoryRows(*page).size(), 27u) << "the seeded 27 changes";
  EXPECT_FALSE(page->_hasNextPage) << "7 entries end the list";
}

TEST_F(RebatePagesTest, AHistoryPageClosedWhileItsPageFliesIgnoresTheReply) {
  standin::FaultStep normal;
  normal.times = 1;
  standin::FaultStep late;
  late.times = 1;
  late.hang = true;
  backend->SetFault(kHistoryPath, standin::FaultScript({normal, late}));
  QnFriendRebateRecordView* page = OpenHistory();
  ASSERT_NE(page, nullptr);
  // Calls the control's bottom handler directly, since DragToEnd ends with Settle, which is meant
  // for replies that do arrive.
  page->ScrollRectControl->OnBottom();
  Step();
  ASSERT_TRUE(WaitForRequests(kHistoryPath, 2));
  // The overlay is checked while the reply is still held back; the rank page's tests expect none
  // after paging.
  EXPECT_TRUE(LoadingShown()) << "a further page waits under the overlay";
  page->CloseView();
  Step(2);
  // Released only after the page has closed, so the reply finds no open page to add rows to.
  backend->Release(kHistoryPath);
  Settle();
  Step(5);
  EXPECT_FALSE(Manager().IsShow(ExtendsSceneType::FriendRebateRecord));
  EXPECT_FALSE(LoadingShown()) << "the model still hides its overlay";
  // Reopened, the page starts afresh from the first page.
  page = OpenHistory();
  ASSERT_NE(page, nullptr);
  // The number is the next page to ask for, so 2 means that just the first page has been loaded.
  // The two steps of the script are used up, and this opening is answered normally.
  EXPECT_EQ(page->_friendsPage, 2);
  EXPECT_EQ(HistoryRows(*page).size(), 20u);
}

}  // namespace
