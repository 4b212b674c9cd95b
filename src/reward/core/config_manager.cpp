/*
 * Applies the fetched client configuration and decides when a scene advertisement is due.
 * GetConfig stores the model, then OnConfig derives the banner, the placements handed to the
 * vendor and, where a placement asks for it, a download of pictures. That download ends in
 * OnMaterials or OnMaterialsFailed, which release the queued actions through FinishMaterials.
 * IsTimeToShowSceneAd needs the stored model, counts opens per scene and leaves showing and
 * reporting to ShowSceneAd. The manager, the materials and the report hook sit in separate
 * process-wide holders that Reset empties together.
 */
#include "reward/core/config_manager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "frame/net/net_utils.h"
#include "frame/net/server_reply.h"
#include "frame/net/server_request.h"
#include "frame/ports.h"
#include "platform/core/log.h"
#include "platform/core/process_wide.h"
#include "platform/core/task.h"
#include "platform/net/http_task.h"
#include "platform/system/open_url.h"
#include "platform/text/url.h"
#include "reward/core/frame_const.h"
#include "reward/core/ports.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_report.h"

namespace reward {

namespace {

constexpr std::string_view kMaterialsFailLog = "offer-wall materials failed: ";
constexpr std::string_view kOkSpinItemType = "OkSpin";
constexpr std::string_view kMirrovelItemType = "Mirrovel";

// One registration for the manager, the materials and the report hook: Reset touches all three,
// and separate ones would register each other again while resetting.
void UseSharedState() {
  static platform::ResetOnUse reset;
  reset.Use([] { ConfigManager::Reset(); });
}

// The holder is allocated once and not deleted, so it stays usable while other statics are
// destroyed at exit.
std::unique_ptr<ConfigManager>& Slot() {
  static auto* slot = new std::unique_ptr<ConfigManager>();
  UseSharedState();
  return *slot;
}

// Shared by every caller of GetOkSpinMaterials for the life of the process.
struct MaterialsState {
  std::optional<ConfigManager::MaterialsArray> okSpinMaterialsArray;
  bool isOkSpinLoading = false;
  std::vector<ConfigManager::MaterialsFinish> materialsFinish;
};

MaterialsState& Materials() {
  static auto* state = new MaterialsState();
  UseSharedState();
  return *state;
}

ConfigManager::ReportHook& StoredReportHook() {
  static auto* hook = new ConfigManager::ReportHook();
  UseSharedState();
  return *hook;
}

// Each waiting action runs once; one that asks again waits for the next round.
void FinishMaterials(const std::optional<ConfigManager::MaterialsArray>& materials) {
  MaterialsState& state = Materials();
  std::vector<ConfigManager::MaterialsFinish> waiting = std::move(state.materialsFinish);
  // A moved-from vector has no promised content; the clear makes it empty for certain before an
  // action can queue itself again.
  state.materialsFinish.clear();
  for (const auto& action : waiting) action(materials);
}

// The flag is lowered and the cache filled before the waiting actions run, so one that asks again
// is answered from the cache and starts no second request.
void OnMaterials(const ConfigManager::MaterialsArray& materials) {
  Materials().isOkSpinLoading = false;
  Materials().okSpinMaterialsArray = materials;
  FinishMaterials(Materials().okSpinMaterialsArray);
}

// Nothing is cached on failure, so the next GetOkSpinMaterials call, even one made by a waiting
// action, sends a new request.
void OnMaterialsFailed(std::int64_t code, const std::string& msg) {
  Materials().isOkSpinLoading = false;
  if (code == frame::kUnreadableReplyCode) {
    platform::Log::Error(std::string(kMaterialsFailLog) + msg);
  } else {
    platform::Log::Info(std::string(kMaterialsFailLog) + msg);
  }
  FinishMaterials(std::nullopt);
}

// The app key in log lines: its first 4 characters and its length.
std::string KeyHint(std::string_view key) {
  // A key of "abcdefgh" gives "abcd... (8 chars)".
  return std::string(key.substr(0, 4)) + "... (" + std::to_string(key.size()) + " chars)";
}

// The vendor's service is not one of the reward servers: a plain GET, without their login check
// and headers, which carry the signed per-user header.
platform::Task MaterialsTask(std::string url, std::string appKey) {
  const std::string address = url + "?" + platform::text::EscapeUrl(ConfigManager::kAppKeyQuery) + "=" +
                              platform::text::EscapeUrl(appKey);
  platform::Log::Info("offer-wall materials: GET " + url + " key " + KeyHint(appKey));
  platform::HttpRequest request = platform::HttpRequest::Get(address, frame::NetUtils::kGetTimeoutSeconds);
  // The address carries the app key: it is asked of this host only, and kept to an API reply's size.
  request.redirects = platform::HttpRedirects::SameHost;
  request.maxReplyBytes = frame::NetUtils::kMaxReplyBytes;
  platform::HttpHandle handle = platform::Http::Current().Send(std::move(request));
  co_await platform::WaitFor(handle);
  const platform::HttpReply& reply = handle.Reply();
  // Any status but 200 counts as no reply: a 404 without an error text is passed on as "status
  // 404".
  if (reply.error || reply.status != 200) {
    OnMaterialsFailed(frame::kNoReplyCode, reply.error.value_or("status " + std::to_string(reply.status)));
    co_return;
  }
  frame::ServerReply<ConfigManager::MaterialsArray> materials =
      frame::ReadServerReply<ConfigManager::MaterialsArray>(reply.Text());
  if (materials) {
    OnMaterials(*materials.data);
  } else {
    OnMaterialsFailed(materials.code, materials.FailureMessage());
  }
}

// Turns a failure to get the bridge into a null pointer. Callers must test for it: OnConfig then
// skips the vendor's start-up and ShowSceneAd falls back to the link.
bridge::PlatformUtil* Bridge() {
  try {
    return &bridge::PlatformUtil::GetInstance();
  } catch (const std::exception& e) {
    platform::Log::Error(std::string("ConfigManager: platform bridge unavailable: ") + e.what());
    return nullptr;
  }
}

// The banner widget checks the home placement itself when it is activated.
void ShowBannerWidget() {
  ports::ActivateBanner();
}

// Changes only the letters A to Z and leaves other bytes alone, whatever the locale. Both sides of
// the country comparison go through it.
std::string LowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The item is the placement for kOkSpinItemType and the link for kMirrovelItemType. A set hook
// takes the event instead of the extensions' reporter, not in addition to it.
void ReportSceneAd(std::string_view sceneType, std::string_view itemType, const std::string& item) {
  const bridge::TextMap values{{std::string(ConfigManager::kSceneKey), std::string(sceneType)},
                               {std::string(ConfigManager::kItemTypeKey), std::string(itemType)},
                               {std::string(ConfigManager::kItemKey), item}};
  if (const auto& hook = StoredReportHook()) {
    hook(ConfigManager::kSceneAdEvent, values);
    return;
  }
  SDKExtendsReport::Report(ConfigManager::kSceneAdEvent, values);
}

}  // namespace

// Built on first use and again after a Reset, so a reference kept across a Reset is no longer
// valid.
ConfigManager& ConfigManager::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<ConfigManager>();
  return *slot;
}

// Assigning a fresh MaterialsState also drops the actions still waiting, without calling them.
void ConfigManager::Reset() {
  Slot().reset();
  Materials() = MaterialsState{};
  StoredReportHook() = nullptr;
}

const std::string& ConfigManager::MaterialsUrl() {
  return SDKConfig::Instance().okSpinMaterialsUrl;
}

ConfigManager::ReportHook& ConfigManager::ReportSceneAdHook() {
  return StoredReportHook();
}

const std::optional<ConfigManager::MaterialsArray>& ConfigManager::CachedMaterials() {
  return Materials().okSpinMaterialsArray;
}

bool ConfigManager::IsOkSpinLoading() {
  return Materials().isOkSpinLoading;
}

void ConfigManager::GetConfig(ConfigSuccess success, TextAction fail) {
  frame::NetUtils::GetConfig(
      [success = std::move(success)](const ConfigModel& config) {
        // The instance is looked up when the reply arrives instead of capturing this, because the
        // manager may have been reset while the request was out.
        ConfigManager& self = Instance();
        self._configModel = config;
        // The caller's action runs between the two steps: it can already read _configModel, but
        // homeItem, offerWallItem and bannerItem still hold their earlier values.
        if (success) success(config);
        self.OnConfig(config);
      },
      std::move(fail));
}

void ConfigManager::OnConfig(const ConfigModel& config) {
  if (config.okSpin) {
    const OKSpin& spin = *config.okSpin;
    homeItem = spin.home;
    offerWallItem = spin.offerwall;
    std::vector<std::string> placementIds;
    // The home, offer-wall and scene placements may share an id; each id is passed to InitOKSpin
    // once, in the order first added.
    auto add = [&placementIds](const std::string& id) {
      if (std::find(placementIds.begin(), placementIds.end(), id) == placementIds.end())
        placementIds.push_back(id);
    };
    bool bannerSet = false;
    if (spin.home && spin.home->isShow == 1) {
      const OKSpinPlacement& home = *spin.home;
      add(home.Placement);
      auto banner = std::make_shared<OKSpin>(spin);
      banner->type = QnOtherItemType::OkSpin;
      banner->images = home.images;
      banner->time = home.time;
      // Stored before the pictures are asked for, because with cached materials the action below
      // runs before GetOkSpinMaterials returns.
      bannerItem = banner;
      bannerSet = true;
      if (home.isApi == 1) {
        GetOkSpinMaterials(spin.AppKey,
                           [banner, placement = home.Placement](const std::optional<MaterialsArray>&) {
                             auto urls = GetOkSpinUrls(placement);
                             if (urls && !urls->empty()) banner->images = std::move(*urls);
                             ShowBannerWidget();
                           });
      } else {
        ShowBannerWidget();
      }
    }
    if (spin.offerwall && spin.offerwall->isShow == 1) {
      add(spin.offerwall->Placement);
      // Fetched now so the offer wall finds the pictures cached.
      if (spin.offerwall->isApi == 1) GetOkSpinMaterials(spin.AppKey, nullptr);
    }
    if (config.sceneAd && !config.sceneAd->OKSpinPlacement.empty()) add(config.sceneAd->OKSpinPlacement);
    if (!placementIds.empty()) {
      if (bridge::PlatformUtil* platformUtil = Bridge()) platformUtil->InitOKSpin(spin.AppKey, placementIds);
    }
    // A shown home placement wins over the Mirrovel record, which is used only when no banner was
    // set above.
    if (bannerSet) return;
  }
  if (config.mirrovel) {
    auto banner = std::make_shared<Mirrovel>(*config.mirrovel);
    banner->type = QnOtherItemType::Mirrovel;
    bannerItem = banner;
    ShowBannerWidget();
  }
}

// One request serves all callers, and its result is kept whatever key later callers pass. An empty
// array counts as cached too, since the test is for presence and not for rows.
void ConfigManager::GetOkSpinMaterials(const std::string& appKey, MaterialsFinish finish) {
  MaterialsState& state = Materials();
  if (state.okSpinMaterialsArray) {
    if (finish) finish(state.okSpinMaterialsArray);
    return;
  }
  // Queued before the loading check, so that a caller arriving during a request is released with
  // the others.
  if (finish) state.materialsFinish.push_back(std::move(finish));
  if (state.isOkSpinLoading) return;
  state.isOkSpinLoading = true;
  if (!frame::StartRequest(MaterialsTask(MaterialsUrl(), appKey), kMaterialsFailLog)) {
    // A request that did not start brings no reply, so the flag and the waiting actions are
    // settled here; otherwise later callers would queue behind it for good.
    state.isOkSpinLoading = false;
    FinishMaterials(std::nullopt);
  }
}

std::optional<std::vector<std::string>> ConfigManager::GetOkSpinUrls(std::string_view placement) {
  const auto& materials = Materials().okSpinMaterialsArray;
  if (!materials) return std::nullopt;
  // Without a login the country is an empty text, which is found in any list, so the first row of
  // the placement is taken.
  const std::string country =
      FrameConst::loginInfo ? LowerAscii(FrameConst::loginInfo->accountDto.countryCode) : std::string();
  for (const OKSpinMaterials& row : *materials) {
    if (row.placement_id != placement) continue;
    // A plain substring search: "us" matches a row listing "US,CA".
    if (row.country_code.empty() || LowerAscii(row.country_code).find(country) != std::string::npos)
      return row.urls;
  }
  return std::nullopt;
}

std::string ConfigManager::GetOkSpinOfferWallUrl() const {
  if (offerWallItem && offerWallItem->isApi == 1) {
    // Until the materials are cached there are no urls, and the default is returned; this method
    // starts no request itself.
    auto urls = GetOkSpinUrls(offerWallItem->Placement);
    if (urls && !urls->empty()) return urls->front();
  }
  return std::string(kDefaultOfferWallUrl);
}

// With first = 3 and every = 2, opens 1 and 2 give false, open 3 shows and sets since to 0, open 4
// makes it 1, and open 5 makes it 2 and shows again. With first below 1 only the interval counts.
bool ConfigManager::IsTimeToShowSceneAd(std::string_view sceneType) {
  if (!_configModel || !_configModel->sceneAd) return false;
  const SceneAd& sceneAd = *_configModel->sceneAd;
  if (sceneAd.OKSpinPlacement.empty() && sceneAd.ClickURL.empty()) return false;
  const std::string name(sceneType);
  // Opens are counted only from here on, so those made without a configuration or without anything
  // to show do not bring the turn closer.
  const std::int32_t total = ++firstSceneOpenTime[name];
  std::int32_t& since = ++sceneOpenTime[name];
  std::int32_t first = 0;
  std::int32_t every = 0;
  if (sceneType == kFloatBoxScene) {
    first = sceneAd.FloatBoxFirstInterstitial;
    every = sceneAd.FloatBoxInterstitial;
  } else if (sceneType == kBubbleBoxScene) {
    first = sceneAd.BubbleBoxFirstInterstitial;
    every = sceneAd.BubbleBoxInterstitial;
  } else {
    return false;
  }
  if (first >= 1) {
    if (total < first) return false;
    if (total == first && ShowSceneAd(sceneType, sceneAd.OKSpinPlacement, sceneAd.ClickURL)) {
      since = 0;
      return true;
    }
  }
  // A failed show leaves since as it is, so once the interval is reached every further open tries
  // again until one succeeds.
  if (every >= 1 && since >= every && ShowSceneAd(sceneType, sceneAd.OKSpinPlacement, sceneAd.ClickURL)) {
    since = 0;
    return true;
  }
  return false;
}

bool ConfigManager::ShowSceneAd(std::string_view sceneType, const std::string& placement,
                                const std::string& clickURL) {
  bridge::PlatformUtil* platformUtil = Bridge();
  if (platformUtil && platformUtil->IsOKSpinReady(placement)) {
    platformUtil->OpenOKSpin(placement);
    ReportSceneAd(sceneType, kOkSpinItemType, placement);
    return true;
  }
  if (clickURL.empty()) return false;
  // The opener decides which links it can show (and warns about the rest); only a shown link
  // counts as an advertisement.
  if (!platform::UrlOpener::Open(clickURL)) return false;
  ReportSceneAd(sceneType, kMirrovelItemType, clickURL);
  return true;
}

}  // namespace reward
