/*
 * Sets up a screen test in which the mini-games can be opened, clicked and paid out without a real
 * advertisement. The constructor registers components, installs the advertisement device, copies
 * the art and switches the scenes on. A game's request for an advertisement then lands in the
 * device, which holds the callback until the test calls Answer; that sends the chosen events and
 * steps frames until the resulting requests are finished.
 */
#pragma once
// The reward mini-games on their shipped templates and art, the reward pop-up and the stand-in
// back-end; a device that keeps every advertisement's answer so a test plays it out as it likes.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/audio/button_custom.h"
#include "frame/audio/registration.h"
#include "frame/locale/localization.h"
#include "reward/core/enter_sdk_config_manager.h"
#include "reward/core/frame_const.h"
#include "screens_fixture.h"

namespace minigametest {

// PlayAd returns without calling back. It appends to plays and answers together, so one index
// names the same advertisement in both lists.
class AdDevice : public screentest::WalletDevice {
 public:
  explicit AdDevice(viewtest::Trace& trace) : WalletDevice(trace), trace_(trace) {}
  void PlayAd(const std::string& adPlacement, const std::string& adType, const std::string&,
              bridge::TextAction callback) override {
    const std::string kind = adType == "0" ? "reward" : adType == "1" ? "interstitial" : adType;
    trace_.push_back("play " + adPlacement + " " + kind);
    plays.push_back(adPlacement + " " + kind);
    answers.push_back(std::move(callback));
  }
  std::vector<std::string> plays;
  std::vector<bridge::TextAction> answers;

 private:
  viewtest::Trace& trace_;
};

class MiniGamesTest : public screentest::ScreenTest {
 protected:
  MiniGamesTest() {
    frame::RegisterAudioComponents();
    frame::RegisterLocaleComponents();
    bridge::PlatformUtil::SetInstance(ads);
    // Takes only the PNG files directly in the folder, not those in subfolders. Overwriting is
    // needed because copy_file otherwise fails on a file that already exists.
    for (const auto& entry : std::filesystem::directory_iterator(viewtest::Shipped("reward/art"))) {
      if (entry.path().extension() != ".png") continue;
      std::filesystem::copy_file(entry.path(), assets.path() / "reward/art" / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
    using reward::SceneType;
    SceneRow(SceneType::ScratchCard, "reward/views/QnScratcherView");
    SceneRow(SceneType::Slot, "reward/views/QnSlotView");
    SceneRow(SceneType::Turntable, "reward/views/QnTurntableView");
    SceneRow(SceneType::SignIn, "reward/views/QnSignInView");
    CommonRow(reward::SceneCommonType::RewardView, "reward/common/QnRewardView");
    // Must stay a reference: the switches are set in the shared login configuration, and a copy
    // would leave it unchanged.
    auto& switches = reward::FrameConst::loginInfo->configDto.gameScenesMap;
    switches.LuckyScratch = switches.Slot = switches.Checkin = switches.LuckyWheel = 1;
    // The window is 100 years, 3153600000 seconds, which does not fit in 32 bits; the LL suffix
    // makes the product 64-bit.
    backend->WithState([](standin::State& s) {
      s["rebate"]["addCoin"] = 25;
      s["rebate"]["stampWindowSeconds"] = 100LL * 365 * 24 * 3600;
    });
  }

  // The stand-in's pacing row of one game code.
  void Pacing(const std::string& gameCode, int perRound, int perDay, int doubles = 0) {
    // Replaces the whole list, so after a second call only the latest game code has a row.
    backend->WithState([&](standin::State& s) {
      s["enter_config"]["gameSceneConfigList"] = nlohmann::json::array({{{"gameCode", gameCode},
                                                                         {"firstTimes", 0},
                                                                         {"lockInterval", 0},
                                                                         {"lockTimes", 0},
                                                                         {"levelMaxPerRound", perRound},
                                                                         {"levelMaxPerDay", perDay},
                                                                         {"firstInterstitial", 0},
                                                                         {"screenInterstitial", 0},
                                                                         {"doubles", doubles}}});
    });
  }
  void Seconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
  // Steps frames while requests are in flight, so the game keeps running as replies arrive, for at
  // most five seconds of real time. Three more frames follow to let the last reply take effect.
  void Answered() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (platform::Http::Current().InFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
      platform::Http::Current().Wait(std::chrono::milliseconds(5));
      Step();
    }
    Step(3);
  }
  // Plays advertisement `play` out with these events.
  void Answer(std::size_t play, const std::vector<std::string>& events) {
    // Stops before the index is used if the game has not asked for that many advertisements.
    ASSERT_LT(play, ads->answers.size());
    for (const std::string& e : events) ads->answers[play](e);
    Answered();
  }
  platform::GameObject* View(reward::SceneType scene) { return Manager().GetView(scene); }
  template <class T>
  T* ViewOf(reward::SceneType scene) {
    platform::GameObject* go = View(scene);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // False covers three cases: no such view, no object at the path, or one that is inactive itself
  // or through a parent.
  bool ActiveAt(reward::SceneType scene, const std::string& path) {
    platform::GameObject* go = View(scene);
    platform::Transform* t = go ? go->transform().Find(path) : nullptr;
    return t && t->gameObject().activeInHierarchy();
  }
  // Invokes onClick directly, without simulating a pointer or checking that the button is visible.
  // The plain Button is tried first, then ButtonCustom.
  void Click(reward::SceneType scene, const std::string& path) {
    platform::GameObject* go = View(scene);
    platform::Transform* t = go ? go->transform().Find(path) : nullptr;
    ASSERT_TRUE(t) << path;
    platform::Button* button = t->gameObject().GetComponent<platform::Button>();
    if (!button) button = t->gameObject().GetComponent<frame::ButtonCustom>();
    ASSERT_TRUE(button) << path;
    button->onClick.Invoke();
  }
  std::string TextIn(reward::SceneType scene, const std::string& path) { return TextAt(View(scene), path); }
  // Trace lines read "report", the event, then JSON. For an event of 4 letters the JSON starts at
  // 8 + 4 = 12, counting both spaces. The space after the name keeps a longer event with the same
  // beginning out. A missing key yields "-", so there is still one value per report.
  std::vector<std::string> ReportValues(const std::string& event, const std::string& key) {
    std::vector<std::string> values;
    for (const std::string& t : trace) {
      if (t.rfind("report " + event + " ", 0) != 0) continue;
      const auto json = nlohmann::json::parse(t.substr(8 + event.size()));
      values.push_back(json.value(key, std::string("-")));
    }
    return values;
  }

  // Initialised before the constructor body, which hands it to PlatformUtil, and after the base
  // class that owns the trace.
  std::shared_ptr<AdDevice> ads = std::make_shared<AdDevice>(trace);
};

}  // namespace minigametest
