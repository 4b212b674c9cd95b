/*
 * Shows the picked app's picture with a delayed close button and an open button that leads to its
 * link. Start reads the pick from QnPopUpAdModel, so the model must have chosen before the screen
 * opens. The open button's art follows the account currency. A click on it reports the install and
 * passes the link on only if UrlOpener accepts it.
 */
#include "reward/extensions/malls/qn_pop_up_ad_view.h"

#include "frame/net/download_cache.h"
#include "platform/core/log.h"
#include "platform/data/template.h"
#include "platform/system/open_url.h"
#include "platform/text/ascii.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/double_extensions.h"
#include "reward/core/frame_const.h"
#include "reward/core/qn_sdk.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_report.h"
#include "reward/extensions/malls/qn_pop_up_ad_model.h"

namespace reward {

namespace {

bridge::TextMap Values(const QnPopUpAdConfig& config) {
  return {{std::string(QnPopUpAdView::kProductKey), config.prdId},
          {std::string(QnPopUpAdView::kSortKey), std::to_string(config.sort)}};
}

}  // namespace

void QnPopUpAdView::Bind(platform::Binding<QnPopUpAdView>& b) {
  b.Field("close", &QnPopUpAdView::close)
      .Field("open", &QnPopUpAdView::open)
      .Field("img", &QnPopUpAdView::img)
      .Field("btn_img", &QnPopUpAdView::btn_img)
      .Field("btn_img_en", &QnPopUpAdView::btn_img_en)
      .Field("btn_img_id", &QnPopUpAdView::btn_img_id)
      .Field("btn_img_br", &QnPopUpAdView::btn_img_br)
      .Method("OnClose", &QnPopUpAdView::OnClose)
      .Method("OnOpenClick", &QnPopUpAdView::OnOpenClick);
}
BG_REGISTER_COMPONENT(QnPopUpAdView);

// The first joiner depends on whether the base already has a query. With media source "m" and
// product "p", the base "a" gives "a?pid=m&c=p", and "a?x=1" gives "a?x=1&pid=m&c=p".
std::string QnPopUpAdView::Link(const QnPopUpAdConfig& config, std::string_view productId) {
  const bool hasQuery = config.oneLinkUrl.find(kQueryMarker) != std::string::npos;
  const auto& joiners = hasQuery ? kQueryJoiners : kPlainJoiners;
  return config.oneLinkUrl + std::string(joiners[0]) + config.mediaSource + std::string(joiners[1]) +
         std::string(productId);
}

void QnPopUpAdView::Start() {
  platform::Ref<QnPopUpAdView> self(this);
  if (platform::Button* b = close.Get()) {
    b->onClick.AddListener([self] {
      if (QnPopUpAdView* view = self.Get()) view->OnClose();
    });
    // Starts at scale zero and stays that way for the 3 seconds of kCloseDelay, then grows to full
    // size over kCloseGrow, half a second.
    b->transform().SetLocalScale({0, 0, 0});
    platform::DOScale(b->transform(), 1.0F, kCloseGrow).SetDelay(kCloseDelay);
  }
  if (platform::Button* b = open.Get()) {
    b->onClick.AddListener([self] {
      if (QnPopUpAdView* view = self.Get()) view->OnOpenClick();
    });
  }
  const QnPopUpAdConfig& config = QnPopUpAdModel::Instance().popUpAdConfig;
  if (platform::Image* picture = img.Get()) {
    // Fully transparent until the loader's callback sets opaque white, so no blank picture shows
    // meanwhile. The callback tests its own reference to the image, which may be gone by the time
    // the download ends.
    picture->color.a = 0;
    platform::Ref<platform::Image> target = img;
    frame::RemoteImageLoader::SetImage(config.image, picture, LoginConfig::kCommonDefault, [target] {
      if (platform::Image* p = target.Get()) p->color = platform::Color(1, 1, 1, 1);
    });
  }
  // Without login info the currency is empty and btn_img_en stays. Upper-casing lets a code sent
  // in lower case match the constants too.
  const std::string currency = FrameConst::loginInfo
                                   ? platform::text::ToUpperAscii(FrameConst::loginInfo->accountDto.currency)
                                   : std::string();
  std::shared_ptr<platform::Sprite> sprite = btn_img_en;
  if (currency == DoubleExtensions::kIdrCurrencyCode) {
    sprite = btn_img_id;
  } else if (currency == QnSDK::kBrlCurrencyCode) {
    sprite = btn_img_br;
  }
  if (platform::Image* button = btn_img.Get()) {
    button->SetSprite(sprite);
    // Must follow SetSprite, since the native size comes from the sprite just set.
    button->SetNativeSize();
  }
  SDKExtendsReport::Report(SDKExtendsReportEvent::PopupAd_show, Values(config));
}

void QnPopUpAdView::OnClose() {
  CloseView();
}

void QnPopUpAdView::OnOpenClick() {
  // Held by value: destroying the screen may end the model's use of it.
  const QnPopUpAdConfig config = QnPopUpAdModel::Instance().popUpAdConfig;
  // A locked view stays open. Otherwise the screen is destroyed before the report and the link, so
  // nothing below may touch a member of the view.
  if (!isLockView) Destroy();
  // Sent before the link is checked, so the click counts even when the address is refused.
  SDKExtendsReport::Report(SDKExtendsReportEvent::PopupAd_install_click, Values(config));
  const std::string link = Link(config, SDKConfig::Instance().loginConfig.prdid);
  // The link comes from the server: only a well-formed web address is handed to the system.
  if (!platform::UrlOpener::IsAcceptable(link)) {
    platform::Log::Warning("QnPopUpAdView: refused to open a link that is no web address");
    return;
  }
  platform::UrlOpener::Open(link);
}

}  // namespace reward
