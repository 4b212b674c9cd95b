#pragma once
// The player's collectibles: counts of the 24 normal items (ids 1-100) and of the special items
// (ids 101 and up), kept in step with the stored comma-separated list of every item collected, and
// the draw of the next item, which never completes the album. Static; main thread only.
#include <map>
#include <string_view>
#include <vector>

namespace reward {

class CollectionAlbum {
 public:
  static constexpr int kNormalCount = 24;
  static constexpr int kMaxDistinctNormal = 22;
  static constexpr int kFirstSpecial = 101;
  static constexpr char kSeparator = ',';

  // Loads the counts from the stored list once per run.
  static void Init();
  // Counts one item and appends it to the stored list.
  static void Add(int id);
  // The id of the next item, or -1 for none.
  static int GetNextItemIdx();

  // The ids of a stored list; damaged parts are skipped with one warning.
  static std::vector<int> ParseIds(std::string_view list);

  static const std::map<int, int>& normalItems();
  static const std::map<int, int>& specialItems();
  static int totalCount();
  static int Count(int id);
};

}  // namespace reward
