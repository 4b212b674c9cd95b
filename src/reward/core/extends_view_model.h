#pragma once
// The model base of the extension features: one lazily made instance per model class, the
// feature's view type and listener, its last reply, and the opening of its view through the view
// manager with a page-show report (the same event and page key as the reward scenes' report, with
// the type's value name as page).
//
// The pattern of the features: Show refuses with OnFail while the feature is gated off or its view
// is shown (BeginShow); otherwise ReqStar fetches, keeps the reply in commonData and ShowView opens.
#include <any>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/core/process_wide.h"
#include "reward/core/scene_type.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_view_life_listener.h"

namespace reward::extends {

class ViewModelBase {
 public:
  using Action = std::function<void()>;

  // What Show's refusal passes to OnFail: the common default text, as every feature's Show has it.
  static constexpr std::string_view kRefusedMessage = LoginConfig::kCommonDefault;

  ViewModelBase() = default;
  ViewModelBase(const ViewModelBase&) = delete;
  ViewModelBase& operator=(const ViewModelBase&) = delete;
  virtual ~ViewModelBase() = default;

  // Fetches the feature's data.
  virtual void ReqStar(Action success, Action fail) = 0;
  // The public entry that opens the feature.
  virtual void Show(std::shared_ptr<SDKViewLifeListener> listener) = 0;

  static bool ViewIsShow(ExtendsSceneType scene);
  // The page-show report, then the view manager.
  void ShowView();
  void DestroyView();
  static void ShowLoading();
  static void HideLoading();

  void SetReqCallBack(Action success, Action fail);
  void ReqSuccessCallback();
  void ReqFailCallback();

  static void ReportEvent_pageShow(ExtendsSceneType scene);

  ExtendsSceneType sceneType = ExtendsSceneType::None;
  std::shared_ptr<SDKViewLifeListener> listener;
  // The feature's last reply; its view reads it back as the feature's own record type.
  std::any commonData;
  Action reqSuccess;
  Action reqFail;

 protected:
  // Show's checks: the feature's gate is on and its view is not shown. Then it keeps `scene` and
  // `newListener` and gives true; else OnFail with kRefusedMessage and false.
  bool BeginShow(ExtendsSceneType scene, std::shared_ptr<SDKViewLifeListener> newListener);
  // The fetch's usual failure action: OnFail with the common default text to the kept listener.
  Action ListenerFail();
};

// T derives from ViewModel<T> and has a public parameterless constructor.
template <class T>
class ViewModel : public ViewModelBase {
 public:
  // Made on first use; a fresh one after the process state is reset.
  static T& Instance() {
    static platform::ProcessWide<T> instance;
    return *instance;
  }
};

}  // namespace reward::extends
