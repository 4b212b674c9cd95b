/*
 * Connects the hooks that the game and frame layers call to the reward classes, so those layers
 * need no direct dependency on them. Install registers the components, then sets the utility, SDK,
 * ad and manager hooks. The hooks mostly look up their target when called and not when set, so
 * Install can run before the scene's components exist, and a component replaced later is picked
 * up. Where no target exists, a hook does nothing or answers with a neutral value such as false,
 * null or an empty string.
 */
#include "reward/ingame/install.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "frame/delay_scheduler.h"
#include "frame/locale/language_manager.h"
#include "frame/ports.h"
#include "game/ports.h"
#include "platform/core/log.h"
#include "platform/data/json.h"
#include "platform/data/resources.h"
#include "platform/data/template.h"
#include "reward/core/ad_model.h"
#include "reward/core/ports.h"
#include "reward/ingame/ad_helper.h"
#include "reward/ingame/block_collect.h"
#include "reward/ingame/game_config.h"
#include "reward/ingame/game_util.h"
#include "reward/ingame/reward_bridge.h"
#include "reward/ingame/sdk_manager.h"
#include "reward/ingame/ui_sdk_btn.h"
#include "reward/ingame/vibrate_util.h"
#include "reward/ingame/view_manager.h"

// The library's components register themselves in their own sources; this runs them all.
BG_REGISTRARS(reward_ingame);

namespace reward::ingame {

namespace {

// The utility component's hooks, the vibration, the entrance bar and the banner calls; before the component
// exists (or after it went), a delay still runs on the scheduler, the rest do nothing.
void InstallGameUtil() {
  // The path is chosen at the time of the call. A delay started on the component ends unrun when
  // the component goes; one given to the scheduler is not tied to it.
  game::ports::Delay.Set([](float seconds, std::function<void()> action) {
    if (GameUtil* util = GameUtil::Instance()) {
      util->Delay(seconds, std::move(action));
    } else {
      frame::DelayScheduler::Schedule(seconds, std::move(action));
    }
  });
  // Without the component no dialog appears and confirm is never run, so a caller that waits for
  // it gets only the log line.
  game::ports::ShowModal.Set([](const std::string& content, std::function<void()> confirm, bool showCancel) {
    if (GameUtil* util = GameUtil::Instance()) {
      util->ShowModal(content, std::move(confirm), showCancel);
    } else {
      platform::Log::Warning("GameUtil: no utility component for the modal");
    }
  });
  game::ports::HideModal.Set([] {
    if (GameUtil* util = GameUtil::Instance()) util->HideModal();
  });
  game::ports::ShowGuideMask.Set(
      [](platform::GameObject& target, const std::string& name, float delay, const std::string& desc) {
        if (GameUtil* util = GameUtil::Instance()) util->ShowGuideMask(target, name, delay, desc);
      });
  game::ports::HideGuideMask.Set([] {
    if (GameUtil* util = GameUtil::Instance()) util->HideGuideMask();
  });
  // The reward core has a hook of its own for this, separate from the game's above; both close the
  // same mask.
  reward::ports::HideGuideMask.Set([] {
    if (GameUtil* util = GameUtil::Instance()) util->HideGuideMask();
  });
  // Callers must expect null: there is no node while no utility component is alive.
  game::ports::UtilNode.Set([]() -> platform::Transform* {
    GameUtil* util = GameUtil::Instance();
    return util ? &util->transform() : nullptr;
  });
  game::ports::Vibrate.Set([](int milliseconds) { VibrateUtil::Vibrate(milliseconds); });
  game::ports::ShowSDKBtn.Set([] { UISDKBtn::Show(); });
  game::ports::HideSDKBtn.Set([] { UISDKBtn::Hide(); });
  game::ports::ShowBanner.Set([] { AdHelper::ShowBanner(); });
  game::ports::HideBanner.Set([] { AdHelper::HideBanner(); });
}

// The game's reward manager and the facade behind the game's hooks; an absent manager answers as
// an absent reward layer would.
void InstallManager() {
  // Teaches the resource system to read the currency table from .json files: the whole file is
  // read into a string, then parsed into a new table.
  platform::Resources::RegisterLoader<frame::t_country_currency>(
      {".json"}, [](const std::filesystem::path& p) -> std::shared_ptr<frame::t_country_currency> {
        std::ifstream in(p, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        auto table = std::make_shared<frame::t_country_currency>();
        // The stream is tested after the read, and a file that could not be opened leaves it
        // failed. That case and a parse error both give null, so no half-filled table is handed
        // out.
        if (!in || !platform::json::ReadInto(text.str(), *table)) return nullptr;
        return table;
      });
  // Without a manager the answer is false, the same as a hit that the manager does not take up.
  game::ports::OnHit.Set([](std::int32_t finish) {
    SDKManager* m = SDKManager::Instance();
    return m ? m->OnHit(finish) : false;
  });
  game::ports::OnStartGame.Set([](std::int32_t level) {
    if (SDKManager* m = SDKManager::Instance()) m->OnStartGame(level);
  });
  game::ports::OnInitDiamond.Set([](platform::Transform& screen) {
    // The screen's template carries only the objects: the game's own tests load it without this library.
    platform::GameObject& go = screen.gameObject();
    // The check keeps a second call for the same screen from adding another ViewManager. It is
    // added before the manager's own set-up of the screen runs.
    if (!go.GetComponent<ViewManager>()) go.AddComponent<ViewManager>();
    if (SDKManager* m = SDKManager::Instance()) m->OnInitDiamond(screen);
  });
  // Asked without making the block: a screen without it never waits.
  game::ports::Collecting.Set([] { return BlockCollect::CollectingNow(); });
  game::ports::GameConfigInit.Set([] { GameConfig::Init(); });
  game::ports::GetWinMoney.Set([](std::int32_t level) { return GameConfig::GetWinMoney(level); });
  // Does nothing while there is no ViewManager; the OnInitDiamond hook adds one to a screen that
  // lacks it.
  game::ports::InitViews.Set([] {
    if (ViewManager* vm = ViewManager::Instance()) vm->Init();
  });
  game::ports::OnWin.Set([] {
    if (SDKManager* m = SDKManager::Instance()) m->OnWin();
  });
  // The hook carries a plain integer, so its values must match those of SceneType; the cast does
  // not check the range.
  game::ports::SceneEntrance.Set(
      [](std::int32_t sceneType) { return RewardBridge::SceneEntrance(static_cast<SceneType>(sceneType)); });
  game::ports::RemoveBubbleBox.Set([] { RewardBridge::RemoveBubbleBox(); });
  game::ports::RemoveFloatBox.Set([] { RewardBridge::RemoveFloatBox(); });
  game::ports::OpenSlot.Set([] { RewardBridge::OpenSlot(); });
  // The callback is moved on to the bridge, which alone decides when it runs.
  game::ports::GetAchieveData.Set([](std::function<void(std::int32_t)> callback) {
    RewardBridge::Instance().GetAchieveData(std::move(callback));
  });
  game::ports::ShowAchieveReward.Set(
      [](std::function<void()> done) { RewardBridge::Instance().ShowAchieveReward(std::move(done)); });
  // The provider is built anew for each request. No manager gives nullopt, which tells the frame
  // layer that there is no currency source at all, as opposed to a source with empty values.
  frame::ports::Currency.Set([]() -> std::optional<frame::CurrencyProvider> {
    if (!SDKManager::Instance()) return std::nullopt;
    frame::CurrencyProvider provider;
    // Looks the manager up again on each call, as the other three functions do, because the
    // provider may be kept longer than the manager lives. Capturing the pointer tested above would
    // leave it dangling; instead the amount falls back to 0 and the texts to empty.
    provider.getCurrency = [](std::int64_t coins) {
      SDKManager* m = SDKManager::Instance();
      return m ? m->GetCurrency(coins) : 0.0f;
    };
    provider.getCurrencySymbol = [] {
      SDKManager* m = SDKManager::Instance();
      return m ? m->GetCurrencySymbol() : std::string();
    };
    provider.getCurrencyFmt = [] {
      SDKManager* m = SDKManager::Instance();
      return m ? m->GetCurrencyFmt() : std::string();
    };
    provider.getCountryCode = [] {
      SDKManager* m = SDKManager::Instance();
      return m ? m->GetCountryCode() : std::string();
    };
    return provider;
  });
}

}  // namespace

void Install() {
  // Runs ahead of the hooks so that the component types are registered before a hook needs one, as
  // OnInitDiamond does when it adds a ViewManager.
  bg_registrars_reward_ingame();
  InstallGameUtil();
  game::ports::InitSDK.Set([](std::function<void()> success, std::function<void()> fail) {
    RewardBridge::Instance().InitSDK(std::move(success), std::move(fail));
  });
  // As with the scene type, the ad type travels as a plain integer and must match a value of
  // AdType. Both callbacks are handed over to the bridge.
  game::ports::AdPlay.Set([](const std::string& placement, int adType, std::function<void()> success,
                             std::function<void()> fail) {
    RewardBridge::Instance().AdPlay(placement, static_cast<AdType>(adType), std::move(success),
                                    std::move(fail));
  });
  InstallManager();
}

}  // namespace reward::ingame
