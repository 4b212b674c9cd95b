// The scrolling notice (the model's switch and interval, the bar's passes, a second Init, the
// bar's enabling) and the pop-up announcement on its shipped template (the tick, empty texts, the
// stable hash across runs, the native advertisement).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "frame/net/download_cache.h"
#include "platform/data/files.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/ad_model.h"
#include "reward/core/enter_sdk_config_manager.h"
#include "reward/core/frame_const.h"
#include "reward/core/ports.h"
#include "reward/extensions/extension_fixture.h"
#include "reward/extensions/malls/install.h"
#include "reward/extensions/malls/qn_announce_model.h"
#include "reward/extensions/malls/qn_announce_view.h"
#include "reward/extensions/malls/qn_notice_tips.h"
#include "reward/extensions/malls/qn_notice_tips_model.h"
#include "standin/config_endpoints.h"

namespace {

using reward::QnAnnounceModel;
using reward::QnAnnounceView;
using reward::QnNoticeTips;
using reward::QnNoticeTipsModel;

class NoticeTest : public exttest::ExtensionTest {
 protected:
  NoticeTest() : ExtensionTest({standin::InstallConfigEndpoints}) {
    reward::malls::Install();
    // Turns on the switch the notice needs; the model test later turns it off to see a marquee
    // dropped.
    Switches({&reward::GameScenesMap::announce});
    for (const auto& entry : std::filesystem::directory_iterator(viewtest::Shipped("reward/art")))
      Copy("reward/art/" + entry.path().filename().string());
    Copy("reward/extends/QnAnnounceView.json");
    Copy("locale/OvLanguages.json");
    // Ties the announcement's scene type to the template copied above, so that showing it can find
    // its view.
    ExtendsRow(reward::ExtendsSceneType::Announce, "reward/extends/QnAnnounceView");
  }
  void Copy(const std::string& path) {
    assets.Write(path, platform::Files::ReadText(viewtest::Shipped(path)).value_or(""));
  }
  // A bar under a canvas: a text and a background, as the entrance bar has them.
  QnNoticeTips* MakeBar() {
    platform::GameObject* canvas = platform::GameObject::Create("NoticeCanvas", nullptr, true);
    canvas->AddComponent<platform::Canvas>();
    platform::GameObject* barGo = platform::GameObject::Create("NoticeTips", &canvas->transform(), true);
    // Kept inactive until the text and background are assigned, so the bar is first enabled with
    // both references in place.
    barGo->SetActive(false);
    platform::GameObject* bgGo = platform::GameObject::Create("bg", &barGo->transform(), true);
    bgGo->AddComponent<platform::Image>();
    platform::GameObject* textGo = platform::GameObject::Create("text", &barGo->transform(), true);
    auto* label = textGo->AddComponent<platform::Text>();
    label->SetFontSize(32);
    auto* bar = barGo->AddComponent<QnNoticeTips>();
    bar->text = platform::Ref<platform::Text>(label);
    bar->bg = platform::Ref<platform::Transform>(&bgGo->transform());
    barGo->SetActive(true);
    Step();
    return bar;
  }
  static float X(QnNoticeTips* bar) { return bar->text->transform().localPosition().x; }
  static bool BgShown(QnNoticeTips* bar) { return bar->bg->gameObject().activeSelf(); }
  // Turns seconds into steps at 60 a second; adding a half rounds to the nearest, so 4.8 s becomes
  // 288 steps.
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(NoticeTest, TheModelKeepsTheMarqueeOnlyWithTheSwitchAndNarrowsItsInterval) {
  struct Case {
    std::int64_t interval;
    std::int32_t kept;
  };
  // Negative intervals become 0, and values too big for 32 bits stop at the maximum. Plain
  // truncation would turn 2^33 into 0, which is why that value is tested.
  const std::vector<Case> cases = {
      {15, 15}, {0, 0}, {-5, 0}, {std::int64_t{1} << 33, std::numeric_limits<std::int32_t>::max()}};
  for (const Case& c : cases) {
    reward::ports::NoticeReqCallBack({"Sale today", c.interval});
    EXPECT_EQ(QnNoticeTipsModel::Instance().interval, c.kept) << c.interval;
    EXPECT_EQ(QnNoticeTipsModel::Instance().content, "Sale today");
  }
  // With the switch off the new marquee is ignored whole, so the model still holds the text and
  // the clamped interval of the loop's last case.
  Switches({});
  reward::ports::NoticeReqCallBack({"Another", 20});
  EXPECT_EQ(QnNoticeTipsModel::Instance().content, "Sale today");
  EXPECT_EQ(QnNoticeTipsModel::Instance().interval, std::numeric_limits<std::int32_t>::max());
}

TEST_F(NoticeTest, APassCrossesAtAHundredUnitsASecondAndRepeatsEveryInterval) {
  QnNoticeTips* bar = MakeBar();
  EXPECT_FALSE(BgShown(bar)) << "idle until a marquee comes";
  reward::ports::NoticeReqCallBack({"Weekend bonus: every level won pays double coins!", 15});
  const float w = bar->text->preferredWidth();
  // Makes sure the text has really been measured, since the distances and times below are all
  // derived from this width.
  ASSERT_GT(w, 100);
  // The pass runs symmetrically about the centre, from half the width plus 320 to its negative. A
  // text 400 wide goes from 520 to -520.
  EXPECT_FLOAT_EQ(bar->formPos.x, w / 2 + 320);
  EXPECT_FLOAT_EQ(bar->toPos.x, -(w / 2 + 320));
  EXPECT_TRUE(BgShown(bar));
  EXPECT_NEAR(X(bar), w / 2 + 320, 0.5);
  const float pass = (w + 640) / 100;  // 400 units wide: 1040 units in 10.4 s
  Seconds(pass / 2);
  // One step moves the text 100/60, about 1.7 units, so a tolerance of 3 allows for less than two
  // steps.
  EXPECT_NEAR(X(bar), 0, 3);
  // Runs a little past the end so that the last step has surely arrived and the background has
  // been hidden.
  Seconds(pass / 2 + 0.05f);
  EXPECT_NEAR(X(bar), -(w / 2 + 320), 0.5);
  EXPECT_FALSE(BgShown(bar));
  // Brings the clock to about 14.85 s after the start, just short of the next pass. The 0.3 s that
  // follow cross the 15 s mark.
  Seconds(15 - pass - 0.2f);
  EXPECT_FALSE(BgShown(bar)) << "hidden for the rest of the interval";
  Seconds(0.3f);
  EXPECT_TRUE(BgShown(bar));
  // The new pass is then about 0.15 s old and has moved some 15 units, within the 20 allowed here.
  EXPECT_GT(X(bar), w / 2 + 300);
}

TEST_F(NoticeTest, NoIntervalOrNoTextShowsNothing) {
  QnNoticeTips* bar = MakeBar();
  // Zero and negative intervals are tried with a good text, then an empty text with a good
  // interval, so each condition is seen to stop the bar by itself.
  for (const reward::QnSDK::Marquee& m :
       {reward::QnSDK::Marquee{"Text", 0}, reward::QnSDK::Marquee{"Text", -5},
        reward::QnSDK::Marquee{"", 15}}) {
    reward::ports::NoticeReqCallBack(m);
    Seconds(1);
    EXPECT_FALSE(BgShown(bar)) << m.content << " " << m.interval;
  }
}

TEST_F(NoticeTest, ASecondInitStopsTheRunningLoop) {
  QnNoticeTips* bar = MakeBar();
  reward::ports::NoticeReqCallBack({"First notice text", 15});
  Seconds(5);
  reward::ports::NoticeReqCallBack({"Second notice", 15});
  const float w = bar->text->preferredWidth();
  const float pass = (w + 640) / 100;
  // The second pass must be over before the check at 10.5 s; otherwise its own background would be
  // showing and say nothing about the first loop.
  ASSERT_LT(pass, 10);
  // The position is the start for the second text's width, so the move begins afresh and doesn't
  // carry on from where the first text was.
  EXPECT_NEAR(X(bar), w / 2 + 320, 0.5);
  Seconds(10.5f);  // 15.5 s after the first Init: the first loop would restart now
  EXPECT_FALSE(BgShown(bar));
  EXPECT_NEAR(X(bar), -(w / 2 + 320), 0.5);
  Seconds(4.8f);  // 15.3 s after the second
  EXPECT_TRUE(BgShown(bar));
}

TEST_F(NoticeTest, DisablingPausesTheMoveAndEnablingStartsOverFromTheModel) {
  QnNoticeTips* bar = MakeBar();
  reward::ports::NoticeReqCallBack({"Notice", 15});
  Seconds(2);
  const float at = X(bar);
  bar->gameObject().SetActive(false);
  Seconds(3);
  EXPECT_FLOAT_EQ(X(bar), at);
  // Written straight to the model without the callback, so only enabling the bar can bring the new
  // text in.
  QnNoticeTipsModel::Instance().content = "Changed while away";
  bar->gameObject().SetActive(true);
  Step();
  EXPECT_EQ(bar->text->text(), "Changed while away");
  // One step has already run since enabling, moving the text about 1.7 units from its start.
  EXPECT_NEAR(X(bar), bar->formPos.x, 2);
  EXPECT_TRUE(BgShown(bar));
  // A bar made later takes the model's values.
  QnNoticeTips* second = MakeBar();
  // The newest bar takes over as the instance, although the first one has not been destroyed.
  EXPECT_EQ(QnNoticeTips::Instance().Get(), second);
  EXPECT_TRUE(BgShown(second));
}

// The hash of "Kept hidden" as a literal. A hash seeded per run could pass comparisons within one
// process, but not this one. Changing the hash function would stop stored values from matching,
// and announcements that players had hidden would show again.
constexpr std::int32_t kKeptHiddenHash = -969617458;

class AnnounceTest : public NoticeTest {
 protected:
  // Configures a native advertisement unit, as the opening view is expected to leave a "native
  // show" line in the trace.
  AnnounceTest() {
    reward::SDKConfig::Instance().loginConfig.topOnConfig = reward::TopOnConfig{};
    reward::SDKConfig::Instance().loginConfig.topOnConfig->nativeUnitId = "native-unit";
    reward::AdModel::Reset();
  }
  // Changes the text on the backend and then drops the configuration already held, so the next
  // opening asks for the new one.
  void Announce(const std::string& content) {
    backend->WithState([&](standin::State& s) {
      s["enter_config"]["announceConfig"]["popUpAnnounce"]["content"] = content;
    });
    reward::EnterSDKConfigManager::Instance().RemoveConfig();
  }
  // Returns null when the announcement did not open, which several tests expect. The tag marks
  // this opening's listener lines in the trace.
  QnAnnounceView* Open(const std::string& tag = "A") {
    QnAnnounceModel::Instance().Show(Listener(tag));
    Settle();
    Step(2);
    platform::GameObject* go = Manager().GetExtendsView(reward::ExtendsSceneType::Announce);
    return go ? go->GetComponent<QnAnnounceView>() : nullptr;
  }
};

TEST_F(AnnounceTest, TheTickHidesTheTextUntilItChanges) {
  struct Case {
    int ticks;
    bool shownAgain;
  };
  // Each click flips the tick, so an odd number leaves the text hidden and an even number, 2 for
  // instance, shows it again.
  for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, true}, Case{3, false}}) {
    SCOPED_TRACE(c.ticks);
    // Clears the hash left by the case before; after one tick it would otherwise keep the same
    // text from opening.
    QnAnnounceModel::SetHiddenHash(0);
    Announce("Cash-outs now arrive within a day.");
    QnAnnounceView* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->des->text(), "Cash-outs now arrive within a day.");
    EXPECT_FALSE(view->tips->gameObject().activeSelf());
    for (int i = 0; i < c.ticks; ++i) view->btnHide->onClick.Invoke();
    EXPECT_EQ(view->tips->gameObject().activeSelf(), c.ticks % 2 == 1);
    view->close->onClick.Invoke();
    Step(2);
    QnAnnounceView* again = Open("again");
    EXPECT_EQ(again != nullptr, c.shownAgain);
    // A view that opened again has to be closed, because showing the announcement while it is open
    // fails.
    if (again) {
      again->close->onClick.Invoke();
      Step(2);
    }
  }
  // The last case left the old text hidden. The new text has another hash, so it isn't held back.
  Announce("A new season begins!");
  EXPECT_NE(Open(), nullptr) << "a changed text shows again";
}

TEST_F(AnnounceTest, EmptyTextsNeverOpenAndASecondShowFails) {
  Announce("");
  EXPECT_EQ(Open("empty"), nullptr);
  // The whole line is compared, including the blank after OnFail, where the message is empty.
  EXPECT_NE(std::find(trace.begin(), trace.end(), "empty OnFail "), trace.end());
  Announce("Hello");
  trace.clear();
  QnAnnounceView* view = Open("first");
  ASSERT_NE(view, nullptr);
  EXPECT_NE(std::find(trace.begin(), trace.end(), "native show 'QnAnnounceView'"), trace.end());
  QnAnnounceModel::Instance().Show(Listener("second"));
  EXPECT_NE(std::find(trace.begin(), trace.end(), "second OnFail "), trace.end());
  trace.clear();
  // While locked, the close button must leave the view in place; the same click works once the
  // lock is off.
  view->isLockView = true;
  view->close->onClick.Invoke();
  Step(2);
  ASSERT_NE(Manager().GetExtendsView(reward::ExtendsSceneType::Announce), nullptr) << "locked";
  view->isLockView = false;
  view->close->onClick.Invoke();
  Step(2);
  EXPECT_EQ(Manager().GetExtendsView(reward::ExtendsSceneType::Announce), nullptr);
  // Matches by prefix, so whatever follows "native hide" in the line doesn't matter.
  EXPECT_NE(std::find_if(trace.begin(), trace.end(),
                         [](const std::string& l) { return l.rfind("native hide", 0) == 0; }),
            trace.end());
}

TEST_F(AnnounceTest, TheHiddenHashIsStableAcrossRuns) {
  // The second string is put together at run time, so equal hashes must come from the characters
  // and not from the string object.
  EXPECT_EQ(QnAnnounceModel::TextHash("Hello"), QnAnnounceModel::TextHash(std::string("Hel") + "lo"));
  EXPECT_NE(QnAnnounceModel::TextHash("Hello"), QnAnnounceModel::TextHash("Hello!"));
  Announce("Kept hidden");
  QnAnnounceView* view = Open();
  ASSERT_NE(view, nullptr);
  view->btnHide->onClick.Invoke();
  view->close->onClick.Invoke();
  Step(2);
  // Reads the stored setting directly, with 0 as the answer when nothing was saved.
  const std::int32_t stored =
      platform::Settings::Current().GetInt(std::string(QnAnnounceModel::kHiddenHashKey), 0);
  EXPECT_EQ(stored, frame::PathUtils::Hash("Kept hidden"));
  // The same value in every run of the program.
  EXPECT_EQ(stored, kKeptHiddenHash);
  EXPECT_EQ(Open("next"), nullptr);
  // The view could stay shut for other reasons; the log line shows that the hidden hash was the
  // one.
  EXPECT_TRUE(logs.Contains("hidden by the player"));
}

}  // namespace
