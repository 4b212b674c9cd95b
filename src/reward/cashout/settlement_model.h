#pragma once
// The settlement of a reward the server has already paid: the reward on screen, the scene it
// came from, and the request that doubles it after a rewarded advertisement. Static: one
// settlement at a time; the next Show replaces it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/action.h"
#include "reward/cashout/settlement_protocol.h"
#include "reward/core/game_code.h"
#include "reward/core/ov_data_common.h"
#include "reward/core/scene_type.h"
#include "reward/core/sdk_view_life_listener.h"

namespace reward::cashout {

class SettlementModel {
 public:
  using Action = std::function<void()>;
  using Fail = std::function<void(const std::string& message)>;

  static constexpr std::string_view kDoublePath = settlement::kDoublePath;
  // The server's message when the award may no longer be doubled: the offer leaves the screen.
  static constexpr std::string_view kWithdrawnMessage = settlement::kWithdrawnMessage;

  // Report texts.
  static constexpr std::string_view kRewardReceiveEvent = "settlement_reward_receive";
  static constexpr std::string_view kButtonClickEvent = "settlement_button_click";
  static constexpr std::string_view kNoThanksEvent = "settlement_no_thanks_click";
  static constexpr std::string_view kBalanceKey = "balance";
  static constexpr std::string_view kCoinCodeKey = "coin_code";
  static constexpr std::string_view kDoubleKey = "double";
  static constexpr std::string_view kYes = "yes";
  static constexpr std::string_view kNo = "no";

  // The reward on screen; holds an award and a balance while the view is open.
  static std::shared_ptr<OvDataCommon> data;
  static SceneType sceneType;
  static GameCode gameCode;
  static bool isGetDoubleAward;
  // Runs each time the settlement view destroys itself.
  static platform::Action<> closeCallback;

  static std::shared_ptr<OvDataCommon> Data() { return data; }
  static void SetData(std::shared_ptr<OvDataCommon> value) { data = std::move(value); }

  // Opens the settlement over a paid reward. A record without an award or a balance is refused as
  // none is: one log line, no view, no listener call.
  static void Show(std::shared_ptr<OvDataCommon> postData, SceneType scene,
                   std::shared_ptr<SDKViewLifeListener> listener);
  // Asks the main server to pay the award again. A reply lacking the award or the balance is a
  // refusal with an empty message; nothing is stored then. Without data neither runs.
  static void ReqDouble(Action success, Fail fail);
  // The request body: the game code's value name in the JSON writer's form.
  static std::string DoubleBody(GameCode code);

  static void ReportEvent_rewardReceive(bool isDouble);
  static void ReportEvent_rewardButtomClick(bool isNoThank);
};

}  // namespace reward::cashout
