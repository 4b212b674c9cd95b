#pragma once
// Panel controllers: the lifecycle interface, the base with empty defaults, and the registry that
// makes controllers by class name and finds context hooks by (step, panel name), in place of
// run-time reflection. A controller registers itself beside its class: one BG_REGISTER_PANEL line
// in its .cpp, and a static Bind(PanelBinding<T>&) for the hooks it runs on itself.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "game/panels/panel_value.h"
#include "platform/core/scene.h"

namespace game {

class PanelNode;

class IPanelLifecycle {
 public:
  virtual ~IPanelLifecycle() = default;
  virtual void InitModule(PanelNode& module) = 0;
  virtual void OnInit() = 0;
  virtual void OnActivate() = 0;
  virtual void OnPostEnable() = 0;
  virtual void OnDisable() = 0;
  virtual void OnPause() = 0;
  virtual void OnResume() = 0;
  virtual void Update() = 0;
};

class PanelBase : public IPanelLifecycle {
 public:
  void InitModule(PanelNode& m) override { module = &m; }
  void OnInit() override {}
  void OnResume() override {}
  void OnPause() override {}
  void OnPostEnable() override {}
  void OnDisable() override {}
  void Update() override {}
  void OnActivate() override {}

  static platform::Component* getContext();
  bool activeSelf() const;

 protected:
  PanelNode* module = nullptr;  // not owned: the node owns this controller
};

// The first instance of T stays reachable as Instance(). The base is kept, not a T: while this
// constructor runs the object is not a T yet, so it is cast only when it is read.
template <class T>
class PanelBaseS : public PanelBase {
 public:
  PanelBaseS() {
    if (first_ == nullptr) first_ = this;
  }
  ~PanelBaseS() override {
    if (first_ == this) first_ = nullptr;
  }
  static T* Instance() { return static_cast<T*>(first_); }

 private:
  static inline PanelBaseS* first_ = nullptr;
};

// Which lifecycle operations a controller class overrides, decided at compile time: an operation
// still declared by PanelBase is its empty default and is never called.
struct ControllerOverrides {
  bool init = false, enable = false, postEnable = false, disable = false, pause = false, resume = false,
       update = false;
};

template <class T>
constexpr ControllerOverrides OverridesOf() {
  using Op = void (PanelBase::*)();
  return ControllerOverrides{
      !std::is_same_v<decltype(&T::OnInit), Op>,       !std::is_same_v<decltype(&T::OnActivate), Op>,
      !std::is_same_v<decltype(&T::OnPostEnable), Op>, !std::is_same_v<decltype(&T::OnDisable), Op>,
      !std::is_same_v<decltype(&T::OnPause), Op>,      !std::is_same_v<decltype(&T::OnResume), Op>,
      !std::is_same_v<decltype(&T::Update), Op>};
}

enum class HookKind { Enable, PostEnable, Disable, Init, Pause, Resume };

class PanelRegistry {
 public:
  static constexpr std::string_view kControllerPrefix = "Panel";
  using Factory = std::function<std::unique_ptr<IPanelLifecycle>()>;
  struct ControllerEntry {
    Factory make;
    ControllerOverrides overrides;
  };
  // A hook runs on a live behaviour or lifecycle context (one of the two is set).
  using Hook = std::function<void(platform::Component*, IPanelLifecycle*, PanelNode&, const PanelValue&)>;

  // The controller of panel `name` is the class named kControllerPrefix + Capitalize(name).
  template <class T>
  static void RegisterController(std::string_view className) {
    static_assert(std::is_base_of_v<IPanelLifecycle, T>);
    Controllers().insert_or_assign(std::string(className),
                                   ControllerEntry{[] { return std::make_unique<T>(); }, OverridesOf<T>()});
  }
  static const ControllerEntry* FindController(std::string_view className);

  // Hook of step `kind` for the panel whose capitalised name is `capName`, on contexts of class Ctx.
  template <class Ctx>
  static void RegisterHook(HookKind kind, std::string_view capName,
                           std::function<void(Ctx&, PanelNode&, const PanelValue&)> fn) {
    Hooks().insert_or_assign(
        Key{std::type_index(typeid(Ctx)), kind, std::string(capName)},
        [fn = std::move(fn)](platform::Component* c, IPanelLifecycle* l, PanelNode& n, const PanelValue& p) {
          Ctx* target = nullptr;
          if constexpr (std::is_base_of_v<platform::Component, Ctx>) {
            if (c) target = dynamic_cast<Ctx*>(c);
          }
          if constexpr (std::is_base_of_v<IPanelLifecycle, Ctx>) {
            if (l) target = dynamic_cast<Ctx*>(l);
          }
          if (target) fn(*target, n, p);
        });
  }
  static const Hook* FindHook(std::type_index ctx, HookKind kind, std::string_view capName);

  // Registers controller T under `className` with the hooks its static Bind(PanelBinding<T>&)
  // declares, when it has one.
  template <class T>
  static void Bind(std::string_view className);
  static std::string HookName(HookKind kind);  // "OnActivate" ...; + capitalised panel name

  static void Clear();

 private:
  using Key = std::tuple<std::type_index, HookKind, std::string>;
  static std::map<std::string, ControllerEntry, std::less<>>& Controllers();
  static std::map<Key, Hook>& Hooks();
};

// What a controller's Bind declares: the hooks run on it for panels by capitalised name.
template <class T>
class PanelBinding {
 public:
  PanelBinding& Hook(HookKind kind, std::string_view capName,
                     std::function<void(T&, PanelNode&, const PanelValue&)> fn) {
    PanelRegistry::RegisterHook<T>(kind, capName, std::move(fn));
    return *this;
  }
};

template <class T>
void PanelRegistry::Bind(std::string_view className) {
  RegisterController<T>(className);
  // Only T's own Bind: a base's Bind declares the base's hooks.
  if constexpr (requires { static_cast<void (*)(PanelBinding<T>&)>(&T::Bind); }) {
    PanelBinding<T> b;
    T::Bind(b);
  }
}

}  // namespace game

// Defines the registration of panel controller T (unqualified, in its namespace) under its class
// name; like BG_REGISTER_COMPONENT, once at the start of a line in T's .cpp, with a semicolon. The
// panels folder's entry point (RegisterPanelControllers) runs them.
#define BG_REGISTER_PANEL(T)            \
  extern "C" void bg_register_##T() {   \
    ::game::PanelRegistry::Bind<T>(#T); \
  }                                     \
  extern "C" void bg_register_##T()
