#pragma once
// The model base of the reward scenes (mini-games and reward boxes): one lazily made instance per
// model class, the scene's pacing row from the entry configuration, the three scene gates, the
// scene's daily play count, and the opening of its view through the view manager with a page-show
// report.
//
// Gates:
// - daily cap (IsUpLimit): the pacing row's levelMaxPerDay is 0 or more and today's play count has
//   reached it; a negative cap, or no row, means no cap;
// - open gate (IsTimeToShow): past the cap, every request counts; the first show comes at request
//   firstTimes, later ones after lockTimes requests and more than lockInterval seconds since
//   lastShowTime; a request refused by the time lock keeps its count, so the next one tests the
//   time again; without a row every request passes;
// - close gate (IsShowInterstitialAd): an interstitial at close firstInterstitial and then at every
//   screenInterstitial-th close since the last one; never without a row.
// The counters live in memory and start at 0 in each process; every refusal writes one log line.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/process_wide.h"
#include "platform/data/date_time.h"
#include "reward/core/enter_sdk_config_manager.h"
#include "reward/core/scene_type.h"
#include "reward/core/sdk_view_life_listener.h"

namespace reward {

// The stored key of a scene's daily play count, by the scene type's value name.
std::string PlayCountKey(std::string_view valueName);

class ViewModelBase {
 public:
  using Action = std::function<void()>;

  // What Show's refusal passes to OnFail.
  static constexpr std::string_view kRefusedMessage = "scene unavailable";
  // Reports: the page-show and spin-click events and the spin-click values beside the page.
  static constexpr std::string_view kPageShowEvent = "page_show";
  static constexpr std::string_view kSpinClickEvent = "spin_click";
  static constexpr std::string_view kStatusKey = "status";
  static constexpr std::string_view kSignCheckKey = "sign_check_day";
  // GetReqParam: the request body around the scene's game code.
  static constexpr std::string_view kReqParamPrefix = "{\"gameCode\":\"";
  static constexpr std::string_view kReqParamSuffix = "\"}";

  ViewModelBase() = default;
  ViewModelBase(const ViewModelBase&) = delete;
  ViewModelBase& operator=(const ViewModelBase&) = delete;
  virtual ~ViewModelBase() = default;

  // Reports a finished game to the server.
  virtual void ReqFinished(Action success, Action fail) = 0;
  // Fetches what the view needs and opens it.
  virtual void ReqStar(Action success, Action fail) = 0;
  // The sign-in day the spin-click report carries; none here.
  virtual std::optional<std::string> GetSignCheckDay() const { return std::nullopt; }
  // The public entry that opens the model's view.
  virtual void Show(std::shared_ptr<SDKViewLifeListener> listener) = 0;
  virtual bool IsUpLimit() const;
  // A request of the model is in flight (the pop-up box's own flag).
  virtual bool isLoading() const { return false; }

  // Today's play count of the scene, stored under PlayCountKey of the scene's value name.
  int currentLevel() const;
  void SetCurrentLevel(int value);

  bool IsTimeToShow();
  // Call once per close of the view.
  bool IsShowInterstitialAd();

  // At the daily cap the floating, bubble, offline and pop-up boxes open nothing; other scenes show
  // their own limit state. Otherwise the page-show report, then the view manager.
  void ShowView();
  void DestroyView();
  // Whether the view of the model's own sceneType exists and is active; callers pass their own
  // scene type.
  bool ViewIsShow(SceneType scene) const;

  void SetReqCallBack(Action success, Action fail);
  void ReqSuccessCallback();
  void ReqFailCallback();

  void ReportEvent_spinClick();
  // 3 at the daily cap, else 2 when advertisements play, else 1.
  int GetSpinStatus() const;
  bool IsAdPlay() const { return true; }
  void ShowSettlement() {}
  static void ShowLoading();
  static void HideLoading();
  // The request body naming the scene's game code.
  std::string GetReqParam() const;
  // Nothing for a scene without a report name, with a warning.
  static void ReportEvent_pageShow(SceneType scene);
  // The page-show report of one page name; the extension models send theirs through it too.
  static void SendPageShow(const std::string& page);

  // The pacing row of the scene; none until the subclass has fetched it.
  std::optional<QnGameSceneConfig> sceneConfig;
  std::shared_ptr<SDKViewLifeListener> listener;
  SceneType sceneType = SceneType::None;
  // When the scene was last shown to the end; the views set it when they close or pay out.
  platform::DateTime lastShowTime = platform::DateTime::MinValue();
  int _firstOpenTimes = 0;
  int _OpenTimes = 0;
  int _firstSceneCloseTime = 0;
  int _sceneCloseTime = 0;
  Action reqSuccess;
  Action reqFail;

 protected:
  // Show's checks: the view is not shown and the scene's feature switch is on. Then it keeps
  // `scene` and `newListener` and gives true; else OnFail with kRefusedMessage and false.
  bool BeginShow(SceneType scene, std::shared_ptr<SDKViewLifeListener> newListener);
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

}  // namespace reward
