/*
 * Declares static functions over a single State record, which owns the panel nodes and refers to
 * them by raw pointer from the page slots, the object index and the pop-up stack. Requests arrive
 * by name or as a node; a node's own ShowPanel and ClosePanel hand the node over to the matching
 * overloads here. The nodes call back during their lifecycle steps for slides, pinned pop-ups and
 * the update list, so the two classes depend on each other's order of work. A slide needs both the
 * manager's switch and a non-zero direction on the node.
 */
#pragma once
// Shows and hides every game-side panel: turns names into nodes, keeps pages (one at a time, slid
// between neighbours) and the pop-up stack over the current page, pauses and resumes the page under
// pop-ups, runs the nodes' lifecycle steps, offers one shared modal and drives a per-frame update
// list. All state is static; main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "game/panels/panel_node.h"
#include "game/panels/panel_value.h"
#include "platform/core/action.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace game {

// Rows: [template path, page flag, standalone flag]; flags are boolean words, absent means false.
using PanelTable = std::map<std::string, std::vector<std::string>, std::less<>>;

class PanelManager {
 public:
  // PanelNode::Slides takes a non-zero direction as a wish to slide, so the value for no slide has
  // to stay 0.
  static constexpr int SlideNone = 0;
  static constexpr int SlideRight = 1;
  static constexpr int SlideLeft = -1;
  static constexpr float SlideDistance = 1080.0f;
  static constexpr float SlideDuration = 0.8f;
  static constexpr platform::Vector3 worldOutPosition{5.4f, 0, 0};
  static constexpr platform::Vector3 worldInPosition{0, 0, 0};
  static constexpr std::string_view kEmptyNodeName = "__empty";
  static constexpr std::string_view kModalPanelName = "modal";
  static constexpr std::string_view kModalTemplate = "panels/Modal";
  static constexpr std::string_view kDefaultConfirm = "@default";
  static constexpr std::string_view kModalMessage = "Message";
  static constexpr std::string_view kModalCancel = "BtnCancel";
  static constexpr std::string_view kModalConfirm = "BtnConfirm";
  static constexpr std::string_view kModalConfirmLabel = "BtnConfirm/Label";
  static constexpr std::string_view kModalDefaultLabel = "BtnConfirm/DefaultLabel";
  static constexpr std::string_view kModalIcons = "Icons";
  static constexpr std::string_view kModalLabelXVar = "confirmLabelX";

  // `root` holds instantiated templates; `staticRoot`, when given, is searched first.
  static void Init(platform::Component& context, const PanelTable& table, platform::GameObject* root,
                   platform::GameObject* staticRoot);
  static void Bind(platform::Component& context, const PanelTable& table);
  static void Bind(platform::Component& context, const std::string& name, std::vector<std::string> attr);
  static void Bind(const std::shared_ptr<IPanelLifecycle>& context, const PanelTable& table);
  static void Bind(const std::shared_ptr<IPanelLifecycle>& context, const std::string& name,
                   std::vector<std::string> attr);
  static void SetPanelContext(const std::string& name, platform::Component& context);
  static void SetSlideNeighbor(const std::string& name, const std::string& left, const std::string& right);
  static void NoSlideAnim(const std::string& name);
  static void DisablePanel(std::string_view name);
  // Off until a caller turns it on. While it is off, PanelNode::Slides is false for either
  // direction and panels appear and vanish at once.
  static void CanSlide(bool b) { S().slideEnabled = b; }
  static bool SlideEnabled() { return S().slideEnabled; }
  // A counter and not a flag, so overlapping animations add up: two true calls and one false call
  // leave 1. A true call without its matching false call leaves the count too high for good.
  static void MarkAnimating(bool isAnimating) { S().animatingCount += isAnimating ? 1 : -1; }
  static int AnimatingCount() { return S().animatingCount; }

  static PanelNode& ShowPanel(std::string_view name, PanelValue param = {}, bool initOnly = false);
  // PanelNode::ShowPanel enters here after storing its parameter on the node, which is why this
  // overload takes none.
  static PanelNode& ShowPanel(PanelNode& module);
  // The node's own close buttons arrive with isCancel true. The node's closedByCancel flag, read
  // in its disable step, selects the cancel or the confirm callbacks.
  static void ClosePanel(PanelNode& module, bool isCancel);
  static void ClosePanel(std::string_view name, bool isCancel);
  static PanelNode& GetPanel(std::string_view name, bool initIfEmpty);
  static PanelNode& GetPanel(const std::string& name, platform::GameObject* obj);
  template <class T>
  static T GetVar(std::string_view panelName, std::string_view varName) {
    // A variable that was not set gives T's default, such as 0 or an empty text; a stored value
    // that cannot become T throws PanelValueError.
    return GetPanel(panelName, false).GetVar<T>(varName);
  }
  // A handle, owned by the empty node, on the active scene object at the global path `query`.
  static UIElement GetNode(std::string_view query);
  static std::optional<std::string> GetTopPanelName();
  static void CloseTopPanel();
  static bool GoBack();
  static bool IsInGame(std::string_view gamePanelName);
  static PanelNode& ShowModal(std::string_view content, bool showCancel, std::string_view icon,
                              std::string_view confirmTxt);
  static PanelNode& ShowModal2(std::string_view name, std::string_view content, bool showCancel,
                               std::string_view icon, std::string_view confirmTxt);
  // The slide bar's BtnPrev passes true and BtnNext false. Both read the object from a Ref at
  // click time, so `go` can be null.
  static void SlideHorizontal(platform::GameObject* go, bool toRight);
  static void SlidePanelTo(platform::Transform& trans, platform::Vector3 targetPos,
                           std::function<void()> cbk);
  // From worldOutPosition to worldInPosition (local), then `cbk`.
  static void SlideWorldIn(platform::Transform& trans, std::function<void()> cbk);
  // To worldOutPosition, then `cbk`, then back at worldInPosition.
  static void SlideWorldOut(platform::Transform& trans, std::function<void()> cbk);

  // Takes a plain pointer and no ownership. A node adds its controller in the enable step and
  // removes it in the disable step; an entry must be gone before its object is destroyed.
  static void AddUpdate(IPanelLifecycle* panel);
  static void DelUpdate(IPanelLifecycle* panel);
  static void Update();

  static PanelNode& EmptyNode();
  // Compares addresses, so a normal node whose object is gone does not match, although its own
  // IsEmpty() is true.
  static bool IsEmptyNode(const PanelNode& n) { return &n == &EmptyNode(); }
  // Callers must expect null: a hook without its own context is then skipped, and
  // UIElement::ScrollTo does nothing.
  static platform::Component* DefaultContext() { return S().defaultContext.Get(); }
  static PanelNode* CurrentPage() { return S().currentPage; }
  static PanelNode* PreviousPage() { return S().previousPage; }
  static int PopupOrder() { return S().popupOrder; }
  static std::vector<std::string> PopupStackNames();

  // Used by the nodes' steps.
  static void SlideIn(PanelNode& node);
  // The disable step does not deactivate the object once it has called this, so hiding it at the
  // end of the slide is part of this call's job.
  static void SlideOut(PanelNode& node);
  // Called at the end of a page's post-enable step with that page's name, which is the value PinOn
  // stores in a pop-up's pinnedTo.
  static void RestorePinnedPopups(const std::string& pageName);

  // Forgets everything (tests; the process otherwise keeps one manager).
  static void Reset();

 private:
  struct State {
    std::optional<PanelTable> panelTable;
    std::string disabledPanels;
    // Points into the nodes owned below; clearing those containers without resetting this pointer
    // would leave it dangling.
    PanelNode* currentPage = nullptr;
    PanelNode* previousPage = nullptr;
    platform::Ref<platform::Component> defaultContext;
    std::optional<std::type_index> defaultContextType;
    platform::Ref<platform::GameObject> panelRoot;
    platform::Ref<platform::GameObject> staticPanelRoot;
    // Owns the named nodes. Holding them through shared_ptr keeps their addresses fixed, which the
    // raw pointers in this record and in the UI handles rely on.
    std::map<std::string, std::shared_ptr<PanelNode>, std::less<>> nodesByName;
    // Keyed by bare address, so an entry neither keeps the object alive nor shows that it was
    // destroyed.
    std::map<const platform::GameObject*, PanelNode*> nodesByObject;
    std::vector<std::shared_ptr<PanelNode>> unnamedNodes;
    std::map<std::string, std::pair<std::string, std::string>, std::less<>> slideNeighbours;
    std::map<std::string, bool, std::less<>> noSlidePanels;
    std::map<std::string, platform::Ref<platform::Component>, std::less<>> behaviourContexts;
    // Weak, so registering a context here does not prolong its life; a lock has to be tried before
    // use.
    std::map<std::string, std::weak_ptr<IPanelLifecycle>, std::less<>> lifecycleContexts;
    std::vector<PanelNode*> popupStack;
    std::vector<IPanelLifecycle*> updateList;
    std::optional<std::vector<IPanelLifecycle*>> updateSnapshot;
    int popupOrder = 1;
    std::shared_ptr<PanelNode> emptyNode;
    bool slideEnabled = false;
    int animatingCount = 0;
    bool initialised = false;
    // Replacing the pointer expires weak references taken to the old one, so deferred work can
    // tell that the state it began under is gone.
    std::shared_ptr<char> epoch = std::make_shared<char>();  // replaced by Reset
  };
  static State& S();
  static bool IsValidPanel(std::string_view name);
  static void ComputeSlide(PanelNode& n, bool switchesPage);
  static void ClearPopupsForPageChange();
  static void RemoveFromStack(const std::string& name);
  static void FillModal(PanelNode& n, std::string_view content, bool showCancel, std::string_view icon,
                        std::string_view confirmTxt);
};

}  // namespace game
