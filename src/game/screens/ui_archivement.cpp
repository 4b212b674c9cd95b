/*
 * Turns the achievement points kept in PlayerData into a progress bar with four reward boxes. Two
 * paths run side by side: Add schedules RewardRoutine to ask for the reward, while Update glides
 * the bar and plays the box opening. They meet in claimed_, which the reward's answer sets and
 * which decides where the glide stops next. The routines run on FrameWaitTool and look the counter
 * up again after their wait, since it may be gone by then.
 */
#include "game/screens/ui_archivement.h"

#include <algorithm>

#include "frame/lattix/frame_wait_tool.h"
#include "game/ports.h"
#include "game/screens/flow_screens.h"
#include "game/screens/player_data.h"
#include "platform/anim/animator.h"
#include "platform/anim/particle_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/template.h"
#include "platform/ui/graphic.h"

namespace game {

namespace {

// Float steps of the glide land a hair below a threshold they should reach.
constexpr float kReachSlack = 1e-5f;

// Points as a share of one cycle. Add does not wrap the points, so this can exceed 1 and the bar
// has to be clamped.
float Points() {
  return static_cast<float>(PlayerData::I().AchieveStep()) / static_cast<float>(UIArchivement::kCycle);
}

}  // namespace

void UIArchivement::Awake() {
  instance_ = platform::Ref<UIArchivement>(*this);
  // The box loops index steps up to kBoxes, so a list of any other length is replaced as a whole.
  if (steps.size() != kBoxes) {
    platform::Log::Warning("UIArchivement: " + std::to_string(steps.size()) +
                           " box thresholds; using the defaults");
    steps = {25, 50, 75, 100};
  }
  boxes_ = {image0, image1, image2, image3};
  effects_ = {ps0, ps1, ps2, ps3};
  if (platform::Image* last = image3.Get()) last->SetSprite(cashSprite);
  InitStep();
}

void UIArchivement::Start() {
  // The answer may arrive after the counter is gone: the points are still stored, and only the
  // redraw needs the component.
  platform::Ref<UIArchivement> self(*this);
  GetAchieveData([self](std::int32_t taken) {
    PlayerData& data = PlayerData::I();
    // The taken count restores progress only when the stored step is 0; existing points are never
    // overwritten.
    if (taken == 0 || data.AchieveStep() != 0) return;
    data.SetAchieveStep(kBoxPoints * taken);
    if (UIArchivement* c = self.Get()) c->InitStep();
  });
}

void UIArchivement::InitStep() {
  PlayerData& data = PlayerData::I();
  // Drops whole cycles, so exactly kCycle points start again at 0.
  data.SetAchieveStep(data.AchieveStep() % kCycle);
  const int points = data.AchieveStep();
  if (platform::Image* f = fill.Get()) f->fillAmount = std::clamp(Points(), 0.0f, 1.0f);
  for (int i = 0; i < kBoxes; ++i) {
    // Boxes already reached count as claimed, so reopening the screen does not ask for their
    // rewards again. With the default thresholds and 60 points, boxes 0 and 1 show open and 2 and
    // 3 closed.
    const bool reached = points >= steps[static_cast<std::size_t>(i)];
    SetBoxSprite(i, reached ? boxOpenedSprite : boxSprite);
    claimed_[static_cast<std::size_t>(i)] = reached;
  }
}

void UIArchivement::Add(int step) {
  PlayerData& data = PlayerData::I();
  data.SetAchieveStep(data.AchieveStep() + step);
  // Update only tests this for being above 0, so it serves as a flag and its size does not matter.
  refresh_ = step;
  // Each such addition schedules its own start; the routine finds what is still unclaimed.
  if (FirstReachedUnclaimed() >= 0) ScheduleReward();
}

void UIArchivement::Deduct(int step) {
  PlayerData& data = PlayerData::I();
  data.SetAchieveStep(data.AchieveStep() - step);
}

void UIArchivement::Update() {
  if (refresh_ > 0) {
    refresh_ = 0;
    target_ = Points();
  }
  platform::Image* f = fill.Get();
  // Also the resting state: a target_ of 0 can never be above the fill, so nothing moves until
  // refresh_ sets a new target.
  if (!f || !(f->fillAmount < target_)) return;
  f->fillAmount = std::clamp(f->fillAmount + platform::Time::deltaTime() * fillSpeed, 0.0f, 1.0f);
  float threshold = 1;
  for (int i = 0; i < kBoxes; ++i) {
    // The first unclaimed box limits the glide, even when target_ lies further on.
    if (!claimed_[static_cast<std::size_t>(i)]) {
      currentBox_ = i;
      threshold = static_cast<float>(steps[static_cast<std::size_t>(i)]) / static_cast<float>(kCycle);
      break;
    }
  }
  if (f->fillAmount + kReachSlack >= threshold) {
    // Ends the glide here so the box opens once; FillRoutine starts it again for any points left
    // over.
    target_ = 0;
    OpenBox(currentBox_);
  }
}

void UIArchivement::OpenBox(int box) {
  if (platform::Image* img = boxes_.at(static_cast<std::size_t>(box)).Get()) {
    if (auto* animator = img->gameObject().GetComponent<platform::Animator>())
      animator->Play(kOpenState, -1, 0);
  }
  flow::PlayClip(flow::kBoxClip);
  if (platform::ParticleSystem* ps = effects_.at(static_cast<std::size_t>(box)).Get()) ps->Play();
}

void UIArchivement::TestOpenAnimation() {
  if (platform::Image* img = boxes_[0].Get()) {
    if (auto* animator = img->gameObject().GetComponent<platform::Animator>())
      animator->Play(kOpenState, -1, 0);
  }
}

void UIArchivement::ArchivementShowFail() {
  // currentBox_ is whichever box Update or RewardRoutine picked last.
  claimed_.at(static_cast<std::size_t>(currentBox_)) = true;
}

// Returns the lowest box whose threshold is met and whose reward is still open, or -1. With
// default thresholds, 60 points and box 0 claimed, the result is 1; if box 1 is pending and
// skipPending is set, it is -1, as box 2 needs 75.
int UIArchivement::FirstReachedUnclaimed(bool skipPending) const {
  const int points = PlayerData::I().AchieveStep();
  for (int i = 0; i < kBoxes; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (points >= steps[k] && !claimed_[k] && !(skipPending && pending_[k])) return i;
  }
  return -1;
}

void UIArchivement::SetBoxSprite(int box, const std::shared_ptr<platform::Sprite>& sprite) {
  if (platform::Image* img = boxes_.at(static_cast<std::size_t>(box)).Get()) img->SetSprite(sprite);
}

platform::Task UIArchivement::Show() {
  return RewardRoutine();
}

platform::Task UIArchivement::RestartStep() {
  return ResetRoutine();
}

platform::Task UIArchivement::keepAdd() {
  return FillRoutine();
}

void UIArchivement::ScheduleReward() {
  // Started on FrameWaitTool and without capturing this, so the delay can outlast the counter.
  frame::FrameWaitTool::I().AddWait([] { platform::StartTask(frame::FrameWaitTool::I(), RewardRoutine()); },
                                    kRewardDelay);
}

platform::Task UIArchivement::RewardRoutine() {
  co_await platform::NextFrame{};
  UIArchivement* c = I();
  if (!c) co_return;
  // A box already asked for is skipped, so two pops in a row ask for one reward, not two.
  const int box = c->FirstReachedUnclaimed(true);
  if (box < 0) co_return;
  c->currentBox_ = box;
  // Set before the request, because the answer clears it.
  c->pending_[static_cast<std::size_t>(box)] = true;
  if (box == kBoxes - 1) {
    // Only the last box sets full_, which ResetRoutine requires before it takes a cycle off.
    c->full_ = true;
  } else {
    c->full_ = false;
    c->SetBoxSprite(box, c->boxOpenedSprite);
  }
  // Paid or not, the answer marks the box it was asked for taken, on the counter that asked.
  ShowAchieveReward([asker = platform::Ref<UIArchivement>(c), box] {
    UIArchivement* c = asker.Get();
    if (!c) return;
    const auto k = static_cast<std::size_t>(box);
    c->pending_[k] = false;
    c->claimed_[k] = true;
  });
}

platform::Task UIArchivement::ResetRoutine() {
  if (UIArchivement* c = I(); c && c->full_) {
    if (platform::Image* f = c->fill.Get()) f->fillAmount = 0;
    c->refresh_ = 0;
    PlayerData& data = PlayerData::I();
    // Subtracting rather than zeroing keeps the surplus: 7 points beyond a full cycle remain as 7.
    data.SetAchieveStep(data.AchieveStep() - kCycle);
    for (int i = 0; i < kBoxes - 1; ++i) {
      c->SetBoxSprite(i, c->boxSprite);
      c->claimed_[static_cast<std::size_t>(i)] = false;
    }
    c->claimed_[kBoxes - 1] = false;
  }
  // Runs even when the cycle is not full, so the bar resumes after any box.
  platform::StartTask(frame::FrameWaitTool::I(), FillRoutine());
  co_await platform::NextFrame{};
}

platform::Task UIArchivement::FillRoutine() {
  co_await platform::NextFrame{};
  UIArchivement* c = I();
  if (!c) co_return;
  platform::Image* f = c->fill.Get();
  if (f && f->fillAmount < Points()) {
    c->refresh_ = 1;
    // Scheduled without checking for a reached box; RewardRoutine ends quietly if it finds none.
    ScheduleReward();
  }
}

void UIArchivement::Bind(platform::Binding<UIArchivement>& b) {
  b.Field("fillSpeed", &UIArchivement::fillSpeed)
      .Field("steps", &UIArchivement::steps)
      .Field("image0", &UIArchivement::image0)
      .Field("ps0", &UIArchivement::ps0)
      .Field("image1", &UIArchivement::image1)
      .Field("ps1", &UIArchivement::ps1)
      .Field("image2", &UIArchivement::image2)
      .Field("ps2", &UIArchivement::ps2)
      .Field("image3", &UIArchivement::image3)
      .Field("ps3", &UIArchivement::ps3)
      .Field("boxSprite", &UIArchivement::boxSprite)
      .Field("boxOpenedSprite", &UIArchivement::boxOpenedSprite)
      .Field("cashSprite", &UIArchivement::cashSprite)
      .Field("fill", &UIArchivement::fill)
      .Field("cashMaterial", &UIArchivement::cashMaterial)
      .Field("coinMaterial", &UIArchivement::coinMaterial)
      .Field("moneyMaterial", &UIArchivement::moneyMaterial);
}
BG_REGISTER_COMPONENT(UIArchivement);

}  // namespace game
