// The newcomer plan's state and counters, its requests against the stand-in, the two models and
// the entrance.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/data/settings.h"
#include "reward/core/ad_model.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/tasks/newcomer_fixture.h"
#include "reward/extensions/tasks/qn_newcomer_task.h"

namespace newcomertest {
namespace {

using Type = UserScoreInfo::NewcomerWelfareTaskType;

// The whole text has to be a number: a trailing space, a plus sign or a fraction refuses it
// instead of giving the part that could be read. The largest 64-bit value passes and a longer one
// is refused, not clamped. Negative numbers parse, so a parsed value does not by itself mean that
// time is left.
TEST(NewcomerPlanRecord, LeftTimeReadsOnlyWholeDecimalNumbersWithin64Bits) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> seconds;
  };
  const Case cases[] = {{"0", 0},
                        {"259200", 259200},
                        {"-5", -5},
                        {"9223372036854775807", INT64_MAX},
                        {"99999999999999999999", std::nullopt},
                        {"abc", std::nullopt},
                        {"12 ", std::nullopt},
                        {"+5", std::nullopt},
                        {"1.5", std::nullopt},
                        {"", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(reward::QnnewcomerTask::ParseLeftTime(c.text), c.seconds) << c.text;
}

// The guide has three values in these tests: 0 before the pop-up has been made, 1 while the plan
// runs, and -1 once it is over. Counters move through AddNewcomerWelfareData only in state 1.
class NewcomerModels : public NewcomerTest {};

// Each event in each state: the state after it and the counter it moved.
TEST_F(NewcomerModels, TheStateMachineMovesAndCountsOnlyWhereItShould) {
  enum class Event { PopupCreated, Win, AdPlay, InstallCounted, InviteCopy, Code100, CountdownEnd };
  struct Case {
    Event event;
    std::int32_t before;
    std::int32_t after;
    Type counter;
    std::int32_t counted;  // the counter's value after the event, from 5
  };
  // PopupCreated shows the view through the manager, past the model's own check of the state,
  // which is why even -1 becomes 1 here. InviteCopy ends at 2 in both states because the plan's
  // number replaces the 5 and is not added to it.
  const Case cases[] = {
      {Event::PopupCreated, 0, 1, Type::game_level, 5},
      {Event::PopupCreated, -1, 1, Type::game_level, 5},
      {Event::Win, 0, 0, Type::game_level, 5},
      {Event::Win, 1, 1, Type::game_level, 6},
      {Event::Win, -1, -1, Type::game_level, 5},
      {Event::AdPlay, 1, 1, Type::ad_num, 6},
      {Event::AdPlay, 0, 0, Type::ad_num, 5},
      {Event::InstallCounted, 1, 1, Type::install, 7},
      {Event::InstallCounted, -1, -1, Type::install, 5},
      {Event::InviteCopy, 0, 0, Type::invite, 2},
      {Event::InviteCopy, 1, 1, Type::invite, 2},
      {Event::Code100, 0, -1, Type::game_level, 5},
      {Event::Code100, 1, -1, Type::game_level, 5},
      {Event::CountdownEnd, 1, -1, Type::game_level, 5},
  };
  // The last argument, currentLevel 2, is the value the InviteCopy rows expect in the invite
  // counter.
  Plan("86400", {Task(1, 1, "invite", 3, 1, 0, 2)});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.event) << " in state " << c.before);
    // All four counters start each case from 5, and they are set before the listener is added, so
    // that only the event itself can be heard.
    for (Type t : {Type::game_level, Type::install, Type::ad_num, Type::invite})
      UserScoreInfo::SetNewcomerWelfareData(t, 5);
    QnNewcomerWelfareEntrance::SetNewcomerWelfareGuide(c.before);
    std::vector<std::pair<Type, std::int32_t>> heard;
    const auto token = QnNewcomerWelfareTaskModel::NewcomerWelfareDataListener.Add(
        [&heard](Type t, std::int32_t n) { heard.emplace_back(t, n); });
    switch (c.event) {
      case Event::PopupCreated:
        Manager().ShowView(ExtendsSceneType::NewcomerWelfare, nullptr);
        Step(2);
        Manager().DestroyView(ExtendsSceneType::NewcomerWelfare);
        Step(1);
        break;
      case Event::Win:
        UserScoreInfo::AddNewcomerWelfareData(Type::game_level, 1);
        break;
      case Event::AdPlay:
        UserScoreInfo::AddNewcomerWelfareData(Type::ad_num, 1);
        break;
      case Event::InstallCounted:
        UserScoreInfo::AddNewcomerWelfareData(Type::install, 2);
        break;
      case Event::InviteCopy: {
        // RefreshData is handed the record that Fetch has just stored, so the copy is tested
        // without the entrance making a request of its own.
        QnNewcomerWelfareEntrance& entrance = MakeEntrance();
        ASSERT_TRUE(Fetch());
        entrance.RefreshData(*QnNewcomerWelfareTaskModel::Instance().Record());
        platform::Destroy(&entrance.gameObject());
        Step(1);
        break;
      }
      case Event::Code100:
        backend->WithState([](standin::State& s) { standin::EndNewcomerPlan(s, "dev-1"); });
        EXPECT_FALSE(Fetch());
        backend->WithState([](standin::State& s) { s["newcomer"]["users"] = nlohmann::json::object(); });
        break;
      case Event::CountdownEnd: {
        // With the plan already held, FlushUI can show the entrance at once, which is why the
        // check after it needs no Settle.
        ASSERT_TRUE(Fetch());
        QnNewcomerWelfareEntrance& entrance = MakeEntrance();
        entrance.FlushUI();
        ASSERT_TRUE(entrance.gameObject().activeSelf());
        // Cuts the day that is left to half a second, so that the 72 frames stepped next run past
        // the end.
        entrance.updateTime = 0.5;
        StepSeconds(1.2F);
        EXPECT_FALSE(entrance.gameObject().activeSelf());
        platform::Destroy(&entrance.gameObject());
        Step(1);
        break;
      }
    }
    // The listener refers to this pass's own heard vector, so it has to go before the pass ends.
    QnNewcomerWelfareTaskModel::NewcomerWelfareDataListener.Remove(token);
    EXPECT_EQ(Guide(), c.after);
    EXPECT_EQ(UserScoreInfo::GetNewcomerWelfareData(c.counter), c.counted);
    // An addition in state 1 is announced once, whatever its size: the install event adds 2 and is
    // still heard once. Copying the invite number, although it changes a counter, is not
    // announced.
    const bool added = c.before == 1 && (c.event == Event::Win || c.event == Event::AdPlay ||
                                         c.event == Event::InstallCounted);
    EXPECT_EQ(heard.size(), added ? 1u : 0u);
  }
}

// An unreadable left time counts as a failed request and not as the end of the plan: the failure
// callback runs, nothing is published or stored, one warning is logged and the guide stays at 1.
TEST_F(NewcomerModels, APlanWhoseLeftTimeIsNotANumberFailsEmptyAndIsNotKept) {
  for (const char* left : {"abc", "99999999999999999999"}) {
    SCOPED_TRACE(left);
    Plan(left, {Task(1, 1, "game_level", 1, 1)});
    QnNewcomerWelfareEntrance::SetNewcomerWelfareGuide(1);
    // Empties the model first, so that the null record checked below means this plan was not
    // stored.
    QnNewcomerWelfareTaskModel::Instance().commonData.reset();
    // The optional tells a callback that never ran from one that ran with an empty message.
    std::optional<std::string> failed;
    int published = 0;
    const auto token = QnNewcomerWelfareTaskModel::infoSyncListener.Add([&](const auto&) { ++published; });
    platform::LogCapture logs;
    QnNewcomerWelfareTaskModel::ReqConfig(nullptr, [&failed](const std::string& m) { failed = m; });
    Settle();
    QnNewcomerWelfareTaskModel::infoSyncListener.Remove(token);
    EXPECT_EQ(failed, std::string());
    EXPECT_EQ(published, 0);
    EXPECT_EQ(QnNewcomerWelfareTaskModel::Instance().Record(), nullptr);
    EXPECT_EQ(Guide(), 1);
    EXPECT_EQ(logs.Count(platform::LogType::Warning), 1u);
    // The entrance stays closed on such a plan.
    QnNewcomerWelfareEntrance& entrance = MakeEntrance();
    entrance.FlushUI();
    Settle();
    EXPECT_FALSE(entrance.gameObject().activeSelf());
    platform::Destroy(&entrance.gameObject());
    Step(1);
  }
}

// The code has to be acted on before the other fields are read as their proper types: msg is a
// number here and data is a string, yet the guide still goes from 1 to -1.
TEST_F(NewcomerModels, Code100EndsThePlanEvenWhenTheReplyIsOtherwiseMalformed) {
  backend->WithState([](standin::State& s) {
    s["newcomer"]["replies"] = nlohmann::json::array({{{"code", 100}, {"msg", 5}, {"data", "x"}}});
  });
  QnNewcomerWelfareEntrance::SetNewcomerWelfareGuide(1);
  EXPECT_FALSE(Fetch());
  EXPECT_EQ(Guide(), -1);
}

TEST_F(NewcomerModels, TheTaskModelFetchesThePlanAnewAtEveryOpening) {
  Plan("500000", {Task(1, 1, "game_level", 1, 1)});
  auto listener = Listener("tasks");
  QnNewcomerWelfareTaskModel::Instance().Show(listener);
  Settle();
  ASSERT_NE(Screen(), nullptr);
  EXPECT_EQ(PlanRequests(), 1u);
  // The second Show comes while the screen is open. It is refused before any request and its
  // listener is told of the failure.
  QnNewcomerWelfareTaskModel::Instance().Show(listener);
  Settle();
  EXPECT_EQ(PlanRequests(), 1u) << "refused while open";
  Manager().DestroyView(ExtendsSceneType::NewcomerWelfareTask);
  Step(1);
  QnNewcomerWelfareTaskModel::Instance().Show(nullptr);
  Settle();
  EXPECT_EQ(PlanRequests(), 2u);
  // With every switch off, the two calls to Show below send nothing, so the request count stays at
  // 2.
  Switches({});
  Manager().DestroyView(ExtendsSceneType::NewcomerWelfareTask);
  Step(1);
  QnNewcomerWelfareTaskModel::Instance().Show(nullptr);
  QnNewcomerWelfareTaskModel::Instance().Show(listener);
  Settle();
  EXPECT_EQ(PlanRequests(), 2u);
  // Two failures for three refusals: one while the screen was open and one with the switch off.
  // The third refusal had no listener to tell.
  EXPECT_EQ(Count("tasks OnFail " + std::string(reward::LoginConfig::kCommonDefault)), 2u);
}

TEST_F(NewcomerModels, ThePopUpOpensOnlyInState0AfterFetchingUnderTheOverlayOrAtOnceOnAHeldPlan) {
  Plan("500000", {Task(1, 1, "game_level", 1, 1)});
  auto& model = reward::QnNewcomerWelfareModel::Instance();
  // In each of these states Show is called once with a listener and once without, which gives two
  // failures over the loop and no request.
  for (std::int32_t state : {1, -1}) {
    QnNewcomerWelfareEntrance::SetNewcomerWelfareGuide(state);
    model.Show(Listener("popup"));
    model.Show(nullptr);
    Settle();
    EXPECT_EQ(PlanRequests(), 0u);
    EXPECT_FALSE(Manager().IsShow(ExtendsSceneType::NewcomerWelfare));
  }
  EXPECT_EQ(Count("popup OnFail " + std::string(reward::LoginConfig::kCommonDefault)), 2u);

  QnNewcomerWelfareEntrance::SetNewcomerWelfareGuide(0);
  model.Show(nullptr);
  // A single frame, so that the overlay is seen while the request is still under way; Settle then
  // lets the reply arrive.
  Step(1);
  EXPECT_TRUE(LoadingShown());
  EXPECT_FALSE(Manager().IsShow(ExtendsSceneType::NewcomerWelfare));
  Settle();
  EXPECT_FALSE(LoadingShown());
  EXPECT_TRUE(Manager().IsShow(ExtendsSceneType::NewcomerWelfare));
  EXPECT_EQ(PlanRequests(), 1u);
  EXPECT_EQ(Guide(), 1) << "made, the pop-up starts the plan";

  Manager().DestroyView(ExtendsSceneType::NewcomerWelfare);
  Step(1);
  // Making the pop-up moved the guide to 1, so it has to go back to 0 before the model will open
  // it again. The plan is still held, and two frames are enough without a Settle.
  QnNewcomerWelfareEntrance::SetNewcomerWelfareGuide(0);
  model.Show(nullptr);
  Step(2);
  EXPECT_TRUE(Manager().IsShow(ExtendsSceneType::NewcomerWelfare)) << "on the held plan";
  EXPECT_EQ(PlanRequests(), 1u);
}

TEST_F(NewcomerModels, TheEntranceShowsDaysAndTipsFromLeftTime) {
  struct Case {
    const char* left;
    bool shown;
    std::int64_t days;
    bool dayTip;
  };
  // Days are whole days left, rounded down: 259200 / 86400 is 3, and 345599, one second short of
  // four days, is still 3. The day tip shows up to 3 days and goes at 4. With 0 left the entrance
  // is hidden although its day tip is on.
  const Case cases[] = {{"0", false, 0, true},
                        {"259200", true, 3, true},
                        {"345599", true, 3, true},
                        {"345600", true, 4, false}};
  QnNewcomerWelfareEntrance::SetNewcomerWelfareGuide(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    Plan(c.left, {Task(1, 1, "game_level", 1, 1)});
    // Without this the entrance would use the plan held from the previous case and not the one
    // just written.
    QnNewcomerWelfareTaskModel::Instance().commonData.reset();
    QnNewcomerWelfareEntrance& entrance = MakeEntrance();
    entrance.FlushUI();
    Settle();
    EXPECT_EQ(entrance.gameObject().activeSelf(), c.shown);
    EXPECT_EQ(reward::QnNewcomerWelfareModel::Instance().isStar, c.shown);
    EXPECT_EQ(entrance.dayCount, c.days);
    EXPECT_EQ(Shown(entrance.day), c.dayTip);
    // 10 is the default withdrawAmount of Plan, not the collected amount, and the text is set even
    // when the entrance stays hidden.
    EXPECT_EQ(entrance.moneyTxt->text(), Money(10));
    platform::Destroy(&entrance.gameObject());
    Step(1);
  }
}

TEST_F(NewcomerModels, TheRewardTipSumsUntakenMetTasksOfTheDaysUpToToday) {
  QnNewcomerWelfareEntrance::SetNewcomerWelfareGuide(1);
  UserScoreInfo::SetNewcomerWelfareData(Type::game_level, 2);
  UserScoreInfo::SetNewcomerWelfareData(Type::ad_num, 1);
  // 6.5 days left of 7: today is day 1.
  Plan("561600",
       {Task(1, 1, "game_level", 2, 0.5), Task(2, 1, "ad_num", 3, 4), Task(3, 1, "game_level", 1, 8, 1),
        Task(4, 2, "game_level", 1, 16), Task(5, 1, "video", 1, 32), Task(6, 1, "invite", 1, 0.25, 0, 1)});
  // Of the six tasks only 1 and 6 count: 0.5 for 2 of 2 levels and 0.25 for the invite's own
  // currentLevel, 0.75 together. Task 2 has 1 of 3 ads, task 3 is taken, task 4 belongs to day 2,
  // and the kind of task 5 is not counted. Each amount is a different power of two, so a wrongly
  // added or dropped task changes the sum.
  QnNewcomerWelfareEntrance& entrance = MakeEntrance();
  entrance.FlushUI();
  Settle();
  ASSERT_TRUE(entrance.gameObject().activeSelf());
  EXPECT_TRUE(Shown(entrance.des));
  EXPECT_NE(entrance.desTxt->text().find(Money(0.75)), std::string::npos) << entrance.desTxt->text();
  // Two more ads meet the ad task: the tip follows the counter.
  UserScoreInfo::AddNewcomerWelfareData(Type::ad_num, 2);
  EXPECT_NE(entrance.desTxt->text().find(Money(4.75)), std::string::npos) << entrance.desTxt->text();
  // A hidden entrance follows no updates.
  entrance.gameObject().SetActive(false);
  // With the level counter at 0 task 1 would drop out and the tip would read 4.25; the unchanged
  // 4.75 shows that the hidden entrance did not work it out again.
  UserScoreInfo::SetNewcomerWelfareData(Type::game_level, 0);
  UserScoreInfo::AddNewcomerWelfareData(Type::game_level, 0);
  EXPECT_NE(entrance.desTxt->text().find(Money(4.75)), std::string::npos);
}

TEST_F(NewcomerModels, TheCountdownRunsOnlyWhileShownAndEndsThePlan) {
  QnNewcomerWelfareEntrance::SetNewcomerWelfareGuide(1);
  Plan("2", {Task(1, 1, "game_level", 1, 1)});
  QnNewcomerWelfareEntrance& entrance = MakeEntrance();
  entrance.FlushUI();
  Settle();
  ASSERT_TRUE(entrance.gameObject().activeSelf());
  // 1.2 of the 2 seconds pass, so the entrance is still up with about 0.8 left.
  StepSeconds(1.2F);
  EXPECT_TRUE(entrance.gameObject().activeSelf());
  EXPECT_LT(entrance.updateTime, 2);
  // FlushUI stops the count until the entrance shows again.
  reward::QnNewcomerWelfareModel::Instance().isStar = false;
  // Compared for exact equality after three more seconds, because nothing at all may be taken off
  // while isStar is false.
  const double left = entrance.updateTime;
  StepSeconds(3);
  EXPECT_EQ(entrance.updateTime, left);
  reward::QnNewcomerWelfareModel::Instance().isStar = true;
  StepSeconds(3);
  EXPECT_FALSE(entrance.gameObject().activeSelf());
  EXPECT_EQ(Guide(), -1);
  // Over, it never returns.
  entrance.FlushUI();
  Settle();
  EXPECT_FALSE(entrance.gameObject().activeSelf());
  reward::QnNewcomerWelfareModel::Instance().Show(nullptr);
  Settle();
  EXPECT_FALSE(Manager().IsShow(ExtendsSceneType::NewcomerWelfare));
}

// A device whose every advertisement play answers with a fixed list of events.
class ScriptedAds : public viewtest::FakeDevice {
 public:
  using FakeDevice::FakeDevice;
  // Answers inside the call itself, in list order and through the same callback, so a whole play
  // is over before PlayAd returns.
  void PlayAd(const std::string&, const std::string&, const std::string&,
              bridge::TextAction callback) override {
    for (const std::string& answer : answers)
      if (callback) callback(answer);
  }
  std::vector<std::string> answers;
};

TEST_F(NewcomerModels, EachRewardedPlayCountsOneAdOnceThePlanRuns) {
  auto ads = std::make_shared<ScriptedAds>(trace);
  // The test keeps its own pointer to the device so that it can change the answers from case to
  // case.
  bridge::PlatformUtil::SetInstance(ads);
  struct Case {
    std::int32_t state;
    std::vector<std::string> answers;
    std::int32_t counted;
  };
  // The ad counts on "rewardFinish", with or without "playFinish" before it, and a play that sends
  // both still counts once. A play closed early or failing to load counts nothing, and neither
  // does a full play in state 0.
  const Case cases[] = {{1, {"loadShow", "playFinish", "rewardFinish", "close"}, 1},
                        {1, {"loadShow", "rewardFinish", "close"}, 1},
                        {1, {"loadShow", "close"}, 0},
                        {1, {"loadFail"}, 0},
                        {0, {"loadShow", "playFinish", "rewardFinish", "close"}, 0},
                        {-1, {"loadShow", "playFinish", "close"}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << ", " << c.answers.size() << " answers");
    UserScoreInfo::SetNewcomerWelfareData(Type::ad_num, 0);
    QnNewcomerWelfareEntrance::SetNewcomerWelfareGuide(c.state);
    ads->answers = c.answers;
    reward::AdModel::Play("NewcomerWelfareTask", reward::AdType::reward, reward::BannerType::size_smart);
    Step(2);
    EXPECT_EQ(UserScoreInfo::GetNewcomerWelfareData(Type::ad_num), c.counted);
  }
}

TEST_F(NewcomerModels, TheStateAndCountersOutliveARestartAndThePlanIsFetchedAgain) {
  Plan("500000", {Task(1, 1, "game_level", 1, 1)});
  QnNewcomerWelfareEntrance::SetNewcomerWelfareGuide(1);
  UserScoreInfo::AddNewcomerWelfareData(Type::game_level, 1);
  ASSERT_TRUE(Fetch());
  // Drops what the process holds in memory, as a restart would. The plan goes with it, while the
  // guide and the counters have to come back from storage.
  platform::ProcessState::ResetAll();
  reward::tasks::Install();
  EXPECT_EQ(QnNewcomerWelfareTaskModel::Instance().Record(), nullptr);
  EXPECT_EQ(Guide(), 1);
  EXPECT_EQ(UserScoreInfo::GetNewcomerWelfareData(Type::game_level), 1);
  reward::QnNewcomerWelfareModel::Instance().Show(nullptr);
  Settle();
  EXPECT_FALSE(Manager().IsShow(ExtendsSceneType::NewcomerWelfare)) << "shown once per device";
  // The one request is the Fetch before the restart: in state 1 the pop-up's Show is refused
  // before it asks for a plan.
  EXPECT_EQ(PlanRequests(), 1u);
}

}  // namespace
}  // namespace newcomertest
