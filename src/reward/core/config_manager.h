#pragma once
// Manager of the remote client configuration: the offer-wall vendor's placements and banner, the
// second banner kind, the we-media link and the scene advertisement that the bubble and floating
// boxes may show instead of opening. Also keeps the vendor's banner pictures (materials), fetched
// once per process.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/platform_util.h"
#include "platform/data/json.h"
#include "reward/core/config_model.h"

namespace reward {

class ConfigManager {
 public:
  // One row of the vendor's materials reply.
  struct OKSpinMaterials {
    std::string placement_id;
    // Country codes the row serves, in any case and any separation; empty = every country.
    std::string country_code;
    std::vector<std::string> urls;
    BG_RECORD(OKSpinMaterials, placement_id, country_code, urls)
  };
  using MaterialsArray = std::vector<OKSpinMaterials>;
  // Nothing when the materials request failed.
  using MaterialsFinish = std::function<void(const std::optional<MaterialsArray>&)>;
  using ConfigSuccess = std::function<void(const ConfigModel&)>;
  using TextAction = std::function<void(const std::string&)>;
  // A report event of the extensions: name and values.
  using ReportHook = std::function<void(std::string_view eventName, const bridge::TextMap& values)>;

  // The query key of the vendor's materials service (its address is a setting, MaterialsUrl).
  static constexpr std::string_view kAppKeyQuery = "app_key";
  // Answer of GetOkSpinOfferWallUrl when no material picture is known.
  static constexpr std::string_view kDefaultOfferWallUrl = "";
  // The scene-advertisement report and its value keys.
  static constexpr std::string_view kSceneAdEvent = "scene_ad_show";
  static constexpr std::string_view kSceneKey = "scene";
  static constexpr std::string_view kItemTypeKey = "item_type";
  static constexpr std::string_view kItemKey = "item";
  static constexpr std::string_view kFloatBoxScene = "FloatBox";
  static constexpr std::string_view kBubbleBoxScene = "BubbleBox";

  static ConfigManager& Instance();
  // Forgets the instance and the shared materials state (tests).
  static void Reset();

  // Every call sends its own request. Either action may be empty.
  void GetConfig(ConfigSuccess success, TextAction fail);
  // Counts the open request of the scene (a SceneType value name) and shows the scene
  // advertisement when its turn has come; true when it was shown now.
  bool IsTimeToShowSceneAd(std::string_view sceneType);
  // The first material picture of the offer-wall placement, else the default text.
  std::string GetOkSpinOfferWallUrl() const;
  // Pictures of the first material row of the placement that serves the login's country.
  static std::optional<std::vector<std::string>> GetOkSpinUrls(std::string_view placement);
  // The vendor's placement when it is ready, else the link through the platform's URL opener;
  // false (and no report) when neither can be shown.
  static bool ShowSceneAd(std::string_view sceneType, const std::string& placement,
                          const std::string& clickURL);
  // With cached materials `finish` runs at once; otherwise it waits for the one shared request.
  static void GetOkSpinMaterials(const std::string& appKey, MaterialsFinish finish);

  // Where the materials are fetched from: the SDK configuration's okSpinMaterialsUrl.
  static const std::string& MaterialsUrl();
  // Replaces the extensions' reporter (tests).
  static ReportHook& ReportSceneAdHook();

  static const std::optional<MaterialsArray>& CachedMaterials();
  static bool IsOkSpinLoading();

  std::optional<ConfigModel> _configModel;
  // The offer wall's banner: an OKSpin record (type OkSpin) or a Mirrovel record (type Mirrovel).
  std::shared_ptr<BannerItem> bannerItem;
  // `home` and `offerwall` of the last offer-wall record; absent until the configuration arrives.
  std::optional<OKSpinPlacement> homeItem;
  std::optional<OKSpinPlacement> offerWallItem;
  // Per scene name: open requests since start-up, and since the last scene advertisement.
  std::map<std::string, std::int32_t, std::less<>> firstSceneOpenTime;
  std::map<std::string, std::int32_t, std::less<>> sceneOpenTime;

 private:
  void OnConfig(const ConfigModel& config);
};

}  // namespace reward
