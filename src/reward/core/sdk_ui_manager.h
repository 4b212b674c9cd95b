#pragma once
// The one place that makes, reuses, orders, hides and destroys the reward views, for three
// families: scene views (SceneType, base QnView), common views (SceneCommonType, QnCommonView)
// and extension views (ExtendsSceneType, QnExtendsView). Each type has at most one view object,
// made from its table row's template under QnSDKUI/QnUIRoot, drawn on its own root canvas with the
// UI camera, the row's sorting layer and a sorting order from its family's base plus ten per other
// view that exists (the floating box never counts). A hidden view stays and is shown again.
//
// Around scene views the manager holds the banner from creation to hide or destroy; destroying a
// view sends how long it stayed open since its last show. A view destroyed from elsewhere (a scene
// load, a listener) counts as absent. A template that does not load or lacks its family's base
// component or root canvas fails like a missing row, with an error line, and leaves nothing.
// Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/data/date_time.h"
#include "reward/core/scene_type.h"
#include "reward/core/sdk_view_life_listener.h"

namespace platform {
class Camera;
}  // namespace platform

namespace reward {

class SDKUIManager {
 public:
  // Object names: the parent of the views and the camera object, under the scene's QnSDKUI.
  static constexpr std::string_view kUIRootName = "QnUIRoot";
  static constexpr std::string_view kUICameraName = "QnUICamera";
  // What OnFail receives when a view cannot be opened.
  static constexpr std::string_view kFailMessage = "view unavailable";
  // Dropped from a copy's name, so the view carries its template root's name.
  static constexpr std::string_view kCloneSuffix = "(Clone)";
  // The view-stay report.
  static constexpr std::string_view kViewStayEvent = "view_stay";

  static SDKUIManager& Instance();

  void ShowView(SceneType type, std::shared_ptr<SDKViewLifeListener> listener = {});
  void ShowView(ExtendsSceneType type, std::shared_ptr<SDKViewLifeListener> listener = {});
  // A sortingOrder of 1 or more is taken as it is; 0 or less asks for the computed order. The view
  // object, or null when it could not be opened.
  platform::GameObject* ShowView(SceneCommonType type, std::shared_ptr<SDKViewLifeListener> listener = {},
                                 int sortingOrder = -1);

  void HideView(SceneType type);
  void HideView(SceneCommonType type);
  void HideView(ExtendsSceneType type);

  void DestroyView(SceneType type);
  void DestroyView(SceneCommonType type);
  void DestroyView(ExtendsSceneType type);

  // The view exists and is active.
  bool IsShow(SceneType type);
  bool IsShow(ExtendsSceneType type);

  // The view object, shown or hidden, or null.
  platform::GameObject* GetView(SceneType type);
  platform::GameObject* GetCommonView(SceneCommonType type);
  platform::GameObject* GetExtendsView(ExtendsSceneType type);

  // The order offset: ten per existing view, the floating box left out.
  int GetViewCount();

  // Found by name when unset or gone; null when the scene has none.
  platform::Transform* UIRoot();
  // The camera handed over by the host object; when unset or gone, the one on the object named
  // kUICameraName (stored then).
  platform::Camera* UICamera();
  void SetUICamera(platform::Camera* camera);

  // Base orders: free scene views, extension views and common views without an order of their own;
  // Bottom and Top scene views.
  int _sortingOrder = 100;
  int _bottomSortingOrder = 10;
  int _topSortingOrder = 1000;

  std::map<SceneType, platform::Ref<platform::GameObject>> viewDic;
  std::map<SceneCommonType, platform::Ref<platform::GameObject>> commonViewDic;
  std::map<ExtendsSceneType, platform::Ref<platform::GameObject>> extendsViewDic;
  // When each type was last shown (local time), by value name: one map for the three families.
  std::map<std::string, platform::DateTime, std::less<>> viewOpenDateTime;

 private:
  platform::Ref<platform::Transform> uiRoot_;
  platform::Ref<platform::Camera> uiCamera_;
};

}  // namespace reward
