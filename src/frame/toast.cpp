/*
 * Shows short messages on named channels, using pooled copies of a template and delayed tasks to
 * move each one through its life. Init makes a channel and its pool; ShowToast then takes an
 * instance, starts its tweens and schedules the later steps. Queued messages pass through push,
 * fade and remove tasks, while floating markers run on one unnamed task and stay out of the queue.
 * Instances go back through Release, which ends tweens before the pool gets the object. The
 * channel table is shared process-wide, with a shortcut to the default channel.
 */
#include "frame/toast.h"

#include <algorithm>

#include "frame/common_ext.h"
#include "frame/delay_scheduler.h"
#include "frame/game_globals.h"
#include "frame/object_pool.h"
#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_tweens.h"

namespace frame {

namespace {

constexpr std::string_view kPushPrefix = "toast.push.";
constexpr std::string_view kFadePrefix = "toast.fade.";
constexpr std::string_view kRemovePrefix = "toast.remove.";
constexpr float kPushTime = 0.1f;
constexpr float kQueueDelay = 0.3f;

// The map owns the channels; `defaultChannel` only points at one of them. Holding them by
// unique_ptr keeps their addresses stable when the map grows, so pointers returned by Init stay
// good while the entry exists.
struct ToastState {
  std::unordered_map<std::string, std::unique_ptr<ToastChannel>> channels;
  ToastChannel* defaultChannel = nullptr;
};
ToastState& State() {
  static ToastState state;
  static platform::ResetOnUse reset;
  reset.Use([] { Toast::Reset(); });
  return state;
}

// The instance id makes the name unique per toast: id 42 gives "toast.push.42". Clear rebuilds the
// same names to stop the tasks, so both places must go through this function.
std::string TaskName(std::string_view prefix, const platform::GameObject& instance) {
  return std::string(prefix) + std::to_string(instance.GetInstanceID());
}

platform::Image* Background(platform::GameObject& instance) {
  platform::Transform* bg =
      instance.transform().childCount() > 0 ? instance.transform().GetChild(0) : nullptr;
  return bg ? bg->gameObject().GetComponent<platform::Image>() : nullptr;
}

platform::Text* Label(platform::GameObject& instance) {
  platform::Transform* bg =
      instance.transform().childCount() > 0 ? instance.transform().GetChild(0) : nullptr;
  platform::Transform* label = bg && bg->childCount() > 0 ? bg->GetChild(0) : nullptr;
  return label ? label->gameObject().GetComponent<platform::Text>() : nullptr;
}

// Without a RectTransform the height is 0, and a push then leaves the toast where it is.
float Height(platform::GameObject& instance) {
  auto* rect = dynamic_cast<platform::RectTransform*>(&instance.transform());
  return rect ? rect->rect().height : 0.0f;
}

void FadeFrom0(platform::Graphic* graphic, float to, float duration) {
  if (!graphic) return;
  // The tween starts from the current alpha, and a reused instance still has whatever its last use
  // left, so it is set to 0 first.
  CommonExt::SetColorAlpha(graphic, 0);
  platform::DOFade(*graphic, to, duration).SetEase(platform::Ease::OutCubic);
}

}  // namespace

ToastChannel::ToastChannel(std::string name, const platform::GameObject* tmpl, platform::Transform* parent)
    : name_(std::move(name)), template_(tmpl), parent_(parent) {}

std::deque<platform::GameObject*> ToastChannel::Queue() const {
  std::deque<platform::GameObject*> out;
  for (const auto& ref : queue_) out.push_back(ref.Get());
  return out;
}

// Gives back an instance with scale and position set afresh, since a pooled one keeps those of its
// last use. Null means no template or no copy, and callers then show nothing.
platform::GameObject* ToastChannel::Take() {
  const platform::GameObject* tmpl = template_.Get();
  if (!tmpl) {
    platform::Log::Error("toast channel " + name_ + " has no template");
    return nullptr;
  }
  platform::GameObject* instance = ObjectPoolManager::Spawn(*tmpl, platform::Vector3{}, platform::Vector3{});
  if (!instance) return nullptr;
  instance->SetActive(true);
  instance->transform().SetLocalScale({1, 1, 1});
  instance->transform().SetLocalPosition({0, 0, 0});
  // The counter only grows, also across Clear, so a newer toast asks for a later place among its
  // siblings than the older ones.
  instance->transform().SetSiblingIndex(siblingCounter_++);
  return instance;
}

// Tweens are ended before the hand-back; one still running would go on moving or fading the
// instance after its next Spawn.
void ToastChannel::Release(platform::GameObject& instance) {
  platform::DOKill(instance.transform());
  platform::DOKill(Background(instance));
  platform::DOKill(Label(instance));
  ObjectPoolManager::Despawn(&instance);
}

void ToastChannel::Remove(const platform::Ref<platform::GameObject>& instance) {
  auto it = std::find_if(queue_.begin(), queue_.end(), [&](const auto& q) { return q == instance; });
  if (it != queue_.end()) queue_.erase(it);
}

ToastChannel* ToastChannel::ShowToast(const std::string& msg, float time) {
  std::size_t k = queue_.size();
  // Counted before the new toast joins the queue. With `time` 1.5 and two showing, it becomes 1.5
  // + 0.6 = 2.1; with five showing, the cap of three gives 1.5 + 0.9 = 2.4.
  if (k > 0) time += static_cast<float>(std::min<std::size_t>(k, 3)) * kQueueDelay;
  platform::GameObject* instance = Take();
  if (!instance) return this;
  platform::Image* bg = Background(*instance);
  platform::Text* text = Label(*instance);
  if (text) text->SetText(msg);

  // Toasts of the fixed channel do not rise by themselves, but the push below still moves them
  // when a newer one arrives.
  if (name_ != Toast::kFixedChannel) {
    platform::DOLocalMoveY(instance->transform(), kRiseHeight, kRiseTime).SetEase(platform::Ease::OutCubic);
  }
  FadeFrom0(bg, kBackgroundAlpha, kFadeInTime);
  FadeFrom0(text, 1.0f, kFadeInTime);
  platform::Ref<platform::GameObject> self(instance);
  queue_.push_back(self);

  // Starts at 0.2 - 0.1 = 0.1 s and lasts 0.1 s, so the push ends together with the new toast's
  // rise.
  DelayScheduler::Schedule(TaskName(kPushPrefix, *instance), kRiseTime - kPushTime, [this, self] {
    for (const auto& older : queue_) {
      // The queue runs from oldest to newest, so everything before `self` is older, and toasts
      // added since then are left alone.
      if (older == self) break;
      platform::GameObject* go = older.Get();
      if (!go) continue;
      // Each older toast moves by its own height from where it is now: at Y 100 with height 60, it
      // goes to 160.
      float y = go->transform().localPosition().y + Height(*go);
      platform::DOLocalMoveY(go->transform(), y, kPushTime).SetEase(platform::Ease::OutCubic);
    }
  });
  std::string removeName = TaskName(kRemovePrefix, *instance);
  DelayScheduler::Schedule(TaskName(kFadePrefix, *instance), time, [this, self, removeName] {
    platform::GameObject* go = self.Get();
    if (!go) return;
    if (platform::Image* b = Background(*go)) {
      platform::DOFade(*b, 0, kFadeOutTime).SetEase(platform::Ease::OutCubic);
    }
    if (platform::Text* t = Label(*go))
      platform::DOFade(*t, 0, kFadeOutTime).SetEase(platform::Ease::OutCubic);
    // Scheduled only when the fade begins, so with `time` 2 the fade starts at 2.0 s and the
    // instance goes back at 2.4 s.
    DelayScheduler::Schedule(removeName, kFadeOutTime, [this, self] {
      // Done before the null test, so the queue entry goes even if the object was destroyed during
      // the fade.
      Remove(self);
      if (platform::GameObject* own = self.Get()) Release(*own);
    });
  });
  return this;
}

ToastChannel* ToastChannel::ShowToast(platform::Vector3 localPos, bool moveUp, float tsUp, float offsetY) {
  platform::GameObject* instance = Take();
  if (!instance) return this;
  instance->transform().SetLocalPosition(localPos);
  // `offsetY` is a target in local Y, not a distance from `localPos`. From Y 20 with `offsetY` 60,
  // the marker rises to 60 in `tsUp`, then to 90 in half that time, and is released there.
  if (moveUp) platform::DOLocalMoveY(instance->transform(), offsetY, tsUp).SetEase(platform::Ease::OutCubic);
  // A marker has its text on the root object, unlike a queued toast, whose text is found by Label.
  platform::Text* text = instance->GetComponent<platform::Text>();
  FadeFrom0(text, 1.0f, tsUp);
  platform::Ref<platform::GameObject> self(instance);
  platform::Ref<platform::Text> label(text);
  // The task has no name and the marker is not in the queue, so Clear does not touch it.
  DelayScheduler::Schedule(tsUp, [this, self, label, moveUp, tsUp, offsetY] {
    platform::GameObject* go = self.Get();
    if (!go) return;
    float h = tsUp / 2;
    if (label) platform::DOFade(*label, 0, h).SetEase(platform::Ease::OutCubic);
    if (moveUp) {
      platform::DOLocalMoveY(go->transform(), offsetY * 1.5f, h)
          .SetEase(platform::Ease::OutCubic)
          .OnComplete([this, self] {
            if (platform::GameObject* own = self.Get()) Release(*own);
          });
    } else {
      Release(*go);
    }
  });
  return this;
}

void ToastChannel::Clear() {
  while (!queue_.empty()) {
    platform::Ref<platform::GameObject> oldest = queue_.front();
    queue_.pop_front();
    platform::GameObject* go = oldest.Get();
    if (!go) continue;
    // A toast may be at any stage, so all three names are stopped. A task left behind would later
    // fade or release the instance while it shows another message.
    DelayScheduler::StopSchedule(TaskName(kPushPrefix, *go));
    DelayScheduler::StopSchedule(TaskName(kFadePrefix, *go));
    DelayScheduler::StopSchedule(TaskName(kRemovePrefix, *go));
    Release(*go);
  }
}

ToastChannel* Toast::Init(const platform::GameObject* pPref, platform::Transform* pParentTrans,
                          const std::string& name) {
  ToastState& state = State();
  if (auto it = state.channels.find(name); it != state.channels.end()) return it->second.get();
  const platform::GameObject* tmpl = pPref;
  if (name == kDefaultChannel) tmpl = GameGlobals::LoadRes<platform::GameObject>(kDefaultTemplate);
  auto channel = std::make_unique<ToastChannel>(name, tmpl, pParentTrans);
  if (tmpl) {
    // Take spawns without naming a parent, so this call is what puts toasts under `pParentTrans`:
    // a pool's parent is fixed when the pool is made. Pools go by template, so channels with the
    // same template share one pool and its first parent.
    ObjectPoolManager::Preload(*tmpl, 1, pParentTrans);
  } else {
    // The channel is still registered; each later ShowToast on it logs an error in Take and shows
    // nothing.
    platform::Log::Error("toast channel " + name + " made without a template");
  }
  ToastChannel* made = channel.get();
  state.channels.emplace(name, std::move(channel));
  if (name == kDefaultChannel) state.defaultChannel = made;
  return made;
}

ToastChannel* Toast::ShowToast(const std::string& msg, float time) {
  ToastChannel* channel = State().defaultChannel;
  return channel ? channel->ShowToast(msg, time) : nullptr;
}

// Init returns an existing or a new channel, not null, so its result is used directly. The
// template and parent matter only on the first call for a name.
ToastChannel* Toast::ShowToast2(const std::string& name, const platform::GameObject* pPref,
                                platform::Transform* pParentTrans, const std::string& msg, float time) {
  return Init(pPref, pParentTrans, name)->ShowToast(msg, time);
}

ToastChannel* Toast::ShowToast2(const std::string& name, const platform::GameObject* pPref,
                                platform::Transform* pParentTrans, platform::Vector3 localPos, bool moveUp,
                                float tsUp, float offsetY) {
  return Init(pPref, pParentTrans, name)->ShowToast(localPos, moveUp, tsUp, offsetY);
}

void Toast::ClearToast(const std::string& name) {
  if (ToastChannel* channel = Find(name)) channel->Clear();
}

ToastChannel* Toast::Find(const std::string& name) {
  auto it = State().channels.find(name);
  return it == State().channels.end() ? nullptr : it->second.get();
}

void Toast::Reset() {
  State() = ToastState{};
}

}  // namespace frame
