#pragma once
// The reward layer's configuration asset: login settings sent to the Android side at login, the
// coin-system rows and the automatic-opening switches. Loaded once from the resources. Its keys
// stay in the asset file; nothing here logs them.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/json.h"

namespace platform {
struct Sprite;
}

namespace reward {

// Every field defaults to the common default text.
struct TopOnConfig {
  std::string appKey;
  std::string appId;
  std::string rewardUnitId;
  std::string rewardUnitId2;
  std::string interUnitId;
  std::string bannerUnitId;
  std::string nativeUnitId;
  std::string AdmobAppId;
  BG_RECORD(TopOnConfig, appKey, appId, rewardUnitId, rewardUnitId2, interUnitId, bannerUnitId, nativeUnitId,
            AdmobAppId)
};

struct LoginConfig {
  static constexpr std::string_view kCommonDefault = "";

  std::string appleAppID = "0";
  std::string waitForATTTimeout = "60";
  std::string is_AppKey{kCommonDefault};
  std::optional<TopOnConfig> topOnConfig;
  std::string ascribeKey;
  std::string adjustAppToken{kCommonDefault};
  std::string taAppID{kCommonDefault};
  bool isDebug = true;
  std::string customHost{kCommonDefault};
  std::string channel = "default";
  std::string cversion = "1";
  std::string prdid = "0";
  std::string startFrom{kCommonDefault};
  std::string tag{kCommonDefault};
  bool enableInnerTrack = true;
  bool isOpenLog = false;
  BG_RECORD(LoginConfig, appleAppID, waitForATTTimeout, is_AppKey, topOnConfig, ascribeKey, adjustAppToken,
            taAppID, isDebug, customHost, channel, cversion, prdid, startFrom, tag, enableInnerTrack,
            isOpenLog)
};

// One coin system. `image` names the coin's picture in the resources; `picture` is that picture,
// loaded with the asset.
struct CoinCodes {
  std::string sysCode;
  std::string name;
  std::string image;
  std::shared_ptr<platform::Sprite> picture;
  BG_RECORD(CoinCodes, sysCode, name, image)
};

struct SceneConfig {
  bool isAutoPopSignIn = false;
  bool isAutoPopOfflineBox = false;
  BG_RECORD(SceneConfig, isAutoPopSignIn, isAutoPopOfflineBox)
};

// One fixed parameter of the affiliate service's campaign request.
struct AffiliateParam {
  std::string key;
  std::string value;
  BG_RECORD(AffiliateParam, key, value)
};

// The application's registration at the affiliate shopping service. `appSecret` is the request
// signature's key: never sent, logged or shown.
struct AffiliateConfig {
  // The campaign interface's address; its path is `apiPath`, which starts the signed text.
  std::string endpoint;
  std::string apiPath;
  std::string appKey;
  std::string appSecret;
  // Sent third and fifth, in this order.
  std::vector<AffiliateParam> fixedParams;
  std::string headerName;
  std::string headerValue;
  // Every occurrence of `replyFind` in a reply becomes `replyReplace` before it is read.
  std::string replyFind;
  std::string replyReplace;
  std::string successCode = "0";
  BG_RECORD(AffiliateConfig, endpoint, apiPath, appKey, appSecret, fixedParams, headerName, headerValue,
            replyFind, replyReplace, successCode)
};

// The support mail addresses of the question screens: `contact` for the player's own question,
// `payout` for the answer about payments, `help` for the other answers.
struct SupportMailConfig {
  std::string contact;
  std::string payout;
  std::string help;
  BG_RECORD(SupportMailConfig, contact, payout, help)
};

class SDKConfig {
 public:
  static constexpr std::string_view OvSDKVersion = "1.0.0";
  static constexpr std::string_view kResourcePath = "config/SDKConfig";
  static constexpr std::string_view kOkSpinMaterialsUrl = "https://materials.okspin.invalid/api/materials";

  // The loaded asset; the first use loads it, a missing asset is one error line (and defaults).
  static SDKConfig& Instance();
  // Forgets the loaded asset (tests).
  static void Reset();

  std::string SDK_VERSION;
  LoginConfig loginConfig;
  std::vector<CoinCodes> currencyConfig;
  SceneConfig sceneCfg;
  // The secret the advertisement header is signed with, shared with the server. Kept here rather
  // than in `loginConfig`, which is sent to the device side; never logged. Empty unless the asset
  // sets it.
  std::string headerSignSecret;
  // Seconds an advertisement play may go without any answer from the device before its loading
  // view is taken down.
  float adAnswerTimeout = 30;
  // The offer-wall vendor's materials service.
  std::string okSpinMaterialsUrl{kOkSpinMaterialsUrl};
  // The phone lottery's coupon service; kept beside the header secret for the same reason.
  AffiliateConfig affiliate;
  SupportMailConfig supportMail;
  BG_RECORD(SDKConfig, loginConfig, currencyConfig, sceneCfg, headerSignSecret, adAnswerTimeout,
            okSpinMaterialsUrl, affiliate, supportMail)
};

}  // namespace reward
