#pragma once
// The runtime record of one panel: its object and name, cached element handles, the show
// parameter and named values, and the controller, context hooks and callbacks its lifecycle steps
// run. PanelManager decides when the steps run; nodes live for the process and never move.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "game/panels/panel_base.h"
#include "game/panels/panel_value.h"
#include "game/panels/ui_element.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace game {

class PanelNode {
 public:
  using NodeCallback = std::function<void(PanelNode&, const PanelValue&)>;
  using CloseCallback = std::function<void(bool isCancel, bool other)>;
  using Callback = std::function<void()>;

  static constexpr std::string_view kClosePath = "BtnClose";
  static constexpr std::string_view kClosePath2 = "BtnCancel";
  static constexpr std::string_view kSlideBarPath = "SlideBar";
  static constexpr std::string_view kSlideToRightPath = "BtnPrev";
  static constexpr std::string_view kSlideToLeftPath = "BtnNext";

  // Short form: a node around an existing object, without hooks, controller or flags.
  PanelNode(std::string name, platform::GameObject* obj);
  // Full form: hooks of class `hookClass`, the controller by the naming rule.
  PanelNode(std::type_index hookClass, std::string name, platform::GameObject* obj, bool isPage,
            bool isStandalone, PanelValue param);
  PanelNode(const PanelNode&) = delete;
  PanelNode& operator=(const PanelNode&) = delete;

  const std::string& Name() const { return name_; }
  platform::GameObject* Obj() const { return obj_.Get(); }
  bool IsEmpty() const { return Obj() == nullptr; }
  bool activeSelf() const;

  // The cached handle for `path` or alias, else a new one (cached even when empty).
  UIElement& Find(std::string_view path);
  UIElement& Alias(std::string_view aliasName, std::string_view query);
  void Cache(const std::string& name, const UIElement& el) { elements_.insert_or_assign(name, el); }
  UIElement& SetActive(bool isShow, bool tryAnim = false) { return root_.SetActive(isShow, tryAnim); }
  UIElement& Foreach(const std::function<bool(platform::Transform&)>& cbk) { return root_.Foreach(cbk); }
  // Null for a node without object.
  platform::Transform* transform() const { return root_.transform(); }

  PanelNode& ShowPanel(PanelValue pParam = {});
  void ClosePanel(bool isCancel);

  PanelNode& SetVar(const std::string& key, PanelValue val);
  template <class T>
  T GetVar(std::string_view key) const {
    auto it = vars_.find(key);
    return it == vars_.end() ? T{} : ConvertValue<T>(it->second);
  }
  template <class T>
  T GetParam() const {
    return ConvertValue<T>(param);
  }

  PanelNode& OnInit(NodeCallback cbk) { return Append(initCallbacks_, std::move(cbk)); }
  PanelNode& OnActivate(NodeCallback cbk) { return Append(enableCallbacks_, std::move(cbk)); }
  PanelNode& OnDisable(NodeCallback cbk) { return Append(disableCallbacks_, std::move(cbk)); }
  PanelNode& OnPause(NodeCallback cbk) { return Append(pauseCallbacks_, std::move(cbk)); }
  PanelNode& OnResume(NodeCallback cbk) { return Append(resumeCallbacks_, std::move(cbk)); }
  PanelNode& OnClose(CloseCallback cbk) { return Append(closeCallbacks_, std::move(cbk)); }
  PanelNode& OnCancel(Callback cbk) { return Append(cancelCallbacks_, std::move(cbk)); }
  PanelNode& OnConfirm(Callback cbk) { return Append(confirmCallbacks_, std::move(cbk)); }
  PanelNode& ShowBanner();
  PanelNode& PinOn(std::string pageName) {
    pinnedTo = std::move(pageName);
    return *this;
  }
  void SetNoSlide(bool v) { noSlide = v; }
  void SetSlideBg(platform::GameObject* bg) { slideBackground = bg; }

  // Runs hook `mi` with (this node, param) on the lifecycle context, else the behaviour context,
  // else the manager's default context.
  void Invoke(const PanelRegistry::Hook* mi);
  // Whether class T overrides the lifecycle operation named `name` ("OnInit" ... "Update"); the
  // base's empty defaults do not count. Decided at compile time, so no warning case remains.
  template <class T>
  static bool checkObjMethod(std::string_view name) {
    constexpr ControllerOverrides o = OverridesOf<T>();
    if (name == "OnInit") return o.init;
    if (name == "OnActivate") return o.enable;
    if (name == "OnPostEnable") return o.postEnable;
    if (name == "OnDisable") return o.disable;
    if (name == "OnPause") return o.pause;
    if (name == "OnResume") return o.resume;
    if (name == "Update") return o.update;
    return false;
  }

  IPanelLifecycle* Controller() const { return controller_.get(); }
  // Expires with the node: deferred work bound to a node (clicks, delays) checks it first.
  std::weak_ptr<void> Alive() const { return alive_; }
  const ControllerOverrides& Overrides() const { return overrides_; }

  // Lifecycle steps, run by PanelManager.
  void RunInitStep();
  void RunEnableStep(bool firstShow);
  void RunPostEnableStep();
  void RunDisableStep();
  void RunPauseStep();
  void RunResumeStep();

  // Set by PanelManager.
  bool isPage = false;
  bool isStandalone = false;
  bool closedByCancel = false;
  bool hasCloseElement = false;
  bool initialised = false;
  bool noSlide = false;
  int slideIn = 0;
  int slideOut = 0;
  PanelValue param;
  std::string pinnedTo;
  platform::Ref<platform::Component> behaviourContext;
  std::weak_ptr<IPanelLifecycle> lifecycleContext;
  platform::Ref<platform::GameObject> slideBar;
  platform::Ref<platform::GameObject> slideBackground;
  platform::Vector3 homePosition;
  platform::Vector3 backgroundHome;

 private:
  template <class L, class C>
  PanelNode& Append(L& list, C cbk) {
    list.push_back(std::move(cbk));
    return *this;
  }
  void Invoke(HookKind kind);
  void RunNodeCallbacks(const std::vector<NodeCallback>& list, const PanelValue& p);
  bool Slides(int dir) const;

  std::shared_ptr<char> alive_ = std::make_shared<char>();
  std::string name_;
  platform::Ref<platform::GameObject> obj_;
  UIElement root_;
  std::map<std::string, UIElement, std::less<>> elements_;
  std::map<std::string, PanelValue, std::less<>> vars_;
  std::map<HookKind, const PanelRegistry::Hook*> hooks_;
  std::unique_ptr<IPanelLifecycle> controller_;
  ControllerOverrides overrides_;
  std::vector<NodeCallback> initCallbacks_, enableCallbacks_, disableCallbacks_, pauseCallbacks_,
      resumeCallbacks_;
  std::vector<CloseCallback> closeCallbacks_;
  std::vector<Callback> cancelCallbacks_, confirmCallbacks_;
};

}  // namespace game
