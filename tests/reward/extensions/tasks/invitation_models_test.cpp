/*
 * Checks the friend-rebate, rank, history and old-invited models, and the old-invited entrance, by
 * the requests they send, the records they keep and the callbacks they run. Show fetches or takes
 * a record, stores it and opens a view, while page and claim requests hand their reply to a
 * callback and leave the stored record as it was. Listener calls go into a trace, so a refused
 * Show is read there as an OnFail entry. Requests are asynchronous, so tests call Settle before
 * they look at a result.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/anim/animation.h"
#include "platform/core/process_state.h"
#include "platform/data/settings.h"
#include "reward/core/ports.h"
#include "reward/extensions/extension_fixture.h"
#include "reward/extensions/tasks/install.h"
#include "reward/extensions/tasks/qn_friend_rebate_model.h"
#include "reward/extensions/tasks/qn_friend_rebate_rank_model.h"
#include "reward/extensions/tasks/qn_friend_rebate_record_model.h"
#include "reward/extensions/tasks/qn_old_invited_entrance.h"
#include "reward/extensions/tasks/qn_old_invited_model.h"
#include "reward/extensions/tasks/task_constants.h"
#include "standin/config_endpoints.h"
#include "standin/friend_rebate_endpoints.h"
#include "standin/old_invited_endpoints.h"
#include "standin/rebate_endpoints.h"
#include "standin/withdraw_endpoints.h"

namespace {

using reward::ExtendsSceneType;
using reward::FriendClaim;
using reward::FriendRebate;
using reward::OldInvitedConfig;
using reward::QnFriendRebateModel;
using reward::QnOldInvitedModel;

constexpr const char* kStatePath = "/main/friendRebate/info";
constexpr const char* kClaimPath = "/main/friendRebate/claim";
constexpr const char* kRankPath = "/main/friendRebate/rank";
constexpr const char* kHistoryPath = "/main/friendRebate/record";
constexpr const char* kOldPath = "/main/oldInvited/info";

class InvitationModelsTest : public exttest::ExtensionTest {
 protected:
  // Both features start switched on, so a test that needs a closed gate calls Switches({}) itself.
  // The stored has-shown flag is deleted because it would otherwise carry over and change what the
  // entrance does.
  InvitationModelsTest()
      : ExtensionTest({standin::InstallConfigEndpoints, standin::InstallFriendRebateEndpoints,
                       standin::InstallOldInvitedEndpoints, standin::InstallWithdrawEndpoints,
                       standin::InstallRebateEndpoints}) {
    reward::tasks::Install();
    ExtendsRow(ExtendsSceneType::FriendRebate);
    ExtendsRow(ExtendsSceneType::OldInvited);
    ExtendsRow(ExtendsSceneType::FriendRebateRank);
    ExtendsRow(ExtendsSceneType::FriendRebateRecord);
    Switches({&reward::GameScenesMap::invitation_ad_rebate, &reward::GameScenesMap::old_invited});
    platform::Settings::Current().DeleteKey(reward::tasks::kOldInvitedHasShownKey);
  }
  QnFriendRebateModel& Model() { return QnFriendRebateModel::Instance(); }
  // The page number and size of the n-th request to the state path.
  std::pair<std::string, std::string> PageOf(const char* path, std::size_t n) const {
    const std::vector<standin::Request> sent = backend->RequestsTo(path);
    if (n >= sent.size()) return {"<none>", "<none>"};
    return {sent[n].Param(reward::tasks::kPageNumKey).value_or("-"),
            sent[n].Param(reward::tasks::kPageSizeKey).value_or("-")};
  }
  // Replaces the queue with this single reply; once it has been used, the server goes back to its
  // normal answers.
  void Script(const char* member, nlohmann::json reply) {
    backend->WithState(
        [&](standin::State& state) { state[member]["replies"] = nlohmann::json::array({std::move(reply)}); });
  }
  // Earlier faults are cleared first, so one path at a time is faulty. "refused" is a well-formed
  // reply with a non-zero code, "malformed" is a body that cannot be read, and "500" fails at the
  // HTTP level, which together cover three different ways to fail.
  void Fault(const char* path, const std::string& kind) {
    backend->ClearFaults();
    standin::FaultStep step;
    if (kind == "500") step.status = 500;
    if (kind == "malformed") step.malformed = true;
    if (kind == "refused") {
      step.body = R"({"code":7,"msg":"busy"})";
    }
    backend->SetFault(path, step);
  }
};

TEST_F(InvitationModelsTest, ShowStartsAtPageOneOfTenAndReqStarFollowsTheLastPageAsked) {
  // Left-over paging values that Show has to overwrite with page 1 and size 10.
  Model().pageNum = 4;
  Model().pageSize = 3;
  Model().Show(Listener("first"));
  Settle();
  EXPECT_EQ(PageOf(kStatePath, 0), std::make_pair(std::string("1"), std::string("10")));
  ASSERT_NE(Model().Record(), nullptr);
  EXPECT_EQ(Model().Record()->invitedAdRebates.size(), 10u);
  EXPECT_EQ(Model().Record()->timeLeft, 3725);
  EXPECT_TRUE(Manager().IsShow(ExtendsSceneType::FriendRebate));

  // Pages and claims leave the shown record alone.
  std::optional<FriendRebate> page;
  Model().ReqPage(
      3, [&page](const FriendRebate& r) { page = r; }, nullptr);
  Settle();
  ASSERT_TRUE(page);
  // Page 3 of ten rows brings only 3, so the list ends there. The stored record still holds the 10
  // rows of page 1.
  EXPECT_EQ(page->invitedAdRebates.size(), 3u);
  EXPECT_EQ(Model().Record()->invitedAdRebates.size(), 10u);
  EXPECT_EQ(Model().Record()->invitedAdRebates.front().userId, "U10001");

  std::optional<FriendClaim> claim;
  Model().ReqClaim(
      reward::tasks::kAdCoinType, [&claim](const FriendClaim& c) { claim = c; }, nullptr);
  Settle();
  ASSERT_TRUE(claim);
  // The claim's reply goes to the callback only, so the record shows 120 until the next full
  // fetch.
  EXPECT_EQ(Model().Record()->adCoin, 120);

  bool refreshed = false;
  Model().ReqStar([&refreshed] { refreshed = true; }, nullptr);
  Settle();
  EXPECT_TRUE(refreshed);
  // Index 2 is the third request, after Show and ReqPage. ReqPage moved the model to page 3, and
  // ReqStar asks for that page again rather than for page 1.
  EXPECT_EQ(PageOf(kStatePath, 2), std::make_pair(std::string("3"), std::string("10")));
  // Unlike ReqPage, ReqStar replaces the stored record, so its list shrinks from 10 rows to the 3
  // of page 3.
  EXPECT_EQ(Model().Record()->invitedAdRebates.size(), 3u);
  EXPECT_EQ(Model().Record()->adCoin, 0) << "the claimed pot is empty on the server";

  // Open: a second Show refuses and sends nothing.
  const std::size_t sent = Requests(kStatePath);
  // The view is still open, and that alone makes Show fail before it sends anything.
  Model().Show(Listener("second"));
  Settle();
  EXPECT_EQ(Requests(kStatePath), sent);
  EXPECT_EQ(Calls().back(), "second OnFail ");
  EXPECT_FALSE(LoadingShown());
}

TEST_F(InvitationModelsTest, TheGateRefusesBothFeaturesWithoutARequest) {
  Switches({});
  Model().Show(Listener("rebate"));
  QnOldInvitedModel::Instance().Show(Listener("old"));
  // A ready-made record needs no request, yet it has to pass the same gate.
  QnOldInvitedModel::Instance().Show(OldInvitedConfig{}, Listener("given"));
  Settle();
  EXPECT_EQ(Calls(), (viewtest::Trace{"rebate OnFail ", "old OnFail ", "given OnFail "}));
  EXPECT_EQ(Requests(kStatePath) + Requests(kOldPath), 0u);
}

TEST_F(InvitationModelsTest, EveryFailedRequestHidesTheOverlayAndRunsFail) {
  for (const std::string kind : {"refused", "500", "malformed"}) {
    SCOPED_TRACE(kind);
    trace.clear();
    std::vector<std::string> order;
    // Builds a fail callback that notes its own name. The name is captured by value because the
    // callback runs long after this call has returned.
    auto fail = [&order](const char* what) { return [&order, what] { order.push_back(what); }; };

    Fault(kStatePath, kind);
    Model().Show(Listener("open"));
    Settle();
    EXPECT_EQ(Calls(), (viewtest::Trace{"open OnFail "}));
    // A failed fetch must not open the view, or the screen would come up without a record.
    EXPECT_FALSE(Manager().IsShow(ExtendsSceneType::FriendRebate));

    Fault(kStatePath, kind);
    Model().ReqPage(
        2, [&order](const FriendRebate&) { order.push_back("page ok"); }, fail("page"));
    Settle();
    Fault(kClaimPath, kind);
    Model().ReqClaim(
        reward::tasks::kInviteCoinType, [&order](const FriendClaim&) { order.push_back("claim ok"); },
        fail("claim"));
    Settle();
    Fault(kOldPath, kind);
    QnOldInvitedModel::Instance().Show(Listener("old"));
    Settle();
    // Success callbacks would add "page ok" or "claim ok", so this also shows that a failure never
    // runs them.
    EXPECT_EQ(order, (std::vector<std::string>{"page", "claim"}));
    EXPECT_EQ(Calls().back(), "old OnFail ");
    EXPECT_FALSE(LoadingShown());
  }
  backend->ClearFaults();
}

TEST_F(InvitationModelsTest, AHangingFetchKeepsTheOverlayUntilItsAnswer) {
  standin::FaultStep hang;
  hang.hang = true;
  backend->SetFault(kStatePath, hang);
  bool done = false;
  Model().ReqPage(
      2, [&done](const FriendRebate&) { done = true; }, nullptr);
  // The answer is held back, so the loop waits for the request to reach the server instead of for
  // a reply. It gives up after 200 rounds of 5 ms, about a second, and the assertion below then
  // reports it.
  for (int i = 0; i < 200 && backend->Hanging() == 0; ++i) {
    Step();
    platform::Http::Current().Wait(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(backend->Hanging(), 1u);
  // Ten frames without an answer must neither hide the overlay nor run the callback.
  Step(10);
  EXPECT_TRUE(LoadingShown());
  EXPECT_FALSE(done);
  backend->ClearFaults();
  // Lets the held request go, so that its answer can take the overlay down.
  backend->ReleaseAll();
  Settle();
  EXPECT_FALSE(LoadingShown());
}

TEST_F(InvitationModelsTest, EachPotPaysOnceIntoTheBalance) {
  // Fixes the starting balance at 1000, on which the sums below rest.
  SetState("rebate", {{"users", {{"dev-1", {{"coins", 1000}}}}}});
  std::vector<std::string> got;
  // Settles after every claim, so each one sees the pot and the balance that the previous one
  // left.
  auto claim = [&](std::string_view type) {
    Model().ReqClaim(
        type,
        [&got](const FriendClaim& c) {
          got.push_back(std::to_string(static_cast<int>(c.addCoin)) + "/" +
                        std::to_string(static_cast<int>(c.coin)));
        },
        [&got] { got.push_back("fail"); });
    Settle();
  };
  claim(reward::tasks::kAdCoinType);
  claim(reward::tasks::kAdCoinType);
  claim(reward::tasks::kInviteCoinType);
  claim("other");
  // Each entry is coins added over new balance: 1000 + 120 = 1120, then 1120 + 300 = 1420. An
  // emptied pot and an unknown type both fail and leave the balance unchanged.
  EXPECT_EQ(got, (std::vector<std::string>{"120/1120", "fail", "300/1420", "fail"}));
  const std::vector<standin::Request> sent = backend->RequestsTo(kClaimPath);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.front().Json().value_or(nlohmann::json())["data"]["coinType"], "invite_ad");
}

TEST_F(InvitationModelsTest, TheRankPageHasNoGateAndTakesOnlyAListAsItsReply) {
  using reward::QnFriendRebateRankModel;
  // With the switches off, the other features refuse; the rank page must open all the same.
  Switches({});
  // The code says success, but data is an object where the model wants an array, so it has to
  // count as a failure.
  Script("friend_rebate", {{"code", 0}, {"msg", "ok"}, {"data", {{"userId", "x"}}}});
  QnFriendRebateRankModel::Instance().Show(Listener("object"));
  Settle();
  EXPECT_EQ(Calls(), (viewtest::Trace{"object OnFail "}));
  EXPECT_FALSE(Manager().IsShow(ExtendsSceneType::FriendRebateRank));
  EXPECT_FALSE(LoadingShown());

  // The scripted reply is used up, so this request gets the server's normal list.
  QnFriendRebateRankModel::Instance().Show(Listener("list"));
  Settle();
  EXPECT_TRUE(Manager().IsShow(ExtendsSceneType::FriendRebateRank));
  ASSERT_NE(QnFriendRebateRankModel::Instance().Record(), nullptr);
  EXPECT_EQ(QnFriendRebateRankModel::Instance().Record()->size(), 20u);
  EXPECT_EQ(PageOf(kRankPath, 1), std::make_pair(std::string("1"), std::string("20")));
  QnFriendRebateRankModel::Instance().Show(Listener("again"));
  Settle();
  EXPECT_EQ(Calls().back(), "again OnFail ");
  // The two fetches above; the third Show met an open view and sent nothing.
  EXPECT_EQ(Requests(kRankPath), 2u);
}

TEST_F(InvitationModelsTest, TheHistoryOpensOnPageOneAndAFailedFurtherPageOnlyLogs) {
  using reward::FriendRebateRecords;
  using reward::QnFriendRebateRecordModel;
  QnFriendRebateRecordModel& model = QnFriendRebateRecordModel::Instance();
  model.Show(Listener("history"));
  Settle();
  EXPECT_TRUE(Manager().IsShow(ExtendsSceneType::FriendRebateRecord));
  ASSERT_NE(model.Record(), nullptr);
  EXPECT_EQ(model.Record()->coinRecordList.size(), 20u);
  EXPECT_EQ(PageOf(kHistoryPath, 0), std::make_pair(std::string("1"), std::string("20")));

  std::vector<std::size_t> pages;
  // Runs only for pages that arrive, so a failed page leaves no entry at all.
  auto keep = [&pages](const FriendRebateRecords& r) { pages.push_back(r.coinRecordList.size()); };
  model.ReqPage(2, keep);
  Settle();
  Fault(kHistoryPath, "500");
  model.ReqPage(3, keep);
  Settle();
  // Page 2 brought 7 rows and page 3 failed, which leaves one entry. There is no fail callback to
  // wait for, so the hidden overlay is the sign that the request has ended.
  EXPECT_EQ(pages, (std::vector<std::size_t>{7}));
  EXPECT_FALSE(LoadingShown());
  // Further pages are handed to the callback and never merged into the record, which keeps its
  // first 20 rows.
  EXPECT_EQ(model.Record()->coinRecordList.size(), 20u);
  backend->ClearFaults();
}

TEST_F(InvitationModelsTest, TheOldInvitedRecordOpensAsGivenAndHasShownOutlivesARestart) {
  EXPECT_EQ(QnOldInvitedModel::HasShown(), 0);
  OldInvitedConfig given;
  given.amount = 7.5;
  given.minAmount = 2;
  // Show with a record stores it directly, which is why no request is expected even after Settle.
  QnOldInvitedModel::Instance().Show(given, Listener("given"));
  Settle();
  EXPECT_EQ(Requests(kOldPath), 0u);
  ASSERT_NE(QnOldInvitedModel::Instance().Record(), nullptr);
  EXPECT_EQ(QnOldInvitedModel::Instance().Record()->amount, 7.5);
  // The port that the game side reads returns the same record that Show stored.
  EXPECT_EQ(reward::ports::OldInvitedCommonData()->minAmount, 2);

  QnOldInvitedModel::Instance().isShowPage = true;
  QnOldInvitedModel::SetHasShown(1);
  // Stands for a restart: what lives in memory, such as isShowPage, goes back to false, while
  // HasShown is kept in the settings and stays 1. Instance() is asked for again rather than held
  // across the reset.
  platform::ProcessState::ResetAll();
  EXPECT_FALSE(QnOldInvitedModel::Instance().isShowPage);
  EXPECT_EQ(QnOldInvitedModel::HasShown(), 1);
}

TEST_F(InvitationModelsTest, TheGameSideConfigRequestGivesTheInvitedCountOrTheMessage) {
  std::vector<std::string> got;
  auto ask = [&] {
    reward::ports::OldInvitedReqConfig([&got](std::int32_t n) { got.push_back(std::to_string(n)); },
                                       [&got](const std::string& msg) { got.push_back("fail " + msg); });
    Settle();
  };
  ask();
  Script("old_invited", {{"code", 5}, {"msg", "later"}});
  ask();
  Script("old_invited", {{"code", 5}});
  ask();
  // The first ask gets the count 30, the second the server's message. A reply without msg still
  // runs the fail callback, with an empty text.
  EXPECT_EQ(got, (std::vector<std::string>{"30", "fail later", "fail "}));
  EXPECT_FALSE(LoadingShown());
}

// The entrance over runs: (stored HasShown, opened this run, amount, minimum) -> opens / lights.
TEST_F(InvitationModelsTest, TheOldInvitedEntranceOpensOncePerRunForAReturningPlayerElseLightsItsTip) {
  using reward::QnOldInvitedEntrance;
  struct Case {
    const char* name;
    int hasShown;
    bool shownThisRun;
    double amount;
    double minAmount;
    bool opens;
    bool lit;
  };
  // Two questions decide each row. The view opens by itself only if HasShown is 1 and it has not
  // yet been shown in this run; otherwise the tip lights when the amount reaches the minimum, so 1
  // against 1 lights and 0.5 against 1 does not.
  const std::vector<Case> cases = {
      {"first run, enough", 0, false, 2.5, 1, false, true},
      {"first run, equal", 0, false, 1, 1, false, true},
      {"first run, too little", 0, false, 0.5, 1, false, false},
      {"later run, first refresh", 1, false, 2.5, 1, true, false},
      {"later run, later refresh", 1, true, 2.5, 1, false, true},
      {"later run, later refresh, too little", 1, true, 0.5, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A view opened by the previous case would make IsShow true here, so it is destroyed and a
    // frame passes first.
    Manager().DestroyView(ExtendsSceneType::OldInvited);
    Step();
    QnOldInvitedModel::SetHasShown(c.hasShown);
    QnOldInvitedModel::Instance().isShowPage = c.shownThisRun;
    // Drops the record of the previous case, so that the entrance has to work from the amounts set
    // on the server below.
    QnOldInvitedModel::Instance().commonData.reset();
    backend->WithState([&](standin::State& state) {
      state["old_invited"]["record"]["amount"] = c.amount;
      state["old_invited"]["record"]["minAmount"] = c.minAmount;
    });
    platform::GameObject* go = platform::GameObject::Create("OldInvitedEntrance", uiRoot, true);
    platform::GameObject* lightGo = platform::GameObject::Create("Light", &go->transform(), true);
    platform::GameObject* tips = platform::GameObject::Create("Tips", &go->transform(), true);
    // Tip and light both start off, so a lit state afterwards can only come from the entrance.
    tips->SetActive(false);
    auto* light = lightGo->AddComponent<platform::Animation>();
    light->SetEnabled(false);
    QnOldInvitedEntrance& entrance = QnOldInvitedEntrance::Of(*go);
    entrance.light = light;
    entrance.tips = tips;
    // Starts the request; whether to open or light is settled when the reply is in, hence the
    // Settle before the checks.
    entrance.FlushUI();
    Settle();
    EXPECT_EQ(Manager().IsShow(ExtendsSceneType::OldInvited), c.opens);
    if (c.opens) {
      EXPECT_EQ(QnOldInvitedModel::Instance().Record()->amount, c.amount);
    }
    EXPECT_EQ(light->enabled(), c.lit);
    EXPECT_EQ(tips->activeSelf(), c.lit);
    if (c.lit) {
      // Opening the view by hand puts out the light and the tip again.
      entrance.OpenView();
      EXPECT_FALSE(light->enabled());
      EXPECT_FALSE(tips->activeSelf());
    }
    // The entrance is removed before the next case builds its own under the same root.
    platform::Destroy(go);
    Settle();
  }

  // The cases above have sent requests already, so the count is compared with this value and not
  // with 0.
  const std::size_t sent = Requests(kOldPath);
  Switches({});
  platform::GameObject* go = platform::GameObject::Create("Off", uiRoot, true);
  QnOldInvitedEntrance::Of(*go).FlushUI();
  Settle();
  // With the gate closed the entrance hides its own object and does not ask the server.
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(Requests(kOldPath), sent);
}

}  // namespace
