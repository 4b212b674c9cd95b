#include "reward/core/ad_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bridge/offdevice/platform_util_default.h"
#include "bridge/platform_util.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/settings.h"
#include "platform/ui/canvas.h"
#include "reward/core/ports.h"
#include "reward/core/scene_type.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/core/timer_manager.h"
#include "reward/core/user_score_info.h"
#include "views_fixture.h"

namespace {

using reward::adCallbackType;
using reward::AdModel;
using reward::AdType;
using reward::BannerType;
using reward::SceneType;
using reward::UserScoreInfo;
using Trace = std::vector<std::string>;

// Keeps every play's answer action so a test answers when and how it likes; writes the banner and
// native calls into the shared trace.
class FakeAds : public bridge::PlatformUtilDefault {
 public:
  struct PlayCall {
    std::string placement;
    std::string adType;
    std::string bannerType;
    bridge::TextAction answer;
  };

  explicit FakeAds(Trace& trace) : trace_(trace) {}

  void PlayAd(const std::string& adPlacement, const std::string& adType, const std::string& bannerType,
              bridge::TextAction callback) override {
    trace_.push_back("PlayAd");
    plays.push_back({adPlacement, adType, bannerType, std::move(callback)});
  }
  void ShowBanner() override { trace_.push_back("banner show"); }
  void HideBanner() override { trace_.push_back("banner hide"); }
  bool ShowNativeAd(const std::string& pageName) override {
    trace_.push_back("native show '" + pageName + "'");
    return nativeShown;
  }
  void HideNativeAd(bool isReload) override {
    trace_.push_back(std::string("native hide ") + (isReload ? "reload" : "covered"));
  }

  std::vector<PlayCall> plays;
  bool nativeShown = true;

 private:
  Trace& trace_;
};

// The loading and limit views are real views of the manager; their probes write "show AdLoad",
// "hide AdLoad" and "show AdLimit" as they are enabled and disabled.
class AdModelTest : public viewtest::ViewsTest {
 protected:
  AdModelTest() {
    bridge::PlatformUtil::SetInstance(device);
    reward::SDKConfig::Instance().loginConfig.topOnConfig = reward::TopOnConfig{};
    reward::SDKConfig::Instance().loginConfig.topOnConfig->nativeUnitId = "native-unit";
    reward::ports::NewcomerWelfareGuide.Set([] { return 1; });
    reward::ports::NewcomerWelfareData.Set(
        [this](UserScoreInfo::NewcomerWelfareTaskType, std::int32_t count) {
          trace.push_back("count +" + std::to_string(count));
        });
  }

  void LinkViews() {
    SceneRow(SceneType::AdLoad, WriteView("reward/views/AdLoad", "AdLoad", "QnView"));
    SceneRow(SceneType::AdLimit, WriteView("reward/views/AdLimit", "AdLimit", "QnView"));
  }
  static bool Shown(SceneType type) { return reward::SDKUIManager::Instance().IsShow(type); }

  // One action per event kind that writes its name into the trace.
  AdModel::Callbacks Actions(std::initializer_list<adCallbackType> events) {
    AdModel::Callbacks callbacks;
    for (adCallbackType event : events) {
      callbacks[event] = [this, event] {
        trace.push_back("on " + std::string(*reward::AdCallbackTypeName(event)));
      };
    }
    return callbacks;
  }

  void Answer(std::size_t play, std::initializer_list<const char*> answers) {
    for (const char* answer : answers) device->plays.at(play).answer(answer);
  }

  static std::int32_t AdCount() { return UserScoreInfo::NewcomerWelfareAd_num(); }

  std::shared_ptr<FakeAds> device = std::make_shared<FakeAds>(trace);
};

TEST_F(AdModelTest, PlayPassesTheTypeAsNumberAndTheBannerByName) {
  struct Case {
    AdType type;
    BannerType banner;
    const char* typeText;
    const char* bannerText;
  };
  const std::vector<Case> cases{{AdType::reward, BannerType::size_smart, "0", "size_smart"},
                                {AdType::Interstitial, BannerType::size_32050, "1", "size_32050"},
                                {AdType::reward2, BannerType::size_30050, "2", "size_30050"}};
  for (const Case& c : cases) AdModel::Play("Slot", c.type, c.banner);
  ASSERT_EQ(device->plays.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(device->plays[i].placement, "Slot");
    EXPECT_EQ(device->plays[i].adType, cases[i].typeText);
    EXPECT_EQ(device->plays[i].bannerType, cases[i].bannerText);
  }
}

TEST_F(AdModelTest, RewardedPlayHidesTheOverlayAtItsFirstEventAndCountsOnce) {
  LinkViews();
  AdModel::Play("ScratchCard", AdType::reward, BannerType::size_smart,
                Actions({adCallbackType::loadShow, adCallbackType::playFinish, adCallbackType::rewardFinish,
                         adCallbackType::close}));
  EXPECT_FALSE(AdModel::isReward);
  EXPECT_TRUE(Shown(SceneType::AdLoad));
  Answer(0, {"loadShow", "playFinish", "rewardFinish", "close"});
  const Trace expected{"show AdLoad", "PlayAd",        "hide AdLoad",     "on loadShow",
                       "count +1",    "on playFinish", "on rewardFinish", "on close"};
  EXPECT_EQ(trace, expected);
  EXPECT_FALSE(Shown(SceneType::AdLoad));
  EXPECT_EQ(AdCount(), 1);
  EXPECT_TRUE(AdModel::isReward);
}

TEST_F(AdModelTest, RepeatedLateAndUnknownAnswersRunNothingTwice) {
  LinkViews();
  AdModel::Play("Slot", AdType::reward, BannerType::size_smart,
                Actions({adCallbackType::close, adCallbackType::loadFail}));
  Answer(0, {"close", "close", "bogus", "loadFail", "loadFail", "click"});
  const Trace expected{"show AdLoad", "PlayAd", "hide AdLoad", "on close", "on loadFail"};
  EXPECT_EQ(trace, expected);
  EXPECT_EQ(logs.Count(platform::LogType::Warning, "bogus"), 1u);
  EXPECT_EQ(AdCount(), 0);

  // A play without actions takes every event.
  AdModel::Play("Slot", AdType::Interstitial, BannerType::size_smart);
  Answer(1, {"loadShow", "playFinish", "close"});
  EXPECT_EQ(AdCount(), 1);
}

TEST_F(AdModelTest, AdLimitOpensTheLimitViewOnlyForRewardedTypes) {
  LinkViews();
  struct Case {
    AdType type;
    bool limitView;
  };
  for (const Case c :
       {Case{AdType::reward, true}, Case{AdType::reward2, true}, Case{AdType::Interstitial, false}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    trace.clear();
    device->plays.clear();
    AdModel::Play("Wheel", c.type, BannerType::size_smart,
                  Actions({adCallbackType::adLimit, adCallbackType::loadFail}));
    Answer(0, {"adLimit", "loadFail"});
    Trace expected{"show AdLoad", "PlayAd", "hide AdLoad"};
    if (c.limitView) {
      // The limit view is a scene view: it holds the banner.
      expected.push_back("banner hide");
      expected.push_back("show AdLimit");
    }
    for (const char* step : {"on adLimit", "on loadFail"}) expected.push_back(step);
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(Shown(SceneType::AdLimit), c.limitView);
    reward::SDKUIManager::Instance().DestroyView(SceneType::AdLimit);
    Step();
  }
  EXPECT_EQ(AdCount(), 0);
}

TEST_F(AdModelTest, AnswersOfAnOlderPlayStayWithThatPlay) {
  LinkViews();
  int firstClose = 0;
  AdModel::Play("First", AdType::reward, BannerType::size_smart,
                {{adCallbackType::close, [&firstClose] { ++firstClose; }}});
  Answer(0, {"rewardFinish"});
  EXPECT_EQ(AdCount(), 1);

  AdModel::Play("Second", AdType::reward, BannerType::size_smart, Actions({adCallbackType::close}));
  EXPECT_FALSE(AdModel::isReward);
  trace.clear();
  // The first play's late answers: its own close runs once, it is not counted again, and the
  // second play's overlay stays up.
  Answer(0, {"playFinish", "close", "close"});
  EXPECT_EQ(firstClose, 1);
  EXPECT_EQ(AdCount(), 1);
  EXPECT_FALSE(AdModel::isReward);
  EXPECT_EQ(trace, Trace{});

  Answer(1, {"playFinish", "close"});
  EXPECT_EQ(AdCount(), 2);
  EXPECT_TRUE(AdModel::isReward);
  EXPECT_EQ(trace, (Trace{"hide AdLoad", "count +1", "on close"}));
}

TEST_F(AdModelTest, APlayTheDeviceNeverAnswersOnlyTakesTheLoadingViewDown) {
  EXPECT_EQ(reward::SDKConfig{}.adAnswerTimeout, 30.0f);
  reward::SDKConfig::Instance().adAnswerTimeout = 2;
  LinkViews();
  // The host object ticks the game-time timers once a frame.
  auto run = [this](float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Step();
      reward::TimerManager::Instance().DoUpdate();
    }
  };
  const auto warnings = [this] { return logs.Count(platform::LogType::Warning, "no answer"); };

  AdModel::Play("Slot", AdType::reward, BannerType::size_smart,
                Actions({adCallbackType::rewardFinish, adCallbackType::close}));
  run(1.9f);
  EXPECT_EQ(trace, (Trace{"show AdLoad", "PlayAd"}));
  run(0.2f);
  EXPECT_EQ(trace, (Trace{"show AdLoad", "PlayAd", "hide AdLoad"}));
  EXPECT_EQ(warnings(), 1u);
  run(5);
  EXPECT_EQ(trace.size(), 3u);
  // A late answer is still the play's answer.
  trace.clear();
  Answer(0, {"rewardFinish", "close"});
  EXPECT_EQ(trace, (Trace{"count +1", "on rewardFinish", "on close"}));

  // An answered play, and a play a newer one replaced, leave the overlay to the newer play.
  AdModel::Play("Wheel", AdType::reward, BannerType::size_smart);
  Answer(1, {"loadShow"});
  run(1);
  AdModel::Play("Wheel", AdType::reward, BannerType::size_smart);
  trace.clear();
  run(1.9f);
  EXPECT_EQ(trace, Trace{});
  run(0.2f);
  EXPECT_EQ(trace, Trace{"hide AdLoad"});
  EXPECT_EQ(warnings(), 2u);
}

TEST_F(AdModelTest, WithoutViewRowsThePlaysRunAndEachOpeningLogsOneLine) {
  AdModel::Play("Slot", AdType::reward, BannerType::size_smart, Actions({adCallbackType::close}));
  AdModel::Play("Slot", AdType::reward, BannerType::size_smart);
  Answer(0, {"loadShow", "adLimit", "close"});
  Answer(1, {"adLimit"});
  EXPECT_EQ(trace, (Trace{"PlayAd", "PlayAd", "on close"}));
  EXPECT_EQ(logs.Count(platform::LogType::Log, "no scene view row for AdLoad"), 2u);
  EXPECT_EQ(logs.Count(platform::LogType::Log, "no scene view row for AdLimit"), 2u);
}

TEST_F(AdModelTest, OffDeviceAnswersRunTheActionsAndTheLimitView) {
  LinkViews();
  bridge::PlatformUtil::SetInstance(std::make_shared<bridge::PlatformUtilDefault>());
  platform::Settings::Current().SetInt(bridge::PlatformUtilDefault::kDailyAdLimitKey, 1);
  AdModel::Play("Slot", AdType::reward, BannerType::size_smart,
                Actions({adCallbackType::rewardFinish, adCallbackType::close}));
  AdModel::Play("Slot", AdType::reward, BannerType::size_smart,
                Actions({adCallbackType::adLimit, adCallbackType::loadFail}));
  const Trace expected{"show AdLoad", "hide AdLoad", "count +1",     "on rewardFinish", "on close",
                       "show AdLoad", "hide AdLoad", "show AdLimit", "on adLimit",      "on loadFail"};
  EXPECT_EQ(trace, expected);
  EXPECT_EQ(AdCount(), 1);
}

TEST_F(AdModelTest, BannerHoldCounter) {
  struct Case {
    const char* name;
    const char* ops;  // 'S' show, 'H' hide, for page names A, B, ... in turn
    std::vector<std::int32_t> counts;
    Trace bridge;
  };
  const std::vector<Case> cases{
      {"shown, two hides, then two shows",
       "SHHSS",
       {1, 0, -1, 0, 1},
       {"banner show", "banner hide", "banner hide", "banner show"}},
      {"from zero two hides need three shows",
       "HHSSS",
       {-1, -2, -1, 0, 1},
       {"banner hide", "banner hide", "banner show"}},
      {"a show at one shows again", "SS", {1, 1}, {"banner show", "banner show"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdModel::Reset();
    trace.clear();
    std::vector<std::int32_t> counts;
    for (const char* op = c.ops; *op; ++op) {
      const std::string page(1, static_cast<char>('A' + (op - c.ops)));
      if (*op == 'S') {
        AdModel::ShowBanner(page);
      } else {
        AdModel::HideBanner(page);
      }
      counts.push_back(AdModel::showBannerCount);
    }
    EXPECT_EQ(counts, c.counts);
    EXPECT_EQ(trace, c.bridge);
  }
}

TEST_F(AdModelTest, FilteredPagesNeverTouchTheBanner) {
  for (const char* page : {"Log", "Loading", "FloatBox", "BubbleBox", "AdLoad"}) {
    AdModel::HideBanner(page);
    AdModel::ShowBanner(page);
  }
  EXPECT_EQ(AdModel::showBannerCount, 0);
  EXPECT_EQ(trace, Trace{});
  AdModel::HideBanner("Slot");
  EXPECT_EQ(AdModel::showBannerCount, -1);
}

class AdModelNativeTest : public AdModelTest {
 protected:
  const platform::GraphicRaycaster* Page(const std::string& name) {
    platform::GameObject* go = platform::GameObject::Create(name, nullptr, true);
    go->AddComponent<platform::Canvas>();
    return go->AddComponent<platform::GraphicRaycaster>();
  }
  AdModel::NativeAction Note(const std::string& page) {
    return [this, page](bool shown) { trace.push_back(page + (shown ? " shown" : " not shown")); };
  }
};

TEST_F(AdModelNativeTest, PagesRegisterShowAndHideInStackOrder) {
  const auto* pageA = Page("PageA");
  const auto* pageB = Page("PageB");
  struct Step {
    std::function<void()> run;
    Trace bridgeAndActions;
    std::vector<std::string> stack;
    std::string top;
  };
  const std::vector<Step> steps{
      {[&] { AdModel::ShowNative("PageA", pageA, Note("A")); },
       {"native show 'PageA'", "A shown"},
       {"PageA"},
       "PageA"},
      {[&] { AdModel::ShowNative("PageB", pageB, Note("B")); },
       {"native show 'PageB'", "B shown"},
       {"PageA", "PageB"},
       "PageB"},
      // Something else covers B: hidden, still registered.
      {[] { AdModel::CheckNativeTop("PageA"); }, {"native hide covered"}, {"PageA", "PageB"}, "PageA"},
      {[] { AdModel::CheckNativeTop("PageA"); }, {}, {"PageA", "PageB"}, "PageA"},
      // B on top again: the latest registered action hears it.
      {[] { AdModel::CheckNativeTop("PageB"); }, {"native show ''", "B shown"}, {"PageA", "PageB"}, "PageB"},
      // A toast above counts as no page.
      {[] { AdModel::CheckNativeTop(std::string(AdModel::kToastCanvasName)); },
       {"native hide covered"},
       {"PageA", "PageB"},
       ""},
      {[] { AdModel::HideNative("PageB"); }, {"native hide reload"}, {"PageA"}, "PageA"},
      {[] { AdModel::CheckNativeTop("PageA"); }, {}, {"PageA"}, "PageA"},
      {[] { AdModel::CheckNativeTop("Other"); }, {"native hide covered"}, {"PageA"}, "Other"},
      {[] { AdModel::CheckNativeTop("PageA"); }, {"native show ''", "A shown"}, {"PageA"}, "PageA"},
      {[] { AdModel::HideNative("PageA"); }, {"native hide reload"}, {}, ""},
      // Nothing registered: neither the check nor a hide reaches the bridge.
      {[] { AdModel::CheckNativeTop("PageB"); }, {}, {}, ""},
      {[] { AdModel::HideNative("PageA"); }, {}, {}, ""},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    trace.clear();
    steps[i].run();
    EXPECT_EQ(trace, steps[i].bridgeAndActions);
    EXPECT_EQ(AdModel::CurrentNativeEntrances, steps[i].stack);
    EXPECT_EQ(AdModel::CurrentTopEntrance, steps[i].top);
  }
  EXPECT_TRUE(AdModel::CurrentNativeActions.empty());
}

TEST_F(AdModelNativeTest, ActionsHearTheBridgeAnswerAndTheFirstRegistrationStays) {
  const auto* page = Page("PageA");
  device->nativeShown = false;
  AdModel::ShowNative("PageA", page, Note("first"));
  AdModel::ShowNative("PageA", page, Note("second"));
  // No raycaster and no action: the page still stacks, and its registered action answers.
  AdModel::ShowNative("PageA", nullptr);
  EXPECT_EQ(trace, (Trace{"native show 'PageA'", "first not shown", "native show 'PageA'", "first not shown",
                          "native show 'PageA'", "first not shown"}));
  EXPECT_EQ(AdModel::CurrentNativeEntrances.size(), 3u);

  // No-entrance show without any registered action calls nothing but the bridge.
  AdModel::HideNative("PageA");
  trace.clear();
  AdModel::ShowNative(std::string(AdModel::kNoEntrance), nullptr);
  EXPECT_EQ(trace, Trace{"native show ''"});
}

TEST_F(AdModelNativeTest, WithoutANativeUnitNothingIsAsked) {
  const auto* page = Page("PageA");
  for (bool withConfig : {true, false}) {
    SCOPED_TRACE(withConfig);
    if (withConfig) {
      reward::SDKConfig::Instance().loginConfig.topOnConfig->nativeUnitId = "";
    } else {
      reward::SDKConfig::Instance().loginConfig.topOnConfig.reset();
    }
    AdModel::Reset();
    AdModel::ShowNative("PageA", page, Note("A"));
    AdModel::HideNative("PageA");
    AdModel::CheckNativeTop("Other");
    EXPECT_FALSE(AdModel::IsShowNative());
    EXPECT_EQ(trace, Trace{});
    EXPECT_TRUE(AdModel::CurrentNativeEntrances.empty());
  }
}

TEST_F(AdModelNativeTest, NativeUseIsDecidedAtFirstUse) {
  AdModel::ShowBanner("Slot");
  reward::SDKConfig::Instance().loginConfig.topOnConfig->nativeUnitId = "";
  EXPECT_TRUE(AdModel::IsShowNative());
}

}  // namespace
