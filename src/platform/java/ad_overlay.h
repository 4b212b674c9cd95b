#pragma once
// The simulated Android side's advertisements: a short full-screen overlay that plays a sequence
// of events with timings, as a full-screen advertisement does on the device.
//
// A step that takes the screen shows the overlay and, when the sequence says so, sends focus loss
// and then pause to every component; a step that releases it sends resume and then focus regain
// and hides the overlay. The focus calls come before the step's event is reported, as on the
// device, where the event's message reaches the game only after the activity change. A sequence
// that ends with the screen still taken releases it: an advertisement never leaves the game
// without focus.
//
// Steps run on the unscaled clock (the game may stop its own time under an advertisement), from
// the Java side's frame work in the network phase; a step due at Play() runs at the next frame,
// never inside Play().
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"

namespace platform {

class GameObject;

enum class AdEvent {
  WillShow,
  Shown,
  Click,
  PlayFinish,
  RewardFinish,
  Close,
  WillShowFail,
  LoadFail,
  AdLimit
};

// The event's name as the Android side reports it ("willShow", "loadShow", "click", "playFinish",
// "rewardFinish", "close", "willShowFail", "loadFail", "adLimit").
std::string_view AdEventName(AdEvent event);

enum class AdScreen {
  Keep,     // the screen stays as it is
  Take,     // the advertisement covers the screen from this step
  Release,  // the advertisement leaves the screen at this step
};

struct AdStep {
  AdEvent event = AdEvent::Shown;
  float delaySeconds = 0;  // after the previous step (after Play() for the first)
  AdScreen screen = AdScreen::Keep;
};

struct AdSequence {
  std::vector<AdStep> steps{};
  bool sendFocus = true;  // focus loss when the screen is taken, regain when released
  bool sendPause = true;  // pause and resume with them
  std::string caption = "Advertisement";

  // Shown, watched to the end and rewarded, then closed, `seconds` after it showed.
  static AdSequence Watched(float seconds = 3.0f);
  // Shown and closed early, `seconds` after it showed, without the end or a reward.
  static AdSequence Skipped(float seconds = 1.0f);
  // No advertisement could be loaded: one event, the screen untouched.
  static AdSequence FailedToLoad(float seconds = 0.5f);
  // Loaded but could not be shown.
  static AdSequence ShowFailed(float seconds = 0.2f);
  // Today's limit is reached: one event at once, the screen untouched.
  static AdSequence DailyLimit();
};

// Draws the overlay; pluggable so that a build without the UI toolkit, or a test, can replace it.
class AdOverlayView {
 public:
  virtual ~AdOverlayView() = default;
  virtual void Show(const AdSequence& sequence) = 0;
  // After every step while shown (the last event, for a status line).
  virtual void OnEvent(AdEvent /*event*/) {}
  virtual void Hide() = 0;
  virtual bool IsShown() const = 0;
};

// The default view: a screen-filling overlay canvas above every other canvas, a dark backdrop that
// takes every tap, and the caption. It is kept across scene loads while shown.
class UiAdOverlayView : public AdOverlayView {
 public:
  // The overlay canvas's sorting order: above every game canvas.
  static constexpr int kSortingOrder = 32767;
  static constexpr const char* kObjectName = "AdOverlay";

  ~UiAdOverlayView() override;
  void Show(const AdSequence& sequence) override;
  void OnEvent(AdEvent event) override;
  void Hide() override;
  bool IsShown() const override;
  GameObject* Root() const;

 private:
  Ref<GameObject> root_;
  Ref<GameObject> status_;
};

class AdOverlay {
 public:
  using EventCallback = std::function<void(AdEvent)>;

  AdOverlay();
  explicit AdOverlay(std::unique_ptr<AdOverlayView> view);
  ~AdOverlay();
  AdOverlay(const AdOverlay&) = delete;
  AdOverlay& operator=(const AdOverlay&) = delete;

  // Starts a sequence; each step's event goes to `onEvent`. Refused (false, a warning, no
  // events) while another one plays, or for an empty sequence.
  bool Play(AdSequence sequence, EventCallback onEvent);
  // Advances the clock and runs the steps that are due, in order.
  void Advance(float unscaledSeconds);
  // Stops without reporting further events; a taken screen is released (resume, focus regain).
  void Stop();

  bool IsPlaying() const { return playing_; }
  bool HoldsScreen() const { return holdsScreen_; }
  AdOverlayView& view() { return *view_; }
  void SetView(std::unique_ptr<AdOverlayView> view);

 private:
  void TakeScreen();
  void ReleaseScreen();

  std::unique_ptr<AdOverlayView> view_;
  AdSequence sequence_;
  EventCallback onEvent_;
  std::size_t next_ = 0;
  double sinceLastStep_ = 0;
  unsigned run_ = 0;  // changes with every Play and Stop, so a callback that starts another ends this loop
  bool playing_ = false;
  bool holdsScreen_ = false;
};

}  // namespace platform
