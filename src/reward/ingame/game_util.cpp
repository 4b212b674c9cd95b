/*
 * Runs the guide mask, the modal dialog, the loading overlay and timed actions for a scene. A
 * guide goes from ShowGuideMask, which records its name and starts the delayed parts, to
 * HideGuideMask, which announces that name once. The dialog is built once and refilled by each
 * ShowModal. Work that finishes later holds Refs and resolves them again when it runs, because the
 * object may have been destroyed during the wait.
 */
#include "reward/ingame/game_util.h"

#include <utility>

#include "frame/delay_scheduler.h"
#include "frame/lattix/message_bus.h"
#include "frame/locale/localization.h"
#include "frame/toast.h"
#include "game/board/guide_mask.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/data/resources.h"
#include "platform/data/template.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/sdk_config.h"

namespace reward {

namespace {

struct Live {
  platform::Ref<GameUtil> instance;
};

platform::Ref<GameUtil>& LiveInstance() {
  static platform::ProcessWide<Live> live;
  return live->instance;
}

}  // namespace

void GameUtil::Bind(platform::Binding<GameUtil>& b) {
  b.Field("guideMask", &GameUtil::guideMask).Field("loading", &GameUtil::loading);
}
BG_REGISTER_COMPONENT(GameUtil);

GameUtil* GameUtil::Instance() {
  return LiveInstance().Get();
}

void GameUtil::Awake() {
  // A component that wakes later replaces the earlier one as the instance.
  LiveInstance() = platform::Ref<GameUtil>(this);
  frame::Toast::Init(nullptr, &transform(), std::string(frame::Toast::kDefaultChannel));
}

void GameUtil::OnDestroy() {
  // An older component that goes away must not clear the reference to a newer one that has taken
  // its place.
  if (LiveInstance().Get() == this) LiveInstance() = {};
}

void GameUtil::Update() {
  // Promises from WaitFor, and with them the loading timeout and LoadAsset, advance through this
  // tick.
  promiseTimer.Update(platform::Time::deltaTime());
}

platform::Image* GameUtil::MaskGraphic(platform::GameObject& target) {
  platform::Image* image = target.GetComponent<platform::Image>();
  if (!image) {
    image = target.AddComponent<platform::Image>();
    image->color = platform::Color{0, 0, 0, 0};
  } else if (!image->enabled()) {
    // The colour is cleared before the image is switched on, as the picture that was turned off
    // would otherwise appear. An image that is already enabled skips both branches and keeps its
    // look.
    image->color = platform::Color{0, 0, 0, 0};
    image->SetEnabled(true);
  }
  return image;
}

void GameUtil::ShowGuideMask(platform::GameObject& target, const std::string& name, float delay,
                             const std::string& desc) {
  // Leaves before the guide is recorded, so HasShowGuideMask stays false for it and a later call
  // can still show it.
  if (!target.activeInHierarchy()) return;
  // Recorded ahead of the mask check: a guide without a mask also counts as shown and becomes the
  // current one, so HideGuideMask still announces it.
  shownGuides[name] = true;
  curGuide = name;
  game::GuideMask* mask = guideMask.Get();
  if (!mask) {
    platform::Log::Warning("GameUtil: no guide mask for " + name);
    return;
  }
  mask->target = platform::Ref<platform::Image>(MaskGraphic(target));
  platform::Transform* descTrans = mask->transform().Find(kDescName);
  // The description object is shared by all guides, so the previous text is hidden first; with an
  // empty desc it stays hidden.
  if (descTrans) descTrans->gameObject().SetActive(false);
  if (!desc.empty() && descTrans) {
    if (platform::Transform* label = descTrans->Find(kDescTextPath)) {
      if (auto* text = label->gameObject().GetComponent<platform::Text>()) {
        text->SetText(frame::Localization::t(desc, LoginConfig::kCommonDefault, LoginConfig::kCommonDefault,
                                             LoginConfig::kCommonDefault));
      }
    }
    platform::Ref<platform::GameObject> descObj(&descTrans->gameObject());
    platform::Ref<game::GuideMask> maskRef(*mask);
    // With a delay of 1 s the mask appears after 1 s, the description after 1.5 s, and
    // FollowBubble runs two frames later. The callbacks capture Refs and not this component, so
    // they do not depend on it being alive.
    frame::DelayScheduler::Schedule(delay + kDescDelay, [descObj, maskRef] {
      if (platform::GameObject* d = descObj.Get()) d->SetActive(true);
      frame::DelayScheduler::Schedule(
          [maskRef] {
            if (game::GuideMask* m = maskRef.Get()) m->FollowBubble();
          },
          kFollowFrames);
    });
  }
  platform::StartTask(*this, ShowMaskAfter(platform::Ref<game::GuideMask>(*mask), delay));
}

platform::Task GameUtil::ShowMaskAfter(platform::Ref<game::GuideMask> mask, float delay) {
  // The Ref is passed by value because the coroutine goes on after ShowGuideMask has returned, and
  // it is resolved only after the wait.
  co_await platform::WaitForSeconds(delay);
  game::GuideMask* m = mask.Get();
  if (!m) co_return;
  m->gameObject().SetActive(true);
  m->Restart();
}

void GameUtil::HideGuideMask() {
  if (game::GuideMask* mask = guideMask.Get()) mask->gameObject().SetActive(false);
  // Without a current guide the mask is still hidden but nothing is announced, so a second call in
  // a row stays silent.
  if (curGuide.empty()) return;
  // Cleared before the announcement, so that a listener may start the next guide.
  const std::string name = std::exchange(curGuide, std::string());
  platform::Log::Info(std::string(kGuideHiddenLog) + name);
  frame::NamedMessageBus::Notify(kGuideHiddenMessage, name);
}

bool GameUtil::HasShowGuideMask(std::string_view name) const {
  // Presence of the key is enough, since ShowGuideMask stores nothing but true.
  return shownGuides.find(name) != shownGuides.end();
}

platform::GameObject* GameUtil::MakeModal() {
  // A dialog that still exists is reused; once it has been destroyed the Ref gives null and a new
  // one is built.
  if (platform::GameObject* made = modalView.Get()) return made;
  const platform::GameObject* tmpl = platform::Resources::LoadTemplate(kModalTemplate);
  if (!tmpl) {
    platform::Log::Error("GameUtil: no modal template " + std::string(kModalTemplate));
    return nullptr;
  }
  platform::GameObject* view = platform::Instantiate(*tmpl, transform().parent());
  view->transform().SetLocalScale(platform::Vector3::one());
  view->transform().SetLocalPosition(platform::Vector3{0, 0, 0});
  if (platform::Transform* cancel = view->transform().Find(kModalCancelPath)) {
    if (auto* button = cancel->gameObject().GetComponent<platform::Button>()) {
      platform::Ref<platform::GameObject> self(view);
      // Added once, when the dialog is built, because cancelling does the same for every use. The
      // confirm button gets its listener in ShowModal, as its action changes.
      button->onClick.AddListener([self] {
        if (platform::GameObject* v = self.Get()) v->SetActive(false);
      });
    }
  }
  modalView = platform::Ref<platform::GameObject>(view);
  return view;
}

void GameUtil::ShowModal(const std::string& content, std::function<void()> confim, bool showCancel) {
  platform::GameObject* view = MakeModal();
  if (!view) return;
  platform::Transform& root = view->transform();
  if (platform::Transform* t = root.Find(kModalContentPath)) {
    if (auto* text = t->gameObject().GetComponent<platform::Text>()) text->SetText(content);
  }
  // Set on each call, since the reused dialog keeps the state of its last use.
  if (platform::Transform* cancel = root.Find(kModalCancelPath)) cancel->gameObject().SetActive(showCancel);
  if (platform::Transform* confirm = root.Find(kModalConfirmPath)) {
    if (auto* button = confirm->gameObject().GetComponent<platform::Button>()) {
      // Without this, one click would also run the actions of earlier dialogs.
      button->onClick.RemoveAllListeners();
      platform::Ref<platform::GameObject> self(view);
      button->onClick.AddListener([self, confim = std::move(confim)] {
        // Hiding comes before the action; the other way round, a dialog opened by the action would
        // be hidden again at once.
        if (platform::GameObject* v = self.Get()) v->SetActive(false);
        if (confim) confim();
      });
    }
  }
  view->SetActive(true);
  root.SetSiblingIndex(kModalSiblingIndex);
}

void GameUtil::HideModal() {
  if (platform::GameObject* view = modalView.Get()) view->SetActive(false);
}

void GameUtil::ShowToast(const std::string& text) {
  frame::Toast::ShowToast(text, kToastTime);
}

void GameUtil::Delay(float duration, std::function<void()> action) {
  platform::StartTask(*this, IEDelay(duration, std::move(action)));
}

// The action is taken by value so that it lives in the coroutine through the wait; a reference
// would dangle once Delay returns.
platform::Task GameUtil::IEDelay(float duration, std::function<void()> action) {
  co_await platform::WaitForSeconds(duration);
  if (action) action();
}

platform::Promise<void> GameUtil::WaitFor(float timeToWait) {
  return promiseTimer.WaitFor(timeToWait);
}

bool GameUtil::ShowLoading() {
  platform::GameObject* overlay = loading.Get();
  // Leaves before a timer is started, so repeated calls while the overlay is on do not add
  // timeouts. With no overlay assigned, the answer is false and the timer still runs.
  if (overlay && overlay->activeSelf()) return true;
  if (overlay) overlay->SetActive(true);
  platform::Ref<GameUtil> self(*this);
  WaitFor(kLoadingTimeout).Then([self] {
    if (GameUtil* u = self.Get()) u->HideLoading();
  });
  return false;
}

void GameUtil::HideLoading() {
  if (platform::GameObject* overlay = loading.Get()) overlay->SetActive(false);
}

platform::Promise<std::string> GameUtil::LoadAsset(const std::string& assetPath) {
  (void)assetPath;
  return WaitFor(kLoadAssetTime).Then([] { return std::string(kLoadAssetText); });
}

}  // namespace reward
