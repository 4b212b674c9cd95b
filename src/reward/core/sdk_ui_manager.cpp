/*
 * Runs one set of show, hide, destroy and find templates for the three view families, with Family
 * supplying what differs: the map, the row lookup, the base order, the log label and the banner
 * flag. The public overloads choose the key type and forward. Lookups prune dead entries first, so
 * what Find returns was alive at that moment. Activation and listener calls can run code that
 * destroys the view, so Show and DestroyOne keep a Ref and test it before using the raw pointer
 * again. Show records the opening time from which DestroyOne works out the stay it reports.
 */
#include "reward/core/sdk_ui_manager.h"

#include <cstdint>
#include <string>
#include <utility>

#include "frame/net/net_utils.h"
#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/data/resources.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "reward/core/ad_model.h"
#include "reward/core/qn_common_view.h"
#include "reward/core/qn_extends_view.h"
#include "reward/core/qn_view.h"
#include "reward/core/sdk_common_res_config.h"
#include "reward/core/sdk_extends_res_config.h"
#include "reward/core/sdk_report.h"
#include "reward/core/sdk_res_config.h"

namespace reward {

namespace {

// What differs between the three families.
template <class Key>
struct Family;

// The only family that drives the banner and whose rows choose a base order. Row gives null both
// when the table cannot be loaded and when it has no such type, so Show treats the two alike.
template <>
struct Family<SceneType> {
  using Base = QnView;
  static constexpr const char* kLabel = "scene view";
  static constexpr bool kBanner = true;
  static auto& Map(SDKUIManager& m) { return m.viewDic; }
  static const SDKUIConfig* Row(SceneType type) {
    SDKResConfig* table = SDKResConfig::Instance();
    return table ? table->GetConfig(type) : nullptr;
  }
  static int BaseOrder(const SDKUIManager& m, const SDKUIConfig& row) {
    // With the default fields a Top row starts at 1000, a Bottom row at 10, and Free or an unknown
    // value at 100.
    switch (row.showType) {
      case ShowType::Top:
        return m._topSortingOrder;
      case ShowType::Bottom:
        return m._bottomSortingOrder;
      default:
        return m._sortingOrder;
    }
  }
};

template <>
struct Family<SceneCommonType> {
  using Base = QnCommonView;
  static constexpr const char* kLabel = "common view";
  static constexpr bool kBanner = false;
  static auto& Map(SDKUIManager& m) { return m.commonViewDic; }
  static const SDKCommonUIConfig* Row(SceneCommonType type) {
    SDKCommonResConfig* table = SDKCommonResConfig::Instance();
    return table ? table->GetConfig(type) : nullptr;
  }
  static int BaseOrder(const SDKUIManager& m, const SDKCommonUIConfig&) { return m._sortingOrder; }
};

template <>
struct Family<ExtendsSceneType> {
  using Base = QnExtendsView;
  static constexpr const char* kLabel = "extension view";
  static constexpr bool kBanner = false;
  static auto& Map(SDKUIManager& m) { return m.extendsViewDic; }
  static const SDKExtendsUIConfig* Row(ExtendsSceneType type) {
    SDKExtendsResConfig* table = SDKExtendsResConfig::Instance();
    return table ? table->GetConfig(type) : nullptr;
  }
  static int BaseOrder(const SDKUIManager& m, const SDKExtendsUIConfig&) { return m._sortingOrder; }
};

// A view object that still belongs to the manager: neither destroyed nor on its way out.
bool Alive(const platform::Ref<platform::GameObject>& ref) {
  platform::GameObject* go = ref.Get();
  return go && !go->IsPendingDestroy();
}

// Views destroyed from outside (a scene load, a listener) leave the manager's maps.
template <class Map>
void DropDead(Map& map) {
  // Erasing yields the next iterator, so the loop steps forward only past live entries. The
  // opening time stays in viewOpenDateTime, and no stay is reported for a view that leaves this
  // way.
  for (auto it = map.begin(); it != map.end();) {
    if (Alive(it->second)) {
      ++it;
    } else {
      platform::Log::Info("SDKUIManager: " + ValueName(it->first) + " was destroyed elsewhere");
      it = map.erase(it);
    }
  }
}

void DropAllDead(SDKUIManager& m) {
  DropDead(m.viewDic);
  DropDead(m.commonViewDic);
  DropDead(m.extendsViewDic);
}

// All three maps are pruned, not just the one searched, so a non-null result is a view that is not
// pending destruction. Hidden views are found too.
template <class Key>
platform::GameObject* Find(SDKUIManager& m, Key type) {
  DropAllDead(m);
  auto& map = Family<Key>::Map(m);
  auto it = map.find(type);
  return it == map.end() ? nullptr : it->second.Get();
}

template <class Key>
typename Family<Key>::Base* BaseOf(platform::GameObject& go) {
  return go.GetComponent<typename Family<Key>::Base>();
}

// Show calls this before it makes or changes any view, so a listener told of a failure has heard
// nothing else from that call.
void Fail(const std::shared_ptr<SDKViewLifeListener>& listener) {
  if (listener) listener->OnFail(std::string(SDKUIManager::kFailMessage));
}

// Removes the first suffix found, wherever it stands: "Shop(Clone)" becomes "Shop", and a name
// without the suffix comes back unchanged.
std::string CopyName(std::string name) {
  const std::string suffix(SDKUIManager::kCloneSuffix);
  if (auto at = name.find(suffix); at != std::string::npos) name.erase(at, suffix.size());
  return name;
}

// The copy of `view` under `parent`, inactive: it wakes only when the manager activates it, after
// its base component, canvas and transform are set.
platform::GameObject* InstantiateInactive(const platform::GameObject& view, platform::Transform& parent) {
  // The holder is switched off before the copy is made, so the copy is born under an inactive
  // parent and its components do not wake. The copy's own flag is cleared before it moves to the
  // real parent, or the move would activate it. The holder goes last, since destroying it earlier
  // would take the copy along.
  platform::GameObject* holder = platform::GameObject::Create("QnViewStaging", &parent, true);
  holder->SetActive(false);
  platform::GameObject* copy = platform::Instantiate(view, &holder->transform(), false);
  copy->SetActive(false);
  copy->transform().SetParent(&parent, false);
  platform::DestroyImmediate(holder);
  return copy;
}

// Either shows the existing object again or makes one from the template. Null means that no row
// was found, that the view could not be made, or that it was destroyed while being opened; only
// the first two send OnFail.
template <class Key>
platform::GameObject* Show(SDKUIManager& m, Key type, std::shared_ptr<SDKViewLifeListener> listener,
                           int requestedOrder) {
  using F = Family<Key>;
  const std::string name = ValueName(type);
  DropAllDead(m);
  const auto* row = F::Row(type);
  if (!row) {
    Fail(listener);
    platform::Log::Info(std::string("SDKUIManager: no ") + F::kLabel + " row for " + name);
    return nullptr;
  }
  // Evaluated where it is used rather than up front, because activation and listener calls before
  // that point may add or remove views. At creation the new view is not in its map yet and so does
  // not count itself: a Top scene view made while two others exist, neither the floating box, gets
  // 1000 + 20 = 1020.
  auto order = [&] {
    return requestedOrder >= 1 ? requestedOrder : F::BaseOrder(m, *row) + m.GetViewCount();
  };
  auto& map = F::Map(m);
  platform::GameObject* go = nullptr;
  if (auto it = map.find(type); it != map.end()) {
    // Reuse: shown again with its camera, layer and type kept.
    go = it->second.Get();
    const platform::Ref<platform::GameObject> ref(go);
    go->SetActive(true);
    // Activation may run view code that destroys the object, after which the raw pointer must not
    // be used.
    if (!Alive(ref)) return nullptr;
    if (auto* canvas = go->GetComponent<platform::Canvas>()) canvas->sortingOrder = order();
    auto* base = BaseOf<Key>(*go);
    // The new listener replaces the old one even when it is empty, so the manager tells the
    // earlier caller nothing more about this view.
    if (base) base->listener = listener;
    if (listener) {
      listener->OnOpen();
      platform::Log::Info("SDKUIManager: " + name + " opened again");
    }
    if (!Alive(ref)) return nullptr;
  } else {
    const platform::GameObject* view =
        row->view.empty() ? nullptr : platform::Resources::LoadTemplate(row->view);
    platform::Transform* root = m.UIRoot();
    // The first failing test names the reason, and the null test on the template must come first
    // because the next two dereference it. Testing everything before anything is made means a
    // failure leaves no object behind, and lets the code below use the base component and canvas
    // without null checks.
    const char* broken = !view                                     ? "its template does not load"
                         : !view->GetComponent<typename F::Base>() ? "its template has no view component"
                         : !view->GetComponent<platform::Canvas>() ? "its template root has no canvas"
                         : !root                                   ? "the scene has no view root"
                                                                   : nullptr;
    if (broken) {
      Fail(listener);
      platform::Log::Error(std::string("SDKUIManager: cannot open ") + F::kLabel + " " + name + ": " +
                           broken + " (" + row->view + ")");
      return nullptr;
    }
    // Placed after the checks, so a view that cannot be opened leaves the banner as it was.
    if constexpr (F::kBanner) AdModel::HideBanner(name);
    go = InstantiateInactive(*view, *root);
    const platform::Ref<platform::GameObject> ref(go);
    auto* base = BaseOf<Key>(*go);
    // Set while the copy is still inactive, so code that wakes with the view already finds its
    // listener and type.
    base->listener = listener;
    base->sceneType = type;
    if (listener) {
      // OnShow is heard before the canvas is set up and the view activated; OnOpen follows once it
      // is active.
      listener->OnShow();
      platform::Log::Info("SDKUIManager: " + name + " made");
    }
    if (!Alive(ref)) return nullptr;
    go->SetName(CopyName(go->name()));
    auto* canvas = go->GetComponent<platform::Canvas>();
    // May be null when no camera was handed over and the scene has none by the expected name.
    canvas->worldCamera = m.UICamera();
    canvas->sortingLayerName = row->sortingLayer;
    canvas->sortingOrder = order();
    platform::Transform& t = go->transform();
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalScale({1, 1, 1});
    t.SetLocalEulerAngles({0, 0, 0});
    go->SetActive(true);
    if (!Alive(ref)) return nullptr;
    if (listener) {
      listener->OnOpen();
      platform::Log::Info("SDKUIManager: " + name + " opened");
    }
    if (!Alive(ref)) return nullptr;
    // Recorded only after the last callback, so a view destroyed during opening leaves no entry,
    // and Find does not know the view before this line.
    map[type] = ref;
    frame::NetUtils::SetParticleLayer(&t, canvas->sortingLayerName, -1);
  }
  // Overwritten at every successful show, so the stay is measured from the latest one. Hiding does
  // not touch it, so time spent hidden after that show is included.
  m.viewOpenDateTime.insert_or_assign(name, platform::DateTime::Now());
  return go;
}

template <class Key>
void Hide(SDKUIManager& m, Key type) {
  platform::GameObject* go = Find(m, type);
  if (!go) return;
  const std::string name = ValueName(type);
  // Deactivated before the listener is told, so IsShow is already false inside OnHide.
  go->SetActive(false);
  if (auto* base = BaseOf<Key>(*go); base && base->listener) {
    // A copy: the listener may replace itself while it is told.
    auto listener = base->listener;
    listener->OnHide();
    platform::Log::Info("SDKUIManager: " + name + " hidden");
  }
  if constexpr (Family<Key>::kBanner) AdModel::ShowBanner(name);
}

// Does nothing for an absent type: no callback, no banner change and no report. A hidden view is
// destroyed like a shown one.
template <class Key>
void DestroyOne(SDKUIManager& m, Key type) {
  platform::GameObject* go = Find(m, type);
  if (!go) return;
  const std::string name = ValueName(type);
  const platform::Ref<platform::GameObject> ref(go);
  // Out of the map before the listener hears it, so that a listener that destroys or shows the type
  // again meets no half-destroyed view.
  Family<Key>::Map(m).erase(type);
  if (auto* base = BaseOf<Key>(*go); base && base->listener) {
    auto listener = base->listener;
    listener->OnDestroy();
    platform::Log::Info("SDKUIManager: " + name + " destroyed");
  }
  // The listener may have destroyed the object itself, so it is fetched again through the Ref.
  if (platform::GameObject* still = ref.Get()) platform::Destroy(still);
  if constexpr (Family<Key>::kBanner) AdModel::ShowBanner(name);
  auto opened = m.viewOpenDateTime.find(name);
  if (opened == m.viewOpenDateTime.end()) return;
  const platform::TimeSpan stay = platform::DateTime::Now() - opened->second;
  m.viewOpenDateTime.erase(opened);
  // The stay is cut to whole milliseconds: shown at 12:00:00 and destroyed 2.5 seconds later, it
  // is sent as "2500". A clock set back in between would give a negative stay, which is sent as 0.
  const std::int64_t ms = stay.Ticks() / platform::TimeSpan::TicksPerMillisecond;
  SDKReport::Report(SDKUIManager::kViewStayEvent,
                    bridge::TextMap{{std::string(SDKReport::kDurationKey), std::to_string(ms < 0 ? 0 : ms)},
                                    {std::string(SDKReport::kTypeKey), name}});
}

template <class Key>
bool Shown(SDKUIManager& m, Key type) {
  platform::GameObject* go = Find(m, type);
  return go && go->activeSelf();
}

}  // namespace

SDKUIManager& SDKUIManager::Instance() {
  static platform::ProcessWide<SDKUIManager> instance;
  return *instance;
}

// The 0 asks Show for the computed order. The returned pointer is dropped here, so the caller
// learns of a failure through OnFail.
void SDKUIManager::ShowView(SceneType type, std::shared_ptr<SDKViewLifeListener> listener) {
  Show(*this, type, std::move(listener), 0);
}

void SDKUIManager::ShowView(ExtendsSceneType type, std::shared_ptr<SDKViewLifeListener> listener) {
  Show(*this, type, std::move(listener), 0);
}

platform::GameObject* SDKUIManager::ShowView(SceneCommonType type,
                                             std::shared_ptr<SDKViewLifeListener> listener,
                                             int sortingOrder) {
  return Show(*this, type, std::move(listener), sortingOrder);
}

void SDKUIManager::HideView(SceneType type) {
  Hide(*this, type);
}
void SDKUIManager::HideView(SceneCommonType type) {
  Hide(*this, type);
}
void SDKUIManager::HideView(ExtendsSceneType type) {
  Hide(*this, type);
}

void SDKUIManager::DestroyView(SceneType type) {
  DestroyOne(*this, type);
}
void SDKUIManager::DestroyView(SceneCommonType type) {
  DestroyOne(*this, type);
}
void SDKUIManager::DestroyView(ExtendsSceneType type) {
  DestroyOne(*this, type);
}

bool SDKUIManager::IsShow(SceneType type) {
  return Shown(*this, type);
}
bool SDKUIManager::IsShow(ExtendsSceneType type) {
  return Shown(*this, type);
}

platform::GameObject* SDKUIManager::GetView(SceneType type) {
  return Find(*this, type);
}
platform::GameObject* SDKUIManager::GetCommonView(SceneCommonType type) {
  return Find(*this, type);
}
platform::GameObject* SDKUIManager::GetExtendsView(ExtendsSceneType type) {
  return Find(*this, type);
}

// Prunes first, so views destroyed elsewhere do not raise the order. Hidden views count: two scene
// views, one of them the floating box, and one common view give (3 - 1) * 10 = 20.
int SDKUIManager::GetViewCount() {
  DropAllDead(*this);
  int count = static_cast<int>(viewDic.size() + commonViewDic.size() + extendsViewDic.size());
  if (viewDic.count(SceneType::FloatBox)) --count;
  return count * 10;
}

platform::Transform* SDKUIManager::UIRoot() {
  // The found transform is kept, so the search by name is repeated only when the reference is
  // empty or its object is gone.
  if (!uiRoot_) {
    platform::GameObject* go = platform::GameObject::Find(kUIRootName);
    uiRoot_ = go ? &go->transform() : nullptr;
  }
  return uiRoot_.Get();
}

platform::Camera* SDKUIManager::UICamera() {
  if (!uiCamera_) {
    platform::GameObject* go = platform::GameObject::Find(kUICameraName);
    // An object without a camera component stores null, so the next call searches again.
    uiCamera_ = go ? go->GetComponent<platform::Camera>() : nullptr;
  }
  return uiCamera_.Get();
}

// Passing null clears the stored camera, and the next UICamera call goes back to the search by
// name.
void SDKUIManager::SetUICamera(platform::Camera* camera) {
  uiCamera_ = camera;
}

}  // namespace reward
