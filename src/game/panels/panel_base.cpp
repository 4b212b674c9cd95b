/*
 * The registry's storage and lookups, plus two PanelBase helpers that ask the manager and the
 * owning node. The header's registration templates fill the two maps, and the Find functions read
 * them, returning null for an unknown entry.
 */
#include "game/panels/panel_base.h"

#include "game/panels/panel_manager.h"
#include "game/panels/panel_node.h"

namespace game {

platform::Component* PanelBase::getContext() {
  return PanelManager::DefaultContext();
}

bool PanelBase::activeSelf() const {
  return module != nullptr && module->activeSelf();
}

// Built on first use, so registration does not depend on the order in which files are initialised.
std::map<std::string, PanelRegistry::ControllerEntry, std::less<>>& PanelRegistry::Controllers() {
  static std::map<std::string, ControllerEntry, std::less<>> m;
  return m;
}

std::map<PanelRegistry::Key, PanelRegistry::Hook>& PanelRegistry::Hooks() {
  static std::map<Key, Hook> m;
  return m;
}

const PanelRegistry::ControllerEntry* PanelRegistry::FindController(std::string_view className) {
  auto& m = Controllers();
  auto it = m.find(className);
  return it == m.end() ? nullptr : &it->second;
}

const PanelRegistry::Hook* PanelRegistry::FindHook(std::type_index ctx, HookKind kind,
                                                   std::string_view capName) {
  auto& m = Hooks();
  // The whole key must match, including the exact context type, so a hook registered for a base
  // class is not found for a derived one.
  auto it = m.find(Key{ctx, kind, std::string(capName)});
  return it == m.end() ? nullptr : &it->second;
}

std::string PanelRegistry::HookName(HookKind kind) {
  switch (kind) {
    case HookKind::Enable:
      return "OnActivate";
    case HookKind::PostEnable:
      return "OnPostEnable";
    case HookKind::Disable:
      return "OnDisable";
    case HookKind::Init:
      return "OnInit";
    case HookKind::Pause:
      return "OnPause";
    case HookKind::Resume:
      return "OnResume";
  }
  return {};
}

void PanelRegistry::Clear() {
  Controllers().clear();
  Hooks().clear();
}

}  // namespace game
