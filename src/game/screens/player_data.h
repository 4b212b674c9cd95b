#pragma once
// The player's local values, each kept in memory and, under its own key, in the settings store.
// For now only the offline list: per named countdown, the server time in whole seconds at which its
// current period began, as a list text of key=value entries.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/action.h"

namespace game {

class PlayerData {
 public:
  // One constant: the value of every list text in a new instance, its default and its cleared value.
  static constexpr std::string_view kInitialListText = "";
  static constexpr std::string_view kOfflineListKey = "PlayerData.OfflineList";

  static PlayerData& I();

  const std::string& OfflineList() const { return offlineList_; }
  // The whole text; an equal text changes nothing; no change action.
  void SetOfflineList(std::string_view value);
  std::int64_t GetOfflineList(std::string_view key, std::int64_t defVal) const;
  // Writes the entry and the store, then calls OfflineListAction, even for an unchanged value.
  void SetOfflineList(std::string_view key, std::int64_t val);
  void SetOfflineList(std::int64_t key) { SetOfflineList(std::to_string(key), 1); }
  void AddOfflineList(std::string_view key, std::int64_t val);
  void ClearOfflineList();

  // Reads the values from the store; fires nothing.
  void Load();
  void Save();
  void ClearAllAction();

  platform::Action<const std::string&, std::int64_t> OfflineListAction;

  // Lets the countdowns keep their offline period starts here.
  static void InstallOfflineStore();

 private:
  PlayerData() = default;
  std::string offlineList_{kInitialListText};
};

}  // namespace game
