/*
 * Builds a complete seasonal environment in the constructor, so a test can open a screen at once
 * and only changes what it needs. The device, the fixture and the tests share one trace: what the
 * device reports is written there and read back through ReportsOf. Videos call back within the
 * call that starts them, while screen changes are observed after stepping frames. The coin balance
 * lives in the fixture and is reached through the currency ports.
 */
#pragma once
// The seasonal tree, its gift box and guess-the-colour on their shipped templates against the
// in-process stand-in (configuration, rebate and guess-the-colour endpoints), with a device whose
// rewarded videos answer at once with scripted events, the reward pop-up on a stand-in template,
// and a custom-coin store kept in the test.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/files.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/cashout/qn_reward_view.h"
#include "reward/core/ports.h"
#include "reward/core/sdk_ui_manager.h"
#include "reward/extensions/extension_fixture.h"
#include "reward/extensions/tasks/install.h"
#include "standin/config_endpoints.h"
#include "standin/guess_color_endpoints.h"
#include "standin/rebate_endpoints.h"

namespace seasonaltest {

// Every rewarded video answers at once with the scripted events.
class ScriptedAds : public viewtest::FakeDevice {
 public:
  using FakeDevice::FakeDevice;
  // The callback runs before PlayAd returns, once for each event and in order. It must not change
  // events, because the loop is still walking that list. The events are not used up, so the next
  // play gets the same ones.
  void PlayAd(const std::string& placement, const std::string& type, const std::string&,
              bridge::TextAction callback) override {
    plays.push_back(placement + " " + type);
    for (const std::string& e : events) callback(e);
  }
  // By default a video is watched to the end; a test replaces the list before the play to script
  // another outcome.
  std::vector<std::string> events{"loadShow", "rewardFinish", "close"};
  std::vector<std::string> plays;
};

class SeasonalTest : public exttest::ExtensionTest {
 protected:
  SeasonalTest()
      : ExtensionTest({standin::InstallConfigEndpoints, standin::InstallRebateEndpoints,
                       standin::InstallGuessColorEndpoints}) {
    reward::tasks::Install();
    for (const char* dir : {"reward/art", "reward/anim"}) {
      for (const auto& file : std::filesystem::directory_iterator(viewtest::Shipped(dir)))
        Copy(std::string(dir) + "/" + file.path().filename().string());
    }
    for (const char* path :
         {"reward/extends/QnChristmasTaskView.json", "reward/extends/QnChristmasBoxView.json",
          "reward/extends/QnGuessColorView.json", "locale/OvLanguages.json"})
      Copy(path);
    // Rows name the template without ".json", while the copies above need the full file name.
    ExtendsRow(reward::ExtendsSceneType::ChristmasTask, "reward/extends/QnChristmasTaskView");
    ExtendsRow(reward::ExtendsSceneType::ChristmasReward, "reward/extends/QnChristmasBoxView");
    ExtendsRow(reward::ExtendsSceneType::GuessColor, "reward/extends/QnGuessColorView");
    CommonRow(reward::SceneCommonType::RewardView);
    // Kept as a member as well as installed, so tests can script events and read plays on the very
    // device the code uses.
    ads = std::make_shared<ScriptedAds>(trace);
    bridge::PlatformUtil::SetInstance(ads);
    // The test clock stamps the header; the rebate takes any stamp.
    backend->WithState([](standin::State& state) { state["rebate"]["stampWindowSeconds"] = 1000000000; });
    // Both closures work on the gameCoin member, so an amount paid through the setter is what the
    // next read returns.
    reward::ports::CurrencyMall::GameCoin.Set([this] { return gameCoin; });
    reward::ports::CurrencyMall::SetGameCoin.Set([this](double v) { gameCoin = v; });
    Login();
  }
  // Can be called again within a test to change the currency and symbol of the current login.
  void Login(const std::string& currency = "PHP", const std::string& symbol = "P") {
    Switches({&reward::GameScenesMap::christmas, &reward::GameScenesMap::guess_color});
    reward::FrameConst::loginInfo->accountDto.currency = currency;
    reward::FrameConst::loginInfo->accountDto.symbol = symbol;
  }
  void Copy(const std::string& path) {
    assets.Write(path, platform::Files::ReadText(viewtest::Shipped(path)).value_or(""));
  }
  template <class View>
  View* Shown(reward::ExtendsSceneType type) {
    // Null if the screen does not exist, is inactive or lacks a View component.
    platform::GameObject* go = Manager().GetExtendsView(type);
    return go && go->activeInHierarchy() ? go->GetComponent<View>() : nullptr;
  }
  static std::string TextOf(const platform::Ref<platform::Text>& text) {
    // The marker tells a reference that is not set from a text that is empty.
    return text ? text->text() : "<none>";
  }
  template <class C>
  static bool Active(const platform::Ref<C>& c) {
    return c && c->gameObject().activeSelf();
  }
  // Counts 60 frames to a second and rounds to the nearest frame: 0.51 s is 30.6 frames, so 31 are
  // stepped.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }
  bool RewardPopupShown() {
    platform::GameObject* go = Manager().GetCommonView(reward::SceneCommonType::RewardView);
    return go && go->activeInHierarchy();
  }
  void CloseRewardPopup() {
    Manager().DestroyView(reward::SceneCommonType::RewardView);
    Step();
  }
  // The reports of one event, as their JSON values.
  std::vector<std::string> ReportsOf(const std::string& event) const {
    std::vector<std::string> values;
    // The closing space makes the event name match whole: "box" does not pick up reports of
    // "box_open".
    const std::string prefix = "report " + event + " ";
    for (const std::string& line : trace)
      if (line.rfind(prefix, 0) == 0) values.push_back(line.substr(prefix.size()));
    return values;
  }

  std::shared_ptr<ScriptedAds> ads;
  double gameCoin = 0;
};

}  // namespace seasonaltest
