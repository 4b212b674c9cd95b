#include "game/screens/ui_load.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "frame/locale/localization.h"
#include "game/panels/load_setting_panels.h"
#include "game/ports.h"
#include "platform/core/log.h"
#include "platform/data/template.h"
#include "platform/net/reachability.h"
#include "platform/ui/selectable.h"

namespace game {

namespace {

// Runs `fn` on the screen only while it still exists.
template <class Fn>
std::function<void()> WhileAlive(UILoad& screen, Fn fn) {
  platform::Ref<UILoad> self(screen);
  return [self, fn] {
    if (UILoad* s = self.Get()) fn(*s);
  };
}

}  // namespace

void UILoad::Load(std::function<void()> action) {
  CheckNetwork();
  action_ = std::move(action);
  IELoad();
}

void UILoad::IELoad() {
  // a second Load restarts the bar rather than racing two routines on it
  progress_.Stop();
  progress_ = platform::StartTask(*this, LoadProgressRoutine());
}

void UILoad::CheckNetwork() {
  if (platform::Network::Reachability() != platform::NetworkReachability::NotReachable) {
    InitRewardLayer();
    return;
  }
  if (retryCount_ > kMaxRetries) {
    ShowNetError(WhileAlive(*this, [](UILoad& s) { s.CheckNetwork(); }));
    return;
  }
  Delay(kRecheckSeconds, WhileAlive(*this, [](UILoad& s) { s.CheckNetwork(); }));
  ++retryCount_;
}

struct UILoad::LoginAttempt {
  bool answered = false;
  bool timedOut = false;  // the player was already asked to retry
};

void UILoad::InitRewardLayer() {
  if (!ports::InitSDK.IsSet()) {
    platform::Log::Warning("UILoad: no reward bridge to start the reward layer");
    return;
  }
  // the first answer of a call counts; a stray second one must not undo or repeat it
  auto attempt = std::make_shared<LoginAttempt>();
  platform::Ref<UILoad> self(*this);
  auto success = [self, attempt] {
    if (std::exchange(attempt->answered, true)) return;
    UILoad* s = self.Get();
    if (!s) return;
    s->rewardLayerReady_ = true;
    // a success after the time-out makes the retry dialog moot
    if (std::exchange(s->netErrorShown_, false)) ports::HideModal();
  };
  auto fail = [self, attempt] {
    if (std::exchange(attempt->answered, true) || attempt->timedOut) return;
    if (UILoad* s = self.Get()) s->ShowNetError(WhileAlive(*s, [](UILoad& l) { l.InitRewardLayer(); }));
  };
  if (loginTimeout > 0) platform::StartTask(*this, LoginTimeout(attempt, loginTimeout));
  try {
    ports::InitSDK(success, fail);
  } catch (const std::exception& e) {
    platform::Log::Error(std::string("UILoad: starting the reward layer threw: ") + e.what());
    fail();
  }
}

platform::Task UILoad::LoginTimeout(std::shared_ptr<LoginAttempt> attempt, float seconds) {
  co_await platform::WaitForSecondsRealtime(seconds);
  if (attempt->answered || rewardLayerReady_) co_return;
  attempt->timedOut = true;
  platform::Log::Warning("UILoad: the reward layer did not answer its start in " +
                         std::to_string(static_cast<int>(seconds)) + " s");
  ShowNetError(WhileAlive(*this, [](UILoad& l) { l.InitRewardLayer(); }));
}

void UILoad::ShowNetError(std::function<void()> confirm) {
  netErrorShown_ = true;
  ShowModal(NetworkErrorText(), std::move(confirm), false);
}

platform::Task UILoad::LoadProgressRoutine() {
  float progress = 0;
  if (platform::Slider* s = slider.Get()) s->SetValue(0);
  co_await platform::NextFrame{};
  while (true) {
    progress += rewardLayerReady_ ? kReadyStep : kWaitingStep;
    if (progress > 1) {
      barFull_ = true;
      co_return;
    }
    if (platform::Slider* s = slider.Get()) s->SetValue(progress);
    co_await platform::NextFrame{};
  }
}

void UILoad::Update() {
  if (done_ || !rewardLayerReady_ || !barFull_) return;
  done_ = true;
  // a copy: the action may replace or drop what is stored while it runs
  if (std::function<void()> run = action_) run();
}

void UILoad::Bind(platform::Binding<UILoad>& b) {
  b.Field("slider", &UILoad::slider).Field("loginTimeout", &UILoad::loginTimeout);
}
BG_REGISTER_COMPONENT(UILoad);

}  // namespace game
