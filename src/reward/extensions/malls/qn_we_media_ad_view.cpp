/*
 * Fills the we-media pop-up from the record its model holds and routes its two buttons. Start
 * marks today as shown, hooks the buttons, loads the picture and reports the showing. A click on
 * the picture's button reads the link from the same record, reports the click and passes the
 * address to the system once it is accepted.
 */
#include "reward/extensions/malls/qn_we_media_ad_view.h"

#include <string>

#include "frame/net/download_cache.h"
#include "platform/core/log.h"
#include "platform/data/date_time.h"
#include "platform/data/template.h"
#include "platform/system/open_url.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_report.h"
#include "reward/extensions/malls/qn_we_media_ad_model.h"

namespace reward {

void QnWeMediaAdView::Bind(platform::Binding<QnWeMediaAdView>& b) {
  b.Field("close", &QnWeMediaAdView::close)
      .Field("open", &QnWeMediaAdView::open)
      .Field("img", &QnWeMediaAdView::img)
      .Method("OnClose", &QnWeMediaAdView::OnClose)
      .Method("OnOpenClick", &QnWeMediaAdView::OnOpenClick);
}
BG_REGISTER_COMPONENT(QnWeMediaAdView);

void QnWeMediaAdView::Start() {
  QnWeMediaAdModel::SetShownDay(platform::DateTime::Now().DayOfYear());
  // The listeners hold a Ref and look the view up again at each click, so a click that arrives
  // after the view is gone does nothing.
  platform::Ref<QnWeMediaAdView> self(this);
  if (platform::Button* b = close.Get()) {
    b->onClick.AddListener([self] {
      if (QnWeMediaAdView* view = self.Get()) view->OnClose();
    });
  }
  if (platform::Button* b = open.Get()) {
    b->onClick.AddListener([self] {
      if (QnWeMediaAdView* view = self.Get()) view->OnOpenClick();
    });
  }
  const std::string& picture = QnWeMediaAdModel::Instance().weMedia.ShowURL;
  // Without an address the layout's own picture stays.
  if (!picture.empty())
    frame::RemoteImageLoader::SetImage(picture, img.Get(), LoginConfig::kCommonDefault, {});
  SDKExtendsReport::Report(SDKExtendsReportEvent::WeMedia_show);
}

void QnWeMediaAdView::OnClose() {
  CloseView();
}

void QnWeMediaAdView::OnOpenClick() {
  // Copied rather than referenced, so the text stays valid whatever closing the view sets off.
  const std::string link = QnWeMediaAdModel::Instance().weMedia.ClickURL;
  // A locked view stays open after the click. The click is reported in either case, even when the
  // link is refused below.
  if (!isLockView) Destroy();
  SDKExtendsReport::Report(SDKExtendsReportEvent::WeMedia_click);
  // The address comes from the server: only a well-formed web address is handed to the system.
  if (!platform::UrlOpener::IsAcceptable(link)) {
    platform::Log::Warning("QnWeMediaAdView: refused to open a link that is no web address");
    return;
  }
  platform::UrlOpener::Open(link);
}

}  // namespace reward
