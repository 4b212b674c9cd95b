/*
 * Drives the reward UI manager through showing, hiding and destroying scene, common and extension
 * views, then compares sorting orders, listener calls, banner holds, reports and logs with exact
 * expectations. Each test first adds table rows with SceneRow, CommonRow or ExtendsRow, then calls
 * Manager(), and only then shows views. Listeners, view probes, banner calls and reports write to
 * one shared trace in call order, so many tests filter or clear it before comparing. Destruction
 * through the manager ends with the frame, so a test that depends on its completion calls Step()
 * first.
 */
#include "reward/core/sdk_ui_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "reward/core/ad_model.h"
#include "reward/core/qn_common_view.h"
#include "reward/core/qn_extends_view.h"
#include "reward/core/qn_sdk_common.h"
#include "reward/core/qn_view.h"
#include "reward/core/sdk_report.h"
#include "views_fixture.h"

namespace {

using reward::ExtendsSceneType;
using reward::SceneCommonType;
using reward::SceneType;
using reward::ShowType;
using viewtest::Trace;

class SDKUIManagerTest : public viewtest::ViewsTest {
 protected:
  // The part of a failure line that follows the listener's tag: a listener tagged "scene" traces
  // "scene " plus this text.
  const std::string fail = "OnFail " + std::string(reward::SDKUIManager::kFailMessage);
};

// An order is a base for the show type (Bottom 10, Free 100, Top 1000) plus 10 for each counted
// view. Hidden views count, and so does the view itself when it is shown again; the floating box
// does not. With a pop-up and a hidden extension view present, a Free view gets 100 + 20 = 120.
TEST_F(SDKUIManagerTest, SortingOrdersFollowTheLayerAndTheOtherViews) {
  SceneRow(SceneType::Slot, "reward/views/Good", ShowType::Free);
  SceneRow(SceneType::AdLoad, "reward/views/Good", ShowType::Bottom);
  SceneRow(SceneType::Toast, "reward/views/Good", ShowType::Top);
  SceneRow(SceneType::FloatBox, "reward/views/Good", ShowType::Free);
  SceneRow(SceneType::PopupBox);
  CommonRow(SceneCommonType::RateView);
  ExtendsRow(ExtendsSceneType::DailyTask);

  // One row of the table: views to set up first, the show under test, and the order its canvas
  // must end with.
  struct Case {
    const char* name;
    std::function<void()> before;  // the other views
    std::function<platform::GameObject*()> show;
    int order;
  };
  auto& m = Manager();
  // Returns a second lambda that runs later, inside the case loop. It must capture type by value,
  // because the outer call's parameter is gone by then.
  auto scene = [&m](SceneType type) {
    return [&m, type] {
      m.ShowView(type);
      return m.GetView(type);
    };
  };
  // A positive order is used as given, whatever else is shown. With 0 or -1 the manager computes
  // the order as for a Free view, hence 120 beside two others.
  auto common = [&m](int order) {
    return [&m, order] { return m.ShowView(SceneCommonType::RateView, nullptr, order); };
  };
  // Two others, one shown and one hidden, neither of them the floating box.
  auto twoOthers = [&m] {
    m.ShowView(SceneType::PopupBox);
    m.ShowView(ExtendsSceneType::DailyTask);
    // Hiding keeps the view in the count, so this setup adds 20 and not 10.
    m.HideView(ExtendsSceneType::DailyTask);
  };
  const std::vector<Case> cases{
      {"free alone", {}, scene(SceneType::Slot), 100},
      {"bottom alone", {}, scene(SceneType::AdLoad), 10},
      {"top alone", {}, scene(SceneType::Toast), 1000},
      {"free beside two", twoOthers, scene(SceneType::Slot), 120},
      {"bottom beside two", twoOthers, scene(SceneType::AdLoad), 30},
      {"top beside two", twoOthers, scene(SceneType::Toast), 1020},
      {"free shown again alone counts itself", [&m] { m.ShowView(SceneType::Slot); }, scene(SceneType::Slot),
       110},
      {"top shown again after a hide", [&m] { m.ShowView(SceneType::Toast), m.HideView(SceneType::Toast); },
       scene(SceneType::Toast), 1010},
      {"beside only the floating box", [&m] { m.ShowView(SceneType::FloatBox); }, scene(SceneType::Slot),
       100},
      {"the floating box shown again alone", [&m] { m.ShowView(SceneType::FloatBox); },
       scene(SceneType::FloatBox), 100},
      {"extension view beside two", [&m] { m.ShowView(SceneType::PopupBox), m.ShowView(SceneType::Slot); },
       [&m] {
         m.ShowView(ExtendsSceneType::DailyTask);
         return m.GetExtendsView(ExtendsSceneType::DailyTask);
       },
       120},
      {"common view asked with 5", twoOthers, common(5), 5},
      {"common view asked with 5 again", [&m] { m.ShowView(SceneCommonType::RateView, nullptr, 7); },
       common(5), 5},
      {"common view asked with 0", twoOthers, common(0), 120},
      {"common view asked with -1", twoOthers, common(-1), 120},
      {"common view asked with -1 again", [&m] { m.ShowView(SceneCommonType::RateView, nullptr, 5); },
       common(-1), 110},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.before) c.before();
    EXPECT_EQ(OrderOf(c.show()), c.order);
    // Every type used above is destroyed, shown in this case or not, since destroying an absent
    // view does nothing. A leftover view would raise the next case's order by 10.
    for (SceneType t :
         {SceneType::Slot, SceneType::AdLoad, SceneType::Toast, SceneType::FloatBox, SceneType::PopupBox})
      m.DestroyView(t);
    m.DestroyView(SceneCommonType::RateView);
    m.DestroyView(ExtendsSceneType::DailyTask);
    // Destroyed views leave the count at once, so no Step() is needed here. The ASSERT ends the
    // test on a leftover, as the orders of later cases would then mean nothing.
    ASSERT_EQ(m.GetViewCount(), 0);
  }
}

// A first show sends OnShow and then OnOpen; a re-show of the existing view sends only OnOpen. All
// three view families must follow the same sequence, so one script runs over each of them.
TEST_F(SDKUIManagerTest, ListenersHearCreationReshowHideAndDestroy) {
  SceneRow(SceneType::Slot);
  CommonRow(SceneCommonType::RewardView);
  ExtendsRow(ExtendsSceneType::PointsMall);
  auto& m = Manager();
  // Wraps the calls of one view family so that the loop below need not know its enum type or
  // ShowView overload.
  struct Family {
    const char* name;
    std::function<void(std::shared_ptr<reward::SDKViewLifeListener>)> show;
    std::function<void()> hide;
    std::function<void()> destroy;
  };
  const std::vector<Family> families{
      {"scene", [&m](auto l) { m.ShowView(SceneType::Slot, l); }, [&m] { m.HideView(SceneType::Slot); },
       [&m] { m.DestroyView(SceneType::Slot); }},
      {"common", [&m](auto l) { m.ShowView(SceneCommonType::RewardView, l, -1); },
       [&m] { m.HideView(SceneCommonType::RewardView); },
       [&m] { m.DestroyView(SceneCommonType::RewardView); }},
      {"extension", [&m](auto l) { m.ShowView(ExtendsSceneType::PointsMall, l); },
       [&m] { m.HideView(ExtendsSceneType::PointsMall); },
       [&m] { m.DestroyView(ExtendsSceneType::PointsMall); }},
  };
  for (const Family& f : families) {
    SCOPED_TRACE(f.name);
    // Picks out the lines of the two listeners and drops the rest, such as banner and probe lines.
    // It empties the whole trace, so each check sees only what happened since the previous one.
    auto only = [this] {
      Trace calls;
      for (const std::string& line : trace)
        if (line.rfind("first", 0) == 0 || line.rfind("second", 0) == 0) calls.push_back(line);
      trace.clear();
      return calls;
    };
    f.show(Listener("first"));
    EXPECT_EQ(only(), (Trace{"first OnShow", "first OnOpen"}));
    f.hide();
    EXPECT_EQ(only(), (Trace{"first OnHide"}));
    // A re-show opens again and the new listener takes over.
    f.show(Listener("second"));
    f.hide();
    EXPECT_EQ(only(), (Trace{"second OnOpen", "second OnHide"}));
    f.show(Listener("second"));
    f.destroy();
    EXPECT_EQ(only(), (Trace{"second OnOpen", "second OnDestroy"}));
    // A re-show without a listener leaves nobody to tell.
    f.show(Listener("first"));
    // The null listener replaces "first", which is why the hide and destroy that follow add no
    // line to the expected trace.
    f.show(nullptr);
    f.hide();
    f.destroy();
    EXPECT_EQ(only(), (Trace{"first OnShow", "first OnOpen"}));
    // Lets the destroyed view go at the end of the frame before the next family starts.
    Step();
  }
}

// A missing row is reported as an ordinary log line and not as an error. The exact trace also
// shows that the failures are independent: each listener gets one OnFail, and nothing touches the
// banner.
TEST_F(SDKUIManagerTest, ATypeWithoutARowFailsAloneWithOneLine) {
  auto& m = Manager();
  m.ShowView(SceneType::Slot, Listener("scene"));
  // The common overload returns the view object, so its failure can also be seen as a null result.
  EXPECT_EQ(m.ShowView(SceneCommonType::Withdraw, Listener("common"), -1), nullptr);
  m.ShowView(ExtendsSceneType::GuessColor, Listener("extension"));
  EXPECT_EQ(trace, (Trace{"scene " + fail, "common " + fail, "extension " + fail}));
  EXPECT_EQ(logs.Count(platform::LogType::Log, "no scene view row for Slot"), 1u);
  EXPECT_EQ(logs.Count(platform::LogType::Log, "no common view row for Withdraw"), 1u);
  EXPECT_EQ(logs.Count(platform::LogType::Log, "no extension view row for GuessColor"), 1u);
  EXPECT_TRUE(m.viewOpenDateTime.empty());
  EXPECT_EQ(uiRoot->childCount(), 0);
  // Without a listener only the line.
  m.ShowView(SceneType::Slot);
  EXPECT_EQ(logs.Count(platform::LogType::Log, "no scene view row for Slot"), 2u);
  // Hide, destroy and IsShow of a type without a view do nothing.
  m.HideView(SceneType::Slot);
  m.DestroyView(ExtendsSceneType::GuessColor);
  EXPECT_FALSE(m.IsShow(SceneType::Slot));
  EXPECT_EQ(trace.size(), 3u);
}

TEST_F(SDKUIManagerTest, TheCopyStandsUnderTheRootWithTheCameraLayerAndTemplateName) {
  SceneRow(SceneType::Settlement);
  sceneRows.back().sortingLayer = "Default";
  // The row was changed after SceneRow added it, so the tables are written again before the
  // manager is used.
  WriteTables();
  auto& m = Manager();
  m.SetUICamera(uiCamera);
  m.ShowView(SceneType::Settlement);
  platform::GameObject* view = m.GetView(SceneType::Settlement);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->name(), "GoodView");
  EXPECT_EQ(view->transform().parent(), uiRoot);
  EXPECT_TRUE(view->activeInHierarchy());
  EXPECT_TRUE(m.IsShow(SceneType::Settlement));
  auto* canvas = view->GetComponent<platform::Canvas>();
  EXPECT_EQ(canvas->worldCamera.Get(), uiCamera);
  EXPECT_EQ(canvas->sortingLayerName, "Default");
  auto* base = view->GetComponent<reward::QnView>();
  // The component carries the type that was asked for, which a template cannot fix in advance when
  // several scene types share it.
  EXPECT_EQ(base->sceneType, SceneType::Settlement);
  EXPECT_EQ(platform::GameObject::Find("QnSDKUI/QnUIRoot/GoodView"), view);
  // Enabled once, when it was complete.
  EXPECT_EQ(trace, (Trace{"banner hide", "show GoodView"}));

  // The row's layer defaults to the reward layer.
  EXPECT_EQ(reward::SDKUIConfig{}.sortingLayer, "Reward");
}

// A camera that was handed in wins over the lookup by name, but only while it exists. Once
// destroyed it counts as unset, and the named camera is returned again.
TEST_F(SDKUIManagerTest, TheCameraIsFoundByNameWhenUnsetOrGone) {
  auto& m = Manager();
  EXPECT_EQ(m.UICamera(), uiCamera);
  platform::GameObject* other = platform::GameObject::Create("Other");
  auto* handed = other->AddComponent<platform::Camera>();
  m.SetUICamera(handed);
  EXPECT_EQ(m.UICamera(), handed);
  // DestroyImmediate removes the camera now; the next line checks the fallback within the same
  // frame.
  platform::DestroyImmediate(other);
  EXPECT_EQ(m.UICamera(), uiCamera);
  EXPECT_EQ(m.UIRoot(), uiRoot);
}

// The stay time runs from the latest show to the destroy, and hiding does not stop it. Here that
// is 1500 + 700 = 2200 ms; the 4000 ms before the re-show are dropped.
TEST_F(SDKUIManagerTest, HideThenDestroySendsOneStayReportFromTheLastShow) {
  SceneRow(SceneType::Slot);
  ExtendsRow(ExtendsSceneType::None);
  SceneRow(SceneType::None);
  auto& m = Manager();
  auto reports = [this] {
    Trace out;
    for (const std::string& line : trace)
      if (line.rfind("report ", 0) == 0) out.push_back(line);
    return out;
  };
  // Builds the expected trace line. The duration is a quoted string in the JSON, not a number.
  auto stay = [](const char* ms, const char* type) {
    return "report " + std::string(reward::SDKUIManager::kViewStayEvent) + " {\"" +
           std::string(reward::SDKReport::kDurationKey) + "\":\"" + ms + "\",\"" +
           std::string(reward::SDKReport::kTypeKey) + "\":\"" + type + "\"}";
  };
  m.ShowView(SceneType::Slot);
  AdvanceClock(4000);
  m.ShowView(SceneType::Slot);  // a re-show starts the time again
  AdvanceClock(1500);
  m.HideView(SceneType::Slot);
  AdvanceClock(700);
  // Hiding alone sends nothing; the report waits for the destroy.
  EXPECT_EQ(reports(), Trace{});
  m.DestroyView(SceneType::Slot);
  // The first destroy removed the open time, so this one has nothing to report.
  m.DestroyView(SceneType::Slot);
  EXPECT_EQ(reports(), Trace{stay("2200", "Slot")});
  EXPECT_FALSE(m.viewOpenDateTime.count("Slot"));

  // The two None types share one entry: the later show replaces it and only one destroy reports.
  trace.clear();
  // Open times are keyed by the type's name, and both enums yield "None". The extension's show
  // overwrites the entry made 300 ms earlier, so the single report says 100.
  m.ShowView(SceneType::None);
  AdvanceClock(300);
  m.ShowView(ExtendsSceneType::None);
  AdvanceClock(100);
  m.DestroyView(ExtendsSceneType::None);
  m.DestroyView(SceneType::None);
  EXPECT_EQ(reports(), Trace{stay("100", "None")});
}

TEST_F(SDKUIManagerTest, SceneViewsHoldTheBannerFromCreationCommonAndExtensionViewsWhileEnabled) {
  SceneRow(SceneType::Slot);
  CommonRow(SceneCommonType::Withdraw);
  ExtendsRow(ExtendsSceneType::DailyBonus);
  auto& m = Manager();
  // Returns the banner lines since the last call and clears the whole trace, other lines included.
  auto banner = [this] {
    Trace out;
    for (const std::string& line : trace)
      if (line.rfind("banner ", 0) == 0) out.push_back(line);
    trace.clear();
    return out;
  };
  // The hold counter shows the banner only above 0.
  m.ShowView(SceneType::Slot);
  EXPECT_EQ(banner(), Trace{"banner hide"});
  EXPECT_EQ(reward::AdModel::showBannerCount, -1);
  // This release only brings the count from -1 back to 0, which is not above 0, so no "banner
  // show" is traced. The two lines expected below come from the second hide and the destroy.
  m.HideView(SceneType::Slot);
  m.ShowView(SceneType::Slot);  // a re-show takes no hold
  EXPECT_EQ(reward::AdModel::showBannerCount, 0);
  m.HideView(SceneType::Slot);
  m.DestroyView(SceneType::Slot);  // hide then destroy releases twice
  EXPECT_EQ(banner(), (Trace{"banner show", "banner show"}));
  EXPECT_EQ(reward::AdModel::showBannerCount, 1);

  // Unlike a scene view, these take a new hold on each re-show, since the hold follows the view
  // being enabled. Hide and destroy therefore each give back exactly one.
  for (bool common : {true, false}) {
    SCOPED_TRACE(common ? "common" : "extension");
    auto show = [&] {
      if (common) {
        m.ShowView(SceneCommonType::Withdraw);
      } else {
        m.ShowView(ExtendsSceneType::DailyBonus);
      }
    };
    show();
    EXPECT_EQ(banner(), Trace{"banner hide"});
    common ? m.HideView(SceneCommonType::Withdraw) : m.HideView(ExtendsSceneType::DailyBonus);
    EXPECT_EQ(banner(), Trace{"banner show"});
    show();
    EXPECT_EQ(banner(), Trace{"banner hide"});
    common ? m.DestroyView(SceneCommonType::Withdraw) : m.DestroyView(ExtendsSceneType::DailyBonus);
    Step();  // destruction, and its disable, come at the end of the frame
    EXPECT_EQ(banner(), Trace{"banner show"});
  }
}

// A bad template is an error, unlike a missing row. The trace must hold OnFail alone, so the
// template is rejected before the banner is held or the listener hears OnShow.
TEST_F(SDKUIManagerTest, ABrokenTemplateFailsWithOneErrorAndLeavesNothing) {
  SceneRow(SceneType::Slot, "reward/views/NoComponent");
  SceneRow(SceneType::ScratchCard, "reward/views/NoCanvas");
  SceneRow(SceneType::Turntable, "reward/views/Missing");
  // A common view needs its own kind of component; the one a scene view uses does not count, so
  // the reason is the same as for a template with none.
  CommonRow(SceneCommonType::CreditCard, "reward/views/Good");  // a scene view's template
  ExtendsRow(ExtendsSceneType::Announce, "");
  auto& m = Manager();
  struct Case {
    const char* name;
    std::function<void()> show;
    const char* why;
  };
  const std::vector<Case> cases{
      {"no view component", [&] { m.ShowView(SceneType::Slot, Listener("l")); }, "no view component"},
      {"no root canvas", [&] { m.ShowView(SceneType::ScratchCard, Listener("l")); }, "no canvas"},
      {"a path that does not load", [&] { m.ShowView(SceneType::Turntable, Listener("l")); },
       "does not load"},
      {"another family's component",
       [&] { EXPECT_EQ(m.ShowView(SceneCommonType::CreditCard, Listener("l"), -1), nullptr); },
       "no view component"},
      {"an empty path", [&] { m.ShowView(ExtendsSceneType::Announce, Listener("l")); }, "does not load"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    // Some reasons occur in two cases, so the check is for one more error than before and not for
    // a fixed total.
    const std::size_t errors = logs.Count(platform::LogType::Error, c.why);
    c.show();
    EXPECT_EQ(trace, Trace{"l " + fail});
    EXPECT_EQ(logs.Count(platform::LogType::Error, c.why), errors + 1);
  }
  // Lets any pending destruction finish, so that a discarded copy would no longer be counted among
  // the root's children.
  Step();
  EXPECT_EQ(uiRoot->childCount(), 0);
  EXPECT_EQ(m.GetViewCount(), 0);
  EXPECT_TRUE(m.viewOpenDateTime.empty());
  EXPECT_EQ(reward::AdModel::showBannerCount, 0);

  // Without the view root nothing is made either.
  SceneRow(SceneType::Settlement);
  // From here on uiRoot refers to a destroyed object, so the checks below use the manager's own
  // map instead of the root's children.
  platform::DestroyImmediate(&uiRoot->gameObject());
  trace.clear();
  m.ShowView(SceneType::Settlement, Listener("l"));
  EXPECT_EQ(trace, Trace{"l " + fail});
  EXPECT_EQ(logs.Count(platform::LogType::Error, "no view root"), 1u);
  EXPECT_TRUE(m.viewDic.empty());
}

// A pop-up whose template has members of the wrong kind opens all the same; each such member warns.
TEST_F(SDKUIManagerTest, APopupWithMembersOfTheWrongKindStillOpens) {
  // The root still has a Canvas and a QnView, without which the show would fail. Six members have
  // a wrong kind: tag, active, anchorMax and enabled on the root, name and rect on the child.
  assets.Write("reward/views/Odd.json", R"({"name": "OddView", "rect": true, "layer": "UI", "tag": 5,
      "active": "yes", "transform": {"anchorMin": [0, 0], "anchorMax": "all", "sizeDelta": [0, 0]},
      "components": [{"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera"}},
        {"type": "GraphicRaycaster"}, {"type": "QnView"}, {"type": "ViewProbe", "enabled": "on"}],
      "children": [{"name": ["Cover"], "rect": "yes", "components": [{"type": "Image"}]}]})");
  SceneRow(SceneType::PopupBox, "reward/views/Odd");
  auto& m = Manager();
  // Drops earlier lines so that the counts of exactly one warning per member cover this show
  // alone.
  logs.Clear();
  m.ShowView(SceneType::PopupBox, Listener("l"));
  platform::GameObject* view = m.GetView(SceneType::PopupBox);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->activeInHierarchy());
  EXPECT_EQ(view->name(), "OddView");
  EXPECT_EQ(view->transform().childCount(), 1);
  EXPECT_NE(std::find(trace.begin(), trace.end(), "show OddView"), trace.end());
  EXPECT_EQ(std::find(trace.begin(), trace.end(), "l " + fail), trace.end());
  for (const char* member : {"'tag'", "'active'", "'transform.anchorMax'", "'enabled'", "'name'", "'rect'"})
    EXPECT_EQ(logs.Count(platform::LogType::Warning, member), 1u) << member;
  EXPECT_EQ(logs.Count(platform::LogType::Error), 0u);
}

// Destroys its view when told that the view was made.
class DestroyingListener : public viewtest::RecordingListener {
 public:
  using RecordingListener::RecordingListener;
  void OnShow() override {
    RecordingListener::OnShow();
    platform::DestroyImmediate(&reward::SDKUIManager::Instance().UIRoot()->GetChild(0)->gameObject());
  }
};

// The manager must treat a view as absent once its object is destroyed, even if it was not asked
// to do so. Otherwise lookups would hand out dead objects and the order count would stay too high.
TEST_F(SDKUIManagerTest, AViewDestroyedElsewhereCountsAsAbsent) {
  SceneRow(SceneType::Slot);
  SceneRow(SceneType::PopupBox);
  ExtendsRow(ExtendsSceneType::BonusPool);
  auto& m = Manager();
  m.ShowView(SceneType::Slot, Listener("slot"));
  m.ShowView(ExtendsSceneType::BonusPool);
  ASSERT_EQ(m.GetViewCount(), 20);

  // Destroyed behind the manager's back: gone from every lookup and from the order count.
  platform::Destroy(m.GetView(SceneType::Slot));
  EXPECT_EQ(m.GetView(SceneType::Slot), nullptr);
  EXPECT_FALSE(m.IsShow(SceneType::Slot));
  EXPECT_EQ(m.GetViewCount(), 10);
  Step();
  m.ShowView(SceneType::PopupBox);
  // Only the extension view is left to count: 100 + 10.
  EXPECT_EQ(OrderOf(m.GetView(SceneType::PopupBox)), 110);
  // A new show makes a new view.
  trace.clear();
  m.ShowView(SceneType::Slot, Listener("slot"));
  EXPECT_NE(m.GetView(SceneType::Slot), nullptr);
  // The full order of a first show: the banner is held, the listener hears OnShow, the view is
  // enabled, and OnOpen comes last. OnShow on a replacement proves that the old entry was not
  // reused.
  EXPECT_EQ(trace, (Trace{"banner hide", "slot OnShow", "show GoodView", "slot OnOpen"}));

  // A scene load takes the extension view.
  engine.LoadScene([] {});
  Step();
  EXPECT_EQ(m.GetExtendsView(ExtendsSceneType::BonusPool), nullptr);
  EXPECT_FALSE(m.IsShow(ExtendsSceneType::BonusPool));
  // Zero covers the two scene views as well, which were also open before the load.
  EXPECT_EQ(m.GetViewCount(), 0);
}

// OnShow runs in the middle of ShowView, so the view may be gone when the listener returns. The
// show must then stop: the trace has neither "show GoodView" nor OnOpen, and neither map keeps an
// entry.
TEST_F(SDKUIManagerTest, AListenerThatDestroysTheNewViewLeavesNoEntry) {
  SceneRow(SceneType::Slot);
  auto& m = Manager();
  m.ShowView(SceneType::Slot, std::make_shared<DestroyingListener>(trace, "l"));
  EXPECT_EQ(m.GetView(SceneType::Slot), nullptr);
  EXPECT_TRUE(m.viewDic.empty());
  EXPECT_FALSE(m.viewOpenDateTime.count("Slot"));
  EXPECT_EQ(trace, (Trace{"banner hide", "l OnShow"}));
}

// Calls made on the view component must have the same effect as calls on the manager: IsShow turns
// false after Hide, and lookups return null after Destroy.
TEST_F(SDKUIManagerTest, BaseDestroyClearsTheLockAndHideGoesThroughTheManager) {
  SceneRow(SceneType::Slot);
  CommonRow(SceneCommonType::RateView);
  ExtendsRow(ExtendsSceneType::Question);
  auto& m = Manager();
  m.ShowView(SceneType::Slot, Listener("scene"));
  auto* scene = m.GetView(SceneType::Slot)->GetComponent<reward::QnView>();
  scene->Hide();
  EXPECT_FALSE(m.IsShow(SceneType::Slot));
  scene->isLockView = true;
  scene->Destroy();
  // Reading the component after Destroy() works because the object lives until the end of the
  // frame. A Step() before this line would leave the pointer dangling.
  EXPECT_FALSE(scene->isLockView);
  EXPECT_EQ(m.GetView(SceneType::Slot), nullptr);

  auto* common =
      m.ShowView(SceneCommonType::RateView, Listener("common"), -1)->GetComponent<reward::QnCommonView>();
  common->isLockView = true;
  common->Destroy();
  EXPECT_FALSE(common->isLockView);
  EXPECT_EQ(m.GetCommonView(SceneCommonType::RateView), nullptr);

  m.ShowView(ExtendsSceneType::Question, Listener("extension"));
  auto* extension = m.GetExtendsView(ExtendsSceneType::Question)->GetComponent<reward::QnExtendsView>();
  extension->Hide();
  EXPECT_FALSE(m.IsShow(ExtendsSceneType::Question));
  extension->isLockView = true;
  extension->Destroy();
  EXPECT_FALSE(extension->isLockView);
  EXPECT_EQ(m.GetExtendsView(ExtendsSceneType::Question), nullptr);
  for (const char* tag : {"scene", "common", "extension"}) {
    // One OnDestroy per tag shows that going through the component does not notify the listener
    // twice.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), std::string(tag) + " OnDestroy"), 1) << tag;
  }
}

// Three calls give two reports: the Loading view's cancel sends none. The page is "slot" for the
// scene view and the type's own name for the extension.
TEST_F(SDKUIManagerTest, PageReportsNameTheSceneOrTheExtension) {
  SceneRow(SceneType::Slot);
  SceneRow(SceneType::Loading);
  ExtendsRow(ExtendsSceneType::OldInvited);
  auto& m = Manager();
  m.ShowView(SceneType::Slot);
  m.ShowView(SceneType::Loading);
  m.ShowView(ExtendsSceneType::OldInvited);
  // Removes the lines from opening the three views, so that the comparison below covers reports
  // only.
  trace.clear();
  m.GetView(SceneType::Slot)->GetComponent<reward::QnView>()->ReportEvent_pageQuitClick();
  m.GetView(SceneType::Loading)->GetComponent<reward::QnView>()->ReportEvent_buttomClickCancel();
  auto* extension = m.GetExtendsView(ExtendsSceneType::OldInvited)->GetComponent<reward::QnExtendsView>();
  extension->ReportEvent_buttomClickCancel();
  const std::string page(reward::SDKReport::kPageKey);
  EXPECT_EQ(trace, (Trace{"report page_quit {\"" + page + "\":\"slot\"}",
                          "report button_click_cancel {\"" + page + "\":\"OldInvited\"}"}));
  EXPECT_TRUE(logs.Contains("report page_quit sent"));
}

// A second ShowLoading reuses the existing view, so the root has one child and "show" is traced
// once. The re-show still recomputes the order and counts the view itself: 1000 + 10 = 1010.
TEST_F(SDKUIManagerTest, TheLoadingOverlayIsOneSceneView) {
  WriteView("reward/views/QnLoadingView", "QnLoadingView", "QnLoadingView");
  SceneRow(SceneType::Loading, "reward/views/QnLoadingView", ShowType::Top);
  reward::QnSDKCommon::ShowLoading();
  reward::QnSDKCommon::ShowLoading();
  EXPECT_TRUE(Manager().IsShow(SceneType::Loading));
  EXPECT_EQ(uiRoot->childCount(), 1);
  EXPECT_EQ(OrderOf(Manager().GetView(SceneType::Loading)), 1010);
  reward::QnSDKCommon::HideLoading();
  EXPECT_FALSE(Manager().IsShow(SceneType::Loading));
  // The loading overlay never touches the banner.
  EXPECT_EQ(trace, (Trace{"show QnLoadingView", "hide QnLoadingView"}));
}

}  // namespace
