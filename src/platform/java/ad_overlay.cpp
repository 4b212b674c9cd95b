#include "platform/java/ad_overlay.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/system/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace platform {
namespace {

// Frames of 1/60 s add up to a little under a round delay in float; do not lose a frame to that.
constexpr double kTimeSlack = 1e-6;

RectTransform* Stretch(GameObject* g) {
  RectTransform* rt = g->rectTransform();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  rt->anchoredPosition = {0, 0};
  return rt;
}

}  // namespace

std::string_view AdEventName(AdEvent event) {
  switch (event) {
    case AdEvent::WillShow:
      return "willShow";
    case AdEvent::Shown:
      return "loadShow";
    case AdEvent::Click:
      return "click";
    case AdEvent::PlayFinish:
      return "playFinish";
    case AdEvent::RewardFinish:
      return "rewardFinish";
    case AdEvent::Close:
      return "close";
    case AdEvent::WillShowFail:
      return "willShowFail";
    case AdEvent::LoadFail:
      return "loadFail";
    case AdEvent::AdLimit:
      return "adLimit";
  }
  return "close";
}

AdSequence AdSequence::Watched(float seconds) {
  AdSequence s;
  s.steps = {{AdEvent::WillShow, 0.1f, AdScreen::Take},
             {AdEvent::Shown, 0.1f, AdScreen::Keep},
             {AdEvent::PlayFinish, seconds, AdScreen::Keep},
             {AdEvent::RewardFinish, 0, AdScreen::Keep},
             {AdEvent::Close, 0.3f, AdScreen::Release}};
  return s;
}

AdSequence AdSequence::Skipped(float seconds) {
  AdSequence s;
  s.steps = {{AdEvent::WillShow, 0.1f, AdScreen::Take},
             {AdEvent::Shown, 0.1f, AdScreen::Keep},
             {AdEvent::Close, seconds, AdScreen::Release}};
  return s;
}

AdSequence AdSequence::FailedToLoad(float seconds) {
  AdSequence s;
  s.steps = {{AdEvent::LoadFail, seconds, AdScreen::Keep}};
  return s;
}

AdSequence AdSequence::ShowFailed(float seconds) {
  AdSequence s;
  s.steps = {{AdEvent::WillShowFail, seconds, AdScreen::Keep}};
  return s;
}

AdSequence AdSequence::DailyLimit() {
  AdSequence s;
  s.steps = {{AdEvent::AdLimit, 0, AdScreen::Keep}};
  return s;
}

// ---- UiAdOverlayView ----

UiAdOverlayView::~UiAdOverlayView() {
  Hide();
}

void UiAdOverlayView::Show(const AdSequence& sequence) {
  Hide();
  if (!Engine::HasCurrent()) return;
  GameObject* root = GameObject::Create(kObjectName, nullptr, true);
  DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceOverlay;
  canvas->sortingOrder = kSortingOrder;
  root->AddComponent<CanvasScaler>();
  root->AddComponent<GraphicRaycaster>();

  GameObject* backdrop = GameObject::Create("Backdrop", &root->transform(), true);
  Stretch(backdrop);
  auto* image = backdrop->AddComponent<Image>();
  image->color = Color{0.05f, 0.05f, 0.08f, 0.92f};
  image->raycastTarget = true;  // the game under the advertisement takes no taps

  GameObject* caption = GameObject::Create("Caption", &root->transform(), true);
  Stretch(caption);
  auto* text = caption->AddComponent<Text>();
  text->color = Color::white;
  text->SetFontSize(64);
  text->SetAlignment(TextAnchor::MiddleCenter);
  text->SetText(sequence.caption);
  text->raycastTarget = false;

  GameObject* status = GameObject::Create("Status", &root->transform(), true);
  RectTransform* rt = Stretch(status);
  rt->anchorMax = {1, 0.3f};
  auto* line = status->AddComponent<Text>();
  line->color = Color{1, 1, 1, 0.7f};
  line->SetFontSize(36);
  line->SetAlignment(TextAnchor::MiddleCenter);
  line->raycastTarget = false;

  root_ = root;
  status_ = status;
}

void UiAdOverlayView::OnEvent(AdEvent event) {
  if (GameObject* s = status_.Get()) {
    if (auto* t = s->GetComponent<Text>()) t->SetText(std::string(AdEventName(event)));
  }
}

void UiAdOverlayView::Hide() {
  // The engine may be gone already (its objects with it): then the handle reads as absent.
  if (root_.IsSet() && Engine::HasCurrent()) {
    if (GameObject* root = root_.Get()) DestroyImmediate(root);
  }
  root_.Reset();
  status_.Reset();
}

bool UiAdOverlayView::IsShown() const {
  return static_cast<bool>(root_);
}

GameObject* UiAdOverlayView::Root() const {
  return root_.Get();
}

// ---- AdOverlay ----

AdOverlay::AdOverlay() : AdOverlay(std::make_unique<UiAdOverlayView>()) {}

AdOverlay::AdOverlay(std::unique_ptr<AdOverlayView> view) : view_(std::move(view)) {}

AdOverlay::~AdOverlay() {
  // No focus calls from a destructor: the engine they would reach may be going too.
  playing_ = false;
  if (view_) view_->Hide();
}

void AdOverlay::SetView(std::unique_ptr<AdOverlayView> view) {
  bool shown = holdsScreen_;
  if (view_) view_->Hide();
  view_ = std::move(view);
  if (shown && view_) view_->Show(sequence_);
}

bool AdOverlay::Play(AdSequence sequence, EventCallback onEvent) {
  if (playing_) {
    Log::Warning("advertisement refused: another one is playing");
    return false;
  }
  if (sequence.steps.empty()) {
    Log::Warning("advertisement refused: its event sequence is empty");
    return false;
  }
  sequence_ = std::move(sequence);
  onEvent_ = std::move(onEvent);
  next_ = 0;
  sinceLastStep_ = 0;
  ++run_;
  playing_ = true;
  return true;
}

void AdOverlay::Advance(float unscaledSeconds) {
  if (!playing_) return;
  sinceLastStep_ += unscaledSeconds;
  const unsigned run = run_;
  while (playing_ && run == run_ && next_ < sequence_.steps.size()) {
    const AdStep step = sequence_.steps[next_];
    if (sinceLastStep_ + kTimeSlack < step.delaySeconds) break;
    sinceLastStep_ -= step.delaySeconds;
    ++next_;
    if (step.screen == AdScreen::Take && !holdsScreen_) TakeScreen();
    if (step.screen == AdScreen::Release && holdsScreen_) ReleaseScreen();
    if (run != run_) return;  // a focus handler stopped or replaced this advertisement
    bool last = next_ == sequence_.steps.size();
    if (last) playing_ = false;
    if (view_ && view_->IsShown()) view_->OnEvent(step.event);
    // Copied: the callback may start the next advertisement, which replaces it.
    EventCallback cb = onEvent_;
    if (cb) cb(step.event);
    if (last && run == run_ && holdsScreen_) ReleaseScreen();
  }
}

void AdOverlay::Stop() {
  ++run_;
  playing_ = false;
  if (holdsScreen_) ReleaseScreen();
}

void AdOverlay::TakeScreen() {
  holdsScreen_ = true;
  if (view_) view_->Show(sequence_);
  if (!Engine::HasCurrent()) return;
  if (sequence_.sendFocus) {
    Application::SetFocused(false);
    Engine::Current().SendApplicationFocus(false);
  }
  if (sequence_.sendPause) Engine::Current().SendApplicationPause(true);
}

void AdOverlay::ReleaseScreen() {
  holdsScreen_ = false;
  if (view_) view_->Hide();
  if (!Engine::HasCurrent()) return;
  if (sequence_.sendPause) Engine::Current().SendApplicationPause(false);
  if (sequence_.sendFocus) {
    Application::SetFocused(true);
    Engine::Current().SendApplicationFocus(true);
  }
}

}  // namespace platform
