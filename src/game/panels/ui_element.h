#pragma once
// A chainable handle on one UI object of a panel. Every operation tolerates a missing object: on an
// empty handle it does nothing, and the operations that say so warn.
#include <concepts>
#include <functional>
#include <string>
#include <string_view>

#include "game/panels/panel_value.h"
#include "platform/core/object.h"
#include "platform/core/promise.h"
#include "platform/core/scene.h"
#include "platform/data/color.h"

namespace platform {
class Animator;
class Image;
class Text;
class Button;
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

  // The effects player's clip call; replaceable. The default plays the clip and resolves after
  // the length of the state the animator is then in.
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

  UIElement& SetActive(bool isShow, bool tryAnim = false);
  UIElement& Toggle(bool tryAnim = false);
  bool Animating() const { return *animating_; }
  UIElement& PlayAnim(std::string_view clipName = kDefaultClip, float offsetTs = 0, int stateCnt = 0);
  // Never settles when there is no animator.
  platform::Promise<void> PlayAnimP(std::string_view clipName = kDefaultClip, float offsetTs = 0,
                                    int stateCnt = 0);

  UIElement Find(std::string_view query) const;
  UIElement GetChild(int idx) const;
  UIElement& Foreach(const std::function<bool(platform::Transform&)>& cbk);
  // Stores this handle in the owner's cache under `cacheName` (the path when empty).
  UIElement& AliasAs(std::string_view cacheName = {});

  UIElement& SetText(std::string_view str, bool unreg = false);
  UIElement& SetText(int num, bool unreg = false);
  UIElement& SetText(float num, bool unreg = false);
  UIElement& SetTextColor(platform::Color color);
  UIElement& SetTextColor(std::string_view colorHex);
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
    auto param = param_;
    return BindClick(
        [param, pParam, act = std::move(act)] {
          if (pParam == T{}) {
            act(ConvertValue<T>(*param));
          } else {
            act(pParam);
          }
        },
        autoTmpDisable, silent, noSound);
  }
  UIElement& OnDoubleClick(std::function<void()> act);

  // "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour name; anything else is transparent black.
  static platform::Color ParseColor(std::string_view text);

 private:
  UIElement& BindClick(std::function<void()> act, bool autoTmpDisable, bool silent, bool noSound);
  bool CheckTarget(bool silent) const;
  std::string OwnerName() const;
  platform::Image* GetImage();
  platform::Text* GetText();

  platform::Ref<platform::GameObject> target_;
  PanelNode* owner_ = nullptr;
  std::string path_;
  std::shared_ptr<PanelValue> param_ = std::make_shared<PanelValue>();
  platform::Ref<platform::Image> image_;
  platform::Ref<platform::Text> text_;
  std::shared_ptr<float> lastClickTime_ = std::make_shared<float>(0.0f);
  std::shared_ptr<bool> animating_ = std::make_shared<bool>(false);
};

}  // namespace game
