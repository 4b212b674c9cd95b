/*
 * Fills the pop-up from the offer held by the home model and leads on into the wall. Start wires
 * both buttons, loads the picture and reports the showing; opening reports the click and passes
 * the same product id to QnIntegralWallModel.
 */
#include "reward/extensions/tasks/qn_integral_wall_home_view.h"

#include <string>

#include "frame/net/download_cache.h"
#include "platform/data/template.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"
#include "reward/core/report_events.h"
#include "reward/core/sdk_config.h"
#include "reward/core/sdk_report.h"
#include "reward/extensions/tasks/offer_wall_links.h"
#include "reward/extensions/tasks/qn_integral_wall_home_model.h"
#include "reward/extensions/tasks/qn_integral_wall_model.h"

namespace reward {

void QnIntegralWallHomeView::Bind(platform::Binding<QnIntegralWallHomeView>& b) {
  b.Field("close", &QnIntegralWallHomeView::close)
      .Field("open", &QnIntegralWallHomeView::open)
      .Field("img", &QnIntegralWallHomeView::img)
      .Field("title_text", &QnIntegralWallHomeView::title_text)
      .Field("title_en", &QnIntegralWallHomeView::title_en)
      .Field("title_id", &QnIntegralWallHomeView::title_id)
      .Field("title_br", &QnIntegralWallHomeView::title_br)
      .Field("title_ru", &QnIntegralWallHomeView::title_ru)
      .Method("OnClose", &QnIntegralWallHomeView::OnClose)
      .Method("OnOpenClick", &QnIntegralWallHomeView::OnOpenClick);
}
BG_REGISTER_COMPONENT(QnIntegralWallHomeView);

// Languages without a case of their own get the English picture, so a new title needs both a field
// and a case.
std::shared_ptr<platform::Sprite> QnIntegralWallHomeView::TitleFor(frame::ECountryCode language) const {
  switch (language) {
    case frame::ECountryCode::RU:
      return title_ru;
    case frame::ECountryCode::BR:
      return title_br;
    case frame::ECountryCode::ID:
      return title_id;
    default:
      return title_en;
  }
}

void QnIntegralWallHomeView::Start() {
  // The listeners hold a Ref instead of a bare pointer, so a click that arrives after the view is
  // gone does nothing.
  platform::Ref<QnIntegralWallHomeView> self(this);
  if (platform::Button* b = close.Get())
    b->onClick.AddListener([self] {
      if (self) self->OnClose();
    });
  if (platform::Button* b = open.Get())
    b->onClick.AddListener([self] {
      if (self) self->OnOpenClick();
    });
  const auto& offer = QnIntegralWallHomeModel::Instance().integralItem;
  // Without an offer the picture and the report are skipped, but the title is still set.
  if (offer) {
    offerwall::LoadPicture(img.Get(), offer->homeImage, LoginConfig::kCommonDefault,
                           "QnIntegralWallHomeView: ");
    SDKExtendsReport::Report(SDKExtendsReportEvent::Integral_Wall_home_show,
                             bridge::TextMap{{std::string(kProductKey), offer->prdId}});
  }
  if (platform::Image* title = title_text.Get()) {
    title->SetSprite(TitleFor(frame::LanguageManager::Ins().GetCountryCode()));
    // Has to follow SetSprite, since the native size is that of the picture now in place.
    title->SetNativeSize();
  }
}

void QnIntegralWallHomeView::OnClose() {
  if (!isLockView) Destroy();
}

void QnIntegralWallHomeView::OnOpenClick() {
  // Held: destroying the pop-up may end the model's use of it.
  const auto offer = QnIntegralWallHomeModel::Instance().integralItem;
  // The lock holds back only the closing; the report and the wall follow either way.
  if (!isLockView) Destroy();
  if (!offer) return;
  SDKExtendsReport::Report(SDKExtendsReportEvent::Integral_Wall_home_click,
                           bridge::TextMap{{std::string(kProductKey), offer->prdId}});
  QnIntegralWallModel::Instance().Show(offer->prdId);
}

}  // namespace reward
