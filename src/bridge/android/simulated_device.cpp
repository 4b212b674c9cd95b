#include "bridge/android/simulated_device.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "bridge/android/platform_util_android.h"
#include "bridge/bridge_host.h"
#include "bridge/platform_util.h"
#include "platform/core/log.h"
#include "platform/data/files.h"
#include "platform/data/settings.h"
#include "platform/java/java_messages.h"

namespace bridge {

namespace {

using nlohmann::json;
using platform::JavaOutcome;
using platform::JavaStaticCall;
using platform::JavaType;

constexpr std::string_view kHostObject = "SDKGaming";

// The feature switches of the login record, as the device names them.
constexpr const char* kFeatureSwitches[] = {"LuckyScratch",      "Slot",
                                            "Checkin",           "LuckyWheel",
                                            "Openbox__bubble",   "Openbox__popup",
                                            "Openbox__offline",  "Openbox__float",
                                            "Balance",           "invitation",
                                            "Achievement",       "daily_task",
                                            "new_user_envelope", "invitation_ad_rebate",
                                            "ad_rebate",         "lucky_draw",
                                            "coin_wall",         "client_json",
                                            "bonus_pool",        "newcomer_task",
                                            "christmas",         "daily_bonus",
                                            "old_invited",       "new_lucky_wheel",
                                            "pop_up_ad",         "announce",
                                            "custom_withdraw",   "guess_color",
                                            "online_shop"};
static_assert(std::size(kFeatureSwitches) == 29);

json LoadProfile(const std::optional<std::filesystem::path>& file) {
  if (!file) return json::object();
  std::ifstream in(*file);
  if (!in) {
    platform::Log::Info("Desktop profile not found, using built-in defaults");
    return json::object();
  }
  std::stringstream text;
  text << in.rdbuf();
  json profile = json::parse(text.str(), nullptr, false);
  if (!profile.is_object()) {
    platform::Log::Warning("Desktop profile unreadable, using built-in defaults");
    return json::object();
  }
  return profile;
}

std::string Text(const json& profile, const char* key, std::string fallback) {
  auto it = profile.find(key);
  return it != profile.end() && it->is_string() ? it->get<std::string>() : fallback;
}

std::string EnvLocale() {
  const char* lang = std::getenv("LANG");
  std::string s = lang ? lang : "";
  s = s.substr(0, s.find('.'));
  auto bar = s.find('_');
  if (s.empty() || bar == std::string::npos) return "en-US";
  return s.substr(0, bar) + "-" + s.substr(bar + 1);
}

std::string IdOf(const JavaStaticCall& call) {
  if (call.args.empty()) return {};
  const auto* s = std::get_if<std::string>(&call.args.back());
  return s ? *s : std::string();
}

void Answer(const std::string& id, const std::string& payload, int frames = 1) {
  platform::JavaMessageQueue::Current().PostAfterFrames(
      {std::string(kHostObject), "SDKCallBack", id + std::string(kSeparator) + payload}, frames);
}

std::string LoginReply(const json& profile) {
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  json account = {
      {"accessToken", "desktop-token"},
      {"activityChannel", "desktop"},
      {"countryCode", Text(profile, "countryCode", "MY")},
      {"ctime", now},
      {"newUser", false},
      {"userId", profile.value("userId", std::int64_t{1}) < 1 ? 1 : profile.value("userId", std::int64_t{1})},
      {"currentTimeStamp", now},
      {"inviteCode", Text(profile, "inviteCode", "DESKTOP1")},
      {"deviceId", Text(profile, "deviceId", "desktop-device")},
      {"email", ""},
      {"symbol", Text(profile, "symbol", "RM")},
      {"currency", Text(profile, "currency", "MYR")},
  };
  json config;
  if (profile.contains("configDto") && profile["configDto"].is_object()) {
    config = profile["configDto"];
  } else {
    json switches = json::object();
    for (const char* name : kFeatureSwitches) switches[name] = 0;
    config = json{{"mstatus", false}, {"withdrawStatus", false}, {"gameScenesMap", switches}};
  }
  std::string reply = std::string(kSuccessStatus) + std::string(kSeparator) +
                      BarSafe(json{{"accountDto", account}, {"configDto", config}}.dump());
  if (profile.contains("header") && profile["header"].is_string())
    reply += std::string(kSeparator) + BarSafe(profile["header"].get<std::string>());
  return reply;
}

}  // namespace

void InstallSimulatedDevice(platform::SimulatedAndroidSide& side,
                            const std::optional<std::filesystem::path>& file) {
  auto profile = std::make_shared<json>(LoadProfile(file));
  const std::string utils(PlatformUtilAndroid::kUtilsClassName);
  const std::string activity(PlatformUtilAndroid::kPlayerActivityClassName);
  side.RegisterClass(activity);
  side.RegisterClass(std::string(PlatformUtilAndroid::kPlayerApplicationClassName));
  side.RegisterClass(utils);
  side.SetStatic(activity, std::string(PlatformUtilAndroid::kActivityField), side.NewObject(activity));

  auto login = [profile](const JavaStaticCall& call) -> JavaOutcome {
    // The login settings and the reply carry keys and tokens: neither is logged.
    platform::Log::Info("Simulated device: " + call.method);
    Answer(IdOf(call), LoginReply(*profile));
    return platform::JavaValue{};
  };
  side.RegisterOperation(utils, "SDKInit", login);
  side.RegisterOperation(utils, "LoginAgain", login);

  side.RegisterOperation(utils, "PlayAd", [profile](const JavaStaticCall& call) -> JavaOutcome {
    std::vector<std::string> events{std::string(kAdLoadShow), std::string(kAdRewardFinish),
                                    std::string(kAdClose)};
    const auto* type = call.args.size() >= 3 ? std::get_if<std::string>(&call.args[2]) : nullptr;
    auto scripts = profile->find("adEvents");
    if (type && scripts != profile->end() && scripts->is_object()) {
      auto script = scripts->find(*type);
      if (script != scripts->end() && script->is_array()) {
        events.clear();
        for (const auto& e : *script)
          if (e.is_string()) events.push_back(e.get<std::string>());
      }
    }
    const std::string id = IdOf(call);
    for (std::size_t i = 0; i < events.size(); ++i) Answer(id, events[i], static_cast<int>(i) + 1);
    return platform::JavaValue{};
  });

  for (const char* name : {"ReportEvent", "ReportUserProfile"}) {
    side.RegisterOperation(utils, name, [](const JavaStaticCall& call) -> JavaOutcome {
      platform::Log::Info("Simulated device: " + call.method + " " +
                          (call.args.empty() ? std::string() : platform::Describe(call.args.front())));
      Answer(IdOf(call), std::string(kSuccessStatus));
      return platform::JavaValue{};
    });
  }
  side.RegisterOperation(utils, "ReportAFEvent", [](const JavaStaticCall& call) -> JavaOutcome {
    platform::Log::Info("Simulated device: ReportAFEvent " +
                        (call.args.size() >= 2 ? platform::Describe(call.args[1]) : std::string()));
    return platform::JavaValue{};
  });
  side.RegisterOperation(utils, "GetLanguagesAndCountry",
                         [profile](const JavaStaticCall& call) -> JavaOutcome {
                           Answer(IdOf(call), Text(*profile, "locale", EnvLocale()));
                           return platform::JavaValue{};
                         });

  // Everything else: one line and a neutral answer; a registered action hears the failure.
  struct Neutral {
    const char* name;
    bool registers;
  };
  const Neutral others[] = {
      {"OpenLazada", false},
      {"ShowNativeAd", false},
      {"OpenGame", true},
      {"ShowMediationDebugger", false},
      {"OpenWithdraw", true},
      {"OpenOKSpin", false},
      {"GenerateCoinSysCode", true},
      {"HideBanner", false},
      {"AddUserScore", true},
      {"ShowBanner", false},
      {"SendEmail", false},
      {"GetCoinConfigList", true},
      {"InitApplovinMax", false},
      {"GetUserCoinInfo", true},
      {"SubUserScore", true},
      {"CopyToClipBoard", false},
      {"InitOKSpin", false},
      {"IsInstalled", false},
      {"GetVersionCode", false},
      {"IsOKSpinReady", false},
      {"SetAdLimitConfig", false},
      {"GetUserCoinInfoSysCode", true},
      {"GetFirstAdEcpm", false},
      {"GetAdId", false},
      {"HideNativeAd", false},
      {"GetLazadaMacro", false},
      {"Invite", true},
  };
  for (const auto& op : others) {
    const bool registers = op.registers;
    side.RegisterOperation(utils, op.name, [registers](const JavaStaticCall& call) -> JavaOutcome {
      platform::Log::Info("Simulated device: " + call.method + " not simulated");
      if (registers) Answer(IdOf(call), std::string(kFailureStatus));
      switch (call.returnType) {
        case JavaType::Bool:
          return platform::JavaValue{false};
        case JavaType::Int:
          return platform::JavaValue{std::int32_t{0}};
        case JavaType::Float:
          return platform::JavaValue{0.0f};
        case JavaType::String:
          return platform::JavaValue{
              std::string(call.method == "GetAdId" ? PlatformUtilAndroid::kNoAdId : "")};
        default:
          return platform::JavaValue{};
      }
    });
  }
}

void InstallDesktopDevice() {
  if (platform::Settings::Current().GetInt(kOffDeviceSettingKey, 0) != 0) return;  // no device side then
  auto* simulated = dynamic_cast<platform::SimulatedAndroidSide*>(&platform::JavaSide::Current());
  if (!simulated || simulated->HasClass(PlatformUtilAndroid::kUtilsClassName)) return;
  std::string named = platform::Settings::Current().GetString(kDesktopProfileSettingKey);
  std::optional<std::filesystem::path> profile;
  if (!named.empty()) {
    profile = named;
  } else if (std::error_code ec;
             std::filesystem::exists(platform::Files::AssetsPath() / kDesktopProfileAsset, ec)) {
    profile = platform::Files::AssetsPath() / kDesktopProfileAsset;
  }
  InstallSimulatedDevice(*simulated, profile);
}

}  // namespace bridge
