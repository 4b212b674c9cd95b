#include "game/screens/player_data.h"

#include <charconv>
#include <optional>
#include <type_traits>

#include "frame/common_ext.h"
#include "frame/count_down.h"
#include "platform/data/settings.h"

namespace game {

namespace {

platform::Settings& Store() {
  return platform::Settings::Current();
}

void Write(std::string_view key, int value) {
  Store().SetInt(key, value);
}

void Write(std::string_view key, float value) {
  Store().SetFloat(key, value);
}

void Write(std::string_view key, const std::string& value) {
  Store().SetString(key, value);
}

template <class T>
void SetValue(T& field, T value, std::string_view key, platform::Action<T>& action) {
  if (field == value) return;
  field = value;
  Write(key, field);
  if (!action.Empty()) action.Invoke(field);
}

void SetValue(std::string& field, std::string_view value, std::string_view key,
              platform::Action<const std::string&>& action) {
  if (field == value) return;
  field = std::string(value);
  Write(key, field);
  // A copy: a subscriber may set the text again while the others are still to be called.
  const std::string now = field;
  if (!action.Empty()) action.Invoke(now);
}

void SetListText(std::string& list, std::string_view value, std::string_view storeKey) {
  if (list == value) return;
  list = std::string(value);
  Write(storeKey, list);
}

void ClearList(std::string& list, std::string_view storeKey) {
  list = std::string(PlayerData::kInitialListText);
  Write(storeKey, list);
}

template <class V>
V ReadEntry(const std::string& list, std::string_view key, V defVal) {
  std::optional<std::string> text = frame::CommonExt::GetVal(list, key);
  if (!text) return defVal;
  V value = 0;
  auto [ptr, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  // The lists only ever hold decimal integers; anything else reads as the default.
  if (ec != std::errc() || ptr != text->data() + text->size()) return defVal;
  return value;
}

// No equality test: writing the value a key already holds still writes and announces it.
template <class V>
void WriteEntry(std::string& list, std::string_view storeKey, std::string_view key, V val,
                platform::Action<const std::string&, V>& action) {
  std::string entryKey(key);  // the key may point into the list being replaced
  list = frame::CommonExt::AddVal(list, entryKey, std::to_string(val));
  Write(storeKey, list);
  if (!action.Empty()) action.Invoke(entryKey, val);
}

// Counters wrap instead of overflowing.
template <class V>
V WrappingAdd(V a, V b) {
  using U = std::make_unsigned_t<V>;
  return static_cast<V>(static_cast<U>(a) + static_cast<U>(b));
}

}  // namespace

PlayerData& PlayerData::I() {
  static PlayerData instance;
  return instance;
}

void PlayerData::SetCreditGuide(int value) {
  SetValue(creditGuide_, value, kCreditGuideKey, CreditGuideAction);
}

void PlayerData::ClearCreditGuide() {
  SetCreditGuide(0);
}

void PlayerData::SetDiamondGuide(int value) {
  SetValue(diamondGuide_, value, kDiamondGuideKey, DiamondGuideAction);
}

void PlayerData::ClearDiamondGuide() {
  SetDiamondGuide(0);
}

void PlayerData::SetCustomGoldGuide(int value) {
  SetValue(customGoldGuide_, value, kCustomGoldGuideKey, CustomGoldGuideAction);
}

void PlayerData::ClearCustomGoldGuide() {
  SetCustomGoldGuide(0);
}

void PlayerData::SetGuide(int value) {
  SetValue(guide_, value, kGuideKey, GuideAction);
}

void PlayerData::ClearGuide() {
  SetGuide(0);
}

void PlayerData::SetSilverCoin(float value) {
  SetValue(silverCoin_, value, kSilverCoinKey, SilverCoinAction);
}

void PlayerData::ClearSilverCoin() {
  SetSilverCoin(0.0f);
}

void PlayerData::SetGoldCoin(float value) {
  SetValue(goldCoin_, value, kGoldCoinKey, GoldCoinAction);
}

void PlayerData::ClearGoldCoin() {
  SetGoldCoin(0.0f);
}

void PlayerData::SetDiamond(float value) {
  SetValue(diamond_, value, kDiamondKey, DiamondAction);
}

void PlayerData::ClearDiamond() {
  SetDiamond(0.0f);
}

void PlayerData::SetAchieveStep(int value) {
  SetValue(achieveStep_, value, kAchieveStepKey, AchieveStepAction);
}

void PlayerData::ClearAchieveStep() {
  SetAchieveStep(0);
}

void PlayerData::SetNovice(int value) {
  SetValue(novice_, value, kNoviceKey, NoviceAction);
}

void PlayerData::ClearNovice() {
  SetNovice(0);
}

void PlayerData::SetBonus(float value) {
  SetValue(bonus_, value, kBonusKey, BonusAction);
}

void PlayerData::ClearBonus() {
  SetBonus(0.0f);
}

void PlayerData::SetBonusGuide(int value) {
  SetValue(bonusGuide_, value, kBonusGuideKey, BonusGuideAction);
}

void PlayerData::ClearBonusGuide() {
  SetBonusGuide(0);
}

void PlayerData::SetClickCount(int value) {
  SetValue(clickCount_, value, kClickCountKey, ClickCountAction);
}

void PlayerData::ClearClickCount() {
  SetClickCount(0);
}

void PlayerData::SetCurLevel(int value) {
  SetValue(curLevel_, value, kCurLevelKey, CurLevelAction);
}

void PlayerData::ClearCurLevel() {
  SetCurLevel(1);
}

void PlayerData::SetGold(float value) {
  SetValue(gold_, value, kGoldKey, GoldAction);
}

void PlayerData::ClearGold() {
  SetGold(0.0f);
}

void PlayerData::SetGoldA(float value) {
  SetValue(goldA_, value, kGoldAKey, GoldAAction);
}

void PlayerData::ClearGoldA() {
  SetGoldA(0.0f);
}

void PlayerData::SetGoldW(float value) {
  SetValue(goldW_, value, kGoldWKey, GoldWAction);
}

void PlayerData::ClearGoldW() {
  SetGoldW(0.0f);
}

void PlayerData::SetGoldIdx(int value) {
  SetValue(goldIdx_, value, kGoldIdxKey, GoldIdxAction);
}

void PlayerData::ClearGoldIdx() {
  SetGoldIdx(0);
}

void PlayerData::SetCollIdx(int value) {
  SetValue(collIdx_, value, kCollIdxKey, CollIdxAction);
}

void PlayerData::ClearCollIdx() {
  SetCollIdx(0);
}

void PlayerData::SetCollIdxNext(int value) {
  SetValue(collIdxNext_, value, kCollIdxNextKey, CollIdxNextAction);
}

void PlayerData::ClearCollIdxNext() {
  SetCollIdxNext(0);
}

void PlayerData::SetMyGold(int value) {
  SetValue(myGold_, value, kMyGoldKey, MyGoldAction);
}

void PlayerData::ClearMyGold() {
  SetMyGold(0);
}

void PlayerData::SetCollections(std::string_view value) {
  SetValue(collections_, value, kCollectionsKey, CollectionsAction);
}

void PlayerData::ClearCollections() {
  SetCollections(kInitialListText);
}

void PlayerData::SetCollBoxList(std::string_view value) {
  SetListText(collBoxList_, value, kCollBoxListKey);
}

int PlayerData::GetCollBoxList(std::string_view key, int defVal) const {
  return ReadEntry(collBoxList_, key, defVal);
}

void PlayerData::SetCollBoxList(std::string_view key, int val) {
  WriteEntry(collBoxList_, kCollBoxListKey, key, val, CollBoxListAction);
}

void PlayerData::AddCollBoxList(std::string_view key, int val) {
  SetCollBoxList(key, WrappingAdd(val, GetCollBoxList(key, 0)));
}

void PlayerData::ClearCollBoxList() {
  ClearList(collBoxList_, kCollBoxListKey);
}

void PlayerData::SetOfflineList(std::string_view value) {
  SetListText(offlineList_, value, kOfflineListKey);
}

std::int64_t PlayerData::GetOfflineList(std::string_view key, std::int64_t defVal) const {
  return ReadEntry(offlineList_, key, defVal);
}

void PlayerData::SetOfflineList(std::string_view key, std::int64_t val) {
  WriteEntry(offlineList_, kOfflineListKey, key, val, OfflineListAction);
}

void PlayerData::AddOfflineList(std::string_view key, std::int64_t val) {
  SetOfflineList(key, WrappingAdd(val, GetOfflineList(key, 0)));
}

void PlayerData::ClearOfflineList() {
  ClearList(offlineList_, kOfflineListKey);
}

void PlayerData::SetDailyList(std::string_view value) {
  SetListText(dailyList_, value, kDailyListKey);
}

int PlayerData::GetDailyList(std::string_view key, int defVal) const {
  return ReadEntry(dailyList_, key, defVal);
}

void PlayerData::SetDailyList(std::string_view key, int val) {
  WriteEntry(dailyList_, kDailyListKey, key, val, DailyListAction);
}

void PlayerData::AddDailyList(std::string_view key, int val) {
  SetDailyList(key, WrappingAdd(val, GetDailyList(key, 0)));
}

void PlayerData::ClearDailyList() {
  ClearList(dailyList_, kDailyListKey);
}

void PlayerData::SetCommonList(std::string_view value) {
  SetListText(commonList_, value, kCommonListKey);
}

int PlayerData::GetCommonList(std::string_view key, int defVal) const {
  return ReadEntry(commonList_, key, defVal);
}

void PlayerData::SetCommonList(std::string_view key, int val) {
  WriteEntry(commonList_, kCommonListKey, key, val, CommonListAction);
}

void PlayerData::AddCommonList(std::string_view key, int val) {
  SetCommonList(key, WrappingAdd(val, GetCommonList(key, 0)));
}

void PlayerData::ClearCommonList() {
  ClearList(commonList_, kCommonListKey);
}

void PlayerData::SetGuideDollar(int value) {
  SetValue(guideDollar_, value, kGuideDollarKey, GuideDollarAction);
}

void PlayerData::ClearGuideDollar() {
  SetGuideDollar(0);
}

void PlayerData::SetCashOutStateList(std::string_view value) {
  SetListText(cashOutStateList_, value, kCashOutStateListKey);
}

int PlayerData::GetCashOutStateList(std::string_view key, int defVal) const {
  return ReadEntry(cashOutStateList_, key, defVal);
}

void PlayerData::SetCashOutStateList(std::string_view key, int val) {
  WriteEntry(cashOutStateList_, kCashOutStateListKey, key, val, CashOutStateListAction);
}

void PlayerData::AddCashOutStateList(std::string_view key, int val) {
  SetCashOutStateList(key, WrappingAdd(val, GetCashOutStateList(key, 0)));
}

void PlayerData::ClearCashOutStateList() {
  ClearList(cashOutStateList_, kCashOutStateListKey);
}

void PlayerData::SetGameGuide(int value) {
  SetValue(gameGuide_, value, kGameGuideKey, GameGuideAction);
}

void PlayerData::ClearGameGuide() {
  SetGameGuide(0);
}

void PlayerData::SetMediaShow(int value) {
  SetValue(mediaShow_, value, kMediaShowKey, MediaShowAction);
}

void PlayerData::ClearMediaShow() {
  SetMediaShow(0);
}

void PlayerData::SetNewWheel(int value) {
  SetValue(newWheel_, value, kNewWheelKey, NewWheelAction);
}

void PlayerData::ClearNewWheel() {
  SetNewWheel(0);
}

void PlayerData::SetScatterLastLv(int value) {
  SetValue(scatterLastLv_, value, kScatterLastLvKey, ScatterLastLvAction);
}

void PlayerData::ClearScatterLastLv() {
  SetScatterLastLv(0);
}

void PlayerData::Load() {
  platform::Settings& store = Store();
  creditGuide_ = store.GetInt(kCreditGuideKey, 0);
  diamondGuide_ = store.GetInt(kDiamondGuideKey, 0);
  customGoldGuide_ = store.GetInt(kCustomGoldGuideKey, 0);
  guide_ = store.GetInt(kGuideKey, 0);
  silverCoin_ = store.GetFloat(kSilverCoinKey, 0.0f);
  goldCoin_ = store.GetFloat(kGoldCoinKey, 0.0f);
  diamond_ = store.GetFloat(kDiamondKey, 0.0f);
  achieveStep_ = store.GetInt(kAchieveStepKey, 0);
  novice_ = store.GetInt(kNoviceKey, 0);
  bonus_ = store.GetFloat(kBonusKey, 0.0f);
  bonusGuide_ = store.GetInt(kBonusGuideKey, 0);
  clickCount_ = store.GetInt(kClickCountKey, 0);
  curLevel_ = store.GetInt(kCurLevelKey, 1);
  gold_ = store.GetFloat(kGoldKey, 0.0f);
  goldA_ = store.GetFloat(kGoldAKey, 0.0f);
  goldW_ = store.GetFloat(kGoldWKey, 0.0f);
  goldIdx_ = store.GetInt(kGoldIdxKey, 0);
  collIdx_ = store.GetInt(kCollIdxKey, 0);
  collIdxNext_ = store.GetInt(kCollIdxNextKey, 0);
  myGold_ = store.GetInt(kMyGoldKey, 0);
  collections_ = store.GetString(kCollectionsKey, kInitialListText);
  collBoxList_ = store.GetString(kCollBoxListKey, kInitialListText);
  offlineList_ = store.GetString(kOfflineListKey, kInitialListText);
  dailyList_ = store.GetString(kDailyListKey, kInitialListText);
  commonList_ = store.GetString(kCommonListKey, kInitialListText);
  guideDollar_ = store.GetInt(kGuideDollarKey, 0);
  cashOutStateList_ = store.GetString(kCashOutStateListKey, kInitialListText);
  gameGuide_ = store.GetInt(kGameGuideKey, 0);
  mediaShow_ = store.GetInt(kMediaShowKey, 0);
  newWheel_ = store.GetInt(kNewWheelKey, 0);
  scatterLastLv_ = store.GetInt(kScatterLastLvKey, 0);
}

void PlayerData::Save() {
  platform::Settings& store = Store();
  store.SetInt(kCreditGuideKey, creditGuide_);
  store.SetInt(kDiamondGuideKey, diamondGuide_);
  store.SetInt(kCustomGoldGuideKey, customGoldGuide_);
  store.SetInt(kGuideKey, guide_);
  store.SetFloat(kSilverCoinKey, silverCoin_);
  store.SetFloat(kGoldCoinKey, goldCoin_);
  store.SetFloat(kDiamondKey, diamond_);
  store.SetInt(kAchieveStepKey, achieveStep_);
  store.SetInt(kNoviceKey, novice_);
  store.SetFloat(kBonusKey, bonus_);
  store.SetInt(kBonusGuideKey, bonusGuide_);
  store.SetInt(kClickCountKey, clickCount_);
  store.SetInt(kCurLevelKey, curLevel_);
  store.SetFloat(kGoldKey, gold_);
  store.SetFloat(kGoldAKey, goldA_);
  store.SetFloat(kGoldWKey, goldW_);
  store.SetInt(kGoldIdxKey, goldIdx_);
  store.SetInt(kCollIdxKey, collIdx_);
  store.SetInt(kCollIdxNextKey, collIdxNext_);
  store.SetInt(kMyGoldKey, myGold_);
  store.SetString(kCollectionsKey, collections_);
  store.SetString(kCollBoxListKey, collBoxList_);
  store.SetString(kOfflineListKey, offlineList_);
  store.SetString(kDailyListKey, dailyList_);
  store.SetString(kCommonListKey, commonList_);
  store.SetInt(kGuideDollarKey, guideDollar_);
  store.SetString(kCashOutStateListKey, cashOutStateList_);
  store.SetInt(kGameGuideKey, gameGuide_);
  store.SetInt(kMediaShowKey, mediaShow_);
  store.SetInt(kNewWheelKey, newWheel_);
  store.SetInt(kScatterLastLvKey, scatterLastLv_);
}

void PlayerData::ClearAllAction() {
  CreditGuideAction.Clear();
  DiamondGuideAction.Clear();
  CustomGoldGuideAction.Clear();
  GuideAction.Clear();
  SilverCoinAction.Clear();
  GoldCoinAction.Clear();
  DiamondAction.Clear();
  AchieveStepAction.Clear();
  NoviceAction.Clear();
  BonusAction.Clear();
  BonusGuideAction.Clear();
  ClickCountAction.Clear();
  CurLevelAction.Clear();
  GoldAction.Clear();
  GoldAAction.Clear();
  GoldWAction.Clear();
  GoldIdxAction.Clear();
  CollIdxAction.Clear();
  CollIdxNextAction.Clear();
  MyGoldAction.Clear();
  CollectionsAction.Clear();
  CollBoxListAction.Clear();
  OfflineListAction.Clear();
  DailyListAction.Clear();
  CommonListAction.Clear();
  GuideDollarAction.Clear();
  CashOutStateListAction.Clear();
  GameGuideAction.Clear();
  MediaShowAction.Clear();
  NewWheelAction.Clear();
  ScatterLastLvAction.Clear();
}

void PlayerData::InstallOfflineStore() {
  frame::CountDownManager::SetOfflineStore(frame::OfflineStore{
      [](const std::string& key, std::int64_t defVal) { return I().GetOfflineList(key, defVal); },
      [](const std::string& key, std::int64_t value) { I().SetOfflineList(key, value); },
  });
}

}  // namespace game
