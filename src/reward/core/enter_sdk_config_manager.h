#pragma once
// The entry configuration of the main server: the pacing row of every reward scene, the daily
// advertisement limits, custom coins, pop-up advertisements and announcements. Fetched once and
// kept until RemoveConfig; callers that ask while the request is in flight share it.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/json.h"
#include "reward/core/qn_sdk.h"

namespace reward {

// Pacing of one reward scene.
struct QnGameSceneConfig {
  // A GameCode value name; absent on the built-in default rows.
  std::optional<std::string> gameCode;
  std::int32_t firstTimes = 0;
  std::int32_t lockInterval = 0;
  std::int32_t lockTimes = 0;
  std::int32_t levelMaxPerRound = 0;
  // -1 = no daily cap.
  std::int32_t levelMaxPerDay = 0;
  std::int32_t firstInterstitial = 0;
  std::int32_t screenInterstitial = 0;
  std::int32_t doubles = 0;
  BG_RECORD(QnGameSceneConfig, gameCode, firstTimes, lockInterval, lockTimes, levelMaxPerRound,
            levelMaxPerDay, firstInterstitial, screenInterstitial, doubles)
};

struct QnPopUpAdConfig {
  std::int32_t id = 0;
  std::int32_t country = 0;
  std::string image;
  std::string mediaSource;
  std::string oneLinkUrl;
  std::string prdId;
  std::string pkgName;
  std::int32_t sort = 0;
  BG_RECORD(QnPopUpAdConfig, id, country, image, mediaSource, oneLinkUrl, prdId, pkgName, sort)
};

struct QnAnnounceMarqueeConfig {
  std::string content;
  std::int64_t interval = 0;
  BG_RECORD(QnAnnounceMarqueeConfig, content, interval)
};

struct QnPopUpAnnounceConfig {
  std::string content;
  BG_RECORD(QnPopUpAnnounceConfig, content)
};

struct QnAnnounceConfig {
  std::optional<QnAnnounceMarqueeConfig> marquee;
  std::optional<QnPopUpAnnounceConfig> popUpAnnounce;
  BG_RECORD(QnAnnounceConfig, marquee, popUpAnnounce)
};

struct QnEnterSdkConfig {
  std::vector<QnPopUpAdConfig> popUpAdVOList;
  std::optional<QnAnnounceConfig> announceConfig;
  std::optional<std::vector<QnGameSceneConfig>> gameSceneConfigList;
  std::int32_t needCustomCoin = 0;
  // The daily advertisement limits (0: no cap). A reply without them is given the ones of the
  // last reply that had them; absent when none had.
  std::optional<std::int32_t> userDailyAdNum;
  std::optional<std::int32_t> dailyAdLimit;
  BG_RECORD(QnEnterSdkConfig, popUpAdVOList, announceConfig, gameSceneConfigList, needCustomCoin,
            userDailyAdNum, dailyAdLimit)
};

class EnterSDKConfigManager {
 public:
  // Nothing when the request failed.
  using Finish = std::function<void(const std::optional<QnEnterSdkConfig>&)>;

  static constexpr std::string_view kEntryConfigPath = "/sdk/enter/config";
  static constexpr std::string_view kEntryConfigBody = "{}";

  static EnterSDKConfigManager& Instance();
  // Forgets the instance with its cache, waiting actions and rows (tests).
  static void Reset();

  // With a cached configuration `finish` runs before this returns; otherwise when the one shared
  // request answers. Actions run once each, in the order they were added.
  void GetConfig(Finish finish);
  // The next GetConfig fetches again; the pacing rows stay.
  void RemoveConfig();
  // The server's row of the game code (exact text), else a built-in default.
  QnGameSceneConfig GetGameSceneConfig(std::string_view gameCode) const;
  // 0 while nothing is cached or the limit is not known.
  std::int32_t GetDailyAdLimit() const;

  bool IsLoading() const { return isLoading; }
  const std::optional<QnEnterSdkConfig>& Cached() const { return _wtEnterSdkConfig; }

  // Rows of every fetched configuration by game code; never emptied.
  std::map<std::string, QnGameSceneConfig, std::less<>> AdGameCodeConfigs;

 private:
  void OnConfig(QnEnterSdkConfig config);
  // `code` and `msg` as the request's failure action gets them.
  void OnFailed(std::int64_t code, const std::string& msg);
  void Finished(const std::optional<QnEnterSdkConfig>& config);

  std::vector<Finish> onFinish;
  std::optional<QnEnterSdkConfig> _wtEnterSdkConfig;
  bool isLoading = false;
  // The limits of the last reply that had them; RemoveConfig keeps them.
  std::optional<std::int32_t> knownUserDailyAdNum_;
  std::optional<std::int32_t> knownDailyAdLimit_;
};

// What the login reads of a fetched entry configuration.
QnSDK::EntryConfig ToLoginEntryConfig(const QnEnterSdkConfig& config);

}  // namespace reward
