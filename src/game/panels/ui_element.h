#pragma once
// A chainable handle on one UI object of a panel. Every operation tolerates a missing object: on an
// empty handle it does nothing, and the operations that say so warn.
#include <concepts>
#include <functional>
#include <string>
#include <string_view>

#include "frame/locale/lang_sheet.h"
#include "game/panels/panel_value.h"
#include "platform/core/color.h"
#include "platform/core/object.h"
#include "platform/core/promise.h"
#include "platform/core/scene.h"

namespace platform {
class Animator;
class Image;
class Text;
class Button;
class RectTransform;
struct Sprite;
}  // namespace platform

namespace game {

class PanelNode;

class UIElement {
 public:
  static constexpr float kClickLockLong = 1.0f;
  static constexpr float kClickLockShort = 0.1f;
  static constexpr float kDoubleClickWindow = 0.4f;

  static constexpr std::string_view kClosingSuffix = "Out";  // last three letters of a closing clip
  static constexpr std::string_view kDefaultClip = "@default";

  // The effects player's clip call; replaceable. The default is EffectPlayer::PlayAnim, with the
  // reserved default clip meaning the animator's current state.
  using PlayAnimFn = std::function<platform::Promise<void>(platform::Animator&, std::string_view clipName,
                                                           float offsetTs, int stateCnt)>;
  static PlayAnimFn& EffectPlayAnim();

  UIElement() = default;
  // `owner` is not owned; nodes live for the process.
  UIElement(PanelNode* owner, platform::GameObject* obj, std::string path);
  // The object at `path` below the owner's panel object, when there is one.
  UIElement(PanelNode* owner, std::string path);

  bool IsEmpty() const { return Target() == nullptr; }
  bool activeSelf() const;
  platform::GameObject* Target() const { return target_.Get(); }
  const std::string& Path() const { return path_; }
  // The manager's empty node for a handle made without owner.
  PanelNode* Owner() const;
  // Null on an empty handle; the second is null too when the object has no rectangle transform.
  platform::Transform* transform() const;
  platform::RectTransform* rectTransform() const;

  UIElement& SetActive(bool isShow, bool tryAnim = false);
  UIElement& Toggle(bool tryAnim = false);
  bool Animating() const { return *animating_; }
  // Enables or disables the animator, when there is one.
  UIElement& CanAnim(bool enabled);
  // `offsetTs` and `stateCnt` are accepted for symmetry with PlayAnimP and not used.
  UIElement& PlayAnim(std::string_view clipName = kDefaultClip, float offsetTs = 0, int stateCnt = 0);
  UIElement& PlayAnim(float offsetTs, int stateCnt = 0) { return PlayAnim(kDefaultClip, offsetTs, stateCnt); }
  // Never settles when there is no animator.
  platform::Promise<void> PlayAnimP(std::string_view clipName = kDefaultClip, float offsetTs = 0,
                                    int stateCnt = 0);
  platform::Promise<void> PlayAnimP(float offsetTs, int stateCnt = 0) {
    return PlayAnimP(kDefaultClip, offsetTs, stateCnt);
  }

  UIElement Find(std::string_view query) const;
  UIElement GetChild(int idx) const;
  // Null unless 0 <= idx < child count (no -1 form here).
  platform::Transform* GetChildTransform(int idx) const;
  // Stops at the first call that returns false.
  UIElement& Foreach(const std::function<bool(platform::Transform&)>& cbk);
  // An active copy of the object under `parent`'s object (a root without one); same owner, no path.
  UIElement Clone(const UIElement* parent = nullptr) const;
  // Stores this handle in the owner's cache under `cacheName` (the path when empty).
  UIElement& AliasAs(std::string_view cacheName = {});

  UIElement& SetText(std::string_view str, bool unreg = false);
  UIElement& SetText(int num, bool unreg = false);
  UIElement& SetText(float num, bool unreg = false);
  // Registers the text for localisation under `key`, which also fills it.
  UIElement& RegText(std::string_view key, std::string_view p1 = frame::kNoneMarker,
                     std::string_view p2 = frame::kNoneMarker, std::string_view p3 = frame::kNoneMarker);
  UIElement& SetTextColor(platform::Color color);
  UIElement& SetTextColor(std::string_view colorHex);
  UIElement& SetSprite(std::shared_ptr<platform::Sprite> sprite);
  UIElement& SetSprite(std::string_view name);
  UIElement& SetColor(platform::Color color);
  UIElement& SetColor(std::string_view colorHex);
  UIElement& SetColorAlpha(float a);
  UIElement& CanClick(bool interactable);

  // At the end of the frame, after a layout pass: puts the view's content so `curItem` is at the
  // start (x for a horizontal view, else y). Runs on the manager's default context.
  UIElement& ScrollTo(const UIElement& curItem);
  UIElement& ScrollOffset(float x, float y, float z);

  template <class T>
  T* GetComponent() const {
    platform::GameObject* t = Target();
    return t ? t->GetComponent<T>() : nullptr;
  }

  // Shared by the copies of a handle, so a later SetParam reaches click handlers bound before.
  UIElement& SetParam(PanelValue val) {
    *param_ = std::move(val);
    return *this;
  }
  template <class T>
  T GetParam() const {
    return ConvertValue<T>(*param_);
  }

  // Every click: tap sound unless `noSound`, then `act`, then the button ignores clicks for
  // 1.0 s (`autoTmpDisable`) or 0.1 s. Listeners accumulate.
  UIElement& OnClick(std::function<void()> act, bool autoTmpDisable = false, bool silent = false,
                     bool noSound = false);
  // A bound parameter equal to T's default passes the handle's parameter (as T) instead.
  template <class T, class F>
  requires std::invocable<F, T> UIElement& OnClick(T pParam, F act, bool autoTmpDisable = false,
                                                   bool silent = false, bool noSound = false) {
    return BindClick(WithParam<T>(std::move(pParam), std::move(act)), autoTmpDisable, silent, noSound);
  }
  // Every click passes the handle's parameter as T.
  template <class T, class F>
  requires std::invocable<F, T> UIElement& OnClick(F act, bool autoTmpDisable = false, bool silent = false,
                                                   bool noSound = false) {
    return OnClick<T>(T{}, std::move(act), autoTmpDisable, silent, noSound);
  }

  // Runs `act` (with the tap sound) on a click that comes under 0.4 s of game time, divided by the
  // time scale, after the previous click on this handle. Bound parameters as for OnClick.
  UIElement& OnDoubleClick(std::function<void()> act);
  template <class T, class F>
  requires std::invocable<F, T> UIElement& OnDoubleClick(T pParam, F act) {
    return OnDoubleClick(WithParam<T>(std::move(pParam), std::move(act)));
  }
  template <class T, class F>
  requires std::invocable<F, T> UIElement& OnDoubleClick(F act) {
    return OnDoubleClick<T>(T{}, std::move(act));
  }

  // "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour name; anything else is transparent black.
  static platform::Color ParseColor(std::string_view text);

 private:
  // The bound parameter, or the handle's own when the bound one is T's default.
  template <class T, class F>
  std::function<void()> WithParam(T pParam, F act) const {
    return [param = param_, pParam = std::move(pParam), act = std::move(act)] {
      if (pParam == T{}) {
        act(ConvertValue<T>(*param));
      } else {
        act(pParam);
      }
    };
  }
  UIElement& BindClick(std::function<void()> act, bool autoTmpDisable, bool silent, bool noSound);
  bool CheckTarget(bool silent) const;
  std::string OwnerName() const;
  platform::Image* GetImage();
  platform::Text* GetText();

  platform::Ref<platform::GameObject> target_;
  PanelNode* owner_ = nullptr;  // null stands for the empty node, which a manager reset replaces
  std::string path_;
  std::shared_ptr<PanelValue> param_ = std::make_shared<PanelValue>();
  platform::Ref<platform::Image> image_;
  platform::Ref<platform::Text> text_;
  std::shared_ptr<float> lastClickTime_ = std::make_shared<float>(0.0f);
  std::shared_ptr<bool> animating_ = std::make_shared<bool>(false);
};

}  // namespace game
