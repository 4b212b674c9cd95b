/*
 * Plays the Android side on the desktop, so the game's bridge calls run unchanged.
 * InstallDesktopDevice decides whether a simulated side is wanted and which profile file feeds it;
 * InstallSimulatedDevice registers the classes and a handler for each operation. Handlers read
 * their arguments by position, as PlatformUtilAndroid sends them, and either return a value
 * directly or post an answer under the callback id, to arrive some frames later. The handlers
 * share one profile, loaded once, and the coin handlers share one CoinStore whose balances live in
 * memory only.
 */
#include "bridge/android/simulated_device.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "bridge/android/platform_util_android.h"
#include "bridge/bridge_host.h"
#include "bridge/platform_util.h"
#include "platform/core/log.h"
#include "platform/data/files.h"
#include "platform/data/json.h"
#include "platform/data/settings.h"
#include "platform/java/java_messages.h"
#include "platform/system/clipboard.h"
#include "platform/text/url.h"

namespace bridge {

namespace {

using nlohmann::json;
using platform::JavaOutcome;
using platform::JavaStaticCall;
using platform::JavaType;

// Name of the object that the answer messages are addressed to.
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
// Ties the list to its expected length: adding or removing a switch fails the build until this
// number is changed too.
static_assert(std::size(kFeatureSwitches) == 29);

// Gives an object in every case, an empty one when there is no usable file, so the readers below
// need no check of their own and simply meet missing keys. No file named is the quiet case; a
// missing or unreadable one leaves a log line.
json LoadProfile(const std::optional<std::filesystem::path>& file) {
  if (!file) return json::object();
  std::ifstream in(*file);
  if (!in) {
    platform::Log::Info("Desktop profile not found, using built-in defaults");
    return json::object();
  }
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = platform::json::Parse(text.str());
  if (!parsed || !parsed->is_object()) {
    platform::Log::Warning("Desktop profile unreadable, using built-in defaults");
    return json::object();
  }
  // Parentheses matter here: with braces the JSON library can wrap the value in a one-element
  // array.
  return json(*parsed);
}

// A key that is missing or holds something other than a string gives the fallback, so a badly
// typed profile entry cannot throw.
std::string Text(const json& profile, const char* key, std::string fallback) {
  auto it = profile.find(key);
  return it != profile.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// A number of the profile; the fallback when it is missing or of another kind.
template <class T>
T Number(const json& profile, const char* key, T fallback) {
  auto it = profile.find(key);
  if (it == profile.end()) return fallback;
  // Integer types take only JSON integers: 3.0 in the profile falls back where 3 is accepted.
  // Floating types take either form.
  if constexpr (std::is_integral_v<T>) {
    return it->is_number_integer() ? it->get<T>() : fallback;
  } else {
    return it->is_number() ? it->get<T>() : fallback;
  }
}

// Cuts the encoding and swaps the underscore for a hyphen: "de_DE.UTF-8" becomes "de_DE" and then
// "de-DE". An unset LANG, or one without an underscore such as "C", gives "en-US".
std::string EnvLocale() {
  const char* lang = std::getenv("LANG");
  std::string s = lang ? lang : "";
  s = s.substr(0, s.find('.'));
  auto bar = s.find('_');
  if (s.empty() || bar == std::string::npos) return "en-US";
  return s.substr(0, bar) + "-" + s.substr(bar + 1);
}

// The counterpart of CallWithId, which appends the id as the last argument. Use it only for
// operations sent that way; for others the last argument is ordinary data and would be taken for
// an id.
std::string IdOf(const JavaStaticCall& call) {
  if (call.args.empty()) return {};
  const auto* s = std::get_if<std::string>(&call.args.back());
  return s ? *s : std::string();
}

// Every answer is the id, the separator and the payload in one message. With the default of 1 it
// arrives a frame after the call, so the caller has already returned from its request when the
// action runs.
void Answer(const std::string& id, const std::string& payload, int frames = 1) {
  platform::JavaMessageQueue::Current().PostAfterFrames(
      {std::string(kHostObject), "SDKCallBack", id + std::string(kSeparator) + payload}, frames);
}

// Builds the login answer: the success status, one JSON text with account and configuration, and
// the profile's header if it has one. It is built anew for each login, so the two times in the
// account are those of the call.
std::string LoginReply(const json& profile) {
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
  // Each text or number falls back on its own, so a profile may name just the fields it wants to
  // change. The user id is raised to at least 1: a profile value of 0 or -5 gives 1.
  json account = {
      {"accessToken", "desktop-token"},
      {"activityChannel", "desktop"},
      {"countryCode", Text(profile, "countryCode", "MY")},
      {"ctime", now},
      {"newUser", false},
      {"userId", std::max<std::int64_t>(1, Number(profile, "userId", std::int64_t{1}))},
      {"currentTimeStamp", now},
      {"inviteCode", Text(profile, "inviteCode", "DESKTOP1")},
      {"deviceId", Text(profile, "deviceId", "desktop-device")},
      {"email", ""},
      {"symbol", Text(profile, "symbol", "RM")},
      {"currency", Text(profile, "currency", "MYR")},
  };
  json config;
  // A configuration in the profile replaces the built-in one whole; the two are not merged. A
  // profile that sets configDto must therefore list the switches it needs itself.
  if (profile.contains("configDto") && profile["configDto"].is_object()) {
    config = profile["configDto"];
  } else {
    // The built-in configuration has every listed feature switched off.
    json switches = json::object();
    for (const char* name : kFeatureSwitches) switches[name] = 0;
    config = json{{"mstatus", false}, {"withdrawStatus", false}, {"gameScenesMap", switches}};
  }
  std::string reply = std::string(kSuccessStatus) + std::string(kSeparator) +
                      BarSafe(json{{"accountDto", account}, {"configDto", config}}.dump());
  // The header is a third part after the JSON, left out entirely when the profile has no string
  // for it.
  if (profile.contains("header") && profile["header"].is_string())
    reply += std::string(kSeparator) + BarSafe(profile["header"].get<std::string>());
  return reply;
}

// Gives empty text for a missing argument and also for one that is not a string, such as the
// activity object at position 0.
std::string Arg(const JavaStaticCall& call, std::size_t i) {
  const auto* s = i < call.args.size() ? std::get_if<std::string>(&call.args[i]) : nullptr;
  return s ? *s : std::string();
}

// A success answer with a record: status, separator, then the JSON text, passed through BarSafe as
// in the login reply.
void AnswerJson(const std::string& id, const json& payload) {
  Answer(id, std::string(kSuccessStatus) + std::string(kSeparator) + BarSafe(payload.dump()));
}

// The device's coin systems, seeded from the profile's "coins" rows; changes live as long as the
// simulated side.
class CoinStore {
 public:
  // A profile without a "coins" array leaves the store empty, which is valid: systems can still be
  // made by Generate.
  explicit CoinStore(const json& profile) {
    auto rows = profile.find("coins");
    if (rows == profile.end() || !rows->is_array()) return;
    for (const json& row : *rows) {
      // Rows without a text sysCode are skipped, since the code is the key for everything else.
      if (!row.is_object() || !row.contains("sysCode") || !row["sysCode"].is_string()) continue;
      if (coins_.count(row["sysCode"].get<std::string>())) continue;  // the first row of a code wins
      Coin coin;
      coin.config = {{"configName", Text(row, "configName", "")},
                     {"icon", Text(row, "icon", "")},
                     {"sysCode", row["sysCode"]},
                     {"withdrawAble", Number(row, "withdrawAble", 0)},
                     {"convertCoin", Number(row, "convertCoin", 1.0)}};
      // The opening balance is not counted in totalAdd, which starts at 0 and grows only through
      // additions made while the program runs.
      coin.coin = Number(row, "coin", 0.0);
      // Each code goes into order_ and coins_ together. ConfigList depends on this when it looks
      // up each listed code with at().
      order_.push_back(row["sysCode"].get<std::string>());
      coins_[order_.back()] = std::move(coin);
    }
  }

  // Follows order_, so the game sees the systems in the order of the profile, with generated ones
  // after them, not in the map's sorted order.
  json ConfigList() const {
    json list = json::array();
    for (const std::string& code : order_) list.push_back(coins_.at(code).config);
    return list;
  }
  // Nothing for a system the device does not keep.
  std::optional<json> Balance(const std::string& sysCode) const {
    auto it = coins_.find(sysCode);
    if (it == coins_.end()) return std::nullopt;
    return BalanceOf(it->second);
  }
  json Generate(const std::string& sysCode) {
    // Asking again for a known code changes nothing and returns its present record. A new code
    // gets default settings, its own code as its name, and a balance of 0.
    if (!coins_.count(sysCode)) {
      order_.push_back(sysCode);
      coins_[sysCode].config = {{"configName", sysCode},
                                {"icon", ""},
                                {"sysCode", sysCode},
                                {"withdrawAble", 0},
                                {"convertCoin", 1.0}};
    }
    return coins_.at(sysCode).config;
  }
  // The coin code is only echoed back; the balance is that of the whole system, whatever code is
  // given.
  std::optional<json> CoinCodeInfo(const std::string& sysCode, const std::string& coinCode) const {
    auto it = coins_.find(sysCode);
    if (it == coins_.end()) return std::nullopt;
    json info = BalanceOf(it->second);
    info["coinCode"] = coinCode;
    return info;
  }
  // `sign` +1 adds, -1 subtracts; nothing when the system is unknown, the amount is not a
  // positive number or the balance would go below 0.
  std::optional<json> Change(const std::string& sysCode, const std::string& backup, const std::string& amount,
                             int sign) {
    auto it = coins_.find(sysCode);
    // With a balance of 5, subtracting "2,5" reads 2.5 and leaves 2.5. Subtracting "6" would give
    // -1, so it is refused and the balance stays at 5.
    const std::optional<double> value = ParseAmount(amount);
    if (it == coins_.end() || !value || *value <= 0) return std::nullopt;
    Coin& coin = it->second;
    const double before = coin.coin;
    const double after = before + sign * *value;
    // Checked before anything is stored, so a refused change leaves balance, total and request
    // counter as they were.
    if (after < 0) return std::nullopt;
    coin.coin = after;
    // Subtractions do not lower the total: adding 10 and then taking 4 leaves totalAdd at 10.
    if (sign > 0) coin.totalAdd += *value;
    // optCoin is the amount without sign, operateCoin the same amount with it: taking 2.5 reports
    // 2.5 and -2.5. The request number counts successful changes over all systems, beginning with
    // "desktop-1".
    return json{{"optCoin", *value},
                {"userCoin", coin.config},
                {"userCoinDetail",
                 {{"backup", backup},
                  {"requestNo", "desktop-" + std::to_string(++requests_)},
                  {"beforeCoin", before},
                  {"actualCoin", after},
                  {"operateCoin", sign * *value}}}};
  }

 private:
  // One coin system: config is the record sent to the game as it stands, while the two numbers
  // change with each accepted operation.
  struct Coin {
    json config;
    double coin = 0;
    double totalAdd = 0;
  };

  // Reads sysCode and convertCoin without a check, because the library's const access requires the
  // keys to exist. Both places that create a config set them, and a new one must do so too. The
  // balance is sent a second time as text, so 5 becomes "5.0".
  static json BalanceOf(const Coin& coin) {
    return {{"coin", coin.coin},
            {"sysCode", coin.config["sysCode"]},
            {"totalAdd", coin.totalAdd},
            {"convertCoin", coin.config["convertCoin"]},
            {"balance", json(coin.coin).dump()}};
  }
  // The amount as the game writes it, in the device's number format (the decimal separator may be
  // a comma).
  static std::optional<double> ParseAmount(std::string text) {
    // The text is a copy, so the caller's amount stays unchanged.
    for (char& c : text) {
      if (c == ',') c = '.';
    }
    double value = 0;
    const char* end = text.data() + text.size();
    // from_chars ignores the program's locale and expects a dot, which is why commas were replaced
    // first.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up. "12,5" gives 12.5, but "1,234.5" has become "1.234.5", stops
    // at the second dot and is refused. Empty text is refused as well.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
  }

  // Codes in order of arrival, each once; the map beside it holds the data.
  std::vector<std::string> order_;
  std::map<std::string, Coin, std::less<>> coins_;
  std::uint64_t requests_ = 0;
};

// Registers the six coin operations from one table, so that each only has to say how it gets its
// record, while logging and answering are written once.
void InstallCoinOperations(platform::SimulatedAndroidSide& side, const std::string& utils,
                           std::shared_ptr<CoinStore> store) {
  // Each answers success with its record, or the failure status.
  using Op = std::function<std::optional<json>(CoinStore&, const JavaStaticCall&)>;
  // These calls carry no activity, so the system code is at position 0. For adding and
  // subtracting, 2 is the backup and 3 the amount; the coin code at 1 is not used. The list and
  // the generate entries always give a record, while the others can give none, which is sent as
  // failure.
  const std::pair<const char*, Op> ops[] = {
      {"GetCoinConfigList",
       [](CoinStore& s, const JavaStaticCall&) { return std::optional(s.ConfigList()); }},
      {"GetUserCoinInfo", [](CoinStore& s, const JavaStaticCall& c) { return s.Balance(Arg(c, 0)); }},
      {"GenerateCoinSysCode",
       [](CoinStore& s, const JavaStaticCall& c) { return std::optional(s.Generate(Arg(c, 0))); }},
      {"GetUserCoinInfoSysCode",
       [](CoinStore& s, const JavaStaticCall& c) { return s.CoinCodeInfo(Arg(c, 0), Arg(c, 1)); }},
      {"AddUserScore",
       [](CoinStore& s, const JavaStaticCall& c) { return s.Change(Arg(c, 0), Arg(c, 2), Arg(c, 3), 1); }},
      {"SubUserScore",
       [](CoinStore& s, const JavaStaticCall& c) { return s.Change(Arg(c, 0), Arg(c, 2), Arg(c, 3), -1); }},
  };
  for (const auto& [name, op] : ops) {
    // The handler outlives this function and its table, so it keeps its own copy of the operation.
    // Sharing ownership of the store keeps it alive and lets all six handlers see the same
    // balances.
    side.RegisterOperation(utils, name, [store, op = op](const JavaStaticCall& call) -> JavaOutcome {
      platform::Log::Info("Simulated device: " + call.method + " " + Arg(call, 0));
      // The operation takes effect during the call and only the answer is delayed, so a second
      // request in the same frame already sees the new balance.
      if (std::optional<json> record = op(*store, call)) {
        AnswerJson(IdOf(call), *record);
      } else {
        Answer(IdOf(call), std::string(kFailureStatus));
      }
      // The direct result is empty; the caller gets its data through the id.
      return platform::JavaValue{};
    });
  }
}

}  // namespace

void InstallSimulatedDevice(platform::SimulatedAndroidSide& side,
                            const std::optional<std::filesystem::path>& file) {
  // The handlers stay registered after this function returns, so they share ownership of the
  // profile. The file is read just this once, and later edits to it are not seen.
  auto profile = std::make_shared<json>(LoadProfile(file));
  const std::string utils(PlatformUtilAndroid::kUtilsClassName);
  const std::string activity(PlatformUtilAndroid::kPlayerActivityClassName);
  side.RegisterClass(activity);
  side.RegisterClass(std::string(PlatformUtilAndroid::kPlayerApplicationClassName));
  side.RegisterClass(utils);
  // PlatformUtilAndroid reads this field in its constructor and throws when it is missing.
  side.SetStatic(activity, std::string(PlatformUtilAndroid::kActivityField), side.NewObject(activity));

  // Serves both login operations. SDKInit sends its settings before the id and LoginAgain sends
  // the id alone, but as the id is last in both, one handler fits.
  auto login = [profile](const JavaStaticCall& call) -> JavaOutcome {
    // The login settings and the reply carry keys and tokens: neither is logged.
    platform::Log::Info("Simulated device: " + call.method);
    Answer(IdOf(call), LoginReply(*profile));
    return platform::JavaValue{};
  };
  side.RegisterOperation(utils, "SDKInit", login);
  side.RegisterOperation(utils, "LoginAgain", login);

  side.RegisterOperation(utils, "PlayAd", [profile](const JavaStaticCall& call) -> JavaOutcome {
    // The default advertisement runs through in full: shown, rewarded, closed.
    std::vector<std::string> events{std::string(kAdLoadShow), std::string(kAdRewardFinish),
                                    std::string(kAdClose)};
    // The activity and the placement come first, so the advertisement type is at position 2.
    const auto* type = call.args.size() >= 3 ? std::get_if<std::string>(&call.args[2]) : nullptr;
    auto scripts = profile->find("adEvents");
    if (type && scripts != profile->end() && scripts->is_object()) {
      auto script = scripts->find(*type);
      if (script != scripts->end() && script->is_array()) {
        // The profile's list replaces the default events for this type. Entries that are not
        // strings are dropped, and an empty list makes an advertisement that sends no event at
        // all.
        events.clear();
        for (const auto& e : *script)
          if (e.is_string()) events.push_back(e.get<std::string>());
      }
    }
    const std::string id = IdOf(call);
    // One event per frame keeps their order: with the default list the show comes after one frame,
    // the reward after two and the close after three.
    for (std::size_t i = 0; i < events.size(); ++i) Answer(id, events[i], static_cast<int>(i) + 1);
    return platform::JavaValue{};
  });

  // Both reports carry an id and always succeed.
  for (const char* name : {"ReportEvent", "ReportUserProfile"}) {
    side.RegisterOperation(utils, name, [](const JavaStaticCall& call) -> JavaOutcome {
      platform::Log::Info("Simulated device: " + call.method + " " +
                          (call.args.empty() ? std::string() : platform::Describe(call.args.front())));
      Answer(IdOf(call), std::string(kSuccessStatus));
      return platform::JavaValue{};
    });
  }
  // This report is sent without an id, so there is nothing to answer. The activity is at 0 and the
  // event name at 1.
  side.RegisterOperation(utils, "ReportAFEvent", [](const JavaStaticCall& call) -> JavaOutcome {
    platform::Log::Info("Simulated device: ReportAFEvent " +
                        (call.args.size() >= 2 ? platform::Describe(call.args[1]) : std::string()));
    return platform::JavaValue{};
  });
  // The first advertisement's eCPM: the profile's "firstAdEcpm", 0 (none yet) without one.
  side.RegisterOperation(utils, "GetFirstAdEcpm", [profile](const JavaStaticCall&) -> JavaOutcome {
    return platform::JavaValue{Number<float>(*profile, "firstAdEcpm", 0.0F)};
  });
  // The payload is the bare locale with no status in front. The profile's "locale" wins over the
  // one from the environment.
  side.RegisterOperation(utils, "GetLanguagesAndCountry",
                         [profile](const JavaStaticCall& call) -> JavaOutcome {
                           Answer(IdOf(call), Text(*profile, "locale", EnvLocale()));
                           return platform::JavaValue{};
                         });

  // The store copies what it needs from the profile, so balance changes never reach the shared
  // profile.
  InstallCoinOperations(side, utils, std::make_shared<CoinStore>(*profile));
  side.RegisterOperation(utils, "GetAdId", [profile](const JavaStaticCall&) -> JavaOutcome {
    // Without an "adId" the all-zero id is returned, which takes GetAdId through its branch for a
    // device that has none.
    return platform::JavaValue{Text(*profile, "adId", std::string(PlatformUtilAndroid::kNoAdId))};
  });

  // The affiliate tracking macro is the profile's "affiliateMacro"; without one nothing is appended.
  side.RegisterOperation(utils, "GetLazadaMacro", [profile](const JavaStaticCall& call) -> JavaOutcome {
    platform::Log::Info("Simulated device: " + call.method);
    // Empty text counts as a successful result here, not as a failed call.
    return platform::JavaValue{Text(*profile, "affiliateMacro", std::string())};
  });
  // The coupon's links carry tracking values: only their addresses are logged.
  side.RegisterOperation(utils, "OpenLazada", [](const JavaStaticCall& call) -> JavaOutcome {
    platform::Log::Info("Simulated device: OpenLazada " + platform::text::WithoutQueryValues(Arg(call, 1)) +
                        " " + platform::text::WithoutQueryValues(Arg(call, 2)));
    return platform::JavaValue{};
  });

  // The clipboard is the desktop's own; the copied text is not logged, it may hold configuration.
  side.RegisterOperation(utils, "CopyToClipBoard", [](const JavaStaticCall& call) -> JavaOutcome {
    // The text is at position 1, after the activity.
    platform::Clipboard::SetText(Arg(call, 1));
    platform::Log::Info("Simulated device: CopyToClipBoard");
    return platform::JavaValue{};
  });
  side.RegisterOperation(utils, "ShowMediationDebugger", [](const JavaStaticCall&) -> JavaOutcome {
    platform::Log::Info("Simulated device: ShowMediationDebugger (no mediation debugger on the desktop)");
    return platform::JavaValue{};
  });

  // The apps the desktop pretends to have: the profile's "installedPackages" (none by default).
  side.RegisterOperation(utils, "IsInstalled", [profile](const JavaStaticCall& call) -> JavaOutcome {
    const std::string package = Arg(call, 1);
    bool installed = false;
    auto list = profile->find("installedPackages");
    // A missing list, or a value that is not an array, means no package is installed. Names must
    // match exactly.
    if (list != profile->end() && list->is_array()) {
      for (const auto& name : *list)
        installed = installed || (name.is_string() && name.get<std::string>() == package);
    }
    return platform::JavaValue{installed};
  });
  // The outside offer-wall service: the profile's "okSpinReady" placements are ready (none by
  // default); opening one is only logged.
  side.RegisterOperation(utils, "IsOKSpinReady", [profile](const JavaStaticCall& call) -> JavaOutcome {
    // This call has no activity, so the placement is at position 0, unlike the package in
    // IsInstalled.
    const std::string placement = Arg(call, 0);
    bool ready = false;
    auto list = profile->find("okSpinReady");
    if (list != profile->end() && list->is_array()) {
      for (const auto& name : *list)
        ready = ready || (name.is_string() && name.get<std::string>() == placement);
    }
    return platform::JavaValue{ready};
  });
  side.RegisterOperation(utils, "OpenOKSpin", [](const JavaStaticCall& call) -> JavaOutcome {
    platform::Log::Info("Simulated device: OpenOKSpin " + Arg(call, 0));
    return platform::JavaValue{};
  });
  // The device's own withdrawal page: the desktop has none, so it is done at once, a frame later.
  side.RegisterOperation(utils, "OpenWithdraw", [](const JavaStaticCall& call) -> JavaOutcome {
    platform::Log::Info("Simulated device: OpenWithdraw " + Arg(call, 1));
    Answer(IdOf(call), std::string(kSuccessStatus));
    return platform::JavaValue{};
  });

  // The desktop has no mail composer: one line with the addresses, the subject and the body's
  // length (the body is the player's to write, it is not logged).
  side.RegisterOperation(utils, "SendEmail", [](const JavaStaticCall& call) -> JavaOutcome {
    platform::Log::Info("Simulated device: SendEmail to " + Arg(call, 1) + " subject '" + Arg(call, 2) +
                        "' body " + std::to_string(Arg(call, 3).size()) + " characters");
    return platform::JavaValue{};
  });

  // Everything else: one line and a neutral answer; a registered action hears the failure.
  struct Neutral {
    const char* name;
    // True when PlatformUtilAndroid sends the operation through CallWithId, so that its last
    // argument is an id. The two must agree: with a wrong true the answer would go to an ordinary
    // argument, and with a wrong false the waiting action would hear nothing.
    bool registers;
  };
  const Neutral others[] = {
      {"ShowNativeAd", false},   {"OpenGame", true},          {"HideBanner", false},
      {"ShowBanner", false},     {"InitApplovinMax", false},  {"InitOKSpin", false},
      {"GetVersionCode", false}, {"SetAdLimitConfig", false}, {"HideNativeAd", false},
      {"Invite", true},
  };
  for (const auto& op : others) {
    // Copied out because op refers to an element of a local array, which is gone when the handler
    // runs.
    const bool registers = op.registers;
    side.RegisterOperation(utils, op.name, [registers](const JavaStaticCall& call) -> JavaOutcome {
      platform::Log::Info("Simulated device: " + call.method + " not simulated");
      if (registers) Answer(IdOf(call), std::string(kFailureStatus));
      // The value has to be of the kind that the caller asked for: ShowNativeAd gets false and
      // GetVersionCode gets 0.
      switch (call.returnType) {
        case JavaType::Bool:
          return platform::JavaValue{false};
        case JavaType::Int:
          return platform::JavaValue{std::int32_t{0}};
        case JavaType::Float:
          return platform::JavaValue{0.0f};
        case JavaType::String:
          return platform::JavaValue{std::string()};
        default:
          return platform::JavaValue{};
      }
    });
  }
}

void InstallDesktopDevice() {
  if (platform::Settings::Current().GetInt(kOffDeviceSettingKey, 0) != 0) return;  // no device side then
  // The cast gives null when the current Java side is not the simulated one, and the function then
  // leaves it alone.
  auto* simulated = dynamic_cast<platform::SimulatedAndroidSide*>(&platform::JavaSide::Current());
  // If the utility class is already there, a device was set up before, for example by a test; it
  // is kept along with its profile and balances.
  if (!simulated || simulated->HasClass(PlatformUtilAndroid::kUtilsClassName)) return;
  std::string named = platform::Settings::Current().GetString(kDesktopProfileSettingKey);
  std::optional<std::filesystem::path> profile;
  // A profile named in the settings comes first and is taken without looking whether it exists;
  // LoadProfile reports a missing one and uses the defaults. Otherwise the asset file is used if
  // present. The check takes an error code, so a file system error counts as absent instead of
  // throwing.
  if (!named.empty()) {
    profile = named;
  } else if (std::error_code ec;
             std::filesystem::exists(platform::Files::AssetsPath() / kDesktopProfileAsset, ec)) {
    profile = platform::Files::AssetsPath() / kDesktopProfileAsset;
  }
  // With neither file the profile is empty, and the device runs on its built-in defaults.
  InstallSimulatedDevice(*simulated, profile);
}

}  // namespace bridge
