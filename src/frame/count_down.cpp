/*
 * Runs named countdowns in steps of a tenth of a second and draws them as text and fill. The
 * manager keeps them in one registry; its Update turns frame time into fixed steps and passes
 * these to the running countdowns, which redraw and call back from there. Offline countdowns also
 * keep their period's start in a store set from outside, so periods that went by are credited when
 * they are added again. Lengths are held in tenths: 1.5 s is 15.
 */
#include "frame/count_down.h"

#include <algorithm>
#include <cmath>

#include "frame/common_ext.h"
#include "frame/game_clock.h"
#include "frame/game_globals.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/ui/graphic.h"

namespace frame {

namespace {

struct Registry {
  std::vector<std::shared_ptr<CountDown>> order;
  std::unordered_map<std::string, std::shared_ptr<CountDown>> byName;
  float accumulator = 0;
  OfflineStore store;
};

Registry& Reg() {
  static Registry registry;
  static platform::ResetOnUse reset;
  reset.Use([] { registry = Registry{}; });
  return registry;
}

}  // namespace

CountDown::CountDown(std::string pName, float pCD, platform::Text* pTxt, platform::Image* pFillObj,
                     Callback pOnFinish, Callback pOnUpdate)
    : full(Tenths(pCD)),
      name_(std::move(pName)),
      running_(true),
      text_(pTxt),
      fill_(pFillObj),
      onFinish_(std::move(pOnFinish)),
      onUpdate_(std::move(pOnUpdate)) {
  Refresh(full);
}

// Cuts to whole tenths with a floor of 1: 1.57 s gives 15, 0 gives 1. The floor keeps full above
// 0, which RedrawFill divides by.
std::int32_t CountDown::Tenths(float seconds) {
  auto t = static_cast<std::int32_t>(std::trunc(seconds * 10.0f));
  return std::max(t, 1);
}

void CountDown::Refresh(std::int32_t value) {
  if (platform::Text* text = text_.Get()) text->SetText(CommonExt::CDFmt(value / 10, shortest_, days_));
  RedrawFill(value);
}

void CountDown::RedrawFill(std::int32_t value) {
  platform::Image* fill = fill_.Get();
  if (!fill) return;
  float fraction = static_cast<float>(value) / static_cast<float>(full);
  fill->fillAmount = fillAscending_ ? 1.0f - fraction : fraction;
}

void CountDown::Finish() {
  Callback callback = onFinish_;  // the callback may replace itself
  if (callback) callback(*this);
}

// Without a new length or delay, a countdown that has 1 to full tenths left runs on from there,
// and no period start is stamped. A positive instantFinishWithDelay sets just what is left this
// time: Start(-1, 2) with full at 100 leaves 20.
void CountDown::Start(float pCD, float instantFinishWithDelay) {
  running_ = true;
  finishPending_ = false;
  if (!(pCD > 0) && !(instantFinishWithDelay > 0) && remaining >= 1 && remaining <= full) return;
  if (pCD > 0) {
    full = Tenths(pCD);
    Refresh(full);
  }
  remaining = instantFinishWithDelay > 0 ? Tenths(instantFinishWithDelay) : full;
  tick_ = 0;
  if (stampOnStart_) {
    CountDownManager::SetOffline(name_, GameClock::GetRealDateTimeStamp());
    stampOnStart_ = false;
  }
  Refresh(remaining);
}

void CountDown::Restart() {
  // With 0 left, Start cannot take its early return and begins again from full.
  remaining = 0;
  Start(-1, -1);
}

void CountDown::Stop() {
  remaining = 0;
  tick_ = 0;
  finishPending_ = false;  // a stopped countdown never finishes
  Refresh(full);
  if (offline_) stampOnStart_ = true;
}

void CountDown::Pause() {
  runningBeforePause_ = running_;
  running_ = false;
}

void CountDown::Resume() {
  running_ = runningBeforePause_;
}

void CountDown::Reset() {
  tick_ = 0;
  finishPending_ = false;
  stashedFull_ = -1;
  remaining = 0;
}

void CountDown::init(float pCD) {
  full = Tenths(pCD);
  Refresh(full);
}

void CountDown::SetRemain(float remain) {
  // The argument counts as seconds already used: with full at 100, SetRemain(3) leaves 70. At
  // least 1 tenth stays, so the next step can still reach 0 and finish.
  remaining = std::max(full - static_cast<std::int32_t>(std::trunc(remain * 10.0f)), 1);
  Refresh(remaining);
}

void CountDown::Acc(float offset) {
  // 9999 is a special value: the tenths left are drawn anew instead of being reduced.
  if (offset == 9999) {
    remaining = GameGlobals::Random(5, 9);
  } else {
    remaining -= static_cast<std::int32_t>(std::trunc(offset * 10.0f));
  }
  if (remaining > 0) {
    Refresh(remaining);
    return;
  }
  remaining = 0;
  Refresh(0);
  Finish();
}

void CountDown::Stash(float pCD) {
  // The first Stash saves the length and later ones leave it, so several in a row still lead back
  // to the original.
  if (stashedFull_ < 0) stashedFull_ = full;
  std::int32_t oldFull = full;
  full = Tenths(pCD);
  Refresh(full);
  // Keeps the time already used: full 100 with 40 left, stashed to 20 s, gives 200 + 40 - 100 =
  // 140 left. Unstash does the reverse sum and comes back to 40.
  Start(-1, static_cast<float>(std::max(0, full + remaining - oldFull)) / 10.0f);
}

void CountDown::Unstash() {
  if (stashedFull_ < 1 || stashedFull_ == full) return;
  std::int32_t s = std::max(0, stashedFull_ + remaining - full);
  full = stashedFull_;
  Start(-1, static_cast<float>(s) / 10.0f);
}

void CountDown::SetShortest(bool p) {
  shortest_ = p;
  Refresh(full);
}

void CountDown::SetDays(bool p) {
  days_ = p;
  Refresh(full);
}

void CountDown::SetTxt(platform::Text* pTxt) {
  text_ = pTxt;
  // A pending finish does not count as idle, so a newly set text shows 0 then and not the full
  // length.
  bool idle = !running_ || (remaining < 1 && !finishPending_);
  Refresh(idle ? full : remaining);
}

void CountDown::SetFill(platform::Image* pFill) {
  fill_ = pFill;
  bool idle = !running_ || (remaining < 1 && !finishPending_);
  RedrawFill(idle ? full : remaining);
}

void CountDown::SetFinish(Callback pOnFinish) {
  // An offline countdown's finish also stamps the start of the next period; replacing it would
  // lose that stamp.
  if (offline_) {
    platform::Log::Warning("countdown " + name_ + " is offline; its finish callback stays");
    return;
  }
  onFinish_ = std::move(pOnFinish);
}

void CountDown::Update(float) {
  if (!running_) return;
  // With delayFinish_ the callback comes one step after 0 was drawn.
  if (finishPending_) {
    finishPending_ = false;
    Finish();
    return;
  }
  if (remaining < 1) return;
  --remaining;
  if (remaining == 0) {
    Refresh(0);
    if (onFinish_) {
      if (delayFinish_) {
        finishPending_ = true;
      } else {
        Finish();
      }
    }
    return;
  }
  // The text and onUpdate_ follow every tenth step; in between just the fill moves.
  if (++tick_ >= 10) {
    tick_ = 0;
    Refresh(remaining);
    Callback update = onUpdate_;
    if (update) update(*this);
  } else {
    RedrawFill(remaining);
  }
}

CountDown* CountDownManager::Add(const std::string& pName, float pCD, platform::Text* pTxt,
                                 platform::Image* pFillObj, CountDown::Callback onFinish,
                                 CountDown::Callback onUpdate) {
  Registry& reg = Reg();
  // A taken name gives back the countdown already there and drops the other arguments.
  if (auto it = reg.byName.find(pName); it != reg.byName.end()) {
    platform::Log::Warning("countdown " + pName + " exists already; keeping it");
    return it->second.get();
  }
  auto cd = std::make_shared<CountDown>(pName, pCD, pTxt, pFillObj, std::move(onFinish), std::move(onUpdate));
  reg.order.push_back(cd);
  reg.byName.emplace(pName, cd);
  return cd.get();
}

CountDown* CountDownManager::AddOrReplace(const std::string& pName, float pCD, platform::Text* pTxt,
                                          CountDown::Callback onFinish, CountDown::Callback onUpdate) {
  if (CountDown* existing = Get(pName)) {
    existing->init(pCD);
    existing->SetFinish(std::move(onFinish));
    return existing;
  }
  return Add(pName, pCD, pTxt, std::move(onFinish), std::move(onUpdate));
}

CountDown* CountDownManager::AddOffline(const std::string& pName, float pCD, std::int64_t maxOffline,
                                        platform::Text* pTxt, OfflineFinish onFinish) {
  CountDown* cd = Add(pName, pCD, pTxt, nullptr, nullptr, nullptr);
  // Must come before offline_ is set, since SetFinish refuses offline countdowns. A finish while
  // running reports one period and false; the credit below reports the periods gone by and true.
  cd->SetFinish([onFinish](CountDown& c) {
    if (onFinish) onFinish(c, 1, false);
    SetOffline(c.Name(), GameClock::GetRealDateTimeStamp());
  });
  cd->offline_ = true;
  cd->stampOnStart_ = true;

  auto period = static_cast<std::int64_t>(std::trunc(pCD));
  if (period < 1) {
    platform::Log::Warning("offline countdown " + pName + " has a period below 1 s; counting 1 s");
    period = 1;
  }
  std::int64_t now = GameClock::GetRealDateTimeStamp();
  std::int64_t stored = GetOffline(pName);
  if (stored > 0) {
    // Caps the credit: with maxOffline at 3600, a start two hours back counts as one hour back. 0
    // or less means no cap.
    if (maxOffline > 0) stored = std::max(stored, now - maxOffline);
    std::int64_t elapsed = now - stored;
    if (elapsed < 0) {
      // A start later than now (the clock went back): nothing was earned; begin again from now.
      platform::Log::Warning("offline countdown " + pName + " starts in the future; no periods credited");
      if (onFinish) onFinish(*cd, 0, true);
      SetOffline(pName, now);
      return cd;
    }
    // With a period of 60 and a start 150 s ago, 2 periods are credited and 30 s of the third are
    // used.
    std::int64_t used = elapsed % period;
    auto periods = static_cast<std::int32_t>(elapsed / period);
    if (used > 0) cd->SetRemain(static_cast<float>(used));
    if (onFinish) onFinish(*cd, periods, true);
    // No whole period has passed: the stored start stays, or the time used so far would be lost.
    if (periods < 1) return cd;
    // Moves the new start back by the part already used, so that part still counts when the
    // countdown is next added.
    now -= used;
  }
  SetOffline(pName, now);
  return cd;
}

void CountDownManager::Start(const std::string& pName) {
  if (CountDown* cd = Get(pName)) cd->Start(-1, -1);
}

CountDown* CountDownManager::Get(const std::string& pName) {
  auto it = Reg().byName.find(pName);
  return it == Reg().byName.end() ? nullptr : it->second.get();
}

void CountDownManager::Update(float frameSeconds) {
  Registry& reg = Reg();
  reg.accumulator += frameSeconds;
  // A long frame gives several steps: 0.35 s makes three and carries about 0.05 over.
  while (reg.accumulator > 0.1f) {
    reg.accumulator -= 0.1f;
    // The countdowns present when the step began; callbacks may add more.
    std::vector<std::shared_ptr<CountDown>> present = reg.order;
    bool stepped = false;
    for (const auto& cd : present) {
      if (!cd->IsRunning()) continue;
      cd->Update(0.1f);
      stepped = true;
    }
    // With nothing running, a backlog above 0.2 is dropped, so a countdown started later does not
    // race through it.
    if (!stepped && reg.accumulator > 0.2f) {
      reg.accumulator = 0;
      break;
    }
  }
}

void CountDownManager::Update() {
  Update(platform::Engine::HasCurrent() ? platform::Time::deltaTime() : 0.0f);
}

void CountDownManager::SetOfflineStore(OfflineStore store) {
  Reg().store = std::move(store);
}

float CountDownManager::Accumulator() {
  return Reg().accumulator;
}

void CountDownManager::Clear() {
  // The store is taken out first and put back, because a new Registry has none. Pointers from Add
  // and Get must not be used after this.
  OfflineStore store = std::move(Reg().store);
  Reg() = Registry{};
  Reg().store = std::move(store);
}

std::int64_t CountDownManager::GetOffline(const std::string& key) {
  const OfflineStore& store = Reg().store;
  return store.get ? store.get(key, 0) : 0;
}

void CountDownManager::SetOffline(const std::string& key, std::int64_t value) {
  const OfflineStore& store = Reg().store;
  if (!store.set) {
    platform::Log::Warning("no offline store; period start of " + key + " not kept");
    return;
  }
  store.set(key, value);
}

}  // namespace frame
