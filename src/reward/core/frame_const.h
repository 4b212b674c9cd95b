#pragma once
// Process-wide state of the reward layer: the login record, the advertisement header and the
// server addresses, which follow the login settings on every read.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/ordered_map.h"
#include "platform/data/date_time.h"
#include "reward/core/game_code.h"
#include "reward/core/log_vo.h"
#include "reward/core/login_info.h"
#include "reward/core/scene_type.h"

namespace reward {

class FrameConst {
 public:
  static constexpr std::string_view kDebugHost = "https://debug-api.bubblegame.invalid";
  static constexpr std::string_view kProductionHost = "https://api.bubblegame.invalid";
  static constexpr std::string_view kProductionCenterHost = "https://center.bubblegame.invalid";
  static constexpr std::string_view kMainPath = "/main";
  static constexpr std::string_view kCoinPath = "/coin";
  static constexpr std::string_view kCommonPath = "/common";
  static constexpr std::string_view kAccountPath = "/account";
  static constexpr std::string_view kPayPath = "/payment";
  static constexpr std::string_view kAttributionPath = "/attribution";

  // Stored local times of this launch's start and the last leave, for the offline box.
  static constexpr std::string_view SDK_GAME_START_TIME = "sdk_game_start_time";
  static constexpr std::string_view SDK_GAME_PAUSE_TIME = "sdk_game_pause_time";
  // Stored dates are text in the invariant culture's general form, MM/dd/yyyy HH:mm:ss; the reader
  // gives nothing for a text of another form.
  static std::string WriteInvariantDate(platform::DateTime value);
  static std::optional<platform::DateTime> ReadInvariantDate(std::string_view text);

  // Absent until the first successful login.
  static std::optional<LoginInfo> loginInfo;
  // Absent until a login reply carried it; an empty text counts as present.
  static std::optional<std::string> AdHeader;

  // The log entries kept for the log panel while it exists: the oldest is dropped once more than
  // maxLogs are held, so at most maxLogs + 1 remain.
  static constexpr std::int32_t maxLogs = 1000;
  static std::deque<LogVO> logList;

  // The ten reward scenes with a game code, in one order: their game codes, and their names in
  // report events (the page of a scene view's page reports).
  static const platform::OrderedMap<SceneType, GameCode>& gameCodeMap();
  static const platform::OrderedMap<SceneType, std::string>& gameStaticMap();

  static std::string Host();
  static std::string CenterHost();
  static std::string ServerHost();
  static std::string CoinServerHost();
  static std::string CommonServerHost();
  static std::string AccountServerHost();
  static std::string PayServerHost();
  static std::string AttributionServerHost();
};

}  // namespace reward
