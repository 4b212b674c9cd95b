#include "game/screens/player_data.h"

#include <charconv>

#include "frame/common_ext.h"
#include "frame/count_down.h"
#include "platform/data/settings.h"

namespace game {

PlayerData& PlayerData::I() {
  static PlayerData instance;
  return instance;
}

void PlayerData::SetOfflineList(std::string_view value) {
  if (offlineList_ == value) return;
  offlineList_ = std::string(value);
  platform::Settings::Current().SetString(kOfflineListKey, offlineList_);
}

std::int64_t PlayerData::GetOfflineList(std::string_view key, std::int64_t defVal) const {
  std::optional<std::string> text = frame::CommonExt::GetVal(offlineList_, key);
  if (!text) return defVal;
  std::int64_t value = 0;
  auto [ptr, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  // The list only ever holds decimal integers; anything else reads as the default.
  if (ec != std::errc() || ptr != text->data() + text->size()) return defVal;
  return value;
}

void PlayerData::SetOfflineList(std::string_view key, std::int64_t val) {
  offlineList_ = frame::CommonExt::AddVal(offlineList_, key, std::string_view(std::to_string(val)));
  platform::Settings::Current().SetString(kOfflineListKey, offlineList_);
  if (OfflineListAction.Count() > 0) OfflineListAction.Invoke(std::string(key), val);
}

void PlayerData::AddOfflineList(std::string_view key, std::int64_t val) {
  SetOfflineList(key, val + GetOfflineList(key, 0));
}

void PlayerData::ClearOfflineList() {
  offlineList_ = std::string(kInitialListText);
  platform::Settings::Current().SetString(kOfflineListKey, offlineList_);
}

void PlayerData::Load() {
  offlineList_ = platform::Settings::Current().GetString(kOfflineListKey, kInitialListText);
}

void PlayerData::Save() {
  platform::Settings::Current().SetString(kOfflineListKey, offlineList_);
}

void PlayerData::ClearAllAction() {
  OfflineListAction.Clear();
}

void PlayerData::InstallOfflineStore() {
  frame::CountDownManager::SetOfflineStore(frame::OfflineStore{
      [](const std::string& key, std::int64_t defVal) { return I().GetOfflineList(key, defVal); },
      [](const std::string& key, std::int64_t value) { I().SetOfflineList(key, value); },
  });
}

}  // namespace game
