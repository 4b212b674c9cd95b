#include "reward/extensions/malls/operations/qn_op_activity_view.h"

#include "frame/net/download_cache.h"
#include "platform/core/log.h"
#include "platform/data/template.h"
#include "platform/system/open_url.h"
#include "platform/ui/click_wiring.h"
#include "platform/ui/graphic.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_report.h"

namespace reward {

void QnOPActivityView::Bind(platform::Binding<QnOPActivityView>& b) {
  b.Field("open", &QnOPActivityView::open)
      .Field("img", &QnOPActivityView::img)
      .Method("OnOpenClick", &QnOPActivityView::OnOpenClick);
}
BG_REGISTER_COMPONENT(QnOPActivityView);

void QnOPActivityView::Awake() {
  platform::WireClick(open, *this, &QnOPActivityView::OnOpenClick);
}

void QnOPActivityView::RestConfig(const frame::WeMedia& config) {
  _clickUrl = config.ClickURL;
  if (!config.ShowURL.empty())
    frame::RemoteImageLoader::SetImage(config.ShowURL, img.Get(), LoginConfig::kCommonDefault, {});
  SDKExtendsReport::Report(SDKExtendsReportEvent::Operational_activity_show);
}

void QnOPActivityView::OnOpenClick() {
  SDKExtendsReport::Report(SDKExtendsReportEvent::Operational_activity_click);
  // The link comes from the server: only a well-formed web address is handed to the system.
  if (!platform::UrlOpener::IsAcceptable(_clickUrl)) {
    platform::Log::Warning("QnOPActivityView: refused to open a link that is no web address");
    return;
  }
  platform::UrlOpener::Open(_clickUrl);
}

}  // namespace reward
