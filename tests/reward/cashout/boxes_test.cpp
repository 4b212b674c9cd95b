#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/settings.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/bubble_model.h"
#include "reward/cashout/float_model.h"
#include "reward/cashout/offline_box_model.h"
#include "reward/cashout/popup_box_model.h"
#include "reward/cashout/qn_fly_path.h"
#include "reward/core/config_manager.h"
#include "reward/core/double_extensions.h"
#include "reward/core/ports.h"
#include "screens_fixture.h"

namespace {

using reward::SceneCommonType;
using reward::SceneType;
using reward::cashout::BubbleModel;
using reward::cashout::FloatModel;
using reward::cashout::OfflineBoxModel;
using reward::cashout::PopupBoxModel;

// Keeps every play's answer so a test plays the advertisement out as it likes.
class AdDevice : public screentest::WalletDevice {
 public:
  explicit AdDevice(viewtest::Trace& trace) : WalletDevice(trace), trace_(trace) {}
  // Holds the callback instead of calling it, so the code under test stays in the state of a
  // running advertisement until Watch answers. The same index in plays and answers belongs to one
  // call.
  void PlayAd(const std::string& adPlacement, const std::string& adType, const std::string&,
              bridge::TextAction callback) override {
    // The bridge sends the type's value.
    const std::string kind = adType == "0" ? "reward" : adType == "1" ? "interstitial" : adType;
    trace_.push_back("play " + adPlacement + " " + kind);
    plays.push_back(adPlacement + " " + kind);
    answers.push_back(std::move(callback));
  }
  // Reports ready for any placement, so whether OpenOKSpin is reached depends on the configuration
  // a test sets.
  bool IsOKSpinReady(const std::string&) override { return true; }
  void OpenOKSpin(const std::string& placement) override { trace_.push_back("okspin " + placement); }
  std::vector<std::string> plays;
  std::vector<bridge::TextAction> answers;

 private:
  viewtest::Trace& trace_;
};

class BoxesTest : public screentest::ScreenTest {
 protected:
  BoxesTest() {
    // The ads member has its initializer run before this body, so the device already exists when
    // it is installed.
    bridge::PlatformUtil::SetInstance(ads);
    for (auto [scene, view] : {std::pair{SceneType::OfflineBox, "QnOfflineBoxView"},
                               std::pair{SceneType::PopupBox, "QnPopupBoxView"},
                               std::pair{SceneType::BubbleBox, "QnBubbleBoxView"},
                               std::pair{SceneType::FloatBox, "QnFloatBoxView"}})
      SceneRow(scene, std::string("reward/views/") + view);
    // A watched box advertisement opens the common reward view, so it needs a row beside the four
    // boxes.
    CommonRow(SceneCommonType::RewardView, "reward/common/QnRewardView");
    auto& switches = reward::FrameConst::loginInfo->configDto.gameScenesMap;
    // With its switch at 0 a scene refuses a show at once, as the last test checks for the
    // floating box.
    switches.Openbox__offline = switches.Openbox__popup = switches.Openbox__bubble = switches.Openbox__float =
        1;
    backend->WithState([](standin::State& s) {
      // One rebate adds 25 coins, so a reward followed by its double gives the balance of 50 that
      // the pop-up test expects.
      s["rebate"]["addCoin"] = 25;
      // The LL suffix is needed: the product is 3,153,600,000, more than a 32-bit int holds.
      s["rebate"]["stampWindowSeconds"] = 100LL * 365 * 24 * 3600;
    });
  }

  void Stored(std::string_view key, const char* value) {
    platform::Settings::Current().SetString(key, value);
  }
  static std::string StoredText(std::string_view key) { return platform::Settings::Current().GetString(key); }
  // A launch `seconds` after the app was left.
  void Away(int seconds) {
    Stored(reward::FrameConst::SDK_GAME_PAUSE_TIME, "01/15/2024 10:00:00");
    // The start is computed from the stored leave time and written in the same invariant form:
    // Away(45) stores ten o'clock plus 45 seconds, and a negative count puts the start before the
    // leave time.
    const std::string start =
        reward::FrameConst::WriteInvariantDate(*reward::FrameConst::ReadInvariantDate("01/15/2024 10:00:00") +
                                               platform::TimeSpan::FromSeconds(seconds));
    Stored(reward::FrameConst::SDK_GAME_START_TIME, start.c_str());
  }
  platform::GameObject* Box(SceneType scene) { return Manager().GetView(scene); }
  bool Shown(SceneType scene) { return Manager().IsShow(scene); }
  // False stands for three cases: no view, no object at the path, or an object that is inactive
  // itself or under an inactive parent.
  bool ActiveAt(SceneType scene, const std::string& path) {
    platform::GameObject* go = Box(scene);
    platform::Transform* t = go ? go->transform().Find(path) : nullptr;
    return t && t->gameObject().activeInHierarchy();
  }
  // Invokes the handler directly, without a pointer event or raycast, so a tap reaches a button
  // even if something covers it. A failed ASSERT here leaves this helper, not the test that called
  // it.
  void Click(SceneType scene, const std::string& path) {
    platform::GameObject* go = Box(scene);
    platform::Transform* t = go ? go->transform().Find(path) : nullptr;
    ASSERT_TRUE(t) << path;
    t->gameObject().GetComponent<platform::Button>()->onClick.Invoke();
  }
  // Steps whole frames for about `seconds` of game time.
  void Seconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
  // Steps until the stand-in has answered every request (at most 5 s), then a few frames more.
  void Answered() {
    // The limit uses the real clock because game time advances only with Step. Stepping inside the
    // loop lets replies be handled and follow-up requests start. Running out of time is not
    // reported here; the caller's next check shows it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (platform::Http::Current().InFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
      platform::Http::Current().Wait(std::chrono::milliseconds(5));
      Step();
    }
    Step(3);
  }
  // Asks `times` times; the last answer decides.
  template <class F>
  void Ask(int times, F show) {
    // Each request is answered before the next one starts, so a model that refuses its first few
    // requests counts them one by one.
    for (int i = 0; i < times; ++i) {
      show();
      Answered();
    }
  }
  void Watch(std::size_t play) {
    // The index is the order of the PlayAd calls. This check stops a test that expects a play
    // which was not asked for before the vector is read out of range.
    ASSERT_LT(play, ads->answers.size());
    // The finish comes before the close, in the order of a fully watched advertisement.
    for (const char* e : {"rewardFinish", "close"}) ads->answers[play](e);
    Answered();
  }

  std::shared_ptr<AdDevice> ads = std::make_shared<AdDevice>(trace);
};

// --- the offline box ---

TEST_F(BoxesTest, OfflineTimeIsTheLaunchStartMinusTheStoredLeaveTime) {
  struct Case {
    const char* leave;  // nullptr: none stored
    const char* start;
    double seconds;
    // Set for rows where either date cannot be read: the offline time is then 0 and the current
    // time is written as the new leave time.
    bool leaveStoredAnew;
  };
  // The second row crosses midnight, from 23:59:30 to 00:00:10, and must give 40 seconds. The
  // third gives 45 - 300 = -255, so a negative difference is returned as it is.
  const std::vector<Case> cases{
      {"01/15/2024 10:00:00", "01/15/2024 10:00:45", 45, false},
      {"01/15/2024 23:59:30", "01/16/2024 00:00:10", 40, false},
      // Left again during this launch: the leave time is after the start.
      {"01/15/2024 10:05:00", "01/15/2024 10:00:45", -255, false},
      {nullptr, "01/15/2024 10:00:45", 0, true},
      {"", "01/15/2024 10:00:45", 0, true},
      {"yesterday", "01/15/2024 10:00:45", 0, true},
      {"01/15/2024 10:00:00", "not a date", 0, true},
  };
  for (const Case& c : cases) {
    // Without the delete a row with no leave time would read the one stored by the row before it.
    platform::Settings::Current().DeleteKey(reward::FrameConst::SDK_GAME_PAUSE_TIME);
    if (c.leave) Stored(reward::FrameConst::SDK_GAME_PAUSE_TIME, c.leave);
    Stored(reward::FrameConst::SDK_GAME_START_TIME, c.start);
    EXPECT_DOUBLE_EQ(OfflineBoxModel::GetOfflineTime(), c.seconds) << (c.leave ? c.leave : "none");
    const std::string now = reward::FrameConst::WriteInvariantDate(platform::DateTime::Now());
    if (c.leaveStoredAnew) {
      EXPECT_EQ(StoredText(reward::FrameConst::SDK_GAME_PAUSE_TIME), now);
    }
  }
}

TEST_F(BoxesTest, TheOfflineBoxOpensOnlyAfterTheLockIntervalAway) {
  struct Case {
    std::optional<int> away;  // none: nothing stored
    bool opens;
  };
  // 30 seconds opens the box and 29 does not, so the lock interval is inclusive. No stored time
  // and a start before the leave time both keep it shut.
  for (const Case& c :
       std::vector<Case>{{45, true}, {30, true}, {29, false}, {std::nullopt, false}, {-5, false}}) {
    // The counts below are per row, so the lines of earlier rows have to go.
    trace.clear();
    platform::Settings::Current().DeleteKey(reward::FrameConst::SDK_GAME_PAUSE_TIME);
    if (c.away) Away(*c.away);
    reward::ports::OfflineBoxModelAutoShow(Listener("offline"));
    Answered();
    EXPECT_EQ(Shown(SceneType::OfflineBox), c.opens) << c.away.value_or(-1);
    const bool told = std::count(trace.begin(), trace.end(), "offline OnShow") > 0;
    EXPECT_EQ(told, c.opens);
    // A short absence tells the listener nothing.
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                            [](const std::string& t) { return t.rfind("offline OnFail", 0) == 0; }),
              0);
    // A box left over from one row would make the next row's Shown check true. The two steps let
    // the removal take effect.
    Manager().DestroyView(SceneType::OfflineBox);
    Step(2);
  }
}

TEST_F(BoxesTest, AGiftTapKeepsThatGiftLocksTheBoxAndHandsOverAboutTwoSecondsLater) {
  Away(45);
  OfflineBoxModel::Instance().AutoShow(nullptr);
  Answered();
  ASSERT_TRUE(Shown(SceneType::OfflineBox));
  Click(SceneType::OfflineBox, "Panel/Gifts/Gift1/close");
  Step();
  EXPECT_FALSE(ActiveAt(SceneType::OfflineBox, "Panel/Gifts/Gift0"));
  EXPECT_TRUE(ActiveAt(SceneType::OfflineBox, "Panel/Gifts/Gift1"));
  EXPECT_FALSE(ActiveAt(SceneType::OfflineBox, "Panel/Gifts/Gift2"));
  // The open child is still off here and is checked as on after 1.1 s, when the gift has reached
  // its place.
  EXPECT_FALSE(ActiveAt(SceneType::OfflineBox, "Panel/Gifts/Gift1/open"));
  // During the move a second gift and the no-thanks button do nothing.
  Click(SceneType::OfflineBox, "Panel/Gifts/Gift1/close");
  Click(SceneType::OfflineBox, "Panel/noThankBtn");
  Seconds(1.1);
  ASSERT_TRUE(Shown(SceneType::OfflineBox));
  EXPECT_TRUE(ActiveAt(SceneType::OfflineBox, "Panel/Gifts/Gift1/open"));
  platform::Transform* gift = Box(SceneType::OfflineBox)->transform().Find("Panel/Gifts/Gift1");
  EXPECT_NEAR(gift->localPosition().y, 51, 0.01);
  Click(SceneType::OfflineBox, "Panel/noThankBtn");
  // With the 1.1 s above this makes 1.8 s since the tap, still before the hand-over; the next 0.3
  // s reach 2.1 s, when the advertisement has been asked for.
  Seconds(0.7);
  EXPECT_TRUE(ads->plays.empty());
  Seconds(0.3);
  EXPECT_EQ(ads->plays, std::vector<std::string>{"OfflineBox reward"});
  Step(2);
  // The box goes as soon as it hands over; the advertisement has not been answered yet.
  EXPECT_FALSE(Shown(SceneType::OfflineBox));
  Watch(0);
  EXPECT_NE(Screen(SceneCommonType::RewardView), nullptr);
  // The level rises by one for the paid box, and the play count below shows that the reward view
  // starts no second advertisement by itself.
  EXPECT_EQ(OfflineBoxModel::Instance().currentLevel(), 1);
  EXPECT_EQ(ads->plays.size(), 1u);
}

TEST_F(BoxesTest, NoThanksClosesTheOfflineBoxForNothingAndADestroyDuringTheMoveEndsTheHandOver) {
  Away(45);
  OfflineBoxModel::Instance().AutoShow(nullptr);
  Answered();
  ASSERT_TRUE(OfflineBoxModel::Instance().sceneConfig);
  // With this set, closing by no thanks plays an interstitial, which is the single play expected
  // below. The configuration exists only once the box has been loaded, hence the check before it.
  OfflineBoxModel::Instance().sceneConfig->firstInterstitial = 1;
  Click(SceneType::OfflineBox, "Panel/noThankBtn");
  Step(2);
  EXPECT_FALSE(Shown(SceneType::OfflineBox));
  const std::vector<std::string> reports = Reports();
  EXPECT_EQ(std::count(reports.begin(), reports.end(), "button_click_cancel"), 1);
  EXPECT_EQ(ads->plays, std::vector<std::string>{"OfflineBox interstitial"});
  // A refused box is not counted. The times stored by Away still stand, so the next AutoShow can
  // open the box again.
  EXPECT_EQ(OfflineBoxModel::Instance().currentLevel(), 0);

  // A box destroyed from outside during the move starts no reward.
  OfflineBoxModel::Instance().AutoShow(nullptr);
  Answered();
  ASSERT_TRUE(Shown(SceneType::OfflineBox));
  Click(SceneType::OfflineBox, "Panel/Gifts/Gift0/close");
  Seconds(0.5);
  Manager().DestroyView(SceneType::OfflineBox);
  Seconds(2);
  // The one play is still the interstitial from the first half; 2.5 s after the gift tap no reward
  // has been added.
  EXPECT_EQ(ads->plays.size(), 1u);
}

// --- the pop-up box ---

TEST_F(BoxesTest, ThePopupBoxBouncesLockedThenTakesTheRewardPathAsPopupBox) {
  // The first four requests are refused and the fifth opens the box, which is why the trace must
  // hold exactly four failures.
  Ask(5, [this] { PopupBoxModel::Instance().ShowWithoutLoading(Listener("popup")); });
  ASSERT_TRUE(Shown(SceneType::PopupBox));
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "popup OnFail scene unavailable"), 4);
  // Allows the double button in the reward view that opens after the first advertisement.
  PopupBoxModel::Instance().sceneConfig->doubles = 1;
  platform::Transform* box = Box(SceneType::PopupBox)->transform().Find("Panel/boxBtn");
  Click(SceneType::PopupBox, "Panel/boxBtn");
  // Time since the tap: at 0.2 s the box is stretched to 1.05, at 0.5 s squeezed to 0.7, at 0.75 s
  // still waiting, and by 0.85 s the advertisement is asked for. The no-thanks tap at 0.2 s falls
  // inside the bounce and must not close the box.
  Seconds(0.2);
  EXPECT_NEAR(box->localScale().x, 1.05f, 0.02f);
  Click(SceneType::PopupBox, "Panel/noThanksBtn");
  Seconds(0.3);
  EXPECT_NEAR(box->localScale().x, 0.7f, 0.02f);
  Seconds(0.25);
  EXPECT_TRUE(Shown(SceneType::PopupBox));
  EXPECT_TRUE(ads->plays.empty());
  Seconds(0.1);
  EXPECT_EQ(ads->plays, std::vector<std::string>{"PopupBox reward"});
  Step(2);
  EXPECT_FALSE(Shown(SceneType::PopupBox));
  Watch(0);
  EXPECT_EQ(PopupBoxModel::Instance().currentLevel(), 1);

  // The row allows the double: one tap plays one advertisement, which adds the second rebate.
  platform::GameObject* popup = Screen(SceneCommonType::RewardView);
  ASSERT_NE(popup, nullptr);
  popup->transform().Find("Panel/doubleBtn")->gameObject().GetComponent<platform::Button>()->onClick.Invoke();
  EXPECT_EQ(ads->plays, (std::vector<std::string>{"PopupBox reward", "PopupBox reward"}));
  Watch(1);
  EXPECT_EQ(TextAt(popup, "Panel/balanceContent/balanceTxt"),
            reward::DoubleExtensions::ToCurrencyString(50, true));
  // The double belongs to the same box, so the level stays at 1 after the second advertisement.
  EXPECT_EQ(PopupBoxModel::Instance().currentLevel(), 1);
}

TEST_F(BoxesTest, PopupNoThanksRecordsTheShowWithoutACountAndTheCapShowsTheLimitToast) {
  PopupBoxModel& model = PopupBoxModel::Instance();
  Ask(5, [&model] { model.ShowWithoutLoading(nullptr); });
  ASSERT_TRUE(Shown(SceneType::PopupBox));
  // Opening alone does not record a show; the time is written when the box is closed, as the check
  // after the no-thanks tap proves.
  EXPECT_EQ(model.lastShowTime, platform::DateTime::MinValue());
  Click(SceneType::PopupBox, "Panel/noThanksBtn");
  Step(2);
  EXPECT_FALSE(Shown(SceneType::PopupBox));
  EXPECT_EQ(model.lastShowTime, platform::DateTime::Now());
  EXPECT_EQ(model.currentLevel(), 0);

  // The close has just set lastShowTime, so the clock has to move on before the model is asked
  // again.
  AdvanceClock(31000);
  Ask(5, [&model] { model.ShowWithoutLoading(nullptr); });
  ASSERT_TRUE(Shown(SceneType::PopupBox));
  model.sceneConfig->levelMaxPerDay = 2;
  // The cap is reached after the box is already open, so it is the tap that meets it: the box
  // stays, a toast appears and no advertisement starts.
  model.SetCurrentLevel(2);
  Click(SceneType::PopupBox, "Panel/boxBtn");
  Seconds(1);
  EXPECT_TRUE(Shown(SceneType::PopupBox));
  EXPECT_FALSE(Toast().empty());
  EXPECT_TRUE(ads->plays.empty());
}

// --- the bubble and floating boxes ---

TEST_F(BoxesTest, TheBubbleBoxHopsInAtItsPlaceIgnoringTapsAndALaterShowKeepsThePlace) {
  BubbleModel& model = BubbleModel::Instance();
  Ask(5, [&model] { model.Show(platform::Vector3{0, 300, 0}, nullptr); });
  ASSERT_TRUE(Shown(SceneType::BubbleBox));
  Step();
  platform::Transform* root = Box(SceneType::BubbleBox)->transform().Find("root");
  EXPECT_EQ(root->localPosition(), (platform::Vector3{0, 300, 0}));
  EXPECT_TRUE(root->gameObject().activeSelf());
  // The lizi child is off during the hop-in and on once taps count. Taps at the start and after
  // 0.3 s are ignored; the one after 0.6 s plays the advertisement.
  EXPECT_FALSE(ActiveAt(SceneType::BubbleBox, "root/lizi"));
  Click(SceneType::BubbleBox, "root/box");
  Seconds(0.3);
  Click(SceneType::BubbleBox, "root/box");
  EXPECT_TRUE(ads->plays.empty());
  Seconds(0.3);
  EXPECT_TRUE(ActiveAt(SceneType::BubbleBox, "root/lizi"));
  Click(SceneType::BubbleBox, "root/box");
  EXPECT_EQ(ads->plays, std::vector<std::string>{"BubbleBox reward"});
  Step(2);
  EXPECT_FALSE(Shown(SceneType::BubbleBox));

  // Not paid: the next show waits only for the request count, and keeps the place.
  Ask(5, [&model] { model.Show(nullptr); });
  // This Show passes no place, so the position checked below has to come from the earlier call.
  ASSERT_TRUE(Shown(SceneType::BubbleBox));
  Step(2);
  EXPECT_EQ(Box(SceneType::BubbleBox)->transform().Find("root")->localPosition(),
            (platform::Vector3{0, 300, 0}));
  model.Remove();
  Step(2);
  EXPECT_FALSE(Shown(SceneType::BubbleBox));
  // Removing when no box is open must also be harmless.
  model.Remove();
}

TEST_F(BoxesTest, TheFloatingBoxFliesTheTemplatePathAtTheCameraAndVanishesUncounted) {
  // The camera is moved off the origin so that the offset shows: the flyer starts at the first
  // node plus 1 in x and plus 2 in y, while its z stays 0 and does not take the camera's -10.
  uiCamera->transform().SetPosition({1, 2, -10});
  FloatModel& model = FloatModel::Instance();
  model.Show(Listener("float"));
  Answered();
  // This box refuses the first request and opens on the second.
  EXPECT_FALSE(Shown(SceneType::FloatBox));
  model.Show(Listener("float"));
  Answered();
  ASSERT_TRUE(Shown(SceneType::FloatBox));
  Step();
  platform::Transform* flyer = Box(SceneType::FloatBox)->transform().Find("boxRoot");
  const auto& nodes = Box(SceneType::FloatBox)->GetComponent<reward::cashout::QnFlyPath>()->nodes;
  ASSERT_FALSE(nodes.empty());
  EXPECT_NEAR(flyer->position().x, nodes.front().x + 1, 0.1);
  EXPECT_NEAR(flyer->position().y, nodes.front().y + 2, 0.1);
  EXPECT_NEAR(flyer->position().z, 0, 0.001);
  // Together with the single step above, the box is still flying just under 10 s after opening and
  // is gone shortly after 10 s.
  Seconds(9.8);
  EXPECT_TRUE(Shown(SceneType::FloatBox));
  Seconds(0.4);
  EXPECT_FALSE(Shown(SceneType::FloatBox));
  EXPECT_TRUE(ads->plays.empty());
  EXPECT_EQ(model.currentLevel(), 0);
}

TEST_F(BoxesTest, WhenTheSceneAdvertisementIsDueATapCountsTheBoxAndOpensNoReward) {
  frame::ConfigModel config;
  config.sceneAd.emplace();
  config.sceneAd->OKSpinPlacement = "scene-ad";
  // Makes the scene advertisement due on the first tap, so the tap leads to OpenOKSpin instead of
  // PlayAd.
  config.sceneAd->BubbleBoxFirstInterstitial = 1;
  reward::ConfigManager::Instance()._configModel = config;
  BubbleModel& model = BubbleModel::Instance();
  Ask(5, [&model] { model.Show(platform::Vector3{0, 300, 0}, nullptr); });
  ASSERT_TRUE(Shown(SceneType::BubbleBox));
  // Waits out the hop-in, during which the tap would be ignored.
  Seconds(0.6);
  Click(SceneType::BubbleBox, "root/box");
  Settle(5);
  EXPECT_FALSE(Shown(SceneType::BubbleBox));
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "okspin scene-ad"), 1);
  EXPECT_TRUE(ads->plays.empty());
  EXPECT_EQ(Screen(SceneCommonType::RewardView), nullptr);
  // The box counts and its show time is set although no reward view opened, so this path uses up a
  // box like a paid one.
  EXPECT_EQ(model.currentLevel(), 1);
  EXPECT_EQ(model.lastShowTime, platform::DateTime::Now());
}

TEST_F(BoxesTest, TheLoginsNewDaySetsEveryBoxCountBackAndTheGameReachesTheBoxes) {
  // Each model starts from a level above 0, so a zero afterwards can only come from the reset. One
  // invocation has to reach all four.
  OfflineBoxModel::Instance().SetCurrentLevel(3);
  PopupBoxModel::Instance().SetCurrentLevel(2);
  BubbleModel::Instance().SetCurrentLevel(4);
  FloatModel::Instance().SetCurrentLevel(1);
  reward::ports::DailyReset.Invoke();
  EXPECT_EQ(OfflineBoxModel::Instance().currentLevel(), 0);
  EXPECT_EQ(PopupBoxModel::Instance().currentLevel(), 0);
  EXPECT_EQ(BubbleModel::Instance().currentLevel(), 0);
  EXPECT_EQ(FloatModel::Instance().currentLevel(), 0);

  // The game's hooks open the boxes; a switched-off scene refuses at once.
  reward::FrameConst::loginInfo->configDto.gameScenesMap.Openbox__float = 0;
  // The refusal needs no request: the line is read from the trace right after the call, without
  // Answered.
  reward::ports::FloatModelShow(Listener("float"));
  EXPECT_EQ(trace.back(), "float OnFail scene unavailable");
  reward::ports::BubbleModelShow(platform::Vector3{5, 6, 0}, Listener("bubble"));
  // The place is stored during the call itself, before any reply could open the box.
  EXPECT_EQ(BubbleModel::Instance().showPos, (platform::Vector3{5, 6, 0}));
}

}  // namespace
