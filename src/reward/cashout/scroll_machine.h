#pragma once
// One reel of the slot machine: its symbols stacked at a fixed pitch, moved down together along an
// easing curve for a fixed time, each wrapping from the bottom back to the top, so that after the
// spin's full cycles the stop symbol rests on the centre line.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/core/task.h"
#include "platform/data/animation_curve.h"
#include "reward/core/ov_data_common.h"

namespace platform {
template <class T>
class Binding;
class Sprite;
}  // namespace platform

namespace reward::cashout {

// One symbol of a reel.
class MachineItem : public platform::Component {
 public:
  static void Bind(platform::Binding<MachineItem>& b);

  OvAward data;
  // The local position when the current spin started.
  platform::Vector3 startPos{0, 0, 0};

  void Layout(const OvAward& award, std::shared_ptr<platform::Sprite> sprite);
  // The symbol's height on its reel.
  float Height() const;
  void SetHeight(float y);
};

class ScrollMachine : public platform::Component {
 public:
  static void Bind(platform::Binding<ScrollMachine>& b);
  // Symbol object names, with the symbol's position appended.
  static constexpr std::string_view kItemNamePrefix = "item_";
  static constexpr float kReelStagger = 0.3f;
  static constexpr int kMaxItems = 9;

  platform::Ref<platform::GameObject> matchineItem;
  std::vector<std::shared_ptr<platform::Sprite>> randomSprites;
  platform::Vector2 itemSize{117, 94};
  int interval = 15;
  int curIndex = 0;
  float itemHeightDis = 0;
  float topPos_y = 0;
  float bottomPos_y = 0;
  float frameDis = 0;
  int itemCount = 0;
  std::vector<platform::Ref<MachineItem>> machineItemList;
  std::function<void()> finishCallback;
  float runDis = 0;
  int stopId = 0;
  platform::AnimationCurve curve;
  int turns = 5;
  float scrollTime = 4;
  float curTime = 0;

  // Lays out the symbols of the slot model's awards for reel number `index` (1 to 3).
  void Layout(int index);
  // Lays out the symbols of `awards` (at most kMaxItems).
  void LayoutAwards(int index, const std::vector<OvAward>& awards);
  void AddMachineItem(const std::vector<OvAward>& awards);
  void StartScroll(int id, std::function<void()> action);
  float GetTotalDis() const;
  MachineItem* GetAwardItem() const;
  void SetItemStartPos();
  void SetPosition(float timePercent);
  platform::Task Scroll();

 private:
  void Stop();
};

}  // namespace reward::cashout
