#pragma once
// The game-side utility component shared by the reward glue and the game's screens: the guide
// mask, the glue's modal dialog, toasts, the game's loading overlay, delayed actions and timed
// promises. One sits in the game scene under the canvas; Instance() is the one created last and
// still alive.
//
// Timing: Delay runs on a task of this component (scaled game time); WaitFor, the loading timeout
// and LoadAsset on the promise timer, ticked with the frame's scaled time.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/promise.h"
#include "platform/core/scene.h"
#include "platform/core/task.h"
#include "reward/ingame/promise_timer.h"

namespace platform {
class Image;
template <class T>
class Binding;
}  // namespace platform

namespace game {
class GuideMask;
}  // namespace game

namespace reward {

class GameUtil : public platform::Component {
 public:
  static constexpr std::string_view kClassName = "GameUtil";
  // Named-bus key of a closed guide; the guide's name travels with it.
  static constexpr std::string_view kGuideHiddenMessage = "GuideHiddenMessage";
  // The description object under the mask, and its text below that.
  static constexpr std::string_view kDescName = "Desc";
  static constexpr std::string_view kDescTextPath = "Bg/Text";
  // The modal's template and its children.
  static constexpr std::string_view kModalTemplate = "ui/GameModal";
  static constexpr std::string_view kModalContentPath = "Panel/Content";
  static constexpr std::string_view kModalConfirmPath = "Panel/Buttons/Confirm";
  static constexpr std::string_view kModalCancelPath = "Panel/Buttons/Cancel";
  static constexpr std::string_view kGuideHiddenLog = "GameUtil: guide hidden ";
  static constexpr std::string_view kLoadAssetText = "placeholder asset";
  static constexpr float kToastTime = 1.3f;
  static constexpr float kDescDelay = 0.5f;
  static constexpr int kFollowFrames = 2;
  static constexpr float kLoadingTimeout = 3;
  static constexpr float kLoadAssetTime = 2;
  static constexpr int kModalSiblingIndex = 1000;

  static void Bind(platform::Binding<GameUtil>& b);
  // The live component, or null.
  static GameUtil* Instance();

  platform::Ref<game::GuideMask> guideMask;
  platform::Ref<platform::GameObject> loading;
  PromiseTimer promiseTimer;
  std::map<std::string, bool, std::less<>> shownGuides;
  std::string curGuide;
  platform::Ref<platform::GameObject> modalView;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Nothing when `target` is inactive. Else records the guide, gives the target a graphic the mask
  // can open around, shows the mask after `delay` and the localised `desc` (when not empty) after
  // `delay` + 0.5 s.
  void ShowGuideMask(platform::GameObject& target, const std::string& name, float delay,
                     const std::string& desc);
  // Hides the mask; a current guide is logged and announced under kGuideHiddenMessage.
  void HideGuideMask();
  bool HasShowGuideMask(std::string_view name) const;
  const std::string& GetCurGuide() const { return curGuide; }

  // The one modal dialog, made on first use: `content`, a confirm button that hides the dialog and
  // then runs `confim` (may be empty), and the cancel button only when `showCancel`.
  void ShowModal(const std::string& content, std::function<void()> confim, bool showCancel);
  // Hides the dialog, when made, without running its action.
  void HideModal();
  // On the default toast channel for 1.3 s.
  void ShowToast(const std::string& text);
  // Runs `action` once after `duration` seconds of game time; ends unrun with this component.
  void Delay(float duration, std::function<void()> action);
  platform::Promise<void> WaitFor(float timeToWait);
  // True when the overlay is already on (nothing else happens); else shows it for at most 3 s and
  // answers false.
  bool ShowLoading();
  void HideLoading();
  // Resolves with kLoadAssetText after 2 s, whatever the path.
  platform::Promise<std::string> LoadAsset(const std::string& assetPath);

 private:
  // Tasks of this component: they end with it.
  platform::Task IEDelay(float duration, std::function<void()> action);
  platform::Task ShowMaskAfter(platform::Ref<game::GuideMask> mask, float delay);
  // The target's image, made fully transparent and enabled when it was missing or disabled.
  static platform::Image* MaskGraphic(platform::GameObject& target);
  platform::GameObject* MakeModal();
};

}  // namespace reward
