// The two model bases and the extension gate over the real view manager.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/animation.h"
#include "platform/data/resources.h"
#include "reward/core/extends_view_model.h"
#include "reward/core/frame_const.h"
#include "reward/core/ports.h"
#include "reward/core/qn_extends_entrance.h"
#include "reward/core/qn_sdk_extends.h"
#include "reward/core/view_model.h"
#include "views_fixture.h"

namespace {

using reward::ExtendsSceneType;
using reward::SceneType;

// The smallest scene model that can run the base class. Its request finishes inside ReqStar, so a
// test can check the outcome as soon as Show or ShowView returns. Tests change its fields directly
// to play a reply or a loading state.
class SceneModel : public reward::ViewModel<SceneModel> {
 public:
  void ReqFinished(Action, Action) override {}
  // The contract of the reward scenes, with the pacing row given by the test.
  void ReqStar(Action success, Action fail) override {
    // Stored before anything else, because both ways out below end in a callback of the base
    // class.
    SetReqCallBack(std::move(success), std::move(fail));
    if (!IsTimeToShow()) {
      ReqFailCallback();
      return;
    }
    ShowView();
    ReqSuccessCallback();
  }
  void Show(std::shared_ptr<reward::SDKViewLifeListener> newListener) override {
    // BeginShow does the refusing. When it returns false the new listener has had its OnFail and
    // no request is started.
    if (BeginShow(sceneType, std::move(newListener))) ReqStar({}, {});
  }
  std::optional<std::string> GetSignCheckDay() const override { return signCheckDay; }
  bool isLoading() const override { return loading; }

  // Left empty, it is reported as an empty sign_check_day.
  std::optional<std::string> signCheckDay;
  bool loading = false;
};

class FeatureModel : public reward::extends::ViewModel<FeatureModel> {
 public:
  void ReqStar(Action success, Action) override {
    // Wrapped as std::string on purpose: commonData is read back with any_cast<std::string>, which
    // would throw for a stored char pointer. It is set before success runs, because success opens
    // the view.
    commonData = std::string("reply");
    // Called without a check, so a caller must pass a callable success; Show does.
    success();
  }
  void Show(std::shared_ptr<reward::SDKViewLifeListener> newListener) override {
    if (BeginShow(ExtendsSceneType::PointsMall, std::move(newListener))) ReqStar([this] { ShowView(); }, {});
  }
};

class ModelViewsTest : public viewtest::ViewsTest {
 protected:
  ModelViewsTest() {
    for (SceneType type : {SceneType::Slot, SceneType::FloatBox, SceneType::BubbleBox, SceneType::OfflineBox,
                           SceneType::PopupBox, SceneType::Loading})
      SceneRow(type);
    ExtendsRow(ExtendsSceneType::PointsMall);
    reward::LoginInfo login;
    // Slot and the points mall, which hangs on ad_rebate, are the two features switched on. The
    // refusal tests depend on the others staying at 0.
    login.configDto.gameScenesMap.Slot = 1;
    login.configDto.gameScenesMap.ad_rebate = 1;
    reward::FrameConst::loginInfo = login;
  }

  // The pacing row that caps the scene at `cap` plays a day.
  static reward::QnGameSceneConfig Capped(int cap) {
    reward::QnGameSceneConfig row;
    row.levelMaxPerDay = cap;
    return row;
  }
  // The trace without the banner's hold and release.
  std::vector<std::string> Seen() const {
    std::vector<std::string> seen;
    for (const std::string& line : trace)
      if (line.rfind("banner ", 0) != 0) seen.push_back(line);
    return seen;
  }
};

TEST_F(ModelViewsTest, AtTheDailyCapTheBoxesOpenNothingAndOtherScenesOpen) {
  struct Case {
    SceneType type;
    bool capped;
    bool opens;
  };
  const Case cases[] = {
      {SceneType::Slot, true, true},       {SceneType::Slot, false, true},
      {SceneType::FloatBox, true, false},  {SceneType::FloatBox, false, true},
      {SceneType::BubbleBox, true, false}, {SceneType::OfflineBox, true, false},
      {SceneType::PopupBox, true, false},
  };
  for (const Case& c : cases) {
    const std::string name = reward::ValueName(c.type);
    SCOPED_TRACE(name + (c.capped ? " capped" : ""));
    SceneModel model;
    model.sceneType = c.type;
    model.sceneConfig = Capped(3);
    // The cap is reached when the level equals levelMaxPerDay: level 3 of 3 keeps a box closed,
    // level 2 of 3 lets it open. Slot opens either way.
    model.SetCurrentLevel(c.capped ? 3 : 2);
    model.listener = Listener("m");
    trace.clear();
    model.ShowView();
    EXPECT_EQ(Manager().IsShow(c.type), c.opens);
    if (c.opens) {
      const std::string page = *reward::FrameConst::gameStaticMap().Find(c.type);
      // The order is part of the contract: the page report comes first, then OnShow, the view
      // itself, and OnOpen last.
      EXPECT_EQ(Seen(), (viewtest::Trace{"report page_show {\"page\":\"" + page + "\"}", "m OnShow",
                                         "show GoodView", "m OnOpen"}));
    } else {
      // The raw trace is used here, so a box at its cap must not touch the banner either.
      EXPECT_TRUE(trace.empty());
    }
    // The view manager lives on between rows while the model does not. An open Slot left here
    // would still count as shown in the next row.
    Manager().DestroyView(c.type);
  }
}

TEST_F(ModelViewsTest, APopupBoxAtItsCapShowsTheLimitToastOnlyWhileLoading) {
  // The shipped toast view is copied into the temporary assets, as the manager loads views from
  // there.
  assets.Write("reward/views/QnToastView.json",
               platform::Files::ReadText(viewtest::Shipped("reward/views/QnToastView.json")).value_or(""));
  SceneRow(SceneType::Toast, "reward/views/QnToastView", reward::ShowType::Top);
  // The quiet case runs first, so a toast left over from the loading case cannot be mistaken for a
  // new one.
  for (bool loading : {false, true}) {
    SCOPED_TRACE(loading ? "loading" : "not loading");
    SceneModel model;
    model.sceneType = SceneType::PopupBox;
    model.sceneConfig = Capped(3);
    model.SetCurrentLevel(3);
    model.loading = loading;
    model.ShowView();
    EXPECT_FALSE(Manager().IsShow(SceneType::PopupBox));
    EXPECT_EQ(Manager().IsShow(SceneType::Toast), loading);
  }
}

TEST_F(ModelViewsTest, ShowRefusesWhileTheSceneIsOffOrShown) {
  // Show is tested on the shared instance, and its scene type is changed halfway; the refusal has
  // to follow the type set at that moment.
  SceneModel& model = SceneModel::Instance();
  model.sceneType = SceneType::FloatBox;  // no switch for it
  model.Show(Listener("off"));
  EXPECT_EQ(trace, viewtest::Trace{"off OnFail " + std::string(SceneModel::kRefusedMessage)});
  EXPECT_FALSE(Manager().IsShow(SceneType::FloatBox));

  model.sceneType = SceneType::Slot;
  trace.clear();
  model.Show(Listener("first"));
  EXPECT_TRUE(Manager().IsShow(SceneType::Slot));
  EXPECT_TRUE(model.listener);

  trace.clear();
  model.Show(Listener("again"));
  model.Show(nullptr);
  // Two calls give one line: both are refused because Slot is already shown, and a null listener
  // is passed over without a call.
  EXPECT_EQ(trace, viewtest::Trace{"again OnFail " + std::string(SceneModel::kRefusedMessage)});
}

TEST_F(ModelViewsTest, TheSpinClickCarriesPageStatusAndSignInDay) {
  SceneModel model;
  model.sceneType = SceneType::Slot;
  // No pacing row is set yet, and the status is "2". With level 1 of 1 it becomes "3". The last
  // click, on Loading, sends nothing, so three clicks leave two reports.
  model.ReportEvent_spinClick();
  model.sceneConfig = Capped(1);
  model.SetCurrentLevel(1);
  model.signCheckDay = "4";
  model.ReportEvent_spinClick();
  model.sceneType = SceneType::Loading;
  model.ReportEvent_spinClick();
  EXPECT_EQ(trace,
            (viewtest::Trace{R"(report spin_click {"page":"slot","sign_check_day":"","status":"2"})",
                             R"(report spin_click {"page":"slot","sign_check_day":"4","status":"3"})"}));
}

TEST_F(ModelViewsTest, TheExtensionModelReportsThePageBeforeItsViewOpens) {
  FeatureModel& model = FeatureModel::Instance();
  model.Show(Listener("f"));
  EXPECT_TRUE(Manager().IsShow(ExtendsSceneType::PointsMall));
  EXPECT_EQ(std::any_cast<std::string>(model.commonData), "reply");
  // The page is the value name of the scene type here, where the mini games use the names of
  // gameStaticMap.
  EXPECT_EQ(Seen(), (viewtest::Trace{R"(report page_show {"page":"PointsMall"})", "f OnShow",
                                     "show GoodExtends", "f OnOpen"}));

  trace.clear();
  model.Show(Listener("shown"));
  EXPECT_EQ(trace, viewtest::Trace{"shown OnFail " + std::string(FeatureModel::kRefusedMessage)});
  reward::FrameConst::loginInfo->configDto.gameScenesMap.ad_rebate = 0;
  // With the view gone, the refusal that follows can come from the switch alone and not from a
  // view that is still open.
  Manager().DestroyView(ExtendsSceneType::PointsMall);
  trace.clear();
  model.Show(Listener("off"));
  model.Show(nullptr);
  EXPECT_EQ(trace, viewtest::Trace{"off OnFail " + std::string(FeatureModel::kRefusedMessage)});
  EXPECT_FALSE(Manager().IsShow(ExtendsSceneType::PointsMall));
}

TEST_F(ModelViewsTest, EveryLoadingCallShowsTheOneOverlay) {
  const std::vector<std::pair<void (*)(), void (*)()>> pairs = {
      {&reward::QnSDKExtends::ShowLoading, &reward::QnSDKExtends::HideLoading},
      {&SceneModel::ShowLoading, &SceneModel::HideLoading},
      {&FeatureModel::ShowLoading, &FeatureModel::HideLoading},
  };
  // Each pair hides what it showed before the next begins, so all three must reach the same
  // Loading scene for show and hide to match.
  for (const auto& [show, hide] : pairs) {
    show();
    EXPECT_TRUE(Manager().IsShow(SceneType::Loading));
    hide();
    EXPECT_FALSE(Manager().IsShow(SceneType::Loading));
  }
}

TEST_F(ModelViewsTest, AnEntranceFromATemplateNamesItsFeatureByValueName) {
  // The template carries the scene type as text, and the entrance must turn "PointsMall" into the
  // enumeration value while it is built.
  assets.Write("ui/PointsMallEntrance.json", R"({"name": "PointsMallEntrance", "rect": true,
    "components": [{"type": "Button"}, {"type": "QnExtendsEntrance", "fields": {"sceneType": "PointsMall"}}],
    "children": [{"name": "Light", "active": false, "components": [{"type": "Animation", "enabled": false}]},
                 {"name": "Tips", "active": false}]})");
  std::vector<std::function<void(const reward::QnInvitationAdWithdrawRecord&)>> asked;
  // Set before the entrance starts, because starting is when it asks for the withdraw records. The
  // reply is kept and given by hand below.
  reward::ports::GetWithdrawRecord.Set(
      [&](reward::QnWithdrawType, std::function<void(const reward::QnInvitationAdWithdrawRecord&)> finish) {
        asked.push_back(std::move(finish));
      });
  const platform::GameObject* tmpl = platform::Resources::LoadTemplate("ui/PointsMallEntrance");
  ASSERT_NE(tmpl, nullptr);
  platform::GameObject* go = platform::Instantiate(*tmpl, uiRoot);
  Step();
  auto* entrance = go->GetComponent<reward::QnExtendsEntrance>();
  ASSERT_NE(entrance, nullptr);
  EXPECT_EQ(entrance->sceneType, ExtendsSceneType::PointsMall);
  EXPECT_EQ(Seen(), viewtest::Trace{"report Points_Mall_entrance_show {}"});
  ASSERT_EQ(asked.size(), 1u);
  reward::QnInvitationAdWithdrawRecord paid;
  paid.beanList.resize(1);
  // Status 2 on the single record is what turns the marker on: Tips becomes active, and so do the
  // Light object and its animation.
  paid.beanList[0].transferStatus = 2;
  asked[0](paid);
  EXPECT_TRUE(go->transform().Find("Tips")->gameObject().activeSelf());
  auto* light = go->transform().Find("Light")->GetComponent<platform::Animation>();
  EXPECT_TRUE(light->enabled() && light->gameObject().activeSelf());
}

}  // namespace
