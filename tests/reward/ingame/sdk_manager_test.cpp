/*
 * Runs SDKManager through whole program launches and checks which guides, views, events and money
 * texts come out. Launch rebuilds the static state, the recording hooks, a device, a GameManager
 * and a manager over the same settings file; Login then makes the device answer. MakeGameScreen
 * and MakeEntranceBar supply the objects the manager points its guides at. The hooks write what
 * they are asked to show into masks, opened and delays, and the tests compare those lists, order
 * included, after calling the manager as the game would.
 */
#include "reward/ingame/sdk_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bridge/offdevice/platform_util_default.h"
#include "bridge/platform_util.h"
#include "frame/common_ext.h"
#include "frame/lattix/message_bus.h"
#include "frame/locale/localization.h"
#include "game/board/game_manager.h"
#include "game/ports.h"
#include "game/screens/player_data.h"
#include "platform/core/log.h"
#include "platform/data/files.h"
#include "platform/data/resources.h"
#include "platform/data/settings.h"
#include "platform/platform.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/frame_const.h"
#include "reward/core/install.h"
#include "reward/core/ports.h"
#include "reward/ingame/guide_view_listener.h"
#include "reward/ingame/ingame_const.h"
#include "reward/ingame/install.h"
#include "reward/ingame/reward_bridge.h"
#include "reward/ingame/ui_sdk_btn.h"
#include "support/engine_fixture.h"
#include "support/standin_fixture.h"
#include "support/temp_dir.h"

namespace {

using reward::RewardBridge;
using reward::SDKManager;

// Answers the login at once with the text a test sets, and keeps the attribution events (one per
// key-event element) and the analytics events.
class ReportingDevice : public bridge::PlatformUtilDefault {
 public:
  void SDKInit(bridge::TextAction callback) override {
    if (!reply.empty()) callback(reply);
  }
  void RequestIDFA(bridge::TextAction) override {}
  // Joins the event name and the values and leaves out the keys, so a report of click_5 under
  // key_event_2 is kept as "key_event_2 click_5".
  void ReportAFEvent(const std::string& eventName, const bridge::TextMap& values) override {
    std::string line = eventName;
    for (const auto& [k, v] : values) line += " " + v;
    keyEvents.push_back(line);
  }
  void ReportEvent(const std::string& eventName, const bridge::TextMap&, bridge::TextAction) override {
    events.push_back(eventName);
  }

  std::string reply;
  std::vector<std::string> keyEvents;
  std::vector<std::string> events;
};

// Builds a successful login reply. LoginReply("my", "MYR", 0) gives an account in "my" with the
// Balance entry at 0, which the money test sees as audit mode; the default of 1 leaves cash on.
// The pieces are joined without escaping, so pass plain words only.
std::string LoginReply(const std::string& country, const std::string& currency, int balanceSwitch) {
  return std::string(bridge::kSuccessStatus) + R"(|{"accountDto":{"userId":9,"countryCode":")" + country +
         R"(","currency":")" + currency +
         R"(","currentTimeStamp":1772359200000},"configDto":{"gameScenesMap":{"Balance":)" +
         std::to_string(balanceSwitch) + "}}}";
}

class SDKManagerTest : public testsupport::EngineTest {
 protected:
  SDKManagerTest() { Launch(); }
  ~SDKManagerTest() override { platform::Settings::SetCurrent(nullptr); }

  // One start of the program over the same settings store: fresh statics, the reward layer's
  // hooks, the device, a manager with a three-row currency table.
  void Launch() {
    // The previous launch's objects go first, while the statics they may still use are intact. The
    // reset comes next, ahead of the hooks and the device, so that it cannot wipe them.
    for (platform::GameObject* go : made)
      if (go) platform::DestroyImmediate(go);
    made.clear();
    platform::ProcessState::ResetAll();
    // Opens the same file again, which is how the guide states carry over from one launch to the
    // next.
    platform::Settings::SetCurrent(std::make_shared<platform::Settings>(dir / "settings.db"));
    reward::Install();
    reward::ingame::Install();
    device = std::make_shared<ReportingDevice>();
    bridge::PlatformUtil::SetInstance(device);
    game::ports::ShowGuideMask.Set(
        [this](platform::GameObject& target, const std::string& name, float, const std::string&) {
          masks.push_back(target.name() + ":" + name);
        });
    game::ports::HideGuideMask.Set([this] { ++hides; });
    // Runs the action at once instead of waiting, so no frames have to pass; the requested length
    // is checked through delays.
    game::ports::Delay.Set([this](float seconds, std::function<void()> action) {
      delays.push_back(seconds);
      action();
    });
    // The hides counter is not among the lists cleared here. It runs on, so a test compares it
    // with a value taken just before.
    masks.clear();
    delays.clear();
    opened.clear();
    RecordShow(reward::ports::BubbleModelShow, "bubble");
    RecordShow(reward::ports::FloatModelShow, "float");
    RecordShow(reward::ports::PopupBoxModelShowWithoutLoading, "popup");
    for (auto [type, name] : {std::pair{reward::ExtendsSceneType::NewcomerWelfare, "newcomer"},
                              std::pair{reward::ExtendsSceneType::WeMedia, "media"},
                              std::pair{reward::ExtendsSceneType::NewLuckyWheel, "wheel"}}) {
      reward::ports::ExtendsModelShow(type).Set(
          [this, name = std::string(name)](std::shared_ptr<reward::SDKViewLifeListener>) {
            opened.push_back(name);
          });
    }
    // The minus sign marks a removal, so shows and removals share one list and their order can be
    // checked.
    reward::ports::BubbleModelRemove.Set([this] { opened.push_back("-bubble"); });
    reward::ports::FloatModelRemove.Set([this] { opened.push_back("-float"); });

    platform::GameObject* gmObject = Keep(platform::GameObject::Create("GameManager"));
    // Kept inactive while levelsPath is cleared, so that the component does not wake with its
    // default path.
    gmObject->SetActive(false);
    gm = gmObject->AddComponent<game::GameManager>();
    gm->levelsPath.clear();
    gmObject->SetActive(true);

    platform::GameObject* holder = Keep(platform::GameObject::Create("SDK"));
    // Inactive for the same reason: the currency table has to be in place before the manager
    // wakes.
    holder->SetActive(false);
    manager = holder->AddComponent<SDKManager>();
    auto table = std::make_shared<frame::t_country_currency>();
    // The third row is renamed to TH next, so the rate of 99 belongs to a country no test logs in
    // from, and an account in "my" can match the first row alone.
    table->dataArray = {Row("MY", "RM", 3), Row("US", "$", 1), Row("my", "x", 99)};
    table->dataArray[2].country = "TH";
    manager->country_Currency = table;
    holder->SetActive(true);
  }

  static frame::t_country_currencyData Row(std::string country, std::string symbol, int rate) {
    frame::t_country_currencyData r;
    r.country = std::move(country);
    r.symbol = std::move(symbol);
    r.exchange_rate = rate;
    return r;
  }

  template <class Hook>
  void RecordShow(Hook& hook, std::string name) {
    hook.Set([this, name](auto&&...) { opened.push_back(name); });
  }

  // Everything noted here is destroyed by the next Launch. The list holds plain pointers, so a
  // test must not destroy these objects itself before launching again.
  platform::GameObject* Keep(platform::GameObject* go) {
    made.push_back(go);
    return go;
  }

  // The device answers inside InitSDK, so the layer is ready on return; null actions are allowed.
  // A failed assertion here leaves this helper only, and the calling test runs on.
  void Login(const std::string& country = "my", const std::string& currency = "MYR", int balanceSwitch = 1) {
    device->reply = LoginReply(country, currency, balanceSwitch);
    RewardBridge::Instance().InitSDK(nullptr, nullptr);
    ASSERT_TRUE(RewardBridge::HasInit());
  }

  // The game screen with the balance button, the custom-gold button and the bonus entrance.
  platform::GameObject* MakeGameScreen() {
    platform::GameObject* screen = Keep(platform::GameObject::Create("UIGame", nullptr, true));
    platform::GameObject* button = platform::GameObject::Create("DiamondBtn", &screen->transform(), true);
    button->AddComponent<platform::Button>();
    balanceText = platform::GameObject::Create("DiamondNum", &button->transform(), true)
                      ->AddComponent<platform::Text>();
    platform::GameObject::Create("CustomGoldBtn", &screen->transform(), true)
        ->AddComponent<platform::Button>();
    platform::GameObject::Create("BonusEntrance", &screen->transform(), true);
    // Gives the manager the screen under which it looks for these names. Before this call a shot
    // is counted and nothing more.
    manager->OnInitDiamond(screen->transform());
    return screen;
  }
  // The main screen's bar with the named entrances.
  platform::GameObject* MakeEntranceBar(std::initializer_list<std::string_view> names) {
    platform::GameObject* bar = Keep(platform::GameObject::Create("UISDKBtn", nullptr, true));
    for (std::string_view n : names)
      platform::GameObject::Create(std::string(n), &bar->transform(), true)->AddComponent<platform::Button>();
    return bar;
  }

  testsupport::ScopedTempDir dir;
  std::vector<platform::GameObject*> made;
  std::shared_ptr<ReportingDevice> device;
  game::GameManager* gm = nullptr;
  SDKManager* manager = nullptr;
  platform::Text* balanceText = nullptr;
  std::vector<std::string> masks;
  std::vector<std::string> opened;
  std::vector<float> delays;
  int hides = 0;
};

TEST_F(SDKManagerTest, ShotsOpenTheirLevelGuideOrAskForTheBoxes) {
  Login();
  struct Case {
    const char* label;
    std::int32_t levelIndex;
    int shot;
    bool offerWall;
    bool result;
    std::vector<std::string> masks;
    std::vector<std::string> opened;
  };
  const std::vector<std::string> boxes = {"bubble", "float", "popup"};
  // The cases share one settings file although each launches anew, so their order matters: the
  // balance guide does not come back once it is stored as shown, and its case is first. At level 4
  // the third shot returns true even with no entrance to point at. The rows that return false are
  // ordinary shots, which ask for the three boxes.
  const Case cases[] = {
      {"level 5, 5th shot: balance guide", 4, 5, false, true, {"DiamondBtn:DiamondGuide"}, {}},
      {"level 5, 4th shot", 4, 4, false, false, {}, boxes},
      {"level 4, 3rd shot, offer wall shown", 3, 3, true, true, {"IntegralWallEntrance:EntranceGuide"}, {}},
      {"level 4, 3rd shot, no offer wall", 3, 3, false, true, {}, {}},
      {"level 3, 3rd shot: newcomer view", 2, 3, false, true, {}, {"newcomer"}},
      {"level 3, 2nd shot", 2, 2, false, false, {}, boxes},
      {"level 1, 3rd shot", 0, 3, false, false, {}, boxes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Launch();
    Login();
    manager->OnInitGame(
        MakeEntranceBar(c.offerWall
                            ? std::initializer_list<std::string_view>{SDKManager::kIntegralWallEntranceName}
                            : std::initializer_list<std::string_view>{})
            ->transform());
    MakeGameScreen();
    gm->gameData.levelIndex = c.levelIndex;
    masks.clear();
    // OnInitGame opens the we-media view from the second launch on; that entry is not part of the
    // case.
    opened.clear();
    bool result = false;
    // The opened list is emptied before each shot, so it ends with the last shot's views. The
    // masks list is not, so a guide shown too early would be caught as well.
    for (int i = 1; i <= c.shot; ++i) {
      opened.clear();
      result = manager->OnHit(0);
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(masks, c.masks);
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(manager->LevelShots(), c.shot);
  }
}

TEST_F(SDKManagerTest, WithoutTheGameScreenAShotIsOnlyCounted) {
  Login();
  // With the screen present, the fifth shot at this index would show the balance guide. Without
  // it, not even the per-shot key event goes out.
  gm->gameData.levelIndex = 4;
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(manager->OnHit(0));
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(masks.empty());
  EXPECT_TRUE(device->keyEvents.empty());
  EXPECT_EQ(game::PlayerData::I().ClickCount(), 5);

  // Switched off, the manager does not count the shot either: the total stays 5.
  manager->sdkEnabled = false;
  EXPECT_FALSE(manager->OnHit(0));
  EXPECT_EQ(game::PlayerData::I().ClickCount(), 5);
}

TEST_F(SDKManagerTest, TotalShotCountsSendTheirKeyEvents) {
  Login();
  MakeGameScreen();
  gm->gameData.levelIndex = 0;
  struct Case {
    int clicks;
    std::vector<std::string> events;
  };
  // Each row is one shot that brings the total to clicks. The total goes out as key_event_1 in
  // every row, and reaching 5, 10 or 20 adds one more event; 21 shows that being past 20 is not
  // enough.
  const Case cases[] = {
      {4, {"key_event_1 4"}},
      {5, {"key_event_1 5", "key_event_2 click_5"}},
      {10, {"key_event_1 10", "key_event_3 click_10"}},
      {20, {"key_event_1 20", "key_event_4 click_20"}},
      {21, {"key_event_1 21"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicks);
    game::PlayerData::I().SetClickCount(c.clicks - 1);
    device->keyEvents.clear();
    manager->OnHit(0);
    EXPECT_EQ(game::PlayerData::I().ClickCount(), c.clicks);
    EXPECT_EQ(device->keyEvents, c.events);
  }
}

TEST_F(SDKManagerTest, MoneyFollowsTheAccountsCountryOnceTheLayerIsReady) {
  struct Case {
    const char* label;
    const char* country;  // nullptr: before login
    float money;
    std::string symbol;
    std::string fmt;
    std::string code;
  };
  // 25000 coins are 2.5 at 10000 to the unit. For "my" the MY row applies, so 2.5 x 3 = 7.5 with
  // RM; "vn" has no row and falls back to US at rate 1, which leaves 2.5.
  const Case cases[] = {
      {"before login", nullptr, 2.5f, "", "0.00", "US"},
      {"country rate 3", "my", 7.5f, "RM", "0.00", "MY"},
      {"country without a row", "vn", 2.5f, "$", "#,0", "US"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Launch();
    if (c.country) Login(c.country);
    EXPECT_FLOAT_EQ(manager->GetCurrency(25000), c.money);
    EXPECT_EQ(manager->GetCurrencySymbol(), c.symbol);
    EXPECT_EQ(manager->GetCurrencyFmt(), c.fmt);
    EXPECT_EQ(manager->GetCountryCode(), c.code);
    // The money texts read the same provider.
    EXPECT_FLOAT_EQ(frame::CommonExt::Currency(25000), c.money);
  }
  // Rounded to cents; the cash switch off is audit mode: no symbol.
  Launch();
  Login("my", "MYR", 0);
  // 12345 / 10000 x 3 = 3.7035, which GetCurrency itself rounds to 3.70.
  EXPECT_FLOAT_EQ(manager->GetCurrency(12345), 3.70f);
  EXPECT_EQ(manager->GetCurrencySymbol(), "");
  EXPECT_TRUE(RewardBridge::AuditMode());
}

TEST_F(SDKManagerTest, GuideStatesOnlyMoveForwardOverTwoLaunches) {
  Login();
  manager->OnInitGame(MakeEntranceBar({})->transform());
  EXPECT_EQ(game::PlayerData::I().MediaShow(), 1);
  EXPECT_TRUE(opened.empty()) << "no we-media view on the first launch";
  MakeGameScreen();
  // On a fresh store level 1 shows the balance guide alone: DiamondGuide goes to 1, and the game
  // guide waits at 0 for a later start.
  manager->OnStartGame(1);
  EXPECT_EQ(masks, (std::vector<std::string>{"DiamondBtn:DiamondGuide"}));
  EXPECT_EQ(game::PlayerData::I().DiamondGuide(), 1);
  EXPECT_EQ(game::PlayerData::I().GameGuide(), 0);
  masks.clear();
  manager->OnStartGame(2);  // the balance guide was shown: the game guide, then the bonus guide
  EXPECT_EQ(game::PlayerData::I().GameGuide(), 1);
  EXPECT_EQ(masks, (std::vector<std::string>{"BonusEntrance:BonusGuide"}));

  Launch();
  Login();
  manager->OnInitGame(MakeEntranceBar({})->transform());
  EXPECT_EQ(opened, (std::vector<std::string>{"media"}));
  MakeGameScreen();
  masks.clear();
  manager->OnStartGame(1);
  // Called directly as well, to show that the stored state holds the guide back on this path too.
  manager->GuideDiamond();
  EXPECT_TRUE(masks.empty());
  EXPECT_EQ(game::PlayerData::I().DiamondGuide(), 1);
  // The points mall's close moves the balance guide on once; the card source does not touch it.
  manager->GuideGame(reward::ingame::kGuideFromCreditCard);
  manager->GuideGame(reward::ingame::kGuideFromPointsMall);
  manager->GuideGame(reward::ingame::kGuideFromPointsMall);
  EXPECT_EQ(game::PlayerData::I().DiamondGuide(), 2);
  EXPECT_EQ(game::PlayerData::I().CreditGuide(), 0);
  // The custom-gold guide runs once.
  manager->GuideCustomGold();
  manager->GuideCustomGold();
  EXPECT_EQ(masks, (std::vector<std::string>{"CustomGoldBtn:CustomGoldGuide"}));
  EXPECT_EQ(game::PlayerData::I().GuideDollar(), 1);
}

TEST_F(SDKManagerTest, StartAndWinRunInOrder) {
  Login();
  MakeGameScreen();
  std::vector<std::string> scatter;
  platform::GameObject* owner = Keep(platform::GameObject::Create("Owner"));
  // The scatter guide goes out as a message and not through ShowGuideMask, so it needs a listener
  // of its own.
  frame::NamedMessageBus::Register(
      reward::ingame::kScatterGuideMessage,
      frame::EventHandle::Closure(*owner, "scatter", [&] { scatter.push_back("scatter"); }));
  manager->OnStartGame(4);
  // A fresh install with cash on and no card entrance: the balance guide, then the scatter guide.
  EXPECT_EQ(masks, (std::vector<std::string>{"DiamondBtn:DiamondGuide"}));
  EXPECT_EQ(scatter.size(), 1u);
  EXPECT_EQ(device->events.back(), "game_in");

  gm->gameData.levelIndex = 5;
  const int before = RewardBridge::Instance().LevelsToday();
  manager->OnWin();
  EXPECT_EQ(opened, (std::vector<std::string>{"-bubble", "-float", "wheel"}));
  EXPECT_EQ(RewardBridge::Instance().LevelsToday(), before + 1);
  EXPECT_EQ(device->events.back(), "game_pass");
}

TEST_F(SDKManagerTest, TheBalanceTextRollsLinearlyToTheNewBalance) {
  Login();
  MakeGameScreen();
  ASSERT_NE(balanceText, nullptr);
  EXPECT_EQ(balanceText->text(), RewardBridge::GetCurrencyString(0));
  game::PlayerData::I().SetDiamond(30);
  Step(45);  // half of 1.5 s, counted from the frame that saw the change
  EXPECT_EQ(balanceText->text(), RewardBridge::GetCurrencyString(15));
  // ShownBalance is already at the target, 30, while the text is only at 15 on its way from 0.
  EXPECT_FLOAT_EQ(manager->ShownBalance(), 30);
  // A change during the roll starts a second one from the first's target; the later one ends last.
  game::PlayerData::I().SetDiamond(60);
  // The second roll goes from 30 to 60 over 90 frames, which these two steps cover. The first roll
  // ends after its remaining 45, so from then on only the second one writes the text.
  Step(45);
  Step(45);
  EXPECT_EQ(balanceText->text(), RewardBridge::GetCurrencyString(60));
  Step(10);
  EXPECT_EQ(balanceText->text(), RewardBridge::GetCurrencyString(60));
}

TEST_F(SDKManagerTest, GuideListenersMoveTheGuidesOnWhenTheirViewsGo) {
  Login();
  MakeGameScreen();
  manager->OnInitGame(MakeEntranceBar({SDKManager::kNewcomerEntranceName})->transform());
  std::shared_ptr<reward::SDKViewLifeListener> listener;
  // Replaces the view with a hook that just keeps the listener, so the test plays the view's life
  // by calling the listener itself.
  auto capture = [&](reward::ExtendsSceneType type) {
    reward::ports::ExtendsModelShow(type).Set(
        [&](std::shared_ptr<reward::SDKViewLifeListener> l) { listener = std::move(l); });
  };
  game::PlayerData& data = game::PlayerData::I();

  // The points mall's close after the balance guide: the game guide follows, once.
  capture(reward::ExtendsSceneType::PointsMall);
  data.SetDiamondGuide(1);
  RewardBridge::Withdraw(RewardBridge::kPointsMallIndex);
  ASSERT_NE(listener, nullptr);
  listener->OnShow();
  listener->OnOpen();
  listener->OnHide();
  EXPECT_EQ(data.DiamondGuide(), 1) << "only its close moves the guide";
  listener->OnDestroy();
  EXPECT_EQ(data.DiamondGuide(), 2);
  EXPECT_EQ(data.GameGuide(), 1);
  listener->OnDestroy();
  EXPECT_EQ(data.DiamondGuide(), 2);

  // The newcomer view's close points the guide at its entrance 0.8 s later; its failure does not.
  capture(reward::ExtendsSceneType::NewcomerWelfare);
  RewardBridge::OpenNewcomer();
  ASSERT_NE(listener, nullptr);
  masks.clear();
  delays.clear();
  listener->OnFail("refused");
  EXPECT_TRUE(masks.empty());
  listener->OnDestroy();
  // The delay hook ran the action at once, so the mask is already there; the 0.8 s show up in
  // delays alone.
  EXPECT_EQ(delays, (std::vector<float>{SDKManager::kNewcomerGuideDelay}));
  EXPECT_EQ(masks, (std::vector<std::string>{"NewcomerEntrance:EntranceGuide"}));

  // A failed novice-task view opens the pop-up box instead, with one log line.
  opened.clear();
  // Built by hand instead of by a view: the name passed in selects the pop-up fallback and starts
  // the log line.
  reward::GuideViewListener(std::string(reward::ingame::kNoviceTaskViewName)).OnFail("no task");
  EXPECT_EQ(opened, (std::vector<std::string>{"popup"}));
  EXPECT_EQ(
      logs.Count(platform::LogType::Log, std::string(reward::ingame::kNoviceTaskViewName) + " : no task"),
      1u);
}

TEST_F(SDKManagerTest, APointsMallThatCannotOpenStillMovesTheBalanceGuideOn) {
  Login();
  game::PlayerData::I().SetDiamondGuide(1);
  // Launch sets no points-mall hook, so the failure arrives within this call. It has the same
  // effect as a close: DiamondGuide goes to 2 and GameGuide to 1.
  RewardBridge::Withdraw(RewardBridge::kPointsMallIndex);  // no points mall linked: its listener fails
  EXPECT_EQ(game::PlayerData::I().DiamondGuide(), 2);
  EXPECT_EQ(game::PlayerData::I().GameGuide(), 1);
}

TEST_F(SDKManagerTest, TheEntranceBarHandsItsRootToTheManagerOnce) {
  Login();
  auto makeBar = [this] {
    platform::GameObject* bar = Keep(platform::GameObject::Create("UISDKBtn"));
    // The icon has to exist before the bar's component wakes, because waking hands the root to the
    // manager, which looks for the icon at that moment.
    bar->SetActive(false);
    platform::GameObject::Create(std::string(SDKManager::kBonusPoolIconName), &bar->transform(), true);
    bar->AddComponent<reward::UISDKBtn>();
    bar->SetActive(true);
    return bar;
  };
  platform::GameObject* first = makeBar();
  // The manager found the bar's bonus-pool icon (no bonus pool for this player: hidden) and ended
  // the first launch's we-media wait.
  EXPECT_FALSE(first->transform().Find(SDKManager::kBonusPoolIconName)->gameObject().activeSelf());
  EXPECT_EQ(game::PlayerData::I().MediaShow(), 1);
  EXPECT_TRUE(opened.empty());

  platform::GameObject* second = makeBar();
  // Still visible, since the manager took the first root and was not given the second.
  EXPECT_TRUE(second->transform().Find(SDKManager::kBonusPoolIconName)->gameObject().activeSelf());
  EXPECT_TRUE(opened.empty()) << "a second run would open the we-media view";
}

// The shipped bar groups its entrances in two columns; the manager finds them there.
TEST_F(SDKManagerTest, TheShippedBarsEntrancesAreFoundInTheirColumns) {
  platform::RegisterPlatformTypes();
  frame::RegisterLocaleComponents();
  platform::Files::SetAssetsPath(bgtest::SourceDir() / "assets");
  platform::Resources::ClearCache();
  Login();
  Keep(platform::GameObject::Create("UIRoot", nullptr, true));
  reward::UISDKBtn::Show();
  reward::UISDKBtn* bar = reward::UISDKBtn::Instance();
  ASSERT_NE(bar, nullptr);
  // Show made this object, so it did not pass through Keep and is added to the list by hand.
  made.push_back(&bar->gameObject());
  platform::Transform& root = bar->transform();
  auto at = [&](const char* path) -> platform::GameObject& {
    platform::Transform* t = root.Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t->gameObject();
  };
  // No bonus pool for this player: its icon went.
  EXPECT_FALSE(at("Right/BonusPoolIcon").activeSelf());
  // The card entrance waits for its feature: hidden, so a fresh level 1 shows the balance guide.
  EXPECT_FALSE(at("Right/CreditCardEntrance").activeSelf());
  MakeGameScreen();
  manager->OnStartGame(1);
  EXPECT_EQ(masks, (std::vector<std::string>{"DiamondBtn:DiamondGuide"}));
  // Tapping an entrance closes the guide.
  for (const char* path : {"Left/DailyBonusEntrance", "Left/NewcomerEntrance", "Right/IntegralWallEntrance",
                           "Right/CreditCardEntrance"}) {
    SCOPED_TRACE(path);
    const int before = hides;
    // Invoking the handler directly works for the hidden card entrance too, as no pointer has to
    // hit the button.
    at(path).GetComponent<platform::Button>()->onClick.Invoke();
    EXPECT_EQ(hides, before + 1);
  }
  // The assets path is static and would otherwise carry over to later tests.
  platform::Files::SetAssetsPath("assets");
}

}  // namespace
