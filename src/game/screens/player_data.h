/*
 * Gathers the player's values behind thin typed accessors, each forwarding to a KeptValue or
 * KeptList member that owns the copy in memory, the settings key and a reference to its change
 * action. A setter updates the copy, writes the store and then calls the subscribers, so a
 * subscriber already reads the new value. Load and Save reach the members through ForEachValue and
 * bypass the actions. Code that wants to follow a value registers with Subscribe, tied to the life
 * of one of its objects.
 */
#pragma once
// The player's local values: tutorial steps, balances, counters and six texts. Each lives in memory
// in the one shared instance and, under its own key, in the settings store, written through at every
// change; there is no reload after a Load (the first use loads). Every value has a change action that
// its setter fires only when the value really changes; list entries are announced on every write.
// The instance is process-wide state: a process-state reset drops it, and the next use loads anew.
//
// Five of the texts (CollBoxList, OfflineList, DailyList, CommonList, CashOutStateList) are key=value
// list texts, changed only through frame::CommonExt::AddVal and read through GetVal; Collections is
// plain text its user parses. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/screens/kept_list.h"
#include "game/screens/kept_value.h"
#include "platform/core/action.h"
#include "platform/core/object.h"
#include "platform/core/process_wide.h"

namespace game {

// Cannot be copied, because its members cannot: each holds a reference to an action inside this
// same object. A new value takes a key, an action, a member, its accessors, a line in ForEachValue
// and a line in ClearAllAction.
class PlayerData {
 public:
  // One constant: the value of every text in a new instance, its default and its cleared value. The
  // list-text operations read it as a map without entries.
  static constexpr std::string_view kInitialListText = "";

  // Made on first use, and loaded from the store at once.
  static PlayerData& I();

  // Answers from memory without touching the store, so it is cheap enough to call often.
  int CreditGuide() const { return creditGuide_.Get(); }
  // From 0, setting 2 writes the store and fires CreditGuideAction with 2; setting 2 again does
  // neither. The number is taken as given, with no range check.
  void SetCreditGuide(int value) { creditGuide_.Set(value); }
  // Goes through Set with the default, so subscribers hear 0 if the value was something else and
  // nothing if it was 0 already.
  void ClearCreditGuide() { creditGuide_.Clear(); }

  int DiamondGuide() const { return diamondGuide_.Get(); }
  void SetDiamondGuide(int value) { diamondGuide_.Set(value); }
  void ClearDiamondGuide() { diamondGuide_.Clear(); }

  int CustomGoldGuide() const { return customGoldGuide_.Get(); }
  void SetCustomGoldGuide(int value) { customGoldGuide_.Set(value); }
  void ClearCustomGoldGuide() { customGoldGuide_.Clear(); }

  int Guide() const { return guide_.Get(); }
  void SetGuide(int value) { guide_.Set(value); }
  void ClearGuide() { guide_.Clear(); }

  float SilverCoin() const { return silverCoin_.Get(); }
  // Compared as an exact float, so the smallest difference counts as a change. Large balances lose
  // small additions: 16777216 plus 1 is 16777216 again as a float, which then neither writes nor
  // fires.
  void SetSilverCoin(float value) { silverCoin_.Set(value); }
  void ClearSilverCoin() { silverCoin_.Clear(); }

  float GoldCoin() const { return goldCoin_.Get(); }
  // Replaces the balance rather than adding to it; to pay coins, the caller reads GoldCoin, adds
  // and passes the sum.
  void SetGoldCoin(float value) { goldCoin_.Set(value); }
  void ClearGoldCoin() { goldCoin_.Clear(); }

  float Diamond() const { return diamond_.Get(); }
  void SetDiamond(float value) { diamond_.Set(value); }
  void ClearDiamond() { diamond_.Clear(); }

  int AchieveStep() const { return achieveStep_.Get(); }
  // Steps may go backwards as well as forwards; nothing here compares the new step with the old
  // one beyond equality.
  void SetAchieveStep(int value) { achieveStep_.Set(value); }
  void ClearAchieveStep() { achieveStep_.Clear(); }

  int Novice() const { return novice_.Get(); }
  void SetNovice(int value) { novice_.Set(value); }
  void ClearNovice() { novice_.Clear(); }

  float Bonus() const { return bonus_.Get(); }
  void SetBonus(float value) { bonus_.Set(value); }
  void ClearBonus() { bonus_.Clear(); }

  int BonusGuide() const { return bonusGuide_.Get(); }
  void SetBonusGuide(int value) { bonusGuide_.Set(value); }
  void ClearBonusGuide() { bonusGuide_.Clear(); }

  int ClickCount() const { return clickCount_.Get(); }
  // To count up, the caller passes ClickCount() + 1; from 4 this stores 5 and subscribers receive
  // 5, the new count and not the difference.
  void SetClickCount(int value) { clickCount_.Set(value); }
  void ClearClickCount() { clickCount_.Clear(); }

  int CurLevel() const { return curLevel_.Get(); }
  // Does not check that the level exists or follows the last one.
  void SetCurLevel(int value) { curLevel_.Set(value); }
  void ClearCurLevel() { curLevel_.Clear(); }

  float Gold() const { return gold_.Get(); }
  void SetGold(float value) { gold_.Set(value); }
  void ClearGold() { gold_.Clear(); }

  float GoldA() const { return goldA_.Get(); }
  void SetGoldA(float value) { goldA_.Set(value); }
  void ClearGoldA() { goldA_.Clear(); }

  float GoldW() const { return goldW_.Get(); }
  void SetGoldW(float value) { goldW_.Set(value); }
  void ClearGoldW() { goldW_.Clear(); }

  int GoldIdx() const { return goldIdx_.Get(); }
  void SetGoldIdx(int value) { goldIdx_.Set(value); }
  void ClearGoldIdx() { goldIdx_.Clear(); }

  int CollIdx() const { return collIdx_.Get(); }
  void SetCollIdx(int value) { collIdx_.Set(value); }
  void ClearCollIdx() { collIdx_.Clear(); }

  int CollIdxNext() const { return collIdxNext_.Get(); }
  void SetCollIdxNext(int value) { collIdxNext_.Set(value); }
  void ClearCollIdxNext() { collIdxNext_.Clear(); }

  int MyGold() const { return myGold_.Get(); }
  // A whole number, unlike the float balances Gold, GoldA and GoldW, so a fraction has to be
  // rounded by the caller.
  void SetMyGold(int value) { myGold_.Set(value); }
  void ClearMyGold() { myGold_.Clear(); }

  // The reference is to the kept text itself and shows later changes; copy it to hold on to an
  // older state.
  const std::string& Collections() const { return collections_.Get(); }
  // The view is copied into a string first, so it may point into the text that Collections
  // returned.
  void SetCollections(std::string_view value) { collections_.Set(std::string(value)); }
  void ClearCollections() { collections_.Clear(); }

  const std::string& CollBoxList() const { return collBoxList_.Text(); }
  // Replaces the entire map, not an entry, and leaves CollBoxListAction silent; a view that shows
  // the entries has to be refreshed by the caller.
  void SetCollBoxList(std::string_view value) { collBoxList_.SetText(value); }
  // `defVal` covers both a missing entry and one that does not parse, so a caller cannot tell the
  // two apart.
  int GetCollBoxList(std::string_view key, int defVal) const { return collBoxList_.Get(key, defVal); }
  // Number and text keys name the same entry: key 7 looks up "7".
  int GetCollBoxList(std::int64_t key, int defVal) const {
    return collBoxList_.Get(std::to_string(key), defVal);
  }
  void SetCollBoxList(std::string_view key, int val) { collBoxList_.Set(key, val); }
  // Marks the key with 1 and replaces any count it held. A lone integer argument is a key here,
  // while a lone text argument is the whole map in the overload above.
  void SetCollBoxList(int key) { collBoxList_.Set(std::to_string(key), 1); }
  // With 3 stored, adding 2 writes 5 and announces the key with 5, the total. Adding 0 to an
  // absent key still creates the entry with 0.
  void AddCollBoxList(std::string_view key, int val) { collBoxList_.Add(key, val); }
  // Saves even when the text is already the initial one, and tells no subscriber.
  void ClearCollBoxList() { collBoxList_.Clear(); }

  const std::string& OfflineList() const { return offlineList_.Text(); }
  void SetOfflineList(std::string_view value) { offlineList_.SetText(value); }
  // This overload and the keyed setter below serve the countdowns once InstallOfflineStore has
  // run, so their entries share this map with any others written here.
  std::int64_t GetOfflineList(std::string_view key, std::int64_t defVal) const {
    return offlineList_.Get(key, defVal);
  }
  std::int64_t GetOfflineList(std::int64_t key, std::int64_t defVal) const {
    return offlineList_.Get(std::to_string(key), defVal);
  }
  // Writes and fires even for an unchanged number, so a subscriber that sets the same entry again
  // without a condition would call itself without end.
  void SetOfflineList(std::string_view key, std::int64_t val) { offlineList_.Set(key, val); }
  void SetOfflineList(std::int64_t key) { offlineList_.Set(std::to_string(key), 1); }
  // Reads, adds and writes in 64 bits; the announced number is the new total.
  void AddOfflineList(std::string_view key, std::int64_t val) { offlineList_.Add(key, val); }
  void ClearOfflineList() { offlineList_.Clear(); }

  const std::string& DailyList() const { return dailyList_.Text(); }
  void SetDailyList(std::string_view value) { dailyList_.SetText(value); }
  // The list carries no date of its own: entries stay until they are overwritten or the text is
  // cleared or replaced.
  int GetDailyList(std::string_view key, int defVal) const { return dailyList_.Get(key, defVal); }
  int GetDailyList(std::int64_t key, int defVal) const { return dailyList_.Get(std::to_string(key), defVal); }
  void SetDailyList(std::string_view key, int val) { dailyList_.Set(key, val); }
  void SetDailyList(int key) { dailyList_.Set(std::to_string(key), 1); }
  // Each call rewrites and saves the full text, so several additions to one key are cheaper summed
  // first and added once.
  void AddDailyList(std::string_view key, int val) { dailyList_.Add(key, val); }
  void ClearDailyList() { dailyList_.Clear(); }

  const std::string& CommonList() const { return commonList_.Text(); }
  void SetCommonList(std::string_view value) { commonList_.SetText(value); }
  // Keys are shared by all users of this list, so two features that pick the same key overwrite
  // each other.
  int GetCommonList(std::string_view key, int defVal) const { return commonList_.Get(key, defVal); }
  int GetCommonList(std::int64_t key, int defVal) const {
    return commonList_.Get(std::to_string(key), defVal);
  }
  void SetCommonList(std::string_view key, int val) { commonList_.Set(key, val); }
  // SetCommonList(12) stores 1 under "12"; a later GetCommonList(12, 0) gives 1, while a key never
  // set gives 0.
  void SetCommonList(int key) { commonList_.Set(std::to_string(key), 1); }
  void AddCommonList(std::string_view key, int val) { commonList_.Add(key, val); }
  void ClearCommonList() { commonList_.Clear(); }

  int GuideDollar() const { return guideDollar_.Get(); }
  void SetGuideDollar(int value) { guideDollar_.Set(value); }
  void ClearGuideDollar() { guideDollar_.Clear(); }

  const std::string& CashOutStateList() const { return cashOutStateList_.Text(); }
  void SetCashOutStateList(std::string_view value) { cashOutStateList_.SetText(value); }
  // Pass a `defVal` that is not a valid state where an absent entry must be told from a stored
  // one.
  int GetCashOutStateList(std::string_view key, int defVal) const {
    return cashOutStateList_.Get(key, defVal);
  }
  int GetCashOutStateList(std::int64_t key, int defVal) const {
    return cashOutStateList_.Get(std::to_string(key), defVal);
  }
  // Fires CashOutStateListAction with the key and the number after saving, also when the state
  // stays the same.
  void SetCashOutStateList(std::string_view key, int val) { cashOutStateList_.Set(key, val); }
  void SetCashOutStateList(int key) { cashOutStateList_.Set(std::to_string(key), 1); }
  void AddCashOutStateList(std::string_view key, int val) { cashOutStateList_.Add(key, val); }
  // Announces nothing, so subscribers keep showing the old states until told otherwise.
  void ClearCashOutStateList() { cashOutStateList_.Clear(); }

  int GameGuide() const { return gameGuide_.Get(); }
  void SetGameGuide(int value) { gameGuide_.Set(value); }
  void ClearGameGuide() { gameGuide_.Clear(); }

  int MediaShow() const { return mediaShow_.Get(); }
  void SetMediaShow(int value) { mediaShow_.Set(value); }
  void ClearMediaShow() { mediaShow_.Clear(); }

  int NewWheel() const { return newWheel_.Get(); }
  void SetNewWheel(int value) { newWheel_.Set(value); }
  void ClearNewWheel() { newWheel_.Clear(); }

  int ScatterLastLv() const { return scatterLastLv_.Get(); }
  void SetScatterLastLv(int value) { scatterLastLv_.Set(value); }
  void ClearScatterLastLv() { scatterLastLv_.Clear(); }

  // Reads every value from the store (an absent entry gives the default); fires nothing.
  void Load();
  // Writes every value to the store; fires nothing.
  void Save();
  // Drops every subscriber of every change action.
  void ClearAllAction();

  // Subscribes `fn` to one of the change actions for as long as `owner` lives: once the owner is
  // destroyed the subscriber is dropped, before it could be called.
  template <class... A, class F>
  static void Subscribe(platform::Action<A...>& action, const platform::Object& owner, F fn) {
    // The callback needs its own token to remove itself, but the token is known only once Add
    // returns. The shared cell is captured with 0 and filled in by the assignment, so the callback
    // later reads the real one. `action` is captured by reference and must outlive its
    // subscribers, as the member actions below do.
    auto token = std::make_shared<platform::ActionToken>(0);
    *token = action.Add(
        [&action, alive = platform::Ref<platform::Object>(const_cast<platform::Object*>(&owner)), token,
         fn = std::move(fn)](A... args) {
          // The reference gives null once the owner is destroyed. Testing it before `fn` matters
          // because what `fn` captured may point into that owner.
          if (!alive.Get()) {
            // Returning straight after Remove keeps the callback from touching its captures once
            // its own entry is gone.
            action.Remove(*token);
            return;
          }
          // Runs inside the setter that fired, so a slow `fn` holds up that setter's caller.
          fn(args...);
        },
        &owner);
  }

  // Change actions, called synchronously inside the setters.
  platform::Action<int> CreditGuideAction;
  platform::Action<int> DiamondGuideAction;
  platform::Action<int> CustomGoldGuideAction;
  platform::Action<int> GuideAction;
  // Carries the new balance; a subscriber that needs the difference has to remember the previous
  // one.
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
  // The text passed is a copy that lives only for the call, so a subscriber that keeps it must
  // copy it.
  platform::Action<const std::string&> CollectionsAction;
  // Carries the entry's key and its new number. The key refers to a local of KeptList::Set and
  // ends with the call. Clearing or replacing the whole text does not come through here.
  platform::Action<const std::string&, int> CollBoxListAction;
  // The number is 64 bits wide, as the list's entries are; a subscriber taking int would cut large
  // ones short.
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
  // These strings are the names under which saved values are found. Changing one makes existing
  // players read the default, and two values sharing one would overwrite each other.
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
  // The whole list sits under this one key as a single text; its entries have no settings keys of
  // their own.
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
  // The constructor is private, so the process-wide holder needs this access to make the instance.
  friend class platform::ProcessWide<PlayerData>;
  // The members are already built with their defaults when the body runs, so Load can replace
  // them. It fires nothing, and no one could have subscribed yet.
  PlayerData() { Load(); }

  // Calls `f` on every value, in key order of the table above.
  template <class F>
  void ForEachValue(F&& f) {
    // `f` has to be generic, since the members are of different types that share Load and Save. A
    // member left out here would start from its default instead of the saved value, and its next
    // write would replace what was saved.
    f(creditGuide_);
    f(diamondGuide_);
    f(customGoldGuide_);
    f(guide_);
    f(silverCoin_);
    f(goldCoin_);
    f(diamond_);
    f(achieveStep_);
    f(novice_);
    f(bonus_);
    f(bonusGuide_);
    f(clickCount_);
    f(curLevel_);
    f(gold_);
    f(goldA_);
    f(goldW_);
    f(goldIdx_);
    f(collIdx_);
    f(collIdxNext_);
    f(myGold_);
    f(collections_);
    // The lists load as raw text; a malformed entry is noticed only when it is read.
    f(collBoxList_);
    f(offlineList_);
    f(dailyList_);
    f(commonList_);
    f(guideDollar_);
    f(cashOutStateList_);
    f(gameGuide_);
    f(mediaShow_);
    f(newWheel_);
    f(scatterLastLv_);
  }

  // After the actions, which they announce on.
  KeptValue<int> creditGuide_{kCreditGuideKey, 0, CreditGuideAction};
  // Key, default and action must belong to the same value: with another's action, a change here
  // would be announced to the wrong subscribers.
  KeptValue<int> diamondGuide_{kDiamondGuideKey, 0, DiamondGuideAction};
  KeptValue<int> customGoldGuide_{kCustomGoldGuideKey, 0, CustomGoldGuideAction};
  KeptValue<int> guide_{kGuideKey, 0, GuideAction};
  KeptValue<float> silverCoin_{kSilverCoinKey, 0.0f, SilverCoinAction};
  KeptValue<float> goldCoin_{kGoldCoinKey, 0.0f, GoldCoinAction};
  KeptValue<float> diamond_{kDiamondKey, 0.0f, DiamondAction};
  KeptValue<int> achieveStep_{kAchieveStepKey, 0, AchieveStepAction};
  KeptValue<int> novice_{kNoviceKey, 0, NoviceAction};
  KeptValue<float> bonus_{kBonusKey, 0.0f, BonusAction};
  KeptValue<int> bonusGuide_{kBonusGuideKey, 0, BonusGuideAction};
  KeptValue<int> clickCount_{kClickCountKey, 0, ClickCountAction};
  // The one number whose default is not 0: without a stored entry the level reads as 1, and
  // ClearCurLevel from level 8 stores 1 and fires with 1.
  KeptValue<int> curLevel_{kCurLevelKey, 1, CurLevelAction};
  KeptValue<float> gold_{kGoldKey, 0.0f, GoldAction};
  KeptValue<float> goldA_{kGoldAKey, 0.0f, GoldAAction};
  KeptValue<float> goldW_{kGoldWKey, 0.0f, GoldWAction};
  KeptValue<int> goldIdx_{kGoldIdxKey, 0, GoldIdxAction};
  KeptValue<int> collIdx_{kCollIdxKey, 0, CollIdxAction};
  KeptValue<int> collIdxNext_{kCollIdxNextKey, 0, CollIdxNextAction};
  KeptValue<int> myGold_{kMyGoldKey, 0, MyGoldAction};
  // A KeptValue and not a KeptList, so replacing or clearing this text does fire its action when
  // the text changes.
  KeptValue<std::string> collections_{kCollectionsKey, std::string(kInitialListText), CollectionsAction};
  // The initial text is at once the default for an absent key and what ClearCollBoxList writes
  // back.
  KeptList<int> collBoxList_{kCollBoxListKey, kInitialListText, CollBoxListAction};
  // Entries are 64 bits wide: 3000000000 reads back here, while in the int lists it would be out
  // of range and give the default.
  KeptList<std::int64_t> offlineList_{kOfflineListKey, kInitialListText, OfflineListAction};
  KeptList<int> dailyList_{kDailyListKey, kInitialListText, DailyListAction};
  KeptList<int> commonList_{kCommonListKey, kInitialListText, CommonListAction};
  KeptValue<int> guideDollar_{kGuideDollarKey, 0, GuideDollarAction};
  KeptList<int> cashOutStateList_{kCashOutStateListKey, kInitialListText, CashOutStateListAction};
  KeptValue<int> gameGuide_{kGameGuideKey, 0, GameGuideAction};
  KeptValue<int> mediaShow_{kMediaShowKey, 0, MediaShowAction};
  KeptValue<int> newWheel_{kNewWheelKey, 0, NewWheelAction};
  // Starts at 0, one below the first CurLevel, so the two differ in a fresh store.
  KeptValue<int> scatterLastLv_{kScatterLastLvKey, 0, ScatterLastLvAction};
};

}  // namespace game
