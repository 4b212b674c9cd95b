/*
 * Connects the game's screen objects to the reward layer and turns game events into guides,
 * reports and reward views. Awake publishes the component as the live instance, which delayed
 * callbacks look up again instead of keeping a pointer. OnInitGame collects the entrances and the
 * starting balance; OnInitDiamond comes after it, because it writes that balance to the screen and
 * records the screen Update waits for. From then on Update rolls the displayed amount whenever the
 * player data changes. Several guides keep their progress as step numbers in the player data, so a
 * step already taken is not repeated.
 */
#include "reward/ingame/sdk_manager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frame/lattix/message_bus.h"
#include "frame/locale/localization.h"
#include "game/board/game_manager.h"
#include "game/panels/panel_manager.h"
#include "game/ports.h"
#include "game/screens/player_data.h"
#include "game/screens/popup_guide.h"
#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/core/task.h"
#include "platform/data/template.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/frame_const.h"
#include "reward/core/ports.h"
#include "reward/core/qn_extends_entrance.h"
#include "reward/core/sdk_config.h"
#include "reward/ingame/ingame_const.h"
#include "reward/ingame/reward_bridge.h"

namespace reward {

namespace {

struct Live {
  platform::Ref<SDKManager> instance;
};

// Hands out a reference because Awake and OnDestroy assign through it.
platform::Ref<SDKManager>& LiveInstance() {
  static platform::ProcessWide<Live> live;
  return live->instance;
}

// Changes ASCII letters only, whatever the locale: "us" becomes "US", while digits and other bytes
// stay as they are.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The first descendant of that name, depth first; the bar groups its entrances in columns.
platform::Transform* FindDescendant(const platform::Transform& root, std::string_view name) {
  for (int i = 0; i < root.childCount(); ++i) {
    platform::Transform* child = root.GetChild(i);
    // The child is tested before its own subtree, and that subtree before the next sibling. A
    // match nested in the first child therefore wins over a direct child further along.
    if (child->gameObject().name() == name) return child;
    if (platform::Transform* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

// Tries the exact path first. A bare name that misses is then searched for at any depth, but a
// path containing a slash is not, and gives an empty reference.
platform::Ref<platform::GameObject> FindUnder(platform::Transform& root, std::string_view path) {
  platform::Transform* t = root.Find(path);
  if (!t && path.find('/') == std::string_view::npos) t = FindDescendant(root, path);
  return t ? platform::Ref<platform::GameObject>(&t->gameObject()) : platform::Ref<platform::GameObject>();
}

// An empty reference or an object without a Button is skipped, so callers can pass a lookup result
// unchecked. Listeners add up: wiring the same button twice would run its action twice.
void OnClick(const platform::Ref<platform::GameObject>& target, std::function<void()> action,
             const void* owner) {
  platform::GameObject* go = target.Get();
  if (!go) return;
  if (platform::Button* b = go->GetComponent<platform::Button>())
    b->onClick.AddListener(std::move(action), owner);
}

void FlushExtends(const platform::Ref<platform::GameObject>& entrance) {
  platform::GameObject* go = entrance.Get();
  if (!go) return;
  if (QnExtendsEntrance* e = go->GetComponent<QnExtendsEntrance>()) e->FlushUI();
}

void Flush(const platform::Ref<platform::GameObject>& entrance,
           platform::Hook<void(platform::GameObject&)>& hook) {
  if (platform::GameObject* go = entrance.Get()) hook(*go);
}

// The button, its label child and the Text on it may each be absent; the label then keeps its
// text. The key is translated at this moment, not again later.
void Label(const platform::Ref<platform::GameObject>& button, std::string_view key) {
  platform::GameObject* go = button.Get();
  platform::Transform* label = go ? go->transform().Find(SDKManager::kLabelPath) : nullptr;
  if (platform::Text* t = label ? label->gameObject().GetComponent<platform::Text>() : nullptr)
    t->SetText(frame::Localization::t(key));
}

// Uses static calls alone after the wait, so it carries no pointer to the component across the
// delay.
platform::Task OpenBoxesLater(float seconds) {
  co_await platform::WaitForSeconds(seconds);
  RewardBridge::OpenSignInView();
  RewardBridge::OpenOfflineBox();
}

}  // namespace

void SDKManager::Bind(platform::Binding<SDKManager>& b) {
  b.Field("country_Currency", &SDKManager::country_Currency).Field("sdkEnabled", &SDKManager::sdkEnabled);
}
BG_REGISTER_COMPONENT(SDKManager);

// Null before Awake and after the live component is destroyed, so callers test the result.
SDKManager* SDKManager::Instance() {
  return LiveInstance().Get();
}

void SDKManager::Awake() {
  LiveInstance() = platform::Ref<SDKManager>(this);
  currencyByCountry.clear();
  if (!country_Currency) return;
  // Keys are stored as the table spells them while lookups use upper case, so the table must hold
  // upper-case codes. Of two rows for one country, the later one stays.
  for (const frame::t_country_currencyData& row : country_Currency->dataArray)
    currencyByCountry[row.country] = row;
}

void SDKManager::OnDestroy() {
  // The test keeps a component that is destroyed late from clearing the reference of a newer one
  // that has already run Awake.
  if (LiveInstance().Get() == this) LiveInstance() = {};
}

// ---------------- currency ----------------

const frame::t_country_currencyData* SDKManager::CountryRow() const {
  // Null until the login has succeeded, and for a country without a row; callers then use their
  // defaults. The result points into currencyByCountry, so it must not be kept across Awake, which
  // clears the map.
  if (!RewardBridge::HasInit() || !FrameConst::loginInfo) return nullptr;
  auto it = currencyByCountry.find(Upper(FrameConst::loginInfo->accountDto.countryCode));
  return it == currencyByCountry.end() ? nullptr : &it->second;
}

// Converts game coins to money, 10000 coins to one unit, then applies the country's exchange rate.
// Without a row the amount stays in the base unit.
float SDKManager::GetCurrency(std::int64_t gold) const {
  double v = static_cast<double>(gold) / RewardBridge::kGameCoinRate;
  if (const frame::t_country_currencyData* row = CountryRow()) v *= row->exchange_rate;
  // Rounding to two decimals comes after the rate, so the rate works on the full value: 12345
  // coins are 1.2345, which gives 1.23 without a row and 8.64 at a rate of 7.
  return static_cast<float>(std::round(v * 100) / 100);
}

std::string SDKManager::GetCurrencySymbol() const {
  // Audit mode takes precedence over the country's symbol. It also covers a missing login record,
  // so the default symbol below is for a login whose start is unfinished or whose country has no
  // row.
  if (RewardBridge::AuditMode()) return std::string(LoginConfig::kCommonDefault);
  if (const frame::t_country_currencyData* row = CountryRow()) return row->symbol;
  return std::string(ingame::kDefaultCurrencySymbol);
}

std::string SDKManager::GetCurrencyFmt() const {
  if (RewardBridge::HasInit() && FrameConst::loginInfo) {
    // Checks the account's code against the fixed list, not the currency table, so a country
    // without a table row can still get the whole-money format.
    const std::string code = Upper(FrameConst::loginInfo->accountDto.countryCode);
    if (std::find(ingame::kWholeMoneyCountries.begin(), ingame::kWholeMoneyCountries.end(), code) !=
        ingame::kWholeMoneyCountries.end())
      return std::string(ingame::kWholeMoneyFormat);
  }
  return std::string(ingame::kMoneyFormat);
}

std::string SDKManager::GetCountryCode() const {
  // The account's own code is given only when its currency row exists. A country unknown to the
  // table reports the default code, matching GetCurrency, which applies no rate for it.
  if (CountryRow()) return Upper(FrameConst::loginInfo->accountDto.countryCode);
  return std::string(ingame::kDefaultCountryCode);
}

// ---------------- screens ----------------

bool SDKManager::Shown(const platform::Ref<platform::GameObject>& object) {
  platform::GameObject* go = object.Get();
  // An object that is active itself but sits under an inactive parent counts as not shown.
  return go && go->activeInHierarchy();
}

void SDKManager::Mask(const platform::Ref<platform::GameObject>& target, std::string_view name,
                      std::string_view desc) {
  if (platform::GameObject* go = target.Get())
    game::ports::ShowGuideMask(*go, std::string(name), 0, std::string(desc));
}

void SDKManager::OnInitGame(platform::Transform& ts) {
  // Runs once per component; a repeat would look everything up again and add second click
  // listeners.
  if (gameInitDone) return;
  gameInitDone = true;
  bonusPoolIcon = FindUnder(ts, kBonusPoolIconName);
  if (platform::GameObject* icon = bonusPoolIcon.Get()) {
    // Needs both the cash switch and the bonus pool's own switch. This happens before the
    // sdkEnabled test, so the icon is set correctly even with the rest turned off.
    icon->SetActive(RewardBridge::BalanceStatus() == 1 &&
                    RewardBridge::ExtendsSceneEntrance(ExtendsSceneType::BonusPool));
    OnClick(
        bonusPoolIcon, [] { RewardBridge::OpenBonusPool(); }, this);
  }
  if (!sdkEnabled) return;

  auto hideMask = [] { game::ports::HideGuideMask(); };
  christmasEntrance = FindUnder(ts, kChristmasEntranceName);
  dailyBonusEntrance = FindUnder(ts, kDailyBonusEntranceName);
  Flush(dailyBonusEntrance, ports::DailyBonusEntranceFlushUI);
  invitationAdEntrance = FindUnder(ts, kInvitationEntranceName);
  FlushExtends(invitationAdEntrance);
  invitationOldAdEntrance = FindUnder(ts, kOldInvitedEntranceName);
  Flush(invitationOldAdEntrance, ports::OldInvitedEntranceFlushUI);
  luckyDrawEntrance = FindUnder(ts, kLuckyDrawEntranceName);
  FlushExtends(FindUnder(ts, kPointsMallEntranceName));
  newcomerEntrance = FindUnder(ts, kNewcomerEntranceName);
  Flush(newcomerEntrance, ports::NewcomerWelfareEntranceFlushUI);
  integralWallEntrance = FindUnder(ts, kIntegralWallEntranceName);
  FlushExtends(integralWallEntrance);
  for (const auto* e :
       {&dailyBonusEntrance, &invitationAdEntrance, &invitationOldAdEntrance, &newcomerEntrance})
    OnClick(*e, hideMask, this);
  OnClick(
      integralWallEntrance,
      [] {
        game::ports::HideGuideMask();
        RewardBridge::OpenIntegralWall();
      },
      this);

  const double reported = RewardBridge::Instance().Balance();
  // The bridge's balance starts at -1, meaning nothing reported yet, and the stored player balance
  // is used instead. A reported 0 is a real balance and is taken.
  shownBalance = reported >= 0 ? static_cast<float>(reported) : game::PlayerData::I().Diamond();

  creditCardEntrance = FindUnder(ts, kCreditCardEntranceName);
  if (creditCardEntrance.Get()) {
    // The refresh waits for the login, but the click is wired either way.
    if (RewardBridge::HasInit()) Flush(creditCardEntrance, ports::CreditCardEntranceFlushUI);
    OnClick(creditCardEntrance, hideMask, this);
  }

  platform::StartTask(*this, OpenBoxesLater(kOpenBoxesDelay));

  game::PlayerData& data = game::PlayerData::I();
  // The first run just stores 1; OpenMedia is called from a later start that finds the mark.
  if (data.MediaShow() == 1) {
    RewardBridge::OpenMedia();
  } else {
    data.SetMediaShow(1);
  }
}

void SDKManager::WriteBalance(float value) {
  if (platform::Text* t = mDiamond.Get()) t->SetText(RewardBridge::GetCurrencyString(value));
}

void SDKManager::OnInitDiamond(platform::Transform& ts) {
  // Update does nothing until this reference is set.
  gameScreen = platform::Ref<platform::GameObject>(&ts.gameObject());
  platform::Transform* diamond = ts.Find(kDiamondPath);
  mDiamond = diamond ? platform::Ref<platform::Text>(diamond->gameObject().GetComponent<platform::Text>())
                     : platform::Ref<platform::Text>();
  mCustomGold = FindUnder(ts, kCustomGoldPath);
  mBonus = FindUnder(ts, kBonusPath);
  if (platform::Transform* symbol = ts.Find(kSymbolPath))
    if (platform::Text* t = symbol->gameObject().GetComponent<platform::Text>())
      t->SetText(GetCurrencySymbol());
  Label(mCustomGold, kCustomGoldLabelKey);
  Label(mBonus, kBonusLabelKey);
  WriteBalance(shownBalance);
  game::PlayerData& data = game::PlayerData::I();
  if (platform::GameObject* b = mBonus.Get()) {
    // The stored bonus goes out first, so the entrance has a value before login. Once logged in,
    // the reported bonus replaces it, unless it is still negative, meaning not reported.
    ports::BonusPoolEntranceDiamondCurrencyUpdate(*b, shownBalance, data.Bonus());
    const double reported = RewardBridge::Instance().Bonus();
    const double bonus = reported >= 0 ? reported : data.Bonus();
    if (RewardBridge::HasInit()) {
      ports::BonusPoolEntranceFlushUI(*b);
      ports::BonusPoolEntranceDiamondCurrencyUpdate(*b, shownBalance, bonus);
    }
  }
  platform::Ref<platform::GameObject> balanceButton;
  // The clickable balance button is the parent of the amount text.
  if (diamond && diamond->parent())
    balanceButton = platform::Ref<platform::GameObject>(&diamond->parent()->gameObject());
  // The status is also 0 without a login record, so the button is hidden then too.
  if (RewardBridge::BalanceStatus() == 0)
    if (platform::GameObject* button = balanceButton.Get()) button->SetActive(false);
  WriteBalance(shownBalance);
  OnClick(
      mCustomGold,
      [] {
        game::ports::HideGuideMask();
        // The switch is read at the click, not when wiring, because it can change after the screen
        // was built.
        if (RewardBridge::BalanceStatus() == 1 && RewardBridge::SelfCustomWithdraw())
          game::PanelManager::ShowPanel(ingame::kRedeemPanelName);
      },
      this);
  OnClick(
      balanceButton,
      [] {
        game::ports::HideGuideMask();
        if (RewardBridge::BalanceStatus() == 1) RewardBridge::Withdraw(RewardBridge::kPointsMallIndex);
      },
      this);
}

void SDKManager::Update() {
  const float target = game::PlayerData::I().Diamond();
  // Exact comparison of floats works here because shownBalance is later assigned the target
  // itself.
  if (shownBalance == target || !gameScreen.Get()) return;
  platform::Ref<platform::Text> text = mDiamond;
  // Shared by the getter and setter, so the running value lives as long as the tween needs it,
  // beyond this call.
  auto rolled = std::make_shared<float>(shownBalance);
  platform::Tweening::To<float>([rolled] { return *rolled; },
                                [rolled, text](float v) {
                                  *rolled = v;
                                  // Looked up on each step, since the text may be destroyed while
                                  // the amount is rolling.
                                  if (platform::Text* t = text.Get())
                                    t->SetText(RewardBridge::GetCurrencyString(v));
                                },
                                target, kBalanceRollSeconds)
      .SetEase(platform::Ease::Linear);
  // Set at once, not when the roll ends. Going from 10 to 12, the next frame already compares 12
  // with 12; otherwise every frame of the roll would start another tween.
  shownBalance = target;
}

// ---------------- game events ----------------

bool SDKManager::ShowCreditStart() {
  game::PlayerData& data = game::PlayerData::I();
  // True is returned only when the introduction starts now; a hidden entrance or a step past 0
  // leaves the choice of guide to OnStartGame.
  if (!Shown(creditCardEntrance) || data.CreditGuide() != 0) return false;
  // Registered before the gift opens, so it is in place for whatever that call sets off. It looks
  // the instance up again and does nothing if the component has gone.
  ports::CreditCardEntranceGuideAdd([] {
    if (SDKManager* m = SDKManager::Instance()) m->GuideCreditCard();
  });
  data.SetCreditGuide(1);
  ports::CreditCardEntranceOpenGift(*creditCardEntrance.Get());
  return true;
}

void SDKManager::OnStartGame(std::int32_t lv) {
  if (!sdkEnabled) return;
  // OnHit compares shot numbers within one level, so the count restarts here.
  levelShots = 0;
  if (!ShowCreditStart()) {
    // The balance guide needs all four: no visible credit card entrance, a currency other than the
    // card one, a guide not yet seen and the cash switch on. Otherwise the general game guide gets
    // its turn.
    if (Shown(creditCardEntrance) || RewardBridge::IsUSD() || game::PlayerData::I().DiamondGuide() != 0 ||
        RewardBridge::BalanceStatus() != 1) {
      GuideGame(ingame::kGuideFromGame);
    } else {
      GuideDiamond();
    }
  }
  // These level guides come in addition to the one chosen above.
  if (lv == 4) {
    frame::NamedMessageBus::Notify(ingame::kScatterGuideMessage);
  } else if (lv == 3) {
    GuideInvite();
  } else if (lv == 2) {
    GuideBonus();
  }
  RewardBridge::TrackGameIn(lv);
}

// True means this shot belongs to a guide or newcomer step, and the ordinary boxes were not opened
// for it.
bool SDKManager::OnHit(std::int32_t) {
  if (!sdkEnabled) return false;
  // Two counts: levelShots restarts with the level, ClickCount runs on in the player data. Both
  // advance before the screen test, so a shot without a screen is still counted, though not
  // reported.
  ++levelShots;
  game::PlayerData& data = game::PlayerData::I();
  data.SetClickCount(data.ClickCount() + 1);
  const std::int32_t level = game::GameManager::currentLevel();
  if (!gameScreen.Get()) return false;

  bool result = false;
  if (level == 4 && levelShots == 5) {
    GuideDiamond();
    result = true;
  } else if (level == 3 && levelShots == 3) {
    // The shot returns true even when the entrance is hidden and no mask appears.
    if (Shown(integralWallEntrance))
      Mask(integralWallEntrance, kEntranceGuideName, LoginConfig::kCommonDefault);
    result = true;
  } else if (level == 2 && levelShots == 3) {
    RewardBridge::OpenNewcomer();
    result = true;
  } else {
    RewardBridge::OpenBubbleBox();
    RewardBridge::OpenFloatBox();
    RewardBridge::OpenPopupBox();
  }

  const std::int32_t clicks = data.ClickCount();
  RewardBridge::TrackKeyEvent({std::to_string(clicks)});
  for (const KeyEventMark& mark : kKeyEventMarks) {
    if (mark.clicks != clicks) continue;
    // A marked count sends a second report whose last value is the marker, the others being
    // defaults: length 3 gives two defaults, then the marker. The length must be at least 1 for
    // back() to be valid.
    std::vector<std::string> values(mark.length, std::string(LoginConfig::kCommonDefault));
    values.back() = std::string(mark.marker);
    RewardBridge::TrackKeyEvent(values);
  }
  return result;
}

void SDKManager::OnWin() {
  if (!sdkEnabled) return;
  RewardBridge::TrackGamePass(game::GameManager::currentLevel());
  RewardBridge::Instance().GamePass();
  RewardBridge::AddNewcomer();
  RewardBridge::AddChristmas();
  // The boxes that OnHit may have opened are taken away before the wheel comes up.
  RewardBridge::RemoveBubbleBox();
  RewardBridge::RemoveFloatBox();
  RewardBridge::OpenSlot();
}

// ---------------- guides ----------------

void SDKManager::ShowGameGuide() {
  game::PlayerData& data = game::PlayerData::I();
  // The flag is shared by all routes through GuideGame, so whichever gets here first shows the
  // guide and the others pass.
  if (data.GameGuide() != 0) return;
  game::PopupGuide::Show();
  data.SetGameGuide(1);
}

void SDKManager::GuideGame(std::string_view from) {
  game::PlayerData& data = game::PlayerData::I();
  // From the game the guide is tried directly. The other two sources count only at the exact step
  // before theirs, 1 for the points mall and 3 for the credit card, and move it on by one; an
  // unknown source does nothing.
  if (from == ingame::kGuideFromGame) {
    ShowGameGuide();
  } else if (from == ingame::kGuideFromPointsMall && data.DiamondGuide() == 1) {
    data.SetDiamondGuide(2);
    ShowGameGuide();
  } else if (from == ingame::kGuideFromCreditCard && data.CreditGuide() == 3) {
    data.SetCreditGuide(4);
    ShowGameGuide();
  }
}

void SDKManager::GuideDiamond() {
  game::PlayerData& data = game::PlayerData::I();
  if (data.DiamondGuide() != 0) return;
  if (RewardBridge::BalanceStatus() == 1) {
    platform::Transform* text = mDiamond.Get() ? &mDiamond.Get()->transform() : nullptr;
    if (text && text->parent())
      Mask(platform::Ref<platform::GameObject>(&text->parent()->gameObject()), kDiamondGuideName,
           kDiamondGuideDesc);
  }
  // Step 1 is stored even if the switch is off or the text is missing, so the guide is not tried
  // again.
  data.SetDiamondGuide(1);
}

void SDKManager::GuideBonus() {
  if (Shown(mBonus)) Mask(mBonus, kBonusGuideName, kBonusGuideDesc);
}

void SDKManager::GuideInvite() {
  // Both entrances are refreshed before the visibility tests, so the choice rests on their current
  // state. The old entrance has precedence, and at most one mask is shown.
  Flush(invitationOldAdEntrance, ports::OldInvitedEntranceFlushUI);
  FlushExtends(invitationAdEntrance);
  if (Shown(invitationOldAdEntrance)) {
    Mask(invitationOldAdEntrance, kEntranceGuideName, LoginConfig::kCommonDefault);
  } else if (Shown(invitationAdEntrance)) {
    Mask(invitationAdEntrance, kEntranceGuideName, LoginConfig::kCommonDefault);
  }
}

void SDKManager::GuideDailyBonus() {
  if (Shown(dailyBonusEntrance)) Mask(dailyBonusEntrance, kEntranceGuideName, LoginConfig::kCommonDefault);
}

void SDKManager::GuideNewcomer() {
  // Visibility is tested after the delay, not before, and the instance is looked up again because
  // the component may have gone meanwhile.
  game::Delay(kNewcomerGuideDelay, [] {
    if (SDKManager* m = SDKManager::Instance()) m->ShowNewcomerGuide();
  });
}

void SDKManager::ShowNewcomerGuide() {
  if (Shown(newcomerEntrance)) Mask(newcomerEntrance, kEntranceGuideName, LoginConfig::kCommonDefault);
}

void SDKManager::GuideCreditCard() {
  if (!creditCardEntrance.Get()) return;
  game::PlayerData& data = game::PlayerData::I();
  // Takes two calls. The first, at step 0 or 1, masks the entrance and stores 2; the next stores
  // 3, which GuideGame requires and turns into 4, and then opens the wheel. Storing 3 after
  // GuideGame would make it skip the game guide.
  if (data.CreditGuide() <= 1) {
    Mask(creditCardEntrance, kEntranceGuideName, LoginConfig::kCommonDefault);
    data.SetCreditGuide(2);
  } else if (data.CreditGuide() == 2) {
    data.SetCreditGuide(3);
    GuideGame(ingame::kGuideFromCreditCard);
    RewardBridge::OpenSlot();
  }
}

void SDKManager::GuideCustomGold() {
  game::PlayerData& data = game::PlayerData::I();
  // With the cash switch off nothing is stored, so unlike GuideDiamond this guide can still appear
  // later.
  if (RewardBridge::BalanceStatus() != 1 || data.GuideDollar() != 0) return;
  Mask(mCustomGold, kCustomGoldGuideName, kCustomGoldGuideDesc);
  data.SetGuideDollar(1);
}

}  // namespace reward
