#pragma once
// What the game reaches above itself: the in-game reward glue (the coin tables, the glue's manager
// on the game screen, the collect block, the vibration, the reward boxes and views, the reward
// bridge and the utility component). reward::ingame::Install() fills what the glue offers; unset,
// each answers as an absent reward layer would. The calls below the hooks carry the fallbacks that
// are more than a default value; the game calls those, not their hooks.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/hook.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace game::ports {

// The coin tables (GameConfig). Makes sure they are built.
inline platform::Hook<void()> GameConfigInit{"game: coin tables"};
// Coins for a won level, drawn at random from its band.
inline platform::Hook<std::int32_t(std::int32_t level)> GetWinMoney{"game: win money", 0};

// The glue's manager on the game screen (SDKManager).
// One pop, after the collect block stopped collecting; true when it showed a level guide.
inline platform::Hook<bool(std::int32_t finish)> OnHit{"game: reward glue hit", false};
// A level attempt began (its level number), 0.5 s after the game screen started.
inline platform::Hook<void(std::int32_t level)> OnStartGame{"game: reward glue level start"};
// The game screen was made; the glue finds its balance labels and buttons under `screen`.
inline platform::Hook<void(platform::Transform& screen)> OnInitDiamond{"game: reward glue game screen"};
// The win screen was shown.
inline platform::Hook<void()> OnWin{"game: reward glue win"};

// The collect block exists and is collecting now.
inline platform::Hook<bool()> Collecting{"game: collect block", false};

// Vibrates the handset for that long.
inline platform::Hook<void(int milliseconds)> Vibrate{"game: vibration"};

// The reward layer's boxes, feature switches, views and button on the game screen, and the
// utility component's node (parent of the item hint).
inline platform::Hook<void()> RemoveBubbleBox{"game: bubble box"};
inline platform::Hook<void()> RemoveFloatBox{"game: floating box"};
// Whether the reward feature of `sceneType` is on for the player.
inline platform::Hook<bool(std::int32_t sceneType)> SceneEntrance{"game: reward feature switch", false};
// Sets up the reward blocks of the game screen (the view manager's Init).
inline platform::Hook<void()> InitViews{"game: reward views"};
inline platform::Hook<void()> ShowSDKBtn{"game: reward button show"};
inline platform::Hook<void()> HideSDKBtn{"game: reward button hide"};
inline platform::Hook<platform::Transform*()> UtilNode{"game: utility node", nullptr};

// The reward bridge (RewardBridge).
// Starts the reward layer; later at most one of the actions comes, on the main thread.
inline platform::Hook<void(std::function<void()> success, std::function<void()> fail)> InitSDK{
    "game: reward layer start"};
// A rewarded ad by placement and ad type (0 reward, 1 interstitial, 2 reward2): `success` when it
// closes, `fail` when it cannot load.
inline platform::Hook<void(const std::string& placement, int adType, std::function<void()> success,
                           std::function<void()> fail)>
    AdPlay{"game: advertisement"};
// Opens the reward layer's new lucky wheel.
inline platform::Hook<void()> OpenSlot{"game: lucky wheel"};
// Rewards taken in the achievement's current cycle; 0 when the request fails.
inline platform::Hook<void(std::function<void(std::int32_t taken)> callback)> GetAchieveData{
    "game: achievement data"};
// Pays the reached achievement reward; `done` comes in success and failure alike.
inline platform::Hook<void(std::function<void()> done)> ShowAchieveReward{"game: achievement reward"};

// The utility component (GameUtil).
// Runs `action` once after `seconds` of game time.
inline platform::Hook<void(float seconds, std::function<void()> action)> Delay{"game: utility delay"};
// The glue's modal dialog (not the panel manager's): `content`, a confirm button that closes it and
// runs `confirm`, and a cancel button when `showCancel`.
inline platform::Hook<void(const std::string& content, std::function<void()> confirm, bool showCancel)>
    ShowModal{"game: utility modal"};
// Hides the glue's modal dialog when it is open, without running its confirm action.
inline platform::Hook<void()> HideModal{"game: utility modal hide"};
// Points the guide mask at `target` after `delay` seconds, with the localised `descKey` (none when
// empty); nothing when the target is inactive.
inline platform::Hook<void(platform::GameObject& target, const std::string& guideName, float delay,
                           const std::string& descKey)>
    ShowGuideMask{"game: guide mask"};
inline platform::Hook<void()> HideGuideMask{"game: guide mask hide"};

// The advertisement helper's banner calls, for panels that want the banner while they show.
inline platform::Hook<void()> ShowBanner{"game: banner show"};
inline platform::Hook<void()> HideBanner{"game: banner hide"};

}  // namespace game::ports

namespace game {

// Unset, the platform's haptics vibrate.
void Vibrate(int milliseconds);
// Unset, the delay scheduler runs the action (it counts scaled game time too).
void Delay(float seconds, std::function<void()> action);
// Unset, the default bands: from 5000 for level 1 and below, 3000 up to 4, 2000 up to 19, else
// 1000, each band 1000 wide.
std::int32_t GetWinMoney(std::int32_t level);
// Unset, a warning and `fail`, as a failed load answers.
void AdPlay(const std::string& placement, int adType, std::function<void()> success,
            std::function<void()> fail);
// Unset, the dialog cannot be shown: a warning, and `confirm` never runs.
void ShowModal(const std::string& content, std::function<void()> confirm, bool showCancel);
// Unset, as a failed request answers: 0 taken, and `done` at once.
void GetAchieveData(std::function<void(std::int32_t taken)> callback);
void ShowAchieveReward(std::function<void()> done);

}  // namespace game
