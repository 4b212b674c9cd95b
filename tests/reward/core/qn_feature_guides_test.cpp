/*
 * Drives the reward feature guides against a small fake screen and checks what a player would see
 * and what gets stored. The fixture writes short texts and tiny guide templates, then builds one
 * screen object carrying the five screen components. A test opens a guide through its ShowView,
 * clicks by invoking button events, lets delayed work run with Step, and reads back text, raised
 * canvases, hand position and the done flag. Settings, login, balance, ports and the click trace
 * are shared state that outlives a table case, so the loops reset what their next case depends on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/audio/button_custom.h"
#include "frame/locale/language_manager.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/base_mall_task_group_item.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/ports.h"
#include "reward/core/qn_guide_view_button_click.h"
#include "reward/core/qn_guide_view_daily_bonus.h"
#include "reward/core/qn_guide_view_demo_friends.h"
#include "reward/core/qn_guide_view_friend_rebate.h"
#include "reward/core/qn_guide_view_integral_wall.h"
#include "reward/core/qn_guide_view_new_wheel.h"
#include "reward/core/qn_guide_view_old_invited.h"
#include "reward/core/qn_guide_view_points_mall.h"
#include "reward/core/qn_guide_view_points_mall_new_user.h"
#include "reward/core/qn_scroll_rect_control.h"
#include "reward/core/user_score_info.h"
#include "views_fixture.h"

namespace {

using platform::Button;
using platform::Canvas;
using platform::GameObject;
using platform::GraphicRaycaster;
using platform::Transform;
using reward::SceneCommonType;
using viewtest::Trace;

// Small screens: the guides' view of them, with rows recorded and made under the list parent.
class FriendScreen : public platform::Component, public reward::QnFriendRebateScreen {
 public:
  // The row is recorded even when no list parent is set, so tests of the data need no list. When
  // there is a parent, the new child is what the item count in the step trace sees: one row
  // already in the list plus three samples gives "items 4".
  void AddFriendItem(const reward::InvitedAdRebates& info) override {
    rows.push_back(info);
    if (Transform* parent = ItemP.Get()) GameObject::Create(info.userId, parent, true);
  }
  std::vector<reward::InvitedAdRebates> rows;
};
class OldInvitedScreen : public platform::Component, public reward::QnOldInvitedScreen {
 public:
  // Records without making an object, because the old-invited tests look at the row data and not
  // at children under a list.
  void AddFriendItem(const reward::OldInvitedAdRebates& info) override { rows.push_back(info); }
  std::vector<reward::OldInvitedAdRebates> rows;
};
// This screen and the two after it add nothing of their own: the guides read their inherited
// fields, which BuildScreen fills in.
class WheelScreen : public platform::Component, public reward::QnNewWheelScreen {};
class WallScreen : public platform::Component, public reward::QnIntegralWallScreen {};
class MallScreen : public platform::Component, public reward::QnPointsMallScreen {};

// Every test starts with the fake templates registered and a fresh screen at canvas order 40. The
// raw pointers at the end belong to the current screen object and are replaced together by
// BuildScreen, so a pointer copied into a local before that call must not be used after it.
class FeatureGuidesTest : public viewtest::ViewsTest {
 protected:
  FeatureGuidesTest() {
    // Short texts, so a recorded step shows which one it chose; the old-invited patterns show
    // their arguments.
    std::string rows;
    // Appends one JSON object to rows, with a comma before all but the first. Nothing is escaped,
    // so a text with a double quote or a backslash would break the whole language table.
    auto text = [&rows](std::string_view key, std::string_view english) {
      rows += std::string(rows.empty() ? "" : ", ") + R"({"key": ")" + std::string(key) +
              R"(", "english": ")" + std::string(english) + R"("})";
    };
    const char* friendTexts[] = {"intro", "s1", "s2", "s3", "s4", "s5"};
    // The index pairs a text with its key, so the order of friendTexts must follow kTextKeys:
    // entry 0 is the introduction and entries 1 to 5 belong to the five steps that follow it.
    for (std::size_t i = 0; i < 6; ++i) text(reward::QnGuideView_FriendRebate::kTextKeys[i], friendTexts[i]);
    text(reward::QnGuideView_OldInvited::kTextKeys[0], "old intro");
    // The placeholders stand side by side so the result shows the arguments in sequence with
    // nothing between them. With symbol R$ and amount 2 the text becomes "earn ", a colour tag,
    // "R$", the formatted 2, the closing tag and " each".
    text(reward::QnGuideView_OldInvited::kTextKeys[1], "earn {0}{1}{2}{3} each");
    text(reward::QnGuideView_OldInvited::kTextKeys[2], "watch {0}{1}{2} ads");
    text(reward::QnGuideView_NewWheel::kStepTextKey, "spin");
    text(reward::QnGuideView_PointsMall::kTextKey, "mall");
    assets.Write(
        "locale/OvLanguages.json",
        R"({"SheetName": "OvLanguages", "WorksheetName": "OvLanguages", "dataArray": [)" + rows + "]}");
    // The reset follows the write so that the language manager starts over with this table already
    // in place.
    frame::LanguageManager::Reset();

    // The second argument is the scene type's own name, which lacks the Qn prefix for all but the
    // old-invited and new-wheel guides. The last argument says whether the template gets a
    // guideText reference; the tests read no text from the guides given false.
    WriteGuide("QnGuideView_FriendRebate", "GuideView_FriendRebate", true);
    WriteGuide("QnGuideView_OldInvited", "QnGuideView_OldInvited", true);
    WriteGuide("QnGuideView_NewWheel", "QnGuideView_NewWheel", true);
    WriteGuide("QnGuideView_IntegralWall", "GuideView_IntegralWall", false);
    WriteGuide("QnGuideView_PointsMall", "GuideView_PointsMall", true);
    WriteGuide("QnGuideView_PointsMall_NewUser", "GuideView_PointsMall_NewUser", false);
    WriteGuide("QnGuideView_DailyBonus", "GuideView_DailyBonus", false);
    WriteGuide("QnGuideView_ButtonClick", "GuideView_ButtonClick", false);
    // The registered path has to match the name WriteGuide used. GuideView_PointsMall, for
    // example, becomes "reward/common/QnGuideView_PointsMall" here, and its template was written
    // to that path plus ".json". A new guide needs an entry in both places.
    for (SceneCommonType type :
         {SceneCommonType::GuideView_FriendRebate, SceneCommonType::QnGuideView_OldInvited,
          SceneCommonType::QnGuideView_NewWheel, SceneCommonType::GuideView_IntegralWall,
          SceneCommonType::GuideView_PointsMall, SceneCommonType::GuideView_PointsMall_NewUser,
          SceneCommonType::GuideView_DailyBonus, SceneCommonType::GuideView_ButtonClick})
      CommonRow(type, "reward/common/" + ComponentOf(type));

    BuildScreen();
  }

  // One screen object carries all five screens, so they share its canvas; a new one replaces the
  // last.
  void BuildScreen() {
    // The first call comes from the constructor, when there is no screen yet. Later calls come
    // between table cases, so that destroyed parts or a canvas left raised by one case cannot leak
    // into the next.
    if (screen) platform::Destroy(*screen);
    // The list would otherwise keep pointers to buttons of the destroyed screen in front of the
    // new ones, and offerButtons[0] would be stale.
    offerButtons.clear();
    screen = GameObject::Create("Screen", uiRoot, true);
    screenCanvas = screen->AddComponent<Canvas>();
    // The orders expected throughout follow from this 40: the guide's canvas is at 41, a lifted
    // button at 42, other raised objects at 43, and the hand at 43 or 44. Changing it shifts all
    // those literals.
    screenCanvas->sortingOrder = 40;
    friends = screen->AddComponent<FriendScreen>();
    oldInvited = screen->AddComponent<OldInvitedScreen>();
    wheel = screen->AddComponent<WheelScreen>();
    wall = screen->AddComponent<WallScreen>();
    mall = screen->AddComponent<MallScreen>();

    // The scroll control sits one level below ListArea because the friend guide raises the
    // scroll's parent, not the scroll itself. The trace therefore expects "ListArea:43".
    GameObject* list = Child(screen, "ListArea");
    GameObject* scroll = Child(list, "Scroll");
    friends->ScrollRectControl = scroll->AddComponent<reward::QnScrollRectControl>();
    // Has its own list area, so that the sample-friends test can tell which scroll parent the
    // old-invited guide stored in showItem.
    oldInvited->ScrollRectControl =
        Child(Child(screen, "OldList"), "Scroll")->AddComponent<reward::QnScrollRectControl>();
    friends->ItemP = &Child(scroll, "ItemP")->transform();
    // Stands for a row the list already had. It makes clearing visible: the count goes from 4
    // (this row and three samples) to 0, which shows the guide empties the whole list and not just
    // its own samples.
    Child(friends->ItemP->gameObject(), "RealRow");
    // As with the list, the text is wrapped in a parent because the guide raises CountArea.
    // TodayTxt and CountDown need no wrapper, since they are raised themselves.
    friends->FriendCountTxt =
        Child(Child(screen, "CountArea"), "FriendCountTxt")->AddComponent<platform::Text>();
    friends->TodayTxt = Child(screen, "TodayTxt")->AddComponent<platform::Text>();
    friends->CountDown = Child(screen, "CountDown")->AddComponent<platform::Text>();
    invite = MakeButton<Button>("Invite");
    // Both screens share one invite button, so a press traced as "Invite" can come from either
    // guide's test. The two guides may only lift it at different times.
    friends->InvitedBtn = oldInvited->InvitedBtn = invite;
    oldInvited->FriendBtn = MakeButton<Button>("FriendBtn");
    wheel->playBtn = MakeButton<frame::ButtonCustom>("Play");

    GameObject* content = Child(screen, "Content");
    wall->GameItemContent = &content->transform();
    // A child placed ahead of the offers puts OfferA at index 1. The offer-wall test expects the
    // hand at OfferA's button, so a guide that simply took the first child would fail it.
    Child(content, "Fixed");
    for (const char* rowName : {"OfferA", "OfferB"}) {
      GameObject* row = Child(content, rowName);
      for (const char* part : {"Picture", "Title", "Progress"}) Child(row, part);
      // The button hangs under Task, the fourth child of its row, at the name the guide itself
      // publishes. One test destroys that Task parent to take the button away.
      offerButtons.push_back(
          Child(Child(row, "Task"), std::string(reward::QnGuideView_IntegralWall::kButtonPath)));
    }

    mall->cash = Child(Child(screen, "CashArea"), "Cash")->AddComponent<platform::Text>();
    slot = Child(screen, "Slot")->AddComponent<reward::BaseMallTaskGroupItem>();
    // With 3 the new-user mall guide accepts the slot; its test shows that 1 makes the guide close
    // again.
    slot->data.resetType = 3;
    mall->GroupItemList.push_back(slot);
    convert = MakeButton<Button>("Convert");
    mall->convertBtn = convert;
  }

  // Gives the component name behind a scene type, which is also the template's base name. Two
  // types already begin with Qn and pass through unchanged; for the others the prefix is added, so
  // GuideView_DailyBonus gives QnGuideView_DailyBonus. A new type whose name already has the
  // prefix must join the two cases.
  static std::string ComponentOf(SceneCommonType type) {
    switch (type) {
      case SceneCommonType::QnGuideView_OldInvited:
      case SceneCommonType::QnGuideView_NewWheel:
        return reward::ValueName(type);
      default:
        return "Qn" + reward::ValueName(type);
    }
  }

  // A guide template: cover bound to OnNextGuideClick, hand, text background with its text, close.
  void WriteGuide(const std::string& component, const std::string& sceneType, bool withText) {
    const std::string self = R"({"ref": "", "component": ")" + component + R"("})";
    // LockMask and guideHand refer to the same object here, as the fake template has no separate
    // mask. The closing brace is added later, after the optional guideText field.
    std::string fields =
        R"({"sceneType": ")" + sceneType +
        R"(", "guideHand": {"ref": "Hand"}, "guideTextBg": {"ref": "TextBg"}, "LockMask": {"ref": "Hand"})";
    if (withText) fields += R"(, "guideText": {"ref": "TextBg/Text"})";
    fields += "}";
    // The child names are part of the contract with the helpers: Press looks up "Cover" and
    // "Close" by name, and the two buttons call OnNextGuideClick and CloseView on the guide
    // component. Hand and TextBg are found through the references in the fields above.
    assets.Write(
        "reward/common/" + component + ".json", R"({"name": "QnGuideCanvas", "rect": true, "layer": "UI",
      "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "components": [{"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera"}}, {"type": "GraphicRaycaster"},
        {"type": ")" + component + R"(", "fields": )" +
                                                    fields + R"(}],
      "children": [
        {"name": "Cover", "rect": true, "components": [{"type": "Image"},
          {"type": "Button", "fields": {"onClick": [{"target": )" +
                                                    self + R"(, "method": "OnNextGuideClick"}]}}]},
        {"name": "Hand", "rect": true, "components": [{"type": "Image"}]},
        {"name": "TextBg", "rect": true, "children": [{"name": "Text", "rect": true, "components": [{"type": "Text"}]}]},
        {"name": "Close", "rect": true, "components": [{"type": "Image"},
          {"type": "Button", "fields": {"onClick": [{"target": )" +
                                                    self + R"(, "method": "CloseView"}]}}]}]})");
  }

  static GameObject* Child(GameObject* parent, const std::string& name) {
    return GameObject::Create(name, &parent->transform(), true);
  }
  static GameObject* Child(GameObject& parent, const std::string& name) { return Child(&parent, name); }
  // The listener stands for the button's own job, and it is added before any guide touches the
  // button. Tests can thus tell whether a lifted button still does that job, and how often. The
  // name is captured by value because the listener outlives this call.
  template <class B>
  B* MakeButton(const std::string& name) {
    GameObject* go = Child(screen, name);
    go->AddComponent<platform::Image>();
    B* b = go->AddComponent<B>();
    b->onClick.AddListener([this, name] { trace.push_back(name); });
    return b;
  }

  GameObject* View(SceneCommonType type) { return Manager().GetCommonView(type); }
  // Returns null both when the view is not open and when it lacks the component, so callers that
  // dereference the result at once must know that the guide is open.
  template <class G>
  G* Guide(SceneCommonType type) {
    GameObject* view = View(type);
    return view ? view->GetComponent<G>() : nullptr;
  }
  // Invokes the click event directly, without any hit testing, so it works whatever is drawn above
  // the button. It returns void because the ASSERT macros need that; a failed one leaves just this
  // helper, and the calling test goes on.
  void Press(SceneCommonType type, const std::string& name) {
    GameObject* view = View(type);
    ASSERT_NE(view, nullptr);
    Transform* t = view->transform().Find(name);
    ASSERT_NE(t, nullptr);
    t->gameObject().GetComponent<Button>()->onClick.Invoke();
  }
  void Tap(SceneCommonType type) { Press(type, "Cover"); }

  static int Flag(std::string_view key) {
    // The default -99 tells a key that was not stored from one stored as 0, so tests can state
    // that a guide wrote nothing at all.
    return platform::Settings::Current().GetInt(std::string(key), -99);
  }
  static void Login(const std::string& currency, const std::string& symbol = "$") {
    reward::LoginInfo info;
    info.accountDto.currency = currency;
    info.accountDto.symbol = symbol;
    reward::FrameConst::loginInfo = info;
  }
  // Creates a balance record, even for 0. That differs from having no record: the new-user mall
  // guide closes without one, while an item costing nothing is affordable at 0.
  static void Balance(double coin) {
    reward::QnAdRebateCoinInfo info;
    info.coin = coin;
    reward::UserScoreInfo::coinInfo = info;
  }
  static void OldInvitedConfig(std::int32_t needAdNum, double singleInviteAmount) {
    reward::OldInvitedConfig config;
    config.needAdNum = needAdNum;
    config.singleInviteAmount = singleInviteAmount;
    // The configuration is captured by value because the port calls the function long after this
    // helper has returned.
    reward::ports::OldInvitedCommonData.Set([config] { return std::optional(config); });
  }
  // Keeps two empty answers apart: nullopt means that there is no list at all, an empty vector
  // means a list without items. The new-user test runs both, and both must close the guide.
  static void NewUserItems(std::optional<std::vector<double>> amounts) {
    reward::ports::PointsMallNewUserWithdrawItems.Set(
        [amounts]() -> std::optional<std::vector<reward::WithdrawItems>> {
          if (!amounts) return std::nullopt;
          std::vector<reward::WithdrawItems> items;
          for (double a : *amounts) items.push_back(reward::WithdrawItems{a, 3});
          return items;
        });
  }

  // The screen's objects drawn above their parent canvas: "name:order", "r" when they take clicks.
  std::string Raised() const {
    // Walks depth first in child order and starts below the screen, so the screen's own canvas is
    // left out. Objects appear in creation order and not by sorting order, which is why the mall
    // test expects "Slot:43 Convert:42r". An empty string means that everything has been lowered
    // again.
    std::string out;
    std::function<void(const Transform&)> walk = [&](const Transform& t) {
      for (int i = 0; i < t.childCount(); ++i) {
        const GameObject& go = t.GetChild(i)->gameObject();
        if (auto* canvas = go.GetComponent<Canvas>()) {
          out += (out.empty() ? "" : " ") + go.name() + ":" + std::to_string(canvas->sortingOrder);
          if (go.GetComponent<GraphicRaycaster>()) out += "r";
        }
        walk(go.transform());
      }
    };
    walk(screen->transform());
    return out;
  }
  // The screens' button presses in the trace.
  Trace Presses() const {
    Trace out;
    for (const std::string& line : trace)
      if (line.rfind("report ", 0) != 0) out.push_back(line);
    return out;
  }
  // The hand: "-" while hidden, else its canvas order.
  static std::string Hand(GameObject* hand) {
    if (!hand || !hand->activeSelf()) return "-";
    auto* canvas = hand->GetComponent<Canvas>();
    // "on" marks a visible hand without a canvas of its own, which keeps that state distinct from
    // both hidden and raised.
    return canvas ? std::to_string(canvas->sortingOrder) : "on";
  }
  static bool SamePlace(GameObject* a, platform::Component* b) {
    // Compares world positions, since the hand and its target have different parents. Depth is
    // ignored and a small tolerance absorbs rounding from the canvas transforms.
    const platform::Vector3 p = a->transform().position(), q = b->transform().position();
    return std::abs(p.x - q.x) < 1e-3f && std::abs(p.y - q.y) < 1e-3f;
  }
  GameObject* screen = nullptr;
  Canvas* screenCanvas = nullptr;
  FriendScreen* friends = nullptr;
  OldInvitedScreen* oldInvited = nullptr;
  WheelScreen* wheel = nullptr;
  WallScreen* wall = nullptr;
  MallScreen* mall = nullptr;
  Button* invite = nullptr;
  Button* convert = nullptr;
  reward::BaseMallTaskGroupItem* slot = nullptr;
  std::vector<GameObject*> offerButtons;
};

TEST_F(FeatureGuidesTest, TheFriendRebateScriptWalksItsStepsAndEndsAtTheInviteButton) {
  // Moves the button away from where it was created, so the later position check cannot pass just
  // because the hand was left at its starting place.
  invite->transform().SetPosition({2, -3, 0});
  auto* guide = reward::QnGuideView_FriendRebate::ShowView(friends);
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(guide->GuideOrder(), 41);
  Transform& itemP = *friends->ItemP;
  // Puts everything a step can change into one line, so a mismatch shows the whole state of the
  // step. The text position is cut to a whole number to keep the line exact.
  auto state = [&] {
    return guide->guideText->text() + " | " + Raised() + " | items " + std::to_string(itemP.childCount()) +
           " | today " + std::to_string(friends->TodayTxt->gameObject().activeSelf()) + " countdown " +
           std::to_string(friends->CountDown->gameObject().activeSelf()) + " | text at " +
           std::to_string(static_cast<int>(guide->guideTextBg->anchoredPosition.y)) + " | hand " +
           Hand(guide->guideHand.Get());
  };
  Step(2);
  Trace recorded{state()};
  // Five taps lead from the introduction to the invite button; the sixth shows that the cover no
  // longer advances the guide. With the state before the first tap this makes seven entries, one
  // for each expected line.
  for (int tap = 0; tap < 6; ++tap) {
    Tap(SceneCommonType::GuideView_FriendRebate);
    Step();
    recorded.push_back(state());
  }
  const Trace expected = {
      "intro | ListArea:43 | items 4 | today 1 countdown 1 | text at 0 | hand -",
      "s1 | ListArea:43 | items 4 | today 1 countdown 1 | text at 0 | hand -",
      "s2 | CountArea:43 | items 0 | today 1 countdown 1 | text at 0 | hand -",
      "s3 | TodayTxt:43 | items 0 | today 1 countdown 1 | text at -230 | hand -",
      "s4 | CountDown:43 | items 0 | today 0 countdown 1 | text at -230 | hand -",
      "s5 | Invite:42r | items 0 | today 1 countdown 0 | text at 230 | hand 43",
      // A cover tap while the invite button waits changes nothing.
      "s5 | Invite:42r | items 0 | today 1 countdown 0 | text at 230 | hand 43",
  };
  EXPECT_EQ(recorded, expected);
  EXPECT_TRUE(SamePlace(guide->guideHand.Get(), invite));
  EXPECT_EQ(friends->rows.size(), 3u);
  // Reaching the last step is not enough to store the flag; that takes the click on the invite
  // button below.
  EXPECT_EQ(Flag(reward::QnGuideView_FriendRebate::kDoneKey), -99);

  // The invite button does its own job once and finishes the guide.
  trace.clear();
  invite->onClick.Invoke();
  Step(2);
  EXPECT_EQ(Presses(), Trace{"Invite"});
  EXPECT_EQ(Flag(reward::QnGuideView_FriendRebate::kDoneKey), 1);
  EXPECT_EQ(View(SceneCommonType::GuideView_FriendRebate), nullptr);
  // The button's added canvas has to go with the guide, or it would stay drawn above the rest of
  // the screen.
  EXPECT_EQ(Raised(), "");
  EXPECT_EQ(reward::QnGuideView_FriendRebate::ShowView(friends), nullptr);
}

TEST_F(FeatureGuidesTest, ClosingAGuideBeforeItsEndStoresNothing) {
  ASSERT_NE(reward::QnGuideView_FriendRebate::ShowView(friends), nullptr);
  Step();
  Tap(SceneCommonType::GuideView_FriendRebate);
  Tap(SceneCommonType::GuideView_FriendRebate);
  // Closes in the middle of the script, after two taps, while a part of the screen is raised. The
  // guide may then open again, because it had stored no flag.
  Press(SceneCommonType::GuideView_FriendRebate, "Close");
  Step(2);
  EXPECT_EQ(View(SceneCommonType::GuideView_FriendRebate), nullptr);
  EXPECT_EQ(Flag(reward::QnGuideView_FriendRebate::kDoneKey), -99);
  EXPECT_NE(reward::QnGuideView_FriendRebate::ShowView(friends), nullptr);
}

TEST_F(FeatureGuidesTest, EachGuideOpensOnlyUnderItsConditions) {
  struct Guide {
    const char* name;
    SceneCommonType type;
    std::string_view doneKey;  // empty: stores nothing
    std::function<void()> open;
  };
  // The order of this list is the column order of the opens strings, so inserting a guide means
  // inserting a letter at the same position in every condition.
  const std::vector<Guide> guides = {
      {"friend rebate", SceneCommonType::GuideView_FriendRebate, reward::QnGuideView_FriendRebate::kDoneKey,
       [&] { reward::QnGuideView_FriendRebate::ShowView(friends); }},
      {"old invited", SceneCommonType::QnGuideView_OldInvited, reward::QnGuideView_OldInvited::kDoneKey,
       [&] { reward::QnGuideView_OldInvited::ShowView(oldInvited); }},
      {"offer wall", SceneCommonType::GuideView_IntegralWall, reward::QnGuideView_IntegralWall::kDoneKey,
       [&] { reward::QnGuideView_IntegralWall::ShowView(wall); }},
      {"new wheel", SceneCommonType::QnGuideView_NewWheel, reward::QnGuideView_NewWheel::kDoneKey,
       [&] {
         // ShowView answers with a yes or no here, so the lambda also checks that the answer
         // agrees with whether the view exists.
         const bool opened = reward::QnGuideView_NewWheel::ShowView(wheel);
         EXPECT_EQ(opened, View(SceneCommonType::QnGuideView_NewWheel) != nullptr);
       }},
      {"points mall", SceneCommonType::GuideView_PointsMall, reward::QnGuideView_PointsMall::kDoneKey,
       [&] { reward::QnGuideView_PointsMall::ShowView(mall); }},
      {"new-user mall", SceneCommonType::GuideView_PointsMall_NewUser,
       reward::QnGuideView_PointsMall_NewUser::kDoneKey,
       [&] { reward::QnGuideView_PointsMall_NewUser::ShowView(mall); }},
      // The pop-up passes its own canvas order + 1.
      {"daily bonus", SceneCommonType::GuideView_DailyBonus, reward::QnGuideView_DailyBonus::kDoneKey,
       [&] { reward::QnGuideView_DailyBonus::ShowView(screenCanvas->sortingOrder + 1); }},
      {"button", SceneCommonType::GuideView_ButtonClick, "",
       [&] { reward::QnGuideView_ButtonClick::ShowView(invite, true); }},
  };
  struct Condition {
    const char* name;
    std::function<void()> apply;
    // Which guides open, in the order above.
    std::string opens;
  };
  // Each letter answers for one guide. "nnnnnnyn" for canvas order 0 says that just the daily
  // bonus opens, since it is handed 0 + 1 = 1 instead of reading a screen's canvas. With the done
  // flag at 1 just the button guide opens, as it has no key. A balance of 0.01 stops the wheel's
  // guide alone, and an empty slot list stops both mall guides.
  const std::vector<Condition> conditions = {
      {"first visit", [] {}, "yyyyyyyy"},
      {"done flag 1",
       [&] {
         for (const Guide& g : guides)
           if (!g.doneKey.empty()) platform::Settings::Current().SetInt(std::string(g.doneKey), 1);
       },
       "nnnnnnny"},
      {"done flag 2 counts as not done",
       [&] {
         for (const Guide& g : guides)
           if (!g.doneKey.empty()) platform::Settings::Current().SetInt(std::string(g.doneKey), 2);
       },
       "yyyyyyyy"},
      {"screen canvas order 0", [&] { screenCanvas->sortingOrder = 0; }, "nnnnnnyn"},
      {"a reward balance", [] { Balance(0.01); }, "yyynyyyy"},
      {"a zero balance", [] { Balance(0); }, "yyyyyyyy"},
      {"no item slots", [&] { mall->GroupItemList.clear(); }, "yyyynnyy"},
  };
  for (const Condition& c : conditions) {
    // Puts back the starting state before each condition is applied. Without it a stored flag, the
    // canvas order 0 or the emptied slot list would decide the results of the conditions that
    // follow.
    for (const Guide& g : guides) platform::Settings::Current().DeleteKey(std::string(g.doneKey));
    screenCanvas->sortingOrder = 40;
    reward::UserScoreInfo::coinInfo.reset();
    mall->GroupItemList = {slot};
    c.apply();
    for (std::size_t i = 0; i < guides.size(); ++i) {
      const Guide& g = guides[i];
      SCOPED_TRACE(std::string(c.name) + ": " + g.name);
      g.open();
      // Checked before any Step, so this covers opening alone. The new-user mall guide counts as
      // open here even without a balance record, although it closes by itself shortly afterwards.
      GameObject* view = View(g.type);
      EXPECT_EQ(view != nullptr, c.opens[i] == 'y');
      if (view) {
        EXPECT_EQ(OrderOf(view), screenCanvas->sortingOrder + 1);
      }
      // One guide must be gone before the next opens, since several of them work on the same
      // button or screen. The steps let the removal finish.
      Manager().DestroyView(g.type);
      Step(2);
    }
  }
}

TEST_F(FeatureGuidesTest, SampleFriendsCarryTheAccountCurrencysValues) {
  // An empty currency means that nobody is logged in, which gives the same values as USD. The
  // lower-case "brl" shows that the code is matched without regard to case.
  struct Case {
    std::optional<std::string> currency;
    double money[3];
  };
  const Case cases[] = {
      {"IDR", {300000, 150000, 150000}}, {"brl", {100, 50, 50}},          {"THB", {600, 300, 300}},
      {"RUB", {2000, 1000, 1000}},       {"NGN", {8000, 4000, 4000}},     {"USD", {200, 100, 100}},
      {"PHP", {200, 100, 100}},          {std::nullopt, {200, 100, 100}},
  };
  // The counts stay the same for every currency; just the money differs. For IDR, for instance,
  // the first friend has num 200 and coin 300000.
  const int nums[3] = {200, 100, 100};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currency.value_or("no login"));
    // Clears the login left by the previous case, so the last case really runs without one. The
    // rows are cleared for the same reason: the screen is kept, and a second case would otherwise
    // see six rows instead of three.
    reward::FrameConst::loginInfo.reset();
    if (c.currency) Login(*c.currency);
    friends->rows.clear();
    oldInvited->rows.clear();
    ASSERT_NE(reward::QnGuideView_FriendRebate::ShowView(friends), nullptr);
    auto* old = reward::QnGuideView_OldInvited::ShowView(oldInvited);
    ASSERT_NE(old, nullptr);
    Step();
    EXPECT_TRUE(oldInvited->rows.empty());  // nothing in the guide calls it
    // Called by hand to show that the old-invited samples carry the same ids, counts and amounts
    // as the friend-rebate ones.
    old->AddUser();
    ASSERT_EQ(friends->rows.size(), 3u);
    ASSERT_EQ(oldInvited->rows.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(friends->rows[i].userId,
                std::string(reward::QnGuideViewDemoFriends::kUserIdPrefix) + std::to_string(i));
      EXPECT_EQ(friends->rows[i].num, nums[i]);
      EXPECT_EQ(friends->rows[i].coin, c.money[i]);
      EXPECT_EQ(oldInvited->rows[i].userId, friends->rows[i].userId);
      EXPECT_EQ(oldInvited->rows[i].num, nums[i]);
      EXPECT_EQ(oldInvited->rows[i].amount, c.money[i]);
    }
    // The guide stores the scroll's parent, here OldList. The missing canvas on it shows that
    // storing the object does not raise it.
    EXPECT_EQ(old->showItem.Get(), &oldInvited->ScrollRectControl->transform().parent()->gameObject());
    EXPECT_EQ(old->showItem->GetComponent<Canvas>(), nullptr);  // set, not raised
    Manager().DestroyView(SceneCommonType::GuideView_FriendRebate);
    Manager().DestroyView(SceneCommonType::QnGuideView_OldInvited);
    Step(2);
  }
}

TEST_F(FeatureGuidesTest, TheOldInvitedGuideShowsTheRewardAtTheInviteButtonThenTheAdsAtTheFriendButton) {
  Login("BRL", "R$");
  // The two numbers feed different steps: the amount 2 appears in the text at the invite button,
  // the 5 in the text at the friend button.
  OldInvitedConfig(5, 2);
  auto* guide = reward::QnGuideView_OldInvited::ShowView(oldInvited);
  ASSERT_NE(guide, nullptr);
  Step(2);
  EXPECT_EQ(guide->guideText->text(), "old intro");
  EXPECT_EQ(Hand(guide->guideHand.Get()), "-");
  Step(8);  // the delayed layout call keeps the guide
  ASSERT_NE(View(SceneCommonType::QnGuideView_OldInvited), nullptr);

  Tap(SceneCommonType::QnGuideView_OldInvited);
  // The amount goes through the same formatter as in the guide, so the test does not fix the
  // number of decimals itself.
  const std::string money = reward::DoubleExtensions::ToCurrencyString(2, true);
  EXPECT_EQ(guide->guideText->text(), "earn <color=#FFD23F>R$" + money + "</color> each");
  EXPECT_EQ(guide->guideTextBg->anchoredPosition.y, 230);
  EXPECT_EQ(Raised(), "Invite:42r");
  EXPECT_EQ(Hand(guide->guideHand.Get()), "43");
  EXPECT_TRUE(SamePlace(guide->guideHand.Get(), invite));
  Tap(SceneCommonType::QnGuideView_OldInvited);  // ignored while the button waits
  // The index stays at 0 because a waiting button blocks the cover; just the button's click moves
  // the guide on.
  EXPECT_EQ(guide->guideIndex, 0);

  trace.clear();
  invite->onClick.Invoke();
  EXPECT_EQ(Presses(), Trace{"Invite"});
  // The change is checked without a Step in between, so the click itself must lower the invite
  // button, raise the friend button and move the hand. If the lowering were missing, Raised would
  // list both.
  EXPECT_EQ(guide->guideText->text(), "watch <color=#FFD23F>5</color> ads");
  EXPECT_EQ(guide->guideTextBg->anchoredPosition.y, -230);
  // No "r" here: the friend button is drawn above the guide but takes no clicks, so the next tap
  // on the cover ends the guide. This is why it sits at 43 like other shown objects and the hand
  // at 44.
  EXPECT_EQ(Raised(), "FriendBtn:43");
  EXPECT_EQ(Hand(guide->guideHand.Get()), "44");
  EXPECT_TRUE(SamePlace(guide->guideHand.Get(), oldInvited->FriendBtn.Get()));
  EXPECT_EQ(Flag(reward::QnGuideView_OldInvited::kDoneKey), -99);

  Tap(SceneCommonType::QnGuideView_OldInvited);
  Step(2);
  EXPECT_EQ(Flag(reward::QnGuideView_OldInvited::kDoneKey), 1);
  EXPECT_EQ(View(SceneCommonType::QnGuideView_OldInvited), nullptr);
  EXPECT_EQ(Raised(), "");
}

TEST_F(FeatureGuidesTest, TheNewWheelGuideEndsAfterTheSpinButtonIsUsed) {
  ASSERT_TRUE(reward::QnGuideView_NewWheel::ShowView(wheel));
  auto* guide = Guide<reward::QnGuideView_NewWheel>(SceneCommonType::QnGuideView_NewWheel);
  ASSERT_NE(guide, nullptr);
  // Long enough for the delayed call to run. The hand is still hidden afterwards, so the tap
  // brings it out and not the delay.
  Step(10);
  EXPECT_EQ(Hand(guide->guideHand.Get()), "-");
  Tap(SceneCommonType::QnGuideView_NewWheel);
  EXPECT_EQ(guide->guideText->text(), "spin");
  EXPECT_EQ(guide->guideTextBg->anchoredPosition.y, 230);
  EXPECT_EQ(Raised(), "Play:42r");
  EXPECT_EQ(Hand(guide->guideHand.Get()), "43");
  Tap(SceneCommonType::QnGuideView_NewWheel);
  EXPECT_EQ(guide->guideIndex, 0);
  trace.clear();
  wheel->playBtn->onClick.Invoke();
  Step(2);
  // One entry proves that the button's own listener ran once while the guide also received the
  // click. A second entry would mean that the event had been run twice.
  EXPECT_EQ(Presses(), Trace{"Play"});
  EXPECT_EQ(Flag(reward::QnGuideView_NewWheel::kDoneKey), 1);
  EXPECT_EQ(View(SceneCommonType::QnGuideView_NewWheel), nullptr);
  EXPECT_EQ(Raised(), "");
  EXPECT_FALSE(reward::QnGuideView_NewWheel::ShowView(wheel));
}

TEST_F(FeatureGuidesTest, TheOfferWallGuidePointsAtTheOfferButtonAfterADelay) {
  auto* guide = reward::QnGuideView_IntegralWall::ShowView(wall);
  ASSERT_NE(guide, nullptr);
  Step(2);
  // The hand appears between the second and the tenth step, so this first check proves the delay
  // and the one after Step(8) its result.
  EXPECT_EQ(Hand(guide->guideHand.Get()), "-");
  Step(8);
  EXPECT_EQ(Hand(guide->guideHand.Get()), "43");
  // Expects the button of the first offer, OfferA; the button in OfferB must not be chosen.
  EXPECT_TRUE(SamePlace(guide->guideHand.Get(), &offerButtons[0]->transform()));
  EXPECT_EQ(Raised(), "");  // the button is not lifted
  Tap(SceneCommonType::GuideView_IntegralWall);
  Step(2);
  EXPECT_EQ(Flag(reward::QnGuideView_IntegralWall::kDoneKey), 1);
  EXPECT_EQ(View(SceneCommonType::GuideView_IntegralWall), nullptr);
}

TEST_F(FeatureGuidesTest, ThePointsMallGuideRaisesTheCashUntilTheFirstTap) {
  auto* guide = reward::QnGuideView_PointsMall::ShowView(mall);
  ASSERT_NE(guide, nullptr);
  Step(2);
  EXPECT_EQ(guide->guideText->text(), "mall");
  EXPECT_EQ(guide->guideTextBg->anchoredPosition.y, -100);
  // The text's parent is raised, with no raycaster, so the tap on the cover is what ends this
  // guide, in a single step.
  EXPECT_EQ(Raised(), "CashArea:43");
  EXPECT_EQ(Hand(guide->guideHand.Get()), "-");
  Tap(SceneCommonType::GuideView_PointsMall);
  Step(2);
  EXPECT_EQ(Raised(), "");
  EXPECT_EQ(Flag(reward::QnGuideView_PointsMall::kDoneKey), 1);
  EXPECT_EQ(View(SceneCommonType::GuideView_PointsMall), nullptr);
}

TEST_F(FeatureGuidesTest, TheNewUserMallGuideRunsOnlyForAnAffordableNewUserItem) {
  struct Case {
    const char* name;
    std::int32_t resetType;
    std::optional<std::vector<double>> amounts;
    std::optional<double> coin;
    bool runs;
  };
  // The first case has the balance exactly at the item's amount, 5 against 5, and runs although
  // the 100 item is out of reach; 6 against 5 does not. Each later case changes one condition of
  // the running one, so a failure names the rule that broke.
  const Case cases[] = {
      {"affordable", 3, std::vector<double>{5, 100}, 5, true},
      {"dearer than the balance", 3, std::vector<double>{6}, 5, false},
      {"not a new-user slot", 1, std::vector<double>{5}, 5, false},
      {"empty new-user list", 3, std::vector<double>{}, 5, false},
      {"no new-user list", 3, std::nullopt, 5, false},
      {"no balance record", 3, std::vector<double>{5}, std::nullopt, false},
  };
  convert->transform().SetPosition({-1, 4, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    slot->data.resetType = c.resetType;
    NewUserItems(c.amounts);
    reward::UserScoreInfo::coinInfo.reset();
    if (c.coin) Balance(*c.coin);
    // ShowView succeeds in every case. The conditions are judged afterwards, so a guide that
    // should not run opens first and must then close by itself, without raising anything or
    // storing its flag.
    auto* guide = reward::QnGuideView_PointsMall_NewUser::ShowView(mall);
    ASSERT_NE(guide, nullptr);
    Step(2);
    if (!c.runs) {
      EXPECT_EQ(View(SceneCommonType::GuideView_PointsMall_NewUser), nullptr);
      EXPECT_EQ(Raised(), "");
      EXPECT_EQ(Flag(reward::QnGuideView_PointsMall_NewUser::kDoneKey), -99);
      continue;
    }
    EXPECT_EQ(Raised(), "Slot:43 Convert:42r");
    // The hand starts at 43 and moves to 44 over the convert button after the delay. Its place is
    // compared just after that move.
    EXPECT_EQ(Hand(guide->guideHand.Get()), "43");
    Step(8);
    EXPECT_EQ(Hand(guide->guideHand.Get()), "44");
    EXPECT_TRUE(SamePlace(guide->guideHand.Get(), convert));
    Tap(SceneCommonType::GuideView_PointsMall_NewUser);  // only the button ends it
    ASSERT_NE(View(SceneCommonType::GuideView_PointsMall_NewUser), nullptr);
    trace.clear();
    convert->onClick.Invoke();
    Step(2);
    EXPECT_EQ(Presses(), Trace{"Convert"});
    EXPECT_EQ(Raised(), "");
    EXPECT_EQ(Flag(reward::QnGuideView_PointsMall_NewUser::kDoneKey), 1);
    EXPECT_EQ(View(SceneCommonType::GuideView_PointsMall_NewUser), nullptr);
    // The first case stores the flag, and with it left in place ShowView would refuse to open for
    // the cases that follow.
    platform::Settings::Current().DeleteKey(std::string(reward::QnGuideView_PointsMall_NewUser::kDoneKey));
  }
}

// A screen may close its guide before the lifted button is used: the button still does its own
// job, is lowered and gets its event back, and the dead guide stores nothing.
TEST_F(FeatureGuidesTest, AGuideDestroyedBeforeTheLiftedClickLeavesTheButtonWhole) {
  // lift opens a guide, brings it to the step where a button is lifted, and returns that button.
  // It has to stop before the button is clicked, since that click would finish the guide normally.
  struct Case {
    const char* name;
    SceneCommonType type;
    std::string_view doneKey;
    std::function<Button*()> lift;
  };
  const Case cases[] = {
      {"friend rebate", SceneCommonType::GuideView_FriendRebate, reward::QnGuideView_FriendRebate::kDoneKey,
       [&] {
         reward::QnGuideView_FriendRebate::ShowView(friends);
         Step();
         // Five taps are the whole script up to the invite button, as in the step trace of the
         // friend-rebate test.
         for (int i = 0; i < 5; ++i) Tap(SceneCommonType::GuideView_FriendRebate);
         return invite;
       }},
      {"old invited", SceneCommonType::QnGuideView_OldInvited, reward::QnGuideView_OldInvited::kDoneKey,
       [&] {
         OldInvitedConfig(5, 2);
         reward::QnGuideView_OldInvited::ShowView(oldInvited);
         Step();
         Tap(SceneCommonType::QnGuideView_OldInvited);
         return invite;
       }},
      {"new wheel", SceneCommonType::QnGuideView_NewWheel, reward::QnGuideView_NewWheel::kDoneKey,
       [&] {
         reward::QnGuideView_NewWheel::ShowView(wheel);
         Step();
         Tap(SceneCommonType::QnGuideView_NewWheel);
         return static_cast<Button*>(wheel->playBtn.Get());
       }},
      {"new-user mall", SceneCommonType::GuideView_PointsMall_NewUser,
       reward::QnGuideView_PointsMall_NewUser::kDoneKey,
       [&] {
         // Both are needed to keep the guide running: an item of 1 and a balance of 1, which just
         // suffices. This guide lifts its button without a tap.
         NewUserItems(std::vector<double>{1});
         Balance(1);
         reward::QnGuideView_PointsMall_NewUser::ShowView(mall);
         Step();
         return convert;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Button* button = c.lift();
    // Confirms that the button really is lifted; otherwise the checks after the click would pass
    // without testing anything.
    ASSERT_NE(button->gameObject().GetComponent<GraphicRaycaster>(), nullptr);
    Manager().DestroyView(c.type);
    Step(2);
    ASSERT_EQ(View(c.type), nullptr);
    trace.clear();
    button->onClick.Invoke();
    Step(2);
    // The first click comes while the guide is already gone. It must reach the button's own
    // listener once and also undo the lifting, as the missing canvas and raycaster show.
    EXPECT_EQ(Presses(), Trace{button->gameObject().name()});
    EXPECT_EQ(button->gameObject().GetComponent<Canvas>(), nullptr);
    EXPECT_EQ(button->gameObject().GetComponent<GraphicRaycaster>(), nullptr);
    EXPECT_EQ(Flag(c.doneKey), -99);
    button->onClick.Invoke();
    // The second click adds exactly one more entry, which shows that the original event is back in
    // place and was not doubled.
    EXPECT_EQ(Presses().size(), 2u);
    BuildScreen();
  }
}

// The explained screen, or a part a step needs, may go while a guide runs: the guide closes at its
// next step or delayed call, stores nothing and leaves nothing raised.
TEST_F(FeatureGuidesTest, AGuideWhoseScreenGoesClosesWithoutItsFlag) {
  struct Case {
    const char* name;
    SceneCommonType type;
    std::string_view doneKey;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"friend rebate, screen destroyed after two steps", SceneCommonType::GuideView_FriendRebate,
       reward::QnGuideView_FriendRebate::kDoneKey,
       [&] {
         reward::QnGuideView_FriendRebate::ShowView(friends);
         Step();
         Tap(SceneCommonType::GuideView_FriendRebate);
         Tap(SceneCommonType::GuideView_FriendRebate);
         // Destroys the component and not the object, so the canvas and its children remain and
         // Raised can still tell whether the guide lowered what it had raised.
         platform::Destroy(*friends);
         Step();
         Tap(SceneCommonType::GuideView_FriendRebate);
       }},
      {"friend rebate, today's text gone", SceneCommonType::GuideView_FriendRebate,
       reward::QnGuideView_FriendRebate::kDoneKey,
       [&] {
         reward::QnGuideView_FriendRebate::ShowView(friends);
         Step();
         Tap(SceneCommonType::GuideView_FriendRebate);
         Tap(SceneCommonType::GuideView_FriendRebate);
         // Taken away one tap before the step that shows it: two taps reach the count area, and
         // the third would raise this text. The guide has to close at that third tap.
         platform::Destroy(friends->TodayTxt->gameObject());
         Step();
         Tap(SceneCommonType::GuideView_FriendRebate);
       }},
      {"old invited, screen destroyed before the delayed call", SceneCommonType::QnGuideView_OldInvited,
       reward::QnGuideView_OldInvited::kDoneKey,
       [&] {
         reward::QnGuideView_OldInvited::ShowView(oldInvited);
         Step();
         platform::Destroy(*oldInvited);
         Step(10);
       }},
      {"old invited, no configuration", SceneCommonType::QnGuideView_OldInvited,
       reward::QnGuideView_OldInvited::kDoneKey,
       [&] {
         reward::QnGuideView_OldInvited::ShowView(oldInvited);
         Step();
         // The text at this step needs the configured amount. No case in this table provides a
         // configuration, and a call to OldInvitedConfig in one of them would change what this
         // case tests.
         Tap(SceneCommonType::QnGuideView_OldInvited);
       }},
      {"new wheel, screen destroyed before the delayed call", SceneCommonType::QnGuideView_NewWheel,
       reward::QnGuideView_NewWheel::kDoneKey,
       [&] {
         reward::QnGuideView_NewWheel::ShowView(wheel);
         Step();
         platform::Destroy(*wheel);
         Step(10);
       }},
      {"offer wall, the offer row without its task", SceneCommonType::GuideView_IntegralWall,
       reward::QnGuideView_IntegralWall::kDoneKey,
       [&] {
         reward::QnGuideView_IntegralWall::ShowView(wall);
         Step();
         // Removes the Task object that holds the first offer's button, so the delayed call finds
         // the row but no button. OfferB is intact, yet the guide closes instead of moving to it.
         platform::Destroy(offerButtons[0]->transform().parent()->gameObject());
         Step(10);
       }},
      {"new-user mall, convert button gone before the hand moves",
       SceneCommonType::GuideView_PointsMall_NewUser, reward::QnGuideView_PointsMall_NewUser::kDoneKey,
       [&] {
         NewUserItems(std::vector<double>{1});
         Balance(1);
         reward::QnGuideView_PointsMall_NewUser::ShowView(mall);
         Step();
         // The slot and the convert button are raised by then. The delayed move of the hand finds
         // its target gone, and the slot must be lowered as the guide closes, or Raised would
         // still list it.
         platform::Destroy(convert->gameObject());
         Step(10);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.run();
    Step(2);
    EXPECT_EQ(View(c.type), nullptr);
    EXPECT_EQ(Flag(c.doneKey), -99);
    EXPECT_EQ(Raised(), "");
    // The view should be gone already. Destroying it again keeps a failed case from leaving its
    // guide open for the next one.
    Manager().DestroyView(c.type);
    BuildScreen();
    Step();
  }
}

// The shipped templates: their references resolve, the cover moves the guide on and the close
// button ends it.
TEST_F(FeatureGuidesTest, TheShippedTemplatesWireTheirPartsAndButtons) {
  struct Case {
    SceneCommonType type;
    // open brings the guide up, parts checks its references and movedOn tells whether one tap on
    // the cover had the right effect for that guide.
    std::function<reward::QnGuideBaseView*()> open;
    std::function<bool()> parts;
    std::function<bool()> movedOn;
  };
  OldInvitedConfig(5, 2);
  // No balance opens the wheel's guide, and a new-user item for nothing is affordable.
  Balance(0);
  NewUserItems(std::vector<double>{0});
  // The effect of one tap depends on the guide. The friend guide moves to index 1, the old-invited
  // and wheel guides start waiting for a button, and the offer-wall and points-mall guides end,
  // which the default branch checks. The returned lambda takes the type by value because it is
  // called after stepGuide has returned.
  auto stepGuide = [this](SceneCommonType type) {
    return [this, type] {
      switch (type) {
        case SceneCommonType::GuideView_FriendRebate:
          return Guide<reward::QnGuideView_FriendRebate>(type)->guideIndex == 1;
        case SceneCommonType::QnGuideView_OldInvited:
          return Guide<reward::QnGuideView_OldInvited>(type)->isBreakClick;
        case SceneCommonType::QnGuideView_NewWheel:
          return Guide<reward::QnGuideView_NewWheel>(type)->isBreakClick;
        case SceneCommonType::GuideView_PointsMall_NewUser:
          return View(type) != nullptr;  // only its lifted button ends it
        default:
          return View(type) == nullptr;
      }
    };
  };
  const Case cases[] = {
      {SceneCommonType::GuideView_FriendRebate,
       [&] { return reward::QnGuideView_FriendRebate::ShowView(friends); },
       [&] {
         auto* g = Guide<reward::QnGuideView_FriendRebate>(SceneCommonType::GuideView_FriendRebate);
         return g->guideHand && g->guideTextBg && g->guideText;
       },
       stepGuide(SceneCommonType::GuideView_FriendRebate)},
      {SceneCommonType::QnGuideView_OldInvited,
       [&] { return reward::QnGuideView_OldInvited::ShowView(oldInvited); },
       [&] {
         auto* g = Guide<reward::QnGuideView_OldInvited>(SceneCommonType::QnGuideView_OldInvited);
         return g->guideHand && g->guideTextBg && g->guideText;
       },
       stepGuide(SceneCommonType::QnGuideView_OldInvited)},
      {SceneCommonType::QnGuideView_NewWheel,
       [&]() -> reward::QnGuideBaseView* {
         // The wheel's ShowView does not hand out the guide here, so the component is fetched from
         // the open view. The stated return type turns it into the common base pointer.
         reward::QnGuideView_NewWheel::ShowView(wheel);
         return Guide<reward::QnGuideView_NewWheel>(SceneCommonType::QnGuideView_NewWheel);
       },
       [&] {
         auto* g = Guide<reward::QnGuideView_NewWheel>(SceneCommonType::QnGuideView_NewWheel);
         return g->guideHand && g->guideTextBg && g->guideText;
       },
       stepGuide(SceneCommonType::QnGuideView_NewWheel)},
      {SceneCommonType::GuideView_IntegralWall,
       [&] { return reward::QnGuideView_IntegralWall::ShowView(wall); },
       [&] {
         return static_cast<bool>(
             Guide<reward::QnGuideView_IntegralWall>(SceneCommonType::GuideView_IntegralWall)->guideHand);
       },
       stepGuide(SceneCommonType::GuideView_IntegralWall)},
      {SceneCommonType::GuideView_PointsMall, [&] { return reward::QnGuideView_PointsMall::ShowView(mall); },
       [&] {
         auto* g = Guide<reward::QnGuideView_PointsMall>(SceneCommonType::GuideView_PointsMall);
         return g->guideHand && g->guideTextBg && g->guideText;
       },
       stepGuide(SceneCommonType::GuideView_PointsMall)},
      {SceneCommonType::GuideView_PointsMall_NewUser,
       [&] { return reward::QnGuideView_PointsMall_NewUser::ShowView(mall); },
       [&] {
         auto* g =
             Guide<reward::QnGuideView_PointsMall_NewUser>(SceneCommonType::GuideView_PointsMall_NewUser);
         return g->guideHand && g->guideTextBg;
       },
       stepGuide(SceneCommonType::GuideView_PointsMall_NewUser)},
  };
  for (const Case& c : cases) {
    const std::string path = "reward/common/" + ComponentOf(c.type) + ".json";
    SCOPED_TRACE(path);
    // Overwrites the fixture's fake template at the same path, so the registered rows stay valid.
    // A shipped template that cannot be read leaves an empty text and not the fake, which could
    // otherwise hide the problem.
    assets.Write(path, platform::Files::ReadText(viewtest::Shipped(path)).value_or(""));
  }
  // Comes after all writes and before the first guide opens, so that no template cached earlier is
  // used in place of a shipped one.
  platform::Resources::ClearCache();
  for (const Case& c : cases) {
    SCOPED_TRACE(ComponentOf(c.type));
    // Each guide is opened twice, once to tap the cover and once to press close, because either
    // action may end it. Both are found by name, so a shipped template has to keep the names
    // "Cover" and "Close".
    for (bool close : {false, true}) {
      reward::QnGuideBaseView* guide = c.open();
      ASSERT_NE(guide, nullptr);
      Step(2);
      EXPECT_EQ(guide->gameObject().name(), "QnGuideCanvas");
      EXPECT_TRUE(c.parts());
      if (close) {
        Press(c.type, "Close");
        Step(2);
        EXPECT_EQ(View(c.type), nullptr);
      } else {
        Tap(c.type);
        Step(2);
        EXPECT_TRUE(c.movedOn());
      }
      Manager().DestroyView(c.type);
      BuildScreen();
      Step(2);
      // These two guides finish on a single tap and store their flag, which would stop them from
      // opening for the close pass. The other guides in the table need more than one tap or a
      // button click, so they leave no flag behind.
      platform::Settings::Current().DeleteKey(std::string(reward::QnGuideView_PointsMall::kDoneKey));
      platform::Settings::Current().DeleteKey(std::string(reward::QnGuideView_IntegralWall::kDoneKey));
    }
  }
}

}  // namespace
