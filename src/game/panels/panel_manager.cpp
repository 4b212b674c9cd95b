/*
 * Creates, shows, stacks and closes panels by name, from table rows that hold a template path and
 * flags. ShowPanel by name finds or builds the node; ShowPanel on the node then picks slide
 * directions, clears popups on a page change, runs the init and enable steps and updates the
 * current page or popup stack. ClosePanel takes a popup off again, or leaves a page by showing the
 * previous one. One shared State backs it all, so a table must be bound before panels are looked
 * up by name. While slides run, only the modal panel may be shown.
 */
#include "game/panels/panel_manager.h"

#include <algorithm>
#include <cctype>

#include "frame/common_ext.h"
#include "frame/game_globals.h"
#include "frame/game_log.h"
#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/data/resources.h"
#include "platform/text/ascii.h"
#include "platform/tween/shortcuts.h"

namespace game {

using platform::Component;
using platform::GameObject;
using platform::Log;
using platform::Vector3;

namespace {

constexpr std::string_view kNotInitialised = "PanelManager: not initialised";

// nullopt when the word is not a boolean word
std::optional<bool> ParseFlag(const std::vector<std::string>& row, std::size_t i) {
  // A short row is valid: a missing cell counts as false, so a row with only a path gives a
  // stacked popup, neither page nor standalone.
  if (row.size() <= i) return false;
  std::string w = platform::text::ToLowerAscii(row[i]);
  if (w == "true") return true;
  if (w == "false") return false;
  return std::nullopt;
}

bool IsSet(const Vector3& v) {
  return !(v == frame::GameGlobals::kUnsetPosition);
}

}  // namespace

PanelManager::State& PanelManager::S() {
  static State s;
  static platform::ResetOnUse reset;
  reset.Use([] { PanelManager::Reset(); });
  return s;
}

// Replacing the whole state also lets the epoch token expire, so slides still running do not lower
// the new animatingCount.
void PanelManager::Reset() {
  S() = State{};
}

// Failed lookups share this node without an object, so callers get a reference, which IsEmptyNode
// can tell apart, and not a null pointer.
PanelNode& PanelManager::EmptyNode() {
  State& s = S();
  if (!s.emptyNode) s.emptyNode = std::make_shared<PanelNode>(std::string(kEmptyNodeName), nullptr);
  return *s.emptyNode;
}

// Drops nodes, contexts, popups and neighbours but keeps the panel table, the disabled names and
// animatingCount, since slides already running still count themselves down on completion.
// Neighbours must be set again afterwards.
void PanelManager::Init(Component& context, const PanelTable& table, GameObject* root,
                        GameObject* staticRoot) {
  State& s = S();
  s.panelRoot = root;
  s.staticPanelRoot = staticRoot;
  s.nodesByName.clear();
  s.nodesByObject.clear();
  s.slideNeighbours.clear();
  s.noSlidePanels.clear();
  s.behaviourContexts.clear();
  s.lifecycleContexts.clear();
  s.popupStack.clear();
  s.updateList.clear();
  s.updateSnapshot.reset();
  s.currentPage = s.previousPage = nullptr;
  Bind(context, table);
  s.initialised = true;
  // Has to follow Bind, which makes sure that defaultContextType holds a value.
  s.emptyNode = std::make_shared<PanelNode>(*s.defaultContextType, std::string(kEmptyNodeName), nullptr,
                                            false, false, PanelValue{});
}

// Panels of the first table rely on the default context, so no context is stored by name. Later
// tables are merged, a repeated name replacing the old row, and their names are tied to the
// context passed with them.
void PanelManager::Bind(Component& context, const PanelTable& table) {
  State& s = S();
  // A destroyed default context counts as unset, so a rebuilt caller takes its place.
  if (!s.panelTable || !s.defaultContext) {
    s.defaultContext = &context;
    s.defaultContextType = std::type_index(typeid(context));
    if (!s.panelTable) {
      s.panelTable = table;
      return;
    }
  }
  for (const auto& [name, row] : table) {
    (*s.panelTable)[name] = row;
    s.behaviourContexts[name] = &context;
  }
}

void PanelManager::Bind(Component& context, const std::string& name, std::vector<std::string> attr) {
  State& s = S();
  if (!s.initialised) {
    frame::GameLog::LogWarning(kNotInitialised);
    return;
  }
  (*s.panelTable)[name] = std::move(attr);
  s.behaviourContexts[name] = &context;
}

void PanelManager::Bind(const std::shared_ptr<IPanelLifecycle>& context, const PanelTable& table) {
  State& s = S();
  if (!s.initialised) {
    frame::GameLog::LogWarning(kNotInitialised);
    return;
  }
  for (const auto& [name, row] : table) {
    (*s.panelTable)[name] = row;
    s.lifecycleContexts[name] = context;
  }
}

void PanelManager::Bind(const std::shared_ptr<IPanelLifecycle>& context, const std::string& name,
                        std::vector<std::string> attr) {
  State& s = S();
  if (!s.initialised) {
    frame::GameLog::LogWarning(kNotInitialised);
    return;
  }
  (*s.panelTable)[name] = std::move(attr);
  s.lifecycleContexts[name] = context;
}

// ShowPanel reads this map only while it builds a node, so set the context before the panel is
// first built.
void PanelManager::SetPanelContext(const std::string& name, Component& context) {
  S().behaviourContexts[name] = &context;
}

// Keeps both sides in step: naming "home" as the left neighbour of "shop" also makes "shop" the
// right neighbour of "home".
void PanelManager::SetSlideNeighbor(const std::string& name, const std::string& left,
                                    const std::string& right) {
  State& s = S();
  s.slideNeighbours[name] = {left, right};
  if (!left.empty()) s.slideNeighbours[left].second = name;
  if (!right.empty()) s.slideNeighbours[right].first = name;
}

void PanelManager::NoSlideAnim(const std::string& name) {
  S().noSlidePanels[name] = true;
}

// A live default context implies that the table exists, because Bind sets both, so the table is
// read without a check of its own. A disabled panel fails silently; the other failures are logged.
bool PanelManager::IsValidPanel(std::string_view name) {
  State& s = S();
  if (!s.defaultContext) {
    Log::Warning(kNotInitialised);
    return false;
  }
  auto it = s.panelTable->find(name);
  if (it == s.panelTable->end()) {
    Log::Warning("PanelManager: panel '" + std::string(name) + "' is not registered");
    return false;
  }
  if (!s.disabledPanels.empty() && frame::CommonExt::HasVal(s.disabledPanels, name)) return false;
  if (it->second.empty() || it->second[0].empty()) {
    Log::Warning("PanelManager: panel '" + std::string(name) + "' has no template path");
    return false;
  }
  return true;
}

// Hiding comes before the name joins the disabled list, because IsValidPanel rejects a listed
// name. Only an object under the static root is hidden here, and the name is recorded even if the
// panel is not valid.
void PanelManager::DisablePanel(std::string_view name) {
  State& s = S();
  if (IsValidPanel(name)) {
    if (GameObject* sr = s.staticPanelRoot.Get()) {
      if (platform::Transform* t = sr->transform().Find((*s.panelTable)[std::string(name)][0])) {
        t->gameObject().SetActive(false);
      }
    }
  }
  s.disabledPanels = frame::CommonExt::SetVal(s.disabledPanels, name);
}

// With initOnly the node is built and returned unshown, before its init step has run. That path
// also works while slides run, which lets GetPanel build the modal at such a moment.
PanelNode& PanelManager::ShowPanel(std::string_view name, PanelValue param, bool initOnly) {
  State& s = S();
  if (s.animatingCount > 0 && !initOnly) return EmptyNode();
  if (!IsValidPanel(name)) return EmptyNode();
  const std::vector<std::string>& row = s.panelTable->find(name)->second;
  std::optional<bool> page = ParseFlag(row, 1);
  std::optional<bool> standalone = ParseFlag(row, 2);
  if (!page || !standalone) {
    Log::Error("PanelManager: panel '" + std::string(name) + "' has a flag that is not true or false");
    return EmptyNode();
  }
  PanelNode* node = nullptr;
  // A known panel keeps its object, context and flags and only gets the new parameter, so a row
  // bound again later does not turn an existing popup into a page.
  if (auto it = s.nodesByName.find(name); it != s.nodesByName.end()) {
    node = it->second.get();
    node->param = std::move(param);
  } else {
    const std::string& path = row[0];
    GameObject* obj = nullptr;
    if (GameObject* sr = s.staticPanelRoot.Get()) {
      if (platform::Transform* t = sr->transform().Find(path)) obj = &t->gameObject();
    }
    if (obj == nullptr) {
      if (const GameObject* tmpl = platform::Resources::LoadTemplate(path)) {
        GameObject* root = s.panelRoot.Get();
        obj = platform::Instantiate(*tmpl, root ? &root->transform() : nullptr);
      }
    }
    if (obj == nullptr) {
      Log::Warning("PanelManager: panel '" + std::string(name) + "' has no object or template");
      return EmptyNode();
    }
    std::string key(name);
    std::shared_ptr<PanelNode> made;
    // A live behaviour context wins over a lifecycle context, and the default type is the
    // fallback. Typeid on the object gives its most derived class.
    if (auto b = s.behaviourContexts.find(key); b != s.behaviourContexts.end() && b->second) {
      made = std::make_shared<PanelNode>(std::type_index(typeid(*b->second.Get())), key, obj, *page,
                                         *standalone, std::move(param));
      made->behaviourContext = b->second;
    } else if (auto l = s.lifecycleContexts.find(key);
               l != s.lifecycleContexts.end() && !l->second.expired()) {
      auto ctx = l->second.lock();
      made = std::make_shared<PanelNode>(std::type_index(typeid(*ctx)), key, obj, *page, *standalone,
                                         std::move(param));
      made->lifecycleContext = ctx;
    } else {
      made =
          std::make_shared<PanelNode>(*s.defaultContextType, key, obj, *page, *standalone, std::move(param));
    }
    node = made.get();
    s.nodesByName[key] = made;
    s.nodesByObject[obj] = node;
  }
  if (initOnly) return *node;
  return ShowPanel(*node);
}

// Sets the entry direction from the neighbours: 1 enters from the left, -1 from the right, 0 does
// not slide. A panel with only a right neighbour is the leftmost and gets 1; one with only a left
// neighbour gets -1.
void PanelManager::ComputeSlide(PanelNode& n, bool switchesPage) {
  State& s = S();
  auto it = s.slideNeighbours.find(n.Name());
  if (it == s.slideNeighbours.end() || s.noSlidePanels.count(n.Name())) {
    n.slideIn = 0;
    return;
  }
  bool hasL = !it->second.first.empty();
  bool hasR = !it->second.second.empty();
  if (hasR && !hasL) {
    n.slideIn = 1;
  } else if (hasL && !hasR) {
    n.slideIn = -1;
  } else if (hasL && hasR) {
    n.slideIn = 0;
    // With neighbours on both sides, the page being left decides. Coming from the leftmost page,
    // which has only a right neighbour, gives -1, so the new page enters from the right.
    PanelNode* p = s.currentPage;
    if (switchesPage && p && p->Name() != n.Name()) {
      if (auto pe = s.slideNeighbours.find(p->Name()); pe != s.slideNeighbours.end()) {
        bool pl = !pe->second.first.empty();
        bool pr = !pe->second.second.empty();
        if (!pl && !pr)
          n.slideIn = 0;
        else if (!pl && pr)
          n.slideIn = -1;
        else if (pl && !pr)
          n.slideIn = 1;
        else
          n.slideIn = p->slideIn == -1 ? 1 : -1;
      }
    }
  }
  // A popup leaves the way it came: entering from the left with 1 gives slideOut -1, which moves
  // it back left.
  if (!n.isPage && n.slideIn != 0) n.slideOut = -n.slideIn;
}

// The order matters: the direction is computed and the old page disabled while currentPage still
// points to it; only then does the new page take over.
PanelNode& PanelManager::ShowPanel(PanelNode& n) {
  State& s = S();
  if (s.animatingCount > 0 && n.Name() != kModalPanelName) return n;
  bool switchesPage = n.isPage && !n.isStandalone;
  ComputeSlide(n, switchesPage);
  if (switchesPage && s.currentPage) {
    ClearPopupsForPageChange();
    PanelNode* cur = s.currentPage;
    if (cur->Name() != n.Name()) {
      if (s.noSlidePanels.count(cur->Name())) {
        cur->slideOut = 0;
        n.slideIn = 0;
      } else {
        // Both pages move the same way: with 1 the new page comes in from the left while the old
        // one goes out to the right.
        cur->slideOut = n.slideIn;
      }
      cur->RunDisableStep();
    }
  }
  bool firstShow = false;
  if (!n.initialised) {
    // Set before the init step, so showing the same panel from inside that step does not start it
    // again.
    n.initialised = true;
    n.RunInitStep();
    firstShow = true;
  }
  if (!n.isStandalone) {
    if (n.isPage) {
      // Showing the current page again must not make it its own previous page. After A then B,
      // going back shows A and makes B the previous page, so repeated GoBack calls alternate.
      if (s.currentPage && s.currentPage != &n) s.previousPage = s.currentPage;
      s.currentPage = &n;
      if (GameObject* o = n.Obj()) o->transform().SetSiblingIndex(0);
    } else {
      // A popup already on top keeps its place; one lower down is taken out and pushed again, so a
      // name is on the stack at most once.
      if (s.popupStack.empty() || s.popupStack.back()->Name() != n.Name()) {
        std::erase_if(s.popupStack, [&](PanelNode* e) { return e->Name() == n.Name(); });
        s.popupStack.push_back(&n);
        if (GameObject* o = n.Obj()) o->transform().SetSiblingIndex(s.popupOrder);
        ++s.popupOrder;
      }
      // Pausing is tied to a stack of one, so opening a second popup does not pause the page
      // again.
      if (s.currentPage && s.popupStack.size() == 1) s.currentPage->RunPauseStep();
    }
  }
  n.RunEnableStep(firstShow);
  return n;
}

void PanelManager::RemoveFromStack(const std::string& name) {
  auto& st = S().popupStack;
  for (auto it = st.rbegin(); it != st.rend(); ++it) {
    if ((*it)->Name() == name) {
      // A reverse iterator's base() is one past its element, so next(it).base() is the match
      // itself. In [a, b, c] with it on c, it.base() would be end().
      st.erase(std::next(it).base());
      return;
    }
  }
}

void PanelManager::ClosePanel(PanelNode& n, bool isCancel) {
  State& s = S();
  if (n.isPage) {
    if (s.previousPage && s.previousPage->Name() != n.Name()) {
      ShowPanel(*s.previousPage);
    } else {
      Log::Warning("PanelManager: page '" + n.Name() + "' has no page to go back to");
    }
    return;
  }
  n.closedByCancel = isCancel;
  n.RunDisableStep();
  // Tested before the popup leaves the stack, so one means the last popup is closing and the page
  // resumes. With two open, closing one leaves the page paused.
  if (s.currentPage && s.popupStack.size() == 1) s.currentPage->RunResumeStep();
  RemoveFromStack(n.Name());
}

void PanelManager::ClosePanel(std::string_view name, bool isCancel) {
  if (!IsValidPanel(name)) return;
  auto& m = S().nodesByName;
  if (auto it = m.find(name); it != m.end()) ClosePanel(*it->second, isCancel);
}

void PanelManager::ClearPopupsForPageChange() {
  State& s = S();
  bool pinnedSeen = false;
  // Walks a copy because ClosePanel erases from popupStack; the find below skips entries already
  // gone.
  std::vector<PanelNode*> snapshot = s.popupStack;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    PanelNode* e = *it;
    if (std::find(s.popupStack.begin(), s.popupStack.end(), e) == s.popupStack.end()) continue;
    GameObject* o = e->Obj();
    if (o == nullptr) continue;
    // Pinned popups are hidden without their disable step and stay on the stack, where
    // RestorePinnedPopups finds them by page name.
    if (!e->pinnedTo.empty()) {
      o->SetActive(false);
      pinnedSeen = true;
    } else if (o->activeSelf()) {
      ClosePanel(*e, false);
    }
  }
  if (pinnedSeen) {
    std::erase_if(s.popupStack, [](PanelNode* e) { return e->Obj() == nullptr || e->pinnedTo.empty(); });
  } else {
    s.popupStack.clear();
  }
}

void PanelManager::RestorePinnedPopups(const std::string& pageName) {
  std::vector<PanelNode*> st = S().popupStack;
  for (auto it = st.rbegin(); it != st.rend(); ++it) {
    if ((*it)->pinnedTo == pageName) {
      if (GameObject* o = (*it)->Obj()) o->SetActive(true);
    }
  }
}

PanelNode& PanelManager::GetPanel(std::string_view name, bool initIfEmpty) {
  if (!IsValidPanel(name)) return EmptyNode();
  auto& m = S().nodesByName;
  if (auto it = m.find(name); it != m.end()) return *it->second;
  if (initIfEmpty) return ShowPanel(name, PanelValue{}, true);
  return EmptyNode();
}

// Wraps an object in a standalone node, so showing it leaves the current page and popup stack
// alone. An empty name gives a new node on each call; a known name returns its existing node and
// ignores obj.
PanelNode& PanelManager::GetPanel(const std::string& name, GameObject* obj) {
  State& s = S();
  if (name.empty()) {
    auto n = std::make_shared<PanelNode>(name, obj);
    n->isStandalone = true;
    s.unnamedNodes.push_back(n);  // kept: nodes live for the process
    return *n;
  }
  if (auto it = s.nodesByName.find(name); it != s.nodesByName.end()) return *it->second;
  auto n = std::make_shared<PanelNode>(name, obj);
  n->isStandalone = true;
  s.nodesByName[name] = n;
  return *n;
}

UIElement PanelManager::GetNode(std::string_view query) {
  return UIElement(nullptr, GameObject::Find(query), std::string(query));
}

std::optional<std::string> PanelManager::GetTopPanelName() {
  State& s = S();
  if (!s.popupStack.empty()) return s.popupStack.back()->Name();
  if (s.currentPage) return s.currentPage->Name();
  return std::nullopt;
}

// If the top popup has no close element, nothing closes; the popups beneath it are not tried.
void PanelManager::CloseTopPanel() {
  State& s = S();
  if (s.popupStack.empty()) return;
  PanelNode* top = s.popupStack.back();
  if (!top->isPage && top->hasCloseElement) ClosePanel(*top, true);
}

bool PanelManager::GoBack() {
  State& s = S();
  if (!s.previousPage) return false;
  ShowPanel(*s.previousPage);
  return true;
}

bool PanelManager::IsInGame(std::string_view gamePanelName) {
  State& s = S();
  return s.popupStack.empty() && s.currentPage && s.currentPage->Name() == gamePanelName;
}

std::vector<std::string> PanelManager::PopupStackNames() {
  std::vector<std::string> out;
  for (PanelNode* n : S().popupStack) out.push_back(n->Name());
  return out;
}

// Registers the modal's row on first use, unless a row was bound earlier. With "false" and no
// third cell, the modal is a stacked popup.
PanelNode& PanelManager::ShowModal(std::string_view content, bool showCancel, std::string_view icon,
                                   std::string_view confirmTxt) {
  State& s = S();
  if (s.panelTable && !s.panelTable->count(kModalPanelName) && s.defaultContext) {
    Bind(*s.defaultContext.Get(),
         PanelTable{{std::string(kModalPanelName), {std::string(kModalTemplate), "false"}}});
  }
  return ShowModal2(kModalPanelName, content, showCancel, icon, confirmTxt);
}

PanelNode& PanelManager::ShowModal2(std::string_view name, std::string_view content, bool showCancel,
                                    std::string_view icon, std::string_view confirmTxt) {
  State& s = S();
  PanelNode* node = nullptr;
  if (auto it = s.nodesByName.find(name); it != s.nodesByName.end()) {
    node = it->second.get();
  } else {
    PanelNode& made = GetPanel(name, true);
    if (IsEmptyNode(made)) return made;
    node = &made;
    UIElement& label = node->Find(kModalConfirmLabel);
    // Stored while the node is new, before FillModal can move the label to 0 and lose the
    // template's x.
    node->SetVar(std::string(kModalLabelXVar),
                 static_cast<double>(label.IsEmpty() ? 0.0f : label.Target()->transform().localPosition().x));
    // The click handler keeps a raw node pointer, so it tests this token first: Init may have
    // dropped the node.
    std::weak_ptr<void> alive = node->Alive();
    node->Find(kModalConfirm)
        .OnClick(
            [node, alive] {
              if (!alive.expired()) node->ClosePanel(false);
            },
            true, false, false);
  }
  ShowPanel(*node);
  FillModal(*node, content, showCancel, icon, confirmTxt);
  return *node;
}

void PanelManager::FillModal(PanelNode& n, std::string_view content, bool showCancel, std::string_view icon,
                             std::string_view confirmTxt) {
  n.Find(kModalMessage).SetText(content);
  n.Find(kModalCancel).SetActive(showCancel);
  if (GameObject* c = n.Find(kModalConfirm).Target()) {
    Vector3 p = c->transform().localPosition();
    c->transform().SetLocalPosition({0, p.y, p.z});
  }
  UIElement& label = n.Find(kModalConfirmLabel);
  UIElement& def = n.Find(kModalDefaultLabel);
  if (confirmTxt == kDefaultConfirm) {
    label.SetActive(false);
    def.SetActive(true);
  } else {
    label.SetActive(true).SetText(confirmTxt);
    def.SetActive(false);
  }
  UIElement& icons = n.Find(kModalIcons);
  bool matched = false;
  if (icon.empty()) {
    icons.SetActive(false);
  } else {
    icons.SetActive(true).Foreach([&](platform::Transform& child) {
      bool on = child.gameObject().name() == icon;
      matched |= on;
      child.gameObject().SetActive(on);
      return true;
    });
  }
  if (GameObject* l = label.Target()) {
    Vector3 p = l->transform().localPosition();
    // The label gets its stored x back only if a child icon matched; with no icon or an unknown
    // name it goes to 0.
    float x = matched ? n.GetVar<float>(kModalLabelXVar) : 0.0f;
    l->transform().SetLocalPosition({x, p.y, p.z});
  }
}

void PanelManager::SlidePanelTo(platform::Transform& trans, Vector3 targetPos, std::function<void()> cbk) {
  State& s = S();
  s.animatingCount += 1;
  std::weak_ptr<void> epoch = s.epoch;
  platform::DOLocalMove(trans, targetPos, SlideDuration)
      .SetEase(platform::Ease::InOutQuint)
      .OnComplete([epoch, cbk = std::move(cbk)] {
        // a slide started before a reset belongs to the forgotten state
        if (epoch.expired()) return;
        // Lowered before the callback, so the callback can show a panel if no other slide is
        // running.
        S().animatingCount -= 1;
        if (cbk) cbk();
      });
}

void PanelManager::SlideWorldIn(platform::Transform& trans, std::function<void()> cbk) {
  trans.SetLocalPosition(worldOutPosition);
  SlidePanelTo(trans, worldInPosition, std::move(cbk));
}

void PanelManager::SlideWorldOut(platform::Transform& trans, std::function<void()> cbk) {
  platform::Ref<platform::Transform> ref(&trans);
  SlidePanelTo(trans, worldOutPosition, [ref, cbk = std::move(cbk)] {
    if (cbk) cbk();
    if (platform::Transform* t = ref.Get()) t->SetLocalPosition(worldInPosition);
  });
}

void PanelManager::SlideIn(PanelNode& node) {
  GameObject* o = node.Obj();
  if (!o) return;
  platform::Transform& t = o->transform();
  // Recorded once, so later slides end at the same place even though SlideOut leaves the object
  // off to one side.
  if (!IsSet(node.homePosition)) node.homePosition = t.localPosition();
  Vector3 home = node.homePosition;
  // With home.x 0 and slideIn 1, the panel starts at -SlideDistance and moves right to 0.
  float dx = node.slideIn == 1 ? -SlideDistance : SlideDistance;
  t.SetLocalPosition({home.x + dx, home.y, home.z});
  PanelNode* np = &node;
  std::weak_ptr<void> alive = node.Alive();
  SlidePanelTo(t, home, [np, alive] {
    // a re-initialised manager has dropped the node meanwhile
    if (!alive.expired()) np->RunPostEnableStep();
  });
  if (GameObject* bg = node.slideBackground.Get()) {
    platform::Transform& bt = bg->transform();
    if (!IsSet(node.backgroundHome)) node.backgroundHome = bt.localPosition();
    Vector3 bh = node.backgroundHome;
    bt.SetLocalPosition({bh.x + dx, bh.y, bh.z});
    // Counts as a second running slide, so shows wait for both. The panel's own slide runs the
    // post-enable step.
    SlidePanelTo(bt, bh, {});
  }
}

// Starts from the current position, and a slideOut other than 1 moves left. The object is
// deactivated only once the slide has ended.
void PanelManager::SlideOut(PanelNode& node) {
  GameObject* o = node.Obj();
  if (!o) return;
  platform::Transform& t = o->transform();
  if (!IsSet(node.homePosition)) node.homePosition = t.localPosition();
  float dx = node.slideOut == 1 ? SlideDistance : -SlideDistance;
  Vector3 cur = t.localPosition();
  platform::Ref<GameObject> ref(o);
  SlidePanelTo(t, {cur.x + dx, cur.y, cur.z}, [ref] {
    if (GameObject* g = ref.Get()) g->SetActive(false);
  });
  if (GameObject* bg = node.slideBackground.Get()) {
    Vector3 bc = bg->transform().localPosition();
    SlidePanelTo(bg->transform(), {bc.x + dx, bc.y, bc.z}, {});
  }
}

// Moving right brings in the left neighbour: with A left of B, a rightward call on B shows A. A
// popup is closed as cancelled in either direction.
void PanelManager::SlideHorizontal(GameObject* go, bool toRight) {
  State& s = S();
  auto it = s.nodesByObject.find(go);
  if (go == nullptr || it == s.nodesByObject.end()) return;
  s.slideEnabled = true;
  PanelNode& n = *it->second;
  if (n.noSlide) return;
  if (!n.isPage) {
    ClosePanel(n, true);
    return;
  }
  if (auto e = s.slideNeighbours.find(n.Name()); e != s.slideNeighbours.end()) {
    const std::string& target = toRight ? e->second.first : e->second.second;
    if (!target.empty()) ShowPanel(target, PanelValue{}, false);
  }
}

// The list does not own its controllers, so each must be removed with DelUpdate before it is
// destroyed. Adding one twice has no effect.
void PanelManager::AddUpdate(IPanelLifecycle* panel) {
  State& s = S();
  if (std::find(s.updateList.begin(), s.updateList.end(), panel) != s.updateList.end()) return;
  s.updateList.push_back(panel);
  s.updateSnapshot = s.updateList;
}

void PanelManager::DelUpdate(IPanelLifecycle* panel) {
  State& s = S();
  std::erase(s.updateList, panel);
  s.updateSnapshot = s.updateList;
}

void PanelManager::Update() {
  State& s = S();
  if (!s.updateSnapshot) return;
  // Iterates over a copy because an Update may add or remove controllers. Such a change counts
  // from the next pass; one removed now may still get its call in this pass.
  std::vector<IPanelLifecycle*> snap = *s.updateSnapshot;
  for (IPanelLifecycle* p : snap) p->Update();
}

}  // namespace game
