/*
 * Checks the entrances of the extension features: visibility, reports, the markers of the points
 * mall and the offer wall, and the home pop-up. A Process plays one run of the program, and it
 * keeps the reply callbacks so that a test decides when an answer comes and what it holds. The
 * settings store, the clock and the device belong to the fixture and outlive a Process, so
 * building a second one acts as a restart. Port calls and device reports share one trace, which
 * lets tests compare their order.
 */
#include "reward/core/qn_extends_entrance.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model_support.h"
#include "platform/anim/animation.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/date_time.h"
#include "platform/data/settings.h"
#include "platform/ui/selectable.h"
#include "reward/core/ports.h"
#include "reward/core/qn_sdk.h"
#include "reward/core/report_events.h"
#include "support/engine_fixture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using platform::DateTime;
using platform::DateTimeKind;
using reward::ExtendsSceneType;
using reward::GameScenesMap;
using reward::QnExtendsEntrance;
using Event = reward::SDKExtendsReportEvent;
using E = ExtendsSceneType;

// No task count leaves the task list absent, while 0 makes a list that is present but empty; the
// check for changed counts treats the two differently.
std::shared_ptr<reward::QnIntegralItem> Offer(std::string prdId, std::int32_t index, std::optional<int> tasks,
                                              std::string homeImage = "") {
  auto offer = std::make_shared<reward::QnIntegralItem>();
  offer->prdId = std::move(prdId);
  offer->index = index;
  if (tasks) offer->tasks.emplace(static_cast<std::size_t>(*tasks));
  offer->homeImage = std::move(homeImage);
  // Reads the name from the offer, because the parameter has been moved from by now.
  offer->pkgName = "pkg." + offer->prdId;
  return offer;
}

// One run of the program: its own process state and engine, with every hook the entrance calls
// scripted. The settings store outlives it; `install` puts the clock, the device and the login
// back after the reset.
struct Process {
  // The fresh state is a member, so the reset has happened before this body runs. Install has to
  // come first here to put the clock, device and login back before an entrance can use them. The
  // hooks capture this, so a Process must not be moved while they are set.
  Process(std::vector<std::string>& trace, const std::function<void()>& install) : trace(trace) {
    install();
    for (ExtendsSceneType type :
         {E::InviteTask, E::DailyTask, E::LuckyDrawPhone, E::FriendRebate, E::PointsMall, E::IntegralWall,
          E::BonusPool, E::NewcomerWelfareTask, E::OldInvited, E::NewLuckyWheel, E::CurrencyMall,
          E::GuessColor, E::Operational, E::WeMedia}) {
      reward::ports::ExtendsModelShow(type).Set(
          [this, type](std::shared_ptr<reward::SDKViewLifeListener> listener) {
            // The constructor parameter has the same name and hides the member. The lambda
            // captures this and not the parameter, so the member has to be named through this.
            this->trace.push_back("open " + reward::ValueName(type) + (listener ? " with listener" : ""));
          });
    }
    reward::ports::GetWithdrawRecord.Set(
        [this](reward::QnWithdrawType type,
               std::function<void(const reward::QnInvitationAdWithdrawRecord&)> finish) {
          this->trace.push_back("records " + std::to_string(static_cast<int>(type)));
          // Kept and not answered, so a test can reply late, more than once, or after the entrance
          // is gone.
          records.push_back(std::move(finish));
        });
    reward::ports::IntegralWallReqConfig.Set(
        [this](std::function<void(const reward::ports::IntegralWallList&)> success,
               std::function<void(const std::string&)> fail) {
          this->trace.push_back("offer list");
          lists.push_back(std::move(success));
          // A fail handler runs at once while the success handler waits for AnswerList, so an
          // entrance that passes one must still accept a list afterwards.
          if (fail) fail("not used");
        });
    reward::ports::IntegralWallHomeShow.Set([this](std::shared_ptr<const reward::QnIntegralItem> offer,
                                                   std::shared_ptr<reward::SDKViewLifeListener> listener) {
      homeShown.push_back(offer->prdId + (listener ? " with listener" : ""));
    });
    // Getter and setter work on the same flag, so the entrance reads back what it has set itself.
    reward::ports::IntegralWallHomeIsShow.Set([this] { return homeFlag; });
    reward::ports::SetIntegralWallHomeIsShow.Set([this](bool value) { homeFlag = value; });
  }

  // An entrance with its button and marker objects, started.
  QnExtendsEntrance* Entrance(ExtendsSceneType type) {
    platform::GameObject* go =
        platform::GameObject::Create("Entrance" + reward::ValueName(type), nullptr, true);
    go->AddComponent<platform::Button>();
    platform::GameObject* lightObject = platform::GameObject::Create("Light", &go->transform(), true);
    // Light, its animation and Tips all start switched off, so a marker that a test sees was
    // turned on by the entrance.
    lightObject->SetActive(false);
    lightObject->AddComponent<platform::Animation>()->SetEnabled(false);
    platform::GameObject::Create("Tips", &go->transform(), true)->SetActive(false);
    auto* entrance = go->AddComponent<QnExtendsEntrance>();
    // The type must be set before the step below, because the entrance starts in that step and
    // checks its switch there.
    entrance->sceneType = type;
    engine.Step();
    return entrance;
  }

  void AnswerList(const reward::ports::IntegralWallList& list) {
    // A failed assertion leaves this helper but not the calling test.
    ASSERT_FALSE(lists.empty());
    // Moved out and erased before the call: an answer that asks for another list would append to
    // the vector, and a reference into it could then dangle. The oldest request is answered first.
    auto answer = std::move(lists.front());
    lists.erase(lists.begin());
    answer(list);
  }

  testsupport::FreshProcessState fresh;
  // Refers to the trace of the fixture, so lines from several runs collect in one place and a test
  // clears them when it needs to.
  std::vector<std::string>& trace;
  platform::Engine engine;
  std::vector<std::function<void(const reward::QnInvitationAdWithdrawRecord&)>> records;
  std::vector<std::function<void(const reward::ports::IntegralWallList&)>> lists;
  std::vector<std::string> homeShown;
  bool homeFlag = false;
};

bool LightOn(const QnExtendsEntrance& entrance) {
  auto* light = entrance.transform().Find(QnExtendsEntrance::kLightPath)->GetComponent<platform::Animation>();
  // Asks for the whole parent chain to be active, so a hidden entrance counts as dark even with
  // its animation enabled. LightEnabled looks at the component alone, which shows whether a click
  // has stopped it.
  return light->enabled() && light->gameObject().activeInHierarchy();
}
bool LightEnabled(const QnExtendsEntrance& entrance) {
  return entrance.transform()
      .Find(QnExtendsEntrance::kLightPath)
      ->GetComponent<platform::Animation>()
      ->enabled();
}
bool TipsOn(const QnExtendsEntrance& entrance) {
  return entrance.transform().Find(QnExtendsEntrance::kTipsPath)->gameObject().activeSelf();
}

class QnExtendsEntranceTest : public ::testing::Test {
 protected:
  QnExtendsEntranceTest() {
    platform::Log::SetEchoToStderr(false);
    // The store is a file in the temporary directory, so what one test saves cannot reach another,
    // while several runs within a test share it.
    platform::Settings::SetCurrent(std::make_shared<platform::Settings>(dir / "settings.db"));
    bridge.device->trace = &trace;
    Install();
    // Noon on 1 March local time (day 60), the app first started on day 59.
    SetLocalNow(DateTime(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Local));
    // Today is day 60 and the stored first day is 59, so the rule against pop-ups on the first
    // launch day stays out of the way unless a test changes one of them.
    platform::Settings::Current().SetInt(reward::QnSDK::kFirstLaunchDayKey, 59);
  }
  ~QnExtendsEntranceTest() override {
    // A destructor body runs before the members are destroyed, so the current store is released
    // before its directory is removed.
    platform::Settings::SetCurrent(nullptr);
    platform::Log::SetEchoToStderr(true);
  }

  void Install() {
    platform::WallClock::SetCurrent(clock);
    bridge.Install();
  }
  // The conversion uses the zone set by tz, so it must not run before that member is constructed;
  // the constructor body is late enough.
  void SetLocalNow(DateTime local) { clock->Set(local.ToUniversalTime()); }
  // The fallback text tells a key that was never written from one that holds an empty value.
  std::string Stored(std::string_view key) { return platform::Settings::Current().GetString(key, "(none)"); }

  testsupport::FreshProcessState fresh;
  // Far from UTC, so that a day taken from the UTC clock would differ.
  testsupport::ScopedTz tz{"Pacific/Kiritimati"};
  testsupport::ScopedTempDir dir;
  std::shared_ptr<platform::FakeWallClock> clock = std::make_shared<platform::FakeWallClock>();
  modeltest::DeviceAndLogin bridge;
  std::vector<std::string> trace;
  platform::LogCapture logs;
  const std::function<void()> install = [this] { Install(); };
};

TEST_F(QnExtendsEntranceTest, ShowsWhileItsFeatureIsOnAndReportsItsDisplay) {
  struct Case {
    ExtendsSceneType type;
    std::int32_t GameScenesMap::*flag;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {E::InviteTask, &GameScenesMap::invitation, {"report invite_entrance_show"}},
      {E::LuckyDrawPhone, &GameScenesMap::lucky_draw, {"report lucky_draw_entrance_show"}},
      {E::FriendRebate, &GameScenesMap::invitation_ad_rebate, {"report friend_rebate_entrance_show"}},
      {E::BonusPool, &GameScenesMap::bonus_pool, {"report bonus_pool_entrance_show"}},
      {E::OldInvited, &GameScenesMap::old_invited, {"report OldInvited_entrance_show"}},
      {E::NewLuckyWheel, &GameScenesMap::new_lucky_wheel, {"report NewWheel_entrance_show"}},
      {E::CurrencyMall, &GameScenesMap::custom_withdraw, {"report Current_Mall_entrance_show"}},
      {E::GuessColor, &GameScenesMap::guess_color, {"report Guess_Color_entrance_show"}},
      {E::PointsMall, &GameScenesMap::ad_rebate, {"records 2", "report Points_Mall_entrance_show"}},
      {E::IntegralWall, &GameScenesMap::coin_wall, {"offer list", "report Integral_Wall_entrance_show"}},
      {E::NewcomerWelfareTask, &GameScenesMap::newcomer_task, {}},
      {E::Operational, &GameScenesMap::Balance, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(reward::ValueName(c.type));
    Process run(trace, install);
    bridge.LoginWith({});
    trace.clear();
    QnExtendsEntrance* entrance = run.Entrance(c.type);
    // With all switches at 0 the entrance hides at its start and leaves no trace: no report and no
    // request for data.
    EXPECT_FALSE(entrance->gameObject().activeSelf());
    EXPECT_TRUE(trace.empty());

    // One switch is on and the rest are 0, so a row passes only if the entrance reads exactly that
    // field. Operational follows Balance, for instance.
    bridge.LoginWith({c.flag});
    entrance->FlushUI();
    EXPECT_TRUE(entrance->gameObject().activeSelf());
    // The points mall and the offer wall ask for their data before they report.
    // NewcomerWelfareTask and Operational show without a report.
    EXPECT_EQ(trace, c.shown);
  }
}

TEST_F(QnExtendsEntranceTest, TheDailyTaskEntranceHasNoSwitchAndStaysHidden) {
  Process run(trace, install);
  // Even with daily_task at 1 the entrance stays hidden, so this field does not drive it.
  bridge.LoginWith({&GameScenesMap::daily_task});
  QnExtendsEntrance* entrance = run.Entrance(E::DailyTask);
  EXPECT_FALSE(entrance->gameObject().activeSelf());
  EXPECT_TRUE(trace.empty());
}

TEST_F(QnExtendsEntranceTest, ClicksReportAndOpenInTheFeaturesOrder) {
  // LuckyDrawPhone opens first and then reports, the reverse of the others that report.
  // NewcomerWelfareTask and Operational open without a report. WeMedia does neither, although its
  // show hook is set.
  const std::vector<std::pair<ExtendsSceneType, std::vector<std::string>>> cases = {
      {E::InviteTask, {"report invite_entrance_click", "open InviteTask"}},
      {E::DailyTask, {"report daily_task_entrance_click", "open DailyTask"}},
      {E::LuckyDrawPhone, {"open LuckyDrawPhone", "report lucky_draw_entrance_click"}},
      {E::FriendRebate, {"report friend_rebate_entrance_click", "open FriendRebate"}},
      {E::PointsMall, {"report Points_Mall_entrance_click", "open PointsMall"}},
      {E::IntegralWall, {"report Integral_Wall_entrance_click", "open IntegralWall"}},
      {E::BonusPool, {"report bonus_pool_entrance_click", "open BonusPool"}},
      {E::NewcomerWelfareTask, {"open NewcomerWelfareTask"}},
      {E::OldInvited, {"report OldInvited_entrance_click", "open OldInvited"}},
      {E::NewLuckyWheel, {"report NewWheel_entrance_click", "open NewLuckyWheel"}},
      {E::CurrencyMall, {"report Current_Mall_entrance_click", "open CurrencyMall"}},
      {E::GuessColor, {"report Guess_Color_entrance_click", "open GuessColor"}},
      {E::Operational, {"open Operational"}},
      {E::WeMedia, {}},
  };
  for (const auto& [type, expected] : cases) {
    SCOPED_TRACE(reward::ValueName(type));
    Process run(trace, install);
    // All switches are off and the entrance is hidden, yet OpenView still works, as it does not
    // look at the switch.
    bridge.LoginWith({});
    QnExtendsEntrance* entrance = run.Entrance(type);
    trace.clear();
    entrance->OpenView();
    EXPECT_EQ(trace, expected);
  }
}

TEST_F(QnExtendsEntranceTest, TheButtonIsWiredWhenTheEntranceStarts) {
  Process run(trace, install);
  bridge.LoginWith({&GameScenesMap::bonus_pool});
  platform::GameObject* go = platform::GameObject::Create("Entrance", nullptr, true);
  auto* button = go->AddComponent<platform::Button>();
  go->AddComponent<QnExtendsEntrance>()->sceneType = E::BonusPool;
  button->onClick.Invoke();
  EXPECT_TRUE(trace.empty()) << "not started yet";
  run.engine.Step();
  trace.clear();
  button->onClick.Invoke();
  // One click gives one report and one opening, which also shows that the start added its listener
  // just once.
  EXPECT_EQ(trace, (std::vector<std::string>{"report bonus_pool_entrance_click", "open BonusPool"}));
}

TEST_F(QnExtendsEntranceTest, ThePointsMallMarkerShowsOncePerInstallation) {
  // Called before any Process exists. The helper keeps its own copy of the login, and Install
  // writes it back after each reset.
  bridge.LoginWith({&GameScenesMap::ad_rebate});
  reward::QnInvitationAdWithdrawRecord notYet;
  // One record at status 1 and one at 2 must not raise the marker; with both at 2 it appears.
  notYet.beanList.resize(2);
  notYet.beanList[0].transferStatus = 1;
  notYet.beanList[1].transferStatus = 2;
  reward::QnInvitationAdWithdrawRecord paid = notYet;
  paid.beanList[0].transferStatus = 2;
  {
    // The block ends this run before the next is built, so what the second one knows can come only
    // from the settings store.
    Process run(trace, install);
    QnExtendsEntrance* entrance = run.Entrance(E::PointsMall);
    ASSERT_EQ(run.records.size(), 1u);
    run.records[0](reward::QnInvitationAdWithdrawRecord{});
    // The same callback is used for an empty record and then a mixed one. Neither shows the marker
    // or writes its key, so the question stays open.
    run.records[0](notYet);
    EXPECT_FALSE(LightOn(*entrance) || TipsOn(*entrance));
    EXPECT_EQ(Stored(QnExtendsEntrance::kPointsMallTipsKey), "(none)");

    entrance->FlushUI();
    ASSERT_EQ(run.records.size(), 2u) << "asked again while never shown";
    run.records[1](paid);
    EXPECT_TRUE(LightOn(*entrance));
    EXPECT_TRUE(TipsOn(*entrance));

    entrance->OpenView();
    // A click takes back all three parts: the animation, the Light object and Tips.
    EXPECT_FALSE(LightEnabled(*entrance));
    EXPECT_FALSE(entrance->transform().Find(QnExtendsEntrance::kLightPath)->gameObject().activeSelf());
    EXPECT_FALSE(TipsOn(*entrance));
  }
  Process next(trace, install);
  QnExtendsEntrance* entrance = next.Entrance(E::PointsMall);
  EXPECT_TRUE(next.records.empty()) << "shown once, never asked again";
  EXPECT_FALSE(TipsOn(*entrance));
}

TEST_F(QnExtendsEntranceTest, RepliesAfterTheEntranceIsGoneDoNothing) {
  bridge.LoginWith({&GameScenesMap::ad_rebate, &GameScenesMap::coin_wall});
  Process run(trace, install);
  QnExtendsEntrance* mall = run.Entrance(E::PointsMall);
  QnExtendsEntrance* wall = run.Entrance(E::IntegralWall);
  platform::Destroy(&mall->gameObject());
  platform::Destroy(&wall->gameObject());
  // The step lets the destruction take effect before the replies arrive.
  run.engine.Step();

  reward::QnInvitationAdWithdrawRecord paid;
  paid.beanList.resize(1);
  paid.beanList[0].transferStatus = 2;
  // Both answers would act on a living entrance: a paid record raises the marker, and an offer
  // with a picture opens the home pop-up. The callbacks must notice that their entrance is gone.
  run.records.at(0)(paid);
  run.AnswerList({Offer("a", 1, 2, "home-a.png")});
  EXPECT_EQ(Stored(QnExtendsEntrance::kPointsMallTipsKey), "(none)");
  EXPECT_TRUE(run.homeShown.empty());
  EXPECT_FALSE(run.homeFlag);
}

TEST_F(QnExtendsEntranceTest, TheOfferWallMarkerReturnsWhenAProductOrATaskCountChanges) {
  bridge.LoginWith({&GameScenesMap::coin_wall});
  const reward::ports::IntegralWallList list = {Offer("a", 1, 2), Offer("b", 2, std::nullopt)};
  {
    Process run(trace, install);
    QnExtendsEntrance* entrance = run.Entrance(E::IntegralWall);
    run.AnswerList(list);
    EXPECT_TRUE(LightEnabled(*entrance));
    EXPECT_TRUE(TipsOn(*entrance));

    entrance->OpenView();
    EXPECT_FALSE(LightEnabled(*entrance));
    EXPECT_FALSE(TipsOn(*entrance));
    // The click stores the counts. Offer b has no task list and is written as 0.
    EXPECT_EQ(Stored(QnExtendsEntrance::kIntegralWallTasksKey), R"({"a":2,"b":0})");
  }

  struct Step {
    const char* what;
    reward::ports::IntegralWallList list;
    bool marker;
  };
  // Each row is compared with the stored {"a":2,"b":0}. An absent list for b is passed over, a
  // present list of 0 matches, and 4 differs from 0 and raises the marker. In the row with the new
  // product, c alone causes it.
  const std::vector<Step> steps = {
      {"all as stored", list, false},
      {"an offer without a task list is not compared",
       {Offer("a", 1, 2), Offer("b", 2, std::nullopt)},
       false},
      {"a task count changed", {Offer("a", 1, 3), Offer("b", 2, std::nullopt)}, true},
      {"a new product", {Offer("a", 1, 2), Offer("b", 2, 0), Offer("c", 3, 1)}, true},
      {"a task list appeared with another count", {Offer("a", 1, 2), Offer("b", 2, 4)}, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // No row clicks the entrance, so the stored counts stay the same and the rows do not depend on
    // each other.
    Process again(trace, install);
    QnExtendsEntrance* fresh = again.Entrance(E::IntegralWall);
    again.AnswerList(step.list);
    EXPECT_EQ(TipsOn(*fresh), step.marker);
    EXPECT_EQ(LightEnabled(*fresh), step.marker);
  }
  EXPECT_EQ(Stored(QnExtendsEntrance::kIntegralWallTasksKey), R"({"a":2,"b":0})") << "stored only on a click";
}

TEST_F(QnExtendsEntranceTest, TheHomePopUpOffersTheFirstOfferNotShownAndRestartsWhenAllWere) {
  bridge.LoginWith({&GameScenesMap::coin_wall});
  // The offer without a picture has the lowest index and would be first in line, but it is passed
  // over for the pop-up.
  const reward::ports::IntegralWallList list = {Offer("a", 1, 1, "home-a.png"), Offer("noImage", 0, 1),
                                                Offer("b", 2, 1, "home-b.png"),
                                                Offer("c", 3, 1, "home-c.png")};
  platform::Settings::Current().SetString(QnExtendsEntrance::kIntegralWallHomeShownKey, R"(["a","b"])");
  {
    Process run(trace, install);
    QnExtendsEntrance* entrance = run.Entrance(E::IntegralWall);
    run.AnswerList(list);
    // With a and b already in the history, c is the first one left, and it is added at the end.
    EXPECT_EQ(run.homeShown, std::vector<std::string>{"c"});
    EXPECT_TRUE(run.homeFlag);
    EXPECT_EQ(Stored(QnExtendsEntrance::kIntegralWallHomeShownKey), R"(["a","b","c"])");

    entrance->FlushUI();
    // The second list is the same and still opens nothing, as this run has had its pop-up.
    run.AnswerList(list);
    EXPECT_EQ(run.homeShown.size(), 1u) << "once per process";
  }
  SetLocalNow(DateTime(2026, 3, 2, 9, 0, 0, 0, DateTimeKind::Local));
  Process nextDay(trace, install);
  nextDay.Entrance(E::IntegralWall);
  nextDay.AnswerList(list);
  // The history now holds a, b and c, so the round starts over: a is offered again and the new
  // history holds a alone.
  EXPECT_EQ(nextDay.homeShown, std::vector<std::string>{"a"});
  EXPECT_EQ(Stored(QnExtendsEntrance::kIntegralWallHomeShownKey), R"(["a"])");
}

TEST_F(QnExtendsEntranceTest, InstalledAndInvitationOffersComeLastInTheirOwnOrder) {
  bridge.LoginWith({&GameScenesMap::coin_wall});
  auto installed = Offer("installed", 1, 1, "i.png");
  bridge.device->installed.insert(installed->pkgName);
  auto invited = Offer("invited", 0, 1, "v.png");
  invited->invitedType = 2;
  // Plain offers go by index: first at 5, then later and tie, both at 7, in list order. The
  // invited and installed offers follow despite their lower indexes 0 and 1.
  const reward::ports::IntegralWallList list = {installed, invited, Offer("later", 7, 1, "l.png"),
                                                Offer("first", 5, 1, "f.png"), Offer("tie", 7, 1, "t.png")};
  std::vector<std::string> offered;
  // Each run offers one more until all five have had their turn; the sixth starts again with the
  // first.
  for (int run = 0; run < 6; ++run) {
    Process process(trace, install);
    process.Entrance(E::IntegralWall);
    process.AnswerList(list);
    ASSERT_EQ(process.homeShown.size(), 1u);
    offered.push_back(process.homeShown[0]);
  }
  EXPECT_EQ(offered, (std::vector<std::string>{"first", "later", "tie", "invited", "installed", "first"}));
}

TEST_F(QnExtendsEntranceTest, NoHomePopUpOnTheFirstLaunchDayByTheLocalClock) {
  bridge.LoginWith({&GameScenesMap::coin_wall});
  // 1 March local is still 28 February in UTC.
  platform::Settings::Current().SetInt(reward::QnSDK::kFirstLaunchDayKey, 60);
  // Eight in the morning at UTC+14 is 18:00 of the previous day in UTC. The local day is 60 and
  // equals the stored first day, while the UTC day is 59 and would let the pop-up through.
  SetLocalNow(DateTime(2026, 3, 1, 8, 0, 0, 0, DateTimeKind::Local));
  // Makes sure the two clocks really disagree on the day; without that the test would prove
  // nothing.
  ASSERT_EQ(DateTime::UtcNow().DayOfYear(), 59);
  Process run(trace, install);
  run.Entrance(E::IntegralWall);
  run.AnswerList({Offer("a", 1, 1, "home-a.png")});
  EXPECT_TRUE(run.homeShown.empty());
  EXPECT_FALSE(run.homeFlag);
}

TEST_F(QnExtendsEntranceTest, UnreadableStoredValuesStartEmptyWithOneWarning) {
  bridge.LoginWith({&GameScenesMap::coin_wall});
  // Valid JSON with a text where a count belongs, whereas the history below is not JSON at all.
  // Both must lead to an empty start.
  platform::Settings::Current().SetString(QnExtendsEntrance::kIntegralWallTasksKey, R"({"a":"two"})");
  platform::Settings::Current().SetString(QnExtendsEntrance::kIntegralWallHomeShownKey, "[not json");
  Process run(trace, install);
  QnExtendsEntrance* entrance = run.Entrance(E::IntegralWall);
  // Drops the lines from the start of the entrance, so the counts below cover the answer alone.
  logs.Clear();
  run.AnswerList({Offer("a", 1, 2, "home-a.png")});
  EXPECT_EQ(logs.Count(platform::LogType::Warning, "task counts are unreadable"), 1u);
  EXPECT_EQ(logs.Count(platform::LogType::Warning, "history is unreadable"), 1u);
  EXPECT_TRUE(TipsOn(*entrance)) << "the product counts as new";
  EXPECT_EQ(run.homeShown, std::vector<std::string>{"a"});
  // The history is rebuilt from the offer just shown, and the unreadable text is gone.
  EXPECT_EQ(Stored(QnExtendsEntrance::kIntegralWallHomeShownKey), R"(["a"])");
}

TEST_F(QnExtendsEntranceTest, UnlinkedFeaturesAreSkippedWithOneLineEach) {
  bridge.LoginWith({&GameScenesMap::coin_wall});
  // Resets the process state without building a Process, so none of the feature ports has a hook.
  // The reset also takes the clock, the device and the login, hence the Install after it.
  testsupport::FreshProcessState unlinked;
  Install();
  platform::Engine engine;
  platform::GameObject* go = platform::GameObject::Create("Entrance", nullptr, true);
  go->AddComponent<platform::Button>();
  auto* entrance = go->AddComponent<QnExtendsEntrance>();
  entrance->sceneType = E::IntegralWall;
  engine.Step();
  // The start has already asked for the offer list, so this is the second request, and the two
  // OpenView calls repeat in the same way. Each kind of missing link may still log just one line.
  entrance->FlushUI();
  entrance->OpenView();
  entrance->OpenView();
  EXPECT_EQ(logs.Count(platform::LogType::Log, "QnExtendsEntrance: offer-wall list not linked"), 1u);
  EXPECT_EQ(logs.Count(platform::LogType::Log, "extension feature IntegralWall: model Show not linked"), 1u);
  EXPECT_TRUE(entrance->gameObject().activeSelf());
}

}  // namespace
