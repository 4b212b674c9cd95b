/*
 * Moves a light round the board's cells and lands it on chosen targets. A draw call sets the
 * target and BeginRun raises the playing flag; Update then steps the light each time stepInterval
 * has passed, while SpeedRoutine changes that interval and finally sets the winning flag. The
 * light lands only when that flag is set and it stands on the target, so the timing does not
 * depend on which cell was chosen. Init must have filled the cells first, since targets are
 * checked against their count.
 */
#include "reward/extensions/malls/lottery/rotary_table_panel.h"

#include <string>
#include <utility>

#include "frame/developer_mode.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/template.h"
#include "platform/ui/selectable.h"

namespace reward {

namespace {

// Indexes counted from 0, so this run needs at least 8 cells. The error line adds 1 to report them
// counted from 1.
constexpr std::int32_t kThreeTargets[] = {3, 7, 5};

void SetShown(const platform::Ref<platform::Transform>& t, bool shown) {
  if (platform::Transform* frame = t.Get()) frame->gameObject().SetActive(shown);
}

}  // namespace

void RotaryTablePanel::Bind(platform::Binding<RotaryTablePanel>& b) {
  b.Field("rewardImgTran", &RotaryTablePanel::rewardImgTran)
      .Field("eff_TurnFrame", &RotaryTablePanel::eff_TurnFrame)
      .Field("eff_SelectFrame", &RotaryTablePanel::eff_SelectFrame)
      .Field("jumpTgl", &RotaryTablePanel::jumpTgl)
      .Field("setrewardTime", &RotaryTablePanel::setrewardTime)
      .Field("drawBtn", &RotaryTablePanel::drawBtn)
      .Method("RePrepare", &RotaryTablePanel::RePrepare);
}
BG_REGISTER_COMPONENT(RotaryTablePanel);

void RotaryTablePanel::Start() {
  Init();
}

void RotaryTablePanel::Init() {
  cells.clear();
  if (platform::Transform* parent = rewardImgTran.Get()) {
    // A child without the component still takes a place, which keeps each index equal to the
    // child's position on the board.
    for (std::int32_t i = 0; i < parent->childCount(); ++i)
      cells.emplace_back(parent->GetChild(i)->gameObject().GetComponent<RotaryCell>());
  }
  stepInterval = setrewardTime;
  stepElapsed = 0;
  SetDrawEnd(false);
  SetDrawWinning(false);
  SetIsOnClickPlaying(false);
}

void RotaryTablePanel::SetPlayingAction(std::function<void(bool)> playing,
                                        std::function<void(bool)> playingThree) {
  playingAction_ = std::move(playing);
  playingThreeAction_ = std::move(playingThree);
}

void RotaryTablePanel::SetIsOnClickPlaying(bool value) {
  isOnClickPlaying_ = value;
  SetShown(eff_TurnFrame, value);
}

void RotaryTablePanel::SetDrawEnd(bool value) {
  drawEnd_ = value;
  SetShown(eff_SelectFrame, value);
}

bool RotaryTablePanel::IsCell(std::int32_t cell) const {
  return cell >= 0 && cell < static_cast<std::int32_t>(cells.size());
}

// Null stands for both an index off the board and an empty entry, so callers test the result
// before use.
RotaryCell* RotaryTablePanel::CellAt(std::int32_t cell) const {
  return IsCell(cell) ? cells[static_cast<std::size_t>(cell)].Get() : nullptr;
}

bool RotaryTablePanel::JumpOn() const {
  const platform::Toggle* toggle = jumpTgl.Get();
  return toggle && toggle->isOn();
}

void RotaryTablePanel::OnClickDrawFun(std::int32_t index) {
  if (!IsCell(index - 1)) {
    platform::Log::Error("RotaryTablePanel: no cell " + std::to_string(index) + " of " +
                         std::to_string(cells.size()) + "; the run is not started");
    return;
  }
  multiStop = false;
  currentCell = -1;
  targetCell = index - 1;
  // During a run the new target is already in place, and the running speed routine and winning
  // flag carry on unchanged. The action is not called a second time.
  if (IsOnClickPlaying()) return;
  BeginRun(playingAction_);
}

void RotaryTablePanel::OnClickDrawFunThree() {
  for (std::int32_t cell : kThreeTargets) {
    if (!IsCell(cell)) {
      platform::Log::Error("RotaryTablePanel: no cell " + std::to_string(cell + 1) + " of " +
                           std::to_string(cells.size()) + "; the run is not started");
      return;
    }
  }
  currentCell = -1;
  multiStop = true;
  for (std::int32_t cell : kThreeTargets) targetQueue.push_back(cell);
  if (IsOnClickPlaying()) return;
  BeginRun(playingThreeAction_);
}

void RotaryTablePanel::OnClickDrawFunThree(const std::queue<std::int32_t>&) {
  bool usable = !targetQueue.empty();
  // The whole queue is checked up front, because MultiStep waits for the front target and one that
  // is off the board would block those behind it.
  for (std::int32_t cell : targetQueue) usable = usable && IsCell(cell);
  if (!usable) {
    platform::Log::Error("RotaryTablePanel: the target queue holds no cell of the " +
                         std::to_string(cells.size()) + "; the run is not started");
    return;
  }
  currentCell = -1;
  multiStop = true;
  if (IsOnClickPlaying()) return;
  BeginRun(playingThreeAction_);
}

void RotaryTablePanel::BeginRun(const std::function<void(bool)>& action) {
  // RePrepare does nothing while the playing flag is set, so it has to come before the flag is
  // raised. It clears the effects left by the last landing.
  RePrepare();
  SetIsOnClickPlaying(true);
  SetDrawEnd(false);
  SetDrawWinning(false);
  if (action) action(true);
  // With the jump toggle on, the winning flag is set at once and the light lands on its first
  // pass: from -1, target index 4 is reached on the fifth step.
  if (JumpOn()) {
    stepInterval = kJumpInterval;
    SetDrawWinning(true);
  } else {
    StartSpeedRoutine();
  }
}

void RotaryTablePanel::RePrepare() {
  if (IsOnClickPlaying()) return;
  stepInterval = setrewardTime;
  stepElapsed = 0;
  SetDrawEnd(false);
  SetDrawWinning(false);
  SetIsOnClickPlaying(false);
  for (const platform::Ref<RotaryCell>& cell : cells) {
    if (RotaryCell* c = cell.Get()) c->ShowEff(RotaryCell::EffType::all, false);
  }
}

void RotaryTablePanel::RestoreDefault(std::int32_t index) {
  if (RotaryCell* cell = CellAt(index - 1)) cell->HideAllEff();
}

void RotaryTablePanel::StartSpeedRoutine() {
  // Stopping the earlier routine keeps two of them from changing stepInterval at the same time.
  platform::StopTask(routine_);
  routine_ = platform::StartTask(*this, SpeedRoutine(setrewardTime));
}

// Shortens the step interval, holds it, lengthens it again, then allows the landing. With a total
// of 1, about 19 steps of 0.05 bring the interval from 1 to 0.05 seconds; after 2 seconds, about
// 16 steps of 0.02 raise it to 0.37. The winning flag follows half a second later, and the light
// keeps stepping at that pace until it meets the target.
platform::Task RotaryTablePanel::SpeedRoutine(float total) {
  stepInterval = total;
  float n = 0;
  while (n < total / kRoutineStep - 1) {
    co_await platform::WaitForSeconds(kRoutineStep);
    stepInterval -= kRoutineStep;
    n += 1;
  }
  co_await platform::WaitForSeconds(2.0f);
  n = 0;
  while (n < total / kRoutineStep - 4) {
    co_await platform::WaitForSeconds(kRoutineStep);
    stepInterval += kJumpInterval;
    n += 1;
  }
  co_await platform::WaitForSeconds(0.5f);
  SetDrawWinning(true);
}

void RotaryTablePanel::Update() {
  if (frame::DeveloperMode::Enabled()) {
    if (platform::Input::GetKeyDown(kRePrepareKey)) RePrepare();
    if (platform::Input::GetKeyDown(kDrawThreeKey)) OnClickDrawFunThree();
  }
  if (DrawEnd() || cells.empty() || !IsOnClickPlaying()) return;
  stepElapsed += platform::Time::deltaTime();
  if (!(stepInterval <= stepElapsed)) return;
  // The surplus time is dropped, not carried over, so a long frame still gives one step.
  stepElapsed = 0;
  // A start value of -1 makes cell 0 the first one lit; on a board of 8, index 7 is followed by 0.
  currentCell = currentCell + 1 >= static_cast<std::int32_t>(cells.size()) ? 0 : currentCell + 1;
  if (multiStop)
    MultiStep(currentCell);
  else
    SingleStep(currentCell);
}

void RotaryTablePanel::Light(std::int32_t cell) {
  // The cell before 0 is the last one, so its light goes out when the round starts again.
  const std::int32_t previous = cell == 0 ? static_cast<std::int32_t>(cells.size()) - 1 : cell - 1;
  if (RotaryCell* before = CellAt(previous)) before->ShowEff(RotaryCell::EffType::turn, false);
  if (RotaryCell* now = CellAt(cell)) now->ShowEff(RotaryCell::EffType::turn, true);
}

void RotaryTablePanel::Land(std::int32_t cell) {
  if (RotaryCell* landed = CellAt(cell)) {
    landed->ShowEff(RotaryCell::EffType::select, true);
    landed->ShowEff(RotaryCell::EffType::turn, false);
  }
}

void RotaryTablePanel::SingleStep(std::int32_t cell) {
  Light(cell);
  if (!DrawWinning() || cell != targetCell) return;
  Land(cell);
  // Both flags change before the action is told, so an action that starts a new draw gets a full
  // run and not just a new target.
  SetIsOnClickPlaying(false);
  SetDrawEnd(true);
  if (playingAction_) playingAction_(false);
}

void RotaryTablePanel::MultiStep(std::int32_t cell) {
  Light(cell);
  if (!DrawWinning() || targetQueue.empty() || cell != targetQueue.front()) return;
  Land(cell);
  targetQueue.pop_front();
  // Targets remain: the light goes on from the cell it just landed on, whose landing effect stays
  // lit. With the jump toggle on, the winning flag stays set and the next target is taken as soon
  // as it is reached; otherwise the flag is cleared and a whole new speed cycle comes first.
  if (!targetQueue.empty()) {
    if (JumpOn()) {
      stepInterval = kJumpInterval;
      SetDrawWinning(true);
    } else {
      SetDrawWinning(false);
      stepInterval = setrewardTime;
      stepElapsed = 0;
      StartSpeedRoutine();
    }
    return;
  }
  // Unlike in SingleStep, the action is told first and still sees the run as playing.
  if (playingThreeAction_) playingThreeAction_(false);
  SetIsOnClickPlaying(false);
  SetDrawEnd(true);
  multiStop = false;
}

}  // namespace reward
