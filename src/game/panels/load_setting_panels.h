#pragma once
// The loading panel (fills a bar while the reward layer starts, retrying while offline) and the
// settings panel (sound switches, a link and close buttons). Made by the controller naming rule.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/panels/panel_base.h"
#include "platform/core/object.h"

namespace platform {
class Image;
}

namespace game {

// The localised network-error text, its three connection kinds filled in (Wi-Fi, mobile data,
// airplane mode), as the loading screens show it.
std::string NetworkErrorText();

class PanelLoad : public PanelBase {
 public:
  static constexpr std::string_view kPanelName = "load";
  static constexpr std::string_view kBarPath = "Bar/Fill";
  static constexpr std::string_view kBarAlias = "bar";
  static constexpr std::string_view kRetryKey = "retry";
  static constexpr int kMaxRetries = 3;

  void OnInit() override;
  void Update() override;

  bool LoadingFinished() const { return loadingFinished_; }
  bool LoadOver() const { return loadOver_; }
  int Retry() const { return retry_; }

 private:
  void StartInitSDK();
  void ConnectToServer();
  std::function<void()> RetryAction();

  std::shared_ptr<char> alive_ = std::make_shared<char>();
  platform::Ref<platform::Image> loadProgress_;
  bool loadingFinished_ = false;
  std::shared_ptr<bool> sdkLoaded_ = std::make_shared<bool>(false);  // shared with the answer actions
  bool loadOver_ = false;
  int retry_ = 0;
};

class PanelSetting : public PanelBase {
 public:
  static constexpr std::string_view kMusicPath = "Switches/Music";
  static constexpr std::string_view kVibratePath = "Switches/Vibrate";
  static constexpr std::string_view kSoundPath = "Switches/Sound";
  static constexpr std::string_view kFourthPath = "Switches/Other";
  static constexpr std::string_view kLinkPath = "BtnLink";
  static constexpr std::string_view kLinkPath2 = "BtnLink2";
  static constexpr std::string_view kClosePath = "BtnBack";
  static constexpr std::string_view kClosePath2 = "BtnBack2";
  static constexpr std::string_view kMusicAlias = "music";
  static constexpr std::string_view kVibrateAlias = "vibrate";
  static constexpr std::string_view kSoundAlias = "sound";
  static constexpr std::string_view kOtherAlias = "other";
  static constexpr std::string_view kLink = "https://example.com/privacy";

  void OnInit() override;
};

// Registers the controllers of this module with the panel registry.
void RegisterPanelControllers();

}  // namespace game
