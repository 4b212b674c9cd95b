#pragma once
// The tuning tables of the coin pay-out and the reward blocks, and the coin draws of a pop and of a
// won level. Static; draws come from the injectable random source.
#include <array>
#include <cstdint>

namespace reward {

class GameConfig {
 public:
  static constexpr std::array<int, 9> scatterRewards = {3000,  5000,  6000,  7000, 8000,
                                                        10000, 11000, 12000, 15000};
  static constexpr int megaWinMinLevel = 0;
  // Coins of the bank's box by the boxes already claimed today; later boxes draw 2000-3000.
  static constexpr std::array<float, 4> bankBoxCoins = {10000, 8000, 6000, 5000};
  static constexpr std::array<int, 3> specialItemTargets = {10, 15, 20};
  static constexpr std::array<int, 4> collectionRewards = {300000, 200000, 200000, 1000000};

  // The tables are constants; kept so the game's first behaviour has its start call.
  static void Init() {}
  // Coins of the pop that brought the pop counter to `level`.
  static std::int32_t GetMergeMoney(std::int32_t level);
  // Coins of a won level.
  static std::int32_t GetWinMoney(std::int32_t level);
};

}  // namespace reward
