#include "reward/extensions/onlineshop/online_shop_requests.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/net/net_utils.h"
#include "platform/core/task.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/onlineshop/online_shop_fixture.h"
#include "reward/extensions/onlineshop/online_shop_report.h"

namespace {

using reward::OnlineShopRequests;

// Tally of one send. Both actions write here, so a test can tell a failure from a reply after
// which neither action ran.
struct Heard {
  int successes = 0;
  std::vector<std::string> failures;
};

// One of the seven requests, sent with both actions recording into `heard`.
struct Kind {
  const char* name;
  std::string_view path;
  const char* body;  // the exact bytes sent
  // True for the gift list and the event state alone. For the other five a refusal runs neither
  // action and shows up in the log only; a lost reply runs the failure action for all seven.
  bool failsOnRefusal;
  std::function<void(Heard&)> send;
};

std::vector<Kind> Kinds() {
  // The returned action keeps a reference to h, so the Heard object must outlive the reply.
  auto fail = [](Heard& h) { return [&h](const std::string& msg) { h.failures.push_back(msg); }; };
  // The generic parameter lets one action accept whichever record a request delivers. The gift
  // choice and the address submission pass no record on success, so their rows use a lambda
  // without parameters.
  auto seen = [](Heard& h) { return [&h](const auto&) { ++h.successes; }; };
  return {
      {"gift list", shoptest::shop::kGoodsListPath, "", true,
       [=](Heard& h) { OnlineShopRequests::ReqGoodsList(seen(h), fail(h)); }},
      {"gift choice", shoptest::shop::kChooseGoodsPath, R"({"param":{"goodsId":12}})", false,
       [=](Heard& h) {
         OnlineShopRequests::ReqChooseGoods(
             12, [&h] { ++h.successes; }, fail(h));
       }},
      {"event state", shoptest::shop::kShopInfoPath, R"({"param":{"gameLevel":7}})", true,
       [=](Heard& h) { OnlineShopRequests::ReqShopInfo(7, seen(h), fail(h)); }},
      {"task claim", shoptest::shop::kUpdateTaskPath, R"({"param":{"taskId":104}})", false,
       [=](Heard& h) { OnlineShopRequests::ReqUpdateTask(104, seen(h), fail(h)); }},
      {"sign-in", shoptest::shop::kSignInPath, "", false,
       [=](Heard& h) { OnlineShopRequests::ReqSignIn(seen(h), fail(h)); }},
      {"address submission", shoptest::shop::kSaveAddressPath,
       R"({"param":{"address":"1 Elm St \"B\"","name":"Ann","phone":"555-0100"}})", false,
       [=](Heard& h) {
         // The quotes in the address check the escaping: they must arrive as \" inside the JSON
         // string and not end it early.
         OnlineShopRequests::ReqSaveAddress(
             "1 Elm St \"B\"", "Ann", "555-0100", [&h] { ++h.successes; }, fail(h));
       }},
      {"saved address", shoptest::shop::kAddressInfoPath, "", false,
       [=](Heard& h) { OnlineShopRequests::ReqAddressInfo(seen(h), fail(h)); }},
  };
}

class OnlineShopRequestsTest : public shoptest::OnlineShopTest {
 protected:
  OnlineShopRequestsTest() {
    // A chosen gift and a saved address, so that every stand-in endpoint answers code 0 (the
    // seeded first video task is done).
    backend->WithState([](standin::State& state) {
      state["online_shop"]["users"]["dev-1"] = {
          {"choice", 12}, {"address", {{"name", "Ann"}, {"phone", "555-0100"}, {"address", "1 Elm St"}}}};
    });
  }
  // Settle must come before the return, because the actions point at the local tally and a later
  // reply would write to an object that is gone.
  Heard Send(const Kind& kind) {
    Heard heard;
    kind.send(heard);
    Settle();
    return heard;
  }
};

TEST_F(OnlineShopRequestsTest, EachRequestSendsItsBodyAndRunsTheActionItsReplyCalls) {
  standin::FaultStep down;
  down.status = 500;
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    // Makes the request count at the end of the pass belong to this kind alone.
    backend->ClearRequests();
    // The refusal text is the same for each kind, so a line left from the previous pass would
    // satisfy the log check.
    logs.Clear();

    Heard ok = Send(kind);
    EXPECT_EQ(LastBody(kind.path), kind.body);
    EXPECT_EQ(ok.successes, 1);
    EXPECT_TRUE(ok.failures.empty());

    // A scripted reply serves one request, so each outcome below is set up just before its send.
    Script(kind.path, {{"code", 5}, {"msg", "event closed"}});
    Heard refused = Send(kind);
    EXPECT_EQ(refused.successes, 0);
    EXPECT_EQ(refused.failures,
              kind.failsOnRefusal ? std::vector<std::string>{"event closed"} : std::vector<std::string>{});
    // The message is logged for all kinds, including those whose failure action stays silent.
    EXPECT_TRUE(logs.Contains(std::string(OnlineShopRequests::kRefusedPrefix) + "event closed"));

    // Not an envelope: the refusal's path with no message.
    Script(kind.path, nlohmann::json::array({1, 2}));
    Heard unreadable = Send(kind);
    EXPECT_EQ(unreadable.successes, 0);
    EXPECT_EQ(unreadable.failures,
              kind.failsOnRefusal ? std::vector<std::string>{""} : std::vector<std::string>{});

    backend->SetFault(MainPath(kind.path), down);
    Heard lost = Send(kind);
    backend->ClearFaults();
    EXPECT_EQ(lost.successes, 0);
    // Only the number of failures is compared here, not their text, and failsOnRefusal plays no
    // part.
    EXPECT_EQ(lost.failures.size(), 1u);
    // One request each for the good, refused, unreadable and lost reply. A retry after the lost
    // one would raise the count to five.
    EXPECT_EQ(backend->RequestsTo(MainPath(kind.path)).size(), 4u);
  }
}

TEST_F(OnlineShopRequestsTest, RepliesMapOntoTheRecordsAndMissingMembersKeepDefaults) {
  Script(shoptest::shop::kShopInfoPath,
         {{"code", 0},
          {"data",
           {{"curProgress", 1.5},
            {"leftTime", 600},
            {"taskList",
             {{{"gameCode", "invite"}, {"id", 9}, {"levels", 3}, {"currentLevel", 3}, {"title", nullptr}},
              {{"gameCode", "lottery"}, {"id", 10}}}}}}});
  // The optional separates a reply that never came from one whose members all kept their defaults.
  std::optional<reward::QnOnlineShop> shop;
  OnlineShopRequests::ReqShopInfo(1, [&](const reward::QnOnlineShop& s) { shop = s; });
  Settle();
  ASSERT_TRUE(shop);
  EXPECT_FLOAT_EQ(shop->curProgress, 1.5f);
  EXPECT_EQ(shop->leftTime, 600);
  // The scripted data has neither goods nor taked: the first must stay empty and the second zero.
  EXPECT_FALSE(shop->goods);
  EXPECT_EQ(shop->taked, 0);
  ASSERT_EQ(shop->taskList.size(), 2u);
  // The title was sent as null, which has to read like a missing member and give an empty string.
  EXPECT_EQ(shop->taskList[0].title, "");
  EXPECT_EQ(shop->taskList[0].currentLevel, 3);
  // An unknown kind is carried, though no slot shows it.
  EXPECT_EQ(shop->taskList[1].gameCode, "lottery");
  EXPECT_FALSE(shoptest::shop::SlotOfKind("lottery"));
  EXPECT_EQ(shoptest::shop::SlotOfKind("ad_num"), shoptest::shop::kAdNumSlot);

  std::optional<reward::OnlineShopUpdateTask> claim;
  Script(shoptest::shop::kUpdateTaskPath,
         {{"code", 0},
          {"data",
           {{"curProgress", 0.5}, {"progressGrade", 2}, {"onlineShopTask", {{"id", 11}, {"next", -1}}}}}});
  OnlineShopRequests::ReqUpdateTask(9, [&](const reward::OnlineShopUpdateTask& c) { claim = c; });
  std::optional<reward::OnlinesShopSignIn> sign;
  // Scripts are kept by path, so the claim and the sign-in can be in flight together without
  // taking each other's reply.
  Script(shoptest::shop::kSignInPath, {{"code", 0}, {"data", {{"signDays", 3}, {"signLeftTime", 86400}}}});
  OnlineShopRequests::ReqSignIn([&](const reward::OnlinesShopSignIn& s) { sign = s; });
  Settle();
  ASSERT_TRUE(claim);
  EXPECT_EQ(claim->onlineShopTask.id, 11);
  EXPECT_EQ(claim->onlineShopTask.next, -1);
  EXPECT_EQ(claim->progressGrade, 2);
  ASSERT_TRUE(sign);
  EXPECT_EQ(sign->signDays, 3);
  EXPECT_EQ(sign->signLeftTime, 86400);
}

// The stand-in as the client meets it: the seeded list, a stored choice, the event state.
TEST_F(OnlineShopRequestsTest, TheStandInKeepsTheChoiceAndAnswersTheEventStateOfTheUser) {
  // Removes the choice and the address that the fixture's constructor stored, so the user starts
  // with nothing.
  backend->WithState([](standin::State& state) { state["online_shop"]["users"] = nlohmann::json::object(); });
  std::optional<reward::OnlineShopItem> list;
  OnlineShopRequests::ReqGoodsList([&](const reward::OnlineShopItem& l) { list = l; });
  std::optional<reward::QnOnlineShop> before;
  OnlineShopRequests::ReqShopInfo(4, [&](const reward::QnOnlineShop& s) { before = s; });
  std::optional<reward::AddressInfo> address;
  OnlineShopRequests::ReqAddressInfo([&](const reward::AddressInfo& a) { address = a; });
  Settle();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->goodsList.size(), 6u);
  EXPECT_EQ(list->goodsList[0].id, 11);
  EXPECT_EQ(list->goodsList[0].image, backend->BaseUrl() + "/cdn/gift_earbuds.png");
  ASSERT_TRUE(before);
  EXPECT_FALSE(before->goods);
  EXPECT_GT(before->leftTime, 0);
  ASSERT_EQ(before->taskList.size(), 4u);
  // Tasks must arrive in slot order. An unknown kind gives an empty optional, which equals no
  // slot, so it fails here too.
  for (std::size_t slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(shoptest::shop::SlotOfKind(before->taskList[slot].gameCode), slot);
  }
  // This is the level passed to ReqShopInfo above, handed back as progress: 4 in, 4 out.
  EXPECT_EQ(before->taskList[shoptest::shop::kGameLevelSlot].currentLevel, 4);
  EXPECT_FALSE(address);  // none saved yet

  int chosen = 0;
  // No failure action is passed, so a refused choice can be seen only by the counter staying at
  // zero.
  OnlineShopRequests::ReqChooseGoods(99, [&] { ++chosen; });
  Settle();
  EXPECT_EQ(chosen, 0);  // no such gift
  OnlineShopRequests::ReqChooseGoods(14, [&] { ++chosen; });
  Settle();
  EXPECT_EQ(chosen, 1);
  std::optional<reward::QnOnlineShop> after;
  OnlineShopRequests::ReqShopInfo(4, [&](const reward::QnOnlineShop& s) { after = s; });
  Settle();
  ASSERT_TRUE(after && after->goods);
  EXPECT_EQ(after->goods->id, 14);
  EXPECT_EQ(after->goods->title, "Tablet");

  // The event is over once its end has passed.
  backend->WithState([](standin::State& state) {
    state["online_shop"]["endTime"] = 1000;
    state["online_shop"]["cycleDays"] = 0;
  });
  // Reuses the variable that held the running event, so the zero below shows that a new reply has
  // replaced it.
  OnlineShopRequests::ReqShopInfo(4, [&](const reward::QnOnlineShop& s) { after = s; });
  Settle();
  EXPECT_EQ(after->leftTime, 0);
}

TEST_F(OnlineShopRequestsTest, TheStandInRefusesABodyThatIsNotFramed) {
  // Four ways to break the body: no param wrapper, an id sent as a string, a stray character after
  // the JSON, and an extra member beside the id.
  for (const char* body : {R"({"goodsId":12})", R"({"param":{"goodsId":"12"}})",
                           R"({"param":{"goodsId":12}}x)", R"({"param":{"goodsId":12,"more":1}})"}) {
    SCOPED_TRACE(body);
    std::optional<int> code;
    // Goes through NetUtils directly, because ReqChooseGoods builds the body itself and would not
    // send these.
    platform::StartTask(*host, frame::NetUtils::SendPostRequest(
                                   backend->Url(MainPath(shoptest::shop::kChooseGoodsPath)), body,
                                   [&](const std::string& text) {
                                     // Parsing runs with exceptions turned off. The value -99
                                     // stands for a reply object without a code, which keeps it
                                     // apart from a refusal.
                                     code = nlohmann::json::parse(text, nullptr, false).value("code", -99);
                                   },
                                   [](const std::string&) {}));
    Settle();
    // Comparing the optional also fails when no reply came, since an empty optional does not equal
    // 1.
    EXPECT_EQ(code, 1);
  }
}

TEST_F(OnlineShopRequestsTest, AReportCarriesTheFiveParametersAndIsLoggedOnceDelivered) {
  using reward::OnlineShopReport;
  // The fourth argument ends up as value and the fifth as goods_id, so a gift report leaves value
  // empty and an entrance report leaves goods_id empty. Spare has no argument here and is still
  // sent as an empty string.
  OnlineShopReport::Report(OnlineShopReport::kGiftEvent, OnlineShopReport::kClick,
                           OnlineShopReport::kSelectionPage, "", OnlineShopReport::Gift(14));
  OnlineShopReport::Report(OnlineShopReport::kEntranceEvent, OnlineShopReport::kShow,
                           OnlineShopReport::kEntrance, OnlineShopReport::RedPoint(true), "");
  const std::string gift =
      R"({"action":"click","element":"selection_page","goods_id":"14","spare":"","value":""})";
  const std::string entrance =
      R"({"action":"show","element":"entrance","goods_id":"","spare":"","value":"red_on"})";
  // No Settle comes before this check, so the trace and the log must already be written when
  // Report returns.
  EXPECT_EQ(trace,
            (viewtest::Trace{"report online_shop_gift " + gift, "report online_shop_entrance " + entrance}));
  EXPECT_TRUE(logs.Contains(std::string(OnlineShopReport::kLogPrefix) + gift));
  EXPECT_TRUE(logs.Contains(std::string(OnlineShopReport::kLogPrefix) + entrance));
}

}  // namespace
