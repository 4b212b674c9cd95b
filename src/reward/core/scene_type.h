#pragma once
// The reward scenes: the mini-games, boxes and core views. The value names key stored counters,
// placements and report pages, so values and names are fixed.
#include <cstdint>

namespace reward {

enum class SceneType : std::int32_t {
  None = 0,
  FloatBox = 1,
  BubbleBox = 2,
  PopupBox = 3,
  OfflineBox = 4,
  SignIn = 5,
  Slot = 6,
  Turntable = 7,
  ScratchCard = 8,
  Loading = 9,
  Toast = 10,
  Settlement = 11,
  Balance = 12,
  Log = 13,
  AdLoad = 14,
  Achievement = 15,
  AdLimit = 16,
};

}  // namespace reward
