/*
 * Builds a panel's node and runs its lifecycle steps. The full constructor collects the context
 * hooks and makes the controller; a step then calls the controller first, the context hook next
 * and the registered callbacks, where it has them, last. Show and close requests go out to
 * PanelManager, which comes back through the step methods. A slide splits showing in two, because
 * the post-enable step then waits for the movement to end.
 */
#include "game/panels/panel_node.h"

#include "frame/common_ext.h"
#include "frame/game_globals.h"
#include "frame/game_log.h"
#include "game/panels/panel_manager.h"
#include "game/ports.h"

namespace game {

using platform::GameObject;

// Both home positions start at a marker and not at zero, since zero is a position a panel can
// really have. root_ keeps a pointer back to this node, so the node must stay at its address.
PanelNode::PanelNode(std::string name, GameObject* obj)
    : homePosition(frame::GameGlobals::kUnsetPosition),
      backgroundHome(frame::GameGlobals::kUnsetPosition),
      name_(std::move(name)),
      obj_(obj),
      root_(this, obj, {}) {}

PanelNode::PanelNode(std::type_index hookClass, std::string name, GameObject* obj, bool page, bool standalone,
                     PanelValue p)
    : PanelNode(std::move(name), obj) {
  param = std::move(p);
  isPage = page;
  isStandalone = standalone;
  // Without an object no hook or controller is attached, so the steps of such a node can run
  // nothing but registered callbacks.
  if (obj == nullptr) return;
  std::string cap = frame::CommonExt::Capitalize(name_);
  for (HookKind k : {HookKind::Enable, HookKind::PostEnable, HookKind::Disable, HookKind::Init,
                     HookKind::Pause, HookKind::Resume}) {
    if (const PanelRegistry::Hook* h = PanelRegistry::FindHook(hookClass, k, cap)) hooks_[k] = h;
  }
  const PanelRegistry::ControllerEntry* entry =
      PanelRegistry::FindController(std::string(PanelRegistry::kControllerPrefix) + cap);
  if (entry == nullptr) return;
  controller_ = entry->make();
  controller_->InitModule(*this);
  // The steps dereference controller_ on the strength of these flags alone, so they are copied
  // only once the controller exists.
  overrides_ = entry->overrides;
}

bool PanelNode::activeSelf() const {
  GameObject* o = Obj();
  return o && o->activeSelf();
}

// Map entries keep their address as the map grows, so the returned reference stays usable. The
// path is resolved when the handle is made: an object added there later is not seen through an
// empty cached handle.
UIElement& PanelNode::Find(std::string_view path) {
  auto it = elements_.find(path);
  if (it != elements_.end()) return it->second;
  return elements_.emplace(std::string(path), UIElement(this, std::string(path))).first->second;
}

UIElement& PanelNode::Alias(std::string_view aliasName, std::string_view query) {
  UIElement& el = Find(query);
  UIElement copy = el;
  Cache(std::string(aliasName), copy);
  return Find(aliasName);
}

PanelNode& PanelNode::ShowPanel(PanelValue pParam) {
  // A call without a parameter keeps the one from the previous show, so the panel opens with the
  // same value again.
  if (!IsNone(pParam)) param = std::move(pParam);
  return PanelManager::ShowPanel(*this);
}

void PanelNode::ClosePanel(bool isCancel) {
  PanelManager::ClosePanel(*this, isCancel);
}

PanelNode& PanelNode::SetVar(const std::string& key, PanelValue val) {
  vars_.insert_or_assign(key, std::move(val));
  return *this;
}

PanelNode& PanelNode::ShowBanner() {
  ports::ShowBanner();
  // Close callbacks are used up by one close, so the banner has to be asked for again before the
  // next show.
  return OnClose([](bool, bool) { ports::HideBanner(); });
}

void PanelNode::Invoke(HookKind kind) {
  auto it = hooks_.find(kind);
  if (it != hooks_.end()) Invoke(it->second);
}

void PanelNode::Invoke(const PanelRegistry::Hook* mi) {
  if (mi == nullptr || !*mi) return;
  // the target is looked up now: a context destroyed since the node was made is skipped
  if (auto l = lifecycleContext.lock()) {
    (*mi)(nullptr, l.get(), *this, param);
  } else if (behaviourContext.IsSet()) {
    // A lost behaviour context ends the call here; the hook is not passed on to the default
    // context.
    if (platform::Component* c = behaviourContext.Get()) (*mi)(c, nullptr, *this, param);
  } else if (platform::Component* c = PanelManager::DefaultContext()) {
    (*mi)(c, nullptr, *this, param);
  }
}

void PanelNode::RunNodeCallbacks(const std::vector<NodeCallback>& list, const PanelValue& p) {
  // Runs over a copy, because a callback may register another one on this node and so invalidate
  // the iterators of the list. Additions take effect the next time the step runs.
  std::vector<NodeCallback> copy = list;
  for (auto& cb : copy) cb(*this, p);
}

bool PanelNode::Slides(int dir) const {
  return dir != 0 && PanelManager::SlideEnabled();
}

void PanelNode::RunInitStep() {
  for (std::string_view path : {kClosePath, kClosePath2}) {
    UIElement& close = Find(path);
    if (close.IsEmpty()) continue;
    // The button can outlive the node, so the click tests this token before it touches `this`.
    std::weak_ptr<void> alive = alive_;
    close.OnClick(
        [this, alive] {
          if (!alive.expired()) ClosePanel(true);
        },
        true, true, false);
    hasCloseElement = true;
  }
  if (Obj()) {
    UIElement& bar = Find(kSlideBarPath);
    if (!bar.IsEmpty()) {
      slideBar = bar.Target();
      // Starts hidden; the post-enable step shows it once the panel is in place, unless noSlide is
      // set.
      bar.Target()->SetActive(false);
      platform::Ref<GameObject> self = obj_;
      bar.Find(kSlideToRightPath)
          .OnClick([self] { PanelManager::SlideHorizontal(self.Get(), true); }, true, true);
      bar.Find(kSlideToLeftPath)
          .OnClick([self] { PanelManager::SlideHorizontal(self.Get(), false); }, true, true);
    }
  }
  if (overrides_.init) controller_->OnInit();
  Invoke(HookKind::Init);
  RunNodeCallbacks(initCallbacks_, param);
}

void PanelNode::RunEnableStep(bool firstShow) {
  bool slides = Slides(slideIn);
  bool slideStarted = false;
  GameObject* o = Obj();
  // firstShow covers an object that is already active in the scene when its node is first shown.
  // On later shows a visible panel is not slid again, yet the hooks and callbacks below still run.
  if (o && (!o->activeSelf() || firstShow)) {
    o->SetActive(true);
    if (slides) {
      slideStarted = true;
      PanelManager::SlideIn(*this);
    }
  }
  if (overrides_.enable) controller_->OnActivate();
  Invoke(HookKind::Enable);
  RunNodeCallbacks(enableCallbacks_, param);
  if (overrides_.update) PanelManager::AddUpdate(controller_.get());
  // With a slide under way this step is left to the slide's end; without it the slide bar would
  // stay hidden and a page's pinned pop-ups would not return.
  if (!slideStarted) RunPostEnableStep();
}

void PanelNode::RunPostEnableStep() {
  if (overrides_.postEnable) controller_->OnPostEnable();
  Invoke(HookKind::PostEnable);
  if (GameObject* bar = slideBar.Get()) bar->SetActive(!noSlide);
  if (isPage) PanelManager::RestorePinnedPopups(name_);
}

void PanelNode::RunDisableStep() {
  if (GameObject* o = Obj(); o && o->activeSelf()) {
    if (GameObject* bar = slideBar.Get()) bar->SetActive(false);
    if (Slides(slideOut)) {
      // The object can still be visible while the disable hooks and close callbacks below run,
      // since nothing here waits for the slide.
      PanelManager::SlideOut(*this);
    } else {
      o->SetActive(false);
    }
  }
  // Leaves the update list before OnDisable, so the controller is no longer listed when it starts
  // to tear down.
  if (overrides_.update) PanelManager::DelUpdate(controller_.get());
  if (overrides_.disable) controller_->OnDisable();
  Invoke(HookKind::Disable);
  RunNodeCallbacks(disableCallbacks_, param);
  // one-shot lists: taken before running so callbacks may register for the next show
  auto cancels = std::move(cancelCallbacks_);
  auto confirms = std::move(confirmCallbacks_);
  auto closes = std::move(closeCallbacks_);
  cancelCallbacks_.clear();
  confirmCallbacks_.clear();
  closeCallbacks_.clear();
  // One of the two lists runs and the other is dropped, so a confirm callback from a cancelled
  // show cannot fire on a later one.
  for (auto& cb : closedByCancel ? cancels : confirms) cb();
  for (auto& cb : closes) cb(closedByCancel, false);
}

void PanelNode::RunPauseStep() {
  if (overrides_.pause) controller_->OnPause();
  Invoke(HookKind::Pause);
  // These callbacks get an empty value, while the pause hook above gets the show parameter.
  RunNodeCallbacks(pauseCallbacks_, PanelValue{});
}

void PanelNode::RunResumeStep() {
  if (overrides_.resume) controller_->OnResume();
  Invoke(HookKind::Resume);
  RunNodeCallbacks(resumeCallbacks_, PanelValue{});
}

}  // namespace game
