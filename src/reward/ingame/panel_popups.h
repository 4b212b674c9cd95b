#pragma once
// The controller of a panel's own pop-ups. The panel framework keeps pop-up controllers weakly, and a
// panel's controller belongs to its node, so the panel owns this small host instead: the pop-ups'
// hooks run on it and reach the panel through it, and they stop when the panel goes. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "game/panels/panel_base.h"
#include "game/panels/panel_manager.h"
#include "game/panels/panel_node.h"
#include "game/panels/panel_value.h"

namespace reward {

template <class T>
class PopupHost : public game::PanelBase {
 public:
  using HookFn = void (T::*)(game::PanelNode&, const game::PanelValue&);

  explicit PopupHost(T& owner) : owner_(&owner) {}

  // Pop-up `name` from `templatePath`, over the current page, with this host as its controller.
  static void Register(const std::shared_ptr<PopupHost>& host, const std::string& name,
                       std::string_view templatePath) {
    game::PanelManager::Bind(std::static_pointer_cast<game::IPanelLifecycle>(host), name,
                             {std::string(templatePath), "false"});
  }
  // Hook `kind` of the pop-up whose capitalised name is `capName` runs `fn` on the owning panel.
  static void Hook(game::HookKind kind, std::string_view capName, HookFn fn) {
    game::PanelRegistry::RegisterHook<PopupHost>(
        kind, capName,
        [fn](PopupHost& h, game::PanelNode& n, const game::PanelValue& p) { (h.owner_->*fn)(n, p); });
  }

 private:
  T* owner_;  // the panel that owns this host
};

}  // namespace reward
