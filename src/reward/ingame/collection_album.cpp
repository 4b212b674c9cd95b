/*
 * Holds per-id counts in memory beside the text list in the player data, and draws the next id
 * within limits. Add, the draw and the accessors call Init first, so whichever runs first fills
 * the counts. From then on Add writes to both sides and the list is not read into the counts
 * again.
 */
#include "reward/ingame/collection_album.h"

#include <charconv>
#include <optional>
#include <string>

#include "frame/game_globals.h"
#include "frame/game_log.h"
#include "game/screens/player_data.h"
#include "platform/core/process_wide.h"
#include "reward/ingame/game_config.h"
#include "reward/ingame/reward_bridge.h"

namespace reward {

namespace {

struct Album {
  bool loaded = false;
  std::map<int, int> normal;
  std::map<int, int> special;
  int total = 0;
};

Album& A() {
  static platform::ProcessWide<Album> album;
  return *album;
}

void CountIn(Album& a, int id) {
  ++(id < CollectionAlbum::kFirstSpecial ? a.normal : a.special)[id];
  ++a.total;
}

}  // namespace

std::vector<int> CollectionAlbum::ParseIds(std::string_view list) {
  std::vector<int> ids;
  int damaged = 0;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(kSeparator, start);
    if (end == std::string_view::npos) end = list.size();
    std::string_view part = list.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    int id = 0;
    auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), id);
    // The whole part must be a number that fits an int: "12x" or an overflowing value is dropped,
    // while the ids around it are kept.
    if (ec != std::errc() || p != part.data() + part.size()) {
      ++damaged;
      continue;
    }
    ids.push_back(id);
  }
  if (damaged > 0)
    frame::GameLog::LogWarning("CollectionAlbum: damaged parts skipped", damaged, std::string(list));
  return ids;
}

void CollectionAlbum::Init() {
  Album& a = A();
  if (a.loaded) return;
  a.loaded = true;
  for (int id : ParseIds(game::PlayerData::I().Collections())) CountIn(a, id);
}

void CollectionAlbum::Add(int id) {
  // Must come before the append: a load after it would find the new id in the list already and
  // count it twice.
  Init();
  CountIn(A(), id);
  game::PlayerData& pd = game::PlayerData::I();
  // An empty list becomes one with a leading separator, such as ",5"; ParseIds skips the empty
  // part.
  pd.SetCollections(pd.Collections() + kSeparator + std::to_string(id));
}

int CollectionAlbum::GetNextItemIdx() {
  Init();
  const Album& a = A();
  const int k = frame::GameGlobals::Random(1, 27);
  if (k > kNormalCount) {
    if (RewardBridge::AuditMode()) {
      frame::GameLog::LogWarning("CollectionAlbum: no special item in audit mode");
      return -1;
    }
    // Draws 25 to 27 become ids 101 to 103 and target indexes 0 to 2. With a target of 10, id 101
    // is returned while its count is below 8, so draws stop two short.
    const int id = k + 76;
    auto it = a.special.find(id);
    if (it == a.special.end() ||
        it->second < GameConfig::specialItemTargets[static_cast<std::size_t>(k - 25)] - 2)
      return id;
    frame::GameLog::LogWarning("CollectionAlbum: special item at its limit", id);
    return -1;
  }
  // Once 22 different normal items are held, only a repeat of one of them is returned; a draw of a
  // new one gives -1.
  if (static_cast<int>(a.normal.size()) < kMaxDistinctNormal || a.normal.count(k)) return k;
  frame::GameLog::LogWarning("CollectionAlbum: no new normal item", k);
  return -1;
}

const std::map<int, int>& CollectionAlbum::normalItems() {
  Init();
  return A().normal;
}

const std::map<int, int>& CollectionAlbum::specialItems() {
  Init();
  return A().special;
}

int CollectionAlbum::totalCount() {
  Init();
  return A().total;
}

int CollectionAlbum::Count(int id) {
  const auto& m = id < kFirstSpecial ? normalItems() : specialItems();
  auto it = m.find(id);
  return it == m.end() ? 0 : it->second;
}

}  // namespace reward
