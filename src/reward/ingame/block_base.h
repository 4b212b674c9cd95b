#pragma once
// The base of the game screen's reward blocks: one block per class, made on first use, and a
// controller of the panel framework for its own pop-ups. Binding attaches the block to a screen
// object through a node of its own and runs the class's set-up when it declares one. Main thread
// only; the instance lives until the process state is reset, its node as long as the block stays
// bound, and its bus handlers as long as the bound object.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "frame/lattix/event_handle.h"
#include "frame/lattix/message_bus.h"
#include "game/panels/panel_base.h"
#include "game/panels/panel_manager.h"
#include "game/panels/panel_node.h"
#include "game/panels/ui_element.h"
#include "platform/core/object.h"
#include "platform/core/process_wide.h"
#include "platform/core/scene.h"

namespace reward {

// Pop-ups of a block open over the game screen: the page flag reads "not a page".
inline constexpr std::string_view kBlockPopupPageFlag = "false";

// The shared coin credit of the blocks: the coin sound, coins from the world origin to the gold
// counter, and on their arrival the balance and the amount label below the counter.
namespace block {
inline constexpr std::string_view kCoinKind = "gold";
inline constexpr std::string_view kCoinSound = "coin";
inline constexpr float kCoinEmit = 0.8f;
void CreditCoins(std::int32_t amount);
}  // namespace block

template <class T>
class BlockBase : public game::PanelBase {
 public:
  // Made unbound: no node, no set-up.
  static T& Instance() { return *Shared(); }
  static const std::shared_ptr<T>& Shared() {
    std::shared_ptr<T>& p = *instance_;
    if (!p) p = std::make_shared<T>();
    return p;
  }
  static bool Exists() { return instance_.Exists() && *instance_; }

  static void Bind(const game::UIElement& element) { doBind(element.Target()); }
  static void Bind(platform::GameObject* obj) { doBind(obj); }
  static void Bind(game::PanelNode& node) { doBind(node.Obj()); }

  // A new node around `obj` (replacing the last one), then the class's own set-up and per-frame hook.
  static void doBind(platform::GameObject* obj) {
    T& self = Instance();
    self.node_ = std::make_shared<game::PanelNode>(std::string(typeid(T).name()), obj);
    self.module = self.node_.get();
    self.bound_ = platform::Ref<platform::GameObject>(obj);
    if (game::PanelNode::checkObjMethod<T>("OnInit")) self.OnInit();
    if (game::PanelNode::checkObjMethod<T>("Update")) game::PanelManager::AddUpdate(&self);
  }

  game::PanelNode* Node() const { return node_.get(); }
  bool Bound() const { return static_cast<bool>(bound_); }
  // Expires when the block is bound anew; deferred steps also check Bound() before touching the
  // screen, as the bound object may have gone with its screen.
  std::weak_ptr<void> Alive() const { return node_ ? node_->Alive() : std::weak_ptr<void>(); }

 protected:
  // Registers a pop-up of this block with the block as its controller.
  void RegisterPopup(const std::string& name, std::string_view templatePath) {
    game::PanelManager::Bind(std::static_pointer_cast<game::IPanelLifecycle>(Shared()), name,
                             {std::string(templatePath), std::string(kBlockPopupPageFlag)});
  }
  // A bus handler that lives as long as the bound object (none while unbound).
  template <class... P, class F>
  void Listen(std::string_view key, F fn) {
    platform::GameObject* owner = bound_.Get();
    if (!owner) return;
    frame::NamedMessageBus::Register(
        key, frame::EventHandle::Closure<P...>(*owner, std::string(typeid(T).name()) + ":" + std::string(key),
                                               std::function<void(P...)>(std::move(fn))));
  }
  // The root element of the node: the block itself.
  game::UIElement Root() const {
    return module ? game::UIElement(module, module->Obj(), {}) : game::UIElement();
  }
  // Whether a step that was deferred while the block was bound may still touch its screen.
  bool StillOn(const std::weak_ptr<void>& alive) const { return !alive.expired() && Bound(); }

 private:
  // Dropped with the rest of the process state.
  static inline platform::ProcessWide<std::shared_ptr<T>> instance_;
  std::shared_ptr<game::PanelNode> node_;
  platform::Ref<platform::GameObject> bound_;
};

}  // namespace reward

// Registers the pop-up hooks that block T declares in its static BindHooks(PanelBinding<T>&); like
// BG_REGISTER_PANEL, once at the start of a line in T's .cpp, with a semicolon.
#define BG_REGISTER_BLOCK(T)          \
  extern "C" void bg_register_##T() { \
    ::game::PanelBinding<T> b;        \
    T::BindHooks(b);                  \
  }                                   \
  extern "C" void bg_register_##T()
