#pragma once
// The phone lottery's prize board: a light runs round the cells, speeds up, holds its top speed,
// slows down and stops on a target cell the caller chose; the start and the landing are told
// through an action, so the screen can lock itself meanwhile.
//
// - The light steps in the per-frame call by accumulated frame time, at most once a frame; the
//   speed routine runs on game time.
// - A start during a run only retargets it and restarts the light from cell 0.
// - A target outside the cells (or a multi-stop start with no target) would never land: the start
//   is refused with one error line and no action is called. A child of the board without a cell
//   component is an empty entry whose effects a step passes over.
// - The developer keys (F: RePrepare, H: the three-stop run) answer only in the developer mode that
//   the program's --devtools switch turns on.
#include <cstdint>
#include <deque>
#include <functional>
#include <queue>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/task.h"
#include "platform/input/input.h"
#include "reward/extensions/malls/lottery/rotary_cell.h"

namespace platform {
template <class T>
class Binding;
class Button;
class Toggle;
}  // namespace platform

namespace reward {

class RotaryTablePanel : public platform::Component {
 public:
  static constexpr float kRoutineStep = 0.05f;
  static constexpr float kJumpInterval = 0.02f;
  // The developer keys (SDL key codes of F and H).
  static constexpr platform::KeyCode kRePrepareKey = 'f';
  static constexpr platform::KeyCode kDrawThreeKey = 'h';

  static void Bind(platform::Binding<RotaryTablePanel>& b);

  // Set in the editor.
  platform::Ref<platform::Transform> rewardImgTran;
  platform::Ref<platform::Transform> eff_TurnFrame;
  platform::Ref<platform::Transform> eff_SelectFrame;
  platform::Ref<platform::Toggle> jumpTgl;
  float setrewardTime = 1;
  platform::Ref<platform::Button> drawBtn;

  // Run state.
  std::vector<platform::Ref<RotaryCell>> cells;
  bool multiStop = false;
  std::int32_t currentCell = -1;
  std::int32_t targetCell = 0;
  std::deque<std::int32_t> targetQueue;
  float stepInterval = 1;
  float stepElapsed = 0;

  void Start() override;
  void Update() override;

  void Init();
  void SetPlayingAction(std::function<void(bool)> playing, std::function<void(bool)> playingThree);
  // Lands on cell `index` - 1.
  void OnClickDrawFun(std::int32_t index);
  // Lands on cells 3, 7 and 5 in turn.
  void OnClickDrawFunThree();
  // Lands on the cells `targetQueue` already holds; the argument is not read.
  void OnClickDrawFunThree(const std::queue<std::int32_t>& table);
  void RePrepare();
  void RestoreDefault(std::int32_t index);

  bool IsOnClickPlaying() const { return isOnClickPlaying_; }
  void SetIsOnClickPlaying(bool value);
  bool DrawEnd() const { return drawEnd_; }
  void SetDrawEnd(bool value);
  bool DrawWinning() const { return drawWinning_; }
  void SetDrawWinning(bool value) { drawWinning_ = value; }

 private:
  bool IsCell(std::int32_t cell) const;
  RotaryCell* CellAt(std::int32_t cell) const;
  bool JumpOn() const;
  void BeginRun(const std::function<void(bool)>& action);
  void StartSpeedRoutine();
  platform::Task SpeedRoutine(float total);
  void Light(std::int32_t cell);
  void Land(std::int32_t cell);
  void SingleStep(std::int32_t cell);
  void MultiStep(std::int32_t cell);

  bool isOnClickPlaying_ = false;
  bool drawEnd_ = false;
  bool drawWinning_ = false;
  std::function<void(bool)> playingAction_;
  std::function<void(bool)> playingThreeAction_;
  platform::TaskHandle routine_;
};

}  // namespace reward
