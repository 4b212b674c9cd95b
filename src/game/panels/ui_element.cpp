/*
 * Wraps one scene object in a handle with chainable calls for visibility, animation, text, colour,
 * scrolling and clicks. The target is resolved at construction and components are looked up when
 * needed; the chained calls return the handle even when something is missing, so a chain needs no
 * checks between its links. Work that finishes later, such as a closing clip, a scroll or a click
 * lock, holds Refs or shared state and not the handle, which may be a temporary.
 */
#include "game/panels/ui_element.h"

#include <sstream>

#include "frame/audio/au_manager.h"
#include "frame/common_ext.h"
#include "frame/delay_scheduler.h"
#include "frame/game_globals.h"
#include "frame/locale/localization.h"
#include "game/effects/effect_player.h"
#include "game/panels/panel_manager.h"
#include "game/panels/panel_node.h"
#include "platform/anim/animation_clip.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/task.h"
#include "platform/text/html_color.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_types.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"

namespace game {

using platform::Button;
using platform::Color;
using platform::Component;
using platform::GameObject;
using platform::Image;
using platform::Log;
using platform::Ref;
using platform::Text;

UIElement::UIElement(PanelNode* owner, GameObject* obj, std::string path)
    : target_(obj), owner_(owner), path_(std::move(path)) {}

UIElement::UIElement(PanelNode* owner, std::string path) : owner_(owner), path_(std::move(path)) {
  // An owner without an object, or a path with no match, leaves the handle empty; path_ is kept so
  // that warnings can name it.
  GameObject* root = owner ? owner->Obj() : nullptr;
  if (root == nullptr) return;
  if (platform::Transform* t = root->transform().Find(path_)) target_ = &t->gameObject();
}

PanelNode* UIElement::Owner() const {
  // A handle without an owner reports the shared empty node, so callers can dereference the result
  // without a test.
  return owner_ ? owner_ : &PanelManager::EmptyNode();
}

std::string UIElement::OwnerName() const {
  return Owner()->Name();
}

bool UIElement::CheckTarget(bool silent) const {
  if (Target()) return true;
  if (!silent) Log::Warning("UIElement: panel " + OwnerName() + " has no element at '" + path_ + "'");
  return false;
}

bool UIElement::activeSelf() const {
  GameObject* t = Target();
  return t && t->activeSelf();
}

Image* UIElement::GetImage() {
  // A found component is kept, while a miss is not remembered: an Image added to the object later
  // is picked up by the next call.
  if (Image* i = image_.Get()) return i;
  if (GameObject* t = Target()) image_ = t->GetComponent<Image>();
  return image_.Get();
}

Text* UIElement::GetText() {
  if (Text* x = text_.Get()) return x;
  if (GameObject* t = Target()) text_ = t->GetComponent<Text>();
  return text_.Get();
}

// Returns a reference to one shared function object, so assigning to it changes the player for all
// handles.
UIElement::PlayAnimFn& UIElement::EffectPlayAnim() {
  static PlayAnimFn fn = [](platform::Animator& anim, std::string_view clipName, float offsetTs,
                            int stateCnt) {
    // The handle's default marker is translated into the one EffectPlayer uses for the current
    // state.
    std::string_view clip = clipName == kDefaultClip ? EffectPlayer::kCurrentStateMarker : clipName;
    return EffectPlayer::PlayAnim(&anim, clip, offsetTs, stateCnt);
  };
  return fn;
}

platform::Transform* UIElement::transform() const {
  GameObject* t = Target();
  return t ? &t->transform() : nullptr;
}

platform::RectTransform* UIElement::rectTransform() const {
  GameObject* t = Target();
  return t ? t->rectTransform() : nullptr;
}

UIElement& UIElement::SetActive(bool isShow, bool tryAnim) {
  if (!CheckTarget(false)) return *this;
  GameObject* t = Target();
  // Just the hiding of an active object can be animated. Without an animator, a controller or a
  // clip with the closing suffix, control falls through to the plain SetActive at the end.
  if (tryAnim && !isShow && t->activeSelf()) {
    platform::Animator* anim = t->GetComponent<platform::Animator>();
    const auto& ctl = anim ? anim->runtimeAnimatorController() : nullptr;
    if (ctl) {
      for (const auto& clip : ctl->animationClips()) {
        const std::string& n = clip->name;
        // The length test must come first: for a name shorter than the suffix the unsigned
        // subtraction would wrap round and compare would throw.
        if (n.size() < kClosingSuffix.size() ||
            n.compare(n.size() - kClosingSuffix.size(), std::string::npos, kClosingSuffix) != 0) {
          continue;
        }
        *animating_ = true;
        // The callback takes the shared flag and a Ref, so it works even if this handle or the
        // object is gone when the clip ends.
        auto flag = animating_;
        Ref<GameObject> ref(t);
        EffectPlayAnim()(*anim, n, 0, 0).Then([flag, ref] {
          *flag = false;
          if (GameObject* g = ref.Get()) g->SetActive(false);
        });
        // The first matching clip wins. The object is still active on return and is switched off
        // when the clip has finished.
        return *this;
      }
    }
  }
  t->SetActive(isShow);
  return *this;
}

UIElement& UIElement::CanAnim(bool enabled) {
  if (platform::Animator* anim = GetComponent<platform::Animator>())
    frame::CommonExt::SetEnable(anim, enabled);
  return *this;
}

// The offset and state count are ignored here; PlayAnimP passes them on to the player.
UIElement& UIElement::PlayAnim(std::string_view clipName, float, int) {
  platform::Animator* anim = GetComponent<platform::Animator>();
  if (anim == nullptr) return *this;
  Target()->SetActive(true);
  anim->SetEnabled(true);
  if (clipName == kDefaultClip) {
    anim->Play(0, -1, 0);
  } else {
    anim->Play(clipName, -1, 0);
  }
  return *this;
}

platform::Promise<void> UIElement::PlayAnimP(std::string_view clipName, float offsetTs, int stateCnt) {
  platform::Promise<void> p;
  platform::Animator* anim = GetComponent<platform::Animator>();
  if (anim == nullptr) return p;
  Target()->SetActive(true);
  anim->SetEnabled(true);
  // The promise is resolved from the player's completion, so the caller can wait for the end of
  // the clip, which PlayAnim does not offer.
  EffectPlayAnim()(*anim, clipName, offsetTs, stateCnt).Then([p] { p.Resolve(); });
  return p;
}

UIElement& UIElement::Toggle(bool tryAnim) {
  if (!CheckTarget(false)) return *this;
  // Hiding may go through the closing clip; showing takes effect at once.
  if (tryAnim && Target()->activeSelf()) return SetActive(false, true);
  Target()->SetActive(!Target()->activeSelf());
  return *this;
}

UIElement UIElement::Find(std::string_view query) const {
  GameObject* t = Target();
  platform::Transform* found = t ? t->transform().Find(query) : nullptr;
  // Unlike PanelNode::Find, the result is a new handle that is not cached, and its path is
  // relative to this element and not to the panel.
  return UIElement(owner_, found ? &found->gameObject() : nullptr, std::string(query));
}

UIElement UIElement::GetChild(int idx) const {
  GameObject* t = Target();
  if (t == nullptr) return UIElement(owner_, nullptr, {});
  int n = t->transform().childCount();
  // -1 asks for the last child: with three children it becomes 2. With no children it stays -1,
  // and the range test below returns an empty handle.
  if (idx == -1) idx = n - 1;
  if (idx < 0 || idx >= n) return UIElement(owner_, nullptr, {});
  return UIElement(owner_, &t->transform().GetChild(idx)->gameObject(), {});
}

platform::Transform* UIElement::GetChildTransform(int idx) const {
  GameObject* t = Target();
  // -1 has no special meaning here, unlike in GetChild, and gives null.
  if (t == nullptr || idx < 0 || idx >= t->transform().childCount()) return nullptr;
  return t->transform().GetChild(idx);
}

UIElement UIElement::Clone(const UIElement* parent) const {
  GameObject* t = Target();
  if (t == nullptr) return UIElement(owner_, nullptr, {});
  platform::Transform* under = parent ? parent->transform() : nullptr;
  GameObject* copy = platform::Instantiate(*t, under);
  // Lets a hidden object serve as a template: the copy is shown even when its source is inactive.
  if (copy) copy->SetActive(true);
  return UIElement(owner_, copy, {});
}

UIElement& UIElement::Foreach(const std::function<bool(platform::Transform&)>& cbk) {
  GameObject* t = Target();
  if (t == nullptr) return *this;
  // The count is read again on each pass, so children that the callback appends are visited as
  // well; a false result ends the walk.
  for (int i = 0; i < t->transform().childCount(); ++i) {
    if (!cbk(*t->transform().GetChild(i))) break;
  }
  return *this;
}

UIElement& UIElement::AliasAs(std::string_view cacheName) {
  // An empty name stores the handle under its own path, replacing what the owner had cached there.
  // The owner keeps a copy, so later changes to this handle's target do not reach it.
  Owner()->Cache(cacheName.empty() ? path_ : std::string(cacheName), *this);
  return *this;
}

UIElement& UIElement::SetText(std::string_view str, bool unreg) {
  if (!CheckTarget(false)) return *this;
  Text* txt = GetText();
  if (txt == nullptr) return *this;
  txt->SetText(std::string(str));
  // Withdraws the text from Localization, where RegText may have registered it with a key, so that
  // the literal set here is no longer tied to that key.
  if (unreg) frame::Localization::unregScript(txt);
  return *this;
}

UIElement& UIElement::SetText(int num, bool unreg) {
  return SetText(std::to_string(num), unreg);
}

UIElement& UIElement::SetText(float num, bool unreg) {
  std::ostringstream os;
  // The classic locale keeps the decimal point a dot whatever the global locale is. The stream's
  // default of six significant digits applies: 0.5 is written as 0.5, but 1234567 as 1.23457e+06.
  os.imbue(std::locale::classic());
  os << num;
  return SetText(os.str(), unreg);
}

UIElement& UIElement::RegText(std::string_view key, std::string_view p1, std::string_view p2,
                              std::string_view p3) {
  if (Text* txt = GetText()) frame::Localization::regScript(txt, key, p1, p2, p3);
  return *this;
}

UIElement& UIElement::SetTextColor(Color color) {
  if (!CheckTarget(false)) return *this;
  if (Text* txt = GetText()) txt->color = color;
  return *this;
}

UIElement& UIElement::SetTextColor(std::string_view colorHex) {
  return SetTextColor(ParseColor(colorHex));
}

UIElement& UIElement::SetSprite(std::shared_ptr<platform::Sprite> sprite) {
  if (!CheckTarget(false)) return *this;
  if (Image* img = GetImage()) img->SetSprite(std::move(sprite));
  return *this;
}

UIElement& UIElement::SetSprite(std::string_view name) {
  if (!CheckTarget(false)) return *this;
  if (Image* img = GetImage()) img->SetSprite(frame::GameGlobals::LoadSprite(name));
  return *this;
}

UIElement& UIElement::SetColor(Color color) {
  if (!CheckTarget(false)) return *this;
  if (Image* img = GetImage()) img->color = color;
  return *this;
}

UIElement& UIElement::SetColor(std::string_view colorHex) {
  return SetColor(ParseColor(colorHex));
}

UIElement& UIElement::SetColorAlpha(float a) {
  // Unlike SetColor, a missing target gives no warning here, and the red, green and blue parts
  // stay as they are.
  if (Target() == nullptr) return *this;
  if (Image* img = GetImage()) img->color.a = a;
  return *this;
}

UIElement& UIElement::CanClick(bool interactable) {
  if (Button* b = GetComponent<Button>()) b->SetInteractable(interactable);
  return *this;
}

namespace {

// The Refs are taken by value because the coroutine goes on after ScrollTo has returned;
// references to its locals would dangle.
platform::Task ScrollTask(Ref<platform::ScrollRect> view, Ref<GameObject> item) {
  co_await platform::EndOfFrame{};
  // Both objects are looked up after the wait, since either may have been destroyed in the
  // meantime.
  platform::ScrollRect* v = view.Get();
  GameObject* it = item.Get();
  if (v == nullptr || it == nullptr) co_return;
  platform::RectTransform* content = v->content.Get();
  if (content == nullptr) co_return;
  // Positions are read after this rebuild; before it, a newly added item could still report its
  // place in the old layout.
  platform::LayoutRebuilder::ForceRebuildLayoutImmediate(v->gameObject().rectTransform());
  platform::Vector3 p = content->localPosition();
  platform::Vector3 ip = it->transform().localPosition();
  // The content moves opposite to the item: an item at y = -300 puts the content at y = 300. One
  // axis changes, and horizontal takes precedence.
  if (v->horizontal) {
    p.x = -ip.x;
  } else {
    p.y = -ip.y;
  }
  content->SetLocalPosition(p);
}

}  // namespace

UIElement& UIElement::ScrollTo(const UIElement& curItem) {
  auto* view = GetComponent<platform::ScrollRect>();
  // The task runs on the default context and not on this element, so without such a context
  // nothing is scrolled.
  Component* host = PanelManager::DefaultContext();
  if (view == nullptr || curItem.IsEmpty() || host == nullptr) return *this;
  platform::StartTask(*host, ScrollTask(view, curItem.Target()));
  return *this;
}

UIElement& UIElement::ScrollOffset(float x, float y, float z) {
  auto* view = GetComponent<platform::ScrollRect>();
  if (view == nullptr || view->content.Get() == nullptr) return *this;
  platform::RectTransform* c = view->content.Get();
  // Relative to the present position and not clamped: content at y = 100 with an offset of 20 ends
  // at 120.
  c->SetLocalPosition(c->localPosition() + platform::Vector3{x, y, z});
  return *this;
}

Color UIElement::ParseColor(std::string_view text) {
  Color c;
  // A text that does not parse gives transparent black, so the element turns invisible and does
  // not keep its old colour.
  if (!platform::TryParseHtmlColor(text, c)) return Color(0, 0, 0, 0);
  return c;
}

UIElement& UIElement::OnClick(std::function<void()> act, bool autoTmpDisable, bool silent, bool noSound) {
  return BindClick(std::move(act), autoTmpDisable, silent, noSound);
}

UIElement& UIElement::BindClick(std::function<void()> act, bool autoTmpDisable, bool silent, bool noSound) {
  if (!CheckTarget(silent)) return *this;
  Button* btn = GetComponent<Button>();
  if (btn == nullptr) {
    if (!silent) {
      Log::Warning("UIElement: panel " + OwnerName() + " element '" + path_ + "' has no button to bind");
    }
    return *this;
  }
  Ref<Button> ref(btn);
  // Adds a listener and removes none, so binding the same button twice makes both actions run on
  // one click.
  btn->onClick.AddListener([ref, act = std::move(act), autoTmpDisable, noSound] {
    if (!noSound) frame::AuManager::PlaySoundTap();
    act();
    // Looked up after act, which may have destroyed the button or switched it off. The lock is
    // then skipped, so the timer cannot turn a button back on that act disabled on purpose.
    Button* b = ref.Get();
    if (b == nullptr || !b->interactable()) return;
    b->SetInteractable(false);
    // Guards against quick repeated clicks. With autoTmpDisable false the button is still locked,
    // for the short time.
    frame::DelayScheduler::Schedule(autoTmpDisable ? kClickLockLong : kClickLockShort, [ref] {
      // the button may be gone by then
      if (Button* later = ref.Get()) later->SetInteractable(true);
    });
  });
  return *this;
}

UIElement& UIElement::OnDoubleClick(std::function<void()> act) {
  // The shared time is captured by pointer, so it outlives this handle and carries over from one
  // click to the next.
  auto last = lastClickTime_;
  return BindClick(
      [last, act = std::move(act)] {
        float now = platform::Time::time();
        float scale = platform::Time::timeScale();
        if ((now - *last) / scale < kDoubleClickWindow) {
          frame::AuManager::PlaySoundTap();
          act();
        }
        *last = now;
      },
      false, false, true);
}

}  // namespace game
