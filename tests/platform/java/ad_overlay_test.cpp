/*
 * Plays scripted advertisement sequences and checks which events, focus calls and screen changes
 * come out, in what order and in which frame. The fixture's component and the Report() callback
 * write into one shared journal, so engine calls and ad events can be compared as a single list of
 * strings. Expected frames count from start, which is read after a warm-up step, at 60 frames a
 * second. One test builds its own overlay with a logging view and advances it by hand, so there
 * the engine's frame loop does not run.
 */
#include <gtest/gtest.h>

#include "java_fixture.h"
#include "platform/input/input.h"
#include "platform/input/input_install.h"
#include "platform/java/ad_overlay.h"
#include "platform/java/simulated_android.h"
#include "platform/render/render.h"
#include "platform/system/application.h"
#include "platform/system/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui.h"

using namespace platform;

namespace {

// Writes focus and pause calls into the journal, with the frame they came in.
class FocusRecorder : public Component {
 public:
  javatest::Journal* journal = nullptr;
  void OnApplicationFocus(bool focus) override { Add(focus ? "focus" : "blur"); }
  void OnApplicationPause(bool pause) override { Add(pause ? "pause" : "resume"); }
  void Add(const std::string& what) {
    journal->Add(what + "@" + std::to_string(Engine::Current().time().frameCount));
  }
};

class JavaAdOverlayTest : public testsupport::EngineTest {
 protected:
  JavaAdOverlayTest() {
    // The queue is reached through Current() and outlives a single test, so messages left by an
    // earlier one are dropped first.
    JavaMessageQueue::Current().Clear();
    InstallInput(engine);
    Ui::Install(engine);
    InstallJavaBridge(engine);
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject::Create("Recorder")->AddComponent<FocusRecorder>()->journal = &journal;
    // This step gets the new components going before counting begins; start must be read after it,
    // or the expected frames would be off by one.
    Step();
    start = engine.time().frameCount;
  }

  AdOverlay::EventCallback Report() {
    return [this](AdEvent e) {
      journal.Add(std::string(AdEventName(e)) + "@" + std::to_string(engine.time().frameCount));
    };
  }
  // Turns a frame relative to start into the journal's form: with start at 1, At("close", 105)
  // gives "close@106".
  std::string At(const std::string& what, int frame) const {
    return what + "@" + std::to_string(start + frame);
  }

  // Names follow the order of RaycastAll, and the tests read front() as the topmost object.
  std::vector<std::string> TopHits(Vector2 p) {
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll(p, hits);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.gameObject->name());
    return names;
  }

  javatest::Journal journal;
  std::shared_ptr<SimulatedAndroidSide> side = std::make_shared<SimulatedAndroidSide>();
  // Declared after side because it is initialised from it; being destroyed first, it also ends its
  // scope while side still exists.
  ScopedJavaSide use{side};
  std::int64_t start = 0;
};

TEST_F(JavaAdOverlayTest, WatchedAdSendsEventsAndFocusCallsInOrderAtTheirTimes) {
  AdSequence seq;
  // Each delay counts from the step before it: 0, 0.5, 1.5 and 1.75 s after Play(), which at 60
  // frames a second is frames 1, 30, 90 and 105. Even a delay of 0 waits for the first frame.
  seq.steps = {{AdEvent::WillShow, 0, AdScreen::Take},
               {AdEvent::Shown, 0.5f, AdScreen::Keep},
               {AdEvent::RewardFinish, 1.0f, AdScreen::Keep},
               {AdEvent::Close, 0.25f, AdScreen::Release}};
  ASSERT_TRUE(side->Ads().Play(seq, Report()));
  EXPECT_TRUE(journal.lines.empty()) << "nothing happens inside Play()";

  Step(200);
  // Delays add up from Play(); focus calls come before the step's event.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{At("blur", 1), At("pause", 1), At("willShow", 1),
                                                     At("loadShow", 30), At("rewardFinish", 90),
                                                     At("resume", 105), At("focus", 105), At("close", 105)}));
  EXPECT_FALSE(side->Ads().IsPlaying());
  EXPECT_TRUE(engine.HasFocus());
  EXPECT_TRUE(Application::IsFocused());
}

TEST_F(JavaAdOverlayTest, OverlayCoversTheScreenAboveEveryCanvasWhileTheAdHoldsIt) {
  GameObject* gameCanvas = GameObject::Create("GameCanvas", nullptr, true);
  // A high order for the game's own canvas, so the overlay has to outrank it and not merely be
  // created later.
  gameCanvas->AddComponent<Canvas>()->sortingOrder = 1000;
  gameCanvas->AddComponent<GraphicRaycaster>();
  GameObject* button = GameObject::Create("Button", &gameCanvas->transform(), true);
  button->rectTransform()->sizeDelta = {400, 400};
  button->AddComponent<Image>();
  Step();
  // Proves that the button can be hit before the advertisement; without this the backdrop checks
  // below could pass on a button that never received hits.
  ASSERT_EQ(TopHits({540, 960}).front(), "Button");

  ASSERT_TRUE(side->Ads().Play(AdSequence::Skipped(1.0f), Report()));
  Step(10);  // willShow took the screen at 0.1 s
  EXPECT_FALSE(engine.HasFocus());
  EXPECT_FALSE(Application::IsFocused());
  GameObject* overlay = GameObject::Find(UiAdOverlayView::kObjectName);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->GetComponent<Canvas>()->sortingOrder, UiAdOverlayView::kSortingOrder);
  EXPECT_TRUE(overlay->IsKeptAcrossScenes());
  // The centre, where the button lies, and two opposite corners 5 units inside a 1080 by 1920
  // screen, so a backdrop that covers only the middle fails.
  for (Vector2 p : {Vector2{540, 960}, Vector2{5, 5}, Vector2{1075, 1915}})
    EXPECT_EQ(TopHits(p).front(), "Backdrop") << p.x << "," << p.y;

  // A scene load under the advertisement does not take the overlay away.
  engine.LoadScene([] {});
  EXPECT_NE(GameObject::Find(UiAdOverlayView::kObjectName), nullptr);

  Step(120);
  EXPECT_EQ(GameObject::Find(UiAdOverlayView::kObjectName), nullptr);
  EXPECT_TRUE(engine.HasFocus());
}

// Records what the overlay asks of its view.
class ViewLog : public AdOverlayView {
 public:
  explicit ViewLog(javatest::Journal& j) : journal_(j) {}
  void Show(const AdSequence& s) override {
    shown_ = true;
    journal_.Add("show:" + s.caption);
  }
  // Logs only when something was shown, so a Hide() without an earlier Show() leaves no line. The
  // sequences that fail before taking the screen therefore expect no "hide".
  void Hide() override {
    if (shown_) journal_.Add("hide");
    shown_ = false;
  }
  bool IsShown() const override { return shown_; }

 private:
  javatest::Journal& journal_;
  bool shown_ = false;
};

TEST_F(JavaAdOverlayTest, FocusAndPauseFollowTheSequencesSettings) {
  struct Case {
    const char* name;
    AdSequence seq;
    std::vector<std::string> expected;  // without frames
  };
  AdSequence noFocus = AdSequence::Skipped(0.1f);
  noFocus.sendFocus = false;
  AdSequence noPause = AdSequence::Skipped(0.1f);
  noPause.sendPause = false;
  AdSequence noRelease;
  noRelease.steps = {{AdEvent::WillShow, 0, AdScreen::Take}, {AdEvent::RewardFinish, 0.1f, AdScreen::Keep}};
  noRelease.caption = "Sponsor";
  const Case cases[] = {
      {"skipped",
       AdSequence::Skipped(0.1f),
       {"show:Advertisement", "blur", "pause", "willShow", "loadShow", "hide", "resume", "focus", "close"}},
      {"no focus",
       noFocus,
       {"show:Advertisement", "pause", "willShow", "loadShow", "hide", "resume", "close"}},
      {"no pause", noPause, {"show:Advertisement", "blur", "willShow", "loadShow", "hide", "focus", "close"}},
      // A sequence that never releases the screen gives it back after its last event.
      {"no release",
       noRelease,
       {"show:Sponsor", "blur", "pause", "willShow", "rewardFinish", "hide", "resume", "focus"}},
      {"failed to load", AdSequence::FailedToLoad(), {"loadFail"}},
      {"show failed", AdSequence::ShowFailed(), {"willShowFail"}},
      {"daily limit", AdSequence::DailyLimit(), {"adLimit"}},
  };
  for (const Case& c : cases) {
    journal.lines.clear();
    // The overlay owns its view, and the view refers to the fixture's journal, which outlives
    // both. A new overlay for each case keeps state from leaking into the next.
    AdOverlay ads(std::make_unique<ViewLog>(journal));
    ASSERT_TRUE(ads.Play(c.seq, [this](AdEvent e) { journal.Add(std::string(AdEventName(e))); }));
    // At most 120 advances, or 2 seconds, so a sequence that never ends fails the checks below and
    // does not hang the test.
    for (int i = 0; i < 120 && ads.IsPlaying(); ++i) ads.Advance(1.0f / 60.0f);
    std::vector<std::string> got;
    // FocusRecorder lines carry "@frame" and the view's lines do not; when no '@' is found, substr
    // keeps the whole line.
    for (const std::string& line : journal.lines) got.push_back(line.substr(0, line.find('@')));
    EXPECT_EQ(got, c.expected) << c.name;
    EXPECT_FALSE(ads.HoldsScreen()) << c.name;
    EXPECT_TRUE(engine.HasFocus()) << c.name;
  }
}

TEST_F(JavaAdOverlayTest, SecondAdIsRefusedWhileOneMaysAndStopGivesFocusBack) {
  ASSERT_TRUE(side->Ads().Play(AdSequence::Watched(2.0f), Report()));
  logs.Clear();
  EXPECT_FALSE(side->Ads().Play(AdSequence::DailyLimit(), Report()));
  // Counted before the empty sequence is tried, so the one warning belongs to the second Play().
  EXPECT_EQ(logs.Count(LogType::Warning, "advertisement refused"), 1u);
  EXPECT_FALSE(side->Ads().Play(AdSequence{}, Report())) << "empty sequences are refused too";
  Step(20);
  EXPECT_TRUE(side->Ads().HoldsScreen());
  EXPECT_FALSE(engine.HasFocus());

  journal.lines.clear();
  side->Ads().Stop();
  // Stop() gives pause and focus back at once, inside the call and still in frame 20, and sends no
  // close event.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{At("resume", 20), At("focus", 20)}));
  EXPECT_EQ(GameObject::Find(UiAdOverlayView::kObjectName), nullptr);
  Step(200);
  EXPECT_EQ(journal.lines.size(), 2u) << "a stopped advertisement reports nothing more";

  // The next one may start from the last one's close event.
  journal.lines.clear();
  bool chained = false;
  ASSERT_TRUE(side->Ads().Play(AdSequence::Skipped(0.1f), [&](AdEvent e) {
    // Play() is called from inside the first advertisement's callback, so that one must already
    // count as finished when its close event is sent, or this call would be refused.
    if (e == AdEvent::Close && !chained) chained = side->Ads().Play(AdSequence::DailyLimit(), Report());
  }));
  Step(60);
  EXPECT_TRUE(chained);
  EXPECT_EQ(journal.lines.back().substr(0, journal.lines.back().find('@')), "adLimit");
  EXPECT_FALSE(side->Ads().IsPlaying());
  EXPECT_TRUE(engine.HasFocus());
}

}  // namespace
