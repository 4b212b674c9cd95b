/*
 * Runs the offer wall and its banner frame by frame against a local backend and checks what they
 * draw, request and report. A scripted device answers app openings and advertisements at once and
 * keeps a list of what was opened. The fixture installs device, templates and switch before a test
 * opens the wall, after which the rows are reached by their index in the list. Device fields have
 * to be set before the call that reads them, the advertising id before the wall opens because the
 * first request carries it. The banner tests reuse this setup but build their banner object by
 * hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/locale/language_manager.h"
#include "platform/ui/graphic.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/qn_reward_view.h"
#include "reward/core/config_manager.h"
#include "reward/core/ports.h"
#include "reward/core/user_score_info.h"
#include "reward/extensions/extension_fixture.h"
#include "reward/extensions/tasks/install.h"
#include "reward/extensions/tasks/offer_wall_constants.h"
#include "reward/extensions/tasks/qn_banner_item.h"
#include "reward/extensions/tasks/qn_integral_wall_item.h"
#include "reward/extensions/tasks/qn_integral_wall_model.h"
#include "reward/extensions/tasks/qn_integral_wall_view.h"
#include "standin/offer_wall_endpoints.h"

namespace {

using reward::QnIntegralItem;
using reward::QnIntegralWallModel;
using reward::QnIntegralWallView;
using reward::QnOtherItem;

// The backend records and faults requests by their full path, while the client's constants lack
// the "/main" prefix, so it is joined on here once for counting and for faults.
const std::string kConfigPath = "/main" + std::string(reward::offerwall::kConfigPath);
const std::string kPointPath = "/main" + std::string(reward::offerwall::kPointTakePath);
const std::string kCoinPath = "/main" + std::string(reward::offerwall::kCoinTakePath);

// The device as the wall reaches it: advertising id, readiness, app openings and scripted ads.
class WallDevice : public viewtest::FakeDevice {
 public:
  using FakeDevice::FakeDevice;
  // The wall sends this id with its configuration request, and the backend's reply depends on it:
  // the default id gets a wall of points, "money-advertising-id" one with an amount to withdraw.
  std::optional<std::string> GetAdId() override { return adId; }
  bool IsOKSpinReady(const std::string&) override { return ready; }
  void OpenOKSpin(const std::string& placement) override { opened.push_back("okspin " + placement); }
  void OpenGame(const std::string& pkg, const std::string&, const std::string& link,
                bridge::TextAction done) override {
    // Recorded as package, a space, then the link, so a test can match both with one prefix.
    opened.push_back(pkg + " " + link);
    // The answer arrives before OpenGame returns. The click report is sent on this answer, so
    // without it the first test would find none in the trace.
    if (done) done("1");
  }
  void PlayAd(const std::string&, const std::string&, const std::string&, bridge::TextAction done) override {
    // Plays the whole script inside the call. By the time a button's Invoke returns, the
    // advertisement is over and only the claim's request may still be out.
    for (const std::string& event : adEvents) done(event);
  }
  std::string adId = "desktop-advertising-id";
  bool ready = true;
  // The default script is an advertisement watched to its end. Dropping "rewardFinish" turns it
  // into one closed early, which must not lead to a claim.
  std::vector<std::string> adEvents{"loadShow", "rewardFinish", "close"};
  std::vector<std::string> opened;
};

// Reads a file of the source tree whole. A file that can't be opened gives an empty string and no
// error, so a wrong path shows up only later, when the asset is used.
std::string SourceText(const std::string& rel) {
  std::ifstream in(bgtest::SourceDir() / rel);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class OfferWallTest : public exttest::ExtensionTest {
 protected:
  OfferWallTest() : ExtensionTest({standin::InstallOfferWallEndpoints}) {
    // The member initializer of wallDevice has already run when this body starts, so the pointer
    // is set. Tests keep changing the device through the same pointer after it is installed.
    bridge::PlatformUtil::SetInstance(wallDevice);
    reward::tasks::Install();
    // Without this switch Show refuses to open the wall, which the last wall test brings about by
    // switching everything off again.
    Switches({&reward::GameScenesMap::coin_wall});
    for (const char* name : {"QnIntegralWallView", "QnIntegralWallRuleView", "QnIntegralWallHomeView"})
      assets.Write(std::string("reward/extends/") + name + ".json",
                   SourceText(std::string("assets/reward/extends/") + name + ".json"));
    assets.Write("locale/OvLanguages.json", SourceText("assets/locale/OvLanguages.json"));
    frame::LanguageManager::Reset();
    ExtendsRow(reward::ExtendsSceneType::IntegralWall, "reward/extends/QnIntegralWallView");
    ExtendsRow(reward::ExtendsSceneType::IntegralWallRule, "reward/extends/QnIntegralWallRuleView");
  }

  QnIntegralWallModel& Model() { return QnIntegralWallModel::Instance(); }
  // Looks the screen up by object name on each call, with or without the suffix of an instantiated
  // template, and gives null if neither is found. Rows, Child and TaskButton use the result
  // unchecked, so they need an open wall.
  QnIntegralWallView* View() {
    platform::GameObject* go = platform::GameObject::Find("QnIntegralWallView(Clone)");
    if (!go) go = platform::GameObject::Find("QnIntegralWallView");
    return go ? go->GetComponent<QnIntegralWallView>() : nullptr;
  }
  QnIntegralWallView* Open() {
    Model().Show(std::shared_ptr<reward::SDKViewLifeListener>{});
    Settle();
    // The replies are in after Settle, but building the rows takes game time too: 0.3 s, which
    // StepSeconds turns into 19 frames.
    StepSeconds(0.3F);
    return View();
  }
  void StepSeconds(float seconds) {
    // The product is cut to a whole number and one frame is added, so the steps cover at least the
    // time asked for: 0.3 s gives 18 + 1 = 19 frames, 1.2 s gives 73.
    for (int i = 0; i < static_cast<int>(seconds * 60) + 1; ++i) {
      clockSeconds += 1.0 / 60;
      Step();
    }
  }
  // The list's children after the fixed one: "G" per offer row (shown) or "g" (hidden), "O" per
  // other-wall entry.
  std::string Rows() {
    std::string out;
    platform::Transform* content = View()->GameItemContent.Get();
    // Starts at 1 to pass over the fixed child. Letter k of the result, counted from 0, therefore
    // stands for Child(k + 1), as long as the list holds nothing but these two kinds of row.
    for (int i = 1; i < content->childCount(); ++i) {
      platform::GameObject& child = content->GetChild(i)->gameObject();
      if (child.name().find("GameItem") != std::string::npos)
        out += child.activeSelf() ? "G" : "g";
      else if (child.name().find("OKSpinItem") != std::string::npos)
        out += "O";
    }
    return out;
  }
  platform::GameObject* Child(int i) { return &View()->GameItemContent.Get()->GetChild(i)->gameObject(); }
  // The task row of an offer row's task, counting visible task rows.
  platform::Button* TaskButton(platform::GameObject* row, int task) {
    platform::Transform* content = row->GetComponent<reward::QnIntegralWallItem>()->task_content.Get();
    // The task rows follow the item's own fixed children, so task 0 sits at index kFixedChildren.
    // The offer must have that many task rows, since the result isn't checked.
    platform::Transform* taskRow = content->GetChild(reward::QnIntegralWallItem::kFixedChildren + task);
    return taskRow->Find("Button")->gameObject().GetComponent<platform::Button>();
  }
  std::string Label(platform::Button* button) {
    return button->transform().Find("Label")->gameObject().GetComponent<platform::Text>()->text();
  }
  void SetWall(const nlohmann::json& wall) {
    backend->WithState([&](standin::State& state) {
      state["offer_wall"]["wall"] = wall;
      state["offer_wall"]["devices"] = nlohmann::json::object();
    });
  }

  std::shared_ptr<WallDevice> wallDevice = std::make_shared<WallDevice>(trace);
  double clockSeconds = 0;
};

TEST_F(OfferWallTest, TheWallOpensWithTheSeededOffersAndOtherWalls) {
  QnIntegralWallView* view = Open();
  ASSERT_NE(view, nullptr);
  // Exactly one request: opening the wall must not fetch its configuration twice.
  ASSERT_EQ(Requests(kConfigPath), 1U);
  const auto body = nlohmann::json::parse(backend->RequestsTo(kConfigPath).front().body);
  EXPECT_EQ(body["param"]["adId"], "desktop-advertising-id");
  // Seed: the farm is weighted down past the puzzle (bubble, puzzle, farm, words), the web walls go
  // to positions 1 and 3, the server's OkSpin entry is dropped (no placement without the client
  // configuration), and the word hunt's only task is an invitation install, so its row hides.
  EXPECT_EQ(Rows(), "GOGOGg");
  // The default advertising id gets a wall without a money amount, so the withdraw part stays
  // hidden.
  EXPECT_FALSE(view->WithdrawObj.Get()->activeSelf());
  platform::GameObject* bubble = Child(1);
  // The three tasks of this offer stand at different stages, which the labels show. Other tests
  // rely on the order, above all on task 1 being ready to claim.
  EXPECT_EQ(Label(TaskButton(bubble, 0)), "Install");
  EXPECT_EQ(Label(TaskButton(bubble, 1)), "Claim");
  EXPECT_EQ(Label(TaskButton(bubble, 2)), "Go");
  // The invitation install of the puzzle makes no task row: one row for its level task.
  platform::Transform* puzzle = Child(3)->GetComponent<reward::QnIntegralWallItem>()->task_content.Get();
  EXPECT_EQ(puzzle->childCount(), reward::QnIntegralWallItem::kFixedChildren + 1);
  // Install opens the partner app with the deep link; its answer sends the click report.
  TaskButton(bubble, 0)->onClick.Invoke();
  ASSERT_EQ(wallDevice->opened.size(), 1U);
  // Compares only the beginning, through rfind at position 0. What follows "af_sub1=" is left
  // open, so the test doesn't depend on that value.
  EXPECT_EQ(
      wallDevice->opened[0].rfind("com.example.bubblepop https://bubblepop.onelink.me/Ab1c?af_sub1=", 0), 0U);
  bool clickReport = false;
  for (const auto& line : trace)
    clickReport = clickReport || line.rfind("report Integral_Wall_item_click", 0) == 0;
  EXPECT_TRUE(clickReport);
}

TEST_F(OfferWallTest, APointsClaimPaysAndTheRewardViewOpensEvenForNothing) {
  Open();
  // Minus one is no possible balance, so it tells "no change was announced" apart from a change to
  // 0.
  double balance = -1;
  reward::UserScoreInfo::balanceChanged.Add([&balance](double value, double) { balance = value; });
  platform::GameObject* bubble = Child(1);
  platform::Button* claim = TaskButton(bubble, 1);
  claim->onClick.Invoke();
  Settle();
  EXPECT_EQ(Requests(kPointPath), 1U);
  EXPECT_DOUBLE_EQ(reward::cashout::QnRewardView::rewardCoins, 800);
  EXPECT_DOUBLE_EQ(balance, 800);
  EXPECT_EQ(Label(claim), "Received");
  // A gain of 0 stores nothing and still shows the reward (the farm's claim comes after an ad).
  balance = -1;
  standin::FaultStep nothing;
  // The reply is a success that adds 0 but names a total of 5. Were that total stored, the event
  // would set balance to 5; it has to stay at -1.
  nothing.body = R"({"code":0,"data":{"addCoin":"0","coin":"5"}})";
  backend->SetFault(kPointPath, nothing);
  // Child 5 is the farm because the two web walls take places 2 and 4. Its claim runs behind an
  // advertisement, which the default script rewards.
  platform::Button* farm = TaskButton(Child(5), 0);
  farm->onClick.Invoke();
  Settle();
  // The count runs over the whole test: one request from the bubble's claim and one from this.
  EXPECT_EQ(Requests(kPointPath), 2U);
  EXPECT_DOUBLE_EQ(reward::cashout::QnRewardView::rewardCoins, 0);
  EXPECT_DOUBLE_EQ(balance, -1);
  EXPECT_EQ(Label(farm), "Received");
  // Every task of the farm is done now: its row hides.
  EXPECT_FALSE(Child(5)->activeSelf());
}

TEST_F(OfferWallTest, AFailedClaimFetchesTheWallAgainAndRebuildsInPlace) {
  Open();
  platform::GameObject* bubble = Child(1);
  struct Case {
    const char* name;
    standin::FaultStep fault;
  };
  // Arrives with HTTP status 200, so only the code in the body marks the failure. The other two
  // cases fail at the HTTP status and at a broken reply.
  standin::FaultStep refused;
  refused.status = 200;
  refused.body = R"({"code":7,"msg":"no"})";
  standin::FaultStep down;
  down.status = 500;
  standin::FaultStep cut;
  cut.malformed = true;
  // Starts at 1 from opening the wall and is raised in each case, so the expected counts are 2, 3
  // and 4: one fetch per failed claim, without repeats.
  std::size_t fetches = Requests(kConfigPath);
  for (const Case& c : {Case{"code", refused}, Case{"HTTP 500", down}, Case{"malformed", cut}}) {
    SCOPED_TRACE(c.name);
    // Only the claim's path is faulted, so the configuration fetch that follows the failure still
    // succeeds.
    backend->SetFault(kPointPath, c.fault);
    // The stand-in applies a fault after its handler: the refetch must find the task untaken.
    backend->WithState(
        [](standin::State& state) { state["offer_wall"]["devices"] = nlohmann::json::object(); });
    TaskButton(Child(1), 1)->onClick.Invoke();
    Settle();
    StepSeconds(0.3F);
    EXPECT_EQ(Requests(kConfigPath), ++fetches);
    EXPECT_EQ(Child(1), bubble);  // the same row, rebuilt
    EXPECT_EQ(Label(TaskButton(Child(1), 1)), "Claim");
    backend->ClearFaults();
  }
}

TEST_F(OfferWallTest, AMoneyClaimFliesTheGainThenSetsTheAmount) {
  // Has to come before Open, since the configuration request reads the id.
  wallDevice->adId = "money-advertising-id";
  QnIntegralWallView* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->WithdrawObj.Get()->activeSelf());
  EXPECT_FALSE(view->withdrawBtn.Get()->interactable());  // 0.5 below the minimum of 1
  TaskButton(Child(1), 0)->onClick.Invoke();
  Settle();
  EXPECT_EQ(Requests(kCoinPath), 1U);
  // The reply is in, but Settle alone doesn't finish the flight of the gain. The amount changes
  // only when that animation ends, within the 1.2 s stepped next.
  EXPECT_DOUBLE_EQ(Model().integralWallConfig->amount, 0.5);  // still flying
  StepSeconds(1.2F);
  // The amount rises from 0.5 to 1.1 and so passes the minimum of 1, which is what makes the
  // withdraw button usable.
  EXPECT_DOUBLE_EQ(Model().integralWallConfig->amount, 1.1);
  EXPECT_TRUE(view->withdrawBtn.Get()->interactable());
  // A reply without readable amounts keeps the amount.
  standin::FaultStep unreadable;
  unreadable.body = R"({"code":0,"data":{"addAmount":"x"}})";
  backend->SetFault(kCoinPath, unreadable);
  TaskButton(Child(1), 1)->onClick.Invoke();  // behind a watched advertisement
  Settle();
  StepSeconds(1.2F);
  EXPECT_DOUBLE_EQ(Model().integralWallConfig->amount, 1.1);
  // The flag must be down again even though the amounts couldn't be read. Left up, it would keep a
  // return to the app from refreshing the wall, as the next test shows.
  EXPECT_FALSE(view->watchAd);
}

TEST_F(OfferWallTest, AnAdvertisementClosedWithoutRewardClaimsNothingAndLetsFocusRefresh) {
  wallDevice->adId = "money-advertising-id";
  QnIntegralWallView* view = Open();
  wallDevice->adEvents = {"loadShow", "close"};
  TaskButton(Child(1), 1)->onClick.Invoke();
  Settle();
  EXPECT_EQ(Requests(kCoinPath), 0U);
  EXPECT_FALSE(view->watchAd);
  const std::size_t fetches = Requests(kConfigPath);
  // Losing and then regaining focus imitates leaving the app and coming back; the pair together
  // causes one fetch.
  view->OnApplicationFocus(false);
  view->OnApplicationFocus(true);
  Settle();
  EXPECT_EQ(Requests(kConfigPath), fetches + 1);
  // While an ad is under way focus does not refetch.
  view->watchAd = true;
  view->OnApplicationFocus(false);
  view->OnApplicationFocus(true);
  Settle();
  EXPECT_EQ(Requests(kConfigPath), fetches + 1);
}

TEST_F(OfferWallTest, RebuildInPlaceKeepsMatchingRowsAndDropsTheRest) {
  Open();
  // The cast copies the list, so the entries stay at hand while commonData is replaced below. It
  // throws if commonData holds another type.
  auto list = std::any_cast<QnIntegralWallModel::List>(Model().commonData);
  ASSERT_EQ(list.size(), 6U);  // bubble, web, puzzle, spin, farm, words
  platform::GameObject* bubble = Child(1);
  platform::GameObject* web = Child(2);
  platform::GameObject* puzzle = Child(3);
  platform::GameObject* farm = Child(5);
  // A lost middle offer: from the first mismatch on, new rows.
  QnIntegralWallModel::List lost = {list[0], list[1], list[3], list[4], list[5]};
  Model().commonData = lost;
  // Entries 0 and 1 still match their rows. Entry 2 is now a web wall where the puzzle stood, so
  // everything from child 3 on is new, even the farm, which is still listed but one place earlier.
  View()->UpdateGames(true);
  EXPECT_EQ(Rows(), "GOOGg");
  EXPECT_EQ(Child(1), bubble);
  EXPECT_EQ(Child(2), web);
  EXPECT_NE(Child(3), puzzle);
  EXPECT_NE(Child(4), farm);
  // A shorter list: the rows beyond it go.
  Model().commonData = QnIntegralWallModel::List{list[0], list[1]};
  View()->UpdateGames(true);
  EXPECT_EQ(Rows(), "GO");
  EXPECT_EQ(Child(1), bubble);
  // An other-wall entry where an offer stood: that child and every later one are made anew.
  Model().commonData = QnIntegralWallModel::List{list[1], list[0]};
  // With the two entries swapped, the mismatch is at the very first row. The bubble's offer is
  // still there, but its old row isn't moved down to child 2.
  View()->UpdateGames(true);
  EXPECT_EQ(Rows(), "OG");
  EXPECT_NE(Child(2), bubble);
}

TEST_F(OfferWallTest, TheTargetOfferIsSnappedToAfterTheBuild) {
  // Given text instead of a listener, Show takes it as the id of the offer to scroll to.
  Model().Show(std::string("puzzle_path"));
  Settle();
  StepSeconds(2.5F);
  QnIntegralWallView* view = View();
  ASSERT_NE(view, nullptr);
  platform::RectTransform* target = Child(3)->rectTransform();
  // Both the view's item and the model's id are cleared once the list has moved, so the request to
  // scroll is used up.
  EXPECT_FALSE(view->targetItem);
  EXPECT_EQ(Model().targetPrdid, "");
  platform::RectTransform* content = view->GameItemContent.Get()->gameObject().rectTransform();
  platform::RectTransform* viewport = view->ScrollRect.Get()->viewport.Get();
  // The scroll view keeps the content inside its range.
  const float snap = -target->anchoredPosition.y - target->rect().height * 0.5F;
  const float range = content->rect().height - viewport->rect().height;
  EXPECT_GT(snap, 0);
  // Near the end of a list the content can't scroll far enough. With a snap of 900 and a range of
  // 700, say, it stops at 700, so the smaller value is expected.
  EXPECT_NEAR(content->anchoredPosition.y, std::min(snap, range), 2.0F);
}

TEST_F(OfferWallTest, ShowWithoutTheSwitchFailsOnlyAGivenListener) {
  Switches({});
  Model().Show(std::string("x"));  // no listener: nothing to tell
  Model().Show(Listener("wall"));
  Settle();
  // The whole list of calls is compared, so the first Show, which had no listener, must have left
  // nothing behind.
  EXPECT_EQ(Calls(), (viewtest::Trace{"wall OnFail "}));
  EXPECT_EQ(Requests(kConfigPath), 0U);
}

}  // namespace

namespace {

using reward::QnBannerItem;

class BannerTest : public OfferWallTest {
 protected:
  // Made active, as the entrance bar's banner is; without a record it hides itself at once.
  QnBannerItem* MakeBanner() {
    // The configuration manager is shared between cases, so a record left by the previous one
    // would keep the new banner from hiding itself.
    reward::ConfigManager::Instance().bannerItem = nullptr;
    platform::GameObject* go = platform::GameObject::Create("Banner", nullptr, true);
    go->AddComponent<platform::Image>();
    go->AddComponent<platform::Button>();
    auto* banner = go->AddComponent<QnBannerItem>();
    for (int i = 0; i < 2; ++i) {
      platform::GameObject* slot =
          platform::GameObject::Create("Slot" + std::to_string(i), &go->transform(), true);
      platform::GameObject::Create("Still", &slot->transform(), true)->AddComponent<platform::Image>();
      platform::GameObject* gif = platform::GameObject::Create("Gif", &slot->transform(), true);
      gif->AddComponent<platform::Image>();
      banner->items.emplace_back(slot->rectTransform());
    }
    // Slot 0 is in view and slot 1 waits one width to its right. A banner that doesn't slide must
    // leave both exactly there.
    banner->items[1]->anchoredPosition = {QnBannerItem::kSlotWidth, 0};
    EXPECT_FALSE(go->activeSelf());
    return banner;
  }
  std::shared_ptr<frame::Mirrovel> Record(int pictures, int time) {
    auto record = std::make_shared<frame::Mirrovel>();
    record->type = frame::QnOtherItemType::Mirrovel;
    for (int i = 0; i < pictures; ++i)
      record->images.push_back(backend->Url("/cdn/p" + std::to_string(i) + ".png"));
    record->time = time;
    record->url = "https://www.example.com/wall?placement=home_banner";
    return record;
  }
  // The positions of the banner's show reports, in order.
  std::string Positions() {
    std::string out;
    for (const auto& line : trace) {
      if (line.rfind("report Integral_Wall_Other_show", 0) != 0) continue;
      auto values = nlohmann::json::parse(line.substr(line.find('{')));
      // Other places send the same report, so only the banner's own are kept. A report without a
      // position adds "?", which makes the comparison fail visibly.
      if (values.value("place", "") == reward::offerwall::kBannerPlace) out += values.value("position", "?");
    }
    return out;
  }
};

TEST_F(BannerTest, PicturesSlideInTurnAndEachShowIsReported) {
  struct Case {
    int pictures, time;
    std::string positions;  // the first show, then one per slide in 10 s
    bool slides;
  };
  // Three slides fit into 10.2 s at a time of 3, so four shows are reported: pictures 1, 2, 3 and
  // 1 again, or 1, 2, 1, 2 with two pictures. A single picture or a time of 0 never slides.
  for (const Case& c :
       {Case{3, 3, "1231", true}, Case{2, 3, "1212", true}, Case{1, 3, "1", false}, Case{3, 0, "1", false}}) {
    SCOPED_TRACE(std::to_string(c.pictures) + " pictures, time " + std::to_string(c.time));
    trace.clear();
    QnBannerItem* banner = MakeBanner();
    reward::ConfigManager::Instance().bannerItem = Record(c.pictures, c.time);
    EXPECT_EQ(QnBannerItem::Instance.Get(), banner);
    reward::ports::ActivateBanner();
    EXPECT_TRUE(banner->gameObject().activeSelf());
    StepSeconds(10.2F);
    EXPECT_EQ(Positions(), c.positions);
    if (!c.slides) {
      EXPECT_EQ(banner->items[0]->anchoredPosition.x, 0);
      EXPECT_EQ(banner->items[1]->anchoredPosition.x, QnBannerItem::kSlotWidth);
    }
    // Destroyed at once rather than at the end of a frame, because Instance is checked on the next
    // line and the next case creates another banner.
    platform::DestroyImmediate(&banner->gameObject());
    EXPECT_FALSE(QnBannerItem::Instance);
  }
}

TEST_F(BannerTest, HidesWithoutAReadyRecordAndAnEmptyRecordTakesTheClickAway) {
  QnBannerItem* banner = MakeBanner();
  auto spin = std::make_shared<frame::OKSpin>();
  spin->type = frame::QnOtherItemType::OkSpin;
  spin->images = {"a.png"};
  spin->home = frame::OKSpinPlacement{};
  spin->home->Placement = "home";
  reward::ConfigManager::Instance().bannerItem = spin;
  // The same record is tried twice: not ready, the banner stays hidden; ready, the next activation
  // shows it. Readiness is thus asked for anew on activation.
  wallDevice->ready = false;
  reward::ports::ActivateBanner();
  EXPECT_FALSE(banner->gameObject().activeSelf());
  wallDevice->ready = true;
  reward::ports::ActivateBanner();
  ASSERT_TRUE(banner->gameObject().activeSelf());
  banner->GetComponent<platform::Button>()->onClick.Invoke();
  EXPECT_EQ(wallDevice->opened, (std::vector<std::string>{"okspin home"}));
  // A record without pictures removes the earlier click.
  banner->UpdateItem(Record(0, 3));
  banner->GetComponent<platform::Button>()->onClick.Invoke();
  // Still the one opening from before. Had the earlier click handler stayed on the button, "okspin
  // home" would be in the list twice.
  EXPECT_EQ(wallDevice->opened.size(), 1U);
}

}  // namespace
