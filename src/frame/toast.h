#pragma once
// Short messages that rise into view, stay for a while and fade. Each named channel pools copies
// of its template under its parent; a toast's layout is: child 0 carries the background picture,
// child 0 of that the text. Timing runs on named tasks of the delay scheduler (its host must be
// set), motion and fades on cubic ease-out tweens. Main thread only.
//
// A queued toast waits 0.3 s longer per toast already showing (at most 0.9 s), rises to local Y 100
// in 0.2 s, pushes the older ones up by their heights at 0.1 s, fades after its time and returns to
// the pool 0.4 s later, leaving the queue then. Returning to the pool ends its tweens.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace frame {

class ToastChannel {
 public:
  static constexpr float kBackgroundAlpha = 0.75f;
  static constexpr float kFadeInTime = 0.5f;
  static constexpr float kFadeOutTime = 0.4f;
  static constexpr float kRiseHeight = 100.0f;
  static constexpr float kRiseTime = 0.2f;

  ToastChannel(std::string name, const platform::GameObject* tmpl, platform::Transform* parent);

  ToastChannel* ShowToast(const std::string& msg, float time);
  // A floating marker at `localPos`; not queued.
  ToastChannel* ShowToast(platform::Vector3 localPos, bool moveUp, float tsUp, float offsetY);
  void Clear();

  const std::string& Name() const { return name_; }
  const platform::GameObject* Template() const { return template_.Get(); }
  // The queued instances, oldest first (tests).
  std::deque<platform::GameObject*> Queue() const;

 private:
  platform::GameObject* Take();
  void Release(platform::GameObject& instance);
  void Remove(const platform::Ref<platform::GameObject>& instance);

  std::string name_;
  platform::Ref<const platform::GameObject> template_;
  platform::Ref<platform::Transform> parent_;
  int siblingCounter_ = 10;
  std::deque<platform::Ref<platform::GameObject>> queue_;
};

class Toast {
 public:
  static constexpr std::string_view kDefaultChannel = "GameToast";
  static constexpr std::string_view kFixedChannel = "FixedToast";
  static constexpr std::string_view kDefaultTemplate = "ui/Toast";

  // The channel `name`, made when missing; an existing channel ignores the arguments, and the
  // default channel loads its own template whatever is passed.
  static ToastChannel* Init(const platform::GameObject* pPref, platform::Transform* pParentTrans,
                            const std::string& name);
  // On the default channel; nothing while it does not exist.
  static ToastChannel* ShowToast(const std::string& msg, float time);
  static ToastChannel* ShowToast2(const std::string& name, const platform::GameObject* pPref,
                                  platform::Transform* pParentTrans, const std::string& msg, float time);
  static ToastChannel* ShowToast2(const std::string& name, const platform::GameObject* pPref,
                                  platform::Transform* pParentTrans, platform::Vector3 localPos, bool moveUp,
                                  float tsUp, float offsetY);
  static void ClearToast(const std::string& name);
  static ToastChannel* Find(const std::string& name);
  // Forgets every channel (tests).
  static void Reset();
};

}  // namespace frame
