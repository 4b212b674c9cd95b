#pragma once
// The remote client configuration as the server sends it (member names are the JSON keys). It is
// the reward layer's record; it lives here because the configuration fetch hands it over.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/json.h"

namespace frame {

enum class QnOtherItemType : std::int32_t { OkSpin = 0, Mirrovel = 1 };
BG_ENUM_AS_NUMBER(QnOtherItemType, OkSpin, Mirrovel)

struct OKSpinPlacement {
  std::string Placement;
  std::int32_t isShow = 0;
  std::int32_t isApi = 0;
  std::vector<std::string> images;
  std::int32_t time = 0;
  std::string image;
  std::int32_t index = 0;
  BG_RECORD(OKSpinPlacement, Placement, isShow, isApi, images, time, image, index)
};

// Kept behind a pointer to the base; the kind is told by a cast.
struct BannerItem {
  BannerItem() = default;
  BannerItem(const BannerItem&) = default;
  BannerItem& operator=(const BannerItem&) = default;
  virtual ~BannerItem() = default;

  QnOtherItemType type = QnOtherItemType::OkSpin;
  std::vector<std::string> images;
  std::int32_t time = 0;
  BG_RECORD(BannerItem, type, images, time)
};

struct Mirrovel : BannerItem {
  std::string url;
  BG_RECORD_WITH_BASE(Mirrovel, BannerItem, url)
};

struct OKSpin : BannerItem {
  std::string AppKey;
  std::optional<OKSpinPlacement> home;
  std::optional<OKSpinPlacement> offerwall;
  BG_RECORD_WITH_BASE(OKSpin, BannerItem, AppKey, home, offerwall)
};

struct SceneAd {
  std::string OKSpinPlacement;
  std::string ClickURL;
  std::int32_t FloatBoxFirstInterstitial = 0;
  std::int32_t FloatBoxInterstitial = 0;
  std::int32_t BubbleBoxFirstInterstitial = 0;
  std::int32_t BubbleBoxInterstitial = 0;
  BG_RECORD(SceneAd, OKSpinPlacement, ClickURL, FloatBoxFirstInterstitial, FloatBoxInterstitial,
            BubbleBoxFirstInterstitial, BubbleBoxInterstitial)
};

struct WeMedia {
  std::string ShowURL;
  std::string ClickURL;
  BG_RECORD(WeMedia, ShowURL, ClickURL)
};

// Each part may be absent.
struct ConfigModel {
  std::optional<frame::Mirrovel> mirrovel;
  std::optional<frame::OKSpin> okSpin;
  std::optional<frame::SceneAd> sceneAd;
  std::optional<frame::WeMedia> weMedia;
  BG_RECORD(ConfigModel, (mirrovel, "Mirrovel"), (okSpin, "OKSpin"), (sceneAd, "SceneAd"),
            (weMedia, "WeMedia"))
};

}  // namespace frame
