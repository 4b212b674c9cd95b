#pragma once
// The player's local values: tutorial steps, balances, counters and six texts. Each lives in memory
// in the one shared instance and, under its own key, in the settings store, written through at every
// change; there is no reload after the first Load. Every value has a change action that its setter
// fires only when the value really changes; list entries are announced on every write.
//
// Five of the texts (CollBoxList, OfflineList, DailyList, CommonList, CashOutStateList) are key=value
// list texts, changed only through frame::CommonExt::AddVal and read through GetVal; Collections is
// plain text its user parses. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/action.h"

namespace game {

class PlayerData {
 public:
  // One constant: the value of every text in a new instance, its default and its cleared value. The
  // list-text operations read it as a map without entries.
  static constexpr std::string_view kInitialListText = "";

  // Made on first use, and loaded from the store at once.
  static PlayerData& I();

  int CreditGuide() const { return creditGuide_; }
  void SetCreditGuide(int value);
  void ClearCreditGuide();

  int DiamondGuide() const { return diamondGuide_; }
  void SetDiamondGuide(int value);
  void ClearDiamondGuide();

  int CustomGoldGuide() const { return customGoldGuide_; }
  void SetCustomGoldGuide(int value);
  void ClearCustomGoldGuide();

  int Guide() const { return guide_; }
  void SetGuide(int value);
  void ClearGuide();

  float SilverCoin() const { return silverCoin_; }
  void SetSilverCoin(float value);
  void ClearSilverCoin();

  float GoldCoin() const { return goldCoin_; }
  void SetGoldCoin(float value);
  void ClearGoldCoin();

  float Diamond() const { return diamond_; }
  void SetDiamond(float value);
  void ClearDiamond();

  int AchieveStep() const { return achieveStep_; }
  void SetAchieveStep(int value);
  void ClearAchieveStep();

  int Novice() const { return novice_; }
  void SetNovice(int value);
  void ClearNovice();

  float Bonus() const { return bonus_; }
  void SetBonus(float value);
  void ClearBonus();

  int BonusGuide() const { return bonusGuide_; }
  void SetBonusGuide(int value);
  void ClearBonusGuide();

  int ClickCount() const { return clickCount_; }
  void SetClickCount(int value);
  void ClearClickCount();

  int CurLevel() const { return curLevel_; }
  void SetCurLevel(int value);
  void ClearCurLevel();

  float Gold() const { return gold_; }
  void SetGold(float value);
  void ClearGold();

  float GoldA() const { return goldA_; }
  void SetGoldA(float value);
  void ClearGoldA();

  float GoldW() const { return goldW_; }
  void SetGoldW(float value);
  void ClearGoldW();

  int GoldIdx() const { return goldIdx_; }
  void SetGoldIdx(int value);
  void ClearGoldIdx();

  int CollIdx() const { return collIdx_; }
  void SetCollIdx(int value);
  void ClearCollIdx();

  int CollIdxNext() const { return collIdxNext_; }
  void SetCollIdxNext(int value);
  void ClearCollIdxNext();

  int MyGold() const { return myGold_; }
  void SetMyGold(int value);
  void ClearMyGold();

  const std::string& Collections() const { return collections_; }
  void SetCollections(std::string_view value);
  void ClearCollections();

  const std::string& CollBoxList() const { return collBoxList_; }
  void SetCollBoxList(std::string_view value);
  int GetCollBoxList(std::string_view key, int defVal) const;
  int GetCollBoxList(std::int64_t key, int defVal) const {
    return GetCollBoxList(std::to_string(key), defVal);
  }
  void SetCollBoxList(std::string_view key, int val);
  void SetCollBoxList(int key) { SetCollBoxList(std::to_string(key), 1); }
  void AddCollBoxList(std::string_view key, int val);
  void ClearCollBoxList();

  const std::string& OfflineList() const { return offlineList_; }
  void SetOfflineList(std::string_view value);
  std::int64_t GetOfflineList(std::string_view key, std::int64_t defVal) const;
  std::int64_t GetOfflineList(std::int64_t key, std::int64_t defVal) const {
    return GetOfflineList(std::to_string(key), defVal);
  }
  void SetOfflineList(std::string_view key, std::int64_t val);
  void SetOfflineList(std::int64_t key) { SetOfflineList(std::to_string(key), 1); }
  void AddOfflineList(std::string_view key, std::int64_t val);
  void ClearOfflineList();

  const std::string& DailyList() const { return dailyList_; }
  void SetDailyList(std::string_view value);
  int GetDailyList(std::string_view key, int defVal) const;
  int GetDailyList(std::int64_t key, int defVal) const { return GetDailyList(std::to_string(key), defVal); }
  void SetDailyList(std::string_view key, int val);
  void SetDailyList(int key) { SetDailyList(std::to_string(key), 1); }
  void AddDailyList(std::string_view key, int val);
  void ClearDailyList();

  const std::string& CommonList() const { return commonList_; }
  void SetCommonList(std::string_view value);
  int GetCommonList(std::string_view key, int defVal) const;
  int GetCommonList(std::int64_t key, int defVal) const { return GetCommonList(std::to_string(key), defVal); }
  void SetCommonList(std::string_view key, int val);
  void SetCommonList(int key) { SetCommonList(std::to_string(key), 1); }
  void AddCommonList(std::string_view key, int val);
  void ClearCommonList();

  int GuideDollar() const { return guideDollar_; }
  void SetGuideDollar(int value);
  void ClearGuideDollar();

  const std::string& CashOutStateList() const { return cashOutStateList_; }
  void SetCashOutStateList(std::string_view value);
  int GetCashOutStateList(std::string_view key, int defVal) const;
  int GetCashOutStateList(std::int64_t key, int defVal) const {
    return GetCashOutStateList(std::to_string(key), defVal);
  }
  void SetCashOutStateList(std::string_view key, int val);
  void SetCashOutStateList(int key) { SetCashOutStateList(std::to_string(key), 1); }
  void AddCashOutStateList(std::string_view key, int val);
  void ClearCashOutStateList();

  int GameGuide() const { return gameGuide_; }
  void SetGameGuide(int value);
  void ClearGameGuide();

  int MediaShow() const { return mediaShow_; }
  void SetMediaShow(int value);
  void ClearMediaShow();

  int NewWheel() const { return newWheel_; }
  void SetNewWheel(int value);
  void ClearNewWheel();

  int ScatterLastLv() const { return scatterLastLv_; }
  void SetScatterLastLv(int value);
  void ClearScatterLastLv();

  // Reads every value from the store (an absent entry gives the default); fires nothing.
  void Load();
  // Writes every value to the store; fires nothing.
  void Save();
  // Drops every subscriber of every change action.
  void ClearAllAction();

  // Change actions, called synchronously inside the setters.
  platform::Action<int> CreditGuideAction;
  platform::Action<int> DiamondGuideAction;
  platform::Action<int> CustomGoldGuideAction;
  platform::Action<int> GuideAction;
  platform::Action<float> SilverCoinAction;
  platform::Action<float> GoldCoinAction;
  platform::Action<float> DiamondAction;
  platform::Action<int> AchieveStepAction;
  platform::Action<int> NoviceAction;
  platform::Action<float> BonusAction;
  platform::Action<int> BonusGuideAction;
  platform::Action<int> ClickCountAction;
  platform::Action<int> CurLevelAction;
  platform::Action<float> GoldAction;
  platform::Action<float> GoldAAction;
  platform::Action<float> GoldWAction;
  platform::Action<int> GoldIdxAction;
  platform::Action<int> CollIdxAction;
  platform::Action<int> CollIdxNextAction;
  platform::Action<int> MyGoldAction;
  platform::Action<const std::string&> CollectionsAction;
  platform::Action<const std::string&, int> CollBoxListAction;
  platform::Action<const std::string&, std::int64_t> OfflineListAction;
  platform::Action<const std::string&, int> DailyListAction;
  platform::Action<const std::string&, int> CommonListAction;
  platform::Action<int> GuideDollarAction;
  platform::Action<const std::string&, int> CashOutStateListAction;
  platform::Action<int> GameGuideAction;
  platform::Action<int> MediaShowAction;
  platform::Action<int> NewWheelAction;
  platform::Action<int> ScatterLastLvAction;

  // Settings keys. Public so that tools and tests can look at the store.
  static constexpr std::string_view kCreditGuideKey = "PlayerData.CreditGuide";
  static constexpr std::string_view kDiamondGuideKey = "PlayerData.DiamondGuide";
  static constexpr std::string_view kCustomGoldGuideKey = "PlayerData.CustomGoldGuide";
  static constexpr std::string_view kGuideKey = "PlayerData.Guide";
  static constexpr std::string_view kSilverCoinKey = "PlayerData.SilverCoin";
  static constexpr std::string_view kGoldCoinKey = "PlayerData.GoldCoin";
  static constexpr std::string_view kDiamondKey = "PlayerData.Diamond";
  static constexpr std::string_view kAchieveStepKey = "PlayerData.AchieveStep";
  static constexpr std::string_view kNoviceKey = "PlayerData.Novice";
  static constexpr std::string_view kBonusKey = "PlayerData.Bonus";
  static constexpr std::string_view kBonusGuideKey = "PlayerData.BonusGuide";
  static constexpr std::string_view kClickCountKey = "PlayerData.ClickCount";
  static constexpr std::string_view kCurLevelKey = "PlayerData.CurLevel";
  static constexpr std::string_view kGoldKey = "PlayerData.Gold";
  static constexpr std::string_view kGoldAKey = "PlayerData.GoldA";
  static constexpr std::string_view kGoldWKey = "PlayerData.GoldW";
  static constexpr std::string_view kGoldIdxKey = "PlayerData.GoldIdx";
  static constexpr std::string_view kCollIdxKey = "PlayerData.CollIdx";
  static constexpr std::string_view kCollIdxNextKey = "PlayerData.CollIdxNext";
  static constexpr std::string_view kMyGoldKey = "PlayerData.MyGold";
  static constexpr std::string_view kCollectionsKey = "PlayerData.Collections";
  static constexpr std::string_view kCollBoxListKey = "PlayerData.CollBoxList";
  static constexpr std::string_view kOfflineListKey = "PlayerData.OfflineList";
  static constexpr std::string_view kDailyListKey = "PlayerData.DailyList";
  static constexpr std::string_view kCommonListKey = "PlayerData.CommonList";
  static constexpr std::string_view kGuideDollarKey = "PlayerData.GuideDollar";
  static constexpr std::string_view kCashOutStateListKey = "PlayerData.CashOutStateList";
  static constexpr std::string_view kGameGuideKey = "PlayerData.GameGuide";
  static constexpr std::string_view kMediaShowKey = "PlayerData.MediaShow";
  static constexpr std::string_view kNewWheelKey = "PlayerData.NewWheel";
  static constexpr std::string_view kScatterLastLvKey = "PlayerData.ScatterLastLv";

  // Lets the countdowns keep their offline period starts here.
  static void InstallOfflineStore();

 private:
  PlayerData() { Load(); }

  int creditGuide_{0};
  int diamondGuide_{0};
  int customGoldGuide_{0};
  int guide_{0};
  float silverCoin_{0.0f};
  float goldCoin_{0.0f};
  float diamond_{0.0f};
  int achieveStep_{0};
  int novice_{0};
  float bonus_{0.0f};
  int bonusGuide_{0};
  int clickCount_{0};
  int curLevel_{1};
  float gold_{0.0f};
  float goldA_{0.0f};
  float goldW_{0.0f};
  int goldIdx_{0};
  int collIdx_{0};
  int collIdxNext_{0};
  int myGold_{0};
  std::string collections_{kInitialListText};
  std::string collBoxList_{kInitialListText};
  std::string offlineList_{kInitialListText};
  std::string dailyList_{kInitialListText};
  std::string commonList_{kInitialListText};
  int guideDollar_{0};
  std::string cashOutStateList_{kInitialListText};
  int gameGuide_{0};
  int mediaShow_{0};
  int newWheel_{0};
  int scatterLastLv_{0};
};

}  // namespace game
