#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "frame/locale/language_manager.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/extensions/onlineshop/install.h"
#include "reward/extensions/onlineshop/online_shop_fixture.h"
#include "reward/extensions/onlineshop/qn_online_shop_entrance.h"
#include "reward/extensions/onlineshop/qn_online_shop_gift_selection_model.h"
#include "reward/extensions/onlineshop/qn_online_shop_gift_selection_view.h"
#include "reward/extensions/onlineshop/qn_online_shop_gift_task_model.h"

namespace {

using reward::ExtendsSceneType;
using reward::QnOnlineShopEntrance;
using reward::QnOnlineShopGiftTaskModel;

nlohmann::json Gift(int id) {
  return {{"id", id}, {"title", "Gift " + std::to_string(id)}, {"image", "cdn/gift_watch.png"}};
}
// A task is ready once current reaches levels: 3 of 3 and 5 of 3 light the red point, 2 of 3 does
// not. The taked flag does not alter that.
nlohmann::json Task(int current, int levels, int taked = 0) {
  return {{"gameCode", "invite"}, {"currentLevel", current}, {"levels", levels}, {"taked", taked}};
}

class OnlineShopEntranceTest : public shoptest::OnlineShopTest {
 protected:
  OnlineShopEntranceTest() {
    reward::onlineshop::Install();
    Switches({&reward::GameScenesMap::online_shop});
    ExtendsRow(ExtendsSceneType::OnlineShopGiftSelection,
               WriteView("reward/extends/Selection", "SelectionView", "QnExtendsView"));
    ExtendsRow(ExtendsSceneType::OnlineShopGiftTaskView,
               WriteView("reward/extends/Task", "TaskView", "QnExtendsView"));
    // The saved address is what the entrance fetches once the gift has been claimed. Without it
    // the receiver checks would find empty strings.
    backend->WithState([](standin::State& state) {
      state["online_shop"]["users"]["dev-1"]["address"] = {
          {"name", "Ann"}, {"phone", "555-0100"}, {"address", "1 Elm St"}};
    });
  }
  // An entrance on a button with its picture and red point, started and answered.
  QnOnlineShopEntrance* Make(const nlohmann::json& state) {
    // Scripted before the component exists, so that its first fetch is answered with this state.
    Script(shoptest::shop::kShopInfoPath, {{"code", 0}, {"data", state}});
    platform::GameObject* go = platform::GameObject::Create("OnlineShopEntrance", uiRoot, true);
    go->AddComponent<platform::Image>();
    go->AddComponent<platform::Button>();
    platform::GameObject* icon = platform::GameObject::Create("Icon", &go->transform(), true);
    platform::GameObject* point = platform::GameObject::Create("RedPoint", &go->transform(), true);
    auto* entrance = go->AddComponent<QnOnlineShopEntrance>();
    // The picture and the red point are linked before the first Step, because the component starts
    // in that frame. Settle then delivers the reply.
    entrance->icon = icon->AddComponent<platform::Image>();
    entrance->redPoint = point;
    Step();
    Settle();
    return entrance;
  }
  static bool Shown(const QnOnlineShopEntrance* e) { return e->gameObject().activeSelf(); }
  // The task model's flag follows the entrance: true once a running event has been accepted, false
  // when the event is over or the fetch failed.
  static bool Star() { return QnOnlineShopGiftTaskModel::Instance().isStar; }
  std::size_t Lists() const { return Requests(MainPath(shoptest::shop::kGoodsListPath)); }
  std::size_t States() const { return Requests(MainPath(shoptest::shop::kShopInfoPath)); }
  // Returns the JSON part of each report of one event, in trace order. The space after the event
  // name keeps a longer event name from matching.
  std::vector<std::string> Reports(const std::string& event) const {
    std::vector<std::string> out;
    for (const std::string& line : trace)
      if (line.rfind("report " + event + " ", 0) == 0) out.push_back(line.substr(8 + event.size()));
    return out;
  }
};

TEST_F(OnlineShopEntranceTest, TheEventStateDecidesWhatTheEntranceShowsAndStores) {
  struct Case {
    const char* name;
    nlohmann::json state;
    // Stored choice before the entrance starts: 0 for a fresh install, 1 when the selection screen
    // was already shown, otherwise the id of the chosen gift.
    int choiceBefore;
    bool shown;
    int choiceAfter;
    // Whether the entrance opens the selection screen by itself, seen as one request for the gift
    // list. That happens only with a stored 0 and a state without a gift.
    bool selectionAsked;
    bool redPoint;
    // Expected receiver name. It is filled only in the case with taked set to 1, where the
    // entrance also fetches the saved address.
    const char* receiver;
  };
  const nlohmann::json none = nlohmann::json::array();
  // In the first case the event is over, so gift 12 is not even stored and the choice stays 0. In
  // the reinstalled case the same gift with time left turns a stored 0 into 12, and the selection
  // screen is not offered again.
  const std::vector<Case> cases = {
      {"over", {{"leftTime", 0}, {"goods", Gift(12)}}, 0, false, 0, false, false, ""},
      {"first start", {{"leftTime", 600}, {"taskList", none}}, 0, true, 0, true, false, ""},
      {"shown before, nothing chosen", {{"leftTime", 600}}, 1, true, 1, false, false, ""},
      {"reinstalled after choosing", {{"leftTime", 600}, {"goods", Gift(12)}}, 0, true, 12, false, false, ""},
      {"chosen",
       {{"leftTime", 1}, {"goods", Gift(12)}, {"taskList", {Task(2, 3)}}},
       12,
       true,
       12,
       false,
       false,
       ""},
      {"a task is ready",
       {{"leftTime", 600}, {"goods", Gift(12)}, {"taskList", {Task(1, 3), Task(3, 3)}}},
       12,
       true,
       12,
       false,
       true,
       ""},
      {"a claimed task counts too",
       {{"leftTime", 600}, {"goods", Gift(12)}, {"taskList", {Task(5, 3, 1)}}},
       12,
       true,
       12,
       false,
       true,
       ""},
      {"claimed gift",
       {{"leftTime", 600}, {"goods", Gift(12)}, {"taked", 1}},
       12,
       true,
       12,
       false,
       false,
       "Ann"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The stored values are reached through static functions and outlive an entrance, so each case
    // has to set them anew.
    QnOnlineShopEntrance::SetOnlineShopGiftSelection(c.choiceBefore);
    QnOnlineShopEntrance::SetReceiverName("");
    backend->ClearRequests();
    trace.clear();
    // The first-start case leaves the selection screen open, and an open screen must not carry
    // over into the next case.
    Manager().DestroyView(ExtendsSceneType::OnlineShopGiftSelection);
    QnOnlineShopEntrance* entrance = Make(c.state);
    EXPECT_EQ(Shown(entrance), c.shown);
    EXPECT_EQ(Star(), c.shown);
    EXPECT_EQ(QnOnlineShopEntrance::OnlineShopGiftSelection(), c.choiceAfter);
    EXPECT_EQ(Lists(), c.selectionAsked ? 1u : 0u);
    EXPECT_EQ(QnOnlineShopEntrance::ReceiverName(), c.receiver);
    if (c.shown) {
      EXPECT_EQ(entrance->redPoint->activeSelf(), c.redPoint);
      // Comparing the whole vector also proves that the show was reported exactly once.
      EXPECT_EQ(
          Reports("online_shop_entrance"),
          std::vector<std::string>{std::string(R"({"action":"show","element":"entrance","goods_id":"",)") +
                                   R"("spare":"","value":")" + (c.redPoint ? "red_on" : "red_off") + "\"}"});
    } else {
      EXPECT_TRUE(Reports("online_shop_entrance").empty());
    }
    if (std::string(c.receiver) == "Ann") {
      EXPECT_EQ(QnOnlineShopEntrance::ReceiverPhoneNumber(), "555-0100");
      EXPECT_EQ(QnOnlineShopEntrance::ReceiverAddress(), "1 Elm St");
    }
    // Removed at once, so that no two entrances are alive when the next case runs.
    platform::DestroyImmediate(&entrance->gameObject());
  }
}

TEST_F(OnlineShopEntranceTest, TheCountdownHidesTheEntranceWhenTheEventTimeIsUsedUp) {
  for (int left : {1, 600}) {
    SCOPED_TRACE(left);
    QnOnlineShopEntrance* entrance = Make({{"leftTime", left}, {"goods", Gift(12)}});
    ASSERT_TRUE(Shown(entrance));
    // Start the count afresh, as a reply in this frame does.
    reward::QnOnlineShop shop;
    shop.leftTime = left;
    // A state without a gift could open the selection screen, so a gift is set to keep this test
    // to the countdown.
    shop.goods.emplace().id = 12;
    entrance->CheckEntrance(shop);
    // Drops the part of a second that the frames inside Make may have added, since the frame
    // counts below start from zero.
    entrance->_time = 0;
    // Counts 60 frames to a second. With one second left the entrance is still shown after 58
    // frames and hidden by frame 61; with 600 seconds the bounds are 35998 and 36001.
    const int frames = left * 60;
    Step(frames - 2);
    EXPECT_TRUE(Shown(entrance));
    Step(3);
    EXPECT_FALSE(Shown(entrance));
    platform::DestroyImmediate(&entrance->gameObject());
  }
}

TEST_F(OnlineShopEntranceTest, TheEntranceStaysHiddenWhileTheFetchRunsOrFails) {
  standin::FaultStep down;
  down.status = 500;
  // Set before Make, so the running event that Make scripts does not reach the entrance.
  backend->SetFault(MainPath(shoptest::shop::kShopInfoPath), down);
  QnOnlineShopEntrance* entrance = Make({{"leftTime", 600}});
  EXPECT_FALSE(Shown(entrance));
  EXPECT_FALSE(Star());
  backend->ClearFaults();

  // Destroyed before the reply: nothing is called on it.
  Script(shoptest::shop::kShopInfoPath, {{"code", 0}, {"data", {{"leftTime", 600}, {"goods", Gift(12)}}}});
  // Asks for the state again. The object is destroyed before Settle, so the reply finds its
  // entrance gone.
  entrance->FlushUI();
  platform::DestroyImmediate(&entrance->gameObject());
  // With no entrance alive, the static refresh has nothing to act on and must simply return.
  QnOnlineShopEntrance::FlushLive();
  Settle();
  // The scripted state has time left and a gift, so a reply handled by the dead entrance would
  // have turned this flag on.
  EXPECT_FALSE(Star());
}

TEST_F(OnlineShopEntranceTest, AClickOpensTheSelectionUntilAGiftIsChosen) {
  QnOnlineShopEntrance::SetOnlineShopGiftSelection(1);
  QnOnlineShopEntrance* entrance = Make({{"leftTime", 600}, {"goods", Gift(12)}, {"taskList", {Task(3, 3)}}});
  // Set again because the reply handled in Make carries gift 12. The click has to see 1, whatever
  // that reply stored.
  QnOnlineShopEntrance::SetOnlineShopGiftSelection(1);
  trace.clear();
  entrance->OnClick();
  Settle();
  EXPECT_EQ(Lists(), 1u);
  // A click that leads to the selection screen is not reported as an entrance click. The one
  // further down, with a gift chosen, is.
  EXPECT_TRUE(Reports("online_shop_entrance").empty());
  EXPECT_TRUE(Manager().IsShow(ExtendsSceneType::OnlineShopGiftSelection));

  Manager().DestroyView(ExtendsSceneType::OnlineShopGiftSelection);
  Step();
  QnOnlineShopEntrance::SetOnlineShopGiftSelection(12);
  // The backend needs the choice as well. With only the local value set, the fetched state would
  // have no gift and the task model would open the selection screen again.
  backend->WithState([](standin::State& state) { state["online_shop"]["users"]["dev-1"]["choice"] = 12; });
  const std::size_t before = States();
  entrance->OnClick();
  Settle();
  EXPECT_EQ(States(), before + 1);
  EXPECT_TRUE(Manager().IsShow(ExtendsSceneType::OnlineShopGiftTaskView));
  // The report carries the red point as it stood at the click. It is on because Make's state holds
  // a task at 3 of 3.
  EXPECT_EQ(Reports("online_shop_entrance"),
            std::vector<std::string>{
                R"({"action":"click","element":"entrance","goods_id":"","spare":"","value":"red_on"})"});
}

}  // namespace

namespace {

using reward::QnOnlineShopGiftSelectionView;

// A small selection screen: six cells of button, picture (hidden), number, name and loading marker.
std::string SelectionTemplate() {
  nlohmann::json cells = nlohmann::json::array();
  // The keys are the view's member names, and each ref is a path below the template's root, such
  // as Cell0/Icon.
  nlohmann::json fields = {{"sceneType", "OnlineShopGiftSelection"},
                           {"closeBtn", {{"ref", "Close"}, {"component", "Button"}}}};
  // Builds one child node. Only the pictures are created inactive, so finding one active later
  // shows that the view switched it on.
  auto rect = [](const std::string& name, nlohmann::json components, bool active = true) {
    return nlohmann::json{{"name", name}, {"rect", true}, {"active", active}, {"components", components}};
  };
  for (int i = 0; i < 6; ++i) {
    const std::string cell = "Cell" + std::to_string(i);
    nlohmann::json node = rect(cell, {{{"type", "Image"}}, {{"type", "Button"}}});
    node["children"] = {rect("Icon", {{{"type", "Image"}}}, false), rect("Num", {{{"type", "Text"}}}),
                        rect("Name", {{{"type", "Text"}}}), rect("Loading", {{{"type", "Image"}}})};
    cells.push_back(node);
    // Appending to a key that is not there yet creates the array. All five arrays grow once per
    // pass, so an index means the same cell in each of them.
    fields["buttons"].push_back({{"ref", cell}, {"component", "Button"}});
    fields["icons"].push_back({{"ref", cell + "/Icon"}, {"component", "Image"}});
    fields["scnts"].push_back({{"ref", cell + "/Num"}, {"component", "Text"}});
    fields["names"].push_back({{"ref", cell + "/Name"}, {"component", "Text"}});
    // Names no component, because the view holds the loading marker as a whole object and just
    // switches it on or off.
    fields["loads"].push_back({{"ref", cell + "/Loading"}});
  }
  cells.push_back(rect("Close", {{{"type", "Image"}}, {{"type", "Button"}}}));
  nlohmann::json root = {{"name", "GiftSelection"},
                         {"rect", true},
                         {"layer", "UI"},
                         {"components",
                          {{{"type", "Canvas"}, {"fields", {{"renderMode", "ScreenSpaceCamera"}}}},
                           {{"type", "GraphicRaycaster"}},
                           {{"type", "QnOnlineShopGiftSelectionView"}, {"fields", fields}}}},
                         {"children", cells}};
  return root.dump();
}

class OnlineShopSelectionTest : public OnlineShopEntranceTest {
 protected:
  OnlineShopSelectionTest() {
    assets.Write("reward/extends/GiftSelection.json", SelectionTemplate());
    // The base constructor has already registered a plain view for the selection scene. The rows
    // are emptied and both scenes added again, so that the template is the one that opens.
    extendsRows.clear();
    ExtendsRow(ExtendsSceneType::OnlineShopGiftSelection, "reward/extends/GiftSelection");
    ExtendsRow(ExtendsSceneType::OnlineShopGiftTaskView,
               WriteView("reward/extends/Task", "TaskView", "QnExtendsView"));
  }
  // Returns null when the screen did not open, so callers assert the pointer before using it.
  QnOnlineShopGiftSelectionView* Open() {
    reward::QnOnlineShopGiftSelectionModel::Instance().Show(nullptr);
    Settle();
    return View();
  }
  // Looks the screen up on each call. A pointer kept from before DestroyView must not be used
  // again.
  QnOnlineShopGiftSelectionView* View() {
    platform::GameObject* go = Manager().GetExtendsView(ExtendsSceneType::OnlineShopGiftSelection);
    return go ? go->GetComponent<QnOnlineShopGiftSelectionView>() : nullptr;
  }
  // Fires the button's event directly, without a pointer hit on the canvas. An index past the last
  // cell throws.
  static void Tap(QnOnlineShopGiftSelectionView* view, std::size_t cell) {
    view->buttons.at(cell)->onClick.Invoke();
  }
  std::size_t Choices() const { return Requests(MainPath(shoptest::shop::kChooseGoodsPath)); }
};

TEST_F(OnlineShopSelectionTest, TheScreenFillsOneCellPerGiftAndHidesTheRest) {
  for (std::size_t gifts : {6u, 4u}) {
    SCOPED_TRACE(gifts);
    // The model keeps a fetched list. Without this reset the second pass would show the six gifts
    // of the first.
    reward::QnOnlineShopGiftSelectionModel::Instance().commonData.reset();
    backend->WithState([gifts](standin::State& state) {
      nlohmann::json& list = state["online_shop"]["goods"];
      while (list.size() > gifts) list.erase(list.size() - 1);
    });
    trace.clear();
    QnOnlineShopEntrance::SetOnlineShopGiftSelection(0);
    QnOnlineShopGiftSelectionView* view = Open();
    ASSERT_TRUE(view);
    // Opening the screen is enough to turn a stored 0 into 1, before anything has been chosen.
    EXPECT_EQ(QnOnlineShopEntrance::OnlineShopGiftSelection(), 1);
    EXPECT_EQ(Reports("online_shop_gift"),
              std::vector<std::string>{
                  R"({"action":"show","element":"selection_page","goods_id":"","spare":"","value":""})"});
    // Takes the words from the language manager, so the check holds in whichever language is
    // active.
    const std::string suffix = " " + frame::LanguageManager::Ins().GetTextByKey("online_shop_chosen_by");
    const std::vector<std::string> titles = {"Earbuds", "Smart Watch", "Speaker", "Tablet"};
    for (std::size_t i = 0; i < 6; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(view->buttons[i]->gameObject().activeSelf(), i < gifts);
      // Cells without a gift only have to be hidden; their contents are not checked.
      if (i >= gifts) continue;
      // The number belongs to the cell's position and not to the gift in the reply: cell 0 shows
      // 532 in both passes.
      EXPECT_EQ(view->scnts[i]->text(), std::to_string(QnOnlineShopGiftSelectionView::nums[i]) + suffix);
      if (i < titles.size()) {
        EXPECT_EQ(view->names[i]->text(), titles[i]);
      }
      // The picture came from the stand-in: shown, its marker hidden.
      EXPECT_TRUE(view->icons[i]->sprite());
      EXPECT_TRUE(view->icons[i]->gameObject().activeSelf());
      EXPECT_FALSE(view->loads[i]->activeSelf());
    }
    Manager().DestroyView(ExtendsSceneType::OnlineShopGiftSelection);
    // Gives the destroyed screen a frame to go before the next pass opens a new one.
    Step();
  }
  EXPECT_EQ(QnOnlineShopGiftSelectionView::nums, (std::array<int, 6>{532, 367, 699, 106, 235, 164}));
}

TEST_F(OnlineShopSelectionTest, ACachedPictureShowsAtOnce) {
  QnOnlineShopGiftSelectionView* view = Open();
  // The active picture proves that the first download has finished, which the second opening
  // relies on.
  ASSERT_TRUE(view && view->icons[0]->gameObject().activeSelf());
  Manager().DestroyView(ExtendsSceneType::OnlineShopGiftSelection);
  Step();
  reward::QnOnlineShopGiftSelectionModel::Instance().Show(nullptr);
  // A single frame instead of Settle, so the test does not wait for a download. List and picture
  // both have to come from what is already held.
  Step();
  view = View();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->names[2]->text(), "Speaker");
  EXPECT_TRUE(view->icons[2]->gameObject().activeSelf());
  EXPECT_FALSE(view->loads[2]->activeSelf());
}

TEST_F(OnlineShopSelectionTest, AnAcceptedChoiceIsStoredAndLeadsToTheGiftTaskScreen) {
  // Needs to be alive here, because an accepted choice refreshes the entrance and that refresh is
  // counted below.
  QnOnlineShopEntrance* entrance = Make({{"leftTime", 600}});
  QnOnlineShopGiftSelectionView* view = Open();
  ASSERT_TRUE(view);
  // Refused: nothing changes.
  Script(shoptest::shop::kChooseGoodsPath, {{"code", 2}, {"msg", "sold out"}});
  Tap(view, 1);
  Settle();
  EXPECT_EQ(QnOnlineShopEntrance::OnlineShopGiftSelection(), 1);
  EXPECT_TRUE(Manager().IsShow(ExtendsSceneType::OnlineShopGiftSelection));

  // Clears the show report and whatever the refused tap wrote, so the check below expects just the
  // accepted click.
  trace.clear();
  const std::size_t states = States();
  Tap(view, 1);
  Settle();
  EXPECT_EQ(LastBody(shoptest::shop::kChooseGoodsPath), R"({"param":{"goodsId":12}})");
  EXPECT_EQ(QnOnlineShopEntrance::OnlineShopGiftSelection(), 12);
  EXPECT_EQ(Reports("online_shop_gift"),
            std::vector<std::string>{
                R"({"action":"click","element":"selection_page","goods_id":"12","spare":"","value":""})"});
  EXPECT_FALSE(Manager().IsShow(ExtendsSceneType::OnlineShopGiftSelection));
  EXPECT_TRUE(Manager().IsShow(ExtendsSceneType::OnlineShopGiftTaskView));
  // The entrance's refresh and the task model's show.
  EXPECT_EQ(States(), states + 2);
  EXPECT_TRUE(Shown(entrance));
}

TEST_F(OnlineShopSelectionTest, TwoQuickTapsRunTheWholeSequenceTwiceWithoutALiveEntrance) {
  QnOnlineShopGiftSelectionView* view = Open();
  ASSERT_TRUE(view);
  Tap(view, 0);
  // Tapped before the first reply is in, so the screen is still open and both taps count: two
  // choice requests and two click reports.
  Tap(view, 3);
  Settle();
  EXPECT_EQ(Choices(), 2u);
  EXPECT_EQ(Reports("online_shop_gift").size(), 3u);  // the show and two clicks
  EXPECT_FALSE(Manager().IsShow(ExtendsSceneType::OnlineShopGiftSelection));
  EXPECT_TRUE(Manager().IsShow(ExtendsSceneType::OnlineShopGiftTaskView));
  const int chosen = QnOnlineShopEntrance::OnlineShopGiftSelection();
  // Cell 0 is gift 11 and cell 3 is gift 14. The stored value depends on which reply was handled
  // last, so either id is accepted.
  EXPECT_TRUE(chosen == 11 || chosen == 14) << chosen;
}

}  // namespace
